// Window timers handed out to controls, and the window's multimedia timer that ticks the registered controls.

#include <algorithm>

#include "PaintManager.h"
#include "ScopedLock.h"

namespace DUI {

namespace {

// Control timer ids are drawn modulo this; the counter starts at 4096, so the first id is 17.
constexpr UINT kTimerIdSpan = 240;

// Ids the manager keeps for itself on its window: the loading box's three ticks. The caret blink
// (6553) lies outside the span. 0 is not a valid window-timer id.
bool IsReservedTimerID(UINT id) {
    return id == 0 || id == 66 || id == 88 || id == 99;
}

using Lock = ScopedLock;

} // namespace

UINT PaintManager::NextTimerID() {
    for (UINT tries = 0; tries < kTimerIdSpan; ++tries) {
        m_uLastTimerID = (m_uLastTimerID + 1) % kTimerIdSpan;
        UINT id = m_uLastTimerID;
        if (IsReservedTimerID(id))
            continue;
        // A stopped record keeps its id for its next start, so it counts as taken too.
        bool taken = std::any_of(m_timerRecords.begin(), m_timerRecords.end(),
                                 [&](const TimerRecord* record) { return record->uTimerID == id; });
        if (!taken)
            return id;
    }
    return 0;
}

BOOL PaintManager::SetTimer(MControl* p, UINT uKey, UINT uElapse) {
    if (!p || !m_hWndPaint || !::IsWindow(m_hWndPaint))
        return FALSE;
    Lock lock(m_csTimerRecords);
    for (TimerRecord* record : m_timerRecords) {
        if (record->pControl != p || record->hWnd != m_hWndPaint || record->uKey != uKey)
            continue;
        if (!record->bKilled)
            return FALSE;
        if (!::SetTimer(m_hWndPaint, record->uTimerID, uElapse, nullptr))
            return FALSE;
        record->bKilled = FALSE;
        return TRUE;
    }
    UINT id = NextTimerID();
    if (!id)
        return FALSE;
    if (!::SetTimer(m_hWndPaint, id, uElapse, nullptr))
        return FALSE;
    TimerRecord* record = new TimerRecord{m_hWndPaint, uKey, id, FALSE, p};
    m_timerRecords.push_back(record);
    return TRUE;
}

BOOL PaintManager::KillTimer(MControl* p, UINT uKey) {
    Lock lock(m_csTimerRecords);
    for (TimerRecord* record : m_timerRecords) {
        if (record->pControl != p || record->hWnd != m_hWndPaint || record->uKey != uKey || record->bKilled)
            continue;
        if (m_hWndPaint && ::IsWindow(m_hWndPaint))
            ::KillTimer(m_hWndPaint, record->uTimerID);
        record->bKilled = TRUE;
        return TRUE;
    }
    return FALSE;
}

// Part of the clean-up path of a deleted control: every record of p goes, whichever window it was
// started on, so no tick can reach p afterwards.
void PaintManager::KillTimer(MControl* p) {
    if (!p)
        return;
    Lock lock(m_csTimerRecords);
    auto keep = m_timerRecords.begin();
    for (TimerRecord* record : m_timerRecords) {
        if (record->pControl != p) {
            *keep++ = record;
            continue;
        }
        if (!record->bKilled && record->hWnd && ::IsWindow(record->hWnd))
            ::KillTimer(record->hWnd, record->uTimerID);
        delete record;
    }
    m_timerRecords.erase(keep, m_timerRecords.end());
}

void PaintManager::ClearTimers() {
    Lock lock(m_csTimerRecords);
    for (TimerRecord* record : m_timerRecords) {
        if (!record->bKilled && record->hWnd == m_hWndPaint && m_hWndPaint && ::IsWindow(m_hWndPaint))
            ::KillTimer(m_hWndPaint, record->uTimerID);
        delete record;
    }
    m_timerRecords.clear();
}

// A control's tick may start or kill timers, and may take child locks: the records are read under their
// lock, but the controls are called outside it. Each record found is checked again just before its call
// (a handler may have killed it, or removed a control); controls are deleted on this thread only, and
// their records go before they do.
void PaintManager::OnTimer(UINT id) {
    if (OnPaintTimer(id))
        return;
    std::vector<TimerRecord*> due;
    {
        Lock lock(m_csTimerRecords);
        for (TimerRecord* record : m_timerRecords) {
            if (record->hWnd == m_hWndPaint && record->uTimerID == id && !record->bKilled)
                due.push_back(record);
        }
    }
    for (TimerRecord* candidate : due) {
        MControl* control = nullptr;
        {
            Lock lock(m_csTimerRecords);
            auto it = std::find(m_timerRecords.begin(), m_timerRecords.end(), candidate);
            if (it != m_timerRecords.end() && (*it)->hWnd == m_hWndPaint && (*it)->uTimerID == id &&
                !(*it)->bKilled)
                control = (*it)->pControl;
        }
        if (control)
            control->OnTimer();
    }
}

void PaintManager::SetMTimer(UINT uPeriod) {
    UINT id = CMTimer::SetTimer(uPeriod, CString(), FALSE);
    // Read by the tick on the system's timer thread.
    InterlockedExchange(reinterpret_cast<volatile LONG*>(&m_uMTimerID), static_cast<LONG>(id));
}

void PaintManager::KillMTimer(UINT id) {
    CMTimer::KillTimer(id);
}

void PaintManager::KillMTimer() {
    CMTimer::KillTimer();
}

BOOL PaintManager::AddMTimer(MControl* p) {
    if (!p)
        return FALSE;
    AnnouncedLock lock(m_csMTimerList, m_nMTimerListWaiters);
    m_vecMTimerControls.push_back(p);
    return TRUE;
}

BOOL PaintManager::DeleteTimer(MControl* p) {
    AnnouncedLock lock(m_csMTimerList, m_nMTimerListWaiters);
    auto it = std::find(m_vecMTimerControls.begin(), m_vecMTimerControls.end(), p);
    if (it == m_vecMTimerControls.end())
        return FALSE;
    m_vecMTimerControls.erase(it);
    return TRUE;
}

// On the system's timer thread. The list lock is held across the ticks, so a control cannot be removed
// (and then deleted) on the window's thread while its tick runs. A tick may change the list on this thread
// (the lock is re-entrant): the walk goes over a copy and calls only controls that are still listed. When
// another thread waits for the list, the rest of this tick is dropped so that it gets the lock at once.
void PaintManager::OnMTimer(UINT id) {
    if (id !=
        static_cast<UINT>(InterlockedCompareExchange(reinterpret_cast<volatile LONG*>(&m_uMTimerID), 0, 0)))
        return;
    if (m_nMTimerListWaiters > 0)
        return;
    Lock lock(m_csMTimerList);
    const std::vector<MControl*> snapshot = m_vecMTimerControls;
    for (size_t i = 0; i < snapshot.size() && m_nMTimerListWaiters == 0; ++i) {
        MControl* control = snapshot[i];
        const std::vector<MControl*>& live = m_vecMTimerControls;
        bool listed = (i < live.size() && live[i] == control) ||
                      std::find(live.begin(), live.end(), control) != live.end();
        if (!listed)
            continue;
        if (control->IsRunTimer() && control->IsVisible() && control->IsParentVisible())
            control->OnTimer();
    }
}

} // namespace DUI
