#pragma once

// The drop-down window of a combo box: a layered tool window below the combo holding one CComboBoxList
// (id MID_DROPLIST). It relays a pick to its owner combo and reports its own destruction; only the combo
// creates it.

#include "MComboBox.h"
#include "MPopupWnd.h"

namespace DUI {

class CComboBoxWnd : public MPopupWnd {
public:
    CComboBoxWnd();
    ~CComboBoxWnd() override;

    // Counts the calls on the stack: the combo must not delete the object while one runs.
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // An orphaned drop-down deletes itself here, or as soon as its last message call returns.
    void OnDestroyMessage(HWND hWnd) override;
    // Turns on layered output and creates the list inside the client rectangle.
    void InitUI(CRect rcClient) override;
    void UISize(CRect rcClient) override;
    // A pick of the list (MID_DROPLIST, MNC_CLICKED) goes to the owner; returns 1 for it, else 0.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    // Tells the owner MNC_DROPCLOSED.
    BOOL OnDestroy() override;

    // The back image as a nine-grid with corner 6; the manager's LoadBKImage result.
    BOOL SetBackImage(const wchar_t* file);
    BOOL SetBackImage(UINT resId, CString type);

    CComboBoxList* GetList() const { return m_pList; }
    // TRUE while a message call of this window is on the stack.
    bool IsBusy() const { return m_nDepth > 0; }
    // The owner lets the object go without deleting it: the owner is cleared, the window asked to close,
    // and the object deletes itself once its window is gone (at once when it is gone already).
    void Orphan();

private:
    CComboBoxList* m_pList;
    int m_nDepth;
    bool m_bOrphan;
    bool m_bDeletePending;
};

} // namespace DUI
