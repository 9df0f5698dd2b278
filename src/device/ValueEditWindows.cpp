#include "MDPIControl.h"
#include "controls/InPlaceEditor.h"

namespace DUI {

// ---- ValueEditWnd2: the editor of the DPI strip ----

ValueEditWnd2::ValueEditWnd2() : InPlaceEditor(EditorKindId::ValueEditWnd2) {}

BOOL ValueEditWnd2::Init(DPIControl* pOwner, CRect rc) {
    if (!pOwner)
        return FALSE;
    OpenSettings s;
    s.rect = rc;
    s.editStyle = ES_CENTER | ES_AUTOHSCROLL;
    s.font = pOwner->GetDefaultFont();
    s.limit = 5;
    s.numberOnly = TRUE;
    s.text = pOwner->GetTitleEx();
    return Open(pOwner, s);
}

CString ValueEditWnd2::GetOwnerText() {
    return static_cast<DPIControl*>(m_pOwner)->GetTitleEx();
}

void ValueEditWnd2::StoreOwnerText(const wchar_t* text) {
    static_cast<DPIControl*>(m_pOwner)->SetEditText(text);
}

COLORREF ValueEditWnd2::GetBkColor() {
    return RGB(35, 28, 20);
}

COLORREF ValueEditWnd2::GetTextColor() {
    return RGB(255, 28, 20);
}

void ValueEditWnd2::ClearOwnerPointer() {
    static_cast<DPIControl*>(m_pOwner)->SetEditWindow(nullptr);
}

} // namespace DUI
