/*
 * Holds child controls in a rectangle, scrolls them when they need more room and passes messages
 * between them and the parent. The two scroll bars are children in the same list, looked up again
 * before use. SetControlRect measures the children and sets the range of the bars, and the content
 * offsets turn a bar position into pixels for mouse translation. Messages go down to the children
 * through OnWindowMessage, while notifications and repaint requests climb up through OnBaseMessage
 * and OnControlUpdate.
 */
#include "MPanel.h"

#include <algorithm>

#include "ControlFactory.h"
#include "ListWalk.h"
#include "PaintManager.h"

namespace DUI {

namespace {

// The bars live in the child list, which owns them; a caller may have removed them from it since.
template <class Bar> Bar* Listed(const std::vector<MControl*>& children, Bar* bar) {
    if (!bar)
        return nullptr;
    // Only addresses are compared, so a pointer to a bar that has been deleted is never followed.
    for (MControl* child : children) {
        if (child == bar)
            return bar;
    }
    return nullptr;
}

// (extent - size) x pos / range in 64-bit arithmetic, kept within 0 .. extent - size; 0 when the content
// fits or the range is not positive.
LONGLONG ContentOffset(int extent, int size, const MScroll* bar) {
    if (!bar || extent <= size)
        return 0;
    const int range = bar->GetScrollMaxRange();
    if (range <= 0)
        return 0;
    const LONGLONG overflow = static_cast<LONGLONG>(extent) - size;
    // With an extent of 500, a size of 200, a range of 500 and position 250, the offset is 300 x
    // 250 / 500 = 150. The end of the range thus shows exactly the last part of the content.
    const LONGLONG offset = overflow * bar->GetScrollCurrentPos() / range;
    return std::min(std::max<LONGLONG>(offset, 0), overflow);
}

} // namespace

MPanel::MPanel(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MControlFont(pParent, uID, rc, L"", bVisible, TRUE, TRUE), m_bInitialized(FALSE), m_nVirtualHeight(0),
      m_nVirtualWidth(0), m_pScrollVertical(nullptr), m_pScrollHorizontal(nullptr), m_nScrollWidth(5),
      m_nScrollOffset(0), m_bEnableScroll(TRUE) {
    // These rectangles are placeholders; SetControlRect at the end of the constructor puts the
    // bars in place. It finds them through the list, so they must have been added by then.
    m_pScrollVertical = new CScrollVertical(this, MID_VSCROLL, CRect(-5, 0, 0, 0), TRUE);
    m_pScrollHorizontal = new CScrollHorizontal(this, MID_HSCROLL, CRect(0, -5, 0, 0), TRUE);
    EnterCriticalSection(&m_csControls);
    m_controls.push_back(m_pScrollVertical);
    m_controls.push_back(m_pScrollHorizontal);
    LeaveCriticalSection(&m_csControls);
    m_bDblClk = TRUE;
    SetControlRect(rc);
}

MPanel::~MPanel() = default;

LONG MPanel::OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return OnMessage(id, code, wParam, lParam);
}

// A child asks for a repaint. Visible children that come later in the list and overlap the area
// get the same SetUpdate call as the sender, and then the whole panel is invalidated, not just rc.
LONG MPanel::OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) {
    if (!pSender)
        return 0;
    if (bRerender)
        pSender->SetUpdate(FALSE, 0);
    if (m_bInitialized) {
        // Children ask for repaints from the multimedia-timer thread too: walk the list under its lock.
        EnterCriticalSection(&m_csControls);
        bool senderSeen = false;
        for (MControl* child : m_controls) {
            // Skips everything up to and including the sender. A sender that is not in the list
            // leaves all children as they are.
            if (!senderSeen) {
                senderSeen = child == pSender;
                continue;
            }
            CRect childRect = child->GetRect();
            CRect overlap;
            if (child->IsVisible() && overlap.IntersectRect(&childRect, &rc))
                child->SetUpdate(FALSE, 0);
        }
        LeaveCriticalSection(&m_csControls);
    }
    InvalidateRect(&m_rect, TRUE);
    return 0;
}

// The bars were made in the constructor without a manager, so they receive it here. The flag also
// opens the walk over the children in OnControlUpdate.
void MPanel::InitControl(PaintManager* pManager) {
    m_bInitialized = TRUE;
    if (CScrollVertical* bar = Listed(m_controls, m_pScrollVertical))
        bar->SetManager(pManager);
    if (CScrollHorizontal* bar = Listed(m_controls, m_pScrollHorizontal))
        bar->SetManager(pManager);
}

