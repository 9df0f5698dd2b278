#include "controls/SkinImages.h"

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

Gdiplus::Image* LoadSkinImage(const wchar_t* file) {
    if (!file || !*file)
        return nullptr;
    return MRender::LoadImageFromFile(GetSkinFolder() + file);
}

Gdiplus::Image* LoadAppImage(UINT resId, const CString& type) {
    return MRender::LoadImageFromIDResource(resId, type, Manager::GetInstance());
}

int ImageFrameWidth(Gdiplus::Image* image, int frames) {
    if (!image || frames < 1)
        return 0;
    return MRender::GetFrameWidth(static_cast<int>(image->GetWidth()), frames);
}

} // namespace DUI
