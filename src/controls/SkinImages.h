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

// Takes the strip of a cache entry into a control's fields (image, frame size, frame count); FALSE for a
// null entry, which changes nothing.
BOOL TakeCachedStrip(ImgResInfo* info, int frames, Gdiplus::Image*& image, int& frameWidth, int& frameHeight,
                     int& count);

// Replaces an owned image: deletes the old one and stores the new (which may be null).
inline void ReplaceOwnedImage(Gdiplus::Image*& owned, Gdiplus::Image* image) {
    if (owned != image)
        delete owned;
    owned = image;
}

// Loads an owned strip of `frames` from the skin folder into (image, frame width, height, frame count),
// releasing the one held. FALSE for frames below 1 (nothing changes) or a file that does not load (no
// image is held then; the frame count is left).
BOOL LoadOwnedStrip(const wchar_t* file, int frames, Gdiplus::Image*& image, int& frameWidth,
                    int& frameHeight, int& count);

// Width of one of `frames` equal frames of the image; 0 for a null image.
int ImageFrameWidth(Gdiplus::Image* image, int frames);

} // namespace DUI
