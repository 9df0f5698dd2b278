#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MControlFont.h"
#include "MEnums.h"
#include "MWindow.h"
#include "PaintManager.h"
#include "VexilExport.h"

// The owner-drawn pop-up menu. The application allocates a MenuWnd, creates its window at a screen point
// with Create (the window is made hidden: show it with ShowWindow), adds rows with AddMenu and
// AddSeparator, and receives a click as a posted message of its own choosing: (msg, 0, row id). The menu
// then closes its window; it also closes when it loses the activation. The application deletes the
// object after the window is gone. Everything runs on the menu window's thread.
namespace DUI {

class MenuWnd;

// One row of a menu: a title over four state frames (normal, hover, pressed or checked, disabled), a hover
// fill, a check state and a separator flag. A release inside notifies the parent MNC_CLICKED (0, 0).
class VEXIL_API MenuItem : public MControlFont {
public:
    MenuItem(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
             BOOL bEnabled = TRUE);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Closes the row's sub-menu window while that menu is alive and has one.
    ~MenuItem() override;
    const wchar_t* GetClassNameW() const override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    BOOL GetCheck() const { return m_bCheck; }
    // 0 for a row that is not checkable; the unchanged check while disabled; else the new check.
    BOOL SetCheck(BOOL bCheck);
    // Sets the check and its look whatever the row is.
    void SetControlCheck(BOOL bCheck);
    void SetSeparator(BOOL bSeparator) { m_bSeparator = bSeparator; }
    BOOL IsSeparator() const { return m_bSeparator; }
    BOOL IsPopup() const { return m_bPopup; }
    BOOL IsHover() const { return m_state == 1; }
    MenuWnd* GetPopupMenu() const { return m_pPopupMenu; }
    // Not owned.
    void SetPopupMenu(MenuWnd* pMenu) { m_pPopupMenu = pMenu; }
    void SetFrameWidth(int nWidth) { m_nFrameWidth = nWidth; }
    CString GetGroupName() const { return m_strGroupName; }
    void SetGroupName(CString name) { m_strGroupName = name; }
    CString GetValue() const { return m_strValue; }
    CString GetGroupValue() const { return CString(); }
    int ResetGroupCheck() { return 1; }
    MenuWnd* GetParentMenu() const { return nullptr; }
    void ShowPopupMenu() {}
    int GetState() const { return m_state; }
    // The text inset and the hover look the menu hands to its rows (the image is not owned).
    void SetTextIndent(int nIndent) { m_nTextIndent = nIndent; }
    void SetHoverLook(Gdiplus::Image* pImage, int nWidth, int nHeight, Gdiplus::Color crHover);
    // Used by the menu's item-state records: a title replaced without the check of SetTitle.
    void ApplyTitle(const CString& title);

protected:
    int m_state; // 0 normal, 1 hover, 2 pressed or check set, 3 disabled
    BOOL m_bCheck;
    BOOL m_bCheckable;
    BOOL m_bSeparator;
    BOOL m_bPopup;
    MenuWnd* m_pPopupMenu;
    int m_nTextIndent;
    int m_nFrameWidth;
    CString m_strGroupName;
    CString m_strValue;
    Gdiplus::Color m_crHover;
    Gdiplus::Image* m_pHoverImage;
    int m_nHoverImageWidth;
    int m_nHoverImageHeight;

    friend class MenuWnd;
};

// A state change for the row whose title is `name` (exactly). Set with the menu's SetItem... setters; a
// record acts at once on a row that exists, on a matching row added later, and again at InitUI.
struct VEXIL_API MenuItemState {
    UINT key;
    CString name;
    CString title; // empty: unchanged
    BOOL visible;
    BOOL enable;
    int check; // -1: unchanged
};

class VEXIL_API MenuWnd : public MWindow, public MObject {
public:
    explicit MenuWnd(MObject* pParent = nullptr);
    MenuWnd(const MenuWnd&) = delete;
    MenuWnd& operator=(const MenuWnd&) = delete;

