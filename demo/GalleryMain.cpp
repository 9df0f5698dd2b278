// Vexil Gallery: the demonstration application.
// TODO(lead): replace this placeholder window with the real gallery of controls.
#include <windows.h>

#include "Manager.h"

namespace {

const wchar_t kTitle[] = L"Vexil Gallery";

LRESULT CALLBACK GalleryProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH band = CreateSolidBrush(RGB(0xFF, 0x50, 0x19));
        RECT header = {0, 0, client.right, 64};
        FillRect(dc, &header, band);
        DeleteObject(band);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT text = {24, 0, client.right, 64};
        DrawTextW(dc, kTitle, -1, &text, DT_SINGLELINE | DT_VCENTER);
        SetTextColor(dc, RGB(0x30, 0x30, 0x30));
        RECT body = {24, 88, client.right - 24, client.bottom};
        DrawTextW(dc, L"The control gallery is coming soon.", -1, &body, DT_SINGLELINE);
        SelectObject(dc, oldFont);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    DUI::Manager::SetInstance(instance);
    DUI::Manager::InitGdiplus();

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = GalleryProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"VexilGallery";
    RegisterClassExW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, kTitle, WS_OVERLAPPEDWINDOW, 80, 60, 960, 640, nullptr,
                                nullptr, instance, nullptr);
    if (hwnd) {
        ShowWindow(hwnd, showCommand);
        UpdateWindow(hwnd);
        DUI::Manager::MessageLoop();
    }

    DUI::Manager::UnInitGdiplus();
    return 0;
}
