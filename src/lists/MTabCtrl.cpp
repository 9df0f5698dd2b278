// MTabCtrl: tabs, layout, selection and pages, pointer handling. Drawing and the slide are in
// MTabCtrlDraw.cpp.
#include "MTabCtrl.h"

#include <algorithm>
#include <cwchar>

#include "ListWalk.h"
#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "TabSlide.h"
#include "controls/SkinImages.h"

namespace DUI {

// An index of -1 means no tab. Sizes left at 0 mean not yet known, and LayoutItems fills them from
// the first tab it places.
MTabCtrl::MTabCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_tabType(TAB_HORIZONTAL),
      m_pSeparatorImage(nullptr), m_pButtonImage(nullptr), m_nSeparatorWidth(0), m_nSeparatorHeight(0),
      m_nDefaultItemWidth(0), m_nButtonWidth(0), m_nButtonHeight(0), m_nItemWidth(0), m_nMaxItemWidth(0),
      m_nMinItemWidth(0), m_nCtrlHeight(0), m_nItemHeight(0), m_nMaxItemHeight(0), m_nMinItemHeight(0),
      m_nCtrlWidth(0), m_nHoverItem(-1), m_nSelectItem(-1), m_bAnimateChangeTab(FALSE), m_nPrevSelectItem(-1),
      m_nSlideSteps(10), m_nSlideOffsetX(0), m_nSlideOffsetY(0), m_nLeftSpace(0), m_nRightSpace(0),
      m_nTopSpace(0), m_nBottomSpace(0),
      m_nButtonPosMode(0), m_posButtonX{0, FALSE, 0.0f}, m_posButtonY{0, FALSE, 0.0f}, m_nTooltipItem(-1),
      m_pSlide(nullptr) {}

// The control owns the slide, the tab icons and the two shared images. The pages are not deleted
// here, although the tabs point to them.
MTabCtrl::~MTabCtrl() {
    delete m_pSlide;
    for (TabItemInfo& item : m_items)
        delete item.pIcon;
    delete m_pSeparatorImage;
    delete m_pButtonImage;
}

// ---- messages and repaint requests ----

LONG MTabCtrl::OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return OnMessage(id, code, wParam, lParam);
}

// Messages climb the tree: a child's message enters through OnBaseMessage, comes here and goes on
// to the parent with its own id. Without a parent the answer is 0.
LONG MTabCtrl::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return m_pParent ? m_pParent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

LONG MTabCtrl::OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) {
    return m_pParent ? m_pParent->OnControlUpdate(rc, bRerender, pSender) : 0;
}

void MTabCtrl::RequestRepaint(BOOL bRerender) {
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, bRerender, this);
}

// ---- tabs ----

int MTabCtrl::InsertItem(UINT id, const wchar_t* text, const wchar_t* image, MControl* page, int frames,
                         int width) {
    TabItemInfo item = {};
    item.bVisible = TRUE;
    item.uID = id;
    item.strText = text ? text : L"";
    // A frame count of -1 selects the default of 3, while 0 or any other negative count leaves the
    // tab without an icon.
    item.nFrameCount = frames == -1 ? 3 : frames;
    item.pPage = page;
    if (item.nFrameCount > 0) {
        Gdiplus::Image* icon = LoadSkinImage(image);
        const int frameWidth = ImageFrameWidth(icon, item.nFrameCount);
        // The tab takes ownership only of an icon with a usable frame width; otherwise the image
        // is freed at once and the frame sizes stay 0.
        if (frameWidth > 0) {
            item.pIcon = icon;
            item.nFrameWidth = frameWidth;
            item.nFrameHeight = static_cast<int>(icon->GetHeight());
        } else {
            delete icon;
        }
    }
    // An explicit width wins, then the icon's frame width, then the default: width 0 with a 40
    // pixel frame and a default of 80 gives 40. LayoutItems may later read this width from rcItem
    // as the size for every tab.
    const int w = width != 0 ? width : (item.nFrameWidth != 0 ? item.nFrameWidth : m_nDefaultItemWidth);
    item.rcItem = CRect(m_rect.left, m_rect.top, m_rect.left + w, m_rect.bottom);
    return InsertItem(-1, item);
}

