#pragma once

#include <algorithm>
#include <vector>

#include "MControl.h"
#include "ScopedLock.h"

namespace DUI {

// TRUE while p is a member of list. Lists change only on the window's thread, which is where the routing
// walks run, so reading one there needs no lock. Fast when p is still at its old index.
inline bool IsListed(const std::vector<MControl*>& list, MControl* p, size_t hint) {
    if (hint < list.size() && list[hint] == p)
        return true;
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Calls visit(control, index) for each control of list as it was when the walk began, skipping any that a
// handler removed meanwhile; visit returns true to end the walk. Runs on the window's thread. The lock is
// held only while the list is copied, never while a control runs: a handler may remove controls, and removing one drops its timer
// registrations, whose lock comes before the list locks (see PaintManager.h).
template <typename Visit>
void ForEachListed(const std::vector<MControl*>& list, CRITICAL_SECTION& cs, Visit visit) {
    if (list.empty())
        return;
    std::vector<MControl*> snapshot;
    {
        ScopedLock lock(cs);
        snapshot = list;
    }
    for (size_t i = 0; i < snapshot.size(); ++i) {
        if (IsListed(list, snapshot[i], i) && visit(snapshot[i], i))
            return;
    }
}

} // namespace DUI
