#pragma once

#include <windows.h>

#include <vector>

#include "MControl.h"
#include "MEnums.h"
#include "MGeometry.h"
#include "MString.h"
#include "MWindow.h"
#include "PaintManager.h"
#include "VexilExport.h"

namespace DUI {

// A window that hosts a tree of drawn controls: the base of an application's main and modal windows.
// The dialog is a native window (MWindow) and, as an MObject, the parent of its top-level controls: their
// notifications arrive at OnMessage and their repaint requests go to the embedded paint manager.
// Build the controls in InitUI, lay them out again in UISize, close with DoOK ... DoNo.
class VEXIL_API MDialog : public MWindow, public MObject {
public:
    MDialog();
    MDialog(const MDialog&) = delete;
    MDialog& operator=(const MDialog&) = delete;

    // --- virtual operations, in table order (after MWindow's) ---
    ~MDialog() override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnDestroyMessage(HWND hWnd) override;
    virtual POINT GetAirBladderPoint(MControl* pControl, UINT type);
    virtual void OnMinimize();
    virtual void OnMaximize();
    virtual void InitUI(CRect rcClient);
    virtual void UISize(CRect rcClient);
    virtual LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam);
    virtual LONG OnUserCloseWindow(UINT wParam, LONG lParam);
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
    virtual BOOL OnDestroy();
    virtual BOOL PostNcDestroy();

    // --- the message face (MObject) ---
    const wchar_t* GetClassNameW() const override;
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    LONG OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) override;

    // --- controls ---
    // Controls built from class names by the factories (null for a name no factory builds) and controls of
    // the application's own classes (AddControl, AddArea: p must come from new). The dialog owns them all and
    // deletes them with its window; each returns the control.
    MControl* CreateArea(const wchar_t* name, UINT id, CRect rc, const wchar_t* text = nullptr,
                         int nFlag1 = TRUE, int nFlag2 = TRUE);
    MControl* CreateControl(const wchar_t* name, UINT id, CRect rc, const wchar_t* text = nullptr,
                            int nFlag1 = TRUE, int nFlag2 = TRUE);
    MControl* AddControl(MControl* p);
    MControl* AddArea(MControl* p);
    MControl* GetControl(UINT id);
    std::vector<MControl*>* GetControls();
    void SetFocusControl(MControl* p);

    // --- background and window look ---
    BOOL LoadBKImage(CString file);
    BOOL LoadBKImage(UINT resID, CString type);
    void SetBackMode(enumBackMode mode, int nCorner);
    void SetScrollResID(UINT vertical, UINT horizontal);
    void SetLayeredWindow(BOOL bLayered);
    void EnableWndDrag(BOOL bEnable);
    void SetCaptionRect(CRect rc);
    void SetupBackTranslucent();
    void SetTransparentKey(COLORREF clr) { m_clrTransKey = clr; }
    COLORREF GetTransparentKey() const { return m_clrTransKey; }
    void SetAlpha(int nAlpha) { m_nAlpha = nAlpha; }
    int GetAlpha() const { return m_nAlpha; }
    void SetWindowMaxSize(int cx, int cy);
    void SetWindowMinSize(int cx, int cy);

    // --- drop shadow ---
    void CreateShadow(int bShow, bool bForce);
    BOOL SetSize(int nSize);
    BOOL SetSharpness(UINT nSharpness);
    BOOL SetDarkness(UINT nDarkness);
    BOOL SetPosition(int x, int y);
    BOOL SetShadowColor(DWORD clr);
    void SetShadowImage(const wchar_t* path, CRect rcCorner);
    void SetShadowImage(UINT uResID, CRect rcCorner);
    void SetShadowShow(BOOL bShow);

    // --- loading message, tooltip, bubble, timers ---
    void SetMessage(CString text, CRect rc, int nFontSize);
    void SetProgress(int nProgress, CString text, CRect rc);
    void SetTooltip(CString text, CRect rc);
    void ClearTooltip();
    void SetTooltipCtrlID(int id) { m_nTooltipCtrlID = id; }
    int GetTooltipCtrlID() const { return m_nTooltipCtrlID; }
    BOOL SetAirBladderMsg(const wchar_t* text, POINT pt, AIRBLADDER_TYPE type);
    // Multimedia ticks for the controls that call AddMTimer, on the timer thread (see MControl).
    void SetMTimer(UINT uPeriod);
    void KillMTimer(UINT id);

    // --- closing with an end code: posted, so ShowModal returns MEC_OK, MEC_CANCEL, MEC_CLOSE, MEC_YES or
    // MEC_NO once the message loop reaches it ---
    void DoOK();
    void DoCancel();
    void DoClose();
    void DoYes();
    void DoNo();

    PaintManager& GetPaintManager() { return m_pm; }
    CRect GetClientRectCache() const { return m_rcClient; }

protected:
    void SetupRegion(int nRadius);

    PaintManager m_pm;
    COLORREF m_clrTransKey;
    int m_nAlpha;
    int m_nTooltipCtrlID;
    CRect m_rcClient;

private:
    void PostEndCode(UINT code);
};

} // namespace DUI
