#pragma once

// Bookkeeping shared by the item panels (device list, report rates, key list, call-outs, DPI stages, macro
// events): the panel keeps its records as owned heap pointers in one vector under one critical section and
// addresses them by int index, -1 for none.
//
// ItemPanelItems is a view over the panel's own vector and lock (both stay members of the panel, declared in
// its public header); it adds no state. Rules it enforces by its shape:
//  - every member takes the lock for exactly its own work and releases it before returning;
//  - lookups copy what they read out under the lock, so the caller never holds a record pointer unlocked;
//  - a caller notifies its parent or asks for a repaint only after the call has returned (the lock is
//    then free); ForEachLocked, which runs the callback under the lock, is for painting and other work
//    that calls no other control's code.
// The lock is re-entrant on one thread: a callback may call the other members.

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "MGeometry.h"
#include "ScopedLock.h"

namespace DUI {

template <class Item> class ItemPanelItems {
public:
    ItemPanelItems(std::vector<Item*>& items, CRITICAL_SECTION& lock) : m_items(items), m_lock(lock) {}
    ItemPanelItems(const ItemPanelItems&) = delete;
    ItemPanelItems& operator=(const ItemPanelItems&) = delete;

    CRITICAL_SECTION& Lock() { return m_lock; }

    // Takes ownership of item (deleted here when it cannot be stored); returns its index, -1 on failure.
    int Append(Item* item) {
        std::unique_ptr<Item> owned(item);
        if (!owned)
            return -1;
        ScopedLock lock(m_lock);
        m_items.push_back(owned.get());
        owned.release();
        return static_cast<int>(m_items.size()) - 1;
    }

    // Deletes every record. extra runs under the same lock after the records are gone (reset indexes,
    // snapshots that point into the vector); it must not notify or ask for repaints.
    template <class Extra> void Clear(Extra extra) {
        std::vector<Item*> gone;
        {
            ScopedLock lock(m_lock);
            gone.swap(m_items);
            for (Item* item : gone)
                delete item;
            extra();
        }
    }
    void Clear() {
        Clear([] {});
    }

    int Count() const {
        ScopedLock lock(m_lock);
        return static_cast<int>(m_items.size());
    }

    bool IsValid(int index) const {
        ScopedLock lock(m_lock);
        return index >= 0 && index < static_cast<int>(m_items.size());
    }

    // read(const Item&) under the lock for a valid index, copied out; fallback otherwise.
    template <class Result, class Read> Result Get(int index, Result fallback, Read read) const {
        ScopedLock lock(m_lock);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return fallback;
        return read(static_cast<const Item&>(*m_items[index]));
    }

    // change(Item&) under the lock for a valid index; false when the index is not valid.
    template <class Change> bool Set(int index, Change change) {
        ScopedLock lock(m_lock);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return false;
        change(*m_items[index]);
        return true;
    }

    // Index of the first record for which match(const Item&) holds; -1 when none does.
    template <class Match> int Find(Match match) const {
        ScopedLock lock(m_lock);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (match(static_cast<const Item&>(*m_items[i])))
                return static_cast<int>(i);
        }
        return -1;
    }

    // The first record for which match holds gets change(Item&); false when none matches.
    template <class Match, class Change> bool SetFirst(Match match, Change change) {
        ScopedLock lock(m_lock);
        for (Item* item : m_items) {
            if (match(static_cast<const Item&>(*item))) {
                change(*item);
                return true;
            }
        }
        return false;
    }

    // Index of the first record whose rectangle (rectOf(const Item&), control coordinates) holds pt once
    // moved by origin (the control's top-left corner); -1 when none does.
    template <class RectOf> int HitTest(CPoint pt, CPoint origin, RectOf rectOf) const {
        return Find([&](const Item& item) {
            CRect rc = rectOf(item);
            rc.OffsetRect(origin.x, origin.y);
            return rc.PtInRect(pt) != FALSE;
        });
    }

    // visit(Item&, int index) for each record, all under the lock: for painting and plain record work only.
    template <class Visit> void ForEachLocked(Visit visit) {
        ScopedLock lock(m_lock);
        for (size_t i = 0; i < m_items.size(); ++i)
            visit(*m_items[i], static_cast<int>(i));
    }

private:
    std::vector<Item*>& m_items;
    CRITICAL_SECTION& m_lock;
};

} // namespace DUI
