#pragma once

// The paint manager: the engine behind every window of the library. A dialog or pop-up window embeds one
// (MDialog::GetPaintManager); it owns the window's top-level controls, paints them into an off-screen bitmap,
// routes mouse and keys to them, and keeps the window's timers, skin-image cache, fonts, tooltip, bubble and
// drop target. Applications mostly use it through MDialog; controls reach it with GetManager().

#include <windows.h>
#include <gdiplus.h>

#include <map>
#include <vector>

#include "MControl.h"
#include "MDragDrop.h"
#include "MEnums.h"
#include "MImageList.h"
#include "MShadow.h"
#include "MTimer.h"

namespace DUI {

class MWindow;
class MAirBladder;
class MRichEdit;

// One window timer handed out to a control.
struct VEXIL_API TimerRecord {
    HWND hWnd;     // the manager's window when the timer was started
    UINT uKey;     // the control's own key
    UINT uTimerID; // the window timer id
    BOOL bKilled;  // stopped, kept for reuse by the same control and key
    MControl* pControl;
};

// The 32-bit bottom-up off-screen bitmap a window is painted into. It is kept from one paint to the next
// while the client size stays the same: touching the pages of a new DIB section costs more than the rest of
// a paint.
class VEXIL_API PaintSurface {
public:
    PaintSurface() = default;
    ~PaintSurface();
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // The memory DC holding a cx x cy surface (made anew when the size changed); null when it cannot be made.
    HDC Prepare(HDC reference, int cx, int cy);
    HDC GetDC() const { return m_hDC; }
    // Pixels (blue, green, red, alpha; bottom row first); null without a surface.
    BYTE* GetBits() const { return m_pBits; }
    void Release();

private:
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    BYTE* m_pBits = nullptr;
    int m_cx = 0;
    int m_cy = 0;
};

// The per-window engine: owns a window's top-level controls and areas, paints them, routes mouse and keys,
// keeps focus, tooltip, bubble, caret, window and multimedia timers, the image cache, the private fonts,
// the drop-target registration, the loading box and the drop shadow.
//
// Locks. One order everywhere: m_csMTimerList (the timer-driven control list), then m_csAreaList, then
// m_csControlList, then each control's child locks down the tree. The image cache, timer-record and font
// locks, and the pending-paint lock, are leaves: nothing else is taken while they are held. The multimedia-timer thread takes
// m_csMTimerList and calls the controls' ticks, which may ask for repaints (area and control list locks,
// in that order). No path takes m_csMTimerList while holding a list or child lock: removing a control
// first takes it out of its list, releases that lock, and only then drops its timer registrations.
class VEXIL_API PaintManager : public CMTimer, public CIDropTarget {
public:
    PaintManager();
    PaintManager(const PaintManager&) = delete;
    PaintManager& operator=(const PaintManager&) = delete;

    // --- CMTimer face ---
    using CMTimer::OnMTimer;

protected:
    void OnMTimer(UINT id) override;

public:
    // --- CIDropTarget face ---
    ~PaintManager() override;
    // A drop on the window: the picture is offered to the window as STM_SETIMAGE (IMAGE_BITMAP). A handler
    // that answers it owns the bitmap and returns the picture it replaces (deleted here); unanswered, the
    // bitmap is deleted. Returns whether the medium is to be released.
    bool OnDrop(FORMATETC* pFmt, STGMEDIUM& medium, DWORD* pdwEffect) override;

    // --- lifecycle and dispatch ---
    void Init(HWND hWnd, MWindow* pWindow);
    void DestroyData();
    void OnDestroyMessage(HWND hWnd);
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    BOOL PreTranslateMessage(MSG* pMsg);

