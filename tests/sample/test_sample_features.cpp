// The sample application's features, each driven as a user would: through the window's messages, checked
// in the sample's model, in the controls and on its status line.
#include <gtest/gtest.h>

#include <algorithm>

#include "MComboBox.h"
#include "MProgress.h"
#include "MPushButton.h"
#include "MRecordList.h"
#include "SampleDriver.h"
#include "SampleModel.h"
#include "TestSupport.h"

namespace {

using namespace sample_test;

// The gallery window, shown, for one test. The device feed is paused: its reports would take the status
// line a test reads.
class SampleFeatures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGallerySkins());
        m_gallery = new TestGallery;
        m_hwnd = m_gallery->CreateGallery();
        ASSERT_NE(m_hwnd, nullptr);
        m_gallery->ShowWindow(SW_SHOW);
        ::UpdateWindow(m_hwnd);
        VexilTest::PumpMessages(5);
        DUI::MControl* pause = FindControl(m_gallery->GetControl(kPageSample), kIdPause);
        ASSERT_NE(pause, nullptr);
        ClickCentre(m_hwnd, pause);
        ASSERT_TRUE(Gallery::CurrentSampleModel().paused);
    }
    void TearDown() override {
        if (m_hwnd)
            ::DestroyWindow(m_hwnd);
        VexilTest::PumpMessages(1);
        delete m_gallery;
    }

    TestGallery* m_gallery = nullptr;
    HWND m_hwnd = nullptr;
};

// The menu's rows lie one below the other between equal top and bottom margins.
POINT MenuRowCentre(HWND menu, int row, int rows) {
    RECT rc = {};
    ::GetClientRect(menu, &rc);
    constexpr int kMargin = 6;
    const int rowHeight = (rc.bottom - 2 * kMargin) / rows;
    return POINT{rc.right / 2, kMargin + row * rowHeight + rowHeight / 2};
}

constexpr int kMenuRows = 5; // Primary click, Middle click, Browser forward, DPI up, Disabled

// Right-clicks at `at`, checks the line the sample shows while the menu is open, and picks the menu's row.
// A window of a test running beside this one may take the activation, which closes the menu: the steps
// are repeated then. False when the pick never reached the sample.
bool PickFromKeyMenu(TestGallery& gallery, HWND hwnd, POINT at, int row, const wchar_t* openLine) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        HWND menu = OpenNewWindow([&] { RightClick(hwnd, at); });
        if (!menu)
            continue;
        EXPECT_EQ(std::wstring(SampleStatus(gallery)), openLine);
        if (!::IsWindowVisible(menu))
            continue;
        Click(menu, MenuRowCentre(menu, row, kMenuRows));
        EXPECT_TRUE(
            VexilTest::PumpUntil([menu] { return !::IsWindow(menu) || !::IsWindowVisible(menu); }, 5000))
            << "the menu did not close";
        VexilTest::PumpMessages(20); // the pick is posted to the gallery window
        if (std::wstring(SampleStatus(gallery)).rfind(L"Key ", 0) == 0)
            return true;
    }
    return false;
}

TEST_F(SampleFeatures, RightClickOnAKeyPicksAFunctionFromThePopUpMenu) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 1));
    DUI::MControl* keys = SampleControl(*m_gallery, 1, kIdKeys);
    auto* combo = dynamic_cast<DUI::MComboBox*>(SampleControl(*m_gallery, 1, kIdFunction));
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(combo, nullptr);
    VexilTest::PumpMessages(50); // the rows get their places when they are painted
    // The second row (the right key, 30 pixels high with 10 between rows).
    const POINT onRight = {keys->GetRect().left + 120, keys->GetRect().top + 40 + 15};
    // The fourth row: DPI up.
    ASSERT_TRUE(PickFromKeyMenu(*m_gallery, m_hwnd, onRight, 3, L"Pick a function for key Right"));
    EXPECT_EQ(Gallery::CurrentSampleModel().keyFunctions[1], 5);
    EXPECT_EQ(Gallery::CurrentSampleModel().keyFunctions[0], 0) << "another key changed";
    EXPECT_EQ(combo->GetCurSel(), 5);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Key 2 now does: DPI up");
}

