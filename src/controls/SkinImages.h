#pragma once

// The images of the controls: those a control loads itself and owns (icons, switch strips, pictures), and
// the skin strips it borrows from the paint manager's cache (never released by the control).
#include <windows.h>
#include <gdiplus.h>

#include "MString.h"

namespace DUI {

class PaintManager;
struct ImgResInfo;

// The cache entry of a skin-folder file (or of a resource of the application's module) as a strip of
// `frames`; null without a manager, for frames below 1 or an image that does not load.
ImgResInfo* FindCachedStrip(PaintManager* manager, const wchar_t* file, int frames);
ImgResInfo* FindCachedStrip(PaintManager* manager, UINT resId, const CString& type, int frames);

// The file of the skin folder loaded through GDI+; null for a null or empty name or an image that does not
// load. The caller owns the image.
Gdiplus::Image* LoadSkinImage(const wchar_t* file);
// The image resource of the application's module; null when it does not load. The caller owns it.
Gdiplus::Image* LoadAppImage(UINT resId, const CString& type);

// Replaces an owned image: deletes the old one and stores the new (which may be null).
inline void ReplaceOwnedImage(Gdiplus::Image*& owned, Gdiplus::Image* image) {
    if (owned != image)
        delete owned;
    owned = image;
}

// Width of one of `frames` equal frames of the image; 0 for a null image.
int ImageFrameWidth(Gdiplus::Image* image, int frames);

} // namespace DUI
