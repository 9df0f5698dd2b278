// Timer-thread stress across every animated control: a 1 ms multimedia timer ticks looping and one-shot
// progress bars, multi-frame GIFs, a sliding picture, a long-press button held by a press, a count-down
// button, the charging battery gauge, a sliding tab control and a dragged slider, while a loading window
// animates on its own timer and a window timer feeds the device list (battery, charging, connection). For
// ten seconds the window's thread switches pages, opens and closes the in-place editors of an edit box and
// of a list row and the combo's drop-down (or deletes their owners while they are open), deletes and
// re-creates controls (the count-down, the held long-press button and the dragged slider from their own
// notifications, raised on the timer thread and posted to the window as the threads rule says, and a tab
// with its page) and repaints; a thread of its own feeds the device list and the gauge too. Nothing may
// crash or stall (a watchdog ends the process after a report of who holds which lock), every notification
// must carry the id of a live control, every step must have run, the end state must be consistent, the
// timer thread must still tick and the handle counts must come back.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "HandleCounter.h"
#include "LoadingWnd.h"
#include "MButton.h"
#include "MCodes.h"
#include "MComboBox.h"
#include "MDeviceList.h"
#include "MDeviceStatus.h"
#include "MDialog.h"
#include "MEdit.h"
#include "MListBox.h"
#include "MPicture.h"
#include "MPopupWnd.h"
#include "MProgress.h"
#include "MPushButton.h"
#include "MSlider.h"
#include "MTabCtrl.h"
#include "Manager.h"
#include "TestSupport.h"
#include "test_animation_support.h"
#include "test_reliability_support.h"

namespace {

using reliability_test::Centre;
using reliability_test::PointParam;
using reliability_test::StallReport;
using reliability_test::ThreadActivity;
using namespace animation_test;

constexpr UINT kWmCountdownEnded = WM_APP + 31; // wParam: the id of the count-down that ended
constexpr UINT kWmHoldRepeated = WM_APP + 32;   // wParam: the id of the long-press button that repeated
constexpr UINT kWmSliderPolled = WM_APP + 33;   // wParam: the id of the slider that the drag poll moved
constexpr UINT kFeedTimer = 5000;               // the device feed's window timer (none of the library's ids)

// Fixed ids (1 and 2 are the panels' scroll bars, 9 and 88 the drop-down's).
constexpr UINT kIdDevices = 10;
constexpr UINT kIdBattery = 11;
constexpr UINT kIdTabs = 13;
constexpr UINT kIdProbe = 14;
constexpr UINT kIdPage0 = 20;
constexpr UINT kIdPage1 = 21;
constexpr UINT kIdBar = 30;
constexpr UINT kIdSlidePicture = 31;
// Re-created controls take a new id from their own range each time: a notification from a deleted one
// then carries an id that no live control has.
constexpr UINT kIdsCombo = 200;
constexpr UINT kIdsEdit = 300;
constexpr UINT kIdsPage2 = 400;
constexpr UINT kIdsHold = 500;
constexpr UINT kIdsCountdown = 600;
constexpr UINT kIdsSlider = 700;
constexpr UINT kIdsChurn = 1000;
constexpr UINT kIdsPageGif = 2000;
constexpr UINT kIdsOneShot = 3000;
constexpr UINT kIdsPage2Gif = 4000;

constexpr int kChurnSlots = 8;

ThreadActivity* g_activity = nullptr;

void WindowDoes(const char* what) {
    if (g_activity)
        g_activity->window = what;
}

// The loading window shown without taking the activation (a window of a test running beside this one
// would lose it), with a GIF of this test's own.
class QuietLoading : public DUI::LoadingWnd {
public:
    HWND Open(HWND owner, CRect rc) {
        LoadGifImage(L"anim_loading.gif");
        HWND hWnd = Create(owner, L"Loading Window", WS_POPUP, 0, rc);
        if (hWnd)
            ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        return hWnd;
    }
    HWND Hwnd() const { return m_hWnd; }
};

void Click(HWND hWnd, CPoint pt) {
    ::SendMessageW(hWnd, WM_MOUSEMOVE, 0, PointParam(pt));
    ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt));
    ::SendMessageW(hWnd, WM_LBUTTONUP, 0, PointParam(pt));
}

