/*
 * Paints two flat overlays, CArea and CRoundArea, that blend a colour over whatever the target DC
 * already holds beneath them. A setter clears m_bUpdate and asks for a repaint; the next
 * DrawControl copies those pixels into the retained bitmap, blends there and blits the result
 * back. While m_bUpdate stays set, later paints only repeat that last blit, including the
 * background captured earlier.
 */
#include "MArea.h"

#include "GdiHandles.h"
#include "MRender.h"

namespace DUI {

namespace {

// Makes the retained bitmap the control's size and copies the pixels under the control into it. FALSE
// when there is no bitmap to draw into (an empty rectangle).
bool PrepareBackground(HDC target, HDC memory, const CRect& rect) {
    // UpdateMemDC leaves no DC for a zero or negative size, or when creating the bitmap failed.
    if (!memory)
        return false;
    MRender::BitBlt(memory, 0, 0, rect.Width(), rect.Height(), target, rect.left, rect.top);
    return true;
}

void FillArgb(Gdiplus::Graphics& g, const Gdiplus::Color& color, int x, int y, int cx, int cy) {
    Gdiplus::SolidBrush brush(color);
    g.FillRectangle(&brush, x, y, cx, cy);
}

} // namespace

// ---- CArea ----

CArea::CArea(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControl(pParent, uID, rc, bVisible, bEnabled, TRUE), m_direction(1), m_startPercent(80),
      m_endPercent(80), m_fillColor(0xFFFFFF), m_bFrame(FALSE), m_frameColor(0xFE050505) {}

CArea::~CArea() = default;

void CArea::SetTransparent(int start, int end, DWORD color) {
    m_fillColor = color;
    m_startPercent = start;
    m_endPercent = end;
    m_bUpdate = FALSE;
    // Unforced, so a hidden control requests no repaint; the cleared m_bUpdate still makes its
    // next draw rebuild.
    UpdateControl(TRUE, FALSE);
}

void CArea::SetFrame(int bFrame, Gdiplus::Color color, int) {
    m_bFrame = bFrame;
    m_frameColor = color;
    m_bUpdate = FALSE;
    UpdateControl(TRUE, FALSE);
}

void CArea::DrawControl(HDC& hdc, CRect) {
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    if (!m_bUpdate) {
        // Sets m_bUpdate even when no bitmap results, so later paints skip this block and rely on
        // the null check before the final blit.
        UpdateMemDC(hdc, width, height);
        if (!PrepareBackground(hdc, m_hMemDC, m_rect))
            return;
        const Gdiplus::Color fill(0xFE, GetRValue(m_fillColor), GetGValue(m_fillColor),
                                  GetBValue(m_fillColor));
        // Either percentage being nonzero selects the transition, which ignores m_bFrame; the
        // frame needs both at 0.
        if (m_startPercent != 0 || m_endPercent != 0) {
            MemoryDC veil(hdc, width, height);
            if (veil) {
                {
                    // The inner scope destroys the Graphics before GDI reads the veil's DC, so its
                    // drawing is finished by then.
                    Gdiplus::Graphics g(veil.dc());
                    FillArgb(g, fill, 0, 0, width, height);
                }
                const CRect whole(0, 0, width, height);
                HDC source = veil.dc();
                if (m_direction == 1)
                    MRender::DrawVerticalTransition(m_hMemDC, source, whole, whole, m_startPercent,
                                                    m_endPercent);
                else if (m_direction == 0)
                    MRender::DrawHorizontalTransition(m_hMemDC, source, whole, whole, m_startPercent,
                                                      m_endPercent);
            }
        } else {
            Gdiplus::Graphics g(m_hMemDC);
            if (m_bFrame) {
                FillArgb(g, m_frameColor, 0, 0, width, height);
                // Leaves a one-pixel border: a 100 x 40 area gets a 98 x 38 fill at (1, 1).
                FillArgb(g, fill, 1, 1, width - 2, height - 2);
            } else {
                FillArgb(g, fill, 0, 0, width, height);
            }
        }
    }
    if (m_hMemDC)
        MRender::BitBlt(hdc, m_rect.left, m_rect.top, width, height, m_hMemDC, 0, 0);
}

// ---- CRoundArea ----

CRoundArea::CRoundArea(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControl(pParent, uID, rc, bVisible, bEnabled, TRUE), m_color(0xC82B2B2B) {}

CRoundArea::~CRoundArea() = default;

void CRoundArea::SetColor(Gdiplus::Color color) {
    m_color = color;
    m_bUpdate = FALSE;
    UpdateControl(TRUE, FALSE);
}

void CRoundArea::DrawControl(HDC& hdc, CRect) {
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    if (!m_bUpdate) {
        UpdateMemDC(hdc, width, height);
        if (!PrepareBackground(hdc, m_hMemDC, m_rect))
            return;
        Gdiplus::Graphics g(m_hMemDC);
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        // Alpha blends over the copied background: the default alpha 200 turns a white channel
        // (255) into about 89.
        FillArgb(g, m_color, 0, 0, width, height);
    }
    if (m_hMemDC)
        MRender::BitBlt(hdc, m_rect.left, m_rect.top, width, height, m_hMemDC, 0, 0);
}

} // namespace DUI
