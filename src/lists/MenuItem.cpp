/*
 * Gives one menu row its states, its look and its answer to the mouse. The setters and mouse
 * methods move m_state between 0 (normal), 1 (hover), 2 (pressed or checked) and 3 (disabled).
 * DrawControl renders one slot per state into a retained bitmap while m_bUpdate is clear, then
 * shows the slot that m_state picks. A change of state alone therefore needs only a repaint, while
 * a new title or enabled flag has the slots rendered again. A release inside the row sends
 * MNC_CLICKED, on which the menu window posts its own close.
 */
#include "MenuWnd.h"

#include "DrawnFace.h"
#include "controls/RetainedSlots.h"
#include "controls/TitlePainter.h"
#include "MRender.h"
#include "WindowHandles.h"

namespace DUI {

namespace {

constexpr Gdiplus::ARGB kHoverFill = 0xFF3D5350;

} // namespace

MenuItem::MenuItem(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE), m_state(0), m_bCheck(FALSE),
      m_bCheckable(FALSE), m_bSeparator(FALSE), m_bPopup(FALSE), m_pPopupMenu(nullptr), m_nTextIndent(0),
      m_nFrameWidth(0), m_strGroupName(L"Menu Group"), m_crHover(kHoverFill), m_pHoverImage(nullptr),
      m_nHoverImageWidth(0), m_nHoverImageHeight(0) {
    m_uAlign = DT_CENTER;
    m_uVAlign = DT_VCENTER;
}

// IsLiveMenu has to come first: it only looks the pointer up, while GetSafeHwnd already reads the
// object behind it.
MenuItem::~MenuItem() {
    // The sub-menu belongs to the application, which may have deleted it already.
    if (MenuWnd::IsLiveMenu(m_pPopupMenu) && IsLiveWindow(m_pPopupMenu->GetSafeHwnd()))
        m_pPopupMenu->CloseWindow();
}

const wchar_t* MenuItem::GetClassNameW() const {
    return L"MenuItem";
}

BOOL MenuItem::SetCheck(BOOL bCheck) {
    if (!m_bCheckable)
        return 0;
    if (!m_bEnabled)
        return m_bCheck;
    // Both sides are negated so that different nonzero values count as the same check: going from
    // 1 to 5 causes no repaint.
    const BOOL changed = !bCheck != !m_bCheck;
    m_bCheck = bCheck;
    m_state = bCheck ? 2 : 0;
    if (changed)
        UpdateControl(FALSE, FALSE);
    return m_bCheck;
}

void MenuItem::SetControlCheck(BOOL bCheck) {
    m_bCheck = bCheck;
    m_state = bCheck ? 2 : 0;
    UpdateControl(FALSE, FALSE);
}

// The row only borrows the image; the menu window deletes it. Nothing is repainted here, so the
// new look appears when the slots are next rendered.
void MenuItem::SetHoverLook(Gdiplus::Image* pImage, int nWidth, int nHeight, Gdiplus::Color crHover) {
    m_pHoverImage = pImage;
    m_nHoverImageWidth = nWidth;
    m_nHoverImageHeight = nHeight;
    m_crHover = crHover;
}

void MenuItem::ApplyTitle(const CString& title) {
    ClearGDIFont();
    SetControlTitle(title);
    UpdateControl(TRUE, FALSE);
}

void MenuItem::SetControlEnabled(BOOL bEnabled) {
    if (!bEnabled == !m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    // Enabling restores the check: a checked row returns to 2, not to 0.
    m_state = bEnabled ? (m_bCheck ? 2 : 0) : 3;
    UpdateControl(TRUE, FALSE);
}

BOOL MenuItem::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return 0;
    return ChangeFaceState(*this, m_state, m_rect.PtInRect(pt) ? 1 : 0);
}

BOOL MenuItem::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return 0;
    return ChangeFaceState(*this, m_state, 2);
}

BOOL MenuItem::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return 0;
    const int next = m_rect.PtInRect(pt) ? 1 : 0;
    const bool changed = next != m_state;
    // The state is stored before the message goes out, so code run by the notification already
    // finds the row in its new state.
    m_state = next;
    if (next == 1)
        SendMessageW(MNC_CLICKED, 0, 0); // the menu closes on it; the row itself stays until then
    if (changed)
        UpdateControl(FALSE, FALSE);
    return changed ? 1 : 0;
}

void MenuItem::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    const int frames = m_bSeparator ? 1 : 4;
    if (!m_bUpdate && PrepareSlots(*this, hdc, frames)) {
        HDC memory = GetMemDC();
        Gdiplus::Graphics g(memory);
        for (int i = 1; i < frames && i <= 2; ++i) {
            // In a checkable row slot 2 stands for the check, so it gets no hover fill.
            if (i == 2 && m_bCheckable)
                continue;
            // With a row 296 wide and a frame width of 4, the fill of slot 1 starts at 300 and is
            // 288 wide, which leaves 4 free on both sides.
            const Gdiplus::Rect hover(i * w + m_nFrameWidth, 0, w - 2 * m_nFrameWidth, h);
            if (m_pHoverImage) {
                g.DrawImage(m_pHoverImage, hover, 0, 0, m_nHoverImageWidth, m_nHoverImageHeight,
                            Gdiplus::UnitPixel);
            } else {
                Gdiplus::SolidBrush fill(m_crHover);
                g.FillRectangle(&fill, hover);
            }
        }
        if (!m_strTitle.IsEmpty()) {
            if (m_bGDIText) {
                HFONT font = GetGDIFont();
                for (int i = 0; i < frames; ++i) {
                    CRect rc(i * w + m_nTextIndent, 0, (i + 1) * w, h);
                    MRender::DrawTextW(memory, rc, m_strTitle, i < 3 ? RGB(5, 5, 5) : RGB(0x80, 0x80, 0x80),
                                       font, m_uVAlign | m_uAlign | DT_SINGLELINE | DT_WORD_ELLIPSIS);
                }
            } else {
                TitlePainter painter(g, GetFontFamily(m_strFontName), m_nFontWidth, m_nFontStyle,
                                     Gdiplus::TextRenderingHintClearTypeGridFit);
                for (int i = 0; i < frames; ++i) {
                    const Gdiplus::RectF layout(static_cast<float>(i * w + m_nTextIndent), 0.0f,
                                                static_cast<float>(w - m_nTextIndent), static_cast<float>(h));
                    painter.Draw(m_strTitle, layout, Gdiplus::Color(i < 3 ? 0xFFFFFFFF : 0xFF808080),
                                 AlignmentOf(m_uAlign, false, Gdiplus::StringAlignmentNear),
                                 AlignmentOf(m_uVAlign, true, Gdiplus::StringAlignmentNear), kTitleNoWrap);
                }
            }
        }
    }
    // A separator has rendered only slot 0, and a state outside 0 to 3 falls back to that slot as
    // well.
    ShowSlot(*this, hdc, m_bSeparator ? 0 : (m_state >= 0 && m_state <= 3 ? m_state : 0));
}

} // namespace DUI
