// Keeps a Wine environment warm: a hidden window and a message loop, so Wine's desktop process stays up
// between test processes instead of being started (and holding the runner's pipes) by each of them.
//   vexil_keepalive.exe [ready-file]   creates ready-file once its window exists.
#include <windows.h>

#include <shellapi.h>

namespace {

LRESULT CALLBACK KeepAliveProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void SignalReady() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv && argc > 1) {
        HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    LocalFree(argv);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = KeepAliveProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"VexilKeepAlive";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Vexil keep-alive", WS_OVERLAPPED, 0, 0, 1, 1, nullptr,
                                nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    SignalReady();

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
