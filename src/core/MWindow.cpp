/*
 * Ties a Win32 window to an MWindow object and wraps the common calls on its handle. Create
 * registers a window class and passes the object to CreateWindowExW; the static window procedure
 * stores the object with the window at WM_NCCREATE, hands later messages to OnWindowMessage, and
 * breaks the tie at WM_NCDESTROY before calling OnDestroyMessage. Plain windows keep the object in
 * their user data, while windows built on an existing control class keep it in a window property.
 * ShowModal runs a nested message loop until the window is gone. The wrappers check the handle
 * first and return a neutral value such as 0, FALSE, null or -1 when it fails the check.
 */
#include "MWindow.h"

#include "Manager.h"
#include "WindowHandles.h"

namespace DUI {

namespace {

const wchar_t kControlProperty[] = L"Control";

// The module windows are registered in and created with: the application's, or the executable's when the
// application has not set one.
HINSTANCE WindowModule() {
    return Manager::m_hInstance ? Manager::m_hInstance : GetModuleHandleW(nullptr);
}

// A second window of the same class makes registration return 0 with ERROR_CLASS_ALREADY_EXISTS,
// which counts as success. The last error is read here, so no other API call may come between the
// registration and this test.
bool RegisteredOrExists(ATOM atom) {
    return atom != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

// DefWindowProcW is the fallback for windows without a superclass; RegisterSuperClass replaces it
// with the control's own procedure.
MWindow::MWindow() : m_hWndParent(nullptr), m_hWnd(nullptr), m_pfnOldWndProc(::DefWindowProcW) {}

// The window is not destroyed here, and it still holds this object's address. The object must
// outlive its window or be deleted from OnDestroyMessage, when the tie is already broken.
MWindow::~MWindow() = default;

const wchar_t* MWindow::GetWindowClassName() const {
    return L"MWindow";
}

// Null selects RegisterWindowClass in Create. A type that names a superclass also needs a class
// name of its own, since an existing registration under the same name is accepted as it is.
const wchar_t* MWindow::GetSuperClassName() const {
    return nullptr;
}

BOOL MWindow::ShowWindow(int nCmdShow) {
    if (!IsHandleSet(m_hWnd))
        return FALSE;
    return ::ShowWindow(m_hWnd, nCmdShow);
}

// Default handling for whatever is not handled elsewhere. It relies on m_hWnd, so the handle has
// to be set before the first message is forwarded here.
LRESULT MWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(m_pfnOldWndProc, m_hWnd, msg, wParam, lParam);
}

// Returning TRUE makes ShowModal skip both translation and dispatch of the message.
BOOL MWindow::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL MWindow::OnInitDialog() {
    return TRUE;
}

void MWindow::OnDestroyMessage(HWND) {}

// ---- class registration ----

BOOL MWindow::RegisterWindowClass() {
    // The fields left at zero include the background brush and the cursor, so default processing
    // neither erases the background nor sets a class cursor.
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = &MWindow::WndProc;
    wc.hInstance = WindowModule();
    wc.lpszClassName = GetWindowClassName();
    return RegisteredOrExists(RegisterClassExW(&wc)) ? TRUE : FALSE;
}

BOOL MWindow::RegisterSuperClass() {
    const wchar_t* superName = GetSuperClassName();
    if (!superName)
        return FALSE;
    HINSTANCE module = WindowModule();
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    // System classes are looked up first, then those registered by the application's module. The
    // structure comes back filled with the control's styles, extra bytes and cursor, which the new
    // class inherits.
    if (!GetClassInfoExW(nullptr, superName, &wc) && !GetClassInfoExW(module, superName, &wc))
        return FALSE;
    // Each object needs this pointer for itself, so the lookup runs on every creation, even when
    // the class was registered earlier by another object.
    m_pfnOldWndProc = wc.lpfnWndProc;
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &MWindow::ControlProc;
    wc.hInstance = module;
    wc.lpszClassName = GetWindowClassName();
    return RegisteredOrExists(RegisterClassExW(&wc)) ? TRUE : FALSE;
}

// ---- creation ----

HWND MWindow::Create(HWND hParent) {
    return Create(hParent, L"MWindow", 0x80B, 0, CRect(0, 0, 800, 600), nullptr);
}

HWND MWindow::Create(HWND hParent, CRect rc) {
    return Create(hParent, L"MWindow", 0x80B, 0, rc, nullptr);
}

HWND MWindow::Create(HWND hParent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rc) {
    return Create(hParent, title, style, exStyle, rc, nullptr);
}

HWND MWindow::Create(HWND hParent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rc, HMENU hMenu) {
    // Calling Create again while the window lives returns the existing handle, and the new
    // arguments are ignored.
    if (IsHandleSet(m_hWnd) && ::IsWindow(m_hWnd))
        return m_hWnd;
    m_hWndParent = hParent;
    BOOL registered = GetSuperClassName() ? RegisterSuperClass() : RegisterWindowClass();
    if (!registered)
        return nullptr;
    // The rectangle gives position and size: (100, 50, 500, 350) makes a window 400 by 300 at
    // (100, 50). The last argument comes back as lpCreateParams in WM_NCCREATE, so m_hWnd is
    // already set while this call is still running.
    HWND hWnd =
        ::CreateWindowExW(exStyle, GetWindowClassName(), title, style, rc.left, rc.top, rc.right - rc.left,
                          rc.bottom - rc.top, hParent, hMenu, WindowModule(), this);
    if (!hWnd)
        m_hWnd = nullptr; // bound during a creation that then failed: the handle is gone
    OnInitDialog();
    // The member is returned rather than the local: if OnInitDialog destroyed the window,
    // WM_NCDESTROY has cleared the member and the caller gets null.
    return m_hWnd;
}

// ---- window procedures ----

LRESULT CALLBACK MWindow::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MWindow* window = nullptr;
    if (msg == WM_NCCREATE) {
        window = static_cast<MWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!window)
            return ::DefWindowProcW(hWnd, msg, wParam, lParam);
        // The handle is stored before the message is forwarded, because OnWindowMessage passes
        // m_hWnd on. The result matters too: 0 for WM_NCCREATE cancels the creation.
        window->m_hWnd = hWnd;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        return window->OnWindowMessage(msg, wParam, lParam);
    }
    window = reinterpret_cast<MWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // No object is bound before WM_NCCREATE, for instance when WM_GETMINMAXINFO arrives first, nor
    // after the tie is broken; such messages get default handling.
    if (!window)
        return ::DefWindowProcW(hWnd, msg, wParam, lParam);
    // The last message of a window bypasses OnWindowMessage; OnDestroyMessage is the place for
    // cleanup. The old procedure runs while the object is still bound, and the result is kept in a
    // local because nothing may touch the object after the callback.
    if (msg == WM_NCDESTROY) {
        LRESULT result = ::CallWindowProcW(window->m_pfnOldWndProc, hWnd, msg, wParam, lParam);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
        window->m_hWnd = nullptr;
        window->OnDestroyMessage(hWnd); // may delete the object
        return result;
    }
    return window->OnWindowMessage(msg, wParam, lParam);
}

