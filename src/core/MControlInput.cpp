// Mouse and keyboard descent through the control tree, focus, tooltips, cursors and ticks.
//
// Every routing function receives its point in the coordinates of the control's parent's content. A
// container may translate it into its own content coordinates (OnMousePointChange); its scroll bars (ids 1
// and 2) live outside that content and get the point as it came in. Child lists are walked by index: a
// handler may change the list from below, so children are called outside the child lock (ForEachListed):
// the window's thread never holds a child lock while a control runs.
#include <cwchar>

#include "MControl.h"
#include "ListWalk.h"
#include "PaintManager.h"
#include "SystemCursors.h"

namespace DUI {

namespace {

using ChildLock = ScopedLock;

// The point a child is given: its parent's scroll bars (ids 1 and 2) get the untranslated point, other
// children the translated one.
CPoint ChildPoint(const MControl* child, CPoint untranslated, CPoint translated) {
    const UINT id = child->GetControlID();
    return id == MID_VSCROLL || id == MID_HSCROLL ? untranslated : translated;
}

} // namespace

// ---- base hooks ----

BOOL MControl::SetControlFocus(BOOL bFocus) {
    if (!bFocus) {
        ForEachListed(m_controls, m_csControls, [](MControl* child, size_t) {
            child->SetControlFocus(FALSE);
            return false;
        });
    }
    return FALSE;
}

BOOL MControl::OnControlSetCursor(UINT, CPoint pt) {
    if (!m_hCursor || !m_rect.PtInRect(pt))
        return FALSE;
    ShowCursorShape(m_hCursor);
    return TRUE;
}

BOOL MControl::OnControlKeyDown(UINT vk, UINT, UINT nModifier) {
    return m_uAccelKey != 0 && vk == m_uAccelKey && nModifier == m_uAccelModifier;
}

// ---- mouse ----

BOOL MControl::OnMouseMove(UINT nFlags, CPoint pt) {
    if (!m_bVisible || !m_bResponse)
        return FALSE;
    const CPoint outer = pt;
    OnMousePointChange(pt);

    // While a press lasts the hot child keeps the mouse, even outside its rectangle.
    if (MControl* hot = m_pHotControl) {
        const CPoint hotPt = ChildPoint(hot, outer, pt);
        if ((hot->PtInRect(hotPt) && hot->OnCheckMouseResponse(nFlags, hotPt)) || m_bMouseDown)
            return hot->OnMouseMove(nFlags, hotPt);
    }
    MControl* previousHot = m_pHotControl;
    m_pHotControl = nullptr;

    // The control's own rectangle is in its parent's coordinates: it is tested with the incoming point.
    if (!m_strTooltip.IsEmpty() && PtInRect(outer) && OnCheckMouseResponse(nFlags, outer) && m_pManager &&
        m_pManager->GetTooltipCtrlID() != static_cast<int>(m_uID)) {
        m_pManager->SetTooltip(m_strTooltip, m_rect);
        m_pManager->SetTooltipCtrlID(static_cast<int>(m_uID));
    }

    OnControlSetCursor(nFlags, pt);
    BOOL result = OnControlMouseMove(nFlags, pt);
    if (m_bTrackMouseOut)
        m_bMouseOut = m_rect.PtInRect(outer) ? FALSE : TRUE;
    if (m_bMouseDown)
        return result;

    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t i) {
        const CPoint childPt = ChildPoint(child, outer, pt);
        if (child->OnMouseMove(nFlags, childPt)) {
            result = TRUE;
            if (IsListed(m_controls, child, i) && child->PtInRect(childPt))
                m_pHotControl = child;
        }
        return false;
    });
    if (m_pHotControl || previousHot)
        return TRUE;
    return result;
}

namespace {

// Press descent shared by the two buttons. The hot child is the last child under the point that is visible,
// enabled and responding; when none is, this control is the leaf (a hot child left over from a move may
// have been hidden or disabled since, and must not take the press).
template <typename Descend, typename Leaf>
BOOL RoutePress(MControl* self, MControl*& hot, std::vector<MControl*>& children, CRITICAL_SECTION& cs,
                PaintManager* manager, UINT nFlags, CPoint outer, CPoint pt, Descend descend, Leaf leaf) {
    {
        // PtInRect is virtual: it runs outside the child lock, over a copy of the list.
        MControl* found = nullptr;
        ForEachListed(children, cs, [&](MControl* child, size_t) {
            const CPoint childPt = ChildPoint(child, outer, pt);
            if (child->PtInRect(childPt) && child->IsVisible() && child->IsEnabled() && child->GetRresponse())
                found = child;
            return false;
        });
        hot = found;
    }
    if (MControl* child = hot)
        return descend(child, ChildPoint(child, outer, pt));

    if (manager && manager->GetFocusControl() != self)
        manager->SetFocusControl(self);
    return leaf(nFlags, pt);
}

} // namespace

