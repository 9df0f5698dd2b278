/*
 * Opens a numeric editor for an owning DPIControl, using that control's font and title, with fixed
 * colours.
 */
#include "MDPIControl.h"
#include "controls/InPlaceEditor.h"

namespace DUI {

// ---- ValueEditWnd2: the editor of the DPI strip ----

ValueEditWnd2::ValueEditWnd2() : OwnedEditor(EditorKindId::ValueEditWnd2) {}

BOOL ValueEditWnd2::Init(DPIControl* pOwner, CRect rc) {
    // A null owner gives FALSE before its font or title is read.
    return pOwner ? Open(pOwner, NumericSettings(rc, pOwner->GetDefaultFont(), 5, pOwner->GetTitleEx())) : FALSE;
}

COLORREF ValueEditWnd2::GetBkColor() {
    return RGB(35, 28, 20);
}

COLORREF ValueEditWnd2::GetTextColor() {
    return RGB(255, 28, 20);
}

} // namespace DUI
