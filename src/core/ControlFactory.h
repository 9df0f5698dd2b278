#pragma once

#include <windows.h>

#include "MControl.h"

namespace DUI {

// The class-name registration table shared by the factories: the paint manager's CreateControl and
// CreateArea (and through them MDialog's and MPopupWnd's), and MPanel's CreateControl. Names are matched
// exactly (case-sensitive). Each factory accepts its own set of names and hands some classes the constant
// 1 in place of their second flag; the table records both per name.
enum class FactoryTable {
    Manager, // PaintManager::CreateControl / CreateArea
    Panel,   // MPanel::CreateControl / CreateArea
};

// A new control of the class registered under name for the table, constructed with (pParent, id, rc) and
// the further arguments the class takes; null for a null, empty or unregistered name. The control is
// neither given a manager nor listed anywhere.
MControl* ConstructRegisteredControl(FactoryTable table, const wchar_t* name, MObject* pParent, UINT id,
                                     const CRect& rc, const wchar_t* text, int nFlag1, int nFlag2);

} // namespace DUI
