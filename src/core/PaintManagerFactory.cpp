/*
 * Builds top-level controls from the factory table, keeps them in two lists of the manager, one
 * for areas and one for ordinary controls, and looks them up or destroys them. Creating and adding
 * both bind the control to this manager before appending it to a list. Each list has its own
 * critical section, and no method here holds both at once. Removal unlinks under the lock and
 * destroys afterwards.
 */
#include "PaintManager.h"

#include <vector>

#include "ControlFactory.h"

namespace DUI {

MControl* PaintManager::CreateControl(UINT nKind, MObject* pParent, const wchar_t* name, UINT id, CRect rc,
                                      const wchar_t* text, int nFlag1, int nFlag2) {
    MControl* control =
        ConstructRegisteredControl(FactoryTable::Manager, name, pParent, id, rc, text, nFlag1, nFlag2);
    if (!control)
        return nullptr;
    control->SetManager(this);
    // Kind 0 goes to the areas and 1 to the controls; with any other value the control is returned
    // bound to the manager but in neither list.
    if (nKind == 0) {
        EnterCriticalSection(&m_csAreaList);
        m_vecAreas.push_back(control);
        LeaveCriticalSection(&m_csAreaList);
    } else if (nKind == 1) {
        EnterCriticalSection(&m_csControlList);
        m_vecControls.push_back(control);
        LeaveCriticalSection(&m_csControlList);
    }
    return control;
}

MControl* PaintManager::CreateControl(MObject* pParent, const wchar_t* name, UINT id, CRect rc,
                                      const wchar_t* text, int nFlag1, int nFlag2) {
    return CreateControl(1, pParent, name, id, rc, text, nFlag1, nFlag2);
}

MControl* PaintManager::CreateArea(MObject* pParent, const wchar_t* name, UINT id, CRect rc,
                                   const wchar_t* text, int nFlag1, int nFlag2) {
    return CreateControl(0, pParent, name, id, rc, text, nFlag1, nFlag2);
}

// The pointer must not be listed already: RemoveControl erases one entry before destroying the
// control, and ClearControls destroys once per entry.
MControl* PaintManager::AddControl(MControl* p) {
    if (!p)
        return nullptr;
    p->SetManager(this);
    EnterCriticalSection(&m_csControlList);
    m_vecControls.push_back(p);
    LeaveCriticalSection(&m_csControlList);
    return p;
}

MControl* PaintManager::AddArea(MControl* p) {
    if (!p)
        return nullptr;
    p->SetManager(this);
    EnterCriticalSection(&m_csAreaList);
    m_vecAreas.push_back(p);
    LeaveCriticalSection(&m_csAreaList);
    return p;
}

// Copies the pointers, not the controls, so a caller can walk the result without the lock, but an
// entry is good only until its control is destroyed.
std::vector<MControl*> PaintManager::GetControlsSnapshot() {
    EnterCriticalSection(&m_csControlList);
    std::vector<MControl*> copy = m_vecControls;
    LeaveCriticalSection(&m_csControlList);
    return copy;
}

// The first match wins: controls come before areas, and an entry's own id is tested before its
// nested lookup.
MControl* PaintManager::GetControl(UINT id) {
    for (MControl* control : m_vecControls) {
        if (control->GetControlID() == id)
            return control;
        if (MControl* found = control->GetControl(id))
            return found;
    }
    for (MControl* area : m_vecAreas) {
        if (area->GetControlID() == id)
            return area;
        if (MControl* found = area->GetControl(id))
            return found;
    }
    return nullptr;
}

void PaintManager::RemoveControl(MControl* p) {
    if (!p)
        return;
    bool found = false;
    EnterCriticalSection(&m_csControlList);
    for (auto it = m_vecControls.begin(); it != m_vecControls.end(); ++it) {
        // Compares addresses only, so a pointer that is not in this list, such as an area, is
        // neither dereferenced nor destroyed.
        if (*it == p) {
            m_vecControls.erase(it);
            found = true;
            // The erase invalidated the iterator, so the loop must end here.
            break;
        }
    }
    LeaveCriticalSection(&m_csControlList);
    // Destroyed outside the list lock: forgetting the control takes the timer-control lock, which comes
    // before the list locks.
    if (found)
        MControl::DestroyChild(p);
}

void PaintManager::ClearAreaControls() {
    std::vector<MControl*> areas;
    EnterCriticalSection(&m_csAreaList);
    // The swap empties the member list in one step, so lookups during the destruction below no
    // longer meet these areas.
    areas.swap(m_vecAreas);
    LeaveCriticalSection(&m_csAreaList);
    for (MControl* area : areas)
        MControl::DestroyChild(area);
}

void PaintManager::ClearControls() {
    std::vector<MControl*> controls;
    EnterCriticalSection(&m_csControlList);
    controls.swap(m_vecControls);
    LeaveCriticalSection(&m_csControlList);
    for (MControl* control : controls)
        MControl::DestroyChild(control);
}

void PaintManager::ClearAllControls() {
    ClearAreaControls();
    ClearControls();
}

} // namespace DUI