int MTabCtrl::InsertItem(int index, TabItemInfo& item) {
    // Separators sit between tabs, so the first tab adds none and each later one adds a slot. An
    // index of -1, or one at or past the end, appends.
    if (!m_items.empty())
        m_separators.push_back(CRect());
    if (index >= 0 && index < static_cast<int>(m_items.size()))
        m_items.insert(m_items.begin() + index, item);
    else
        m_items.push_back(item);
    LayoutItems(true);
    if (m_tabType == TAB_VERTICAL)
        SetItemHeight(m_nMaxItemHeight, m_nMinItemHeight, TRUE);
    else
        SetItemWidth(m_nMaxItemWidth, m_nMinItemWidth, TRUE);
    // SetItemWidth and SetItemHeight return early when the fitted span is unchanged, so the
    // repaint is requested here in any case.
    RequestRepaint(TRUE);
    return 1;
}

TabItemInfo* MTabCtrl::GetItemInfo(int index) {
    // The pointer returned leads into m_items itself; inserting or deleting a tab can leave it
    // dangling, so it should not be kept.
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return &m_items[index];
}

bool MTabCtrl::HasPage(int index) const {
    return index >= 0 && index < static_cast<int>(m_items.size()) && m_items[index].pPage != nullptr;
}

int MTabCtrl::SetSelectItem(int index) {
    // An index of -1 is accepted and clears the selection. Whether the call is refused or carried
    // out, the result is the index that was selected before it.
    if (index < -1 || index >= GetItemCount() || index == m_nSelectItem)
        return m_nSelectItem;
    const int old = m_nSelectItem;
    m_nPrevSelectItem = old;
    m_nSelectItem = index;
    m_nHoverItem = -1;
    // The parent hears of every change, including those made by program. At this point
    // m_nSelectItem is already new but the pages have not been switched, and -1 arrives as the
    // largest UINT.
    if (m_pParent)
        m_pParent->OnBaseMessage(m_uID, MNC_PRESSED, static_cast<UINT>(index), 0);
    // A new selection restarts a running slide from its first step, with its pages drawn afresh.
    StopSlide();
    DropSlideFrames();
    // A slide needs a page at both ends, so the first selection from -1 switches at once. The
    // offsets are zeroed before StartSlide so that it does not begin at an earlier slide's
    // position.
    if (m_bAnimateChangeTab && HasPage(old) && HasPage(index)) {
        InterlockedExchange(&m_nSlideOffsetX, 0);
        InterlockedExchange(&m_nSlideOffsetY, 0);
        StartSlide();
    }
    SyncPages();
    RequestRepaint(FALSE);
    return old;
}

void MTabCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    StopSlide();
    DropSlideFrames();
    // The page pointer is saved first because erase destroys the entry that holds it.
    MControl* page = m_items[index].pPage;
    delete m_items[index].pIcon;
    m_items.erase(m_items.begin() + index);
    if (page)
        RemoveControl(page);
    // Tabs behind the deleted one move down an index, so a remembered index at or after it no
    // longer names the same tab.
    if (m_nTooltipItem >= index)
        m_nTooltipItem = -1;
    // Refit only recalculates the span here; RefreshItems then does the layout once, even if the
    // span did not change.
    Refit(FALSE);
    RefreshItems();
}

BOOL MTabCtrl::SetItemText(int index, CString text) {
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items[index].strText = text;
    return TRUE;
}

void MTabCtrl::SetItemVisible(int index, BOOL bVisible) {
    if (index < 0 || index >= GetItemCount())
        return;
    m_items[index].bVisible = bVisible;
    RefreshItems();
}

BOOL MTabCtrl::GetItemVisible(int index) {
    return index >= 0 && index < GetItemCount() ? m_items[index].bVisible : 0;
}

int MTabCtrl::GetItemID(int index) {
    return index >= 0 && index < GetItemCount() ? static_cast<int>(m_items[index].uID) : 0;
}

// The spaces are only stored. They take effect at the next fit and layout, for example through
// SetControlRect.
void MTabCtrl::SetLeftRightPading(int left, int right) {
    m_nLeftSpace = left;
    m_nRightSpace = right;
}

void MTabCtrl::SetTopBottomPading(int top, int bottom) {
    m_nTopSpace = top;
    m_nBottomSpace = bottom;
}

