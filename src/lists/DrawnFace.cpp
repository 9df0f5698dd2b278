/*
 * Stores a control's face state, asking for a repaint only when it changes, and turns DT_
 * alignment codes into GDI+ ones.
 */
#include "DrawnFace.h"

namespace DUI {

BOOL ChangeFaceState(MControl& control, int& state, int next) {
    if (state == next)
        return FALSE;
    state = next;
    control.UpdateControl(FALSE, FALSE);
    return TRUE;
}

Gdiplus::StringAlignment AlignmentOf(UINT code, bool vertical, Gdiplus::StringAlignment otherwise) {
    const UINT centre = vertical ? DT_VCENTER : DT_CENTER;
    const UINT farCode = vertical ? DT_BOTTOM : DT_RIGHT;
    // DT_LEFT and DT_TOP are both 0, so one test serves both axes.
    if (code == 0)
        return Gdiplus::StringAlignmentNear;
    if (code == centre)
        return Gdiplus::StringAlignmentCenter;
    if (code == farCode)
        return Gdiplus::StringAlignmentFar;
    return otherwise;
}

} // namespace DUI
