// Ticking pictures, bars, a slide-in and a count-down on a 1 ms multimedia timer while the window's thread
// adds, removes, hides and repaints them: no crash and no deadlock (the watchdog ends a hung run).
#include <gtest/gtest.h>

#include <atomic>

#include "MPicture.h"
#include "MProgress.h"
#include "MPushButton.h"
#include "test_input_support.h"

using InputTest::AddTopLevel;

namespace {

constexpr UINT kWmCountdownDone = WM_APP + 77;

// A count-down near its end, whose handler posts to the window and starts again.
class NearlyDone : public DUI::CTimerButton {
public:
    using CTimerButton::CTimerButton;
    void Age(DWORD ms) { m_startTick -= ms; }
};

class PostingParent : public DUI::MObject {
public:
    explicit PostingParent(DUI::PaintManager* pm) : m_pm(pm) {}
    LONG OnBaseMessage(UINT id, UINT code, UINT, LONG) override {
        if (code == DUI::MNC_CLICKED && id == 900)
            ::PostMessageW(m_pm->GetPaintWnd(), kWmCountdownDone, 0, 0);
        return 0;
    }
    LONG OnControlUpdate(CRect rc, BOOL b, DUI::MControl* s) override {
        return m_pm->OnControlUpdate(rc, b, s);
    }

private:
    DUI::PaintManager* m_pm;
};

} // namespace

TEST(Picture_Stress, TicksWhileTheWindowAddsRemovesHidesAndRepaints) {
    ASSERT_FALSE(VexilTest::WriteSolidGif(L"stress.gif", 16, 16, {0xFF0000, 0x00FF00, 0x0000FF}).empty());
    VexilTest::Watchdog watchdog(30000, "Picture_Stress");
    InputTest::Window w(40, 40, 640, 400);
    PostingParent parent(&w.pm());
    std::vector<DUI::MControl*> live;
    int next = 1;
    auto addGif = [&] {
        const int i = next++;
        auto* gif = AddTopLevel<DUI::CGifPicture>(
            w.pm(), &parent, 1000 + i,
            CRect((i % 20) * 30, (i / 20 % 6) * 30, (i % 20) * 30 + 28, (i / 20 % 6) * 30 + 28));
        gif->SetImage(L"stress.gif", 1);
        gif->SetRunState(TRUE, 0);
        gif->AddMTimer();
        live.push_back(gif);
    };
    for (int i = 0; i < 50; ++i)
        addGif();
    auto* bar = AddTopLevel<DUI::MProgress>(w.pm(), &parent, 800, CRect(0, 200, 300, 220));
    bar->SetRunTimer(TRUE);
    bar->SetRun(TRUE, 0);
    bar->AddMTimer();
    auto* once = AddTopLevel<DUI::MProgress2>(w.pm(), &parent, 801, CRect(0, 230, 300, 250));
    once->AddMTimer();
    auto* slide = AddTopLevel<DUI::CSliderPicture>(w.pm(), &parent, 802, CRect(0, 260, 300, 300));
    slide->AddMTimer();
    slide->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT);
    auto* countdown = AddTopLevel<NearlyDone>(w.pm(), &parent, 900, CRect(320, 200, 440, 230));
    countdown->SetTitle(L"Retry");
    countdown->AddMTimer();
    countdown->SetRun(TRUE);
    countdown->Age(9900);

    int done = 0;
    w.pm().SetMTimer(1);
    const DWORD start = ::GetTickCount();
    int round = 0;
    while (::GetTickCount() - start < 3000) {
        watchdog.Ping();
        ++round;
        // Remove the oldest GIF, add a new one, hide or show another, restart the slide now and then.
        if (!live.empty()) {
            w.pm().RemoveControl(live.front());
            live.erase(live.begin());
        }
        addGif();
        if (!live.empty())
            live[round % live.size()]->SetVisible(round % 2 == 0);
        if (round % 25 == 0) {
            slide->SetVisible(TRUE);
            slide->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT);
        }
        ::InvalidateRect(w.hwnd(), nullptr, FALSE);
        // The ticks invalidate the window all the time: a bounded batch of messages per round.
        MSG msg;
        for (int n = 0; n < 5 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
            if (msg.message == kWmCountdownDone) {
                ++done;
                countdown->SetRun(TRUE);
                countdown->Age(9900);
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            watchdog.Ping();
        }
    }
    w.pm().KillMTimer();
    EXPECT_GE(round, 3);
    EXPECT_GE(done, 1) << "the count-down clicked on the timer thread and its handler's post arrived";
}