MControl* MTabCtrl::CreatePanel(const wchar_t* className, UINT id, CRect rc) {
    // Only the exact name MTabLayout creates a page. The page gets its manager before it enters
    // the list under the lock, so a walk over the list finds it set up. It belongs to a tab only
    // once it is passed to InsertItem.
    if (!className || std::wcscmp(className, L"MTabLayout") != 0)
        return nullptr;
    MTabLayout* page = new MTabLayout(this, id, rc, TRUE);
    if (m_pManager)
        page->SetManager(m_pManager);
    ScopedLock lock(m_csControls);
    m_controls.push_back(page);
    return page;
}

// ---- fitting and layout ----

namespace {

// The fitted span: max, or with min > 0 the share of each tab limited to max and raised to min.
int FitSpan(int maxSpan, int minSpan, int available, int count) {
    // With 500 available, a maximum of 150 and a minimum of 60, 4 tabs get 125 each; 10 tabs would
    // get 50 and are raised to 60, overrunning the strip. The count divides, so callers return
    // first when there are no tabs.
    if (minSpan <= 0)
        return maxSpan;
    const int fit = available / count;
    return std::max(std::min(fit, maxSpan), minSpan);
}

} // namespace

void MTabCtrl::SetItemWidth(int maxWidth, int minWidth, BOOL bRefresh) {
    // The limits are kept even with no tabs, so that the first insertion can fit to them.
    m_nMaxItemWidth = maxWidth;
    m_nMinItemWidth = minWidth;
    if (m_items.empty())
        return;
    const int w = FitSpan(maxWidth, minWidth, m_rect.Width() - m_nLeftSpace - m_nRightSpace, GetItemCount());
    // An unchanged width skips the refresh even when bRefresh is set, so callers that need a new
    // layout regardless call RefreshItems themselves.
    if (w == m_nItemWidth)
        return;
    m_nItemWidth = w;
    if (bRefresh)
        RefreshItems();
}

void MTabCtrl::SetItemHeight(int maxHeight, int minHeight, BOOL bRefresh) {
    m_nMaxItemHeight = maxHeight;
    m_nMinItemHeight = minHeight;
    if (m_items.empty())
        return;
    const int h =
        FitSpan(maxHeight, minHeight, m_rect.Height() - m_nTopSpace - m_nBottomSpace, GetItemCount());
    if (h == m_nItemHeight)
        return;
    m_nItemHeight = h;
    if (bRefresh)
        RefreshItems();
}

void MTabCtrl::Refit(BOOL bRefresh) {
    if (m_tabType == TAB_VERTICAL)
        SetItemHeight(m_nMaxItemHeight, m_nMinItemHeight, bRefresh);
    else
        SetItemWidth(m_nMaxItemWidth, m_nMinItemWidth, bRefresh);
}

// Stores the button relative to the control's corner, which ButtonRect adds back. It reads rcItem,
// so the tab must be placed first. In modes below 2 the button sits 3 pixels from the right edge
// and 6 down: a 16 pixel button in a 100 pixel tab at offset 0 starts at 81.
void MTabCtrl::PlaceButton(TabItemInfo& item) {
    if (!m_pButtonImage)
        return;
    const bool vertical = m_tabType == TAB_VERTICAL;
    const int across = vertical ? m_nCtrlWidth : m_nItemWidth;
    const int down = vertical ? m_nItemHeight : m_nCtrlHeight;
    const int left = item.rcItem.left - m_rect.left;
    const int top = item.rcItem.top - m_rect.top;
    CPoint corner;
    if (m_nButtonPosMode < 2) {
        corner = CPoint(left + across - m_nButtonWidth - 3, top + 6);
    } else {
        corner = CPoint(left + PositionItem2Value(m_posButtonX, 0, across),
                        top + 3 + PositionItem2Value(m_posButtonY, 0, down));
    }
    item.rcButton = CRect(corner.x, corner.y, corner.x + m_nButtonWidth, corner.y + m_nButtonHeight);
}

