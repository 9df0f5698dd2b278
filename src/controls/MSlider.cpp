// MSlider and LightSlider: placement, moves, the mouse, the drag poll on the multimedia tick, drawing.

#include "MSlider.h"

#include <algorithm>
#include <cmath>

#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "RetainedGraphics.h"
#include "RetainedSlots.h"
#include "ScopedLock.h"
#include "StraightLine.h"
#include "TitlePainter.h"
#include "ValueText.h"

namespace DUI {

namespace {

// The shortest gap between two polls of the cursor during a drag; a tick that comes sooner is
// skipped.
constexpr DWORD kPollGapMs = 60;
constexpr DWORD kTrackColor = 0xFF202020;

} // namespace

// An axis-aligned line as the pen would cover it, filled as a rectangle: far cheaper than a pen's outline.
void FillStraightLine(Gdiplus::Graphics& g, const Gdiplus::Color& color, float width, float x1, float y1,
                      float x2, float y2) {
    // The width is spread evenly about the line: at y 10 and width 2 the rectangle covers 9 to 11.
    // The ends may come in either order. Any line that is not horizontal is taken as vertical at
    // x1.
    Gdiplus::SolidBrush brush(color);
    if (y1 == y2)
        g.FillRectangle(&brush, std::min(x1, x2), y1 - width / 2, std::abs(x2 - x1), width);
    else
        g.FillRectangle(&brush, x1 - width / 2, std::min(y1, y2), width, std::abs(y2 - y1));
}

MSlider::MSlider(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, nullptr, bVisible, bEnabled), m_state(0), m_value(0), m_minProgress(0),
      m_maxProgress(10), m_thumbWidth(20), m_thumbHeight(20), m_nScale(1), m_bShowText(FALSE),
      m_thumbImage(nullptr), m_thumbImageWidth(0), m_thumbImageHeight(0), m_lastTick(0), m_bStillStale(TRUE),
      m_dwThumbMover(0), m_thumbSprite(new RetainedSprite) {
    ::InitializeCriticalSection(&m_csSlider);
    m_clrText = Gdiplus::Color(0xFF050505);
    m_uAlign = 1;
    m_uVAlign = 4;
    m_bRunTimer = TRUE;
    m_bTimerActive = FALSE;
    // This takes the slider's lock, so the critical section has to be initialised before it.
    MSlider::SetControlRect(rc);
}

// The manager may be gone before the slider, so the pointer is checked against the live managers
// before it is used.
MSlider::~MSlider() {
    // No tick may be inside this slider while its lock goes.
    if (m_pManager && PaintManager::IsLiveManager(m_pManager))
        m_pManager->ForgetControl(this);
    ::DeleteCriticalSection(&m_csSlider);
}

// ---- geometry ----

void MSlider::GetTrack(int& left, int& width) const {
    left = m_trackRect.left;
    width = m_trackRect.Width();
}

// Truncates to an offset from the minimum: with width 200 and range 10, a point 109 pixels in
// gives 1090 / 200 = 5. The width must not be 0, and a point outside the track gives a result
// outside the range; StoreThumbValue takes care of both.
LONGLONG MSlider::PickValue(int x, int left, int width, int range) const {
    return static_cast<LONGLONG>(x - left) * range / width;
}

int MSlider::ThumbOffset(int width, int value, int range) {
    if (range <= 0 || width <= 0)
        return 0;
    // The way back from a value to pixels: width 200, value 5 and range 10 give 100. The product
    // is 64-bit so that it cannot overflow, and the result is held within 0 and width.
    const LONGLONG p = static_cast<LONGLONG>(width) * value / range;
    return p < 1 ? 0 : (p >= width ? width : static_cast<int>(p));
}

// Callers hold the lock, since the rectangle depends on several shared fields. The thumb is
// centred on its offset: a track starting at 10 with offset 100 and thumb width 20 gives 100 to
// 120. It spans the slider's full height, so the area that can be grabbed may be taller than the
// ellipse drawn.
void MSlider::PlaceThumb() {
    const int p = ThumbOffset(m_trackRect.Width(), m_value, m_maxProgress - m_minProgress);
    const int x = m_trackRect.left + p;
    m_thumbRect = CRect(x - m_thumbWidth / 2, m_rect.top, x + m_thumbWidth / 2, m_rect.bottom);
}

void MSlider::SetControlRect(CRect rc) {
    ScopedLock lock(m_csSlider);
    m_rect = rc;
    if (m_thumbWidth == 0)
        m_thumbWidth = m_thumbImageWidth;
    if (m_thumbHeight == 0)
        m_thumbHeight = m_thumbImageHeight;
    // The track is inset by half the thumb image's width at both ends. Only its horizontal extent
    // is used, so top and bottom stay 0.
    m_trackRect = CRect(rc.left + m_thumbImageWidth / 2, 0, rc.right - m_thumbImageWidth / 2, 0);
    PlaceThumb();
}

// Turns a point into a value and stores it; true means it changed and the caller must redraw and
// notify. The value is an offset from the minimum, while reported is absolute. OnControlTimer
// calls this with the lock already held, which works because a critical section can be entered
// again by its owner.
bool MSlider::StoreThumbValue(CPoint pt, int& value, int& reported) {
    ScopedLock lock(m_csSlider);
    int left = 0, width = 0;
    GetTrack(left, width);
    const int range = m_maxProgress - m_minProgress;
    reported = m_minProgress + m_value;
    // An empty range or track would mean dividing by zero, so the stored value is left alone.
    if (range <= 0 || width <= 0) {
        value = 0;
        return false;
    }
    // Points beyond the ends go to the nearest end. This also catches LightSlider::PickValue,
    // which yields range + 1 at the right end.
    const LONGLONG picked =
        std::min<LONGLONG>(std::max<LONGLONG>(PickValue(pt.x, left, width, range), 0), range);
    value = static_cast<int>(picked);
    if (value == m_value)
        return false;
    m_value = value;
    PlaceThumb();
    reported = m_minProgress + value;
    return true;
}

// ---- values ----

int MSlider::MoveThumbPos(CPoint pt) {
    int value = 0, reported = 0;
    if (StoreThumbValue(pt, value, reported)) {
        // StoreThumbValue has released its lock by now, so drawing and the notification run
        // without it being taken here.
        RenderMovedThumb();
        SendMessageW(MNC_POSCHANGED, static_cast<UINT>(reported), 0);
    }
    return value;
}

int MSlider::SetProgress(int value) {
    int result;
    bool changed = false;
    {
        ScopedLock lock(m_csSlider);
        const LONGLONG range = static_cast<LONGLONG>(m_maxProgress) - m_minProgress;
        // Values above the maximum are capped, those below the minimum ignored. With a range of 10
        // to 20, 25 stores the offset 10, while 5 gives -5 and changes nothing. The result is the
        // offset, unlike GetProgress, and no MNC_POSCHANGED is sent.
        const LONGLONG d = std::min<LONGLONG>(static_cast<LONGLONG>(value) - m_minProgress, range);
        if (d >= 0 && d != m_value) {
            m_value = static_cast<int>(d);
            changed = true;
        }
        result = m_value;
    }
    if (changed) {
        SetControlRect(m_rect);
        RenderMovedThumb();
    }
    return result;
}

int MSlider::GetProgress() {
    ScopedLock lock(m_csSlider);
    return m_minProgress + m_value;
}

void MSlider::SetMinProgress(int value) {
    ScopedLock lock(m_csSlider);
    // The stored value is an offset, so a new minimum shifts what GetProgress reports: offset 3
    // reads as 3 with minimum 0 and as 13 with minimum 10.
    m_minProgress = value;
}

void MSlider::SetMaxProgress(int value) {
    ScopedLock lock(m_csSlider);
    m_maxProgress = value;
}

CString MSlider::GetValueText() const {
    // Callers must make sure that m_nScale is not 0, as DrawControl does. The division is an
    // integer one: 25 at scale 10 shows as 2.
    return FormatValueText(m_strTitle, (m_value + m_minProgress) / m_nScale, m_maxProgress);
}

// ---- images ----

BOOL MSlider::SetImage(const wchar_t* file, int nFrames) {
    if (!m_pManager)
        return FALSE;
    // The slider is registered for the timer before the image is loaded, so a missing file does
    // not keep it from being polled.
    m_pManager->AddMTimer(this);
    ImgResInfo* info = m_pManager->AddImgResInfo(file, 4);
    if (!info || !info->pImage)
        return FALSE;
    m_pImage = info->pImage;
    m_nImageCount = nFrames;
    // The strip is cut into four frames side by side, whatever nFrames says; that number only goes
    // into m_nImageCount.
    m_nFrameWidth = static_cast<int>(info->pImage->GetWidth()) / 4;
    m_nFrameHeight = static_cast<int>(info->pImage->GetHeight());
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MSlider::SetThumbImage(const wchar_t* file) {
    if (!m_pManager)
        return FALSE;
    ImgResInfo* info = m_pManager->AddImgResInfo(file, 4);
    if (!info || !info->pImage)
        return FALSE;
    ScopedLock lock(m_csSlider);
    m_thumbImage = info->pImage;
    m_thumbImageWidth = static_cast<int>(info->pImage->GetWidth()) / 4;
    m_thumbImageHeight = static_cast<int>(info->pImage->GetHeight());
    // A size already set wins over the image's; only a size of 0 takes the frame's.
    if (m_thumbWidth == 0)
        m_thumbWidth = m_thumbImageWidth;
    if (m_thumbHeight == 0)
        m_thumbHeight = m_thumbImageHeight;
    return TRUE;
}

// ---- mouse and the drag poll ----

BOOL MSlider::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    bool dragging;
    {
        ScopedLock lock(m_csSlider);
        // The states are 0 for idle, 1 for the pointer over the thumb and 2 for dragging.
        dragging = m_state == 2;
    }
    if (dragging) {
        MoveThumbPos(pt);
        return TRUE;
    }
    bool changed = false;
    {
        ScopedLock lock(m_csSlider);
        // While the button is down the hover state is frozen, so a press elsewhere does not light
        // the thumb as the pointer crosses it.
        if (!m_bMouseDown) {
            const int state = m_rect.PtInRect(pt) && m_thumbRect.PtInRect(pt) ? 1 : 0;
            changed = state != m_state;
            m_state = state;
        }
    }
    if (!changed && m_bUpdate)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL MSlider::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    int before;
    bool onThumb;
    {
        ScopedLock lock(m_csSlider);
        before = m_state;
        onThumb = m_thumbRect.PtInRect(pt) != FALSE;
        if (onThumb) {
            m_state = 2;
            m_bTimerActive = TRUE;
            // Counting from the press makes the first poll wait a full gap.
            m_lastTick = ::GetTickCount();
        }
    }
    MoveThumbPos(pt);
    if (!onThumb) {
        ScopedLock lock(m_csSlider);
        // A press on the track has just moved the thumb. If it now lies under the pointer, the
        // drag starts from there.
        if (m_thumbRect.PtInRect(pt))
            m_state = 2;
    }
    if (m_state == before)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL MSlider::OnControlLButtonUp(UINT, CPoint pt) {
    int before, after;
    {
        ScopedLock lock(m_csSlider);
        m_bTimerActive = FALSE; // no poll after this: the value at the click is final
        before = m_state;
        if (m_bEnabled)
            m_state = m_thumbRect.PtInRect(pt) ? 1 : 0;
        after = m_state;
    }
    // Sent wherever the release falls, and after the lock has been left.
    if (m_bEnabled)
        SendMessageW(MNC_CLICKED, 0, 0);
    if (after == before)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

// Follows the cursor during a drag without waiting for mouse messages. FALSE means that there is
// nothing to poll; TRUE is returned even when a tick is skipped or the value stays the same.
BOOL MSlider::OnControlTimer() {
    int value = 0, reported = 0;
    bool changed = false;
    {
        ScopedLock lock(m_csSlider);
        if (!m_bTimerActive || !m_bVisible)
            return FALSE;
        const DWORD now = ::GetTickCount();
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x50
        // is 96 ms.
        if (m_state != 2 || now - m_lastTick <= kPollGapMs)
            return TRUE;
        m_lastTick = now;
        POINT cursor = {0, 0};
        HWND hwnd = m_pManager ? m_pManager->GetPaintWnd() : nullptr;
        if (!hwnd || !::GetCursorPos(&cursor) || !::ScreenToClient(hwnd, &cursor))
            return TRUE;
        changed = StoreThumbValue(CPoint(cursor.x, cursor.y), value, reported);
    }
    // Drawing and notifying wait until the lock is released, so that other threads can use the
    // slider meanwhile.
    if (changed) {
        RenderMovedThumb();
        SendMessageW(MNC_POSCHANGED, static_cast<UINT>(reported), 0);
    }
    return TRUE;
}

void MSlider::RenderMovedThumb() {
    AsThumbChange([this] { UpdateControl(TRUE, FALSE); });
}

void MSlider::SetThumbMover(DWORD thread) {
    ScopedLock lock(m_csSlider);
    m_dwThumbMover = thread;
}

void MSlider::SetUpdate(BOOL bUpdate, DWORD dwParam) {
    if (!bUpdate) {
        ScopedLock lock(m_csSlider);
        // A thread id rather than a flag: a change made by another thread during a thumb move
        // still marks the still part stale, while the mover's own update does not.
        if (m_dwThumbMover != ::GetCurrentThreadId())
            m_bStillStale = TRUE; // something beneath or about the slider changed
    }
    MControlFont::SetUpdate(bUpdate, dwParam);
}

// ---- drawing ----

// The retained bitmap holds three slots: 0 the picture shown, 1 the still part with the empty track, 2 the
// same with the filled track. A thumb move only puts slot 0 together again from the other two.
void MSlider::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_bUpdate || !GetMemDC()) {
        CRect thumb;
        bool validRange;
        CString text;
        BOOL stillStale;
        CString key;
        {
            ScopedLock lock(m_csSlider);
            thumb = m_thumbRect;
            // Moves the thumb into the bitmap's coordinates, where slot 0 starts at (0, 0).
            thumb.OffsetRect(-m_rect.left, -m_rect.top);
            validRange = m_minProgress < m_maxProgress && m_trackRect.Width() > 0;
            if (m_bShowText && m_nScale != 0)
                text = GetValueText();
            stillStale = m_bStillStale;
            // Cleared under the lock and before drawing, so a change that arrives while the track
            // is being drawn sets it again and is not lost.
            m_bStillStale = FALSE;
            // What the still part is drawn with: a change of any of it draws it again.
            key.Format(L"%d|%d|%d|%d|%d|%d|%d|%08X", w, h, m_thumbWidth, m_thumbHeight,
                       m_maxProgress - m_minProgress, m_trackRect.Width(), validRange ? 1 : 0,
                       Manager::m_select_color.GetValue());
        }
        if (stillStale || key != m_strStillKey || !GetMemDC() || m_nMemWidth != 3 * w || m_nMemHeight != h) {
            if (!PrepareSlots(*this, hdc, 3)) {
                // The stale flag is already cleared, so the empty key is what makes the next call
                // build the still part again.
                m_strStillKey = CString();
                return;
            }
            {
                RetainedGraphics canvas(GetMemDC(), m_hMemBitmap);
                DrawStillTrack(canvas.get(), w, h);
            }
            m_strStillKey = key;
        } else {
            UpdateMemDC(hdc, 3 * w, h); // the slots are kept
        }
        ComposeThumb(w, h, thumb, validRange);
        if (!text.IsEmpty()) {
            RetainedGraphics canvas(GetMemDC(), m_hMemBitmap);
            Gdiplus::Graphics& g = canvas.get();
            // The clip keeps the text in slot 0. The slots to its right are reused for later thumb
            // moves and must not pick it up.
            g.SetClip(Gdiplus::Rect(0, 0, w, h));
            g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
            TitlePainter painter(g, GetFontFamily(m_strFontName), m_nFontWidth, m_nFontStyle,
                                 Gdiplus::TextRenderingHintClearTypeGridFit);
            painter.Draw(text, Gdiplus::RectF(0.0f, static_cast<float>(h - 20), static_cast<float>(w), 20.0f),
                         m_clrText);
        }
    }
    ShowSlot(*this, hdc, 0);
}

void MSlider::DrawStillTrack(Gdiplus::Graphics& g, int w, int h) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    const float mid = static_cast<float>(h / 2);
    const float start = static_cast<float>(m_thumbWidth / 2);
    const Gdiplus::Color dark(kTrackColor);
    g.SetClip(Gdiplus::Rect(w, 0, w, h));
    // With the origin moved to slot 1, the track and ticks are drawn in the slider's own
    // coordinates.
    g.TranslateTransform(static_cast<float>(w), 0.0f);
    FillStraightLine(g, dark, 2.0f, start, mid, static_cast<float>(w - m_thumbWidth / 2 - TrackEndInset()), mid);
    DrawTicks(g, dark, w, h);
    // GDI+ may hold its drawing back, and the GDI copy that follows would miss it without the
    // flush. The copy gives slot 2 the same track and ticks, leaving only the fill to add.
    g.Flush(Gdiplus::FlushIntentionSync);
    MRender::BitBlt(GetMemDC(), 2 * w, 0, w, h, GetMemDC(), w, 0);
    // SetClip works in transformed coordinates, so the old shift has to go before slot 2 is
    // clipped.
    g.ResetTransform();
    g.SetClip(Gdiplus::Rect(2 * w, 0, w, h));
    g.TranslateTransform(static_cast<float>(2 * w), 0.0f);
    // The fill runs to the slot's right edge because ComposeThumb takes only the part up to the
    // thumb.
    FillStraightLine(g, Manager::m_select_color, 2.0f, start, mid, static_cast<float>(w), mid);
}