// The visible drop-down of a combo among this thread's windows, or null.
HWND FindDropDown() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM out) CALLBACK -> BOOL {
            wchar_t title[32] = {};
            ::GetWindowTextW(hWnd, title, 32);
            if (::IsWindowVisible(hWnd) && std::wstring(title) == L"ComboWnd") {
                *reinterpret_cast<HWND*>(out) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

DUI::CComboBoxList* ListOf(HWND hDrop) {
    auto* window = reinterpret_cast<DUI::MWindow*>(::GetWindowLongPtrW(hDrop, GWLP_USERDATA));
    auto* popup = dynamic_cast<DUI::MPopupWnd*>(window);
    return popup ? dynamic_cast<DUI::CComboBoxList*>(popup->GetControl(DUI::MID_DROPLIST)) : nullptr;
}

// What the window's thread did, step by step: each must have happened by the end.
struct Steps {
    int pageSwitches = 0;
    int tabClicks = 0;
    int slidesStarted = 0;
    int holds = 0;
    int drags = 0;
    int dropsOpened = 0;
    int dropsPicked = 0;
    int combosDeletedOpen = 0;
    int editorsOpenedByClick = 0;
    int editsDeletedOpen = 0;
    int rowEditorsOpened = 0;
    int rowEditorsClosed = 0;
    int rowEditsDeletedOpen = 0;
    int churned = 0;
    int pageGifsReplaced = 0;
    int tabsReplaced = 0;
    int loadingReplaced = 0;
    int pictureSlides = 0;
    int repaints = 0;
    int feeds = 0;
    int countdownsReplaced = 0;
    int holdsReplaced = 0;
    int slidersReplaced = 0;
};

class AnimationDialog : public DUI::MDialog {
public:
    explicit AnimationDialog(Ledger& ledger) : ledger(ledger) {}

    HWND Open() {
        windowThread = ::GetCurrentThreadId();
        return Create(nullptr, L"Vexil animation stress", WS_POPUP | WS_VISIBLE, 0, CRect(20, 20, 720, 480));
    }

    void InitUI(CRect) override {
        SetCaptionRect(CRect()); // no caption: a press on empty space must not start the system's move loop

        devices = Place(nullptr, new Devices(this, kIdDevices, CRect(0, 0, 460, 110)));
        const CString picture = DUI::GetSkinFolder() + L"anim_device.png";
        devices->AddDevice(L"Wired", 1, picture);
        devices->AddDevice(L"2.4G", 2, picture);
        devices->AddDevice(L"Offline", 3, picture);
        devices->SetDeviceState(1, 0, 1);
        devices->SetDeviceState(2, 1, 1);
        devices->SetDeviceBattery(2, 1, 40);
        ledger.Track(Ledger::Tree(devices));

        battery = Place(nullptr, new Battery(this, kIdBattery, CRect(470, 10, 560, 40)));
        battery->SetImage(L"anim_battery.png", 1);
        battery->SetBatteryIcon(L"anim_battery_level.png", L"anim_battery_charge.png");
        battery->SetBatteryInfo(60, 1);
        battery->AddMTimer();

        MakeCountdown();
        MakeHold();
        MakeCombo();
        MakeEdit();

        MakeSlider();

        probe = Place(nullptr, new TickProbe(this, kIdProbe, CRect(470, 165, 480, 175)));
        probe->activity = g_activity;
        probe->AddMTimer();

        tabs = Place(nullptr, new DUI::MTabCtrl(this, kIdTabs, CRect(0, 120, 460, 450)));
        tabs->SetTabCtrlHeight(40);
        for (int i = 0; i < 3; ++i)
            AddTab();
        tabs->SetSelectItem(0);
        tabs->EnableAnimateChangeTab(TRUE);
        tabs->SetRunTimer(TRUE);
        tabs->AddMTimer();

        for (int i = 0; i < kChurnSlots; ++i)
            churn.push_back(MakeChurn(i));
    }

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_TIMER && wParam == kFeedTimer) {
            Feed();
            return 0;
        }
        if (msg == kWmCountdownEnded) {
            if (countdown && wParam == countdown->GetControlID()) {
                WindowDoes("re-creating the count-down that ended");
                Remove(nullptr, countdown);
                MakeCountdown();
                ++steps.countdownsReplaced;
            }
            return 0;
        }
        if (msg == kWmSliderPolled) {
            if (slider && wParam == slider->GetControlID()) {
                WindowDoes("re-creating the dragged slider");
                Remove(nullptr, slider);
                MakeSlider();
                ++steps.slidersReplaced;
            }
            return 0;
        }
        if (msg == kWmHoldRepeated) {
            if (hold && wParam == hold->GetControlID()) {
                WindowDoes("re-creating the held long-press button");
                Remove(nullptr, hold);
                MakeHold();
                ++steps.holdsReplaced;
            }
            return 0;
        }
        return DUI::MDialog::OnWindowMessage(msg, wParam, lParam);
    }

    // Any thread. Codes raised on the tick are posted; nothing else is done there.
    LONG OnMessage(UINT id, UINT code, UINT, LONG) override {
        const bool timerThread = ::GetCurrentThreadId() != windowThread;
        ledger.Note(id, code, timerThread);
        if (timerThread) {
            if (code == DUI::MNC_CLICKED && id == countdownId)
                ::PostMessageW(m_hWnd, kWmCountdownEnded, id, 0);
            else if (code == DUI::MNC_REPEAT && id == holdId && (++holdRepeats % 2) == 0)
                ::PostMessageW(m_hWnd, kWmHoldRepeated, id, 0);
            else if (code == DUI::MNC_POSCHANGED && id == sliderId)
                ::PostMessageW(m_hWnd, kWmSliderPolled, id, 0);
            return 0;
        }
        if (code == DUI::MNC_CLICKED && combo && id == combo->GetControlID())
            ++steps.dropsPicked;
        return 0;
    }

    // --- making and removing controls ---

    // Adds c to the container (null: the window), tracking it (and below it) as live first.
    template <class T> T* Place(DUI::MControl* container, T* c) {
        ledger.Track({c});
        if (container)
            container->AddControl(c);
        else
            m_pm.AddControl(c);
        ledger.Track(Ledger::Tree(c));
        return c;
    }
    // Removes and deletes c, then forgets it and its subtree.
    void Remove(DUI::MControl* container, DUI::MControl* c) {
        const std::vector<DUI::MControl*> tree = Ledger::Tree(c);
        if (container)
            container->RemoveControl(c);
        else
            m_pm.RemoveControl(c);
        ledger.Forget(tree);
    }

    void MakeCountdown() {
        countdown = Place(
            nullptr, new Countdown(this, kIdsCountdown + nextCountdown++, CRect(570, 10, 690, 40), L"Retry"));
        countdown->SetImage(L"anim_button.png", 4);
        countdown->AddMTimer();
        countdown->SetRun(TRUE);
        countdown->Age(kCountdownLeadMs);
        countdownId = countdown->GetControlID();
    }
    void MakeHold() {
        hold = Place(nullptr,
                     new DUI::LongPressButton(this, kIdsHold + nextHold++, CRect(470, 50, 560, 80), L"Hold"));
        hold->SetImage(L"anim_button.png", 4);
        hold->AddMTimer();
        holdId = hold->GetControlID();
    }
    void MakeSlider() {
        slider = Place(nullptr, new Slider(this, kIdsSlider + nextSlider++, CRect(470, 130, 690, 160)));
        slider->SetMaxProgress(100);
        slider->SetImage(L"anim_knob.png", 4); // registers it for the drag poll
        sliderId = slider->GetControlID();
    }
    void MakeCombo() {
        combo = Place(nullptr, new DUI::MComboBox(this, kIdsCombo + nextCombo++, CRect(570, 50, 690, 80)));
        combo->SetImage(L"anim_button.png", 4);
        for (const wchar_t* text : {L"Left", L"Right", L"Middle", L"Back", L"Forward", L"DPI"})
            combo->AddItem(text);
    }
    void MakeEdit() {
        edit = Place(nullptr, new DUI::MEdit(this, kIdsEdit + nextEdit++, CRect(470, 90, 690, 120), L"Name"));
        edit->SetImage(L"anim_edit.png", 4);
    }
    // A GIF running from frame 0 inside a page.
    DUI::CGifPicture* MakeGif(DUI::MControl* page, UINT id, CRect rc) {
        auto* gif = Place(page, new DUI::CGifPicture(page, id, rc));
        gif->SetImage(L"anim_gif.gif", 1);
        gif->SetRunState(TRUE, 0);
        return gif;
    }
    DUI::MProgress* MakeBar(DUI::MControl* page, UINT id, CRect rc) {
        auto* bar = Place(page, new DUI::MProgress(page, id, rc));
        bar->SetRunTimer(TRUE);
        bar->SetRun(TRUE, 0);
        return bar;
    }
    // The tab pages: 0 a GIF and a looping bar, 1 the sliding picture and a one-shot bar, 2 (re-created
    // now and then) another GIF and bar. Their ticks come through the tab control.
    void AddTab() {
        const int index = tabs->GetItemCount();
        const UINT id = index == 0 ? kIdPage0 : index == 1 ? kIdPage1 : kIdsPage2 + nextPage2++;
        DUI::MControl* page = tabs->CreatePanel(L"MTabLayout", id, CRect(0, 160, 460, 450));
        ledger.Track(Ledger::Tree(page));
        if (index == 0) {
            pageGif = MakeGif(page, kIdsPageGif + nextPageGif++, CRect(10, 170, 58, 218));
            MakeBar(page, kIdBar, CRect(80, 180, 440, 200));
        } else if (index == 1) {
            slidePicture =
                Place(page, new DUI::CSliderPicture(page, kIdSlidePicture, CRect(10, 170, 450, 240)));
            slidePicture->SetImage(L"anim_slide.png", 1);
            slidePicture->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT);
            oneShot =
                Place(page, new DUI::MProgress2(page, kIdsOneShot + nextOneShot++, CRect(10, 260, 440, 280)));
        } else {
            MakeGif(page, kIdsPage2Gif + nextPage2Gif++, CRect(10, 170, 58, 218));
            MakeBar(page, kIdsPage2Gif + nextPage2Gif++, CRect(80, 180, 440, 200));
            rows = Place(page,
                         new DUI::DListBox(page, kIdsPage2Gif + nextPage2Gif++, CRect(200, 220, 440, 400)));
            rows->EnableShowEdit(TRUE);
            for (const wchar_t* text : {L"Macro 1", L"Macro 2", L"Macro 3"})
                rows->AddString(text);
        }
        tabs->InsertItem(100 + index, L"page", L"anim_tab.png", page, 3, 80);
        pages.push_back(page);
    }
    // A ticking control for slot i of the churn column (four kinds in turn).
    DUI::MControl* MakeChurn(int slot) {
        const UINT id = kIdsChurn + nextChurn++;
        const CRect rc(470, 200 + slot * 30, 690, 226 + slot * 30);
        DUI::MControl* c = nullptr;
        switch (id % 6) {
        case 0: {
            auto* gif = Place(
                nullptr, new DUI::CGifPicture(this, id, CRect(rc.left, rc.top, rc.left + 24, rc.top + 24)));
            gif->SetImage(L"anim_gif.gif", 1);
            gif->SetRunState(TRUE, 0);
            c = gif;
            break;
        }
        case 1: {
            auto* bar = Place(nullptr, new DUI::MProgress(this, id, rc));
            bar->SetRunTimer(TRUE);
            bar->SetRun(TRUE, 0);
            c = bar;
            break;
        }
        case 2:
            c = Place(nullptr, new DUI::MProgress2(this, id, rc));
            break;
        case 3: {
            auto* slide = Place(nullptr, new DUI::CSliderPicture(this, id, rc));
            slide->SetImage(L"anim_slide.png", 1);
            slide->SetRun(TRUE, DUI::SLIDER_MODE_RIGHT_TO_LEFT);
            c = slide;
            break;
        }
        case 4: {
            auto* gauge =
                Place(nullptr, new Battery(this, id, CRect(rc.left, rc.top, rc.left + 90, rc.bottom)));
            gauge->SetImage(L"anim_battery.png", 1);
            gauge->SetBatteryIcon(L"anim_battery_level.png", L"anim_battery_charge.png");
            gauge->SetBatteryInfo(30, 1);
            c = gauge;
            break;
        }
        default: {
            // Its end comes on a tick soon, racing its deletion by the next churn of the slot.
            auto* ending = Place(nullptr, new Countdown(this, id, rc, L"Soon"));
            ending->SetRun(TRUE);
            ending->Age(kCountdownLeadMs);
            c = ending;
            break;
        }
        }
        c->AddMTimer();
        return c;
    }

    // The device feed, on the window timer: battery, charging and connections change as a device's code
    // would report them.
    void Feed() {
        WindowDoes("feeding the device list");
        const int n = ++steps.feeds;
        const int level = n % 101;
        devices->SetDeviceBattery(2, (n / 50) % 2 ? 0 : 1, level);
        devices->SetDeviceState(1, 0, (n / 20) % 2);
        devices->SetDeviceState(3, 1, (n / 35) % 2);
        battery->SetBatteryInfo(level, (n / 80) % 4 == 3 ? 0 : 1); // charging most of the time
        WindowDoes("device feed done");
    }

    Ledger& ledger;
    Steps steps;
    DWORD windowThread = 0;
    Devices* devices = nullptr;
    Battery* battery = nullptr;
    Countdown* countdown = nullptr;
    DUI::LongPressButton* hold = nullptr;
    DUI::MComboBox* combo = nullptr;
    DUI::MEdit* edit = nullptr;
    Slider* slider = nullptr;
    TickProbe* probe = nullptr;
    DUI::MTabCtrl* tabs = nullptr;
    std::vector<DUI::MControl*> pages;
    DUI::CGifPicture* pageGif = nullptr;
    DUI::CSliderPicture* slidePicture = nullptr;
    DUI::MProgress2* oneShot = nullptr;
    DUI::DListBox* rows = nullptr; // on the third page, renamed in place
    std::vector<DUI::MControl*> churn;
    std::atomic<UINT> countdownId{0};
    std::atomic<UINT> holdId{0};
    std::atomic<UINT> sliderId{0};
    std::atomic<int> holdRepeats{0};
    UINT nextCountdown = 0, nextHold = 0, nextCombo = 0, nextEdit = 0, nextPage2 = 0, nextPageGif = 0,
         nextPage2Gif = 0, nextOneShot = 0, nextChurn = 0, nextSlider = 0;
};

