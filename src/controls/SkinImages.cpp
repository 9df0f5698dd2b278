/*
 * Gets skin images in two ways that differ in who releases them. FindCachedStrip and
 * TakeCachedStrip hand a control a pointer that stays with the manager's cache, while
 * LoadSkinImage, LoadAppImage and LoadOwnedStrip give it an image it must delete.
 */
#include "controls/SkinImages.h"

#include <memory>

#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"

namespace DUI {

ImgResInfo* FindCachedStrip(PaintManager* manager, const wchar_t* file, int frames) {
    if (!manager || frames < 1 || !file || !*file)
        return nullptr;
    return manager->AddImgResInfo(file, frames);
}

ImgResInfo* FindCachedStrip(PaintManager* manager, UINT resId, const CString& type, int frames) {
    if (!manager || frames < 1)
        return nullptr;
    return manager->AddImgResInfo(resId, type, frames, TRUE);
}

BOOL TakeCachedStrip(ImgResInfo* info, int frames, Gdiplus::Image*& image, int& frameWidth, int& frameHeight,
                     int& count) {
    if (!info)
        return FALSE;
    count = frames;
    // The old pointer is overwritten, not deleted, so an owned image must be released before the
    // field takes a borrowed one.
    image = info->pImage;
    frameWidth = info->nFrameWidth;
    frameHeight = info->nHeight;
    return TRUE;
}

Gdiplus::Image* LoadSkinImage(const wchar_t* file) {
    if (!file || !*file)
        return nullptr;
    std::unique_ptr<Gdiplus::Image> image(MRender::LoadImageFromFile(GetSkinFolder() + file));
    // An image without width or height counts as not loaded, so callers that get an image can rely
    // on a size above 0.
    if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0)
        return nullptr;
    return image.release();
}

Gdiplus::Image* LoadAppImage(UINT resId, const CString& type) {
    return MRender::LoadImageFromIDResource(resId, type, Manager::GetInstance());
}

BOOL LoadOwnedStrip(const wchar_t* file, int frames, Gdiplus::Image*& image, int& frameWidth,
                    int& frameHeight, int& count) {
    if (frames < 1)
        return FALSE;
    // The new file is loaded before the old image is deleted, but the old one goes even when
    // loading fails; the frame size then becomes 0 x 0.
    ReplaceOwnedImage(image, LoadSkinImage(file));
    frameWidth = ImageFrameWidth(image, frames);
    frameHeight = image ? static_cast<int>(image->GetHeight()) : 0;
    if (!image)
        return FALSE;
    count = frames;
    return TRUE;
}

int ImageFrameWidth(Gdiplus::Image* image, int frames) {
    if (!image || frames < 1)
        return 0;
    return MRender::GetFrameWidth(static_cast<int>(image->GetWidth()), frames);
}

} // namespace DUI
