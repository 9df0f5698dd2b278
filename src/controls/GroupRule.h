#pragma once

// The radio-group rule shared by every control with a ResetGroupCheck. A member's group lives in one list:
// its parent's children when the parent is a control, otherwise (a dialog, a pop-up, a menu) the top-level
// controls of the member's own paint manager. The walk runs on the window's thread over a copy of that
// list taken under its lock; each sibling is tested and reset outside the lock, and only while it is still
// listed, so a reset (which repaints, and may close an editor) can let its parent change the list.
#include <vector>

#include "ListWalk.h"
#include "MControl.h"
#include "MString.h"

namespace DUI {

// The class names matched by pointer in the "MButton2" / "MComboBox2" group: each is defined once in the
// library, and the two classes return these very pointers from GetClassNameW.
extern const wchar_t* const kClassNameMButton2;
extern const wchar_t* const kClassNameMComboBox2;

// Finds the list of self's group: fills `snapshot` and points `live` at the list itself. False when there
// is none (no parent, or a parent that is no control and no manager).
bool TakeGroupList(MControl* self, std::vector<MControl*>*& live, std::vector<MControl*>& snapshot);

// Calls reset(sibling) for every other listed control of self's group list for which match(sibling) holds.
// FALSE without a parent, else TRUE.
template <class Match, class Reset> BOOL ResetGroupMembers(MControl* self, Match match, Reset reset) {
    if (!self || !self->GetParantObject())
        return FALSE;
    std::vector<MControl*>* live = nullptr;
    std::vector<MControl*> snapshot;
    if (!TakeGroupList(self, live, snapshot))
        return TRUE;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        MControl* sibling = snapshot[i];
        if (!sibling || sibling == self || !IsListed(*live, sibling, i))
            continue;
        if (match(sibling))
            reset(sibling);
    }
    return TRUE;
}

// The group of "MButton2" and "MComboBox2" members named `group`: every other member is unchecked
// (SetControlCheck(FALSE)). FALSE without a parent.
BOOL ResetMouseFunctionGroup(MControl* self, const CString& group);

} // namespace DUI
