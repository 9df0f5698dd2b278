/*
 * Paints progress bars and a segmented level meter into a memory bitmap and shows that bitmap on
 * screen. SetProgress, a timer step or a click on the meter stores a value and asks for a redraw
 * through UpdateControl; DrawControl renders while m_bUpdate is clear and otherwise shows the last
 * picture again. Position and running flag go through the shared-field helpers, as the timer moves
 * the same fields that callers set. The meter draws and hit-tests with one common segment layout,
 * so a click selects the segment that is seen there.
 */
#include "MProgress.h"

#include <algorithm>
#include <climits>

#include "MImageList.h"
#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "controls/RetainedSlots.h"
#include "controls/SharedFields.h"
#include "controls/SkinImages.h"
#include "controls/TitlePainter.h"
#include "controls/ValueText.h"

namespace DUI {

namespace {

// The outputs are written only on success, so a failed lookup leaves the caller's earlier picture
// and sizes in use. The image pointer is merely copied, and nothing here deletes it.
bool TakeImage(ImgResInfo* info, Gdiplus::Image*& image, int& width, int& height) {
    if (!info || !info->pImage)
        return false;
    image = info->pImage;
    width = static_cast<int>(info->pImage->GetWidth());
    height = info->nHeight;
    return true;
}

// The filled width of a bar W wide at value of maximum: 0 for a maximum of 0 or less, never past the bar.
int FillWidth(int W, int value, int maximum) {
    if (maximum <= 0 || value <= 0 || W <= 0)
        return 0;
    // The product is formed in 64 bits because width times value can exceed an int. With W = 300,
    // value 50 and maximum 200 the result is 75; the division rounds down, so 1 of 300 on a 200
    // pixel bar still gives 0.
    return static_cast<int>(std::min<long long>(W, static_cast<long long>(W) * value / maximum));
}

} // namespace

// ---- MProgress ----

MProgress::MProgress(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_progress(0), m_maxProgress(100),
      m_tickCount(0), m_ticksPerStep(3), m_imageMargin(12), m_bShowText(FALSE), m_barHeight(14),
      m_crLine(0x64050505), m_crFill(Manager::m_select_color), m_pBackImage(nullptr), m_backWidth(0),
      m_backHeight(0), m_pForeImage(nullptr), m_foreWidth(0), m_foreHeight(0) {
    SetTextColor(Gdiplus::Color(0xFF808080));
    m_uAlign = DT_CENTER;
    m_uVAlign = DT_VCENTER;
    // DrawControl reads the skin strip as two frames side by side: the empty bar first, the filled
    // bar at m_nFrameWidth.
    m_nImageCount = 2;
}

MProgress::~MProgress() = default;

bool MProgress::SetBackGroundImage(CString file) {
    if (!TakeImage(FindCachedStrip(m_pManager, file, 1), m_pBackImage, m_backWidth, m_backHeight))
        return false;
    UpdateControl(TRUE, FALSE);
    return true;
}

bool MProgress::SetBackGroundImage(UINT resId) {
    if (!TakeImage(FindCachedStrip(m_pManager, resId, CString(L"PNG"), 1), m_pBackImage, m_backWidth,
                   m_backHeight))
        return false;
    UpdateControl(TRUE, FALSE);
    return true;
}

bool MProgress::SetForeGroundImage(CString file) {
    if (!TakeImage(FindCachedStrip(m_pManager, file, 1), m_pForeImage, m_foreWidth, m_foreHeight))
        return false;
    UpdateControl(TRUE, FALSE);
    return true;
}

bool MProgress::SetForeGroundImage(UINT resId) {
    if (!TakeImage(FindCachedStrip(m_pManager, resId, CString(L"PNG"), 1), m_pForeImage, m_foreWidth,
                   m_foreHeight))
        return false;
    UpdateControl(TRUE, FALSE);
    return true;
}

// Returns the position now in force, which need not be the argument: with a maximum of 100, 150 is
// stored and returned as 100, while a negative value or a disabled bar changes nothing and gives
// back the current position.
int MProgress::SetProgress(int value) {
    if (!m_bEnabled || value < 0)
        return GetProgress();
    value = std::min(value, m_maxProgress);
    if (ExchangeShared(m_progress, value) != value)
        UpdateControl(TRUE, FALSE);
    return value;
}

// A value outside 0 to the maximum leaves the position alone while the run flag still takes
// effect, so SetRun(1, -1) resumes from where the bar stands.
int MProgress::SetRun(int run, int value) {
    if (!m_bEnabled)
        return LoadShared(m_bTimerActive);
    const BOOL flag = run ? TRUE : FALSE;
    bool changed = ExchangeShared(m_bTimerActive, flag) != flag;
    if (value >= 0 && value <= m_maxProgress)
        changed = ExchangeShared(m_progress, value) != value || changed;
    if (changed)
        UpdateControl(TRUE, FALSE);
    return flag;
}

int MProgress::GetProgress() const {
    return LoadShared(m_progress);
}

BOOL MProgress::IsRunning() const {
    return LoadShared(m_bTimerActive);
}

// Returns TRUE only on a tick that moved the bar. With m_ticksPerStep at 3, two ticks are just
// counted and the third advances the position by one.
BOOL MProgress::OnControlTimer() {
    if (!LoadShared(m_bTimerActive) || !LoadShared(m_bVisible))
        return FALSE;
    const int ticks = LoadShared(m_tickCount) + 1;
    if (ticks < m_ticksPerStep) {
        StoreShared(m_tickCount, ticks);
        return FALSE;
    }
    StoreShared(m_tickCount, 0);
    const int maximum = LoadShared(m_maxProgress);
    const int next = LoadShared(m_progress) + 1;
    // At or above the maximum (which may have been lowered meanwhile) counts as reached.
    if (next < maximum) {
        StoreShared(m_progress, next);
    } else if (LoopsAtMaximum()) {
        // A looping bar goes from maximum - 1 straight to 0, so the timer does not store the
        // maximum itself.
        StoreShared(m_progress, 0);
    } else {
        // The bar rests exactly on the maximum, and clearing the flag makes later ticks return at
        // the top until SetRun starts it again.
        StoreShared(m_progress, maximum);
        StoreShared(m_bTimerActive, static_cast<BOOL>(FALSE));
    }
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void MProgress::DrawControl(HDC& hdc, CRect) {
    const int W = m_rect.Width();
    const int H = m_rect.Height();
    if (!m_bUpdate && PrepareSlots(*this, hdc, 1)) {
        // Read once, so that the bar and the text below show the same position even if the timer
        // advances it during painting.
        const int progress = LoadShared(m_progress);
        const int w = FillWidth(W, progress, m_maxProgress);
        Gdiplus::Graphics g(m_hMemDC);
        const int m = m_imageMargin;
        // The foreground picture selects this look: a background picture set alone is not drawn,
        // and the skin strip or the plain line is used instead.
        if (m_pForeImage) {
            if (m_pBackImage)
                MRender::DrawImageFrameMID(g, m_pBackImage, CRect(0, 0, W, H), 0, 0, m_backWidth,
                                           m_backHeight, m, 0, m, 0);
            // A fill narrower than the margin has no room for the fixed end pieces, so the source
            // is cut to the fill's width: at w = 5 it is 5 pixels wide, not the whole picture
            // squeezed.
            if (w > 0 && w < m)
                MRender::DrawImageFrame(g, m_pForeImage, CRect(0, 0, w, H), 0, 0, std::min(w, m_foreWidth),
                                        m_foreHeight, 0);
            else if (w > 0)
                MRender::DrawImageFrameMID(g, m_pForeImage, CRect(0, 0, w, H), 0, 0, m_foreWidth,
                                           m_foreHeight, m, 0, m, 0);
        } else if (m_pImage) {
            MRender::DrawImageFrame(g, m_pImage, CRect(0, 0, W, m_barHeight), 0, 0, m_nFrameWidth,
                                    m_nFrameHeight, 2);
            if (w > 0)
                MRender::DrawImageFrame(g, m_pImage, CRect(0, 0, w, m_barHeight), m_nFrameWidth, 0,
                                        m_nFrameWidth, m_nFrameHeight, 2);
        } else {
            // The thin line lies in the middle row of the 3 pixel fill: for H = 20 the line is at
            // row 18 and the fill covers rows 17 to 19.
            Gdiplus::Pen line(m_crLine, 1.0f);
            g.DrawLine(&line, 1, H - 2, W, H - 2);
            if (w > 0) {
                Gdiplus::SolidBrush fill(m_crFill);
                g.FillRectangle(&fill, 0, H - 3, w, 3);
            }
        }
        if (m_bShowText) {
            TitlePainter title(g, GetFontFamily(m_strFontName), static_cast<Gdiplus::REAL>(m_nFontWidth),
                               m_nFontStyle, m_nRenderingHint);
            // The text box is always 60 by 20 pixels at the top edge and centred across; for W =
            // 200 it starts at x = 70.
            title.Draw(FormatValueText(m_strTitle, progress, m_maxProgress),
                       Gdiplus::RectF((W - 60) * 0.5f, 0, 60, 20), m_clrText);
        }
    }
    ShowSlot(*this, hdc, 0);
}

// ---- MProgress2 ----

MProgress2::MProgress2(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MProgress(pParent, uID, rc, bVisible, bEnabled) {
    // This is the flag OnControlTimer tests, so the bar is running from construction without a
    // call to SetRun.
    m_bTimerActive = TRUE;
    m_bRunTimer = TRUE;
}

MProgress2::~MProgress2() = default;

// ---- MLevelCtrl ----

namespace {

// The segment count and width of a level range over W pixels; false when no segment can be shown (max
// below min, more segments than an int holds, or segments narrower than a pixel).
bool SegmentsOf(int minimum, int maximum, int W, int& count, int& width) {
    const long long n = static_cast<long long>(maximum) - minimum + 1;
    if (n < 1 || n > INT_MAX)
        return false;
    // Each segment, the last included, is charged a 5 pixel gap. The range 0 to 15 over 200 pixels
    // gives n = 16 and s = (200 - 80) / 16 = 7; over 90 pixels s is 0 and nothing is shown.
    const long long s = (static_cast<long long>(W) - 5 * n) / n;
    if (s < 1)
        return false;
    count = static_cast<int>(n);
    width = static_cast<int>(s);
    return true;
}

} // namespace

MLevelCtrl::MLevelCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_level(0), m_minLevel(0),
      m_maxLevel(15), m_segmentHeight(12), m_bShowText(TRUE) {}

MLevelCtrl::~MLevelCtrl() = default;

void MLevelCtrl::SetLevelValue(int value) {
    // An inverted range has no value to clamp to, so the level stays as it is.
    if (m_maxLevel < m_minLevel)
        return;
    value = std::max(m_minLevel, std::min(m_maxLevel, value));
    if (value == m_level)
        return;
    m_level = value;
    UpdateControl(TRUE, FALSE);
}

// Stores the bounds alone: the level is not clamped here and no redraw is requested. An inverted
// range is accepted, and SegmentsOf then reports that there is nothing to draw or hit.
void MLevelCtrl::SetRangeValue(int minimum, int maximum) {
    m_minLevel = minimum;
    m_maxLevel = maximum;
}

BOOL MLevelCtrl::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    int count = 0;
    int s = 0;
    if (!m_rect.PtInRect(pt) || !SegmentsOf(m_minLevel, m_maxLevel, m_rect.Width(), count, s))
        return TRUE;
    const int dx = pt.x - m_rect.left;
    const int dy = pt.y - m_rect.top;
    // With s = 7 the segments repeat every 12 pixels: dx = 40 gives k = 3 with 4 pixels left over,
    // a hit, while dx = 45 leaves 9 and falls in the gap. Pixels left over at the right edge can
    // give k = count, which is refused below.
    const int k = dx / (s + 5);
    if (dy >= m_segmentHeight || k >= count || dx - k * (s + 5) >= s)
        return TRUE; // between or below the segments
    const int level = m_minLevel + k;
    if (level == m_level)
        return TRUE;
    // Stored before the message is sent, so a handler that asks for the level gets the new one.
    // SetLevelValue sends no such message.
    m_level = level;
    SendMessageW(MNC_CLICKED, static_cast<UINT>(level), 0);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void MLevelCtrl::DrawControl(HDC& hdc, CRect) {
    const int W = m_rect.Width();
    const int H = m_rect.Height();
    if (!m_bUpdate && PrepareSlots(*this, hdc, 1)) {
        Gdiplus::Graphics g(m_hMemDC);
        int count = 0;
        int s = 0;
        if (SegmentsOf(m_minLevel, m_maxLevel, W, count, s)) {
            Gdiplus::SolidBrush track(Gdiplus::Color(0xFEA0A0A0));
            Gdiplus::SolidBrush lit(Gdiplus::Color(0xFEFFE100));
            for (int k = 0; k < count; ++k) {
                const int x = k * (s + 5);
                g.FillRectangle(&track, x, 0, s, m_segmentHeight);
                // The segment of the level itself is lit too: on a range starting at 0, level 3
                // lights four segments, and the lowest level still lights one. The lit area is
                // inset by a pixel, which leaves the track as a border.
                if (static_cast<long long>(m_level) >= static_cast<long long>(m_minLevel) + k)
                    g.FillRectangle(&lit, x + 1, 1, s - 2, m_segmentHeight - 2);
            }
        }
        if (m_bShowText) {
            TitlePainter title(g, GetFontFamily(m_strFontName), static_cast<Gdiplus::REAL>(m_nFontWidth),
                               m_nFontStyle, Gdiplus::TextRenderingHintClearTypeGridFit);
            title.Draw(FormatValueText(m_strTitle, m_level, m_maxLevel), CRect(0, m_segmentHeight, W, H),
                       m_clrText);
        }
    }
    ShowSlot(*this, hdc, 0);
}

} // namespace DUI
