// Window timers handed out by the paint manager, the window's multimedia tick, and CMTimer itself.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "MTimer.h"
#include "TestSupport.h"
#include "test_timer_host.h"

using namespace TimersTest;
using DUI::MControl;

namespace {

class Timer_WindowTimers : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Open()); }

    // A control owned by the test, known to the manager (so that deleting it clears its records).
    TickControl* MakeControl(UINT id = 1, CRect rc = CRect(0, 0, 20, 20)) {
        auto* control = new TickControl(&m_host.m_root, id, rc);
        control->SetManager(&m_host.m_pm);
        m_owned.emplace_back(control);
        return control;
    }

    TestHost m_host;
    std::vector<std::unique_ptr<TickControl>> m_owned;

    void TearDown() override {
        for (auto& control : m_owned) {
            if (control)
                m_host.m_pm.ForgetControl(control.get());
        }
        m_owned.clear();
    }
};

// Pumps one message at a time until the predicate holds or the time is up. Controls that ask for repaints
// on every multimedia tick keep a WM_PAINT pending all the time, so a pump that empties the queue before
// looking at the clock would never return.
bool PumpBounded(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
    }
}

bool IsManagerOwnId(UINT id) {
    return id == 0 || id == 66 || id == 88 || id == 99 || id == 6553;
}

TEST_F(Timer_WindowTimers, IdsFollowTheCounterAndSkipTheManagersOwnIds) {
    TestManager& pm = m_host.m_pm;
    TickControl* control = MakeControl();
    std::vector<UINT> ids;
    // 240 ids modulo 240, less 0, 66, 88 and 99: 236 timers fit at once.
    for (UINT key = 0; key < 236; ++key) {
        ASSERT_TRUE(pm.SetTimer(control, key, 10000)) << "key " << key;
        ids.push_back(pm.TimerIdOf(control, key));
    }
    EXPECT_EQ(ids[0], 17u); // the counter starts at 4096
    EXPECT_EQ(ids[48], 65u);
    EXPECT_EQ(ids[49], 67u); // 66 is the loading box's
    EXPECT_EQ(ids[219], 239u);
    EXPECT_EQ(ids[220], 1u); // after the wrap, 0 is not a window-timer id
    std::set<UINT> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), ids.size());
    for (UINT id : ids)
        EXPECT_FALSE(IsManagerOwnId(id)) << id;
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_NE(ids[i], 0u);
    // Every id is taken now: the next timer is refused rather than given a colliding id.
    EXPECT_FALSE(pm.SetTimer(control, 1000, 10000));
    EXPECT_EQ(pm.TimerRecordCount(), 236u);
}

TEST_F(Timer_WindowTimers, IdsAfterTheWrapSkipLiveAndStoppedRecords) {
    TestManager& pm = m_host.m_pm;
    TickControl* keeper = MakeControl(1);
    TickControl* stopped = MakeControl(2);
    TickControl* churn = MakeControl(3);
    ASSERT_TRUE(pm.SetTimer(keeper, 7, 10000));
    ASSERT_TRUE(pm.SetTimer(stopped, 7, 10000));
    EXPECT_EQ(pm.TimerIdOf(keeper, 7), 17u);
    EXPECT_EQ(pm.TimerIdOf(stopped, 7), 18u);
    ASSERT_TRUE(pm.KillTimer(stopped, 7)); // stopped, but the id stays reserved for its restart

    // Turn the counter over once, always forgetting the churning control's timer again.
    std::set<UINT> seen;
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(pm.SetTimer(churn, 1, 10000)) << i;
        UINT id = pm.TimerIdOf(churn, 1);
        seen.insert(id);
        EXPECT_NE(id, 17u);
        EXPECT_NE(id, 18u);
        EXPECT_FALSE(IsManagerOwnId(id)) << id;
        pm.KillTimer(churn);
    }
    EXPECT_EQ(seen.size(), 234u); // every id but the two held ones and the four reserved

    ASSERT_TRUE(pm.SetTimer(stopped, 7, 10000));
    EXPECT_EQ(pm.TimerIdOf(stopped, 7), 18u);
}

