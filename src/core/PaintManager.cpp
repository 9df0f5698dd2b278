#include "PaintManager.h"
#include "DropHandOver.h"
#include "ListWalk.h"
#include "ScopedLock.h"

#include <windowsx.h>

#include <algorithm>
#include <set>

#include "MAirBladder.h"
#include "Manager.h"
#include "HostMessages.h"

namespace DUI {

namespace {

// Every constructed, not yet destroyed manager. Controls ask here before they call back into the manager
// they were given (a control may outlive its window's manager when its owner deletes it late).
class LiveManagers {
public:
    void Add(PaintManager* p) {
        AcquireSRWLockExclusive(&m_lock);
        m_managers.insert(p);
        ReleaseSRWLockExclusive(&m_lock);
    }
    void Remove(PaintManager* p) {
        AcquireSRWLockExclusive(&m_lock);
        m_managers.erase(p);
        ReleaseSRWLockExclusive(&m_lock);
    }
    bool Contains(PaintManager* p) {
        AcquireSRWLockShared(&m_lock);
        bool found = m_managers.count(p) != 0;
        ReleaseSRWLockShared(&m_lock);
        return found;
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::set<PaintManager*> m_managers;
};

LiveManagers& Live() {
    // Never destroyed: a manager that lives in a static object may be destroyed after this file's statics.
    static LiveManagers* managers = new LiveManagers;
    return *managers;
}

using Lock = ScopedLock;

} // namespace

// ---- construction and destruction ----

PaintManager::PaintManager()
    : CMTimer(), CIDropTarget(nullptr), m_pDialog(nullptr), m_bInitialized(FALSE), m_hWndPaint(nullptr),
      m_hDcPaint(nullptr), m_clrBack(0x0C0B0A), m_clrFrame(0x1950FF), m_rcCaption(), m_nMaxWidth(0),
      m_nMaxHeight(0), m_nMinWidth(0), m_nMinHeight(0), m_ptDragLast(0, 0), m_bDragArmed(FALSE),
      m_hDragBitmap(nullptr), m_bLayered(FALSE), m_pBackImage(nullptr), m_nBackImageWidth(0),
      m_nBackImageHeight(0), m_shadow(), m_strLoadingText(), m_nLoadingAlpha(0), m_nLoadingShown(0),
      m_nLoadingTarget(0), m_rcLoading(), m_uMTimerID(0), m_uLastTimerID(4096), m_bActive(FALSE),
      m_bMouseTracking(FALSE), m_bLButtonPressed(FALSE), m_bDblClick(FALSE), m_bRButtonPressed(FALSE),
      m_bCaptured(FALSE), m_bWndDrag(TRUE), m_uScrollVID(0), m_uScrollHID(0), m_clrDisabledText(0x808080),
      m_pHoverControl(nullptr), m_pFocusControl(nullptr), m_nTooltipCtrlID(0), m_hWndTooltip(nullptr),
      m_pAirBladder(nullptr), m_nAirBladderOwner(0), m_backMode(BACK_MODE_NORMAL), m_nBackCorner(4),
      m_rcCaret(), m_bCaretOn(FALSE), m_bCaretShown(FALSE), m_pCaretObject(nullptr), m_hLoadingFont(nullptr),
      m_nLoadingFontSize(16), m_nMTimerListWaiters(0), m_rcPendingPaint(), m_bPaintPending(FALSE),
      m_backSurfaceSize(), m_bBackRetained(FALSE) {
    // The drop target is part of this object: OLE's last Release must not delete it.
    SetEmbedded(true);
    InitializeCriticalSection(&m_csAreaList);
    InitializeCriticalSection(&m_csControlList);
    InitializeCriticalSection(&m_csImageCache);
    InitializeCriticalSection(&m_csTimerRecords);
    InitializeCriticalSection(&m_csMTimerList);
    InitializeCriticalSection(&m_csFonts);
    InitializeCriticalSection(&m_csPendingPaint);
    Live().Add(this);
}

PaintManager::~PaintManager() {
    // Ticks come on the timer thread and call this object: they stop before anything is taken apart.
    StopMultimediaTicks();
    if (m_hWndTooltip && ::IsWindow(m_hWndTooltip))
        ::DestroyWindow(m_hWndTooltip);
    m_hWndTooltip = nullptr;
    if (m_pAirBladder) {
        HWND hBubble = m_pAirBladder->GetSafeHwnd();
        if (hBubble && ::IsWindow(hBubble))
            ::DestroyWindow(hBubble);
        delete m_pAirBladder;
        m_pAirBladder = nullptr;
    }
    if (m_hDragBitmap) {
        ::DeleteObject(m_hDragBitmap);
        m_hDragBitmap = nullptr;
    }
    DestroyData();
    // A manager that was never bound to a window may still own controls, images and fonts.
    ReleaseWindowData();
    if (m_hLoadingFont) {
        ::DeleteObject(m_hLoadingFont);
        m_hLoadingFont = nullptr;
    }
    // From here on no control may call back: the locks go last.
    Live().Remove(this);
    DeleteCriticalSection(&m_csAreaList);
    DeleteCriticalSection(&m_csControlList);
    DeleteCriticalSection(&m_csImageCache);
    DeleteCriticalSection(&m_csTimerRecords);
    DeleteCriticalSection(&m_csMTimerList);
    DeleteCriticalSection(&m_csFonts);
    DeleteCriticalSection(&m_csPendingPaint);
}

BOOL PaintManager::IsLiveManager(PaintManager* pManager) {
    return pManager && Live().Contains(pManager) ? TRUE : FALSE;
}

// ---- binding to a window ----

void PaintManager::Init(HWND hWnd, MWindow* pWindow) {
    if (!hWnd || !::IsWindow(hWnd))
        return;
    if (hWnd != m_hWndPaint) {
        if (m_hDcPaint)
            ::ReleaseDC(m_hWndPaint, m_hDcPaint);
        m_hWndPaint = hWnd;
        m_hDcPaint = ::GetDC(hWnd);
    }
    m_pDialog = pWindow;
    // The registrations are made once: a second Init must not register the drop target or the fonts again.
    const bool first = !m_bInitialized;
    if (first)
        InitDragDrop();
    SetTargetWnd(hWnd);
    if (first)
        RegisterFontFolder();
    m_bInitialized = TRUE;
    m_uScrollVID = 102;
    m_uScrollHID = 101;
    if (first)
        AddGDITempFont(106, CString(L"TTF"));
}

void PaintManager::RegisterFontFolder() {
    static const struct {
        const wchar_t* file;
        const wchar_t* family;
    } kFonts[] = {
        {L"OpenSans-Regular.ttf", L"Open Sans"},
        {L"OpenSans-Semibold.ttf", L"Open Sans Semibold"},
    };
    const CString folder = GetExeFolderString();
    for (const auto& font : kFonts) {
        CString path;
        path.Format(L"%s\\font\\%s", folder.GetString(), font.file);
        DWORD attributes = ::GetFileAttributesW(path);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        AddTempFont(font.family, path);
    }
}

void PaintManager::StopMultimediaTicks() {
    // Late ticks compare their id with this one and return.
    InterlockedExchange(reinterpret_cast<volatile LONG*>(&m_uMTimerID), 0);
    CMTimer::KillTimer();
    // A tick that is running holds the list lock: waiting for it here means none is left inside a control.
    // Emptying the list makes a tick that had already started before the kill find nothing to call.
    AnnouncedLock lock(m_csMTimerList, m_nMTimerListWaiters);
    m_vecMTimerControls.clear();
}

void PaintManager::ReleaseWindowData() {
    if (m_pBackImage) {
        delete m_pBackImage;
        m_pBackImage = nullptr;
    }
    m_backSurface.Release();
    m_bBackRetained = FALSE;
    if (m_hDcPaint) {
        ::ReleaseDC(m_hWndPaint, m_hDcPaint);
        m_hDcPaint = nullptr;
    }
    ClearTimers();
    ClearAreaControls();
    ClearControls();
    ClearImgResInfo();
    ClearTempFont();
}

void PaintManager::DestroyData() {
    if (!m_bInitialized)
        return;
    // Cleared first: the teardown below may destroy windows whose messages lead here again.
    m_bInitialized = FALSE;
    StopMultimediaTicks();
    // OLE holds a reference to the drop target through the window: give it back while the window exists.
    if (m_hWndPaint && ::IsWindow(m_hWndPaint))
        ::RevokeDragDrop(m_hWndPaint);
    ReleaseWindowData();
}

void PaintManager::OnDestroyMessage(HWND hWnd) {
    if (hWnd == m_hWndPaint)
        DestroyData();
}

BOOL PaintManager::PostNcDestroy() {
    DestroyData();
    return TRUE;
}

// ---- dispatch ----

LRESULT PaintManager::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Top-level controls see the raw message first; one that takes it ends the manager's handling. The copy
    // of the list this walk makes serves the mouse-move routing below too, while the list stays as it was.
    std::vector<MControl*> snapshot;
    if (!m_vecControls.empty()) {
        ScopedLock lock(m_csControlList);
        snapshot = m_vecControls;
    }
    bool taken = false;
    for (size_t i = 0; i < snapshot.size() && !taken; ++i) {
        MControl* control = snapshot[i];
        if (IsListed(m_vecControls, control, i))
            taken = control->OnWindowMessage(msg, static_cast<UINT>(wParam), static_cast<LONG>(lParam)) != 0;
    }
    if (taken)
        return 0;

