#pragma once

#include <windows.h>

#include <vector>

#include "MString.h"
#include "VexilExport.h"

// Owns periodic multimedia timers for an object and calls its OnMTimer on each tick, on the system's
// timer thread. Every live object is listed in a process-wide registry.
class VEXIL_API CMTimer {
public:
    struct TimerEntry {
        UINT uTimerID; // 0 when the system refused to start the timer
        CString strName;
        BOOL bAppTimer; // the named handler is called too
    };

    CMTimer();
    CMTimer(const CMTimer&) = delete;
    CMTimer& operator=(const CMTimer&) = delete;
    ~CMTimer(); // not virtual: a derived object is destroyed through its own type

    virtual void OnMTimer(UINT id, CString name);
    virtual void OnMTimer(UINT id) = 0;

    UINT SetTimer(UINT uPeriod, CString name, BOOL bAppTimer);
    static void CALLBACK TimerCallProc(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1,
                                       DWORD_PTR dw2);
    static CMTimer* GetMTimer(UINT id);
    CString GetTimerName(UINT id);
    BOOL IsAppTimer(UINT id);
    BOOL GetTimerIsRun(UINT id);
    BOOL GetTimerIsRun(CString name);
    int KillTimer(UINT id);
    int KillTimer(CString name);
    void KillTimer();

    static UINT m_uAccuracy;
    static int m_bIsTmierOK;

protected:
    std::vector<TimerEntry> m_timers;
    // Guards m_timers: the timer thread reads entries while the owner's thread starts and kills timers.
    CRITICAL_SECTION m_csTimers;
};