// Walks the tabs from the padded corner, moving x or y along. With bInsert, button states are
// reset and hidden tabs are placed like visible ones. Horizontally, with a left space of 5, tabs
// of 100 and separators of 2, the tabs start at 5, 107 and 209.
void MTabCtrl::LayoutItems(bool bInsert) {
    int x = m_rect.left + m_nLeftSpace;
    int y = m_rect.top + m_nTopSpace;
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        TabItemInfo& item = m_items[i];
        const bool hasSeparator =
            i + 1 < count && m_pSeparatorImage && i < static_cast<int>(m_separators.size());
        if (bInsert)
            item.nButtonState = 0;
        // A hidden tab gets an empty rectangle, which no point can hit, and x and y stay put, so
        // the following tabs close the gap.
        if (!item.bVisible && !bInsert) {
            item.rcItem = CRect();
            if (i < static_cast<int>(m_separators.size()))
                m_separators[i] = CRect();
            continue;
        }
        if (m_tabType == TAB_HORIZONTAL) {
            if (m_nItemWidth == 0)
                m_nItemWidth = item.rcItem.Width();
            if (m_nCtrlHeight == 0)
                m_nCtrlHeight = item.nFrameHeight;
            item.rcItem = CRect(x, y, x + m_nItemWidth, y + m_nCtrlHeight);
            x += m_nItemWidth;
            if (hasSeparator) {
                m_separators[i] = CRect(x, y, x + m_nSeparatorWidth, y + m_nSeparatorHeight);
                x += m_nSeparatorWidth;
            }
        } else if (m_tabType == TAB_VERTICAL) {
            if (m_nItemHeight == 0)
                m_nItemHeight = item.nFrameHeight;
            if (m_nCtrlWidth == 0)
                m_nCtrlWidth = item.rcItem.Width();
            item.rcItem = CRect(x, y, x + m_nCtrlWidth, y + m_nCtrlHeight);
            y += m_nCtrlHeight + (bInsert ? 0 : 1);
            if (hasSeparator) {
                m_separators[i] = CRect(x, y, x + m_nSeparatorWidth, y + m_nSeparatorHeight);
                y += m_nSeparatorHeight;
            }
        } else {
            continue; // an unknown orientation keeps its rectangles
        }
        PlaceButton(item);
    }
}

void MTabCtrl::RefreshItems() {
    LayoutItems(false);
    const int count = GetItemCount();
    // When the selected index falls off the end, the last visible tab takes over: with tab 2 of
    // three selected and deleted, tab 1 is chosen if visible. The parent is not notified. This
    // must come before SyncPages, which shows the page of m_nSelectItem.
    if (m_nSelectItem >= count) {
        m_nSelectItem = -1;
        for (int i = count - 1; i >= 0; --i) {
            if (m_items[i].bVisible) {
                m_nSelectItem = i;
                break;
            }
        }
    }
    if (m_nHoverItem >= count)
        m_nHoverItem = -1;
    SyncPages();
    RequestRepaint(TRUE);
}

// An enabled control gets the normal refresh. A disabled vertical strip shrinks to its first tab,
// while visible tabs in other orientations keep their rectangles. Selection and pages are left
// alone.
void MTabCtrl::RefreshItemData() {
    if (m_bEnabled) {
        RefreshItems();
        return;
    }
    const int x = m_rect.left + m_nLeftSpace;
    int y = m_rect.top + m_nTopSpace;
    for (size_t i = 0; i < m_items.size(); ++i) {
        TabItemInfo& item = m_items[i];
        if (!item.bVisible) {
            item.rcItem = CRect();
            if (i < m_separators.size())
                m_separators[i] = CRect();
            continue;
        }
        if (m_tabType != TAB_VERTICAL)
            continue;
        if (m_nItemHeight == 0)
            m_nItemHeight = item.nFrameHeight;
        if (m_nCtrlWidth == 0)
            m_nCtrlWidth = item.rcItem.Width();
        item.rcItem = i == 0 ? CRect(x, y, x + m_nCtrlWidth, y + m_nCtrlHeight) : CRect();
        y += m_nCtrlHeight + 1;
    }
    RequestRepaint(TRUE);
}

// ---- pages ----

void MTabCtrl::ShowPage(MControl* page, BOOL bShow) {
    // The negations compare the two flags as true or false, so a page already in the wanted state
    // causes no repaint.
    if (!page || !page->IsVisible() == !bShow)
        return;
    page->SetVisible(bShow, FALSE);
    if (MObject* parent = page->GetParantObject())
        parent->OnControlUpdate(page->GetRect(), TRUE, page);
}