    switch (msg) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_SIZE:
        return 1;
    case WM_PAINT:
        return OnPaint() ? 1 : 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 1;
    case WM_NCDESTROY:
        DestroyData();
        return 1;
    case WM_NCACTIVATE:
        // Activation moving to a window this one owns (its in-place editor) leaves the press in place.
        if (!wParam && IsActivationToOwnedWindow(m_hWndPaint, lParam))
            return 1;
        OnNcActivate(static_cast<BOOL>(wParam));
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), static_cast<LONG>(lParam));
        return 1;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        OnKeyUp(static_cast<UINT>(wParam), static_cast<LONG>(lParam));
        return 0;
    case WM_CHAR:
        return 1;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        // Reflected to the native window that sent it, as msg + OCM__BASE. Only windows of this window
        // qualify: its children, and the pop-ups it owns (the in-place editors of a layered window).
        HWND hChild = reinterpret_cast<HWND>(lParam);
        if (!hChild || !m_hWndPaint || !::IsWindow(hChild))
            return 0;
        if (!::IsChild(m_hWndPaint, hChild) && ::GetWindow(hChild, GW_OWNER) != m_hWndPaint)
            return 0;
        return ::SendMessageW(hChild, msg + OCM_BASE, wParam, lParam);
    }
    case WM_TIMER:
        OnTimer(static_cast<UINT>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        if (snapshot != m_vecControls) { // a raw-message handler changed the list: walk it as it is now
            ScopedLock lock(m_csControlList);
            snapshot = m_vecControls;
        }
        RouteMouseMove(static_cast<UINT>(wParam), PointFromLParam(lParam), snapshot);
        return 1;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 1;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 1;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 1;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 1;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 1;
    case WM_RBUTTONDBLCLK:
        return 1;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                            PointFromLParam(lParam))
                   ? 1
                   : 0;
    case WM_MOUSEHOVER:
        return 1;
    case WM_MOUSELEAVE:
        OnMouseLeave(static_cast<UINT>(wParam), static_cast<LONG>(lParam));
        return 1;
    case WM_CAPTURECHANGED:
        // Another window took the capture (a control's menu, say, whose loop also eats the release): the
        // manager holds it no longer, and later presses must not be treated as if it did.
        if (reinterpret_cast<HWND>(lParam) != m_hWndPaint)
            m_bCaptured = FALSE;
        return 0;
    case STM_SETIMAGE:
        NoteImageUnanswered(lParam); // no library window takes a picture
        return 0;
    default:
        return 0;
    }
}