void MPanel::DrawControl(HDC&, CRect) {}

// Turns a point in the panel into one in the scrolled content: with an offset of 150, y 20 becomes
// 170. TRUE means that the content overflows in at least one direction, even if both offsets are
// still 0.
BOOL MPanel::OnMousePointChange(CPoint& pt) {
    if (!m_bEnableScroll)
        return FALSE;
    if (!(m_rect.Height() < m_nVirtualHeight || m_rect.Width() < m_nVirtualWidth))
        return FALSE;
    pt.x += static_cast<LONG>(GetHorizontalContentOffset());
    pt.y += static_cast<LONG>(GetVerticalContentOffset());
    return TRUE;
}

BOOL MPanel::OnCheckMouseResponse(UINT, CPoint) {
    return TRUE;
}

// The children are called outside the child lock: a handler may remove controls, and removing one takes the
// timer list lock, which comes before every list lock. A hidden panel's children are not shown: the message
// passes them by (a rich edit of a hidden page would otherwise answer a click on the page over it).
LONG MPanel::OnWindowMessage(UINT msg, UINT wParam, LONG lParam) {
    if (!m_bVisible)
        return FALSE;
    BOOL taken = FALSE;
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        // Returning true ends the walk, so the first child that answers with something other than
        // 0 keeps the message from the rest.
        taken = child->OnWindowMessage(msg, wParam, lParam) != 0;
        return taken != FALSE;
    });
    return taken;
}

// Notifications climb one level at a time: the parent's OnBaseMessage may belong to another panel,
// which passes them on in the same way.
LONG MPanel::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if (!m_pParent)
        return 0;
    return m_pParent->OnBaseMessage(id, code, wParam, lParam);
}

// Bars are recognized by ID, so no other child may use these two. With a width of 5 and a right
// edge at 300, the vertical bar covers 295 to 300. FALSE tells SetControlRect that the child is
// ordinary content.
BOOL MPanel::PlaceScrollBar(MControl* child, const CRect& rc) {
    const UINT id = child->GetControlID();
    if (id == MID_VSCROLL)
        child->SetRect(CRect(rc.right - m_nScrollWidth, rc.top, rc.right, rc.bottom));
    else if (id == MID_HSCROLL)
        child->SetRect(CRect(rc.left, rc.bottom - m_nScrollWidth, rc.right, rc.bottom));
    else
        return FALSE;
    return TRUE;
}

void MPanel::PlaceScrollBars(const CRect& rc) {
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        PlaceScrollBar(child, rc);
        return false;
    });
}

void MPanel::SetControlRect(CRect rc) {
    // Start from zero, so a panel with no children but its bars has no extent and hides them.
    m_nVirtualHeight = 0;
    m_nVirtualWidth = 0;
    m_rect = rc;
    // The children are called outside the child lock (a repaint request climbs back here and further up).
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        if (!PlaceScrollBar(child, rc)) {
            // The last child in list order sets the extent: children are kept top to bottom.
            const CRect childRect = child->GetRect();
            // The extent is measured from the panel's own corner: a child ending at 620 in a panel
            // that starts at 100 needs 520.
            m_nVirtualHeight = childRect.bottom - rc.top;
            m_nVirtualWidth = childRect.right - rc.left;
        }
        return false;
    });

    if (CScrollVertical* bar = Listed(m_controls, m_pScrollVertical)) {
        const BOOL show = rc.Height() < m_nVirtualHeight;
        // The negations compare truth values, since a BOOL may hold any nonzero number. SetVisible
        // is called only on a real change.
        if (!bar->IsVisible() != !show)
            bar->SetVisible(show);
        // The range is the full content height, not just the hidden part; ContentOffset scales for
        // the difference.
        bar->SetScrollMaxRange(m_nVirtualHeight);
    }
    if (CScrollHorizontal* bar = Listed(m_controls, m_pScrollHorizontal)) {
        const BOOL show = rc.Width() < m_nVirtualWidth;
        if (!bar->IsVisible() != !show)
            bar->SetVisible(show);
        bar->SetScrollMaxRange(m_nVirtualWidth);
    }
}

void MPanel::SetControlVisible(BOOL bVisible) {
    m_bVisible = bVisible;
    SetControlWndVisible(bVisible);
}

void MPanel::SetControlWndVisible(BOOL) {}

// The children follow the panel, so enabling it also enables a child that had been disabled by
// itself.
void MPanel::SetControlEnabled(BOOL bEnabled) {
    m_bEnabled = bEnabled;
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        if (child->IsEnabled() != bEnabled)
            child->SetEnabled(bEnabled);
        return false;
    });
}

