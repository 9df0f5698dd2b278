/*
 * Five controls that show text or pictures: plain text, a still picture, a photo under a state
 * overlay, a picture that slides into view and an animated picture. Each renders into a memory DC
 * while m_bUpdate is clear and paints from there, so a setter that changes the content calls
 * UpdateControl with TRUE to have it rendered again. The last two are driven by OnControlTimer,
 * which counts ticks and moves a position or frame number; these values go through LoadShared and
 * StoreShared, and DrawControl reads them when it paints. Four classes load and own their images,
 * while the animated one borrows its image from the manager's cache.
 */
#include "MPicture.h"

#include <algorithm>
#include <vector>

#include "MImageList.h"
#include "MRender.h"
#include "PaintManager.h"
#include "controls/ButtonFace.h"
#include "controls/PushStates.h"
#include "controls/RetainedSlots.h"
#include "controls/ShowModeDrawer.h"
#include "controls/SkinImages.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

// Fills the part of a CSliderPicture that the picture has not reached yet.
constexpr COLORREF kUnrevealed = RGB(242, 242, 242);

// Loads an owned picture into (image, frame width, frame height, count), releasing the one held. FALSE for
// frames below 1 (nothing changes) or a picture that does not load (none is held then).
template <class Load>
BOOL LoadOwned(Load load, int frames, Gdiplus::Image*& image, int& frameWidth, int& frameHeight, int* count) {
    if (frames < 1)
        return FALSE;
    // The loader is called only after the frame count has passed, so a rejected call neither reads
    // a picture nor drops the old one.
    ReplaceOwnedImage(image, load());
    frameWidth = ImageFrameWidth(image, frames);
    frameHeight = image ? static_cast<int>(image->GetHeight()) : 0;
    // The count pointer is null for the photo of CPhotoFrame, whose m_nImageCount belongs to the
    // overlay strip.
    if (count)
        *count = frames;
    return image != nullptr;
}

BOOL ChangeShowMode(enumShowMode& current, int& corner, enumShowMode mode, int param) {
    // The parameter matters only in SHOW_MODE_FRAME. From frame mode with 4 to frame mode with 6
    // is a change; in normal mode a new parameter alone returns FALSE and is not stored.
    if (mode == current && (mode != SHOW_MODE_FRAME || param == corner))
        return FALSE;
    corner = param;
    current = mode;
    return TRUE;
}

} // namespace

// ---- MText ----

MText::MText(MObject* pParent, UINT uID, CRect rc, const wchar_t* text, BOOL bVisible)
    : MControlFont(pParent, uID, rc, text, bVisible, FALSE, TRUE), m_bMultiLine(FALSE) {}

MText::~MText() = default;

void MText::SetControlRect(CRect rc) {
    MControlFont::SetControlRect(rc);
}

void MText::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    // PrepareSlots stands before the title test on purpose: an empty title must still get a fresh
    // slot, or the old text would stay on screen.
    if (!m_bUpdate && PrepareSlots(*this, hdc, 1) && !m_strTitle.IsEmpty()) {
        HDC mem = m_hMemDC;
        if (m_bGDIText) {
            const COLORREF ink = ArgbToColorRef(m_clrText);
            HFONT font = GetGDIFont();
            if (!m_bMultiLine) {
                CRect box(0, 0, w, h);
                MRender::DrawTextW(mem, box, m_strTitle, ink, font, m_uAlign | m_uVAlign | 0x40020);
            } else {
                CRect measure(0, 0, w, h);
                const int textHeight =
                    MRender::DrawTextW(mem, measure, m_strTitle, ink, font, m_uAlign | 0x2410);
                // GDI centres only single lines in height, so the text block is measured and
                // placed by hand. With 60 pixels of height and 40 of text it runs from 10 to 50;
                // text 40 high in 30 pixels starts at -5 and is cut equally at both ends.
                const int top = (h - textHeight) / 2;
                CRect box(0, top, w, top + textHeight);
                MRender::DrawTextW(mem, box, m_strTitle, ink, font, m_uAlign | 0x2010);
            }
        } else {
            Gdiplus::Graphics g(mem);
            g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
            TitlePainter title(g, GetFontFamily(m_strFontName), static_cast<Gdiplus::REAL>(m_nFontWidth),
                               m_nFontStyle, Gdiplus::TextRenderingHintClearTypeGridFit);
            // The GDI+ path needs no measuring, because the line alignment passed to Draw places
            // the whole block.
            const INT flags =
                m_bMultiLine
                    ? (Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsMeasureTrailingSpaces)
                    : kTitleNoWrap;
            title.Draw(m_strTitle,
                       Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(w), static_cast<Gdiplus::REAL>(h)),
                       m_clrText, GetStringAlignment(), GetLineAlignment(), flags);
        }
    }
    ShowSlot(*this, hdc, 0);
}

