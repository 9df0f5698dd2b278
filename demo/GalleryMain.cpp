// Vexil Gallery: the demonstration application.
//   VexilGallery.exe                  shows the gallery
//   VexilGallery.exe --shots <folder> saves each page as the library paints it (PNG) and exits
//   VexilGallery.exe --no-loading     starts without the loading window
#include <windows.h>
#include <shellapi.h>

#include "GalleryDialog.h"
#include "GallerySkins.h"
#include "LoadingWnd.h"
#include "Manager.h"

namespace {

// The loading window covers the start-up: the gallery builds all its pages before its window shows.
DUI::LoadingWnd* ShowLoadingWindow() {
    const int cx = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    const int cy = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    auto* loading = new DUI::LoadingWnd;
    if (!loading->CreateDlg(nullptr, CRect(cx - 200, cy - 150, cx + 200, cy + 150))) {
        delete loading;
        return nullptr;
    }
    // Let it paint once before the long build starts.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return loading;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    const wchar_t* shots = nullptr;
    bool loadingWindow = true;
    for (int i = 1; argv && i < argc; ++i) {
        if (wcscmp(argv[i], L"--shots") == 0 && i + 1 < argc)
            shots = argv[i + 1];
        else if (wcscmp(argv[i], L"--no-loading") == 0)
            loadingWindow = false;
    }

    DUI::Manager::SetInstance(instance);
    DUI::Manager::InitGdiplus();
    Gallery::WriteGallerySkins();
    int status = 0;
    {
        DUI::LoadingWnd* loading = loadingWindow ? ShowLoadingWindow() : nullptr;
        Gallery::GalleryDialog gallery;
        if (!gallery.CreateGallery()) {
            Gallery::EndWindow(loading);
            status = 1;
        } else if (shots) {
            gallery.ShowWindow(SW_SHOW);
            Gallery::EndWindow(loading);
            status = gallery.SaveShots(shots) ? 0 : 1;
            ::DestroyWindow(gallery.GetSafeHwnd());
        } else {
            gallery.ShowWindow(showCommand == SW_HIDE ? SW_SHOW : showCommand);
            Gallery::EndWindow(loading);
            gallery.ShowWelcomeBubble();
            DUI::Manager::MessageLoop();
        }
    }
    DUI::Manager::UnInitGdiplus();
    if (argv)
        ::LocalFree(argv);
    return status;
}