TEST_F(Timer_WindowTimers, SecondStartIsRefusedAndKillKeepsTheIdForTheRestart) {
    TestManager& pm = m_host.m_pm;
    TickControl* control = MakeControl();
    ASSERT_TRUE(pm.SetTimer(control, 5, 10000));
    UINT id = pm.TimerIdOf(control, 5);
    EXPECT_FALSE(pm.SetTimer(control, 5, 20));
    EXPECT_EQ(pm.TimerIdOf(control, 5), id);

    EXPECT_TRUE(pm.KillTimer(control, 5));
    EXPECT_TRUE(pm.IsTimerKilled(control, 5));
    EXPECT_FALSE(pm.KillTimer(control, 5)) << "not running any more";
    EXPECT_FALSE(pm.KillTimer(control, 6)) << "never started";

    // The restart takes the same id with the new period: the first tick comes quickly.
    ASSERT_TRUE(pm.SetTimer(control, 5, 10));
    EXPECT_EQ(pm.TimerIdOf(control, 5), id);
    EXPECT_EQ(pm.TimerRecordCount(), 1u);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return control->ticks > 0; }, 2000));
}

TEST_F(Timer_WindowTimers, KillTimerOfAControlForgetsAllItsKeysOnly) {
    TestManager& pm = m_host.m_pm;
    TickControl* a = MakeControl(1);
    TickControl* b = MakeControl(2);
    for (UINT key : {1u, 2u, 3u})
        ASSERT_TRUE(pm.SetTimer(a, key, 10000));
    ASSERT_TRUE(pm.KillTimer(a, 2));
    ASSERT_TRUE(pm.SetTimer(b, 1, 10000));
    pm.KillTimer(a);
    EXPECT_EQ(pm.TimerRecordCount(), 1u);
    EXPECT_EQ(pm.TimerIdOf(a, 1), 0u);
    EXPECT_NE(pm.TimerIdOf(b, 1), 0u);
    // A new start of a's key is a new record with a new id.
    ASSERT_TRUE(pm.SetTimer(a, 1, 10000));
    EXPECT_EQ(pm.TimerRecordCount(), 2u);
}

TEST_F(Timer_WindowTimers, TicksReachTheControlThatOwnsTheId) {
    TestManager& pm = m_host.m_pm;
    TickControl* a = MakeControl(1);
    TickControl* b = MakeControl(2);
    ASSERT_TRUE(pm.SetTimer(a, 1, 10000));
    ASSERT_TRUE(pm.SetTimer(b, 1, 10000));
    HWND hWnd = m_host.GetSafeHwnd();
    SendMessageW(hWnd, WM_TIMER, pm.TimerIdOf(b, 1), 0);
    EXPECT_EQ(a->ticks, 0);
    EXPECT_EQ(b->ticks, 1);
    EXPECT_EQ(b->lastThread, GetCurrentThreadId());

    // A stopped timer's id ticks nobody; neither do the manager's own ids.
    ASSERT_TRUE(pm.KillTimer(b, 1));
    SendMessageW(hWnd, WM_TIMER, pm.TimerIdOf(b, 1), 0);
    SendMessageW(hWnd, WM_TIMER, 88, 0);
    SendMessageW(hWnd, WM_TIMER, 0, 0);
    EXPECT_EQ(a->ticks, 0);
    EXPECT_EQ(b->ticks, 1);

    // A real window timer.
    ASSERT_TRUE(pm.SetTimer(a, 2, 10));
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return a->ticks >= 2; }, 2000));
    EXPECT_EQ(b->ticks, 1);
}

// A tick handler that changes the timers while the manager walks them.
class RestartingControl : public TickControl {
public:
    using TickControl::TickControl;
    TickControl* victim = nullptr;

protected:
    BOOL OnControlTimer() override {
        TickControl::OnControlTimer();
        DUI::PaintManager* pm = GetManager();
        pm->KillTimer(this);          // its own record goes
        pm->SetTimer(this, 9, 10000); // and a new one comes
        if (victim)
            pm->KillTimer(victim);
        return TRUE;
    }
};