BOOL MPanel::OnControlTimer() {
    return FALSE;
}

BOOL MPanel::OnControlMouseMove(UINT, CPoint) {
    return FALSE;
}

BOOL MPanel::OnControlLButtonDown(UINT, CPoint) {
    return FALSE;
}

BOOL MPanel::OnControlLButtonUp(UINT, CPoint) {
    return FALSE;
}

BOOL MPanel::OnControlLButtonDblClk(UINT, CPoint) {
    return FALSE;
}

// Moves the vertical bar by one line, down for direction 1 and up otherwise, and repaints if the
// position changed. FALSE means that this panel has nothing to scroll.
BOOL MPanel::OnControlScroll(int, UINT nDirection, CPoint) {
    // Content that fits (also exactly) does not scroll.
    if (!m_bEnableScroll || m_nVirtualHeight <= m_rect.Height())
        return FALSE;
    CScrollVertical* bar = Listed(m_controls, m_pScrollVertical);
    if (!bar)
        return FALSE;
    const int old = bar->GetScrollCurrentPos();
    const int step = bar->GetScrollLineSize();
    LONGLONG pos = static_cast<LONGLONG>(old) + (nDirection == 1 ? step : -step);
    // At position 490 with a step of 20 and a range of 500, the sum of 510 is held at 500. A
    // negative range counts as 0.
    pos = std::min<LONGLONG>(std::max<LONGLONG>(pos, 0), std::max(bar->GetScrollMaxRange(), 0));
    bar->SetScrollCurrentPos(static_cast<int>(pos));
    // At either end the message still counts as taken, but there is nothing to repaint.
    if (bar->GetScrollCurrentPos() == old)
        return TRUE;
    if (m_bVisible)
        UpdateControl(TRUE, FALSE);
    if (bar->IsVisible())
        bar->UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MPanel::OnControlRButtonDown(UINT, CPoint) {
    return FALSE;
}

BOOL MPanel::OnControlRButtonUp(UINT, CPoint) {
    return FALSE;
}

BOOL MPanel::OnControlRButtonDblClk(UINT, CPoint) {
    return FALSE;
}

BOOL MPanel::OnControlKeyDown(UINT, UINT, UINT) {
    return FALSE;
}

MControl* MPanel::CreateArea(const wchar_t* name, UINT id, CRect rc, const wchar_t* text, int nFirst,
                             int nSecond) {
    return CreateControl(0, this, name, id, rc, text, nFirst, nSecond);
}

// Builds a control by its registered name and files it by kind: 0 among the areas, 1 among the
// children. Other kinds go into neither list. The extent is not measured here, so a new child
// counts for scrolling from the next SetControlRect on.
MControl* MPanel::CreateControl(UINT nKind, MObject* pParent, const wchar_t* name, UINT id, CRect rc,
                                const wchar_t* text, int nFirst, int nSecond) {
    MControl* control =
        ConstructRegisteredControl(FactoryTable::Panel, name, pParent, id, rc, text, nFirst, nSecond);
    if (!control)
        return nullptr;
    // If the panel has no manager yet, the control is left without one at this point.
    if (m_pManager)
        control->SetManager(m_pManager);
    if (nKind == 0) {
        EnterCriticalSection(&m_csAreas);
        m_areas.push_back(control);
        LeaveCriticalSection(&m_csAreas);
    } else if (nKind == 1) {
        EnterCriticalSection(&m_csControls);
        m_controls.push_back(control);
        LeaveCriticalSection(&m_csControls);
    }
    return control;
}

MControl* MPanel::CreateControl(const wchar_t* name, UINT id, CRect rc, const wchar_t* text, int nFirst,
                                int nSecond) {
    return CreateControl(1, this, name, id, rc, text, nFirst, nSecond);
}

BOOL MPanel::OnControlKeyUp(UINT, UINT, UINT) {
    return FALSE;
}

MControl* MPanel::GetControl(UINT id) {
    return MControl::GetControl(id);
}

LONGLONG MPanel::GetVerticalContentOffset() const {
    // A bar that was removed from the list comes back as null, which gives an offset of 0.
    return ContentOffset(m_nVirtualHeight, m_rect.Height(), Listed(m_controls, m_pScrollVertical));
}

LONGLONG MPanel::GetHorizontalContentOffset() const {
    return ContentOffset(m_nVirtualWidth, m_rect.Width(), Listed(m_controls, m_pScrollHorizontal));
}

} // namespace DUI
