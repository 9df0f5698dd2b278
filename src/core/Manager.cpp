#include "Manager.h"

#include <ole2.h>

#include <map>

#include "MTimer.h"
#include "SharedFonts.h"

namespace DUI {

// Static initialisation order matters: the timer-owner registry (in MTimer.cpp, same init priority but
// not referenced here) is independent of these.
HINSTANCE Manager::m_hInstance = nullptr;
ULONG_PTR Manager::m_gdiplusToken = 0;
Gdiplus::GdiplusStartupInput Manager::m_gdiplusStartupInput;
UINT Manager::m_uControlID = 0;
CString Manager::m_fontname(L"Open Sans Semibold");
int Manager::m_fontwidth = 14;
CString Manager::m_dev_name(L"Tarnwick");
Gdiplus::Color Manager::m_select_color(0xFFFF5019);

namespace {
// The window set: an ordered set of windows, kept as a map to an always-zero value.
std::map<MWindow*, int>& WindowSet() {
    // Never destroyed: a window object destroyed during the process's exit still finds the set.
    static std::map<MWindow*, int>* windows = new std::map<MWindow*, int>;
    return *windows;
}
} // namespace

void Manager::SetInstance(HINSTANCE hInstance) {
    m_hInstance = hInstance;
}

HINSTANCE Manager::GetInstance() {
    return m_hInstance;
}

void Manager::InitGdiplus() {
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusStartupInput, nullptr);
    CoInitialize(nullptr);
    OleInitialize(nullptr);
    WindowSet().clear();
}

void Manager::UnInitGdiplus() {
    // Shut down once for each start. The fonts the windows share are GDI+ objects: deleted while it runs.
    if (m_gdiplusToken) {
        ReleaseSharedFonts();
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
    }
    m_gdiplusToken = 0;
    // In the reverse order of the start: OLE's own clean-up runs while COM is still initialised.
    OleUninitialize();
    CoUninitialize();
    WindowSet().clear();
}

void Manager::MessageLoop() {
    MSG msg;
    for (;;) {
        BOOL result = GetMessageW(&msg, nullptr, 0, 0);
        // 0 is the quit message; -1 is a retrieval failure (a bad window handle or message pointer), which
        // would fail again at once: leave the loop rather than spin.
        if (result == 0 || result == -1)
            return;
        if (PreTranslateMessage(&msg))
            continue; // Alt+F4 held: dropped on purpose, so Alt+F4 does not close the application's windows.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

BOOL Manager::PreTranslateMessage(MSG*) {
    if (GetAsyncKeyState(VK_MENU) == 0)
        return FALSE;
    return GetAsyncKeyState(VK_F4) != 0;
}

void Manager::SetFont(CString face, int nPixelSize) {
    m_fontname = face;
    m_fontwidth = nPixelSize;
}

void Manager::SetFontName(CString face) {
    m_fontname = face;
}

CString Manager::GetFontName() {
    return m_fontname;
}

int Manager::GetFontWidth() {
    return m_fontwidth;
}

void Manager::SetDeviceName(CString name) {
    m_dev_name = name;
}

CString Manager::GetDeviceName() {
    return m_dev_name;
}

Gdiplus::Color Manager::GetSelectColor() {
    return m_select_color;
}

CString Manager::GetTheme() {
    return CString(L"theme1\\");
}

void Manager::AddWnd(MWindow* pWnd) {
    WindowSet().emplace(pWnd, 0);
}

void Manager::DeleteWnd(MWindow* pWnd) {
    WindowSet().erase(pWnd);
}

int Manager::GetWndCount() {
    return static_cast<int>(WindowSet().size());
}

void M_Trace(const wchar_t*, ...) {}

wchar_t* GetExeFolder(wchar_t* buffer) {
    if (!buffer)
        return nullptr;
    DWORD len = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // A truncated result is not terminated on older systems: terminate it ourselves.
    if (len >= MAX_PATH)
        len = MAX_PATH - 1;
    buffer[len] = L'\0';
    wchar_t* slash = wcsrchr(buffer, L'\\');
    if (slash)
        slash[1] = L'\0';
    else if (len > 0 && len < MAX_PATH - 1) {
        buffer[len] = L'\\';
        buffer[len + 1] = L'\0';
    }
    return buffer;
}

CString GetExeFolderString() {
    wchar_t buffer[MAX_PATH];
    return CString(GetExeFolder(buffer));
}

CString GetSkinFolder() {
    return GetExeFolderString() + L"skins\\" + Manager::GetTheme();
}

} // namespace DUI
