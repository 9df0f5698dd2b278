// Slider drags on the multimedia tick: the thumb follows the cursor without mouse messages, the tick's
// notifications come from the timer thread at most every 60 ms, moves race the tick safely, and removing a
// slider or destroying its window mid-drag neither hangs nor leaves it registered.
#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <vector>

#include "MSlider.h"
#include "../unit/test_richedit_support.h"

using namespace RichTest;

namespace {

// A face that records notifications from any thread.
class ThreadFace : public DUI::MObject {
public:
    // Thread and time are taken where the notification arrives, so a test can tell the tick's
    // notifications from those sent by the window's own thread.
    struct Note {
        UINT code;
        UINT value;
        DWORD thread;
        DWORD time;
    };
    explicit ThreadFace(DUI::PaintManager* pm) : m_pm(pm) {}
    // The lock is needed because the tick's thread and the window's thread can both be in here
    // during a drag.
    LONG OnBaseMessage(UINT, UINT code, UINT wParam, LONG) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notes.push_back({code, wParam, ::GetCurrentThreadId(), ::GetTickCount()});
        return 0;
    }
    // Hands the slider's repaints on to the manager, since the slider is built with this face as
    // its parent instead of the host's own.
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        return m_pm->OnControlUpdate(rc, bRerender, pSender);
    }
    // Gives out a copy made under the lock, so a test can walk it while later notifications are
    // still being added.
    std::vector<Note> Notes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_notes;
    }

private:
    DUI::PaintManager* m_pm;
    std::mutex m_mutex;
    std::vector<Note> m_notes;
};

class SliderDrag : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(VexilTest::WriteSkinStrip(L"slider_knob.png", 20, 20,
                                               {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000})
                         .empty());
    }

    // A 0..100 slider over 200 px at (0, 50) of a window at screen (60, 60), registered for ticks.
    DUI::MSlider* MakeSlider(Host& host, ThreadFace& face) {
        auto* slider = new DUI::MSlider(&face, 3, CRect(0, 50, 200, 90));
        slider->SetMaxProgress(100);
        host.Add(slider);
        EXPECT_TRUE(slider->SetImage(L"slider_knob.png", 4));
        host.pm().SetMTimer(10);
        return slider;
    }

    // Presses on the thumb at value 0 (x 0 to 10) and lets go of the window's thread.
    void PressThumb(Host& host) {
        ::SetCursorPos(60 + 5, 60 + 70);
        ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, 0, At(5, 70));
        ::SendMessageW(host.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 70));
    }

    // Waits without pumping (only the tick can move the thumb) for the value.
    static bool WaitForValue(DUI::MSlider* slider, int value, VexilTest::Watchdog& dog) {
        // A thousand rounds of 10 ms give each value about ten seconds. The watchdog is pinged in
        // every round because several such waits in one test can together outlast its 30000.
        for (int i = 0; i < 1000; ++i) {
            if (slider->GetProgress() == value)
                return true;
            dog.Ping();
            ::Sleep(10);
        }
        return false;
    }
};

TEST_F(SliderDrag, TheThumbFollowsTheCursorOnTheTick) {
    VexilTest::Watchdog dog(30000, "slider tick drag");
    Host host(300, 200);
    ThreadFace face(&host.pm());
    DUI::MSlider* slider = MakeSlider(host, face);
    PressThumb(host);
    const DWORD windowThread = ::GetCurrentThreadId();

    // The value is half the x, as 200 px cover 0..100: 150 gives 75, then 50, 90 and 10. Each
    // differs from the one before, so a wait cannot succeed on the previous position's value, and
    // the thumb has to travel both ways.
    for (int x : {150, 100, 180, 20}) {
        ::SetCursorPos(60 + x, 60 + 70);
        EXPECT_TRUE(WaitForValue(slider, x / 2, dog)) << x << ": " << slider->GetProgress();
    }
    ::SendMessageW(host.hwnd(), WM_LBUTTONUP, 0, At(20, 70));
    host.pm().KillMTimer();

    std::vector<ThreadFace::Note> ticks;
    // Messages sent to a window of the same thread are handled on that thread, so a position
    // change noted under another thread id did not come from the press or the release.
    for (const auto& note : face.Notes()) {
        if (note.code == DUI::MNC_POSCHANGED && note.thread != windowThread)
            ticks.push_back(note);
    }
    ASSERT_GE(ticks.size(), 4u);
    // The bound is 40 and not 60 because GetTickCount advances in steps of roughly 10 to 16 ms, so
    // a true gap of 60 can read as less. The unsigned difference stays right when the counter
    // wraps.
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i].time - ticks[i - 1].time, 40u) << i; // polls lie more than 60 ms apart
}