// ---- geometry and accessors ----

void PaintManager::GetClientRect(CRect& rc) {
    ::GetClientRect(m_hWndPaint, &rc);
}

void PaintManager::GetWindowRect(CRect& rc) {
    ::GetWindowRect(m_hWndPaint, &rc);
}

void PaintManager::GetClientSize(int& cx, int& cy) {
    CRect rc;
    ::GetClientRect(m_hWndPaint, &rc);
    cx = rc.right - rc.left;
    cy = rc.bottom - rc.top;
}

void PaintManager::SetWindowMaxSize(int cx, int cy) {
    m_nMaxWidth = cx;
    m_nMaxHeight = cy;
}

void PaintManager::SetWindowMixSize(int cx, int cy) {
    m_nMinWidth = cx;
    m_nMinHeight = cy;
}

void PaintManager::GetWindowMinSize(int& cx, int& cy) const {
    cx = m_nMinWidth;
    cy = m_nMinHeight;
}

void PaintManager::GetWindowManSize(int& cx, int& cy) const {
    // Reads the minimum, like GetWindowMinSize.
    cx = m_nMinWidth;
    cy = m_nMinHeight;
}

HWND PaintManager::SetCapture() {
    if (!m_hWndPaint || !::IsWindow(m_hWndPaint))
        return nullptr;
    return ::SetCapture(m_hWndPaint);
}