TEST_F(Timer_WindowTimers, AHandlerMayKillAndStartTimersDuringItsTick) {
    TestManager& pm = m_host.m_pm;
    auto* restarting = new RestartingControl(&m_host.m_root, 1, CRect(0, 0, 10, 10));
    restarting->SetManager(&pm);
    m_owned.emplace_back(restarting);
    TickControl* victim = MakeControl(2);
    restarting->victim = victim;
    ASSERT_TRUE(pm.SetTimer(restarting, 1, 10000));
    ASSERT_TRUE(pm.SetTimer(victim, 1, 10000));
    UINT id = pm.TimerIdOf(restarting, 1);
    pm.OnTimer(id);
    EXPECT_EQ(restarting->ticks, 1);
    EXPECT_EQ(pm.TimerIdOf(restarting, 1), 0u);
    EXPECT_NE(pm.TimerIdOf(restarting, 9), 0u);
    EXPECT_EQ(pm.TimerIdOf(victim, 1), 0u);
    pm.OnTimer(id); // the old id is gone
    EXPECT_EQ(restarting->ticks, 1);
}

TEST_F(Timer_WindowTimers, DeletedControlLeavesNoRecordAndGetsNoTick) {
    TestManager& pm = m_host.m_pm;
    auto* control = new TickControl(&m_host.m_root, 1, CRect(0, 0, 10, 10));
    control->SetManager(&pm);
    ASSERT_TRUE(pm.SetTimer(control, 1, 10000));
    ASSERT_TRUE(pm.SetTimer(control, 2, 10000));
    UINT id = pm.TimerIdOf(control, 1);
    delete control; // its destructor forgets it in the manager
    EXPECT_EQ(pm.TimerRecordCount(), 0u);
    SendMessageW(m_host.GetSafeHwnd(), WM_TIMER, id, 0); // would reach freed memory
}

TEST_F(Timer_WindowTimers, ClearTimersForgetsEverything) {
    TestManager& pm = m_host.m_pm;
    TickControl* a = MakeControl(1);
    ASSERT_TRUE(pm.SetTimer(a, 1, 10));
    ASSERT_TRUE(pm.SetTimer(a, 2, 10));
    pm.ClearTimers();
    EXPECT_EQ(pm.TimerRecordCount(), 0u);
    int before = a->ticks;
    VexilTest::PumpMessages(80);
    EXPECT_EQ(a->ticks, before);
}

TEST(Timer_WindowTimersUnbound, ManagerWithoutAWindowStartsNoTimer) {
    TestManager pm;
    TickControl control(nullptr, 1, CRect(0, 0, 10, 10));
    EXPECT_FALSE(pm.SetTimer(&control, 1, 10));
    EXPECT_EQ(pm.TimerRecordCount(), 0u);
    EXPECT_FALSE(pm.KillTimer(&control, 1));
    EXPECT_FALSE(pm.SetTimer(nullptr, 1, 10));
}

// ---- the window's multimedia tick ----

class Timer_MultimediaTick : public Timer_WindowTimers {
protected:
    TickControl* MakeTicking(UINT id = 1, DUI::MObject* parent = nullptr) {
        auto* control = new TickControl(parent ? parent : &m_host.m_root, id, CRect(0, 0, 10, 10));
        control->SetManager(&m_host.m_pm);
        control->SetRunTimer(TRUE);
        m_owned.emplace_back(control);
        EXPECT_TRUE(m_host.m_pm.AddMTimer(control));
        return control;
    }
    void TearDown() override {
        m_host.m_pm.KillMTimer();
        Timer_WindowTimers::TearDown();
    }
};

TEST_F(Timer_MultimediaTick, TicksArriveOnAnotherThread) {
    TickControl* control = MakeTicking();
    m_host.m_pm.SetMTimer(5);
    EXPECT_NE(m_host.m_pm.MTimerID(), 0u);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return control->ticks >= 3; }, 3000));
    EXPECT_NE(control->lastThread, 0u);
    EXPECT_NE(control->lastThread, GetCurrentThreadId());
}