    // --- geometry and accessors ---
    HWND GetPaintWnd() const { return m_hWndPaint; }
    HWND GetToolTipWnd() const { return m_hWndPaint; }
    HDC GetPaintDC() const { return m_hDcPaint; }
    MWindow* GetMDialog() const { return m_pDialog; }
    std::vector<MControl*>* GetControls() { return &m_vecControls; }
    // A copy of the top-level control list taken under its lock, for walks that call controls outside it.
    std::vector<MControl*> GetControlsSnapshot();
    std::vector<MControl*>* GetAreas() { return &m_vecAreas; }
    void GetClientRect(CRect& rc);
    void GetWindowRect(CRect& rc);
    void GetClientSize(int& cx, int& cy);
    void SetCaptionRect(CRect rc) { m_rcCaption = rc; }
    void GetCaptionRect(CRect& rc) const { rc = m_rcCaption; }
    void SetWindowMaxSize(int cx, int cy);
    void SetWindowMixSize(int cx, int cy);
    void GetWindowMinSize(int& cx, int& cy) const;
    void GetWindowManSize(int& cx, int& cy) const;
    HWND SetCapture();
    BOOL ReleaseCapture();
    BOOL IsCaptured() const { return m_bCaptured; }
    void SetLayeredWindow(BOOL bLayered) { m_bLayered = bLayered; }
    BOOL IsLayeredWindow() const { return m_bLayered; }
    void EnableWndDrag(BOOL bEnable) { m_bWndDrag = bEnable; }
    LRESULT SendMessageW(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT PostMessageW(UINT msg, WPARAM wParam, LPARAM lParam);
    void SetScrollResID(UINT vid, UINT hid);
    UINT GetScrollVID() const { return m_uScrollVID; }
    UINT GetScrollHID() const { return m_uScrollHID; }
    void SetDefaultEnabledColor(COLORREF clr) { m_clrDisabledText = clr; }
    COLORREF GetDefaultEnabledColor() const { return m_clrDisabledText; }
    BOOL IsInitialized() const { return m_bInitialized; }

    // --- input routing, focus, tooltip, bubble ---
    void SetFocusControl(MControl* p);
    MControl* GetFocusControl() const { return m_pFocusControl; }
    MControl* GetHoverControl() const { return m_pHoverControl; }
    // TRUE from a left press until its release (or its cancellation): a focus change meanwhile comes from it.
    BOOL IsLButtonPressed() const { return m_bLButtonPressed; }
    MControl* GetNextFocusableControl();
    MControl* GetPrevFocusableControl();
    void SetTooltip(const wchar_t* text, CRect rc);
    void ClearTooltip();
    void SetTooltipCtrlID(int id) { m_nTooltipCtrlID = id; }
    int GetTooltipCtrlID() const { return m_nTooltipCtrlID; }
    HWND GetTooltipWindow() const { return m_hWndTooltip; }
    int SetAirBladderMsg(const wchar_t* text, POINT pt, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode);
    BOOL ShowAirBladder(BOOL bShow, int nOwner);
    MAirBladder* GetAirBladder() const { return m_pAirBladder; }

    // --- painting ---
    LONG OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender);
    void Invalidate();
    void InvalidateRect(CRect rc, BOOL bErase);
    BOOL LoadBKImage(CString file);
    BOOL LoadBKImage(UINT id, CString type);
    void SetBackMode(enumBackMode mode, int nCorner);
    void SetBackColor(COLORREF clrBack, COLORREF clrFrame);
    void SetMessage(CString text, CRect rc, int nFontSize);
    void SetProgress(int nProgress, CString text, CRect rc);
    BOOL ShowCaret(BOOL bShow);
    BOOL CreateCaret(HBITMAP hbm, int cx, int cy);
    BOOL SetCaretPos(MRichEdit* pEdit, int x, int y);
    MRichEdit* GetCurrentCaretObject() const { return m_pCaretObject; }
    void DrawCaret(HDC hdc, const CRect& rcPaint);