class Reliability_Animations : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteAnimationSkins());
        g_activity = &m_activity;
        m_activity.windowThread = ::GetCurrentThreadId();
    }
    void TearDown() override {
        Close();
        g_activity = nullptr;
    }

    void OpenLife() {
        m_ledger.reset(new Ledger);
        m_dialog = new AnimationDialog(*m_ledger);
        ASSERT_NE(m_dialog->Open(), nullptr);
        OpenLoading();
    }
    void OpenLoading() {
        m_loading = new QuietLoading;
        ASSERT_NE(m_loading->Open(m_dialog->GetSafeHwnd(), CRect(740, 20, 1000, 220)), nullptr);
    }
    void CloseLoading() {
        if (!m_loading)
            return;
        if (::IsWindow(m_loading->Hwnd()))
            ::DestroyWindow(m_loading->Hwnd());
        delete m_loading;
        m_loading = nullptr;
    }
    // Destroys the loading window and the dialog, under a watchdog of its own.
    void Close() {
        if (!m_dialog)
            return;
        VexilTest::Watchdog watchdog(8000, "clean-up after the animation stress");
        WindowDoes("stopping the timers and destroying the windows");
        m_dialog->GetPaintManager().KillMTimer();
        if (HWND hWnd = m_dialog->GetSafeHwnd()) {
            ::KillTimer(hWnd, kFeedTimer);
            CloseLoading();
            ::DestroyWindow(hWnd);
        }
        CloseLoading();
        delete m_dialog;
        m_dialog = nullptr;
        VexilTest::PumpMessages(50);
    }

    // Watches the animations move, from the window's thread at every ping.
    void Sample() {
        if (!m_dialog || !m_dialog->pageGif)
            return;
        AnimationDialog& d = *m_dialog;
        m_motion.Watch(m_motion.gif, d.pageGif, d.pageGif->GetCurrentFrame());
        if (m_loading)
            m_motion.Watch(m_motion.loading, m_loading, m_loading->GetFrame());
        m_motion.Watch(m_motion.battery, d.battery, d.battery->AnimLevel());
        m_motion.Watch(m_motion.bar, d.tabs,
                       static_cast<DUI::MProgress*>(d.pages[0]->GetControl(kIdBar))->GetProgress());
        m_motion.Watch(m_motion.oneShot, d.oneShot, d.oneShot->GetProgress());
        m_motion.Watch(m_motion.picture, d.slidePicture, d.slidePicture->GetPosition());
    }
    void Ping() {
        Sample();
        if (m_report)
            m_report->Ping();
        if (m_watchdog)
            m_watchdog->Ping();
    }
    void PumpFor(DWORD ms) {
        const DWORD start = ::GetTickCount();
        PumpUntil([&] { return ::GetTickCount() - start >= ms; }, ms + 1000);
    }
    // Pumps until the condition holds; false when it did not within the time.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
        return PumpWhilePinging(done, timeoutMs, [this] { Ping(); });
    }
    HWND Hwnd() const { return m_dialog->GetSafeHwnd(); }

    // --- the window's steps ---

    void SwitchPage() {
        AnimationDialog& d = *m_dialog;
        WindowDoes("switching the tab page");
        d.tabs->SetSelectItem((d.tabs->GetSelectItem() + 1) % d.tabs->GetItemCount());
        ++d.steps.pageSwitches;
        if (d.tabs->IsSliding())
            ++d.steps.slidesStarted;
    }

    // The long-press button held by a press, until it has repeated twice (its handler's post then
    // re-creates it under the press), while pages switch and the sliding picture restarts. A window of a
    // test running beside this one may take the activation, which ends a press: it is pressed again then.
    void HoldPhase() {
        AnimationDialog& d = *m_dialog;
        const int repeats = d.holdRepeats;
        const int replaced = d.steps.holdsReplaced;
        DUI::LongPressButton* pressed = nullptr;
        CPoint at;
        DWORD lastSwitch = ::GetTickCount();
        PumpUntil(
            [&] {
                if (d.hold != pressed || d.hold->GetState() != kPressedState) {
                    WindowDoes("pressing the long-press button");
                    pressed = d.hold;
                    at = Centre(pressed->GetRect());
                    ::SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, PointParam(at));
                    ::SendMessageW(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(at));
                }
                if (::GetTickCount() - lastSwitch > 150) {
                    SwitchPage();
                    lastSwitch = ::GetTickCount();
                }
                WindowDoes("pumping while the long-press button is held");
                return d.holdRepeats >= repeats + 2 && d.steps.holdsReplaced > replaced;
            },
            10000);
        RestartPictureSlide();
        WindowDoes("releasing the long-press button");
        ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, PointParam(at));
        ++d.steps.holds;
    }

    // The slider's thumb pressed at the end away from the cursor: the drag poll on the tick moves it to the
    // cursor (MNC_POSCHANGED on the timer thread); a move and the release come from the window's thread.
    void DragPhase() {
        AnimationDialog& d = *m_dialog;
        const int polls = m_ledger->Count(DUI::MNC_POSCHANGED, true);
        CPoint at;
        PumpUntil(
            [&] {
                if (m_ledger->Count(DUI::MNC_POSCHANGED, true) > polls)
                    return true; // the poll moved it (and its handler's post re-creates it)
                if (d.slider->State() != kPressedState) {
                    WindowDoes("pressing the slider's thumb");
                    POINT cursor = {};
                    ::GetCursorPos(&cursor);
                    ::ScreenToClient(Hwnd(), &cursor);
                    const CRect track = d.slider->GetRect();
                    d.slider->SetProgress(cursor.x > (track.left + track.right) / 2 ? 0 : 100);
                    at = Centre(d.slider->ThumbRect());
                    ::SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, PointParam(at));
                    ::SendMessageW(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(at));
                }
                WindowDoes("waiting for the slider's drag poll");
                return m_ledger->Count(DUI::MNC_POSCHANGED, true) > polls;
            },
            10000);
        WindowDoes("moving the dragged thumb");
        const CRect track = d.slider->GetRect();
        ::SendMessageW(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON,
                       PointParam(CPoint(track.left + track.Width() / 2, at.y)));
        PumpFor(70);
        WindowDoes("releasing the slider");
        ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, PointParam(at));
        ++d.steps.drags;
    }

    // Opens the combo's drop-down; picks a row in it, or deletes the combo while it is open.
    void ComboPhase(bool pick) {
        AnimationDialog& d = *m_dialog;
        // A window of a test running beside this one may take the activation, which closes a drop-down: it
        // is opened again then.
        HWND drop = nullptr;
        DUI::CComboBoxList* list = nullptr;
        for (int attempt = 0; attempt < 5 && !drop; ++attempt) {
            WindowDoes("opening the combo's drop-down");
            Click(Hwnd(), Centre(d.combo->GetRect()));
            if (!PumpUntil([&] { return (drop = FindDropDown()) != nullptr; }, 2000))
                continue;
            ++d.steps.dropsOpened;
            list = ListOf(drop);
            const bool painted = PumpUntil(
                [&] { return !::IsWindow(drop) || (list && !list->GetItem(1).rowRect.IsRectEmpty()); }, 3000);
            if (!painted || !::IsWindow(drop)) {
                drop = nullptr;
                PumpUntil([] { return FindDropDown() == nullptr; }, 3000);
            }
        }
        if (!drop)
            return;
        if (pick) {
            WindowDoes("picking a row of the drop-down");
            Click(drop, Centre(list->GetItem(1).rowRect));
            PumpUntil([&] { return !::IsWindow(drop); }, 3000);
        } else {
            WindowDoes("deleting the combo while its drop-down is open");
            d.Remove(nullptr, d.combo);
            d.MakeCombo();
            ++d.steps.combosDeletedOpen;
            EXPECT_FALSE(::IsWindow(drop)) << "the deleted combo's drop-down stayed";
        }
    }

    // Opens the edit box's in-place editor by a press, types into it, and closes it by taking the focus
    // away, or deletes the box while its editor is open.
    void EditPhase(bool deleteOpen) {
        AnimationDialog& d = *m_dialog;
        WindowDoes("opening the in-place editor");
        const int opened = m_ledger->Count(DUI::MNC_EDITOPENED, false);
        Click(Hwnd(), Centre(d.edit->GetRect()));
        if (m_ledger->Count(DUI::MNC_EDITOPENED, false) == opened)
            return;
        ++d.steps.editorsOpenedByClick;
        HWND focus = ::GetFocus();
        if (focus && focus != Hwnd()) {
            for (wchar_t c : std::wstring(L"gg"))
                ::SendMessageW(focus, WM_CHAR, c, 1);
        }
        PumpFor(30);
        if (deleteOpen) {
            WindowDoes("deleting the edit box while its editor is open");
            d.Remove(nullptr, d.edit);
            d.MakeEdit();
            ++d.steps.editsDeletedOpen;
        } else {
            WindowDoes("closing the in-place editor");
            d.SetFocusControl(nullptr);
        }
    }

    // The third page's list: a right press on a row opens its in-place editor; it is closed by taking the
    // focus away, or left open while the page goes with the list.
    void RowEditPhase(bool close) {
        AnimationDialog& d = *m_dialog;
        WindowDoes("showing the third page");
        d.tabs->SetSelectItem(2);
        PumpUntil([&] { return !d.tabs->IsSliding(); }, 5000);
        PumpFor(30);
        // The rows are hit-tested where they were last painted: a press before the page's first paint
        // finds none, and is made again.
        HWND editor = nullptr;
        for (int attempt = 0; attempt < 5 && !editor; ++attempt) {
            WindowDoes("opening a list row's in-place editor");
            const CPoint row(d.rows->GetRect().left + 40, d.rows->GetRect().top + 50);
            ::SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, PointParam(row));
            ::SendMessageW(Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, PointParam(row));
            ::SendMessageW(Hwnd(), WM_RBUTTONUP, 0, PointParam(row));
            editor = d.rows->GetEditHwnd();
            if (!editor || !::IsWindowVisible(editor)) {
                editor = nullptr;
                PumpFor(100);
            }
        }
        if (!editor)
            return;
        ++d.steps.rowEditorsOpened;
        ::SendMessageW(editor, WM_CHAR, L'x', 1);
        PumpFor(30);
        if (!close) {
            ReplaceThirdTab();
            return;
        }
        WindowDoes("closing the list row's editor");
        d.SetFocusControl(d.rows);
        d.SetFocusControl(nullptr);
        if (!::IsWindow(editor) || !::IsWindowVisible(editor))
            ++d.steps.rowEditorsClosed;
    }

    // Deletes the third tab with its page (and the list on it, its editor maybe open) and inserts it again.
    void ReplaceThirdTab() {
        AnimationDialog& d = *m_dialog;
        WindowDoes("deleting the third tab with its page and inserting it again");
        const std::vector<DUI::MControl*> tree = Ledger::Tree(d.pages[2]);
        const HWND editor = d.rows->GetEditHwnd();
        const bool open = editor && ::IsWindowVisible(editor);
        d.tabs->DeleteItem(2);
        m_ledger->Forget(tree);
        if (open) {
            ++d.steps.rowEditsDeletedOpen;
            EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(editor); }, 3000))
                << "the deleted list's editor stayed";
        }
        d.pages.pop_back();
        d.AddTab();
        ++d.steps.tabsReplaced;
    }

    // A press on the next tab.
    void TabClickPhase() {
        AnimationDialog& d = *m_dialog;
        WindowDoes("clicking a tab");
        const int next = (d.tabs->GetSelectItem() + 1) % d.tabs->GetItemCount();
        const DUI::TabItemInfo* item = d.tabs->GetItemInfo(next);
        const int presses = m_ledger->Count(DUI::MNC_PRESSED, false);
        Click(Hwnd(), Centre(item->rcItem));
        if (d.tabs->GetSelectItem() == next && m_ledger->Count(DUI::MNC_PRESSED, false) > presses)
            ++d.steps.tabClicks;
        PumpFor(40);
    }

    void RestartPictureSlide() {
        AnimationDialog& d = *m_dialog;
        if (d.slidePicture->IsRunning())
            return;
        WindowDoes("restarting the sliding picture");
        d.slidePicture->SetVisible(TRUE);
        d.slidePicture->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT);
        ++d.steps.pictureSlides;
    }

    // Deletes and re-creates ticking controls: a churn slot, the GIF of page 0, the one-shot bar, and now
    // and then the loading window.
    void ChurnPhase(int round) {
        AnimationDialog& d = *m_dialog;
        WindowDoes("re-creating a control of the churn column");
        const int slot = round % kChurnSlots;
        d.Remove(nullptr, d.churn[slot]);
        d.churn[slot] = d.MakeChurn(slot);
        ++d.steps.churned;

        WindowDoes("re-creating the GIF of the first page");
        DUI::MControl* page0 = d.pages[0];
        d.Remove(page0, d.pageGif);
        d.pageGif = d.MakeGif(page0, kIdsPageGif + d.nextPageGif++, CRect(10, 170, 58, 218));
        ++d.steps.pageGifsReplaced;

        WindowDoes("re-creating the one-shot bar");
        DUI::MControl* page1 = d.pages[1];
        d.Remove(page1, d.oneShot);
        d.oneShot = d.Place(
            page1, new DUI::MProgress2(page1, kIdsOneShot + d.nextOneShot++, CRect(10, 260, 440, 280)));

        if (round % 3 == 2) {
            WindowDoes("re-creating the loading window");
            CloseLoading();
            OpenLoading();
            ++d.steps.loadingReplaced;
        }
    }

    void RepaintPhase() {
        AnimationDialog& d = *m_dialog;
        WindowDoes("repainting (WM_PAINT) and moving the mouse over the controls");
        ::InvalidateRect(Hwnd(), nullptr, FALSE);
        ::UpdateWindow(Hwnd());
        for (DUI::MControl* c :
             {static_cast<DUI::MControl*>(d.devices), static_cast<DUI::MControl*>(d.battery),
              static_cast<DUI::MControl*>(d.countdown), static_cast<DUI::MControl*>(d.tabs)})
            ::SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, PointParam(Centre(c->GetRect())));
        ::SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, PointParam(CPoint(695, 455)));
        WindowDoes("clicking the device list while its devices come and go");
        for (int x : {40, 120, 200, 280})
            Click(Hwnd(), CPoint(x, 55));
        ++d.steps.repaints;
        PumpFor(30);
    }

    // Runs rounds of every step for at least the given time (at least one round; with a time, at least the
    // three rounds that take every step once, however slow the machine), with the multimedia
    // timer at 1 ms and the device feed on its window timer, then checks that the timer thread still ticks.
    void Run(DWORD ms) {
        AnimationDialog& d = *m_dialog;
        std::vector<DUI::MControl*> containers = {d.devices, d.tabs, d.pages[0], d.pages[1]};
        m_report.reset(new StallReport(m_activity, d.GetPaintManager(), containers, 10000,
                                       {{"device list lock", d.devices->Lock()}}));
        m_watchdog.reset(new VexilTest::Watchdog(15000, "window's thread during the animation stress"));
        d.SetMTimer(1);
        ::SetTimer(Hwnd(), kFeedTimer, 15, nullptr);
        // A device's own thread reporting too, as the device list and the gauge allow.
        std::atomic<bool> stopFeeder{false};
        std::atomic<int> threadFeeds{0};
        std::thread feeder([&] {
            for (int n = 0; !stopFeeder; ++n) {
                d.devices->SetDeviceBattery(2, n % 2, n % 101);
                d.devices->SetDeviceState(3, 1, (n / 7) % 2);
                d.battery->SetBatteryInfo(100 - n % 101, 1);
                ++threadFeeds;
                ::Sleep(2);
            }
        });
        const DWORD start = ::GetTickCount();
        const int leastRounds = ms ? 3 : 1;
        for (int round = 0; round < leastRounds || ::GetTickCount() - start < ms; ++round) {
            HoldPhase();
            DragPhase();
            ComboPhase(round % 2 == 0);
            EditPhase(round % 2 == 1);
            RowEditPhase(round % 3 != 1);
            TabClickPhase();
            ChurnPhase(round);
            RestartPictureSlide();
            RepaintPhase();
            ++m_rounds;
        }
        // The timer thread must not have stopped: one more tick comes once the window's thread idles (no
        // rate is asserted: a loaded machine may give the timer thread little time).
        WindowDoes("waiting for one more tick");
        const long ticks = d.probe->ticks;
        EXPECT_TRUE(PumpUntil([&] { return d.probe->ticks > ticks; }, 20000))
            << "no tick any more: the timer thread stopped";
        WindowDoes("waiting for the tab slide to end");
        EXPECT_TRUE(PumpUntil([&] { return !d.tabs->IsSliding(); }, 20000));
        stopFeeder = true;
        feeder.join();
        m_threadFeeds = threadFeeds;
        ::KillTimer(Hwnd(), kFeedTimer);
        d.GetPaintManager().KillMTimer();
        PumpFor(50);
        m_watchdog.reset();
        m_report.reset();
    }

    // The dialog holds exactly the controls the test made, and the manager refers to none that went.
    void ExpectConsistent() {
        AnimationDialog& d = *m_dialog;
        DUI::PaintManager& pm = d.GetPaintManager();
        std::vector<DUI::MControl*> top = {d.devices, d.battery, d.countdown, d.hold, d.combo,
                                           d.edit,    d.slider,  d.probe,     d.tabs};
        top.insert(top.end(), d.churn.begin(), d.churn.end());
        EXPECT_EQ(pm.GetControlsSnapshot().size(), top.size());
        for (DUI::MControl* c : top)
            EXPECT_EQ(pm.GetControl(c->GetControlID()), c) << "control " << c->GetControlID();
        ASSERT_EQ(d.tabs->GetItemCount(), 3);
        const int selected = d.tabs->GetSelectItem();
        for (int i = 0; i < 3; ++i) {
            DUI::MControl* page = d.tabs->GetItemInfo(i)->pPage;
            ASSERT_EQ(page, d.pages[i]);
            EXPECT_EQ(d.tabs->GetControl(page->GetControlID()), page);
            EXPECT_EQ(page->IsVisible() != FALSE, i == selected) << "page " << i;
        }
        EXPECT_EQ(d.pages[0]->GetControl(d.pageGif->GetControlID()), d.pageGif);
        EXPECT_EQ(d.pages[1]->GetControl(d.oneShot->GetControlID()), d.oneShot);
        if (DUI::MControl* hover = pm.GetHoverControl()) {
            EXPECT_TRUE(m_ledger->IsLive(hover)) << "the hover control was deleted";
        }
        if (DUI::MControl* focus = pm.GetFocusControl()) {
            EXPECT_TRUE(m_ledger->IsLive(focus)) << "the focus control was deleted";
        }
        EXPECT_EQ(FindDropDown(), nullptr);
        EXPECT_TRUE(::IsWindow(m_loading->Hwnd()));
    }

    ThreadActivity m_activity;
    std::unique_ptr<Ledger> m_ledger;
    AnimationDialog* m_dialog = nullptr;
    QuietLoading* m_loading = nullptr;
    std::unique_ptr<StallReport> m_report;
    std::unique_ptr<VexilTest::Watchdog> m_watchdog;
    int m_rounds = 0;
    int m_threadFeeds = 0;

    // How often each animation was seen at a new value (a re-created object starts afresh).
    struct Motion {
        struct Track {
            const void* object = nullptr;
            long value = 0;
            int changes = 0;
        };
        Track gif, loading, battery, bar, oneShot, picture;
        void Watch(Track& track, const void* object, long value) {
            if (track.object == object && track.value != value)
                ++track.changes;
            track.object = object;
            track.value = value;
        }
    } m_motion;
};

