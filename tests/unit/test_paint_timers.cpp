// Window timers of a window whose repaint requests never stop. Windows hands out WM_PAINT before WM_TIMER,
// so a window that is invalidated again during every paint's pause would never see its timers (the caret
// blink, the bubble's hide, an application's own timers) unless its paints give way to due timers.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "test_paint_support.h"

using namespace PaintTest;

namespace {

constexpr UINT kAppTimer = 4242;

// Asks for a repaint of the control every millisecond, as a ticking animation on the timer thread does.
class RepaintStorm {
public:
    explicit RepaintStorm(StateControl* control)
        : m_thread([this, control] {
              while (!m_stop) {
                  control->UpdateControl(FALSE, FALSE);
                  ::Sleep(1);
              }
          }) {}
    ~RepaintStorm() {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST(Paint_Timers, WindowTimersFireWhileRepaintRequestsNeverStop) {
    Host host(300, 100);
    StateControl* control = host.pm().Add(new StateControl(host.face(), 1, CRect(0, 0, 50, 50)));
    ::UpdateWindow(host.hwnd());
    ASSERT_TRUE(::SetTimer(host.hwnd(), kAppTimer, 30, nullptr));
    {
        RepaintStorm storm(control);
        // The paints go on meanwhile: the window is not starved the other way round either.
        const int paints = host.Paints();
        EXPECT_TRUE(VexilTest::PumpUntil([&] { return host.Ticks(kAppTimer) >= 3; }, 20000))
            << "the window timer fired " << host.Ticks(kAppTimer) << " times";
        EXPECT_TRUE(VexilTest::PumpUntil([&] { return host.Paints() > paints + 3; }, 20000));
    }
    ::KillTimer(host.hwnd(), kAppTimer);
    // What was asked for while a paint gave way is painted all the same.
    const int copies = control->copies;
    control->UpdateControl(FALSE, FALSE);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return control->copies > copies; }, 10000))
        << "a request after the storm was lost";
    RECT rc = {};
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return !::GetUpdateRect(host.hwnd(), &rc, FALSE); }, 10000));
}

// A single request is painted by the next UpdateWindow even while a window timer is due: only a window
// that keeps a timer waiting over more than one paint gives way.
TEST(Paint_Timers, OnePaintWithATimerDueIsNotPutOff) {
    Host host(300, 100);
    StateControl* control = host.pm().Add(new StateControl(host.face(), 1, CRect(0, 0, 50, 50)));
    ::UpdateWindow(host.hwnd());
    ASSERT_TRUE(::SetTimer(host.hwnd(), kAppTimer, 10, nullptr));
    ::Sleep(30); // the timer is due now, not yet dispatched
    const int copies = control->copies;
    control->UpdateControl(FALSE, FALSE);
    ::UpdateWindow(host.hwnd());
    EXPECT_GT(control->copies, copies);
    ::KillTimer(host.hwnd(), kAppTimer);
}

} // namespace