    // --- control factory and lists ---
    MControl* CreateControl(UINT nKind, MObject* pParent, const wchar_t* name, UINT id, CRect rc,
                            const wchar_t* text = nullptr, int nFlag1 = TRUE, int nFlag2 = TRUE);
    MControl* CreateControl(MObject* pParent, const wchar_t* name, UINT id, CRect rc,
                            const wchar_t* text = nullptr, int nFlag1 = TRUE, int nFlag2 = TRUE);
    MControl* CreateArea(MObject* pParent, const wchar_t* name, UINT id, CRect rc,
                         const wchar_t* text = nullptr, int nFlag1 = TRUE, int nFlag2 = TRUE);
    // Controls of the application's own classes (those no factory name builds): the manager takes p
    // over, gives it this manager (InitControl runs) and appends it to the controls or the areas. p must
    // be heap-allocated; it is deleted with the list. Returns p.
    MControl* AddControl(MControl* p);
    MControl* AddArea(MControl* p);
    MControl* GetControl(UINT id);
    void RemoveControl(MControl* p);
    void ClearAreaControls();
    void ClearControls();
    void ClearAllControls();

    // The single clean-up path: drops every reference the manager holds to p and its descendants (hover,
    // focus, caret owner, tooltip owner, window-timer records, the multimedia list). Called before a
    // control is deleted, by whoever deletes it.
    void ForgetControl(MControl* p);
    // TRUE while pManager is a constructed, not yet destroyed manager.
    static BOOL IsLiveManager(PaintManager* pManager);

    // --- image cache and fonts ---
    // The shared record of a skin image (file in the skin folder, or a resource), loaded on first use; the
    // first request's frame count holds. The manager owns it until ClearImgResInfo; null when it does not load.
    ImgResInfo* AddImgResInfo(const wchar_t* file, int nFrames);
    ImgResInfo* AddImgResInfo(UINT id, CString type, int nFrames, BOOL bFromApp);
    void ClearImgResInfo();
    void AddGDITempFont(UINT id, CString type);
    // Registers a font file under the face name; the manager owns the family. Null for a file that is no font.
    Gdiplus::FontFamily* AddTempFont(const wchar_t* face, const wchar_t* file);
    Gdiplus::FontFamily* AddTempFont(const wchar_t* face, UINT id);
    // The registered family of that face, else an installed font of that name, else null (owned by the manager).
    Gdiplus::FontFamily* FindTempFont(const wchar_t* face);
    void ClearTempFont();

    // --- window and multimedia timers ---
    BOOL SetTimer(MControl* p, UINT uKey, UINT uElapse);
    BOOL KillTimer(MControl* p, UINT uKey);
    void KillTimer(MControl* p);
    void ClearTimers();
    // Starts the multimedia timer: every uPeriod ms the controls registered with AddMTimer get their tick on
    // the system's timer thread (see MControl::OnControlTimer for what a tick may do).
    void SetMTimer(UINT uPeriod);
    void KillMTimer(UINT id);
    void KillMTimer();
    BOOL AddMTimer(MControl* p);
    BOOL DeleteTimer(MControl* p);

    // --- drag and drop ---
    BOOL InitDragDrop();
    // A picture of rc (relative to the control) of p, as a 32-bit DIB section that the caller owns; null for
    // no control or an empty rectangle.
    HBITMAP GetDropBitmap(MControl* p, const CRect& rc, DWORD dwReserved);

    // --- drop shadow ---
    void CreateShadow(int bShow, bool bForce);
    BOOL SetSize(int nSize);
    BOOL SetSharpness(UINT nSharpness);
    BOOL SetDarkness(UINT nDarkness);
    BOOL SetPosition(int x, int y);
    BOOL SetShadowColor(DWORD clr);
    void SetShadowImage(const wchar_t* path, CRect rcCorner);
    void SetShadowImage(UINT uResID, CRect rcCorner);
    void SetShadowShow(int bShow);
    void DisableShadow(int bDisable);
    MShadow& GetShadow() { return m_shadow; }

protected:
    // Handlers the dispatcher does not route to; they do nothing and answer TRUE.
    BOOL OnCreate(CREATESTRUCT*) { return TRUE; }
    BOOL OnSize(UINT, int, int) { return TRUE; }
    BOOL OnMouseHover(UINT, LONG) { return TRUE; }
    BOOL OnRButtonDblClk(UINT, CPoint) { return TRUE; }
    BOOL OnNcHitTest(CPoint) { return TRUE; }
    BOOL OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { return TRUE; }
    BOOL OnWindowPosChanging(WINDOWPOS*) { return TRUE; }
    BOOL OnNcPaint() { return TRUE; }
    BOOL OnDestroy() { return TRUE; }
    BOOL OnWindowPosChanged(WINDOWPOS* pPos);
    BOOL PostNcDestroy();
    BOOL OnGetMinMaxInfo(MINMAXINFO* pInfo);

