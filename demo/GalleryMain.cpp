// Vexil Gallery: the demonstration application.
//   VexilGallery.exe                  shows the gallery
//   VexilGallery.exe --shots <folder> saves each page as the library paints it (PNG) and exits
#include <windows.h>
#include <shellapi.h>

#include "GalleryDialog.h"
#include "GallerySkins.h"
#include "Manager.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    const wchar_t* shots = nullptr;
    for (int i = 1; argv && i + 1 < argc; ++i) {
        if (wcscmp(argv[i], L"--shots") == 0)
            shots = argv[i + 1];
    }

    DUI::Manager::SetInstance(instance);
    DUI::Manager::InitGdiplus();
    Gallery::WriteGallerySkins();
    int status = 0;
    {
        Gallery::GalleryDialog gallery;
        if (!gallery.CreateGallery()) {
            status = 1;
        } else if (shots) {
            gallery.ShowWindow(SW_SHOW);
            status = gallery.SaveShots(shots) ? 0 : 1;
            ::DestroyWindow(gallery.GetSafeHwnd());
        } else {
            gallery.ShowWindow(showCommand == SW_HIDE ? SW_SHOW : showCommand);
            gallery.ShowWelcomeBubble();
            DUI::Manager::MessageLoop();
        }
    }
    DUI::Manager::UnInitGdiplus();
    if (argv)
        ::LocalFree(argv);
    return status;
}
