#include "TestSupport.h"

#include <cwchar>

namespace VexilTest {

std::wstring GetExeFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

namespace {

// One window class per window procedure, so the procedure sees every message from WM_NCCREATE on.
std::wstring ClassFor(WNDPROC wndProc) {
    wchar_t name[64];
    swprintf(name, 64, L"VexilTestWindow_%p", reinterpret_cast<void*>(wndProc));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc)) {
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = wndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = name;
        RegisterClassExW(&wc); // a parallel registration of the same class fails harmlessly
    }
    return name;
}

// Dispatches what is queued now, until the tick count `until` at most: a window that animates may keep a
// paint pending all the time. False once WM_QUIT was seen (it is posted again for the caller's loop).
bool DispatchPending(ULONGLONG until) {
    MSG msg;
    while (GetTickCount64() < until && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void WaitForMessages(ULONGLONG ms) {
    MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(ms), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

} // namespace

TestWindow::TestWindow(int x, int y, int clientWidth, int clientHeight, WNDPROC wndProc, DWORD exStyle,
                       DWORD style) {
    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    m_hwnd =
        CreateWindowExW(exStyle, ClassFor(wndProc ? wndProc : DefWindowProcW).c_str(), L"Vexil test window",
                        style, x + frame.left, y + frame.top, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (m_hwnd) {
        ShowWindow(m_hwnd, SW_SHOW);
        UpdateWindow(m_hwnd);
    }
}

TestWindow::~TestWindow() {
    Destroy();
}

void TestWindow::Destroy() {
    if (m_hwnd && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
}

void PumpMessages(DWORD ms) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (!DispatchPending(start + ms))
            return;
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed >= ms)
            return;
        WaitForMessages(ms - elapsed);
    }
}

bool PumpUntil(const std::function<bool()>& predicate, DWORD timeoutMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (predicate())
            return true;
        // The predicate is asked again at least every 50 ms while messages keep coming.
        if (!DispatchPending(std::min(start + timeoutMs, GetTickCount64() + 50)))
            return predicate();
        if (predicate())
            return true;
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed >= timeoutMs)
            return false;
        // Wake at least every 10 ms: the predicate may depend on other threads.
        const ULONGLONG remaining = timeoutMs - elapsed;
        WaitForMessages(remaining < 10 ? remaining : 10);
    }
}

} // namespace VexilTest
