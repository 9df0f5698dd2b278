#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <map>

#include "MGeometry.h"
#include "MString.h"
#include "VexilExport.h"

namespace DUI {

class PaintManager;

// The soft drop shadow of a top-level window: a layered "ShadowWnd" pop-up owned by the shadowed window,
// just below it in the Z-order, following it through a subclass of its window procedure. The bitmap is
// computed from the window's region or stretched from an image as a nine-grid.
class VEXIL_API MShadow {
public:
    MShadow();
    MShadow(const MShadow&) = delete;
    MShadow& operator=(const MShadow&) = delete;
    virtual ~MShadow();

    void Create(PaintManager* pManager);
    void ShowShadow(BOOL bShow) { m_bShow = bShow; }
    BOOL IsShowShadow() const { return m_bShow; }
    void DisableShadow(BOOL bDisable);
    BOOL IsDisableShadow() const { return m_bDisabled; }
    BOOL SetSize(int nSize);
    BOOL SetSharpness(UINT nSharpness);
    BOOL SetDarkness(UINT nDarkness);
    BOOL SetPosition(int x, int y);
    BOOL SetColor(DWORD clr);
    BOOL SetShadowCorner(RECT rcCorner);
    BOOL SetImage(const wchar_t* path);
    BOOL SetImage(UINT uResID);
    BOOL CopyShadow(MShadow* pShadow);

    HWND GetShadowWnd() const { return m_hWnd; }
    BYTE GetStatus() const { return m_nStatus; }

    static BOOL Initialize(HINSTANCE hInstance, bool bForce);

protected:
    static std::map<HWND, MShadow*>& GetShadowMap();
    static LRESULT CALLBACK ParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void Update(HWND hParent);
    void MakeShadow(UINT32* pBits, HWND hParent, RECT* rcParent);
    DWORD PreMultiply(DWORD clr, BYTE nAlpha);

private:
    // The top-left corner of the shadow window for the shadowed window's window rectangle.
    POINT PlacementOf(const RECT& rcParent) const;
    // Moves the shadow window to its placement, right after the shadowed window in the Z-order.
    void FollowParent(HWND hParent);
    // Answers one message of the shadowed window (not for a disabled shadow).
    void OnParentMessage(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Status for the shadowed window's style: 1, 5 or 7.
    static BYTE StatusFromStyle(HWND hParent);
    void DestroyShadowWindow();
    // Hands every window this shadow follows back to its own procedure and drops their map entries.
    void ForgetParent();
    // The shadowed window: the shadow window's owner; null without a shadow window.
    HWND ShadowedWindow() const;
    // The setters' redraw: Update when the shadow window exists and is shown.
    void RedrawIfShown();

protected:
    PaintManager* m_pManager;
    HWND m_hWnd;
    WNDPROC m_pfnParentProc;
    BYTE m_nStatus;
    BOOL m_bImageMode;
    BOOL m_bShow;
    BOOL m_bDisabled;
    Gdiplus::Image* m_pImage;
    int m_nImageWidth;
    int m_nImageHeight;
    BYTE m_nDarkness;
    BYTE m_nSharpness;
    signed char m_nSize;
    signed char m_nxOffset;
    signed char m_nyOffset;
    LPARAM m_szLast;
    BOOL m_bUpdatePending;
    DWORD m_clrShadow;
    CString m_strImage;
    UINT m_uImageID;
    RECT m_rcCorner;

    // Sees every shadow bitmap just before it is handed to UpdateLayeredWindow: its pixels (0xAARRGGBB,
    // premultiplied, bottom row first), width and height. Null by default; a diagnostic hook.
    using BitmapObserver = void (*)(void* context, const UINT32* bits, int cx, int cy);
    BitmapObserver m_pfnBitmapObserver;
    void* m_pBitmapObserverContext;

    static int s_bHasInit;

    friend class PaintManager;
};

} // namespace DUI