BOOL MControl::OnLButtonDown(UINT nFlags, CPoint pt) {
    if (!m_bVisible || !m_bResponse)
        return FALSE;
    const CPoint outer = pt;
    OnMousePointChange(pt);
    m_bMouseDown = m_rect.PtInRect(outer);
    return RoutePress(
        this, m_pHotControl, m_controls, m_csControls, m_pManager, nFlags, outer, pt,
        [nFlags](MControl* child, CPoint childPt) { return child->OnLButtonDown(nFlags, childPt); },
        [this](UINT flags, CPoint leafPt) { return OnControlLButtonDown(flags, leafPt); });
}

BOOL MControl::OnRButtonDown(UINT nFlags, CPoint pt) {
    if (!m_bVisible || !m_bResponse)
        return FALSE;
    const CPoint outer = pt;
    OnMousePointChange(pt);
    m_bMouseDown = m_rect.PtInRect(outer);
    return RoutePress(
        this, m_pHotControl, m_controls, m_csControls, m_pManager, nFlags, outer, pt,
        [nFlags](MControl* child, CPoint childPt) { return child->OnRButtonDown(nFlags, childPt); },
        [this](UINT flags, CPoint leafPt) { return OnControlRButtonDown(flags, leafPt); });
}

BOOL MControl::OnLButtonUp(UINT nFlags, CPoint pt) {
    if (!m_bVisible || !m_bResponse)
        return FALSE;
    const CPoint outer = pt;
    OnMousePointChange(pt);
    m_bMouseDown = FALSE;
    // The release goes to the child that took the press, wherever the point is.
    if (MControl* hot = m_pHotControl)
        return hot->OnLButtonUp(nFlags, ChildPoint(hot, outer, pt));
    return OnControlLButtonUp(nFlags, pt);
}

BOOL MControl::OnRButtonUp(UINT nFlags, CPoint pt) {
    if (!m_bVisible || !m_bResponse)
        return FALSE;
    const CPoint outer = pt;
    OnMousePointChange(pt);
    m_bMouseDown = FALSE;
    if (MControl* hot = m_pHotControl)
        return hot->OnRButtonUp(nFlags, ChildPoint(hot, outer, pt));
    return OnControlRButtonUp(nFlags, pt);
}

BOOL MControl::OnLButtonDblClk(UINT nFlags, CPoint pt) {
    if (!m_bVisible || !m_bResponse)
        return FALSE;
    const CPoint outer = pt;
    OnMousePointChange(pt);
    m_bMouseDown = FALSE;
    if (MControl* hot = m_pHotControl) {
        const CPoint hotPt = ChildPoint(hot, outer, pt);
        if (hot->OnLButtonDblClk(nFlags, hotPt))
            return TRUE;
        // A control that takes no double clicks sees the second click as a press.
        if (!hot->m_bDblClk)
            return hot->OnLButtonDown(nFlags, hotPt);
        return FALSE;
    }
    if (!m_bDblClk)
        return OnControlLButtonDown(nFlags, pt);
    if (m_bNotifyDblClk && m_rect.PtInRect(outer))
        SendMessageW(MNC_DBLCLICKED, nFlags, static_cast<LONG>(reinterpret_cast<LONG_PTR>(&pt)));
    return OnControlLButtonDblClk(nFlags, pt);
}

BOOL MControl::OnRButtonDblClk(UINT nFlags, CPoint pt) {
    if (!m_bVisible || !m_bResponse)
        return FALSE;
    const CPoint outer = pt;
    OnMousePointChange(pt);
    m_bMouseDown = FALSE;
    if (MControl* hot = m_pHotControl) {
        const CPoint hotPt = ChildPoint(hot, outer, pt);
        if (hot->OnRButtonDblClk(nFlags, hotPt))
            return TRUE;
        if (!hot->m_bDblClk)
            return hot->OnRButtonDown(nFlags, hotPt);
        return FALSE;
    }
    if (!m_bDblClk)
        return OnControlRButtonDown(nFlags, pt);
    return OnControlRButtonDblClk(nFlags, pt);
}

BOOL MControl::OnScroll(int nCount, UINT nDirection, CPoint pt) {
    if (!m_bVisible || !m_bResponse || !m_bEnabled)
        return FALSE;
    if (MControl* hot = m_pHotControl) {
        if (hot->PtInRect(pt) && hot->OnCheckMouseResponse(0, pt))
            return hot->OnScroll(nCount, nDirection, pt);
    }
    if (!PtInRect(pt))
        return FALSE;
    if (OnControlScroll(nCount, nDirection, pt))
        return TRUE;
    BOOL taken = FALSE;
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        taken = child->PtInRect(pt) && child->OnScroll(nCount, nDirection, pt);
        return taken != FALSE;
    });
    return taken;
}

