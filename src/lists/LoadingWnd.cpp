/*
 * Shows a popup loading window with a background, a logo, an animated GIF and a close box, drawn
 * with GDI+ into a memory surface and put on screen by UpdateLayeredWindow. A timer started in
 * OnInitDialog advances the frame counters and redraws, while the mouse handlers only change the
 * state of the close box, which the next redraw shows. Closing is left to the parent: a click on
 * the box posts it MWM_LOADINGCLOSE. The window owns its images and deletes them in its
 * destructor.
 */
#include "LoadingWnd.h"

#include <vector>

#include "GdiHandles.h"
#include "MCodes.h"
#include "MRender.h"
#include "Manager.h"
#include "WindowHandles.h"
#include "controls/SkinImages.h"

namespace DUI {

namespace {

constexpr DWORD kLoadingStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN; // 0x96000000
// Milliseconds between ticks. With the two ticks per frame set in the constructor, the GIF moves
// on about every 36 ms.
constexpr UINT kFramePeriod = 18;
// The GIF is scaled into this box whatever its own size, and the logo is placed relative to the
// same box.
constexpr int kGifWidth = 232;
constexpr int kGifHeight = 58;

// {6AEDBD6D-3FB5-418A-83A6-7F45229DC872}, GDI+'s time dimension.
constexpr GUID kFrameDimensionTime = {
    0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};

// The right and bottom edges are excluded, so the all-zero m_rcClose of a window without a close
// image contains no point and can't be hit.
bool InBox(const RECT& rc, CPoint pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

} // namespace

LoadingWnd::LoadingWnd()
    : m_pBkImage(nullptr), m_nBkWidth(0), m_nBkHeight(0), m_pLogoImage(nullptr), m_nLogoWidth(0),
      m_nLogoHeight(0), m_backMode(BACK_MODE_FRAME), m_backValue(18), m_pGifImage(nullptr), m_nGifFrames(0),
      m_guidFrameDim(kFrameDimensionTime), m_bRunning(FALSE), m_animImages{}, m_animSizes{},
      m_bMouseTracking(FALSE), m_rcClose{0, 0, 0, 0}, m_nCloseState(0), m_pCloseImage(nullptr),
      m_nCloseFrameWidth(0), m_nCloseFrameHeight(0), m_nFrame(0), m_nFrameCount(18), m_nTick(0),
      m_nTicksPerFrame(2) {}

LoadingWnd::~LoadingWnd() {
    if (IsLiveWindow(m_hWnd))
        ::KillTimer(m_hWnd, TID_LOADING_FRAME);
    delete m_pBkImage;
    delete m_pLogoImage;
    delete m_pGifImage;
    for (Gdiplus::Image*& image : m_animImages)
        delete image;
    delete m_pCloseImage;
}

// ---- creation and images ----

HWND LoadingWnd::CreateDlg(HWND hParent, CRect rc) {
    // Loaded before Create because the style includes WS_VISIBLE: a paint during creation already
    // finds the GIF and the logo.
    LoadGifImage(L"loading\\loading.gif");
    StoreImage(m_pLogoImage, m_nLogoWidth, m_nLogoHeight, LoadSkinImage(L"logo\\logo_loading.png"));
    return Create(hParent, L"Loading Window", kLoadingStyle, 0, rc);
}

BOOL LoadingWnd::OnInitDialog() {
    if (!IsLiveWindow(m_hWnd))
        return TRUE;
    ::SetTimer(m_hWnd, TID_LOADING_FRAME, kFramePeriod, nullptr);
    m_bRunning = TRUE;
    int height = 0;
    if (StoreImage(m_pCloseImage, m_nCloseFrameWidth, height, LoadSkinImage(L"img_sys_close.png"))) {
        // The close image is a strip of four equal frames side by side. A strip 64 pixels wide
        // gives frames of 16, and in a client area 600 wide the box then runs from x = 561 up to,
        // but not including, 577.
        m_nCloseFrameWidth /= 4;
        m_nCloseFrameHeight = height;
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        m_rcClose =
            RECT{client.right - 39, 10, client.right - 39 + m_nCloseFrameWidth, 10 + m_nCloseFrameHeight};
    }
    return TRUE;
}

BOOL LoadingWnd::LoadBKImage(CString file) {
    return StoreImage(m_pBkImage, m_nBkWidth, m_nBkHeight, LoadSkinImage(file));
}

BOOL LoadingWnd::LoadBKImage(UINT resID, CString type) {
    return StoreImage(m_pBkImage, m_nBkWidth, m_nBkHeight, LoadAppImage(resID, type));
}

void LoadingWnd::SetBackMode(enumBackMode mode, int nValue) {
    m_backMode = mode;
    m_backValue = nValue;
}

BOOL LoadingWnd::LoadAnimateImage(CString file, int index) {
    if (index < 0 || index >= kAnimateSlots)
        return FALSE;
    int width = 0;
    int height = 0;
    const BOOL loaded = StoreImage(m_animImages[index], width, height, LoadSkinImage(file));
    // Written even when the load fails, so the size entry never keeps the values of an earlier
    // image.
    m_animSizes[index] = SIZE{width, height};
    return loaded;
}

// The window keeps ownership of the returned image: the destructor deletes it, so the caller must
// not. A bad index gives null, just like an empty slot.
Gdiplus::Image* LoadingWnd::GetAnimateImage(int index) const {
    return index >= 0 && index < kAnimateSlots ? m_animImages[index] : nullptr;
}

int LoadingWnd::LoadGifImage(CString file) {
    delete m_pGifImage;
    m_pGifImage = LoadSkinImage(file);
    const UINT dimensions = m_pGifImage ? m_pGifImage->GetFrameDimensionsCount() : 0;
    // An image that reports no frame dimensions can't be animated. It is dropped here, so
    // DrawFrame sees a null pointer and a count of zero.
    if (dimensions == 0) {
        delete m_pGifImage;
        m_pGifImage = nullptr;
        m_nGifFrames = 0;
        return 0;
    }
    std::vector<GUID> ids(dimensions);
    m_pGifImage->GetFrameDimensionsList(ids.data(), dimensions);
    // Frames are counted in the first dimension listed. The count bounds both the timer's cycle
    // and the frame DrawFrame may select.
    m_nGifFrames = static_cast<int>(m_pGifImage->GetFrameCount(&ids[0]));
    m_nFrameCount = m_nGifFrames;
    return 0;
}

// ---- drawing ----

CRect LoadingWnd::GifBox(int w, int h) {
    const int x = (w - kGifWidth) / 2;
    const int y = (h - kGifHeight) / 2;
    return CRect(x, y, x + kGifWidth, y + kGifHeight);
}

// Centres the logo horizontally and puts its bottom edge 20 pixels above the GIF box. For a 600 x
// 400 window and a 100 x 40 logo the GIF box starts at (184, 171) and the logo at (250, 111).
CPoint LoadingWnd::LogoOrigin(int w, int h, int logoWidth, int logoHeight) {
    return CPoint((w - logoWidth) / 2, (h - kGifHeight) / 2 - logoHeight - 20);
}

void LoadingWnd::DrawFrame(HDC dc, int w, int h) {
    Gdiplus::Graphics g(dc);
    if (m_pBkImage && m_pBkImage->GetLastStatus() == Gdiplus::Ok) {
        MRender::DrawImageFrame(g, m_pBkImage, CRect(0, 0, w, h), 0, 0, m_nBkWidth, m_nBkHeight, 10);
    } else {
        // Without a usable background the window gets a nearly opaque white fill (alpha 240 of
        // 255), so the logo and GIF still stand on something.
        Gdiplus::SolidBrush veil(Gdiplus::Color(0xF0FFFFFF));
        g.FillRectangle(&veil, 0, 0, w, h);
    }
    if (m_pLogoImage) {
        const CPoint at = LogoOrigin(w, h, m_nLogoWidth, m_nLogoHeight);
        g.DrawImage(m_pLogoImage, Gdiplus::Rect(at.x, at.y, m_nLogoWidth, m_nLogoHeight), 0, 0, m_nLogoWidth,
                    m_nLogoHeight, Gdiplus::UnitPixel);
    }
    if (m_pGifImage && m_nGifFrames > 1) {
        const CRect box = GifBox(w, h);
        // A shorter GIF may have been loaded since the last tick, leaving m_nFrame past its end.
        // The selection is then skipped until OnTimer wraps the counter.
        if (m_nFrame < m_nGifFrames)
            m_pGifImage->SelectActiveFrame(&m_guidFrameDim, static_cast<UINT>(m_nFrame));
        g.DrawImage(m_pGifImage, Gdiplus::Rect(box.left, box.top, box.Width(), box.Height()));
    }
    if (m_pCloseImage)
        g.DrawImage(m_pCloseImage,
                    Gdiplus::Rect(m_rcClose.left, m_rcClose.top, m_nCloseFrameWidth, m_nCloseFrameHeight),
                    m_nCloseState * m_nCloseFrameWidth, 0, m_nCloseFrameWidth, m_nCloseFrameHeight,
                    Gdiplus::UnitPixel);
}

void LoadingWnd::DrawWindow() {
    if (!IsLiveWindow(m_hWnd))
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (w <= 0 || h <= 0)
        return;
    WindowDC windowDC(m_hWnd);
    HDC memDC = m_surface.Prepare(windowDC.get(), w, h);
    BYTE* bits = m_surface.GetBits();
    if (!memDC || !bits)
        return;
    // Clears the surface to fully transparent, so pixels DrawFrame leaves untouched or blends over
    // don't pick up old content. The cast comes first so that the product is computed in size_t,
    // not int.
    ZeroMemory(bits, static_cast<size_t>(w) * h * 4);
    DrawFrame(memDC, w, h);
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    POINT origin = {0, 0};
    SIZE size = {w, h};
    // The constant alpha of 255 leaves the transparency to the alpha of each pixel.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(m_hWnd, windowDC.get(), nullptr, &size, memDC, &origin, 0, &blend, ULW_ALPHA);
}

BOOL LoadingWnd::OnPaint() {
    if (!IsLiveWindow(m_hWnd))
        return 1;
    // The empty BeginPaint and EndPaint pair validates the update region; without it Windows would
    // keep sending WM_PAINT. The real drawing bypasses this DC.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
    if (!::IsIconic(m_hWnd))
        DrawWindow();
    return 1;
}

void LoadingWnd::OnTimer(UINT id) {
    if (id != TID_LOADING_FRAME || !m_bRunning)
        return;
    if (++m_nTick < m_nTicksPerFrame)
        return;
    m_nTick = 0;
    // A shorter GIF loaded while the animation runs leaves the frame past the new cycle: it wraps too.
    if (++m_nFrame >= m_nFrameCount)
        m_nFrame = 0;
    DrawWindow();
}

// ---- the close box ----

BOOL LoadingWnd::OnMouseMove(UINT, CPoint pt) {
    if (!m_bMouseTracking) {
        // Leave tracking ends once WM_MOUSELEAVE has been delivered, so OnMouseLeave clears the
        // flag and the next move asks again.
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_HOVER, m_hWnd, 400};
        m_bMouseTracking = ::TrackMouseEvent(&track);
        if (!m_bMouseTracking)
            return 0;
    }
    m_nCloseState = InBox(m_rcClose, pt) ? 1 : 0;
    return 0;
}

BOOL LoadingWnd::OnMouseLeave(UINT, LONG) {
    m_nCloseState = 0;
    m_bMouseTracking = FALSE;
    return 0;
}

BOOL LoadingWnd::OnLButtonDown(UINT, CPoint pt) {
    // State 2 selects the third frame of the strip, since DrawFrame multiplies the state by the
    // frame width to find the source x.
    m_nCloseState = InBox(m_rcClose, pt) ? 2 : 0;
    return 0;
}

BOOL LoadingWnd::OnLButtonUp(UINT, CPoint pt) {
    if (InBox(m_rcClose, pt)) {
        m_nCloseState = 1;
        // Posted, not sent: the parent acts after this handler has returned, so it may destroy the
        // window.
        if (m_hWndParent)
            ::PostMessageW(m_hWndParent, MWM_LOADINGCLOSE, 0, 0);
    } else {
        m_nCloseState = 0;
    }
    return 0;
}

// ---- closing ----

LONG LoadingWnd::OnUserCloseWindow(UINT, LONG) {
    // Neither this nor CloseWindow destroys anything; the parent decides when the window goes.
    return 1;
}

void LoadingWnd::CloseWindow() {}

BOOL LoadingWnd::OnKillFocus(MWindow*) {
    return 1;
}

BOOL LoadingWnd::OnClose() {
    // From here on OnTimer ignores any tick still arriving.
    m_bRunning = FALSE;
    return 1;
}

BOOL LoadingWnd::PostNcDestroy() {
    m_bRunning = FALSE;
    return 0;
}

BOOL LoadingWnd::OnDestroy() {
    m_bRunning = FALSE;
    return 0;
}

} // namespace DUI