// A selection of -1 matches no tab, so every page is hidden.
void MTabCtrl::SyncPages() {
    for (size_t i = 0; i < m_items.size(); ++i)
        ShowPage(m_items[i].pPage, static_cast<int>(i) == m_nSelectItem);
}

// Hiding covers all pages but keeps m_nSelectItem, so showing again brings back just the selected
// page.
void MTabCtrl::SetTabCtrlVisible(BOOL bShow) {
    if (bShow) {
        SyncPages();
        return;
    }
    for (TabItemInfo& item : m_items)
        ShowPage(item.pPage, FALSE);
}

void MTabCtrl::SetControlRect(CRect rc) {
    // The rectangle must be stored before Refit, which divides its width or height among the tabs.
    m_rect = rc;
    Refit(FALSE);
    RefreshItems();
}

void MTabCtrl::SetControlVisible(BOOL bVisible) {
    m_bVisible = bVisible;
    SetTabCtrlVisible(bVisible);
}

void MTabCtrl::SetControlWndVisible(BOOL) {}

// ---- pointer and keys ----

CRect MTabCtrl::ButtonRect(const TabItemInfo& item) const {
    CRect rc = item.rcButton;
    rc.OffsetRect(m_rect.left, m_rect.top);
    return rc;
}

BOOL MTabCtrl::PtInTabButton(CPoint pt, TabItemInfo& item) {
    return ButtonRect(item).PtInRect(pt);
}

void MTabCtrl::SetTabTooltip(int index, CString text) {
    // Remembering the last index means the tooltip is set once per tab, not on every mouse move;
    // m_nTooltipItem is updated even when neither condition holds.
    if (index == m_nTooltipItem || index < 0 || index >= GetItemCount())
        return;
    const TabItemInfo& item = m_items[index];
    if (item.bTextTooltip || (item.pPage && item.pPage->GetTooltip().IsEmpty()))
        SetTooltip(text, item.rcItem);
    m_nTooltipItem = index;
}

// Only the bare part of the tab strip answers FALSE. In a control 400 high with a strip of 30, a
// point at y 200 gives TRUE, as does one on a visible tab, but y 10 beyond the last tab gives
// FALSE.
BOOL MTabCtrl::OnCheckMouseResponse(UINT, CPoint pt) {
    CRect strip = m_rect;
    if (m_tabType == TAB_VERTICAL)
        strip.right = std::min<LONG>(strip.right, strip.left + m_nCtrlWidth);
    else
        strip.bottom = std::min<LONG>(strip.bottom, strip.top + m_nCtrlHeight);
    if (!strip.PtInRect(pt))
        return TRUE;
    for (const TabItemInfo& item : m_items) {
        if (item.bVisible && item.rcItem.PtInRect(pt))
            return TRUE;
    }
    return FALSE;
}

// The children are called outside the child lock, as a panel calls its own.
LONG MTabCtrl::OnWindowMessage(UINT msg, UINT wParam, LONG lParam) {
    if (!m_bVisible)
        return 0;
    BOOL taken = FALSE;
    // The flag is overwritten for each child, so the result relies on the walk ending at the first
    // visible child that returns nonzero. That child's value is reduced to TRUE.
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        taken = child->IsVisible() && child->OnWindowMessage(msg, wParam, lParam) != 0;
        return taken != FALSE;
    });
    return taken;
}

