// The animated controls under real input on a 1 ms multimedia timer: a long-press button held by a real
// press (SendInput) until its repeats, raised on the timer thread and posted to the window, have it
// re-created under the held button, and a slider dragged by the real cursor, which only the tick's drag
// poll follows, while tab pages slide, GIFs and bars tick and a count-down keeps ending and being re-created
// from its own notification. Nothing may stall, every notification carries a live control's id, and the
// timer thread still ticks at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesktopInput.h"
#include "MButton.h"
#include "MDialog.h"
#include "MPicture.h"
#include "MProgress.h"
#include "MTabCtrl.h"
#include "../unit/test_animation_support.h"

namespace {

using namespace animation_test;
using reliability_test::Centre;
using reliability_test::StallReport;
using reliability_test::ThreadActivity;

constexpr UINT kWmHoldRepeated = WM_APP + 41;   // wParam: the id of the long-press button that repeated
constexpr UINT kWmCountdownEnded = WM_APP + 42; // wParam: the id of the count-down that ended
constexpr UINT kIdSlider = 12;
constexpr UINT kIdTabs = 13;
constexpr UINT kIdProbe = 14;
// Each re-created control takes the next id from its base, so a late message can be told from one
// meant for its successor. The two ranges stay apart for the first 100 buttons.
constexpr UINT kIdsHold = 500;
constexpr UINT kIdsCountdown = 600;
constexpr int kLeft = 100; // the dialog's client area on the screen
constexpr int kTop = 100;

// Holds the controls under stress, keeps the ledger of live ones and replaces two of them on
// posted messages. OnMessage may run on the timer thread, so the ids and the repeat count it uses
// are atomic; the plain control pointers are left to the window's thread.
class RealInputDialog : public DUI::MDialog {
public:
    explicit RealInputDialog(ThreadActivity& activity) : activity(activity) {}

    void InitUI(CRect) override {
        SetCaptionRect(CRect());
        slider = Place(new Slider(this, kIdSlider, CRect(20, 20, 320, 50)));
        slider->SetMaxProgress(100);
        slider->SetImage(L"anim_knob.png", 4);
        MakeHold();
        MakeCountdown();
        probe = Place(new TickProbe(this, kIdProbe, CRect(400, 10, 410, 20)));
        probe->activity = &activity;
        probe->AddMTimer();

        tabs = Place(new DUI::MTabCtrl(this, kIdTabs, CRect(0, 120, 420, 320)));
        tabs->SetTabCtrlHeight(40);
        // Both pages carry a running GIF and bar, so the page that is not selected has animated
        // children as well.
        for (int i = 0; i < 2; ++i) {
            DUI::MControl* page = tabs->CreatePanel(L"MTabLayout", 20 + i, CRect(0, 160, 420, 320));
            auto* gif = new DUI::CGifPicture(page, 30 + i, CRect(10, 170, 58, 218));
            page->AddControl(gif);
            gif->SetImage(L"anim_gif.gif", 1);
            gif->SetRunState(TRUE, 0);
            auto* bar = new DUI::MProgress(page, 40 + i, CRect(80, 180, 400, 200));
            page->AddControl(bar);
            bar->SetRunTimer(TRUE);
            bar->SetRun(TRUE, 0);
            tabs->InsertItem(100 + i, L"page", L"anim_tab.png", page, 3, 80);
            // Place tracked the tab control before it had pages, so each page's tree is added
            // here, once its children are in.
            ledger.Track(Ledger::Tree(page));
        }
        // The first page is selected before the animation is switched on, so the dialog opens
        // without a slide.
        tabs->SetSelectItem(0);
        tabs->EnableAnimateChangeTab(TRUE);
        tabs->SetRunTimer(TRUE);
        tabs->AddMTimer();
    }