TEST_F(SampleFeatures, RightClickOnTheMousePictureOffersTheSelectedKeysFunctions) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 1));
    DUI::MControl* callouts = SampleControl(*m_gallery, 1, kIdCallouts);
    ASSERT_NE(callouts, nullptr);
    VexilTest::PumpMessages(50);
    // Beside every call-out: the key selected before (the left one) stays selected.
    const POINT onBody = {callouts->GetRect().left + 165, callouts->GetRect().top + 150};
    ASSERT_TRUE(PickFromKeyMenu(*m_gallery, m_hwnd, onBody, 4, L"Pick a function for key Left")); // Disabled
    EXPECT_EQ(Gallery::CurrentSampleModel().keyFunctions[0], 7);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Key 1 now does: Disabled");
}

TEST_F(SampleFeatures, ClickingACalloutSelectsThatKeysRow) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 1));
    DUI::MControl* callouts = SampleControl(*m_gallery, 1, kIdCallouts);
    auto* combo = dynamic_cast<DUI::MComboBox*>(SampleControl(*m_gallery, 1, kIdFunction));
    ASSERT_NE(callouts, nullptr);
    ASSERT_NE(combo, nullptr);
    VexilTest::PumpMessages(50);
    // The wheel's call-out label lies right of its line's end (258, 62): the second call-out, the third key.
    Click(m_hwnd, POINT{callouts->GetRect().left + 290, callouts->GetRect().top + 62});
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Key Wheel: Middle click");
    EXPECT_EQ(combo->GetCurSel(), 2);
}

TEST_F(SampleFeatures, CountDownRecordFillsTheRecordListWhenItsCountEnds) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 2));
    auto* timer = dynamic_cast<DUI::CTimerButton*>(SampleControl(*m_gallery, 2, kIdRecordTimer));
    auto* records = dynamic_cast<DUI::CRecordList*>(SampleControl(*m_gallery, 2, kIdRecords));
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(records, nullptr);
    ClickCentre(m_hwnd, timer);
    ASSERT_TRUE(timer->IsRunning());
    EXPECT_EQ(records->GetItemCount(), 0) << "a count-down starts with an empty list";
    EXPECT_EQ(Gallery::CurrentSampleModel().recordedEvents, 0);

    // Ten seconds, then the tick's click reaches the sample through the window's queue.
    ASSERT_TRUE(VexilTest::PumpUntil([records] { return records->GetItemCount() > 0; }, 30000))
        << "the count-down did not end";
    EXPECT_FALSE(timer->IsRunning());
    const wchar_t* const expected[] = {L"Ctrl down",   L"Delay 40 ms", L"C down",
                                       L"Delay 30 ms", L"C up",        L"Ctrl up"};
    ASSERT_EQ(records->GetItemCount(), 6);
    for (int i = 0; i < 6; ++i) {
        CString text;
        int type = 0, code = 0, value = 0;
        records->GetRecordInfo(i, text, type, code, value);
        EXPECT_EQ(std::wstring(text), expected[i]) << "row " << i;
    }
    EXPECT_EQ(Gallery::CurrentSampleModel().recordedEvents, 6);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Count-down ended: recorded six events");
}

TEST_F(SampleFeatures, ASecondClickCancelsTheCountDown) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 2));
    auto* timer = dynamic_cast<DUI::CTimerButton*>(SampleControl(*m_gallery, 2, kIdRecordTimer));
    auto* records = dynamic_cast<DUI::CRecordList*>(SampleControl(*m_gallery, 2, kIdRecords));
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(records, nullptr);
    // The second click must come while the count runs: on a machine so loaded that ten seconds passed, the
    // count's own end is let through and the steps start again.
    bool cancelled = false;
    for (int attempt = 0; attempt < 3 && !cancelled; ++attempt) {
        ClickCentre(m_hwnd, timer);
        ASSERT_TRUE(timer->IsRunning());
        ASSERT_EQ(std::wstring(SampleStatus(*m_gallery)),
                  L"Recording starts when the count-down ends (click to cancel)");
        ClickCentre(m_hwnd, timer);
        cancelled = std::wstring(SampleStatus(*m_gallery)) == L"Count-down cancelled: nothing recorded";
        // A count that ended before the second press: its own click is on its way, and records.
        VexilTest::PumpUntil([timer] { return !timer->IsRunning(); }, 1000);
        VexilTest::PumpMessages(200);
    }
    ASSERT_TRUE(cancelled) << "three counts ended before a second click could stop them";
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(records->GetItemCount(), 0);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Count-down cancelled: nothing recorded");
}

