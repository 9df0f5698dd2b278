/*
 * Implements the radio group of the mouse-function buttons and combo boxes. TakeGroupList picks
 * the list that holds a control's siblings, and ResetMouseFunctionGroup hands two callbacks to the
 * shared walk: one decides membership by class pointer and group name, the other unchecks an
 * accepted sibling.
 */
#include "controls/GroupRule.h"

#include "MButton.h"
#include "MComboBox.h"
#include "PaintManager.h"

namespace DUI {

const wchar_t* const kClassNameMButton2 = L"MButton2";
const wchar_t* const kClassNameMComboBox2 = L"MComboBox2";

bool TakeGroupList(MControl* self, std::vector<MControl*>*& live, std::vector<MControl*>& snapshot) {
    MObject* parent = self->GetParantObject();
    if (!parent)
        return false;
    // A control parent wins over the manager, so members inside a container are grouped only with
    // that container's children.
    if (auto* control = dynamic_cast<MControl*>(parent)) {
        live = control->GetControls();
        snapshot = control->GetControlsSnapshot();
        return true;
    }
    PaintManager* manager = self->GetManager();
    if (!manager)
        return false;
    live = manager->GetControls();
    snapshot = manager->GetControlsSnapshot();
    return true;
}

BOOL ResetMouseFunctionGroup(MControl* self, const CString& group) {
    return ResetGroupMembers(
        self,
        [&group](MControl* sibling) {
            // The pointer, not the text: a subclass that returns its own "MButton2" is no member.
            const wchar_t* name = sibling->GetClassNameW();
            if (name == kClassNameMButton2)
                return static_cast<MButton2*>(sibling)->GetGroupName() == group;
            if (name == kClassNameMComboBox2)
                return static_cast<MComboBox2*>(sibling)->GetGroupName() == group;
            return false;
        },
        [](MControl* sibling) {
            // The walk runs this only on siblings the first callback accepted, so the class test
            // here just selects the right cast.
            const wchar_t* name = sibling->GetClassNameW();
            if (name == kClassNameMButton2)
                static_cast<MButton2*>(sibling)->SetControlCheck(FALSE);
            else if (name == kClassNameMComboBox2)
                static_cast<MComboBox2*>(sibling)->SetControlCheck(FALSE);
        });
}

} // namespace DUI