    // --- virtual operations, in table order (after MWindow's) ---
    // Deletes the rows and the hover image; does not destroy the window.
    ~MenuWnd() override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    virtual MObject* GetParent();
    // Applies the item-state records to the rows there are.
    virtual void InitUI(CRect rcClient);
    virtual void UISize(CRect rcClient);
    // Posts (msg, wParam, id) to the owner window; code MNC_CLICKED also closes the menu. Returns 1.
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
    // Returns 1; the menu never deletes itself: the application deletes it once its window is gone.
    virtual BOOL PostNcDestroy();
    virtual BOOL OnDestroy();

    // --- the message face (MObject): no class name ---
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    LONG OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) override;

    // Create the (hidden) window at the screen point pt; TRUE when it exists. The first form sets the
    // menu's dark back colours, the second a skin back image with its mode and corner, the third keeps
    // the current width.
    BOOL Create(HWND hOwner, CPoint pt, UINT msg, int nWidth);
    BOOL Create(HWND hOwner, CPoint pt, UINT msg, CString backImage, int nCorner, int nWidth,
                enumBackMode mode);
    BOOL Create(HWND hOwner, CPoint pt, UINT msg);
    using MWindow::Create;

    // A row with a PNG resource image (resID -1: none) or a skin image file; returns -1.
    int AddMenu(CString text, UINT id, int resID, int = 0, int = 0);
    int AddMenu(CString text, UINT id, CString image, int = 0, int = 0);
    int AddSeparator(UINT id, CString image);
    void SetItemTitle(CString name, CString title);
    void SetItemVisible(CString name, BOOL bVisible);
    // Only FALSE acts: it disables the row.
    void SetItemEnable(CString name, BOOL bEnable);
    // Acts on checkable rows only (rows made by AddMenu are not).
    void SetItemCheck(CString name, int check);
    // Lays the rows out top to bottom and sizes the window to them.
    void SetMenuPoint();
    // Posts (msg, wParam, lParam) to the owner window; code MNC_CLICKED closes the menu. Returns 1.
    LONG SendMessageToParent(UINT id, UINT code, UINT wParam, LONG lParam);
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

    PaintManager& GetPaintManager() { return m_pm; }
    UINT GetNotifyMessage() const { return m_uNotifyMsg; }
    HWND GetOwnerWindow() const { return m_hOwner; }
    int GetMenuWidth() const { return m_nMenuWidth; }
    const std::vector<MenuItemState>& GetItemStates() const { return m_itemStates; }

    // TRUE while pMenu is a constructed, not yet destroyed menu.
    static BOOL IsLiveMenu(MenuWnd* pMenu);

protected:
    void SetupRegion(int nRadius);
    // Creates the window at pt with the current width (all three Create forms end here).
    BOOL CreateMenuWindow(HWND hOwner, CPoint pt);
    MenuItem* AddRow(CString text, UINT id);
    void AddState(const MenuItemState& state);
    // Applies one record to the row it names, if any; FALSE when there is none.
    BOOL ApplyState(const MenuItemState& state);
    // Applies the records that name the new row.
    void ApplyStates(MenuItem* pRow);

    MObject* m_pOwner;
    PaintManager m_pm;
    COLORREF m_clrTransKey;
    int m_nAlpha;
    UINT m_uNotifyMsg;
    CString m_strFontName;
    int m_nFontSize;
    int m_nFontStyle;
    int m_nTextIndent;
    int m_nRowHeight;
    int m_nMenuWidth;
    int m_nItemFrameWidth;
    int m_nTopMargin;
    int m_nBottomMargin;
    HWND m_hOwner;
    Gdiplus::Image* m_pHoverImage;
    int m_nHoverImageWidth;
    int m_nHoverImageHeight;
    Gdiplus::Color m_crHover;
    std::vector<MenuItemState> m_itemStates;

private:
    // Depth of OnWindowPosChanged: the frame refresh it asks for and the size it resends arrive here again.
    int m_nPosChangedDepth;
};

} // namespace DUI
