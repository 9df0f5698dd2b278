#pragma once

// The control model. MObject is what can own controls and receive their notifications (a dialog, a panel, a
// control); MControl is a drawn control: a rectangle in its window's client coordinates, child controls,
// mouse, key and timer handling, and a retained bitmap it draws its states into. An application derives its
// own controls from MControl (or MControlFont), draws them in DrawControl and reports to its parent with
// SendMessageW; the parent's OnMessage receives (control id, code, wParam, lParam). Everything runs on the
// window's thread, except OnControlTimer of controls registered with AddMTimer (the timer thread).

#include <windows.h>

#include <vector>

#include "MCodes.h"
#include "MGeometry.h"
#include "MString.h"
#include "VexilExport.h"

namespace DUI {

class PaintManager;
class MControl;

// A coordinate between two bounds: nType 0 an offset from an edge, 1 an offset from the centre,
// 2 a percentage of the span.
struct VEXIL_API POSITION_ITEM {
    int nType;
    BOOL bFromEnd;
    float fValue;
};

// Root of the control tree and the message face of the host windows: the two upward channels of the
// library are OnBaseMessage (a notification from a child) and OnControlUpdate (a repaint request).
class VEXIL_API MObject {
public:
    MObject() = default;
    MObject(const MObject&) = default;
    MObject& operator=(const MObject&) = default;

    virtual ~MObject();
    virtual BOOL IsClass(const wchar_t* name);
    virtual const wchar_t* GetClassNameW() const;
    virtual const wchar_t* GetObjectClass();
    virtual const wchar_t* BaseObjectClassName();
    virtual LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam);
    virtual LONG OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender);
};

// A node of the control tree. Children live in two lists (plain areas drawn under the control, and the
// children proper drawn over it), each under its own lock. The control keeps all its state frames side by
// side in one retained memory bitmap (frame i at columns i*width .. (i+1)*width-1).
class VEXIL_API MControl : public MObject {
public:
    MControl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE,
             BOOL bResponse = TRUE);
    // A control owns locks, GDI handles and its children: it is never copied.
    MControl(const MControl&) = delete;
    MControl& operator=(const MControl&) = delete;

    // --- virtual operations, in table order (after MObject's) ---
    ~MControl() override;
    const wchar_t* GetClassNameW() const override;
    virtual void InitControl(PaintManager* pManager);
    virtual BOOL PtInRect(CPoint pt);

protected:
    virtual void DrawControl(HDC& hdc, CRect rcPaint) = 0;

public:
    virtual BOOL DrawSubControls(HDC& hdc, CRect rcPaint);
    virtual BOOL IsDraw(CPoint pt);
    virtual void SetUpdate(BOOL bUpdate, DWORD dwParam);
    virtual BOOL SetControlFocus(BOOL bFocus);
    virtual void InitUI(CRect rc);
    virtual BOOL OnMousePointChange(CPoint& pt);
    virtual BOOL OnCheckMouseResponse(UINT nFlags, CPoint pt);
    virtual LONG OnWindowMessage(UINT msg, UINT wParam, LONG lParam);
    virtual LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam);

protected:
    virtual void SetControlRect(CRect rc);
    virtual void SetControlVisible(BOOL bVisible);
    virtual void SetControlWndVisible(BOOL bVisible);
    virtual void SetControlEnabled(BOOL bEnabled);
    // The multimedia tick, on the system's timer thread for a control registered with AddMTimer: it must not
    // wait for the window's thread (no SendMessage to it, no modal loop), create windows or add or remove
    // controls; it posts instead. Repaint requests are allowed.
    virtual BOOL OnControlTimer();
    // The drag image of a control that has SetDragDrop; the caller owns the bitmap. Null: no image.
    virtual HBITMAP GetControlDropBitmap();
    virtual BOOL OnControlMouseMove(UINT nFlags, CPoint pt);
    virtual BOOL OnControlSetCursor(UINT nFlags, CPoint pt);
    virtual BOOL OnControlLButtonDown(UINT nFlags, CPoint pt);
    virtual BOOL OnControlLButtonUp(UINT nFlags, CPoint pt);
    virtual BOOL OnControlLButtonDblClk(UINT nFlags, CPoint pt);
    virtual BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt);
    virtual BOOL OnControlRButtonDown(UINT nFlags, CPoint pt);
    virtual BOOL OnControlRButtonUp(UINT nFlags, CPoint pt);
    virtual BOOL OnControlRButtonDblClk(UINT nFlags, CPoint pt);
    virtual BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier);
    virtual void OnPositionChange();
    virtual void InvalidateRect(const RECT* prc, BOOL bErase);