TEST_F(SliderDrag, SentMovesRaceTheTickAndNothingMovesAfterTheRelease) {
    VexilTest::Watchdog dog(30000, "slider race");
    Host host(300, 200);
    ThreadFace face(&host.pm());
    DUI::MSlider* slider = MakeSlider(host, face);
    PressThumb(host);
    // A fixed seed repeats the same sequence of draws in each run; only how far the loop gets into
    // it depends on the machine.
    std::mt19937 random(7);
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 3000) {
        // Gives x from -30 to 229, past both ends of the 200 px track, so the bound of 100 checked
        // below also covers positions outside it.
        const int x = static_cast<int>(random() % 260) - 30;
        ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(x, 70));
        // About one round in eight also moves the real cursor, so the position the tick reads and
        // the one in the messages disagree.
        if (random() % 8 == 0)
            ::SetCursorPos(60 + static_cast<int>(random() % 200), 60 + 70);
        dog.Ping();
    }
    ::SendMessageW(host.hwnd(), WM_LBUTTONUP, 0, At(100, 70));
    // The release has been handled by the time SendMessage returns, so this is the value to keep.
    // The cursor then goes to x 10, which would pull the thumb towards 5 if the drag still
    // followed it.
    const int final = slider->GetProgress();
    ::SetCursorPos(60 + 10, 60 + 70);
    VexilTest::PumpMessages(300);
    EXPECT_EQ(slider->GetProgress(), final);
    host.pm().KillMTimer();

    // The notes are walked in the order they arrived. Position changes before the click
    // notification may carry any value up to 100; after it, only a repeat of the final value is
    // accepted.
    const auto notes = face.Notes();
    bool released = false;
    for (const auto& note : notes) {
        if (note.code == DUI::MNC_POSCHANGED) {
            EXPECT_LE(note.value, 100u);
            EXPECT_FALSE(released && note.value != static_cast<UINT>(final)) << "a move after the release";
        }
        released = released || note.code == DUI::MNC_CLICKED;
    }
    EXPECT_TRUE(released);
}

TEST_F(SliderDrag, RemovingARegisteredTwiceSliderMidDrag) {
    VexilTest::Watchdog dog(30000, "slider removal");
    Host host(300, 200);
    ThreadFace face(&host.pm());
    DUI::MSlider* slider = MakeSlider(host, face);
    // The second SetImage adds another registration for the same slider, and one RemoveControl has
    // to clear both.
    EXPECT_TRUE(slider->SetImage(L"slider_knob.png", 4)); // registered twice
    PressThumb(host);
    ::SetCursorPos(60 + 150, 60 + 70);
    ::Sleep(150);
    host.pm().RemoveControl(slider);
    // DeleteTimer serves as the probe here: true would mean that it still found an entry for the
    // slider.
    EXPECT_FALSE(host.pm().DeleteTimer(slider)) << "a timer-list entry was left";
    ::Sleep(100);
    host.pm().KillMTimer();
}

TEST_F(SliderDrag, DestroyingTheWindowMidDrag) {
    VexilTest::Watchdog dog(30000, "slider window destruction");
    Host host(300, 200);
    ThreadFace face(&host.pm());
    MakeSlider(host, face);
    PressThumb(host);
    ::SetCursorPos(60 + 150, 60 + 70);
    ::Sleep(150);
    ::DestroyWindow(host.hwnd());
    ::Sleep(100);
    // There is no value to compare. Getting here is the result, with the watchdog guarding against
    // a hang, and the tick is deliberately not stopped before the window goes.
    SUCCEED();
}

TEST(SliderWheel, TheDpiSliderTakesTheWheelSoItsPanelDoesNotScroll) {
    Host host(400, 200);
    auto* panel = host.Add(new DUI::MPanel(&host.face, 10, CRect(0, 0, 300, 100)));
    // Content taller than the panel: the wheel would scroll it.
    auto* slider = new DUI::DPISlider(panel, 11, CRect(0, 0, 910, 80));
    panel->AddControl(slider);
    // This slider's bottom at 300 makes the content three times the panel's height of 100.
    panel->AddControl(new DUI::MSlider(panel, 12, CRect(0, 150, 100, 300)));
    panel->SetRect(panel->GetRect());
    auto* bar = static_cast<DUI::MScroll*>(panel->GetScrollVertical());
    // Without a visible bar the position would stay 0 whoever took the wheel, and the test would
    // prove nothing.
    ASSERT_TRUE(bar->IsVisible());
    // WM_MOUSEWHEEL carries screen coordinates while WM_MOUSEMOVE carries client ones, so the same
    // point is needed in both forms.
    POINT pt = {100, 40};
    ::ClientToScreen(host.hwnd(), &pt);
    ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, 0, At(100, 40));
    ::SendMessageW(host.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    // The wheel was turned towards the user, which scrolls down. Turned the other way, the bar
    // would rest at 0 even if the panel had taken it.
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
}

} // namespace