void MSlider::ComposeThumb(int w, int h, const CRect& thumb, bool validRange) {
    HDC mem = GetMemDC();
    // The fill runs from the track's start to the thumb's centre; a centre before the start leaves a
    // piece that the thumb covers.
    const int start = m_thumbWidth / 2;
    const int centre = thumb.right - m_thumbWidth / 2;
    // The columns left of the split come from the filled slot, the rest from the empty one. With w
    // 200, a thumb width of 20 and thumb.right 120, the centre is 110: columns 0 to 109 are read
    // from 400 on, 110 to 199 from 310 on.
    const int split = validRange && centre > start ? std::min(centre, w) : 0;
    if (split > 0)
        MRender::BitBlt(mem, 0, 0, split, h, mem, 2 * w, 0);
    MRender::BitBlt(mem, split, 0, w - split, h, mem, w + split, 0);
    // Without a valid range the empty track is shown and no thumb.
    if (!validRange || m_thumbWidth <= 0 || m_thumbHeight <= 0)
        return;
    const Gdiplus::Color accent = Manager::m_select_color;
    CString key;
    key.Format(L"%08X", accent.GetValue());
    const int tw = m_thumbWidth;
    const int th = m_thumbHeight;
    // One pixel of margin around the ellipse for the edge that anti-aliasing spreads.
    m_thumbSprite->Make(key, tw + 2, th + 2, [accent, tw, th](Gdiplus::Graphics& g) {
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        Gdiplus::SolidBrush brush(accent);
        g.FillEllipse(&brush, 1, 1, tw, th);
    });
    ::GdiFlush();
    // The extra -1 makes up for the sprite's margin: with h 40 and th 20 the sprite starts at 9
    // and the ellipse at 10. The last rectangle keeps a thumb at the edge out of slot 1.
    m_thumbSprite->LayOver(m_hMemBitmap, thumb.left - 1, (h - th) / 2 - 1, CRect(0, 0, w, h));
}