TEST_F(Timer_MultimediaTick, HiddenOrNotRunningControlsAndHiddenAncestorsGetNoTicks) {
    TestManager& pm = m_host.m_pm;
    TickControl* shown = MakeTicking(1);
    TickControl* hidden = MakeTicking(2);
    hidden->SetVisible(FALSE, FALSE);
    TickControl* stopped = MakeTicking(3);
    stopped->SetRunTimer(FALSE);
    // Registered children of parent controls (the parents themselves are not registered): a hidden parent
    // hides its child from the tick.
    auto parent = std::make_unique<TickControl>(&m_host.m_root, 4, CRect(0, 0, 50, 50));
    parent->SetManager(&pm);
    parent->SetVisible(FALSE, FALSE);
    auto* child = new TickControl(nullptr, 5, CRect(0, 0, 10, 10));
    parent->AddChild(child);
    child->SetManager(&pm);
    child->SetRunTimer(TRUE);
    ASSERT_TRUE(pm.AddMTimer(child));
    ASSERT_FALSE(child->IsParentVisible());
    auto shownParent = std::make_unique<TickControl>(&m_host.m_root, 6, CRect(0, 0, 50, 50));
    shownParent->SetManager(&pm);
    auto* shownChild = new TickControl(nullptr, 7, CRect(0, 0, 10, 10));
    shownParent->AddChild(shownChild);
    shownChild->SetManager(&pm);
    shownChild->SetRunTimer(TRUE);
    ASSERT_TRUE(pm.AddMTimer(shownChild));

    pm.SetMTimer(2);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return shown->ticks >= 5 && shownChild->ticks >= 5; }, 3000));
    pm.KillMTimer();
    EXPECT_EQ(hidden->ticks, 0);
    EXPECT_EQ(stopped->ticks, 0);
    EXPECT_EQ(child->ticks, 0);
    EXPECT_EQ(parent->ticks, 0);

    // Deleting a parent takes its registered child out of the tick list.
    const size_t listed = pm.MTimerControlCount();
    pm.ForgetControl(parent.get());
    parent.reset();
    EXPECT_EQ(pm.MTimerControlCount(), listed - 1);
}

TEST_F(Timer_MultimediaTick, AControlListedTwiceGetsTwoTicksPerTick) {
    TickControl* twice = MakeTicking(1);
    EXPECT_TRUE(m_host.m_pm.AddMTimer(twice));
    TickControl* once = MakeTicking(2);
    m_host.m_pm.SetMTimer(2);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return once->ticks >= 10; }, 3000));
    m_host.m_pm.KillMTimer(); // waits for a running tick
    EXPECT_EQ(twice->ticks, 2 * once->ticks);
}

TEST_F(Timer_MultimediaTick, DeleteTimerRemovesOneListingAndRefusesAnUnlistedControl) {
    TestManager& pm = m_host.m_pm;
    TickControl* control = MakeTicking(1);
    EXPECT_TRUE(pm.AddMTimer(control));
    TickControl unlisted(&m_host.m_root, 2, CRect(0, 0, 10, 10));
    EXPECT_FALSE(pm.DeleteTimer(&unlisted));
    EXPECT_FALSE(pm.DeleteTimer(nullptr));
    EXPECT_FALSE(pm.AddMTimer(nullptr));
    EXPECT_TRUE(pm.DeleteTimer(control));
    EXPECT_EQ(pm.MTimerControlCount(), 1u);
    EXPECT_TRUE(pm.DeleteTimer(control));
    EXPECT_FALSE(pm.DeleteTimer(control));
    EXPECT_EQ(pm.MTimerControlCount(), 0u);
}

TEST_F(Timer_MultimediaTick, TicksOfAnOlderTimerAreDropped) {
    TestManager& pm = m_host.m_pm;
    TickControl* control = MakeTicking();
    pm.SetMTimer(60000);
    UINT older = pm.MTimerID();
    pm.SetMTimer(60000);
    UINT newer = pm.MTimerID();
    ASSERT_NE(older, 0u);
    ASSERT_NE(newer, 0u);
    ASSERT_NE(older, newer);
    EXPECT_TRUE(pm.GetTimerIsRun(older)) << "the older timer keeps running";
    pm.OnMTimer(older);
    EXPECT_EQ(control->ticks, 0);
    pm.OnMTimer(newer);
    EXPECT_EQ(control->ticks, 1);
    pm.KillMTimer(older);
    EXPECT_FALSE(pm.GetTimerIsRun(older));
    EXPECT_TRUE(pm.GetTimerIsRun(newer));
}