    // Any thread: codes raised on the tick are posted.
    LONG OnMessage(UINT id, UINT code, UINT, LONG) override {
        const bool timerThread = ::GetCurrentThreadId() != activity.windowThread;
        ledger.Note(id, code, timerThread);
        // Every second repeat asks for a replacement, so the button has repeated at least once
        // before it goes. The id is tested before the counter grows. Posting moves the removal to
        // the window's thread, out of the control's own notification.
        if (timerThread && code == DUI::MNC_REPEAT && id == holdId && (++repeats % 2) == 0)
            ::PostMessageW(m_hWnd, kWmHoldRepeated, id, 0);
        if (timerThread && code == DUI::MNC_CLICKED && id == countdownId)
            ::PostMessageW(m_hWnd, kWmCountdownEnded, id, 0);
        return 0;
    }

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kWmHoldRepeated) {
            // A message about a button that is already gone is dropped: if id 500 was posted
            // twice, the first replaces it with 501 and the second no longer matches.
            if (hold && wParam == hold->GetControlID()) {
                activity.window = "re-creating the held long-press button";
                Remove(hold);
                // The new button takes the same rectangle, so it appears under a cursor whose
                // button is still down.
                MakeHold();
                ++holdsReplaced;
            }
            return 0;
        }
        if (msg == kWmCountdownEnded) {
            if (countdown && wParam == countdown->GetControlID()) {
                activity.window = "re-creating the count-down that ended";
                Remove(countdown);
                MakeCountdown();
                ++countdownsReplaced;
            }
            return 0;
        }
        return DUI::MDialog::OnWindowMessage(msg, wParam, lParam);
    }

    template <class T> T* Place(T* c) {
        // The control is tracked before the manager gets it, so that even its first notification
        // comes from a known id.
        ledger.Track({c});
        m_pm.AddControl(c);
        return c;
    }
    void Remove(DUI::MControl* c) {
        // The tree is collected while the control can still be walked. It is forgotten only after
        // RemoveControl returns, so a notification raised during the removal still counts as
        // known.
        const std::vector<DUI::MControl*> tree = Ledger::Tree(c);
        m_pm.RemoveControl(c);
        ledger.Forget(tree);
    }
    void MakeHold() {
        hold = Place(new DUI::LongPressButton(this, kIdsHold + nextHold++, CRect(20, 70, 110, 100), L"Hold"));
        hold->SetImage(L"anim_button.png", 4);
        hold->AddMTimer();
        holdId = hold->GetControlID();
    }
    void MakeCountdown() {
        countdown =
            Place(new Countdown(this, kIdsCountdown + nextCountdown++, CRect(130, 70, 250, 100), L"Retry"));
        countdown->AddMTimer();
        countdown->SetRun(TRUE);
        countdown->Age(kCountdownLeadMs);
        countdownId = countdown->GetControlID();
    }

    ThreadActivity& activity;
    Ledger ledger;
    Slider* slider = nullptr;
    DUI::LongPressButton* hold = nullptr;
    Countdown* countdown = nullptr;
    TickProbe* probe = nullptr;
    DUI::MTabCtrl* tabs = nullptr;
    std::atomic<UINT> holdId{0};
    std::atomic<UINT> countdownId{0};
    std::atomic<int> repeats{0};
    int holdsReplaced = 0;
    int countdownsReplaced = 0;
    UINT nextHold = 0;
    UINT nextCountdown = 0;
};

// No coordinates are sent: the button acts wherever the cursor is, so the callers move the cursor
// first.
void SendButton(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof(INPUT));
}

class Reliability_AnimationsRealInput : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteAnimationSkins());
        // Set before the dialog exists, because OnMessage compares against it to tell the tick
        // from the window's thread.
        activity.windowThread = ::GetCurrentThreadId();
        dialog.reset(new RealInputDialog(activity));
        ASSERT_NE(dialog->Create(nullptr, L"Vexil real-input animation stress", WS_POPUP | WS_VISIBLE, 0,
                                 CRect(kLeft, kTop, kLeft + 420, kTop + 320)),
                  nullptr);
        ::SetForegroundWindow(dialog->GetSafeHwnd());
        VexilTest::PumpMessages(50);
    }
    void TearDown() override {
        SendButton(MOUSEEVENTF_LEFTUP); // never leave the button down for the next test
        VexilTest::Watchdog watchdog(8000, "clean-up after the real-input animation stress");
        // The timer is stopped before the window and the controls go, so that no tick is aimed at
        // them during the clean-up.
        dialog->GetPaintManager().KillMTimer();
        if (HWND hWnd = dialog->GetSafeHwnd())
            ::DestroyWindow(hWnd);
        dialog.reset();
        VexilTest::PumpMessages(50);
    }

    // Both objects exist only between their creation in the test and the resets at its end, so the
    // pumping helpers may be used only in that stretch.
    void Ping() {
        report->Ping();
        watchdog->Ping();
    }
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
        return PumpWhilePinging(done, timeoutMs, [this] { Ping(); });
    }
    void PumpFor(DWORD ms) {
        // The unsigned subtraction stays right when the tick count wraps. The extra second is only
        // a backstop, since the condition comes true first.
        const DWORD start = ::GetTickCount();
        PumpUntil([&] { return ::GetTickCount() - start >= ms; }, ms + 1000);
    }

    ThreadActivity activity;
    std::unique_ptr<RealInputDialog> dialog;
    std::unique_ptr<StallReport> report;
    std::unique_ptr<VexilTest::Watchdog> watchdog;
};