TEST_F(SampleFeatures, SpinBoxesAndTheLevelMeterSetTheModel) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 4));
    DUI::MControl* debounce = SampleControl(*m_gallery, 4, kIdDebounce);
    DUI::MControl* wheelLines = SampleControl(*m_gallery, 4, kIdWheelLines);
    DUI::MControl* level = SampleControl(*m_gallery, 4, kIdSensitivity);
    ASSERT_NE(debounce, nullptr);
    ASSERT_NE(wheelLines, nullptr);
    ASSERT_NE(level, nullptr);
    DUI::MControl* debounceUp = FindControl(debounce, kIdSpinUp);
    DUI::MControl* wheelDown = FindControl(wheelLines, kIdSpinDown);
    ASSERT_NE(debounceUp, nullptr) << "the spin box has no arrows";
    ASSERT_NE(wheelDown, nullptr);

    const int debounceBefore = Gallery::CurrentSampleModel().debounceMs;
    ClickCentre(m_hwnd, debounceUp);
    EXPECT_EQ(Gallery::CurrentSampleModel().debounceMs, debounceBefore + 1);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Debounce 5 ms");

    const int linesBefore = Gallery::CurrentSampleModel().wheelLines;
    ClickCentre(m_hwnd, wheelDown);
    EXPECT_EQ(Gallery::CurrentSampleModel().wheelLines, linesBefore - 1);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Wheel scrolls 2 lines");

    // Ten segments over 210 pixels: 16 wide, 5 apart; the third is level 3.
    Click(m_hwnd, POINT{level->GetRect().left + 2 * 21 + 8, level->GetRect().top + 6});
    EXPECT_EQ(Gallery::CurrentSampleModel().sensitivity, 3);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Sensitivity 3 of 10");
}

TEST_F(SampleFeatures, FirmwareDownloadRunsToUpToDate) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 4));
    auto* upgrade = dynamic_cast<DUI::UpgradeButton*>(SampleControl(*m_gallery, 4, kIdUpgrade));
    auto* bar = dynamic_cast<DUI::MProgress*>(SampleControl(*m_gallery, 4, kIdFirmwareBar));
    DUI::MControl* download = SampleControl(*m_gallery, 4, kIdDownload);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(upgrade->GetUpgradeStatus(), 1) << "an update is offered";
    ClickCentre(m_hwnd, upgrade);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Downloading firmware 1.3.0");
    ClickCentre(m_hwnd, download);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"The firmware download is running");

    ASSERT_TRUE(VexilTest::PumpUntil([] { return !Gallery::CurrentSampleModel().updateAvailable; }, 30000))
        << "the download did not end";
    EXPECT_EQ(std::wstring(Gallery::CurrentSampleModel().firmware), L"1.3.0");
    EXPECT_EQ(bar->GetProgress(), 100);
    EXPECT_EQ(upgrade->GetUpgradeStatus(), 0);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Firmware 1.3.0 installed: the mouse is up to date");
    ClickCentre(m_hwnd, upgrade);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Firmware is up to date: nothing to download");
}