TEST_F(Timer_MultimediaTick, RemovingTickingControlsWhileTheyTickIsSafe) {
    TestManager& pm = m_host.m_pm;
    VexilTest::Watchdog watchdog(20000, "removing ticking controls");
    pm.SetMTimer(1);
    for (int round = 0; round < 40; ++round) {
        std::vector<TickControl*> controls;
        for (UINT i = 0; i < 10; ++i) {
            auto* control = new TickControl(&m_host.m_root, i + 1, CRect(0, 0, 10, 10));
            control->SetManager(&pm);
            control->SetRunTimer(TRUE);
            control->tickSleepMs = i == 0 ? 1 : 0;
            control->askRepaint = true;
            pm.AddMTimer(control);
            controls.push_back(control);
        }
        PumpBounded([&] { return controls[9]->ticks > 0; }, 1000);
        // The clean-up path a container uses: forget, then delete, while the timer thread is ticking.
        for (TickControl* control : controls) {
            pm.ForgetControl(control);
            int ticks = control->ticks;
            Sleep(0);
            EXPECT_EQ(control->ticks, ticks) << "a tick after the control was forgotten";
            delete control;
        }
        watchdog.Ping();
    }
    EXPECT_EQ(pm.MTimerControlCount(), 0u);
}

// Windows come and go while a fast multimedia timer ticks many controls that ask for repaints.
TEST(Timer_MultimediaStress, CreateAndDestroyWindowsWhileTicking) {
    VexilTest::Watchdog watchdog(20000, "windows with a 1 ms multimedia timer");
    for (int round = 0; round < 50; ++round) {
        auto host = std::make_unique<TestHost>();
        ASSERT_TRUE(host->Open());
        std::vector<TickControl*> controls;
        for (UINT i = 0; i < 100; ++i) {
            auto* control = new TickControl(
                &host->m_root, i + 1, CRect(i % 10 * 20, i / 10 * 15, i % 10 * 20 + 20, i / 10 * 15 + 15));
            control->SetRunTimer(TRUE);
            control->askRepaint = true;
            host->m_pm.AdoptControl(control);
            host->m_pm.AddMTimer(control);
            controls.push_back(control);
        }
        host->m_pm.SetMTimer(1);
        PumpBounded([&] { return controls.back()->ticks >= 2; }, 2000);
        PumpBounded([] { return false; }, round % 5);
        if (round % 2)
            host->Close(); // the window first, then the object
        host.reset();
        watchdog.Ping();
    }
}

// ---- CMTimer ----

class CountingTimer : public CMTimer {
public:
    std::atomic<int> plainTicks{0};
    std::atomic<int> namedTicks{0};
    std::atomic<UINT> lastId{0};
    CString lastName;
    std::atomic<int> ticksOf[2] = {{0}, {0}};
    UINT ids[2] = {0, 0};

    void OnMTimer(UINT id) override {
        ++plainTicks;
        lastId = id;
        for (int i = 0; i < 2; ++i) {
            if (ids[i] == id)
                ++ticksOf[i];
        }
    }
    void OnMTimer(UINT, CString name) override {
        lastName = name; // read only after the timer is killed
        ++namedTicks;
    }
    using CMTimer::m_timers;
};

TEST(Timer_CMTimer, KillByNameStopsOnlyTheFirstOfTwo) {
    CountingTimer timer;
    timer.ids[0] = timer.SetTimer(2, L"blink", FALSE);
    timer.ids[1] = timer.SetTimer(2, L"blink", FALSE);
    ASSERT_NE(timer.ids[0], 0u);
    ASSERT_NE(timer.ids[1], 0u);
    EXPECT_EQ(timer.KillTimer(CString(L"blink")), 1);
    EXPECT_FALSE(timer.GetTimerIsRun(timer.ids[0]));
    EXPECT_TRUE(timer.GetTimerIsRun(timer.ids[1]));
    EXPECT_TRUE(timer.GetTimerIsRun(CString(L"blink")));
    EXPECT_FALSE(timer.GetTimerIsRun(CString(L"Blink"))) << "names compare case-sensitively";
    int stoppedTicks = timer.ticksOf[0];
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return timer.ticksOf[1] >= 5; }, 3000));
    EXPECT_EQ(timer.ticksOf[0], stoppedTicks) << "a tick after the synchronous kill";
    EXPECT_EQ(timer.KillTimer(CString(L"none")), 1);
    EXPECT_EQ(timer.KillTimer(12345u), 1);
}

