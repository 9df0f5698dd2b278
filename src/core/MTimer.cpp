#include "MTimer.h"

#include "ScopedLock.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstddef>

namespace {

// Every live CMTimer, in construction order. The lock lets GetMTimer run on any thread while owners are
// constructed and destroyed on others.
struct TimerRegistry {
    TimerRegistry() { InitializeCriticalSection(&lock); }
    ~TimerRegistry() { DeleteCriticalSection(&lock); }
    TimerRegistry(const TimerRegistry&) = delete;
    TimerRegistry& operator=(const TimerRegistry&) = delete;

    std::vector<CMTimer*> owners;
    CRITICAL_SECTION lock;
};

// Never destroyed: a timer owner destroyed during the process's exit (after this file's statics) still
// finds its registry.
TimerRegistry& Registry() {
    static TimerRegistry* registry = new TimerRegistry;
    return *registry;
}

class RegistryLock {
public:
    RegistryLock() { EnterCriticalSection(&Registry().lock); }
    ~RegistryLock() { LeaveCriticalSection(&Registry().lock); }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
};

using EntryLock = DUI::ScopedLock;

// Periodic, and timeKillEvent waits for a callback that is running: once a kill has returned, no tick of
// that timer can still reach its owner.
constexpr UINT kTimerFlags = TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS;

} // namespace

UINT CMTimer::m_uAccuracy = 1;
int CMTimer::m_bIsTmierOK = 0;

CMTimer::CMTimer() {
    InitializeCriticalSection(&m_csTimers);
    RegistryLock lock;
    Registry().owners.push_back(this);
}

CMTimer::~CMTimer() {
    KillTimer();
    if (m_bIsTmierOK) {
        timeEndPeriod(m_uAccuracy);
        m_bIsTmierOK = 0;
    }
    {
        RegistryLock lock;
        auto& owners = Registry().owners;
        auto it = std::find(owners.begin(), owners.end(), this);
        if (it != owners.end())
            owners.erase(it);
    }
    DeleteCriticalSection(&m_csTimers);
}

void CMTimer::OnMTimer(UINT, CString) {}

UINT CMTimer::SetTimer(UINT uPeriod, CString name, BOOL bAppTimer) {
    if (!m_bIsTmierOK) {
        TIMECAPS caps = {};
        if (timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR) {
            UINT resolution = std::max<UINT>(caps.wPeriodMin, 1);
            resolution = std::min<UINT>(resolution, caps.wPeriodMax);
            m_uAccuracy = resolution;
            timeBeginPeriod(m_uAccuracy);
            m_bIsTmierOK = 1;
        }
    }
    // The entry is in the list before the timer starts, and the list stays locked until it carries the
    // timer's id: a first tick that comes before timeSetEvent has returned waits for the lock and then
    // finds its entry. Holding the lock across timeSetEvent is safe: the system's timer thread does not
    // hold the timer service's own lock while it runs a callback (only timeKillEvent waits for callbacks,
    // and it is always called outside this lock).
    EntryLock lock(m_csTimers);
    m_timers.push_back(TimerEntry{0, name, bAppTimer});
    const size_t index = m_timers.size() - 1;
    UINT id = timeSetEvent(uPeriod, m_uAccuracy, &CMTimer::TimerCallProc, reinterpret_cast<DWORD_PTR>(this),
                           kTimerFlags);
    if (!id) {
        m_timers.erase(m_timers.begin() + static_cast<std::ptrdiff_t>(index)); // refused: no entry is left
        return 0;
    }
    m_timers[index].uTimerID = id;
    return id;
}

void CALLBACK CMTimer::TimerCallProc(UINT uTimerID, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR) {
    CMTimer* owner = reinterpret_cast<CMTimer*>(dwUser);
    if (!owner)
        return;
    owner->OnMTimer(uTimerID);
    if (owner->IsAppTimer(uTimerID))
        owner->OnMTimer(uTimerID, owner->GetTimerName(uTimerID));
}

CMTimer* CMTimer::GetMTimer(UINT id) {
    RegistryLock lock;
    for (CMTimer* owner : Registry().owners) {
        if (owner->GetTimerIsRun(id))
            return owner;
    }
    return nullptr;
}

CString CMTimer::GetTimerName(UINT id) {
    EntryLock lock(m_csTimers);
    for (const TimerEntry& entry : m_timers) {
        if (entry.uTimerID == id)
            return entry.strName;
    }
    return CString();
}

BOOL CMTimer::IsAppTimer(UINT id) {
    EntryLock lock(m_csTimers);
    for (const TimerEntry& entry : m_timers) {
        if (entry.uTimerID == id)
            return entry.bAppTimer;
    }
    return FALSE;
}

BOOL CMTimer::GetTimerIsRun(UINT id) {
    EntryLock lock(m_csTimers);
    for (const TimerEntry& entry : m_timers) {
        if (entry.uTimerID == id)
            return TRUE;
    }
    return FALSE;
}

BOOL CMTimer::GetTimerIsRun(CString name) {
    EntryLock lock(m_csTimers);
    for (const TimerEntry& entry : m_timers) {
        if (entry.strName == name)
            return TRUE;
    }
    return FALSE;
}

// The entry leaves the list under the lock; the timer is stopped after the lock is released, because the
// synchronous kill waits for a running callback, which may itself be waiting for the lock.
int CMTimer::KillTimer(UINT id) {
    UINT stopped = 0;
    bool found = false;
    int left = 0;
    {
        EntryLock lock(m_csTimers);
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->uTimerID == id) {
                stopped = it->uTimerID;
                m_timers.erase(it);
                found = true;
                break;
            }
        }
        left = static_cast<int>(m_timers.size());
    }
    if (found && stopped)
        timeKillEvent(stopped);
    return left;
}

int CMTimer::KillTimer(CString name) {
    UINT stopped = 0;
    bool found = false;
    int left = 0;
    {
        EntryLock lock(m_csTimers);
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->strName == name) {
                stopped = it->uTimerID;
                m_timers.erase(it);
                found = true;
                break;
            }
        }
        left = static_cast<int>(m_timers.size());
    }
    if (found && stopped)
        timeKillEvent(stopped);
    return left;
}

void CMTimer::KillTimer() {
    std::vector<TimerEntry> stopped;
    {
        EntryLock lock(m_csTimers);
        stopped.swap(m_timers);
    }
    for (const TimerEntry& entry : stopped) {
        if (entry.uTimerID)
            timeKillEvent(entry.uTimerID);
    }
}
