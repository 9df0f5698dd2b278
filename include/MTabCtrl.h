#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MControlFont.h"
#include "MPanel.h"

// The tab control: a strip of icon tabs along the top or the left edge, each with an optional page (a child
// control shown only while its tab is selected). An application inserts tabs with InsertItem, usually with
// a page made by CreatePanel("MTabLayout", ...) and filled with controls; selecting a tab (a press, or
// SetSelectItem) notifies the parent MNC_PRESSED with the new index in wParam, and a press on a tab button
// MNC_PARTCLICKED with the tab index. Only icons are drawn; a tab's text is its tooltip.
//
// Slide transitions: after EnableAnimateChangeTab(TRUE), a change of selection between two tabs that both
// have pages slides the old page out and the new one in, one step per multimedia tick. For the ticks to
// arrive the application registers the control (MControl::AddMTimer, SetRunTimer(TRUE)) and starts the
// manager's multimedia timer. The ticks run on the system's timer thread; the control only moves its offsets
// and asks for a repaint there.
namespace DUI {

enum TAB_TYPE {
    TAB_HORIZONTAL = 0, // tabs left to right along the top
    TAB_VERTICAL = 1,   // tabs top to bottom along the left edge
};

// One tab. A value record: it owns only its text; the icon belongs to the tab control and the page is a
// child of the tab control.
struct VEXIL_API TabItemInfo {
    BOOL bVisible;
    Gdiplus::Image* pIcon;
    int nFrameWidth;
    int nFrameHeight;
    int nFrameCount;
    CRect rcItem;    // host-window client coordinates; empty while the tab is hidden
    CString strText; // the tooltip
    UINT uID;
    CRect rcButton;   // relative to the tab control's top-left corner
    int nButtonState; // 0 normal, 1 hover, 2 pressed
    BOOL bTextTooltip;
    MControl* pPage;
};

struct TabSlideFrames;

class VEXIL_API MTabCtrl : public MControlFont {
public:
    MTabCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~MTabCtrl() override;

    // --- MObject / MControl / MControlFont operations overridden ---
    // Passes everything a page reports to the parent unchanged.
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    // A page's repaint request goes on to the parent (sender and flag unchanged).
    LONG OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    // During a slide: the old and the new page, each drawn once, pushed across by the slide offset.
    BOOL DrawSubControls(HDC& hdc, CRect rcPaint) override;
    // The empty part of the strip lets the mouse through to what lies behind.
    BOOL OnCheckMouseResponse(UINT nFlags, CPoint pt) override;
    // Raw window messages go on to the shown page, as a panel passes them to its children: without them a
    // rich edit on a page would never see the keys typed into it.
    LONG OnWindowMessage(UINT msg, UINT wParam, LONG lParam) override;
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlVisible(BOOL bVisible) override;
    void SetControlWndVisible(BOOL bVisible) override;
    // Multimedia-timer thread: one slide step.
    BOOL OnControlTimer() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    // Selects the tab under the point; returns 0 (the press is not consumed) unless a tab button took it.
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

public:
    // --- virtual operations added to MControlFont's ---
    virtual BOOL OnControlKeyUp(UINT vk, UINT nRepeat, UINT nModifier);