TEST(Timer_CMTimer, NamedHandlerRunsOnlyForAppTimers) {
    CountingTimer timer;
    UINT plain = timer.SetTimer(2, L"plain", FALSE);
    ASSERT_NE(plain, 0u);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return timer.plainTicks >= 3; }, 3000));
    timer.KillTimer();
    EXPECT_EQ(timer.namedTicks, 0);

    UINT app = timer.SetTimer(2, L"app", TRUE);
    ASSERT_NE(app, 0u);
    EXPECT_TRUE(timer.IsAppTimer(app));
    EXPECT_EQ(timer.GetTimerName(app), CString(L"app"));
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return timer.namedTicks >= 3; }, 3000));
    timer.KillTimer();
    EXPECT_EQ(timer.lastName, CString(L"app"));
    EXPECT_FALSE(timer.IsAppTimer(app));
    EXPECT_EQ(timer.GetTimerName(app), CString());
}

// The entry is added before the timer starts and taken out again when the system refuses it.
TEST(Timer_CMTimer, ARefusedStartLeavesNoEntry) {
    CountingTimer timer;
    // The multimedia timer takes periods of 1 to 65535 ms.
    EXPECT_EQ(timer.SetTimer(0, L"zero", FALSE), 0u);
    EXPECT_EQ(timer.SetTimer(100000, L"huge", FALSE), 0u);
    EXPECT_FALSE(timer.GetTimerIsRun(0u));
    EXPECT_FALSE(timer.GetTimerIsRun(CString(L"huge")));
    EXPECT_EQ(timer.m_timers.size(), 0u);
    EXPECT_EQ(timer.KillTimer(0u), 0);
}

// A first tick may come before timeSetEvent has returned: it must find its entry. While another thread
// holds the entry list, SetTimer cannot have added the entry, so no tick of the new timer may come yet.
TEST(Timer_CMTimer, NoTickBeforeTheEntryIsListed) {
    struct FirstTick : CMTimer {
        std::atomic<int> ticks{0};
        std::atomic<int> unlisted{0};
        void OnMTimer(UINT id) override {
            ++ticks;
            if (!GetTimerIsRun(id))
                ++unlisted;
        }
        CRITICAL_SECTION& EntryLock() { return m_csTimers; }
    } timer;
    ::EnterCriticalSection(&timer.EntryLock());
    std::atomic<UINT> started{0};
    std::thread starter([&] { started = timer.SetTimer(1, L"first", TRUE); });
    ::Sleep(200); // the starter is inside SetTimer; a timer started already would have ticked by now
    const int ticksWhileLocked = timer.ticks;
    ::LeaveCriticalSection(&timer.EntryLock());
    starter.join();
    EXPECT_EQ(ticksWhileLocked, 0) << "the timer was started before its entry could be listed";
    ASSERT_NE(started.load(), 0u);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return timer.ticks >= 3; }, 10000));
    timer.KillTimer();
    EXPECT_EQ(timer.unlisted.load(), 0) << "a tick found no entry for its timer";
}

TEST(Timer_CMTimer, RegistryFindsTheOwnerWhileItLives) {
    UINT id = 0;
    {
        CountingTimer timer;
        id = timer.SetTimer(60000, L"slow", FALSE);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(CMTimer::GetMTimer(id), &timer);
        EXPECT_EQ(CMTimer::m_bIsTmierOK, 1);
        EXPECT_GE(CMTimer::m_uAccuracy, 1u);
    }
    EXPECT_EQ(CMTimer::GetMTimer(id), nullptr);
    EXPECT_EQ(CMTimer::m_bIsTmierOK, 0) << "the resolution is released by the next destruction";
    EXPECT_EQ(CMTimer::GetMTimer(0x7FFFFFF0u), nullptr);
}

TEST(Timer_CMTimer, KillFromInsideTheCallbackDoesNotHang) {
    struct SelfKilling : CMTimer {
        std::atomic<int> ticks{0};
        void OnMTimer(UINT id) override {
            if (++ticks == 1)
                KillTimer(id);
        }
    } timer;
    VexilTest::Watchdog watchdog(10000, "a timer that kills itself");
    UINT id = timer.SetTimer(2, L"self", FALSE);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return !timer.GetTimerIsRun(id); }, 3000));
    VexilTest::PumpMessages(30);
    EXPECT_EQ(timer.ticks, 1);
}

} // namespace