// Pixels by which the empty track stops short at the right; DrawStillTrack does not apply it to
// the fill.
int MSlider::TrackEndInset() const {
    return 0;
}

void MSlider::DrawTicks(Gdiplus::Graphics&, const Gdiplus::Color&, int, int) {}

// ---- LightSlider ----

LightSlider::LightSlider(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MSlider(pParent, uID, rc, bVisible, bEnabled) {}

LightSlider::~LightSlider() = default;

LONGLONG LightSlider::PickValue(int x, int left, int width, int range) const {
    // Splits the track into range + 1 equal zones, one per value, so the last value has a zone as
    // wide as the others. With width 200 and range 10 a zone is about 18 pixels, and 185 pixels in
    // gives 2035 / 200 = 10, where the base class gives 9.
    return static_cast<LONGLONG>(x - left) * (static_cast<LONGLONG>(range) + 1) / width;
}

void LightSlider::DrawControl(HDC& hdc, CRect rcPaint) {
    MSlider::DrawControl(hdc, rcPaint);
}

int LightSlider::TrackEndInset() const {
    return 3;
}

// One tick per value below the track; none when the step between them would be under a pixel.
void LightSlider::DrawTicks(Gdiplus::Graphics& g, const Gdiplus::Color& color, int, int h) {
    const int range = m_maxProgress - m_minProgress;
    const int width = m_trackRect.Width();
    if (range <= 0 || width <= 0)
        return;
    // Whole pixels only, rounded down: width 200 and range 10 give 20, while width 8 gives 0 and
    // no ticks.
    const int step = width / range;
    if (step < 1)
        return;
    const float top = static_cast<float>(h / 2);
    for (int i = 0; i <= range; ++i) {
        // Ticks after the first are shifted by 5 more pixels: with step 20 and thumb width 20 they
        // stand at 10, 35, 55 and so on.
        const float x = static_cast<float>(i * step + m_thumbWidth / 2 + (i > 0 ? 5 : 0));
        FillStraightLine(g, color, 2.0f, x, top, x, top + 25.0f);
    }
}

} // namespace DUI
