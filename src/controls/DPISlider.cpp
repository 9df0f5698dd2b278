// DPISlider: the resolution slider's fixed track, its scale and labels, background and thumb image.

#include <cmath>

#include "MRender.h"
#include "MSlider.h"
#include "Manager.h"
#include "PaintManager.h"
#include "RetainedGraphics.h"
#include "ScopedLock.h"
#include "StraightLine.h"
#include "TitlePainter.h"

namespace DUI {

namespace {

// Track position and width are fixed pixels that m_scale does not touch; it affects the thumb's
// top, the scale lines and the labels.
constexpr int kTrackLeft = 80;
constexpr int kTrackWidth = 756;

// For example, 43 at a scale of 1.5 is 64.5 and gives 64.
int Scaled(float scale, int value) {
    return static_cast<int>(static_cast<float>(value) * scale); // truncated toward zero
}

} // namespace

DPISlider::DPISlider(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MSlider(pParent, uID, rc, bVisible, bEnabled), m_scale(1.0f), m_strMinDesc(L"100"),
      m_strMaxDesc(L"26000"), m_pBkgImage(nullptr), m_bkgWidth(0), m_bkgHeight(0) {
    m_minProgress = 1;
    m_maxProgress = 520;
    m_thumbWidth = 16;
    m_thumbHeight = 13;
    // Runs last because PlaceThumb needs the range and thumb size set above. The qualified name
    // states that a constructor calls this class's version, not an override.
    DPISlider::SetControlRect(rc);
}

DPISlider::~DPISlider() {
    // Only the background belongs to the slider; the thumb image comes from the manager's resource
    // entry and is not deleted here.
    delete m_pBkgImage;
}

void DPISlider::GetTrack(int& left, int& width) const {
    // The left edge is in the same coordinates as m_rect, unlike m_trackRect, which is relative to
    // the control.
    left = m_rect.left + kTrackLeft;
    width = kTrackWidth;
}

// Centres the thumb on the value's place on the track, in the coordinates of m_rect. With
// m_rect.left 100 and an offset of 0, x is 180 and the 16-pixel thumb spans 172 to 188.
// SetControlRect calls this with m_csSlider held, since DrawControl reads m_thumbRect under that
// lock.
void DPISlider::PlaceThumb() {
    const int p = ThumbOffset(kTrackWidth, m_value, m_maxProgress - m_minProgress);
    const int x = m_rect.left + kTrackLeft + p;
    const int top = m_rect.top + Scaled(m_scale, 50);
    m_thumbRect = CRect(x - m_thumbWidth / 2, top, x + m_thumbWidth / 2, top + m_thumbHeight);
}

void DPISlider::SetControlRect(CRect rc) {
    ScopedLock lock(m_csSlider);
    m_rect = rc;
    m_trackRect = CRect(kTrackLeft, 30, kTrackLeft + kTrackWidth, 60);
    PlaceThumb();
}

void DPISlider::SetScaleValue(float scale) {
    // Asks for no repaint. The scale is part of the still key, so the next rendering redraws lines
    // and labels; the thumb's top follows when PlaceThumb runs again.
    m_scale = scale;
}

BOOL DPISlider::SetImage(const wchar_t* file, int nFrames) {
    if (!m_pManager)
        return FALSE;
    m_pManager->AddMTimer(this);
    ImgResInfo* info = m_pManager->AddImgResInfo(file, 1);
    if (!info || !info->pImage)
        return FALSE;
    m_pImage = info->pImage;
    m_nImageCount = nFrames;
    // The frame is the whole picture; nFrames does not divide it.
    m_nFrameWidth = static_cast<int>(info->pImage->GetWidth());
    m_nFrameHeight = static_cast<int>(info->pImage->GetHeight());
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL DPISlider::SetBkgImage(const wchar_t* file) {
    // The old picture goes first, so a failed load leaves the slider without a background and with
    // zero sizes.
    delete m_pBkgImage;
    m_pBkgImage = nullptr;
    m_bkgWidth = m_bkgHeight = 0;
    Gdiplus::Image* image = MRender::LoadImageFromFile(GetSkinFolder() + file);
    if (!image)
        return FALSE;
    if (image->GetLastStatus() != Gdiplus::Ok) {
        delete image;
        return FALSE;
    }
    m_pBkgImage = image;
    m_bkgWidth = static_cast<int>(image->GetWidth());
    m_bkgHeight = static_cast<int>(image->GetHeight());
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void DPISlider::SetDPIDesc(CString minText, CString maxText) {
    m_strMinDesc = minText;
    m_strMaxDesc = maxText;
    UpdateControl(TRUE, FALSE);
}

BOOL DPISlider::OnControlMouseMove(UINT nFlags, CPoint pt) {
    bool dragging;
    {
        // The state is read before the base class handles the move, which may change it, and the
        // lock is released before that call.
        ScopedLock lock(m_csSlider);
        dragging = m_state == 2;
    }
    const BOOL result = MSlider::OnControlMouseMove(nFlags, pt);
    if (result && !dragging) {
        // The hover is drawn afresh; the still part stays as it is.
        AsThumbChange([this] { SetUpdate(FALSE, 0); });
    }
    return result;
}

BOOL DPISlider::OnControlScroll(int, UINT, CPoint) {
    // Reports the scroll as handled and leaves the value alone.
    return TRUE;
}

// Draws all that does not move with the thumb into the animation DC: a copy of what lies behind
// the control, the background picture, the scale lines and the two labels. Coordinates here start
// at the control's top-left corner.
void DPISlider::RenderStillPart(HDC& hdc, int w, int h) {
    UpdateAnimateDC(hdc, w, h);
    HDC still = m_hAnimateDC;
    if (!still)
        return;
    MRender::BitBlt(still, 0, 0, w, h, hdc, m_rect.left, m_rect.top);
    {
        // The canvas ends with this block, before GDI draws its labels into the same bitmap.
        RetainedGraphics canvas(still, m_hAnimateBitmap);
        Gdiplus::Graphics& g = canvas.get();
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        if (m_pBkgImage)
            MRender::DrawImageFrame(g, m_pBkgImage, CRect(0, 0, w, h), 0, 0, m_bkgWidth, m_bkgHeight, 10);

        // The count and start follow the scale, the 18-pixel step does not. At scale 1, 43 lines
        // run from 80 to 80 + 18 * 42 = 836, exactly the track's right end.
        const int lines = Scaled(m_scale, 43);
        const int x0 = Scaled(m_scale, 80);
        const float top = static_cast<float>(Scaled(m_scale, 30));
        const float bottom = static_cast<float>(Scaled(m_scale, 45));
        for (int k = 0; k < lines; ++k) {
            const float x = static_cast<float>(x0 + 18 * k);
            FillStraightLine(g, Gdiplus::Color(0xFFFFFFFF), 1.0f, x, top, x, bottom);
        }

        if (!m_bGDIText) {
            TitlePainter painter(g, GetFontFamily(m_strFontName), m_nFontWidth, m_nFontStyle,
                                 Gdiplus::TextRenderingHintClearTypeGridFit);
            painter.Draw(m_strMinDesc, Gdiplus::RectF(10.0f, 30.0f, 50.0f, 20.0f), m_clrText);
            painter.Draw(m_strMaxDesc, Gdiplus::RectF(850.0f * m_scale, 30.0f, 55.0f, 20.0f), m_clrText);
        }
    }
    if (m_bGDIText) {
        const UINT format = kTitleGdiCentred;
        const int top = Scaled(m_scale, 13);
        const int bottom = Scaled(m_scale, 33);
        CRect rcMin(10, top, 10 + Scaled(m_scale, 30), bottom);
        CRect rcMax(Scaled(m_scale, 950), top, Scaled(m_scale, 950) + Scaled(m_scale, 55), bottom);
        // GDI labels are white whatever m_clrText holds; the GDI+ labels above use it.
        MRender::DrawTextW(still, rcMin, m_strMinDesc, RGB(255, 255, 255), GetGDIFont(), format);
        MRender::DrawTextW(still, rcMax, m_strMaxDesc, RGB(255, 255, 255), GetGDIFont(), format);
    }
}

void DPISlider::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // Works in two layers: the still part is redrawn only when stale, the memory bitmap whenever
    // an update is due. Otherwise the finished bitmap is just copied to the screen.
    if (!m_bUpdate || !GetMemDC()) {
        CRect thumb;
        BOOL stillStale;
        {
            // Thumb and flag are taken together, and the drawing runs without the lock. Clearing
            // the flag here, not after drawing, keeps a request that arrives meanwhile for the
            // next pass.
            ScopedLock lock(m_csSlider);
            thumb = m_thumbRect;
            stillStale = m_bStillStale;
            m_bStillStale = FALSE;
        }
        thumb.OffsetRect(-m_rect.left, -m_rect.top);
        // What the still part was drawn with: a change of any of it draws it again.
        CString key;
        // The scale enters in thousandths, so 1.25 becomes 1250.
        key.Format(L"%d|%d|%08X|%s|%d|%d|%d|%d|%s|%s|%p", w, h, m_clrText.GetValue(),
                   m_strFontName.GetString(), m_nFontWidth, static_cast<int>(m_nFontStyle), m_bGDIText,
                   static_cast<int>(m_scale * 1000.0f), m_strMinDesc.GetString(), m_strMaxDesc.GetString(),
                   static_cast<void*>(m_pBkgImage));
        if (stillStale || !m_hAnimateDC || key != m_strStillKey) {
            RenderStillPart(hdc, w, h);
            m_strStillKey = key;
        }
        UpdateMemDC(hdc, w, h);
        HDC mem = GetMemDC();
        if (!mem || !m_hAnimateDC)
            return;
        // Copying the whole still part also wipes the thumb from its former place.
        MRender::BitBlt(mem, 0, 0, w, h, m_hAnimateDC, 0, 0);
        if (m_pImage) {
            RetainedGraphics canvas(mem, m_hMemBitmap);
            // m_thumbRect gives only the position; the size drawn is the picture's own.
            canvas.get().DrawImage(m_pImage,
                                   Gdiplus::Rect(thumb.left, thumb.top, m_nFrameWidth, m_nFrameHeight), 0, 0,
                                   m_nFrameWidth, m_nFrameHeight, Gdiplus::UnitPixel);
        }
    }
    MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, GetMemDC(), 0, 0);
}

} // namespace DUI