    BOOL OnMouseMove(UINT nFlags, CPoint pt);
    BOOL OnMouseLeave(UINT nFlags, LONG lParam);
    BOOL OnLButtonDown(UINT nFlags, CPoint pt);
    BOOL OnLButtonUp(UINT nFlags, CPoint pt);
    BOOL OnLButtonDblClk(UINT nFlags, CPoint pt);
    BOOL OnRButtonDown(UINT nFlags, CPoint pt);
    BOOL OnRButtonUp(UINT nFlags, CPoint pt);
    BOOL OnMouseWheel(UINT nKeys, short nDelta, CPoint pt);
    BOOL OnKeyDown(UINT vk, LONG lParam);
    BOOL OnKeyUp(UINT vk, LONG lParam);
    BOOL OnNcActivate(BOOL bActive);
    void StartDrag();

    BOOL OnPaint();
    // A paint without the pause that follows it: draws rcUpdate (client coordinates) into a new off-screen
    // bitmap and puts it on the window (one block copy, or the layered-window update).
    void PaintWindow(const CRect& rcUpdate);
    // Within rc of a cx x cy 32-bit bottom-up DIB, every pixel with alpha 0 and some colour (GDI output)
    // becomes opaque; pixels that are entirely 0 stay transparent.
    static void RepairAlpha(BYTE* bits, int cx, int cy, const CRect& rc);
    void DrawBackImage(Gdiplus::Graphics& g, CRect rcClient);
    void DrawControl(HDC& hdc, CRect rcPaint);
    void OnTimer(UINT id);
    // Caret and loading-box ticks; FALSE when the id is not one of the manager's own timers.
    BOOL OnPaintTimer(UINT id);

