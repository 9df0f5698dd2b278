// LongPressButton on a real multimedia timer: a press held in an active window (another window taking the
// activation cancels the press, so these run on the desktop display, one at a time).
#include <gtest/gtest.h>

#include <mutex>

#include "MButton.h"
#include "../unit/test_input_support.h"

using InputTest::AddTopLevel;

namespace {
// Holds the mouse on a long-press button while a multimedia timer runs and checks when its repeats
// begin and end. The timer thread delivers notifications to RepeatParent, which files them under a
// lock, while the test thread pumps messages and polls the repeat count. One test ends the press
// by releasing the button, the other by telling the window it has lost the activation. In both,
// the button must join the timer before the timer starts, and the timer is stopped before the
// results are checked.
const CRect kRc(20, 20, 80, 50);
const CPoint kInside(50, 35);
} // namespace

// ---- long press on real ticks ----

namespace {

// Records repeats with their time and thread; notifications arrive on the timer thread.
class RepeatParent : public DUI::MObject {
public:
    LONG OnBaseMessage(UINT, UINT code, UINT, LONG) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Repeats are kept apart from the other codes, so the test can compare the exact press and
        // click sequence however many repeats came.
        if (code == DUI::MNC_REPEAT) {
            times.push_back(::GetTickCount());
            threads.push_back(::GetCurrentThreadId());
        } else {
            codes.push_back(code);
        }
        return 0;
    }
    LONG OnControlUpdate(CRect rc, BOOL b, DUI::MControl* s) override {
        return pm ? pm->OnControlUpdate(rc, b, s) : 0;
    }
    size_t Repeats() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return times.size();
    }
    DUI::PaintManager* pm = nullptr;
    std::vector<DWORD> times;
    std::vector<DWORD> threads;
    std::vector<UINT> codes;

private:
    std::mutex m_mutex;
};

} // namespace

TEST(Button_LongPress, RepeatsOnTheTimerThreadUntilReleased) {
    InputTest::Window w;
    RepeatParent parent;
    parent.pm = &w.pm();
    auto* b = AddTopLevel<DUI::LongPressButton>(w.pm(), &parent, 1, kRc);
    b->AddMTimer();
    w.pm().SetMTimer(10);
    w.Move(kInside.x, kInside.y);
    const DWORD pressed = ::GetTickCount();
    w.Down(kInside.x, kInside.y);
    VexilTest::PumpUntil([&] { return parent.Repeats() >= 3; }, 5000);
    w.Up(kInside.x, kInside.y);
    VexilTest::PumpMessages(50);
    // The 50 ms before this let a repeat already under way be counted; the 700 ms after it would
    // hold at least two more at the observed spacing of about 300 ms.
    const size_t atRelease = parent.Repeats();
    VexilTest::PumpMessages(700);
    w.pm().KillMTimer();
    ASSERT_GE(atRelease, 3u);
    EXPECT_EQ(parent.Repeats(), atRelease) << "no repeat after the release";
    // A lower bound only, so a slow machine cannot fail it. The unsigned difference stays right
    // when the tick count wraps.
    EXPECT_GT(parent.times[0] - pressed, 290u);
    for (size_t i = 1; i < atRelease; ++i)
        EXPECT_GE(parent.times[i] - parent.times[i - 1], 290u);
    EXPECT_NE(parent.threads[0], ::GetCurrentThreadId());
    EXPECT_EQ(parent.codes, (std::vector<UINT>{DUI::MNC_PRESSED, DUI::MNC_CLICKED}));
}

TEST(Button_LongPress, DeactivationWhileHeldStopsTheRepeats) {
    InputTest::Window w;
    RepeatParent parent;
    parent.pm = &w.pm();
    auto* b = AddTopLevel<DUI::LongPressButton>(w.pm(), &parent, 1, kRc);
    b->AddMTimer();
    w.pm().SetMTimer(10);
    w.Move(kInside.x, kInside.y);
    w.Down(kInside.x, kInside.y);
    ::SendMessageW(w.hwnd(), WM_NCACTIVATE, FALSE, 0);
    // Lets a tick that was already running finish before the count is taken as the baseline.
    VexilTest::PumpMessages(50);
    const size_t after = parent.Repeats();
    VexilTest::PumpMessages(800);
    w.pm().KillMTimer();
    EXPECT_EQ(parent.Repeats(), after);
    EXPECT_NE(b->GetState(), 2);
}
