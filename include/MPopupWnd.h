#pragma once

#include <windows.h>

#include "MControl.h"
#include "MEnums.h"
#include "MGeometry.h"
#include "MString.h"
#include "MWindow.h"
#include "PaintManager.h"
#include "VexilExport.h"

namespace DUI {

// The base of pop-up windows that belong to a control (a drop-down list, a menu): a tool window hosting
// drawn controls that closes itself as soon as it loses activation and reports to its owner control.
class VEXIL_API MPopupWnd : public MWindow, public MObject {
public:
    MPopupWnd();
    MPopupWnd(const MPopupWnd&) = delete;
    MPopupWnd& operator=(const MPopupWnd&) = delete;

    // --- virtual operations, in table order (after MWindow's) ---
    ~MPopupWnd() override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    virtual MObject* GetParent();
    virtual void InitUI(CRect rcClient);
    virtual void UISize(CRect rcClient);
    virtual LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam);
    virtual LONG OnUserCloseWindow(UINT wParam, LONG lParam);
    virtual void CloseWindow();
    virtual BOOL OnCreate(CREATESTRUCTW* pCreate);
    virtual BOOL OnSize(UINT nType, int cx, int cy);
    virtual BOOL OnMouseMove(UINT nFlags, CPoint pt);
    virtual BOOL OnMouseLeave(UINT nFlags, LONG lParam);
    virtual BOOL OnMouseHover(UINT nFlags, LONG lParam);
    virtual BOOL OnMouseWheel(UINT nFlags, short nDelta, CPoint pt);
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint pt);
    virtual BOOL OnLButtonUp(UINT nFlags, CPoint pt);
    virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint pt);
    virtual BOOL OnRButtonDown(UINT nFlags, CPoint pt);
    virtual BOOL OnRButtonUp(UINT nFlags, CPoint pt);
    virtual BOOL OnRButtonDblClk(UINT nFlags, CPoint pt);
    virtual BOOL OnKeyDown(UINT vk, UINT nRepeat, UINT nFlags);
    virtual BOOL OnNcHitTest(CPoint pt);
    virtual BOOL OnGetMinMaxInfo(MINMAXINFO* pInfo);
    virtual BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* pParams);
    virtual BOOL OnNcActivate(BOOL bActive);
    virtual BOOL OnWindowPosChanging(WINDOWPOS* pPos);
    virtual BOOL OnWindowPosChanged(WINDOWPOS* pPos);
    virtual BOOL OnPaint();
    virtual void OnTimer(UINT id);
    virtual BOOL OnNcPaint();
    virtual BOOL OnClose();
    virtual BOOL PostNcDestroy();
    virtual BOOL OnDestroy();

    // --- the message face (MObject): no class name ---
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    LONG OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) override;

    void SetParent(MObject* pOwner) { m_pOwner = pOwner; }
    MControl* CreateArea(const wchar_t* name, UINT id, CRect rc, const wchar_t* text = nullptr,
                         int nFlag1 = TRUE, int nFlag2 = TRUE);
    MControl* CreateControl(const wchar_t* name, UINT id, CRect rc, const wchar_t* text = nullptr,
                            int nFlag1 = TRUE, int nFlag2 = TRUE);
    MControl* GetControl(UINT id);
    BOOL LoadBKImage(CString file);
    BOOL LoadBKImage(UINT resID, CString type);
    void SetBackMode(enumBackMode mode, int nCorner);
    void SetScrollResID(UINT vertical, UINT horizontal);
    void SetLayeredWindow(BOOL bLayered);
    void SetupBackTranslucent();
    void SetTransparentKey(COLORREF clr) { m_clrTransKey = clr; }
    COLORREF GetTransparentKey() const { return m_clrTransKey; }
    void SetAlpha(int nAlpha) { m_nAlpha = nAlpha; }
    int GetAlpha() const { return m_nAlpha; }
    // The owner control's OnMessage(0, msg, wParam, lParam); 0 without an owner.
    BOOL SendMessageToParent(UINT msg, UINT wParam, LONG lParam);

    PaintManager& GetPaintManager() { return m_pm; }

protected:
    void SetupRegion(int nRadius);

    MObject* m_pOwner;
    PaintManager m_pm;
    COLORREF m_clrTransKey;
    int m_nAlpha;

private:
    // Depth of OnWindowPosChanged: the frame refresh it asks for and the size it resends arrive here again.
    int m_nPosChangedDepth;
};

} // namespace DUI
