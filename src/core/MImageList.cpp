/*
 * Keeps an ordered list of pictures loaded from files, each a horizontal strip of equally wide
 * frames, and draws single frames with GDI+. The list owns its entries and each entry owns its
 * image. A critical section guards the lookups and drawing, but an entry pointer handed out is
 * used after the lock is gone and stays valid only until DelAllImages or the destructor.
 */
#include "MImageList.h"
#include "ScopedLock.h"

#include "MRender.h"

namespace DUI {

namespace {

using Lock = ScopedLock;

} // namespace

_M_IAMGELIST::_M_IAMGELIST() : pImage(nullptr), nFrameWidth(0), nHeight(0), nID(0), nFrames(0) {}

_M_IAMGELIST::~_M_IAMGELIST() {
    // GDI+ must still be running here, so a list has to go before GdiplusShutdown.
    delete pImage;
}

MImageList::MImageList() : m_nDrawWidth(0), m_nDrawHeight(0) {
    ::InitializeCriticalSection(&m_csImages);
}

MImageList::~MImageList() {
    // Comes before the critical section is deleted, because DelAllImages enters it.
    DelAllImages();
    ::DeleteCriticalSection(&m_csImages);
}

int MImageList::AddImage(const wchar_t* path, int nID, int nFrames) {
    return InsertImage(-1, path, nID, nFrames);
}

// Index -1 appends and answers the new position. Any other index inserts before that entry, which
// moves the later ones up by one.
int MImageList::InsertImage(int index, const wchar_t* path, int nID, int nFrames) {
    // The frame count divides the image width.
    if (!path || nFrames < 1 || index < -1 || index > GetImageCount() - 1)
        return -1;
    _M_IAMGELIST* entry = new _M_IAMGELIST;
    entry->nID = nID;
    entry->nFrames = nFrames;
    entry->strPath = path;
    // The file is read before the lock is taken, so slow loading does not hold up drawing. An
    // entry whose image fails to load is still added and keeps its place, and the drawing methods
    // skip it.
    entry->pImage = MRender::LoadImageFromFile(path);
    if (entry->pImage) {
        entry->nHeight = static_cast<int>(entry->pImage->GetHeight());
        // A strip 96 pixels wide with 4 frames gives frames of 24; a remainder is dropped.
        entry->nFrameWidth = static_cast<int>(entry->pImage->GetWidth() / static_cast<UINT>(nFrames));
    }
    Lock lock(m_csImages);
    if (index == -1) {
        m_images.push_back(entry);
        return static_cast<int>(m_images.size()) - 1;
    }
    m_images.insert(m_images.begin() + index, entry);
    return -1;
}

// Stretches the first frame over the whole of rc, whereas the overload with a frame number keeps
// the original size and centres it.
void MImageList::DrawItemIcon(Gdiplus::Graphics& g, CRect rc, int index) {
    Lock lock(m_csImages);
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return;
    const _M_IAMGELIST* entry = m_images[index];
    if (!entry->pImage)
        return;
    g.DrawImage(entry->pImage, Gdiplus::Rect(rc.left, rc.top, rc.Width(), rc.Height()), 0, 0,
                entry->nFrameWidth, entry->nHeight, Gdiplus::UnitPixel);
}

void MImageList::DrawItemIcon(Gdiplus::Graphics& g, CRect rc, int index, int nFrame) {
    Lock lock(m_csImages);
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return;
    const _M_IAMGELIST* entry = m_images[index];
    if (!entry->pImage)
        return;
    // A frame number past the end shows the last frame: 7 of 4 frames becomes 3.
    int frame = nFrame < entry->nFrames - 1 ? nFrame : entry->nFrames - 1;
    // A frame of 24 in a width of 40 starts 8 pixels in. One wider than rc gets a negative shift
    // and sticks out on both sides.
    int x = rc.left + (rc.Width() - entry->nFrameWidth) / 2;
    int y = rc.top + (rc.Height() - entry->nHeight) / 2;
    g.DrawImage(entry->pImage, Gdiplus::Rect(x, y, entry->nFrameWidth, entry->nHeight),
                frame * entry->nFrameWidth, 0, entry->nFrameWidth, entry->nHeight, Gdiplus::UnitPixel);
}

BOOL MImageList::SetDrawImgSize(int cx, int cy) {
    m_nDrawWidth = cx;
    m_nDrawHeight = cy;
    return TRUE;
}

CSize MImageList::GetIconSize() const {
    return CSize(m_nDrawWidth, m_nDrawHeight);
}

_M_IAMGELIST* MImageList::GetItemImageData(int index) {
    Lock lock(m_csImages);
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return nullptr;
    return m_images[index];
}

// When several entries share an ID, the first in list order is found.
_M_IAMGELIST* MImageList::GetImageDataByID(int nID) {
    Lock lock(m_csImages);
    for (_M_IAMGELIST* entry : m_images) {
        if (entry->nID == nID)
            return entry;
    }
    return nullptr;
}

CString MImageList::GetImagePath(int index) {
    Lock lock(m_csImages);
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return CString();
    return m_images[index]->strPath;
}

CString MImageList::GetImagePathByID(int nID) {
    Lock lock(m_csImages);
    for (_M_IAMGELIST* entry : m_images) {
        if (entry->nID == nID)
            return entry->strPath;
    }
    return CString();
}

int MImageList::GetImageCount() const {
    return static_cast<int>(m_images.size());
}

BOOL MImageList::DelAllImages() {
    Lock lock(m_csImages);
    for (_M_IAMGELIST* entry : m_images)
        delete entry;
    m_images.clear();
    return TRUE;
}

} // namespace DUI