BOOL MTabCtrl::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    const int oldHover = m_nHoverItem;
    const bool inside = m_rect.PtInRect(pt) != FALSE;
    // While the pointer stays on the hovered tab, only the tooltip is handled and no repaint is
    // requested.
    if (inside && oldHover >= 0 && oldHover < GetItemCount() && m_items[oldHover].rcItem.PtInRect(pt)) {
        TabItemInfo& item = m_items[oldHover];
        SetTooltip(item.strText, item.rcItem);
        if (item.bTextTooltip)
            SetTabTooltip(oldHover, item.strText);
        else if (item.pPage && item.pPage->GetTooltip().IsEmpty())
            SetTabTooltip(oldHover, CString());
        return FALSE;
    }
    m_nHoverItem = -1;
    if (inside) {
        ClearTooltip();
        for (int i = 0; i < GetItemCount(); ++i) {
            if (m_items[i].rcItem.PtInRect(pt)) {
                m_nHoverItem = i;
                break;
            }
        }
    } else {
        // Forgetting the tooltip tab on leaving lets the same tab set its tooltip again when the
        // pointer returns.
        m_nTooltipItem = -1;
        ClearTooltip();
    }
    bool buttonsChanged = false;
    if (inside && m_pButtonImage) {
        for (TabItemInfo& item : m_items) {
            // A hidden tab's button is not shown: it takes no hover.
            const int state = item.bVisible && PtInTabButton(pt, item) ? 1 : 0;
            if (state != item.nButtonState) {
                item.nButtonState = state;
                buttonsChanged = true;
            }
        }
    }
    if (m_nHoverItem == oldHover && !buttonsChanged)
        return FALSE;
    RequestRepaint(FALSE);
    return TRUE;
}

BOOL MTabCtrl::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    // Buttons are tested before tabs, so pressing a tab's button does not also select the tab.
    if (m_rect.PtInRect(pt) && m_pButtonImage) {
        for (int i = 0; i < GetItemCount(); ++i) {
            TabItemInfo& item = m_items[i];
            if (!item.bVisible || !PtInTabButton(pt, item))
                continue;
            item.nButtonState = 2;
            RequestRepaint(FALSE);
            // The parent's handler may delete the tab, so the item reference is not used after
            // this call.
            if (m_pParent)
                m_pParent->OnBaseMessage(m_uID, MNC_PARTCLICKED, static_cast<UINT>(i), 0);
            return TRUE;
        }
    }
    // The press acts on the tab found by the last mouse move; the range and rectangle tests reject
    // an index gone stale since then. SetSelectItem clears the hover when it changes the
    // selection.
    const int hover = m_nHoverItem;
    if (hover >= 0 && hover < GetItemCount() && m_items[hover].rcItem.PtInRect(pt)) {
        SetSelectItem(hover);
        RequestRepaint(FALSE);
    }
    return FALSE;
}

BOOL MTabCtrl::OnControlLButtonUp(UINT, CPoint pt) {
    if (m_bEnabled && pt.x > 0 && pt.y > 0)
        RequestRepaint(FALSE);
    return FALSE;
}

BOOL MTabCtrl::OnControlScroll(int nCount, UINT nDirection, CPoint pt) {
    // The wheel reaches the selected page only while the pointer is over that page's tab. HasPage
    // also rejects a selection of -1 before it is used as an index.
    if (!HasPage(m_nSelectItem) || !m_items[m_nSelectItem].rcItem.PtInRect(pt))
        return FALSE;
    return m_items[m_nSelectItem].pPage->OnScroll(nCount, nDirection, pt);
}

BOOL MTabCtrl::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    if (!HasPage(m_nSelectItem))
        return FALSE;
    return m_items[m_nSelectItem].pPage->OnKeyDown(vk, nRepeat, nModifier);
}

BOOL MTabCtrl::OnControlKeyUp(UINT, UINT, UINT) {
    return FALSE;
}

// ---- MTabLayout ----

MTabLayout::MTabLayout(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MPanel(pParent, uID, rc, bVisible) {
    m_bRunTimer = TRUE;
}

MTabLayout::~MTabLayout() = default;

void MTabLayout::DrawControl(HDC&, CRect) {}

// Naming MControl explicitly bypasses any version in MPanel; the page itself paints nothing, so
// what shows comes from its children.
BOOL MTabLayout::DrawSubControls(HDC& hdc, CRect rcPaint) {
    return MControl::DrawSubControls(hdc, rcPaint);
}

// The page responds only where some child contains the point, so its empty areas answer FALSE. The
// walk has to stop at the first hit, since the next child would overwrite the flag.
BOOL MTabLayout::OnCheckMouseResponse(UINT, CPoint pt) {
    BOOL over = FALSE;
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        over = child->PtInRect(pt);
        return over != FALSE;
    });
    return over;
}

// Only the page's own rectangle is stored; the children are neither moved nor resized here.
void MTabLayout::SetControlRect(CRect rc) {
    m_rect = rc;
}

} // namespace DUI