    // --- tabs ---
    // Appends a tab: its icon strip is loaded from the skin folder (frames -1 means 3; an icon that cannot
    // be loaded, or frames of 0 or below, gives no icon); width 0 takes the icon frame's width. Returns 1.
    int InsertItem(UINT id, const wchar_t* text, const wchar_t* image, MControl* page, int frames = -1,
                   int width = 0);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The live record, or null out of range. Valid until the next InsertItem or DeleteItem.
    TabItemInfo* GetItemInfo(int index);
    // Selects the tab (notifying MNC_PRESSED) and shows its page; returns the previous selection. An index
    // outside -1 .. count-1 changes nothing and returns the current selection.
    int SetSelectItem(int index);
    int GetSelectItem() const { return m_nSelectItem; }
    int GetCtrlHeight() const { return m_nCtrlHeight; }
    int GetCtrlWidth() const { return m_nCtrlWidth; }
    void SetTabCtrlHeight(int height) { m_nCtrlHeight = height; }
    void SetTabCtrlWidth(int width) { m_nCtrlWidth = width; }
    // Fits the tabs of a horizontal (vertical) strip: with min > 0 the strip is shared out between the tabs,
    // at most max and at least min each; with min 0 every tab is max.
    void SetItemWidth(int maxWidth, int minWidth, BOOL bRefresh);
    void SetItemHeight(int maxHeight, int minHeight, BOOL bRefresh);
    // Lays the tabs out again and shows the selected tab's page.
    void RefreshItems();
    void RefreshItemData();
    // Removes the tab and deletes its page.
    void DeleteItem(int index);
    BOOL SetItemText(int index, CString text);
    void SetItemVisible(int index, BOOL bVisible);
    BOOL GetItemVisible(int index);
    int GetItemID(int index);
    void SetLeftRightPading(int left, int right);
    void SetTopBottomPading(int top, int bottom);
    // FALSE hides every page; TRUE shows the selected tab's page.
    void SetTabCtrlVisible(BOOL bShow);
    BOOL PtInTabButton(CPoint pt, TabItemInfo& item);
    void SetTabTooltip(int index, CString text);
    void ClearTabTooltip() {}
    // A page for InsertItem: only "MTabLayout" is known (null for any other name). The page is appended to
    // this control's children, which own it.
    MControl* CreatePanel(const wchar_t* className, UINT id, CRect rc);
    void SetTabType(TAB_TYPE type) { m_tabType = type; }
    void EnableAnimateChangeTab(BOOL bEnable) { m_bAnimateChangeTab = bEnable; }
    // The rectangle each slide step asks to repaint; empty (the default) means the control's rectangle.
    void SetUpdataRect(CRect rc) { m_rcUpdate = rc; }
    BOOL IsSliding() const;

private:
    int InsertItem(int index, TabItemInfo& item);
    void SetAirBladderInfo(CRect, CString) {}

protected:
    void DrawControlHorizontal(HDC& hdc, CRect rcPaint);
    void DrawControlVertical(HDC& hdc, CRect rcPaint);

private:
    // The layout pass shared by RefreshItems and insertion; bInsert lays hidden tabs out like visible
    // ones, puts vertical tabs without gaps and resets every button state.
    void LayoutItems(bool bInsert);
    void PlaceButton(TabItemInfo& item);
    void Refit(BOOL bRefresh);
    void SyncPages();
    void ShowPage(MControl* page, BOOL bShow);
    void RequestRepaint(BOOL bRerender);
    bool HasPage(int index) const;
    CRect ButtonRect(const TabItemInfo& item) const;
    void StartSlide();
    // Either thread: the slide flag only.
    void StopSlide();
    // Window's thread: the pages drawn for the slide are released.
    void DropSlideFrames();

protected:
    TAB_TYPE m_tabType;
    std::vector<TabItemInfo> m_items;
    std::vector<CRect> m_separators;
    Gdiplus::Image* m_pSeparatorImage;
    Gdiplus::Image* m_pButtonImage;
    int m_nSeparatorWidth;
    int m_nSeparatorHeight;
    int m_nDefaultItemWidth;
    int m_nButtonWidth;
    int m_nButtonHeight;
    int m_nItemWidth;
    int m_nMaxItemWidth;
    int m_nMinItemWidth;
    int m_nCtrlHeight;
    int m_nItemHeight;
    int m_nMaxItemHeight;
    int m_nMinItemHeight;
    int m_nCtrlWidth;
    int m_nHoverItem;
    int m_nSelectItem;
    BOOL m_bAnimateChangeTab;
    int m_nPrevSelectItem;
    int m_nSlideSteps;
    volatile LONG m_nSlideOffsetX; // moved on the timer thread, read by the paint
    volatile LONG m_nSlideOffsetY;
    int m_nLeftSpace;
    int m_nRightSpace;
    int m_nTopSpace;
    int m_nBottomSpace;
    int m_nButtonPosMode;
    POSITION_ITEM m_posButtonX;
    POSITION_ITEM m_posButtonY;
    int m_nTooltipItem;
    CRect m_rcUpdate;

private:
    TabSlideFrames* m_pSlide; // the two pages as drawn at the start of the running slide
};

// A tab page: a panel that draws nothing of its own, does not lay out its children and lets the mouse through
// its empty area. Multimedia ticks descend into it while it is visible.
class VEXIL_API MTabLayout : public MPanel {
public:
    MTabLayout(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~MTabLayout() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    // The children as they are, without the panel's scroll offset.
    BOOL DrawSubControls(HDC& hdc, CRect rcPaint) override;
    // TRUE only over a child.
    BOOL OnCheckMouseResponse(UINT nFlags, CPoint pt) override;

protected:
    // Stores the rectangle only.
    void SetControlRect(CRect rc) override;
};

} // namespace DUI