TEST_F(Reliability_Animations, EveryAnimatedControlTicksWhileTheWindowChurnsForTenSeconds) {
    // One short life first: window classes, GDI+ and the system's caches are made once per process.
    ASSERT_NO_FATAL_FAILURE(OpenLife());
    Run(0);
    Close();
    const VexilTest::HandleCounts before = VexilTest::CountHandles();

    ASSERT_NO_FATAL_FAILURE(OpenLife());
    AnimationDialog& d = *m_dialog;
    m_motion = Motion();
    Run(10000);

    const Steps& s = d.steps;
    std::printf(
        "[ stress   ] %d rounds: %d repeats, %d count-down and %d long-press re-creations, %d drag polls (%d "
        "slider re-creations), "
        "%d drop-downs (%d picked), %d editors, %d row editors (%d deleted open), %d feeds, %ld probe "
        "ticks\n",
        m_rounds, m_ledger->Count(DUI::MNC_REPEAT, true), s.countdownsReplaced, s.holdsReplaced,
        m_ledger->Count(DUI::MNC_POSCHANGED, true), s.slidersReplaced, s.dropsOpened, s.dropsPicked,
        s.editorsOpenedByClick, s.rowEditorsOpened, s.rowEditsDeletedOpen, s.feeds, d.probe->ticks.load());

    // Every notification came from a live control.
    for (const std::string& stray : m_ledger->Strays())
        ADD_FAILURE() << "a notification from a deleted or unknown control: " << stray;

    // Every step of the window's thread ran, and every tick-raised code arrived (on the timer thread).
    EXPECT_GE(m_rounds, 1);
    EXPECT_GT(s.pageSwitches, 0);
    EXPECT_GT(s.slidesStarted, 0) << "no tab slide started";
    EXPECT_GT(s.tabClicks, 0);
    EXPECT_GT(s.holds, 0);
    EXPECT_GT(s.drags, 0);
    EXPECT_GT(s.dropsOpened, 0) << "the combo's drop-down never opened";
    EXPECT_GT(s.dropsPicked + s.combosDeletedOpen, 0) << "no drop-down was picked in or deleted open";
    EXPECT_GT(s.editorsOpenedByClick, 0) << "the in-place editor never opened";
    EXPECT_GT(m_ledger->Count(DUI::MNC_EDITCLOSED, false) + s.editsDeletedOpen, 0) << "no editor closed";
    EXPECT_GT(s.rowEditorsOpened, 0) << "the list row's editor never opened";
    EXPECT_GT(s.rowEditorsClosed, 0) << "the list row's editor never closed";
    EXPECT_GT(s.churned, 0);
    EXPECT_GT(s.pageGifsReplaced, 0);
    EXPECT_GT(s.tabsReplaced, 0);
    EXPECT_GT(s.loadingReplaced, 0);
    EXPECT_GT(s.repaints, 0);
    EXPECT_GT(s.feeds, 0) << "the device feed's window timer never ran";
    EXPECT_GT(m_threadFeeds, 0);
    EXPECT_GT(s.countdownsReplaced, 0) << "no count-down ended and was re-created from its notification";
    EXPECT_GT(s.holdsReplaced, 0) << "the long-press button was never re-created from its repeat";
    EXPECT_GT(m_ledger->Count(DUI::MNC_REPEAT, true), 0);
    EXPECT_EQ(m_ledger->Count(DUI::MNC_REPEAT, false), 0) << "repeats come from the tick";
    EXPECT_GT(m_ledger->Count(DUI::MNC_CLICKED, true), 0) << "count-down ends come from the tick";
    EXPECT_GT(m_ledger->Count(DUI::MNC_POSCHANGED, true), 0) << "the slider's drag poll never moved it";
    EXPECT_GT(s.slidersReplaced, 0) << "the dragged slider was never re-created from its poll's notification";

    // Every animation moved.
    EXPECT_GT(m_motion.gif.changes, 0) << "the page's GIF never showed another frame";
    EXPECT_GT(m_motion.loading.changes, 0) << "the loading window's GIF never moved";
    EXPECT_GT(m_motion.battery.changes, 0) << "the charging gauge never animated";
    EXPECT_GT(m_motion.bar.changes, 0) << "the looping bar never stepped";
    EXPECT_GT(m_motion.oneShot.changes, 0) << "no one-shot bar ever stepped";
    EXPECT_GT(m_motion.picture.changes, 0) << "the sliding picture never moved";

    ExpectConsistent();
    Close();

    // The same slack for the system's own objects as the core's dialog lives.
    constexpr int kSystemSlack = 4;
    const VexilTest::HandleCounts after = VexilTest::CountHandlesSettled(before);
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
    EXPECT_LE(after.gdiObjects, before.gdiObjects + kSystemSlack) << VexilTest::DescribeChange(before, after);
}

} // namespace