TEST_F(Reliability_AnimationsRealInput, AHeldButtonAndADraggedSliderWhilePagesSlide) {
    RealInputDialog& d = *dialog;
    report.reset(
        new StallReport(activity, d.GetPaintManager(), {d.tabs}, 10000, {{"slider lock", d.slider->Lock()}}));
    watchdog.reset(new VexilTest::Watchdog(15000, "window's thread during the real-input animation stress"));
    d.SetMTimer(1);
    int holds = 0;
    int drags = 0;
    const DWORD start = ::GetTickCount();
    // At least two rounds run, and new ones start until 4 seconds have passed. The clock is read
    // only between rounds, so the last one always finishes.
    for (int round = 0; round < 2 || ::GetTickCount() - start < 4000; ++round) {
        // The long-press button, held by the real button until its repeats had it re-created under it.
        activity.window = "pressing the long-press button for real";
        const int replaced = d.holdsReplaced;
        const CPoint at = Centre(d.hold->GetRect());
        VexilTest::MoveCursorToClient(d.GetSafeHwnd(), at.x, at.y);
        PumpFor(30);
        SendButton(MOUSEEVENTF_LEFTDOWN);
        DWORD lastSwitch = ::GetTickCount();
        const bool replacedUnderThePress = PumpUntil(
            [&] {
                if (::GetTickCount() - lastSwitch > 150) {
                    activity.window = "switching the tab page while the button is held";
                    // 1 minus the index switches between pages 0 and 1, so successive slides run
                    // in opposite directions.
                    d.tabs->SetSelectItem(1 - d.tabs->GetSelectItem());
                    lastSwitch = ::GetTickCount();
                }
                activity.window = "pumping while the long-press button is held";
                return d.holdsReplaced > replaced;
            },
            10000);
        // An expectation, not an assertion: the test must go on to release the real button.
        EXPECT_TRUE(replacedUnderThePress) << "round " << round;
        SendButton(MOUSEEVENTF_LEFTUP);
        PumpFor(50);
        ++holds;

        // The slider's thumb pressed for real at one end, then the real cursor moved along the track with
        // the window's thread asleep: only the tick's drag poll can follow it.
        activity.window = "pressing the slider's thumb for real";
        d.slider->SetProgress(0);
        PumpFor(30);
        const CRect thumb = d.slider->ThumbRect();
        const CRect track = d.slider->GetRect();
        VexilTest::MoveCursorToClient(d.GetSafeHwnd(), Centre(thumb).x, Centre(thumb).y);
        PumpFor(30);
        SendButton(MOUSEEVENTF_LEFTDOWN);
        PumpFor(30);
        // Only position changes raised on the timer thread are counted, so ordinary mouse messages
        // handled by the window cannot satisfy the check below.
        const int polls = d.ledger.Count(DUI::MNC_POSCHANGED, true);
        // The track runs from 20 to 320 in the client area, so the four steps put the cursor at
        // screen x 180, 240, 300 and 360, all short of the track's end.
        for (int step = 1; step <= 4; ++step) {
            activity.window = "sleeping while the real cursor drags the slider";
            ::SetCursorPos(kLeft + track.left + track.Width() * step / 5, kTop + Centre(thumb).y);
            // Nothing is pumped here, so the window sees no mouse message; the pings only keep the
            // stall checks from firing during the sleep.
            for (int i = 0; i < 20; ++i) { // 200 ms without a message: the poll moves the thumb
                ::Sleep(10);
                Ping();
            }
            PumpFor(20);
        }
        EXPECT_TRUE(PumpUntil([&] { return d.ledger.Count(DUI::MNC_POSCHANGED, true) > polls; }, 10000))
            << "the drag poll never followed the cursor in round " << round;
        SendButton(MOUSEEVENTF_LEFTUP);
        PumpFor(50);
        ++drags;
    }

    activity.window = "waiting for one more tick";
    const long ticks = d.probe->ticks;
    EXPECT_TRUE(PumpUntil([&] { return d.probe->ticks > ticks; }, 20000)) << "the timer thread stopped";
    // With the timer stopped first, the ledger and the control list are read below without ticks
    // adding to them.
    d.GetPaintManager().KillMTimer();
    report.reset();
    watchdog.reset();

    for (const std::string& stray : d.ledger.Strays())
        ADD_FAILURE() << "a notification from a deleted or unknown control: " << stray;
    EXPECT_GT(holds, 0);
    EXPECT_GT(drags, 0);
    EXPECT_GT(d.ledger.Count(DUI::MNC_REPEAT, true), 0);
    EXPECT_EQ(d.ledger.Count(DUI::MNC_REPEAT, false), 0) << "repeats come from the tick";
    EXPECT_GT(d.countdownsReplaced, 0) << "no count-down ended and was re-created from its notification";
    EXPECT_GT(d.ledger.Count(DUI::MNC_CLICKED, false), 0) << "the slider's release clicks";
    // Every replacement must leave exactly one successor, so the count is the same as at the start
    // however many rounds ran. The pages belong to the tab control and are not in this list.
    EXPECT_EQ(d.GetPaintManager().GetControlsSnapshot().size(), 5u)
        << "slider, button, count-down, probe, tabs";
    // Looking the id up has to give the latest button, not one that was replaced.
    EXPECT_EQ(d.GetPaintManager().GetControl(d.hold->GetControlID()), d.hold);
}

} // namespace
