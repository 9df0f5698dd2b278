#pragma once

// The behaviour the report-rate row, the key list and the call-outs share: their item bookkeeping, the
// hover search, press and release with the item index, and the setters by index. A KeyPanelLogic is made
// on the spot over the panel's own members; it holds no state of its own.

#include <windows.h>

#include "ItemPanelItems.h"
#include "MControl.h"
#include "MCodes.h"

namespace DUI {

template <class Item> class KeyPanelLogic {
public:
    KeyPanelLogic(MControl& panel, std::vector<Item*>& items, CRITICAL_SECTION& lock, int& hover, int& select)
        : m_panel(panel), m_items(items, lock), m_hover(hover), m_select(select) {}

    ItemPanelItems<Item>& Items() { return m_items; }

    void Repaint() { m_panel.UpdateControl(TRUE, FALSE); }

    int Add(Item* item) {
        const int index = m_items.Append(item);
        Repaint();
        return index;
    }

    int DeleteAll() {
        m_items.Clear([this] { m_hover = m_select = -1; });
        Repaint();
        return 1;
    }

    void SetSelect(int index) {
        {
            ScopedLock lock(m_items.Lock());
            if (index == m_select)
                return;
            m_select = index;
        }
        Repaint();
    }

    int GetSelect() {
        ScopedLock lock(m_items.Lock());
        return m_select;
    }

    // A valid index whose field differs from the text takes it, with a repaint.
    void SetText(int index, const CString& text, CString Item::*field) {
        bool changed = false;
        m_items.Set(index, [&](Item& item) {
            if (item.*field != text) {
                item.*field = text;
                changed = true;
            }
        });
        if (changed)
            Repaint();
    }

    int KeyOf(int index) const {
        return m_items.Get(index, 0, [](const Item& item) { return item.key; });
    }

    CString NameOf(int index) const {
        return m_items.Get(index, CString(), [](const Item& item) { return item.name; });
    }

    enum class Hover { Outside, Stayed, Searched };

    // The hover search on a move inside or outside the panel (pt in window client coordinates). Stayed:
    // the hovered item still holds the point, nothing changed. A changed hover repaints.
    template <class RectOf> Hover Move(CPoint pt, RectOf rectOf) {
        const CRect rc = m_panel.GetRect();
        const CPoint origin = rc.TopLeft();
        int before;
        int after;
        Hover result;
        {
            ScopedLock lock(m_items.Lock());
            before = m_hover;
            if (!rc.PtInRect(pt)) {
                m_hover = -1;
                result = Hover::Outside;
            } else if (m_hover >= 0 && m_items.Get(m_hover, false, [&](const Item& item) {
                           CRect r = rectOf(item);
                           r.OffsetRect(origin.x, origin.y);
                           return r.PtInRect(pt) != FALSE;
                       })) {
                result = Hover::Stayed;
            } else {
                m_hover = m_items.HitTest(pt, origin, rectOf);
                result = Hover::Searched;
            }
            after = m_hover;
        }
        if (before != after)
            Repaint();
        return result;
    }

    int GetHover() {
        ScopedLock lock(m_items.Lock());
        return m_hover;
    }

    // Press or release inside the panel: the hovered item becomes the selection and is reported with code;
    // without a hovered item only when reportNone (then the selection is cleared and -1 reported).
    void Pick(CPoint pt, UINT code, bool reportNone) {
        bool notify = false;
        int index = -1;
        if (m_panel.GetRect().PtInRect(pt)) {
            ScopedLock lock(m_items.Lock());
            index = m_hover;
            if (index >= 0 || reportNone) {
                m_select = index;
                notify = true;
            }
        }
        if (notify)
            m_panel.SendMessageW(code, static_cast<UINT>(index), 0);
        Repaint();
    }

private:
    MControl& m_panel;
    ItemPanelItems<Item> m_items;
    int& m_hover;
    int& m_select;
};

} // namespace DUI
