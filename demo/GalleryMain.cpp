// Vexil Gallery: the demonstration application.
#include <windows.h>

#include "GalleryDialog.h"
#include "GallerySkins.h"
#include "Manager.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    DUI::Manager::SetInstance(instance);
    DUI::Manager::InitGdiplus();
    Gallery::WriteGallerySkins();
    {
        Gallery::GalleryDialog gallery;
        if (gallery.CreateGallery()) {
            gallery.ShowWindow(showCommand == SW_HIDE ? SW_SHOW : showCommand);
            gallery.ShowWelcomeBubble();
            DUI::Manager::MessageLoop();
        }
    }
    DUI::Manager::UnInitGdiplus();
    return 0;
}
