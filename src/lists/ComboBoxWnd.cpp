/*
 * Builds the list of a combo's drop-down, passes its picks on and decides when an orphaned object
 * may delete itself. OnWindowMessage counts the message calls in progress; Orphan and
 * OnDestroyMessage delete at once when there are none, and otherwise leave a mark that the
 * outermost call acts on.
 */
#include "ComboBoxWnd.h"

#include "MCodes.h"
#include "WindowHandles.h"

namespace DUI {

CComboBoxWnd::CComboBoxWnd() : m_pList(nullptr), m_nDepth(0), m_bOrphan(false), m_bDeletePending(false) {
    m_pm.SetBackColor(0xD1D1D1, 0x969696);
}

CComboBoxWnd::~CComboBoxWnd() = default;

LRESULT CComboBoxWnd::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    ++m_nDepth;
    const LRESULT result = MPopupWnd::OnWindowMessage(msg, wParam, lParam);
    // With a message sent from inside a handler the depth is 2: the inner return brings it to 1
    // and deletes nothing, the outer one reaches 0 and deletes. No member may be read after that.
    if (--m_nDepth == 0 && m_bDeletePending) {
        delete this;
        return result;
    }
    return result;
}

void CComboBoxWnd::OnDestroyMessage(HWND) {
    if (!m_bOrphan)
        return;
    if (m_nDepth > 0)
        m_bDeletePending = true; // the outermost message call deletes the object on its way out
    else
        delete this;
}

void CComboBoxWnd::Orphan() {
    m_pOwner = nullptr;
    m_bOrphan = true;
    // The orphan mark is set before the close, because a window destroyed during CloseWindow
    // reaches OnDestroyMessage, which deletes only orphans. The object may be gone when the call
    // returns, hence the plain return.
    if (IsLiveWindow(m_hWnd)) {
        CloseWindow();
        return;
    }
    if (m_nDepth > 0)
        m_bDeletePending = true;
    else
        delete this;
}

void CComboBoxWnd::InitUI(CRect rc) {
    m_pm.SetLayeredWindow(TRUE);
    MControl* created = m_pm.CreateControl(static_cast<MObject*>(this), L"CComboBoxList", MID_DROPLIST,
                                           CRect(rc.left + 3, rc.top + 6, rc.right - 3, rc.bottom - 6));
    m_pList = dynamic_cast<CComboBoxList*>(created);
    if (m_pList)
        m_pList->SetImage(L"img_list_bkg.png", 2);
}

void CComboBoxWnd::UISize(CRect) {}

LONG CComboBoxWnd::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if (id != MID_DROPLIST || code != MNC_CLICKED)
        return 0;
    // The owner may be deleted by its own parent's handler of the pick: nothing of it is touched after.
    SendMessageToParent(MNC_CLICKED, wParam, lParam);
    return 1;
}

BOOL CComboBoxWnd::OnDestroy() {
    SendMessageToParent(MNC_DROPCLOSED, 0, 0);
    return 0;
}

BOOL CComboBoxWnd::SetBackImage(const wchar_t* file) {
    m_pm.SetBackMode(BACK_MODE_FRAME, 6);
    return m_pm.LoadBKImage(CString(file));
}

BOOL CComboBoxWnd::SetBackImage(UINT resId, CString type) {
    m_pm.SetBackMode(BACK_MODE_FRAME, 6);
    return m_pm.LoadBKImage(resId, type);
}

} // namespace DUI