// ---- MPicture ----

MPicture::MPicture(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_showMode(SHOW_MODE_NORMAL),
      m_cornerSize(4), m_midMargins{0, 0, 0, 0} {
    m_nImageCount = 1;
}

MPicture::~MPicture() {
    // The picture was loaded for this control alone and is freed with it.
    delete m_pImage;
}

BOOL MPicture::SetImage(const wchar_t* file, int nFrames) {
    // LoadOwned makes the same test, but it is needed here too: a rejected count changes nothing,
    // so it must not reach the repaint below.
    if (nFrames < 1)
        return FALSE;
    const BOOL loaded = LoadOwned([file] { return LoadSkinImage(file); }, nFrames, m_pImage, m_nFrameWidth,
                                  m_nFrameHeight, &m_nImageCount);
    UpdateControl(TRUE, FALSE); // a failure shows the empty picture at once
    return loaded;
}

BOOL MPicture::SetImage(UINT resId, CString type, int nFrames) {
    if (!LoadOwned([&] { return LoadAppImage(resId, type); }, nFrames, m_pImage, m_nFrameWidth,
                   m_nFrameHeight, &m_nImageCount))
        return FALSE;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MPicture::SetShowMode(enumShowMode mode, int param) {
    if (!ChangeShowMode(m_showMode, m_cornerSize, mode, param))
        return FALSE;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MPicture::SetShowModeMID(int m1, int m2, int m3, int m4) {
    m_midMargins[0] = m1;
    m_midMargins[1] = m2;
    m_midMargins[2] = m3;
    m_midMargins[3] = m4;
    // The mode is set directly, since ChangeShowMode would see no change when only the margins
    // differ. Every call therefore renders again.
    m_showMode = SHOW_MODE_FRAME_MID;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void MPicture::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate && PrepareSlots(*this, hdc, 1) && m_pImage) {
        Gdiplus::Graphics g(m_hMemDC);
        // Only this control passes its custom rectangle on; CPhotoFrame and CSliderPicture give
        // null there.
        const ShowModeLook look{m_showMode, m_uAlign, m_uVAlign, m_cornerSize, m_midMargins, &m_customRect};
        DrawInShowMode(g, m_pImage, m_nFrameWidth, m_nFrameHeight, m_rect.Width(), m_rect.Height(), look);
    }
    ShowSlot(*this, hdc, 0);
}

// ---- CPhotoFrame ----

CPhotoFrame::CPhotoFrame(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_pPhoto(nullptr), m_photoWidth(0),
      m_photoHeight(0), m_state(0), m_showMode(SHOW_MODE_NORMAL), m_cornerSize(4), m_midMargins{0, 0, 0, 0} {
    m_nImageCount = 1;
}

CPhotoFrame::~CPhotoFrame() {
    // m_pImage is the overlay strip and m_pPhoto the photo beneath it; both are owned.
    delete m_pImage;
    delete m_pPhoto;
}

BOOL CPhotoFrame::SetImage(UINT resId, CString type, int nFrames) {
    return LoadOwned([&] { return LoadAppImage(resId, type); }, nFrames, m_pImage, m_nFrameWidth,
                     m_nFrameHeight, &m_nImageCount);
}

BOOL CPhotoFrame::SetImage(const wchar_t* file, int nFrames) {
    return LoadOwned([file] { return LoadSkinImage(file); }, nFrames, m_pImage, m_nFrameWidth, m_nFrameHeight,
                     &m_nImageCount);
}

BOOL CPhotoFrame::SetPhotoFrame(const wchar_t* file, int nFrames) {
    // Despite the method's name this loads the photo itself; the frame drawn over it comes from
    // SetImage. The null keeps m_nImageCount for the overlay.
    return LoadOwned([file] { return LoadSkinImage(file); }, nFrames, m_pPhoto, m_photoWidth, m_photoHeight,
                     nullptr);
}

BOOL CPhotoFrame::SetPhotoFrame(UINT resId, CString type, int nFrames) {
    return LoadOwned([&] { return LoadAppImage(resId, type); }, nFrames, m_pPhoto, m_photoWidth,
                     m_photoHeight, nullptr);
}

BOOL CPhotoFrame::SetShowMode(enumShowMode mode, int param) {
    if (!ChangeShowMode(m_showMode, m_cornerSize, mode, param))
        return FALSE;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CPhotoFrame::SetShowModeMID(int m1, int m2, int m3, int m4) {
    m_midMargins[0] = m1;
    m_midMargins[1] = m2;
    m_midMargins[2] = m3;
    m_midMargins[3] = m4;
    m_showMode = SHOW_MODE_FRAME_MID;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void CPhotoFrame::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        // Slot 0 gets the background and the photo (no custom rectangle here); slots 1 to 3 are copies of
        // it, and slots 0 to 2 get their overlay frame.
        HDC mem = m_hMemDC;
        Gdiplus::Graphics g(mem);
        const ShowModeLook look{m_showMode, m_uAlign, m_uVAlign, m_cornerSize, m_midMargins, nullptr};
        DrawInShowMode(g, m_pPhoto, m_photoWidth, m_photoHeight, w, h, look);
        // The copies below are made by GDI, which knows nothing of drawing still queued in GDI+.
        // Without the flush, slots 1 to 3 could miss parts of the photo.
        g.Flush(Gdiplus::FlushIntentionSync);
        for (int s = 1; s < 4; ++s)
            MRender::BitBlt(mem, s * w, 0, w, h, mem, 0, 0);
        // Slot 3 gets no overlay and shows the bare photo. With no overlay strip loaded, all four
        // slots look the same.
        for (int s = 0; s < 3 && m_pImage; ++s)
            MRender::DrawImageFrame(g, m_pImage, SlotRect(*this, s), s * m_nFrameWidth, 0, m_nFrameWidth,
                                    m_nFrameHeight, 12);
    }
    ShowSlot(*this, hdc, m_state < 0 || m_state > 3 ? 0 : m_state);
}

BOOL CPhotoFrame::OnControlMouseMove(UINT, CPoint pt) {
    return PushButtonSteps::Move(*this, m_state, pt);
}

BOOL CPhotoFrame::OnControlLButtonDown(UINT, CPoint pt) {
    bool changed = false;
    // A press that leaves the state as it was is treated like a miss: no MNC_PRESSED and no
    // repaint.
    if (!PushStates::Press(m_state, m_bEnabled, m_rect.PtInRect(pt) != FALSE, changed) || !changed)
        return FALSE;
    SendMessageW(MNC_PRESSED, 0, 0);
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CPhotoFrame::OnControlLButtonUp(UINT, CPoint pt) {
    return PushButtonSteps::Release(*this, m_state, pt);
}

// ---- CSliderPicture ----

CSliderPicture::CSliderPicture(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_showMode(SHOW_MODE_NORMAL),
      m_cornerSize(4), m_midMargins{0, 0, 0, 0}, m_sliderMode(SLIDER_MODE_LEFT_TO_RIGHT), m_tickCount(0),
      m_ticksPerStep(1), m_position(0), m_endPosition(0) {
    m_nImageCount = 1;
    // Stepping depends on OnControlTimer being called; m_bTimerActive decides separately whether a
    // tick does anything.
    m_bRunTimer = TRUE;
}

CSliderPicture::~CSliderPicture() {
    delete m_pImage;
}

void CSliderPicture::InitControl(PaintManager*) {}

BOOL CSliderPicture::SetImage(UINT resId, CString type, int nFrames) {
    return LoadOwned([&] { return LoadAppImage(resId, type); }, nFrames, m_pImage, m_nFrameWidth,
                     m_nFrameHeight, &m_nImageCount);
}

BOOL CSliderPicture::SetImage(const wchar_t* file, int nFrames) {
    return LoadOwned([file] { return LoadSkinImage(file); }, nFrames, m_pImage, m_nFrameWidth, m_nFrameHeight,
                     &m_nImageCount);
}

BOOL CSliderPicture::SetShowMode(enumShowMode mode, int param) {
    if (!ChangeShowMode(m_showMode, m_cornerSize, mode, param))
        return FALSE;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CSliderPicture::SetShowModeMID(int m1, int m2, int m3, int m4) {
    m_midMargins[0] = m1;
    m_midMargins[1] = m2;
    m_midMargins[2] = m3;
    m_midMargins[3] = m4;
    m_showMode = SHOW_MODE_FRAME_MID;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CSliderPicture::SetRun(BOOL bRun, SLIDER_MODE mode) {
    // A disabled control starts and stops nothing; the caller gets the running flag as it is.
    if (!m_bEnabled)
        return LoadShared(m_bTimerActive);
    const BOOL run = bRun ? TRUE : FALSE;
    m_sliderMode = mode;
    // The range depends on the direction. For a control with left 50, right 250, top 20 and bottom
    // 120, left to right runs from 0 to 200, top to bottom from 20 to 120, and right to left from
    // 250 down to 50. OnControlTimer and DrawControl rely on these same scales.
    switch (mode) {
    case SLIDER_MODE_LEFT_TO_RIGHT:
        StoreShared(m_position, 0);
        StoreShared(m_endPosition, m_rect.Width());
        break;
    case SLIDER_MODE_TOP_TO_BOTTOM:
        StoreShared(m_position, static_cast<int>(m_rect.top));
        StoreShared(m_endPosition, static_cast<int>(m_rect.bottom));
        break;
    case SLIDER_MODE_RIGHT_TO_LEFT:
        StoreShared(m_position, static_cast<int>(m_rect.right));
        StoreShared(m_endPosition, static_cast<int>(m_rect.left));
        break;
    default:
        break;
    }
    StoreShared(m_tickCount, 0);
    // The flag is switched last, so a tick that sees a run start from rest finds its range already
    // stored. The exchange returns the old flag, and only a real start or stop asks for a repaint.
    if (ExchangeShared(m_bTimerActive, run) != run)
        UpdateControl(TRUE, FALSE);
    return run;
}

BOOL CSliderPicture::IsRunning() const {
    return LoadShared(m_bTimerActive);
}

int CSliderPicture::GetPosition() const {
    // The meaning follows the mode: a distance from the left edge for left to right, otherwise a
    // coordinate on the scale of m_rect.
    return LoadShared(m_position);
}

BOOL CSliderPicture::OnControlTimer() {
    // A hidden control does not advance, so a run waits where it is until the control is visible.
    if (!LoadShared(m_bTimerActive) || !LoadShared(m_bVisible))
        return FALSE;
    const int ticks = LoadShared(m_tickCount) + 1;
    // With m_ticksPerStep at 1 each tick makes a step; at 3, two ticks are only counted and the
    // third one steps.
    if (ticks < m_ticksPerStep) {
        StoreShared(m_tickCount, ticks);
        return FALSE;
    }
    // A step is a hundredth of the run, at least one pixel; the last one stops at the end.
    const int position = LoadShared(m_position);
    const int end = LoadShared(m_endPosition);
    bool ended = false;
    switch (m_sliderMode) {
    case SLIDER_MODE_LEFT_TO_RIGHT: {
        // A width of 250 gives steps of 2; a width of 60 gives 0 from the division and so 1. From
        // 249 the next step would reach 251 and is held at 250, which ends the run.
        const int next = std::min(end, position + std::max(1, m_rect.Width() / 100));
        StoreShared(m_position, next);
        ended = next >= end;
        break;
    }
    case SLIDER_MODE_TOP_TO_BOTTOM: {
        const int next = std::min(end, position + std::max(1, m_rect.Height() / 100));
        StoreShared(m_position, next);
        ended = next >= end;
        break;
    }
    case SLIDER_MODE_RIGHT_TO_LEFT: {
        // This run counts down, so the end is the lower bound and the comparison is turned round.
        const int next = std::max(end, position - std::max(1, m_rect.Width() / 100));
        StoreShared(m_position, next);
        ended = next <= end;
        break;
    }
    default:
        break;
    }
    StoreShared(m_tickCount, 0);
    // Cleared before the repaint is requested, because the paint that shows the full picture must
    // find the run over in order to hide the control.
    if (ended)
        StoreShared(m_bTimerActive, FALSE);
    // The rendered picture has not changed, only how much of it shows, so no new rendering is
    // requested.
    InvalidateRect(nullptr, FALSE);
    return TRUE;
}

void CSliderPicture::DrawControl(HDC& hdc, CRect) {
    const CRect rc = m_rect;
    const int w = rc.Width();
    const int h = rc.Height();
    if (!m_bUpdate && PrepareSlots(*this, hdc, 1) && m_pImage) {
        Gdiplus::Graphics g(m_hMemDC);
        const ShowModeLook look{m_showMode, m_uAlign, m_uVAlign, m_cornerSize, m_midMargins, nullptr};
        DrawInShowMode(g, m_pImage, m_nFrameWidth, m_nFrameHeight, w, h, look);
    }
    HDC mem = m_hMemDC;
    const int p = LoadShared(m_position);
    // There is no memory DC if the slot could not be prepared, and then nothing is painted.
    if (mem) {
        switch (m_sliderMode) {
        case SLIDER_MODE_LEFT_TO_RIGHT: {
            // The limits keep the copy inside the control if its size changed during a run. At a
            // width of 200 and position 50, the last 50 columns of the picture appear at the left
            // edge, so it slides in from the left.
            const int shown = std::max(0, std::min(w, p));
            MRender::BitBlt(hdc, rc.left, rc.top, shown, h, mem, w - shown, 0);
            MRender::FillSolidRect(hdc, rc.left + shown, rc.top, w - shown, h, kUnrevealed);
            break;
        }
        case SLIDER_MODE_TOP_TO_BOTTOM: {
            // The position includes the control's top edge, which is taken off first: top 20,
            // height 100 and position 45 show 25 rows, read from row 75 on.
            const int shown = std::max(0, std::min(h, p - static_cast<int>(rc.top)));
            MRender::BitBlt(hdc, rc.left, rc.top, w, shown, mem, 0, h - shown);
            MRender::FillSolidRect(hdc, rc.left, rc.top + shown, w, h - shown, kUnrevealed);
            break;
        }
        case SLIDER_MODE_RIGHT_TO_LEFT: {
            // Here the position is the moving left edge of the picture. With a right edge of 250
            // and position 200, the first 50 columns are painted from 200 on.
            const int edge = std::max(static_cast<int>(rc.left), std::min(static_cast<int>(rc.right), p));
            MRender::BitBlt(hdc, edge, rc.top, rc.right - edge, h, mem, 0, 0);
            MRender::FillSolidRect(hdc, rc.left, rc.top, edge - rc.left, h, kUnrevealed);
            break;
        }
        default:
            break;
        }
    }
    // Idle after its paint: the control hides itself and has the area behind it painted again.
    if (!LoadShared(m_bTimerActive) && m_bVisible) {
        // Hiding also ends this branch, since the next paint finds m_bVisible cleared and does not
        // ask for yet another update.
        SetControlVisible(FALSE);
        UpdateControl(TRUE, TRUE);
    }
}

// ---- CGifPicture ----

CGifPicture::CGifPicture(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_frameCount(0), m_nextFrame(0),
      m_frameDimension(Gdiplus::FrameDimensionTime), m_curFrame(0), m_bMouseMoveActive(false),
      m_tickCount(0) {
    m_nImageCount = 1;
    m_bRunTimer = TRUE;
}

// Nothing is deleted here: the image belongs to the manager's cache and may be in use elsewhere.
CGifPicture::~CGifPicture() = default;

BOOL CGifPicture::SetImage(const wchar_t* file, int) {
    if (!m_pManager)
        return FALSE;
    // The caller's frame count is ignored and 4 is always used for the lookup. If the image is not
    // found, the current one stays.
    ImgResInfo* info = FindCachedStrip(m_pManager, file, 4);
    if (!info || !info->pImage)
        return FALSE;
    m_pImage = info->pImage;
    m_nFrameWidth = info->nFrameWidth;
    m_nFrameHeight = info->nHeight;
    m_nImageCount = 4;
    UpdateControl(TRUE, FALSE);
    OnSetImage(m_pImage);
    return TRUE;
}

void CGifPicture::OnSetImage(Gdiplus::Image* image) {
    const UINT dimensions = image ? image->GetFrameDimensionsCount() : 0;
    if (dimensions == 0) {
        m_frameCount = 0;
        // An image without frame dimensions is unusable, so the pointer is dropped, but not
        // deleted, as the image is shared.
        m_pImage = nullptr;
        return;
    }
    std::vector<GUID> list(dimensions);
    image->GetFrameDimensionsList(list.data(), dimensions);
    m_frameCount = static_cast<int>(image->GetFrameCount(&list[0]));
}

BOOL CGifPicture::SetRunState(BOOL bRun, int frame) {
    // A picture with a single frame has nothing to animate, so it can be neither started nor
    // stopped.
    if (m_frameCount <= 1)
        return FALSE;
    StoreShared(m_curFrame, frame);
    StoreShared(m_bTimerActive, bRun ? TRUE : FALSE);
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

int CGifPicture::GetCurrentFrame() const {
    return LoadShared(m_curFrame);
}

void CGifPicture::SelectActiveFrame(int index) {
    // A number outside the valid range is ignored, and the image keeps the frame selected before.
    // Callers may therefore pass the stored frame number unchecked.
    if (m_pImage && m_frameCount > 1 && index >= 0 && index < m_frameCount)
        m_pImage->SelectActiveFrame(&m_frameDimension, static_cast<UINT>(index));
}

void CGifPicture::ActiveNextFrame() {
    if (m_frameCount < 2)
        return;
    // Uses its own counter, separate from m_curFrame. With three frames it goes 1, 2, 0 and round
    // again.
    m_nextFrame = m_nextFrame + 1 >= m_frameCount ? 0 : m_nextFrame + 1;
    SelectActiveFrame(m_nextFrame);
}

BOOL CGifPicture::OnControlTimer() {
    if (!LoadShared(m_bTimerActive) || !LoadShared(m_bVisible))
        return FALSE;
    const int ticks = LoadShared(m_tickCount) + 1;
    // Four ticks are only counted; the fifth resets the count and moves on, so a frame lasts five
    // timer ticks.
    if (ticks < 5) {
        StoreShared(m_tickCount, ticks);
        return FALSE;
    }
    StoreShared(m_tickCount, 0);
    const int frame = LoadShared(m_curFrame);
    if (frame <= m_frameCount) {
        // With three frames the sequence is 0, 1, 2, 0: from 2 the next number equals the count
        // and wraps.
        StoreShared(m_curFrame, frame + 1 == m_frameCount ? 0 : frame + 1);
        // The single slot holds one frame only, so each step needs a new rendering.
        UpdateControl(TRUE, FALSE);
    }
    return FALSE;
}

BOOL CGifPicture::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled || m_bMouseDown || !m_bMouseMoveActive || m_frameCount <= 1)
        return FALSE;
    // With m_bMouseMoveActive set, the pointer runs the animation: inside starts it, outside stops
    // it. Each accepted move also returns to frame 0 with no ticks counted, so the frames advance
    // only once the pointer rests for five ticks.
    StoreShared(m_bTimerActive, m_rect.PtInRect(pt) ? TRUE : FALSE);
    StoreShared(m_curFrame, 0);
    StoreShared(m_tickCount, 0);
    UpdateControl(FALSE, FALSE);
    return FALSE;
}

void CGifPicture::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate && PrepareSlots(*this, hdc, 1) && m_pImage) {
        // Frames of the shared cached image are selected here only, on the window's thread.
        SelectActiveFrame(LoadShared(m_curFrame));
        Gdiplus::Graphics g(m_hMemDC);
        // The frame is stretched to the control's size without regard to its own proportions.
        g.DrawImage(m_pImage, 0, 0, m_rect.Width(), m_rect.Height());
    }
    ShowSlot(*this, hdc, 0);
}

} // namespace DUI
