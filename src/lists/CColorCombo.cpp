/*
 * Draws a combo face in a plain colour, in four variants side by side in memory, and shows the one
 * chosen by m_state: 0 idle, 1 hovered, 2 pressed, 3 disabled. Mouse handlers change only the
 * state, while a new colour requires the variants to be drawn again.
 */
#include "MComboBox.h"

#include "DrawnFace.h"
#include "controls/RetainedSlots.h"
#include "controls/SkinImages.h"
#include "PaintManager.h"

namespace DUI {

CColorCombo::CColorCombo(MObject* pParent, UINT uID, CRect rc, int bVisible, int bEnabled)
    : MControlFont(pParent, uID, rc, nullptr, bVisible, bEnabled, TRUE), m_clrArea(0xFEFFFF00), m_state(0),
      m_bIsOpen(false) {}

CColorCombo::~CColorCombo() = default;

void CColorCombo::SetAreaColor(Gdiplus::Color color) {
    m_clrArea = color;
    UpdateControl(TRUE, FALSE);
}

BOOL CColorCombo::SetImage(const wchar_t* file, int nFrames) {
    ImgResInfo* info = FindCachedStrip(m_pManager, file, nFrames);
    if (!info)
        return FALSE;
    m_pImage = info->pImage;
    m_nFrameWidth = info->nFrameWidth;
    m_nFrameHeight = info->nHeight;
    m_nImageCount = nFrames;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void CColorCombo::SetControlRect(CRect rc) {
    m_rect = rc;
}

void CColorCombo::SetControlEnabled(BOOL bEnabled) {
    // Negating both sides compares them as truth values, so two different non-zero BOOLs count as
    // equal.
    if (!bEnabled == !m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    m_state = bEnabled ? 0 : 3;
    UpdateControl(TRUE, FALSE);
}

BOOL CColorCombo::OnControlMouseMove(UINT, CPoint pt) {
    // A pressed face ignores moves, so dragging out of it doesn't change its look.
    if (!m_bEnabled || m_state == 2)
        return FALSE;
    return ChangeFaceState(*this, m_state, m_rect.PtInRect(pt) ? 1 : 0);
}

BOOL CColorCombo::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    // The result tells whether the face changed, not whether the press was handled: a repeated
    // press sends MNC_PRESSED again but returns FALSE.
    const bool changed = m_state != 2;
    m_state = 2;
    SendMessageW(MNC_PRESSED, 0, 0);
    if (changed)
        UpdateControl(FALSE, FALSE);
    return changed;
}

BOOL CColorCombo::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE; // a release outside leaves the pressed state until the next release inside
    const bool changed = m_state != 1;
    m_state = 1;
    SendMessageW(MNC_CLICKED, 0, 0);
    if (changed)
        UpdateControl(FALSE, FALSE);
    return changed;
}

void CColorCombo::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        Gdiplus::Graphics g(GetMemDC());
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        Gdiplus::SolidBrush brush(m_clrArea);
        Gdiplus::Pen dark(Gdiplus::Color(0xFE050505), 1.0f);
        Gdiplus::Pen grey(Gdiplus::Color(0xFE808080), 1.0f);
        for (int i = 0; i < 4; ++i) {
            // Variant i starts at i * w. The outline is one less in width and height because GDI+
            // draws the far edges too: with w = 40, variant 1 spans x from 40 to 79.
            g.FillRectangle(&brush, i * w, 0, w, h);
            g.DrawRectangle(i < 3 ? &dark : &grey, i * w, 0, w - 1, h - 1);
        }
        Gdiplus::Pen red(Gdiplus::Color(0xFEFF0000), 1.0f);
        // The disabled variant is crossed out from its lower left to its upper right corner.
        g.DrawLine(&red, 3 * w, h, 4 * w, 0);
    }
    ShowSlot(*this, hdc, m_state >= 0 && m_state <= 3 ? m_state : 0);
}

} // namespace DUI
