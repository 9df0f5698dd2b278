// The sample application's features, each driven as a user would: through the window's messages, checked
// in the sample's model, in the controls and on its status line.
#include <gtest/gtest.h>

#include "MComboBox.h"
#include "MPushButton.h"
#include "MRecordList.h"
#include "SampleDriver.h"
#include "SampleModel.h"
#include "TestSupport.h"

namespace {

using namespace sample_test;

// The gallery window, shown, for one test.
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

TEST_F(SampleFeatures, RightClickOnAKeyPicksAFunctionFromThePopUpMenu) {
    ASSERT_TRUE(ShowSampleTab(*m_gallery, 1));
    DUI::MControl* keys = SampleControl(*m_gallery, 1, kIdKeys);
    auto* combo = dynamic_cast<DUI::MComboBox*>(SampleControl(*m_gallery, 1, kIdFunction));
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(combo, nullptr);
    VexilTest::PumpMessages(50); // the rows get their places when they are painted
    // The second row (the right key, 30 pixels high with 10 between rows).
    const POINT onRight = {keys->GetRect().left + 120, keys->GetRect().top + 40 + 15};
    HWND menu = OpenNewWindow([&] { RightClick(m_hwnd, onRight); });
    ASSERT_NE(menu, nullptr) << "the pop-up menu did not open, or closed by itself, five times";
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Pick a function for key Right");

    // The fourth row: DPI up.
    Click(menu, MenuRowCentre(menu, 3, kMenuRows));
    ASSERT_TRUE(VexilTest::PumpUntil([menu] { return !::IsWindow(menu) || !::IsWindowVisible(menu); }, 5000))
        << "the menu did not close";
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
    HWND menu = OpenNewWindow([&] { RightClick(m_hwnd, onBody); });
    ASSERT_NE(menu, nullptr) << "the pop-up menu did not open, or closed by itself, five times";
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Pick a function for key Left");
    Click(menu, MenuRowCentre(menu, 4, kMenuRows)); // Disabled
    ASSERT_TRUE(VexilTest::PumpUntil([menu] { return !::IsWindow(menu) || !::IsWindowVisible(menu); }, 5000));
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
    ClickCentre(m_hwnd, timer);
    ASSERT_TRUE(timer->IsRunning());
    ClickCentre(m_hwnd, timer);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(std::wstring(SampleStatus(*m_gallery)), L"Count-down cancelled: nothing recorded");
    VexilTest::PumpMessages(200);
    EXPECT_EQ(records->GetItemCount(), 0);
}

} // namespace