public:
    // --- tree, state and drawing ---
    void SetManager(PaintManager* pManager);
    PaintManager* GetManager() const { return m_pManager; }
    MObject* GetParantObject() const { return m_pParent; }
    void SetParent(MObject* pParent) { m_pParent = pParent; }
    UINT GetControlID() const { return m_uID; }
    CRect GetRect() const { return m_rect; }
    void SetRect(CRect rc);
    void SetRect(int x, int y, int cx, int cy);
    void SetVisible(BOOL bVisible);
    void SetVisible(BOOL bVisible, BOOL bRedraw);
    BOOL IsVisible() const { return m_bVisible; }
    void SetEnabled(BOOL bEnabled);
    BOOL IsEnabled() const { return m_bEnabled; }
    BOOL IsParentVisible();
    void SetRresponse(BOOL bResponse) { m_bResponse = bResponse; }
    BOOL GetRresponse() const { return m_bResponse; }
    void SetTabStop(BOOL b) { m_bTabStop = b; }
    BOOL IsTabStop() const { return m_bTabStop; }
    void SetDragDrop(BOOL b) { m_bDragDrop = b; }
    BOOL IsDragDrop() const { return m_bDragDrop; }
    void SetRunTimer(BOOL b) { m_bRunTimer = b; }
    BOOL IsRunTimer() const { return m_bRunTimer; }
    BOOL IsFocused() const { return m_bFocused; }
    BOOL GetDblClk() const { return m_bDblClk; }
    BOOL GetUpdate() const { return m_bUpdate; }
    std::vector<MControl*>* GetControls() { return &m_controls; }
    // A copy of the child list taken under its lock, for walks that call the children outside it.
    std::vector<MControl*> GetControlsSnapshot();
    MControl* GetControl(UINT id);
    // Takes over a child of the application's own class: it gets this control's manager (InitControl
    // runs) and is appended to the children; this control deletes it (RemoveControl or the destructor).
    // Returns pChild.
    MControl* AddControl(MControl* pChild);
    LONG RemoveControl(MControl* pChild);
    void RemoveAllControl();
    void Draw(HDC& hdc, CRect rcPaint);
    void UpdateMemDC(HDC& hdc, int cx, int cy);
    void UpdateAnimateDC(HDC& hdc, int cx, int cy);
    void UpdateControl(BOOL bRerender, BOOL bForce);
    void UpdateControl(CRect rc, BOOL bForce, BOOL bRerender);
    void UpdateAControl(BOOL bFlag, BOOL bForce);
    // A notification to the parent's OnMessage, synchronously; returns the parent's answer.
    LONG SendMessageW(UINT code, UINT wParam, LONG lParam);

    // --- input descent, focus, tooltip, cursor, ticks ---
    BOOL OnMouseMove(UINT nFlags, CPoint pt);
    BOOL OnLButtonDown(UINT nFlags, CPoint pt);
    BOOL OnLButtonUp(UINT nFlags, CPoint pt);
    BOOL OnLButtonDblClk(UINT nFlags, CPoint pt);
    BOOL OnRButtonDown(UINT nFlags, CPoint pt);
    BOOL OnRButtonUp(UINT nFlags, CPoint pt);
    BOOL OnRButtonDblClk(UINT nFlags, CPoint pt);
    BOOL OnScroll(int nCount, UINT nDirection, CPoint pt);
    BOOL OnKeyDown(UINT vk, UINT nRepeat, UINT nModifier);
    BOOL OnKeyUp(UINT vk, UINT nRepeat, UINT nModifier);
    BOOL OnTimer();
    BOOL OnFocus(BOOL bFocus);
    BOOL IsFocusControl();
    MControl* GetFocusControl(MControl* pControl);
    MControl* GetNextFocusableControl(MControl* pControl);
    MControl* GetPrevFocusableControl(MControl* pControl);
    void SetTooltip(const wchar_t* text);
    void SetTooltip(CString text, CRect rc);
    void ClearTooltip();
    CString GetTooltip() const { return m_strTooltip; }
    void SetTooltipCtrlID(int) {}
    int GetTooltipCtrlID() const { return 0; }
    LONG SetCursorEx(const wchar_t* name);
    HBITMAP GetDropBitmap();
    // Registers this control for its manager's multimedia ticks (OnControlTimer on the timer thread).
    void AddMTimer();

    // The hot child, for the routing code of containers and tests. Null or a member of the child list.
    MControl* GetHotControl() const { return m_pHotControl; }
    HDC GetMemDC() const { return m_hMemDC; }
    HCURSOR GetCursor() const { return m_hCursor; }

protected:
    BOOL IsKeyDown() const { return m_bKeyDown; }
    BOOL UseImageECM() const { return m_bImageECM; }
    int PositionItem2Value(const POSITION_ITEM& item, int lo, int hi);

    // Every owner deletes a child through here: the child leaves the manager's records (hover, focus,
    // caret, tooltip, timers) before it and its subtree are destroyed.
    static void DestroyChild(MControl* pChild);

    MObject* m_pParent;
    PaintManager* m_pManager;
    UINT m_uID;
    CRect m_rect;
    BOOL m_bVisible;
    BOOL m_bEnabled;
    BOOL m_bDragDrop;
    BOOL m_bResponse;
    BOOL m_bTabStop;
    BOOL m_bDblClk;
    BOOL m_bMouseDown;
    BOOL m_bKeyDown;
    BOOL m_bFocused;
    UINT m_uAccelKey;
    UINT m_uAccelModifier;
    BOOL m_bUpdate;
    BOOL m_bAnimate;
    BOOL m_bRunTimer;
    BOOL m_bTimerActive;
    BOOL m_bImageECM;
    std::vector<MControl*> m_areas;
    std::vector<MControl*> m_controls;
    CRITICAL_SECTION m_csAreas;
    CRITICAL_SECTION m_csControls;
    MControl* m_pHotControl;
    int m_nMemWidth;
    int m_nMemHeight;
    HBITMAP m_hMemBitmap;
    HDC m_hMemDC;
    HGDIOBJ m_hOldMemBitmap;
    int m_nAnimateWidth;
    int m_nAnimateHeight;
    HBITMAP m_hAnimateBitmap;
    HDC m_hAnimateDC;
    HGDIOBJ m_hOldAnimateBitmap;
    CString m_strTooltip;
    HCURSOR m_hCursor;
    BOOL m_bTrackMouseOut;
    BOOL m_bNotifyDblClk;
    BOOL m_bNotifyKeyDown;
    BOOL m_bMouseOut;

    friend class PaintManager;
};

} // namespace DUI