    // Modifier code of the keys held now: the OR of MKM_SHIFT, MKM_CTRL and MKM_ALT.
    static UINT GetModifierCode();

public:
    // Draws the window's picture into a cx x cy 32-bit bottom-up DIB selected into hdc: background, areas
    // and controls, caret, loading box and, for a layered window, the alpha repair within rcUpdate. Used by
    // the paint itself, and by applications that save what a window shows (screenshots of layered windows).
    void RenderFrame(HDC hdc, BYTE* bits, int cx, int cy, const CRect& rcUpdate);

private:
    // Copies the retained back image into a cx x cy DIB selected into hdc, drawing it first when it is not
    // current; FALSE (nothing copied) when the retained bitmap cannot be made.
    BOOL CopyRetainedBack(HDC hdc, int cx, int cy);
    HFONT GetGDIFont();
    void ClearGDIFont();
    HBITMAP GenerateBitmap(MControl* p, const CRect& rc, DWORD color);
    void RegisterFontFolder();
    // Stops the multimedia ticks and waits for a running one: nothing the tick reaches may go before.
    void StopMultimediaTicks();
    // Releases the back image, the window DC, the window timers, the lists, the image cache and the fonts.
    void ReleaseWindowData();
    // p and every control below it, each child list read under its own lock.
    static void CollectSubtree(MControl* p, std::vector<MControl*>& out);
    // A window-timer id that is none of the manager's own ids and no live record's id; 0 when none is free.
    UINT NextTimerID();
    // The mouse-move routing over a copy of the top-level list made by the caller (the raw-message walk's).
    BOOL RouteMouseMove(UINT nFlags, CPoint pt, const std::vector<MControl*>& snapshot);
    // Captures the mouse for the window during a press.
    void CaptureMouse();
    // Ends a left press: the capture is released and an armed drag disarmed.
    void ReleasePress();
    // As ReleasePress, when the system took the button's release (drag loop, window move): a pressed hover
    // control is released outside itself, so that it leaves its pressed state without a click.
    void CancelPress();

protected:
    MWindow* m_pDialog;
    BOOL m_bInitialized;
    HWND m_hWndPaint;
    HDC m_hDcPaint;
    COLORREF m_clrBack;
    COLORREF m_clrFrame;
    CRect m_rcCaption;
    int m_nMaxWidth;
    int m_nMaxHeight;
    int m_nMinWidth;
    int m_nMinHeight;
    CPoint m_ptDragLast;
    BOOL m_bDragArmed;
    HBITMAP m_hDragBitmap;
    BOOL m_bLayered;
    Gdiplus::Image* m_pBackImage;
    int m_nBackImageWidth;
    int m_nBackImageHeight;
    MShadow m_shadow;
    CString m_strLoadingText;
    int m_nLoadingAlpha;
    int m_nLoadingShown;
    int m_nLoadingTarget;
    CRect m_rcLoading;
    UINT m_uMTimerID;
    UINT m_uLastTimerID;
    BOOL m_bActive;
    BOOL m_bMouseTracking;
    BOOL m_bLButtonPressed;
    BOOL m_bDblClick;
    BOOL m_bRButtonPressed;
    BOOL m_bCaptured;
    BOOL m_bWndDrag;
    UINT m_uScrollVID;
    UINT m_uScrollHID;
    COLORREF m_clrDisabledText;
    MControl* m_pHoverControl;
    MControl* m_pFocusControl;
    int m_nTooltipCtrlID;
    HWND m_hWndTooltip;
    MAirBladder* m_pAirBladder;
    int m_nAirBladderOwner;
    std::vector<MControl*> m_vecAreas;
    std::vector<MControl*> m_vecControls;
    std::vector<MControl*> m_vecMTimerControls;
    CRITICAL_SECTION m_csAreaList;
    CRITICAL_SECTION m_csControlList;
    CRITICAL_SECTION m_csMTimerList;
    enumBackMode m_backMode;
    int m_nBackCorner;
    CRect m_rcCaret;
    BOOL m_bCaretOn;
    BOOL m_bCaretShown;
    MRichEdit* m_pCaretObject;
    std::map<CString, ImgResInfo*> m_imageFiles;
    std::map<UINT, ImgResInfo*> m_imageAppRes;
    std::map<UINT, ImgResInfo*> m_imageLibRes;
    CRITICAL_SECTION m_csImageCache;
    std::vector<TimerRecord*> m_timerRecords;
    CRITICAL_SECTION m_csTimerRecords;
    std::map<CString, Gdiplus::FontFamily*> m_fontFamilies;
    std::vector<HANDLE> m_memFonts;
    CRITICAL_SECTION m_csFonts;
    HFONT m_hLoadingFont;
    int m_nLoadingFontSize;
    // Private font collections whose families are in m_fontFamilies: a family taken from a private
    // collection is valid only while its collection lives, so they are kept until ClearTempFont.
    std::vector<Gdiplus::PrivateFontCollection*> m_fontCollections;
    // The off-screen bitmap of the last paint.
    PaintSurface m_paintSurface;
    // Threads waiting for m_csMTimerList: the multimedia tick, which holds it across its ticks, steps aside
    // while this is not 0, so the window's thread is never starved by a fast timer.
    volatile LONG m_nMTimerListWaiters;
    // Repaint requests made while a paint is pending: united here instead of each going to the window
    // system (a round trip), and painted with the next paint. A leaf lock.
    CRect m_rcPendingPaint;
    BOOL m_bPaintPending;
    CRITICAL_SECTION m_csPendingPaint;
    // The back image as drawn at the window's size over transparent black: each paint copies it instead of
    // drawing the image again (a frame back's scaled pieces cost many times the copy). Drawn again when the
    // image, its mode or the size change.
    PaintSurface m_backSurface;
    CSize m_backSurfaceSize;
    BOOL m_bBackRetained;
};

} // namespace DUI