// Same life cycle as WndProc, but the object sits in a window property, which leaves GWLP_USERDATA
// of the control untouched.
LRESULT CALLBACK MWindow::ControlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MWindow* window = nullptr;
    if (msg == WM_NCCREATE) {
        window = static_cast<MWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!window)
            return ::DefWindowProcW(hWnd, msg, wParam, lParam);
        ::SetPropW(hWnd, kControlProperty, window);
        window->m_hWnd = hWnd;
        return window->OnWindowMessage(msg, wParam, lParam);
    }
    window = static_cast<MWindow*>(::GetPropW(hWnd, kControlProperty));
    if (!window)
        return ::DefWindowProcW(hWnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        LRESULT result = ::CallWindowProcW(window->m_pfnOldWndProc, hWnd, msg, wParam, lParam);
        // A property must leave the window before WM_NCDESTROY returns.
        ::RemovePropW(hWnd, kControlProperty);
        window->m_hWnd = nullptr;
        window->OnDestroyMessage(hWnd); // may delete the object
        return result;
    }
    return window->OnWindowMessage(msg, wParam, lParam);
}

// ---- modal loop ----

UINT MWindow::ShowModal(int nCmdShow) {
    // The window may delete this object while the loop runs (from OnDestroyMessage): everything the loop
    // needs after a dispatch is kept in locals, and the object is touched only while its window lives.
    const HWND hWnd = m_hWnd;
    if (!IsHandleSet(hWnd) || !::IsWindow(hWnd))
        return static_cast<UINT>(-1);
    // The owner is read now because it can't be queried once the window is destroyed.
    const HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
    ShowWindow(nCmdShow);
    if (hOwner)
        ::EnableWindow(hOwner, FALSE);

    UINT result = 0;
    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg;
    // The test runs after each dispatch, so a window destroyed by its own message ends the loop
    // without waiting for another one.
    while (::IsWindow(hWnd)) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break; // retrieval failed: it would fail again at once
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        // Only a posted WM_CLOSE passes here, and its wParam becomes the result: posting it with 1
        // makes ShowModal return 1. A sent WM_CLOSE goes straight to the window procedure and
        // leaves the result at 0. The owner is enabled before the window goes away, since a
        // disabled owner could not be activated in its place.
        if (msg.message == WM_CLOSE && msg.hwnd == hWnd) {
            result = static_cast<UINT>(msg.wParam);
            if (hOwner) {
                ::EnableWindow(hOwner, TRUE);
                ::SetFocus(hOwner);
            }
        }
        // A message retrieved after the window went away is still delivered, without the object.
        if (::IsWindow(hWnd) && PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    if (hOwner) {
        ::EnableWindow(hOwner, TRUE);
        ::SetFocus(hOwner);
    }
    // This loop has consumed WM_QUIT, so it is posted again with the same exit code for the outer
    // message loop to end as well.
    if (quit)
        ::PostQuitMessage(static_cast<int>(quitCode));
    return result;
}

// ---- wrappers ----

DWORD MWindow::GetStyle() {
    if (!IsHandleSet(m_hWnd))
        return 0;
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD MWindow::GetExStyle() {
    if (!IsHandleSet(m_hWnd))
        return 0;
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

namespace {
BOOL ModifyWindowLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    if (!IsHandleSet(hWnd))
        return FALSE;
    DWORD old = static_cast<DWORD>(::GetWindowLongW(hWnd, index));
    // Removal comes before addition, so a bit in both masks ends up set: 0x3 with 0x1 removed and
    // 0x4 added gives 0x6.
    DWORD updated = (old & ~dwRemove) | dwAdd;
    // FALSE also means that nothing had to change, not just that there was no window.
    if (updated == old)
        return FALSE;
    ::SetWindowLongW(hWnd, index, static_cast<LONG>(updated));
    // Cached frame data is refreshed only through SetWindowPos, so a change to the border or
    // caption needs SWP_FRAMECHANGED in nFlags. Zero skips the call.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}
} // namespace

BOOL MWindow::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyWindowLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL MWindow::ModifyExStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyWindowLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

LRESULT MWindow::SendMessageW(UINT msg, UINT wParam, LONG lParam) {
    if (!IsHandleSet(m_hWnd))
        return 0;
    return ::SendMessageW(m_hWnd, msg, wParam, lParam);
}

BOOL MWindow::PostMessageW(UINT msg, UINT wParam, LONG lParam) {
    // The check matters here: posting to a null handle would put the message in the calling
    // thread's own queue.
    if (!IsHandleSet(m_hWnd))
        return FALSE;
    return ::PostMessageW(m_hWnd, msg, wParam, lParam);
}

BOOL MWindow::GetClientRect(RECT* prc) {
    if (!::IsWindow(m_hWnd) || !prc)
        return FALSE;
    return ::GetClientRect(m_hWnd, prc);
}

BOOL MWindow::GetWindowRect(RECT* prc) {
    if (!::IsWindow(m_hWnd) || !prc)
        return FALSE;
    return ::GetWindowRect(m_hWnd, prc);
}

void MWindow::SetWindowTextW(const wchar_t* text) {
    if (::IsWindow(m_hWnd))
        ::SetWindowTextW(m_hWnd, text);
}

void MWindow::GetWindowTextW(CString& text) {
    if (!::IsWindow(m_hWnd))
        return;
    int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra character holds the terminator. The reported length may exceed the real one, so
    // the string is cut to the count actually copied, or emptied if nothing was.
    wchar_t* buffer = text.GetBuffer(length + 1);
    int copied = ::GetWindowTextW(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer(copied > 0 ? copied : 0);
}

int MWindow::GetWindowTextLengthW() {
    // -1 tells a missing window from one whose text is empty.
    if (!::IsWindow(m_hWnd))
        return -1;
    return ::GetWindowTextLengthW(m_hWnd);
}

BOOL MWindow::EnableWindow(BOOL bEnable) {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    // The result is the previous state: nonzero if the window was disabled before the call.
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL MWindow::IsWindowEnabled() {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    return ::IsWindowEnabled(m_hWnd);
}

BOOL MWindow::IsWindowVisible() {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    return ::IsWindowVisible(m_hWnd);
}

BOOL MWindow::IsIconic() {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    return ::IsIconic(m_hWnd);
}

void MWindow::InvalidateRect(CRect rc, BOOL bErase) {
    // Passing a null handle would invalidate every window on the desktop, so the check has to
    // stay.
    if (::IsWindow(m_hWnd))
        ::InvalidateRect(m_hWnd, &rc, bErase);
}

HWND MWindow::SetCapture() {
    if (!::IsWindow(m_hWnd))
        return nullptr;
    return ::SetCapture(m_hWnd);
}

HWND MWindow::SetFocus() {
    if (!::IsWindow(m_hWnd))
        return nullptr;
    return ::SetFocus(m_hWnd);
}

BOOL MWindow::ReleaseCapture() {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    // Capture belongs to the thread, so this releases it whichever of the thread's windows holds
    // it.
    return ::ReleaseCapture();
}

UINT_PTR MWindow::SetTimer(UINT id, UINT elapse, TIMERPROC proc) {
    // With a null handle the system would ignore the id and create a timer tied to no window.
    if (!::IsWindow(m_hWnd))
        return 0;
    return ::SetTimer(m_hWnd, id, elapse, proc);
}

BOOL MWindow::KillTimer(UINT id) {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    return ::KillTimer(m_hWnd, id);
}

BOOL MWindow::ClientToScreen(POINT* ppt) {
    if (!::IsWindow(m_hWnd) || !ppt)
        return FALSE;
    return ::ClientToScreen(m_hWnd, ppt);
}

BOOL MWindow::ClientToScreen(RECT* prc) {
    if (!::IsWindow(m_hWnd) || !prc)
        return FALSE;
    // A RECT is laid out as two points, left-top and right-bottom. With the client origin at (300,
    // 200) on screen, (10, 20, 110, 70) becomes (310, 220, 410, 270).
    POINT* corners = reinterpret_cast<POINT*>(prc);
    if (!::ClientToScreen(m_hWnd, &corners[0]))
        return FALSE;
    return ::ClientToScreen(m_hWnd, &corners[1]);
}

BOOL MWindow::ScreenToClient(POINT* ppt) {
    if (!::IsWindow(m_hWnd) || !ppt)
        return FALSE;
    return ::ScreenToClient(m_hWnd, ppt);
}

BOOL MWindow::ScreenToClient(RECT* prc) {
    if (!::IsWindow(m_hWnd) || !prc)
        return FALSE;
    POINT* corners = reinterpret_cast<POINT*>(prc);
    if (!::ScreenToClient(m_hWnd, &corners[0]))
        return FALSE;
    return ::ScreenToClient(m_hWnd, &corners[1]);
}

BOOL MWindow::SetWindowPos(HWND hAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    return ::SetWindowPos(m_hWnd, hAfter, x, y, cx, cy, flags);
}

BOOL MWindow::MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint) {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    return ::MoveWindow(m_hWnd, x, y, cx, cy, bRepaint);
}

BOOL MWindow::MoveWindow(const RECT* prc, BOOL bRepaint) {
    if (!::IsWindow(m_hWnd) || !prc)
        return FALSE;
    return ::MoveWindow(m_hWnd, prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top,
                        bRepaint);
}

BOOL MWindow::DestroyWindow() {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void MWindow::SetIcon(HICON hIcon) {
    // A null icon is ignored, so this can't be used to remove an icon.
    if (!hIcon)
        return;
    SendMessageW(WM_SETICON, ICON_BIG, reinterpret_cast<LONG>(hIcon));
    SendMessageW(WM_SETICON, ICON_SMALL, reinterpret_cast<LONG>(hIcon));
}

// ---- placement ----

void MWindow::CenterWindow(MWindow* pCenter) {
    const HWND hWnd = m_hWnd;
    if (!IsHandleSet(hWnd) || !::IsWindow(hWnd))
        return;
    const bool child = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0;
    HWND hCenter = pCenter ? pCenter->GetSafeHwnd() : nullptr;
    // Without a usable centre window, a child is centred on its parent and a top-level window on
    // its owner.
    if (!hCenter)
        hCenter = child ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);

    RECT rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    RECT rcArea = {};
    RECT rcCenter = {};
    // SetWindowPos places a child in its parent's client coordinates, so both rectangles are
    // brought into that space; a top-level window uses screen coordinates throughout.
    if (child) {
        HWND hParent = ::GetParent(hWnd);
        ::GetClientRect(hParent, &rcArea);
        if (hCenter) {
            ::GetClientRect(hCenter, &rcCenter);
            ::MapWindowPoints(hCenter, hParent, reinterpret_cast<POINT*>(&rcCenter), 2);
        } else {
            rcCenter = rcArea;
        }
    } else {
        // A hidden or minimized window gives no useful position, so the monitor's work area takes
        // its place.
        if (hCenter && (!::IsWindowVisible(hCenter) || ::IsIconic(hCenter)))
            hCenter = nullptr;
        HMONITOR monitor = ::MonitorFromWindow(hCenter ? hCenter : hWnd, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        if (::GetMonitorInfoW(monitor, &info))
            rcArea = info.rcWork;
        else
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
        if (hCenter)
            ::GetWindowRect(hCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }

    const int width = rcWindow.right - rcWindow.left;
    const int height = rcWindow.bottom - rcWindow.top;
    // With a centre spanning 100 to 900 and a width of 300, x is 500 - 150 = 350.
    int x = (rcCenter.left + rcCenter.right) / 2 - width / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - height / 2;
    // The right edge is checked before the left, so a window too large for the area keeps its left
    // edge visible: width 1200 in 0 to 1000 gives -100, then -200, then 0. The vertical checks
    // follow the same order to keep the top visible.
    if (x + width > rcArea.right)
        x = rcArea.right - width;
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + height > rcArea.bottom)
        y = rcArea.bottom - height;
    if (y < rcArea.top)
        y = rcArea.top;
    ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MWindow::BringToTop() {
    const HWND hWnd = m_hWnd;
    if (!IsHandleSet(hWnd) || !::IsWindow(hWnd))
        return;
    const DWORD ownThread = ::GetWindowThreadProcessId(hWnd, nullptr);
    HWND hForeground = ::GetForegroundWindow();
    // Zero stands for no foreground window. It never equals the window's thread, so the other
    // branch runs, and the test there skips the attachment.
    const DWORD foregroundThread = hForeground ? ::GetWindowThreadProcessId(hForeground, nullptr) : 0;
    if (foregroundThread == ownThread) {
        ::SetForegroundWindow(hWnd);
    } else {
        // Windows restricts which threads may change the foreground window. Joining the two input
        // queues makes them share input state for the switch.
        const bool attached = foregroundThread != 0 && ::AttachThreadInput(foregroundThread, ownThread, TRUE);
        ::AllowSetForegroundWindow(ASFW_ANY);
        ::SetForegroundWindow(hWnd);
        // Only a successful attachment is undone; left in place, it would keep the two threads'
        // input processing tied together.
        if (attached)
            ::AttachThreadInput(foregroundThread, ownThread, FALSE);
    }
    ::ShowWindow(hWnd, ::IsIconic(hWnd) ? SW_RESTORE : SW_SHOW);
}

} // namespace DUI
