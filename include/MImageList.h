#pragma once

// Skin images held for controls: ImgResInfo, a record of a paint manager's shared image cache
// (PaintManager::AddImgResInfo), and MImageList, a small list of icon strips with ids that a list draws its
// row icons from. The list owns its images and is used on the window's thread.

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MGeometry.h"
#include "MString.h"
#include "VexilExport.h"

namespace DUI {

// One image of a paint manager's shared skin cache. The record owns its image; controls keep plain
// pointers to records and never release them.
struct VEXIL_API ImgResInfo {
    ImgResInfo();
    ~ImgResInfo();
    ImgResInfo(const ImgResInfo&) = delete;
    ImgResInfo& operator=(const ImgResInfo&) = delete;

    Gdiplus::Image* pImage;
    int nFrameWidth;
    int nHeight;
    int nFrames;
    CString strFileName;
    UINT uResID;
};

// One entry of an MImageList (the name is spelled so).
struct VEXIL_API _M_IAMGELIST {
    _M_IAMGELIST();
    ~_M_IAMGELIST();
    _M_IAMGELIST(const _M_IAMGELIST&) = delete;
    _M_IAMGELIST& operator=(const _M_IAMGELIST&) = delete;

    Gdiplus::Image* pImage;
    int nFrameWidth;
    int nHeight;
    int nID;
    int nFrames;
    CString strPath;
};

// A small list of icon strips with ids; list controls draw row icons from it.
class VEXIL_API MImageList {
public:
    MImageList();
    ~MImageList();
    MImageList(const MImageList&) = delete;
    MImageList& operator=(const MImageList&) = delete;

    int AddImage(const wchar_t* path, int nID, int nFrames);
    int InsertImage(int index, const wchar_t* path, int nID, int nFrames);
    void DrawItemIcon(Gdiplus::Graphics& g, CRect rc, int index);
    void DrawItemIcon(Gdiplus::Graphics& g, CRect rc, int index, int nFrame);
    BOOL SetDrawImgSize(int cx, int cy);
    CSize GetIconSize() const;
    _M_IAMGELIST* GetItemImageData(int index);
    _M_IAMGELIST* GetImageDataByID(int nID);
    CString GetImagePath(int index);
    CString GetImagePathByID(int nID);
    int GetImageCount() const;
    BOOL DelAllImages();

protected:
    std::vector<_M_IAMGELIST*> m_images;
    CRITICAL_SECTION m_csImages;
    int m_nDrawWidth;
    int m_nDrawHeight;
};

} // namespace DUI
