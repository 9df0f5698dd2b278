#pragma once

#include <windows.h>

namespace DUI {

// Holds a critical section for the life of the object. The library's locks are all critical sections,
// re-entrant on one thread; see PaintManager.h for the order in which they are taken.
class ScopedLock {
public:
    explicit ScopedLock(CRITICAL_SECTION& cs) : m_cs(cs) { ::EnterCriticalSection(&m_cs); }
    ~ScopedLock() { ::LeaveCriticalSection(&m_cs); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

// Takes a lock that another thread holds for long stretches, counting itself in `waiters` while it waits,
// so that the holder can step aside between its units of work (critical sections are not fair).
class AnnouncedLock {
public:
    AnnouncedLock(CRITICAL_SECTION& cs, volatile LONG& waiters) : m_cs(cs) {
        ::InterlockedIncrement(&waiters);
        ::EnterCriticalSection(&m_cs);
        ::InterlockedDecrement(&waiters);
    }
    ~AnnouncedLock() { ::LeaveCriticalSection(&m_cs); }
    AnnouncedLock(const AnnouncedLock&) = delete;
    AnnouncedLock& operator=(const AnnouncedLock&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

} // namespace DUI