BOOL PaintManager::ReleaseCapture() {
    if (!m_hWndPaint || !::IsWindow(m_hWndPaint))
        return FALSE;
    return ::ReleaseCapture();
}

LRESULT PaintManager::SendMessageW(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_hWndPaint || !::IsWindow(m_hWndPaint))
        return 0;
    return ::SendMessageW(m_hWndPaint, msg, wParam, lParam);
}

LRESULT PaintManager::PostMessageW(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Delivered synchronously, like SendMessageW: callers rely on the answer.
    return SendMessageW(msg, wParam, lParam);
}

void PaintManager::SetScrollResID(UINT vid, UINT hid) {
    m_uScrollVID = vid;
    m_uScrollHID = hid;
}

BOOL PaintManager::OnGetMinMaxInfo(MINMAXINFO* pInfo) {
    if (!pInfo)
        return TRUE;
    if (m_nMinWidth > 0)
        pInfo->ptMinTrackSize.x = m_nMinWidth;
    if (m_nMinHeight > 0)
        pInfo->ptMinTrackSize.y = m_nMinHeight;
    if (m_nMaxWidth > 0)
        pInfo->ptMaxTrackSize.x = m_nMaxWidth;
    if (m_nMaxHeight > 0)
        pInfo->ptMaxTrackSize.y = m_nMaxHeight;
    RECT work = {};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, 1280, 720};
    pInfo->ptMaxSize.x = work.right - work.left;
    pInfo->ptMaxSize.y = work.bottom - work.top;
    pInfo->ptMaxPosition.x = work.left;
    pInfo->ptMaxPosition.y = work.top;
    return TRUE;
}

BOOL PaintManager::OnWindowPosChanged(WINDOWPOS* pPos) {
    ::SetWindowPos(m_hWndPaint, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOSENDCHANGING);
    if (pPos && m_hWndPaint && ::IsWindow(m_hWndPaint)) {
        ::SendMessageW(m_hWndPaint, WM_MOVE, 0, MAKELPARAM(pPos->x, pPos->y));
        ::SendMessageW(m_hWndPaint, WM_SIZE, 0, MAKELPARAM(pPos->cx, pPos->cy));
    }
    return TRUE;
}

// ---- the clean-up path ----

void PaintManager::CollectSubtree(MControl* p, std::vector<MControl*>& out) {
    out.push_back(p);
    std::vector<MControl*> children;
    {
        Lock lock(p->m_csAreas);
        children = p->m_areas;
    }
    {
        Lock lock(p->m_csControls);
        children.insert(children.end(), p->m_controls.begin(), p->m_controls.end());
    }
    // Each list lock is released before the children are visited.
    for (MControl* child : children) {
        if (child)
            CollectSubtree(child, out);
    }
}

void PaintManager::ForgetControl(MControl* p) {
    if (!p)
        return;
    std::vector<MControl*> subtree;
    CollectSubtree(p, subtree);
    std::sort(subtree.begin(), subtree.end());
    auto inSubtree = [&subtree](const MControl* q) {
        return q && std::binary_search(subtree.begin(), subtree.end(), q);
    };

    // The timer thread first: once the lock is ours no tick is inside one of these controls, and none
    // will reach them again. No other lock is held here (the timer list comes first in the lock order).
    {
        AnnouncedLock lock(m_csMTimerList, m_nMTimerListWaiters);
        m_vecMTimerControls.erase(
            std::remove_if(m_vecMTimerControls.begin(), m_vecMTimerControls.end(), inSubtree),
            m_vecMTimerControls.end());
    }
    for (MControl* control : subtree)
        KillTimer(control);

    if (inSubtree(m_pHoverControl)) {
        m_pHoverControl = nullptr;
        m_bDragArmed = FALSE; // an armed drag belonged to the hover control
    }
    if (inSubtree(m_pFocusControl))
        m_pFocusControl = nullptr;
    if (m_pCaretObject) {
        // The caret owner is a rich edit; compare whole objects, wherever the control part lies in it.
        const void* caret = m_pCaretObject;
        for (MControl* control : subtree) {
            if (dynamic_cast<const void*>(control) == caret) {
                m_pCaretObject = nullptr;
                break;
            }
        }
    }
    if (m_nTooltipCtrlID != 0) {
        for (MControl* control : subtree) {
            if (static_cast<int>(control->m_uID) == m_nTooltipCtrlID) {
                ClearTooltip();
                m_nTooltipCtrlID = 0;
                break;
            }
        }
    }
}

} // namespace DUI
