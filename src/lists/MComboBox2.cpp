/*
 * Draws a combo box that also works as one choice in a named group. A click or SetCheck stores the
 * check in m_bCheck and then hands the control and its group name to ResetMouseFunctionGroup,
 * while SetControlCheck stores it without touching the group. DrawControl lets m_bCheck override
 * m_state when it picks the colour.
 */
#include "MComboBox.h"

#include "controls/GroupRule.h"
#include "controls/TitlePainter.h"

namespace DUI {

MComboBox2::MComboBox2(MObject* pParent, UINT uID, CRect rc, int bVisible, int bEnabled)
    : MComboBox(pParent, uID, rc, bVisible, bEnabled), m_bCheck(FALSE), m_bFocus(FALSE),
      m_strGroupName(L"MouseFunction") {}

MComboBox2::~MComboBox2() = default;

const wchar_t* MComboBox2::GetClassNameW() const {
    return kClassNameMComboBox2;
}

int MComboBox2::SetCheck(int check) {
    if (!m_bEnabled)
        return m_bCheck;
    // Both sides are negated so that 1 and 2 both count as checked; going from 1 to 2 triggers no
    // group reset or repaint.
    const bool changed = !check != !m_bCheck;
    m_bCheck = check;
    m_state = check ? 4 : 0;
    if (changed) {
        ResetGroupCheck();
        UpdateControl(FALSE, FALSE);
    }
    return m_bCheck;
}

void MComboBox2::SetControlCheck(int check) {
    m_bCheck = check;
    m_state = check ? 4 : 0;
    UpdateControl(FALSE, FALSE);
}

int MComboBox2::ResetGroupCheck() {
    return ResetMouseFunctionGroup(this, m_strGroupName);
}

void MComboBox2::SetGroupName(const wchar_t* name) {
    m_strGroupName = name ? name : L"";
}

BOOL MComboBox2::SetControlFocus(BOOL bFocus) {
    if (!m_bVisible || !m_bEnabled)
        return FALSE;
    m_bFocus = bFocus;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MComboBox2::OnControlLButtonUp(UINT, CPoint pt) {
    BOOL changed = FALSE;
    if (m_bEnabled) {
        const int old = m_state;
        if (m_rect.PtInRect(pt)) {
            m_state = 1;
            m_bCheck = TRUE;
            ResetGroupCheck();
            OnMessage(MID_DROPDOWN, MNC_CLICKED, 0, 0);
        } else {
            m_state = 0;
        }
        changed = old != m_state;
    }
    m_bDropFlag = false;
    if (changed)
        UpdateControl(FALSE, FALSE);
    return changed;
}

void MComboBox2::DrawControl(HDC& hdc, CRect) {
    const Gdiplus::Color colors[4] = {m_clrText, m_clrHover, m_clrPressed, m_clrDisabled};
    // A checked control takes index 2, the pressed colour. The range test keeps states such as 4
    // from indexing past the four colours.
    const int k = m_bCheck ? 2 : (m_state >= 0 && m_state <= 3 ? m_state : 0);
    DrawFace(hdc, 32, colors, ArgbToColorRef(Gdiplus::Color(0xFFB8D3EF)), k);
}

} // namespace DUI
