#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MAirBladder.h"
#include "MEnums.h"
#include "PaintManager.h"
#include "VexilExport.h"

// The loading window: a per-pixel-alpha layered pop-up that an application shows while it starts or waits.
// It draws a translucent background (or a nine-grid back image), a logo, an animated GIF played on its own
// 18 ms timer (a frame every second tick) and a close box in its top-right corner. A release inside the
// close box posts MWM_LOADINGCLOSE (0, 0) to the parent window; the window never closes or hides itself
// (MWM_USERCLOSE, CloseWindow and focus loss leave it open). The application allocates the object, calls
// CreateDlg, destroys the window when it is done and deletes the object after that. All on the window's
// thread.
namespace DUI {

class VEXIL_API LoadingWnd : public MTipWindow {
public:
    static constexpr int kAnimateSlots = 19;

    LoadingWnd();
    LoadingWnd(const LoadingWnd&) = delete;
    LoadingWnd& operator=(const LoadingWnd&) = delete;
    // Stops the frame timer and releases every image; does not destroy the window.
    ~LoadingWnd() override;

    BOOL OnInitDialog() override;
    // Returns 1 and keeps the window open.
    LONG OnUserCloseWindow(UINT wParam, LONG lParam) override;
    void CloseWindow() override;
    BOOL OnMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnMouseLeave(UINT nFlags, LONG lParam) override;
    BOOL OnLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnKillFocus(MWindow* pNew) override;
    BOOL OnPaint() override;
    void OnTimer(UINT id) override;
    BOOL OnClose() override;
    BOOL PostNcDestroy() override;
    BOOL OnDestroy() override;

    // Loads "loading\loading.gif" and "logo\logo_loading.png" from the skin folder and creates the visible
    // window at rc (screen coordinates); the new window, or null.
    HWND CreateDlg(HWND hParent, CRect rc);
    BOOL LoadBKImage(CString file);
    BOOL LoadBKImage(UINT resID, CString type);
    // Stored only.
    void SetBackMode(enumBackMode mode, int nValue);
    // FALSE (nothing loaded) for an index outside 0 .. 18.
    BOOL LoadAnimateImage(CString file, int index);
    // A GIF with frame dimensions becomes the animation (its frame count the cycle); otherwise the window
    // holds no GIF. Returns 0.
    int LoadGifImage(CString file);

    int GetFrame() const { return m_nFrame; }
    int GetFrameCount() const { return m_nFrameCount; }
    int GetGifFrames() const { return m_nGifFrames; }
    int GetCloseState() const { return m_nCloseState; }
    CRect GetCloseRect() const { return CRect(m_rcClose); }
    BOOL IsRunning() const { return m_bRunning; }
    Gdiplus::Image* GetAnimateImage(int index) const;

    // The GIF box and the logo's top-left corner in a client area of w x h.
    static CRect GifBox(int w, int h);
    static CPoint LogoOrigin(int w, int h, int logoWidth, int logoHeight);

protected:
    // Renders the window afresh and pushes it with UpdateLayeredWindow (through GetDC: the timer calls it
    // outside WM_PAINT).
    void DrawWindow();
    // Draws the window's picture into a w x h 32-bit bitmap selected into dc, cleared to transparent.
    void DrawFrame(HDC dc, int w, int h);
    using MTipWindow::SetupRegion;

    Gdiplus::Image* m_pBkImage;
    int m_nBkWidth;
    int m_nBkHeight;
    Gdiplus::Image* m_pLogoImage;
    int m_nLogoWidth;
    int m_nLogoHeight;
    enumBackMode m_backMode;
    int m_backValue;
    Gdiplus::Image* m_pGifImage;
    int m_nGifFrames;
    GUID m_guidFrameDim;
    BOOL m_bRunning;
    Gdiplus::Image* m_animImages[kAnimateSlots];
    SIZE m_animSizes[kAnimateSlots];
    BOOL m_bMouseTracking;
    RECT m_rcClose;
    int m_nCloseState; // 0 normal, 1 hover, 2 pressed
    Gdiplus::Image* m_pCloseImage;
    int m_nCloseFrameWidth;
    int m_nCloseFrameHeight;
    int m_nFrame;
    int m_nFrameCount;
    int m_nTick;
    int m_nTicksPerFrame;

private:
    // The off-screen bitmap of the last frame, kept while the client size stays: a new DIB section for
    // every frame costs more than the drawing.
    PaintSurface m_surface;
};

} // namespace DUI