TEST_F(SampleFeatures, SwatchesLightTheSelectedZone) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 3));
    DUI::MControl* red = SampleControl(*m_gallery, 3, kIdFirstSwatch);
    DUI::MControl* green = SampleControl(*m_gallery, 3, kIdFirstSwatch + 1);
    DUI::MControl* strip = SampleControl(*m_gallery, 3, kIdFirstZone + 2);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(green, nullptr);
    ASSERT_NE(strip, nullptr);
    const COLORREF before = Gallery::CurrentSampleModel().zoneColors[2];

    ClickCentre(m_hwnd, red);
    EXPECT_EQ(Gallery::CurrentSampleModel().zoneColors[0], RGB(0xE0, 0x3C, 0x31));
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Logo colour E03C31");

    // On the colour bar at the zone's left edge, away from its value.
    Click(m_hwnd, POINT{strip->GetRect().left + 3, (strip->GetRect().top + strip->GetRect().bottom) / 2});
    EXPECT_EQ(Gallery::CurrentSampleModel().activeZone, 2);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Zone Strip selected");
    EXPECT_EQ(Gallery::CurrentSampleModel().zoneColors[2], before);
    ClickCentre(m_hwnd, green);
    EXPECT_EQ(Gallery::CurrentSampleModel().zoneColors[2], RGB(0x2D, 0x9C, 0x55));
    EXPECT_EQ(Gallery::CurrentSampleModel().zoneColors[0], RGB(0xE0, 0x3C, 0x31)) << "the other zone changed";
}

TEST_F(SampleFeatures, OptionsAndLiftOffGoIntoTheModel) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 4));
    DUI::MControl* snapping = SampleControl(*m_gallery, 4, kIdFirstOption);
    DUI::MControl* threeMm = SampleControl(*m_gallery, 4, kIdFirstAngle + 2);
    ASSERT_NE(snapping, nullptr);
    ASSERT_NE(threeMm, nullptr);
    ClickCentre(m_hwnd, snapping);
    EXPECT_TRUE(Gallery::CurrentSampleModel().angleSnapping);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Angle snapping on");
    ClickCentre(m_hwnd, snapping);
    EXPECT_FALSE(Gallery::CurrentSampleModel().angleSnapping);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Angle snapping off");
    ClickCentre(m_hwnd, threeMm);
    EXPECT_EQ(Gallery::CurrentSampleModel().liftOffMm, 3);
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Lift-off distance 3 mm");
}

// Sets or clears the thread's Caps Lock toggle; the previous toggle is put back at the end of the scope.
class CapsLockToggle {
public:
    explicit CapsLockToggle(bool on) {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        ::memcpy(keys, m_saved, sizeof(keys));
        keys[VK_CAPITAL] = on ? 1 : 0;
        ::SetKeyboardState(keys);
    }
    ~CapsLockToggle() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256] = {};
};

// The keyboard tip among the windows opened since `before`: the new one of its fixed size (a tooltip may
// open beside it); null when there is none.
HWND NewKeyboardTip(const std::vector<HWND>& before) {
    for (HWND hwnd : VisibleTopLevelWindows()) {
        RECT rc = {};
        ::GetWindowRect(hwnd, &rc);
        if (std::find(before.begin(), before.end(), hwnd) == before.end() && rc.right - rc.left == 190 &&
            rc.bottom - rc.top == 100)
            return hwnd;
    }
    return nullptr;
}

TEST_F(SampleFeatures, CapsLockTipShowsOverTheAccountField) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 4));
    DUI::MControl* account = SampleControl(*m_gallery, 4, kIdAccount);
    ASSERT_NE(account, nullptr);
    {
        CapsLockToggle off(false);
        const std::vector<HWND> before = VisibleTopLevelWindows();
        ClickCentre(m_hwnd, account);
        VexilTest::PumpMessages(100);
        EXPECT_EQ(NewKeyboardTip(before), nullptr) << "a tip without Caps Lock";
    }
    CapsLockToggle on(true);
    ASSERT_NE(::GetKeyState(VK_CAPITAL) & 1, 0);
    const std::vector<HWND> before = VisibleTopLevelWindows();
    ClickCentre(m_hwnd, account);
    HWND tip = nullptr;
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return (tip = NewKeyboardTip(before)) != nullptr; }, 5000))
        << "no tip with Caps Lock on";
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Caps Lock is on");
    // Above the field, centred on it.
    RECT rcTip = {};
    ::GetWindowRect(tip, &rcTip);
    POINT fieldTop = {(account->GetRect().left + account->GetRect().right) / 2, account->GetRect().top};
    ::ClientToScreen(m_hwnd, &fieldTop);
    EXPECT_EQ(rcTip.bottom, fieldTop.y);
    EXPECT_EQ((rcTip.left + rcTip.right) / 2, fieldTop.x);
}

} // namespace