// ---- keys ----

BOOL MControl::OnKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    if (!m_bVisible || !m_bResponse)
        return FALSE;

    // A child that edits in place takes every key; this control does not see it.
    MControl* focused = nullptr;
    {
        ChildLock lock(m_csControls);
        for (MControl* child : m_controls) {
            if (child->m_bFocused) {
                focused = child;
                break;
            }
        }
    }
    if (focused)
        return focused->m_bVisible ? focused->OnKeyDown(vk, nRepeat, nModifier) : FALSE;

    if (MControl* hot = m_pHotControl) {
        if (hot->OnKeyDown(vk, nRepeat, nModifier))
            return TRUE;
    }

    auto notify = [&]() {
        if (m_bNotifyKeyDown)
            SendMessageW(MNC_KEYDOWN, vk, static_cast<LONG>(nModifier));
    };
    if (OnControlKeyDown(vk, nRepeat, nModifier)) {
        notify();
        return TRUE;
    }

    BOOL taken = FALSE;
    ForEachListed(m_controls, m_csControls, [&](MControl* child, size_t) {
        taken = child->OnKeyDown(vk, nRepeat, nModifier);
        return taken != FALSE;
    });
    notify();
    return taken;
}

BOOL MControl::OnKeyUp(UINT, UINT, UINT) {
    return FALSE;
}

// ---- ticks (multimedia-timer thread) ----

// The children tick outside the child lock: a child's repaint request may climb through containers that
// pass it on up to the manager, whose list locks a paint holds while it takes this child lock. No child can
// be deleted meanwhile: deleting one first takes the timer list lock, which this tick holds. This runs on
// the timer thread while the window's thread may change the list, so (unlike ForEachListed, which is for
// the window's thread) the list is only ever read under its lock.
BOOL MControl::OnTimer() {
    BOOL result = OnControlTimer();
    std::vector<MControl*> children;
    {
        ChildLock lock(m_csControls);
        children = m_controls;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        MControl* child = children[i];
        bool listed;
        {
            ChildLock lock(m_csControls);
            listed = IsListed(m_controls, child, i);
        }
        // A hidden child, or one that does not tick, and its whole subtree get nothing.
        if (listed && child->m_bRunTimer && child->m_bVisible && child->OnTimer())
            result = TRUE;
    }
    return result;
}

void MControl::AddMTimer() {
    if (m_pManager)
        m_pManager->AddMTimer(this);
}

// ---- focus ----

BOOL MControl::OnFocus(BOOL bFocus) {
    return SetControlFocus(bFocus);
}

BOOL MControl::IsFocusControl() {
    return m_pManager && m_pManager->GetFocusControl() == this;
}

// Focus moves by Tab belong to the manager.
MControl* MControl::GetFocusControl(MControl*) {
    return nullptr;
}

MControl* MControl::GetNextFocusableControl(MControl*) {
    return nullptr;
}

MControl* MControl::GetPrevFocusableControl(MControl*) {
    return nullptr;
}

// ---- tooltip ----

void MControl::SetTooltip(const wchar_t* text) {
    m_strTooltip = text ? text : L"";
}

void MControl::SetTooltip(CString text, CRect rc) {
    if (!m_pManager)
        return;
    m_pManager->SetTooltip(text, rc);
    m_pManager->SetTooltipCtrlID(static_cast<int>(m_uID));
}

void MControl::ClearTooltip() {
    if (!m_pManager)
        return;
    m_pManager->ClearTooltip();
    m_pManager->SetTooltipCtrlID(0);
}

// ---- cursor and drag image ----

LONG MControl::SetCursorEx(const wchar_t* name) {
    static const struct {
        const wchar_t* name;
        LPCWSTR id;
    } kCursors[] = {
        {L"arrow", IDC_ARROW},   {L"wait", IDC_WAIT}, {L"cross", IDC_CROSS}, {L"sizewe", IDC_SIZEWE},
        {L"sizens", IDC_SIZENS}, {L"hand", IDC_HAND}, {L"help", IDC_HELP},
    };
    if (!name)
        return 0;
    for (const auto& cursor : kCursors) {
        if (wcscmp(cursor.name, name) == 0) {
            m_hCursor = SystemCursor(cursor.id);
            break;
        }
    }
    return 0;
}

HBITMAP MControl::GetDropBitmap() {
    return GetControlDropBitmap();
}

} // namespace DUI
