// CDeviceList: card layout, hover and click, selection rules, picture fitting, the carousel layout and
// feeding the list from another thread while it paints.
#include <atomic>
#include <thread>

#include "MCodes.h"
#include "MDeviceList.h"
#include "TestSupport.h"
#include "test_device_support.h"

using device_test::Parent;
using device_test::Render;
using device_test::Rgb;
using DUI::CDeviceList;
using panel_test::HostWindow;
using VexilTest::NearColor;
using VexilTest::TestDib;

namespace {

// The colour a card shows once it is blended over the white that Paint() lays down. It holds for a
// white background alone.
const uint32_t kCardOverWhite = 0x7F7F7F;
const uint32_t kSelectColor = 0xFF5019;

// Adds a record of the type connected by USB (usb), through the receiver (wireless), or offline.
void AddDevice(CDeviceList& list, const wchar_t* name, int type, int usb, int wireless) {
    // The record has to exist before its states are set, because SetDeviceState finds it by type.
    // Tests therefore give each record a type of its own.
    list.AddDevice(name, type, L"");
    list.SetDeviceState(type, 0, usb);
    list.SetDeviceState(type, 1, wireless);
}

// Gives each test a list in a real window of 1000 x 500 and a bitmap of the same size, so mouse
// coordinates and pixel coordinates agree.
class DeviceList_InWindow : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the bodies may use list and
    // dib unchecked.
    void SetUp() override {
        ASSERT_NE(host.hwnd(), nullptr);
        // With these last two arguments GetScaleValue(100) answers 100; the form with three
        // arguments answers 80. The pixel positions in the tests of this fixture count on the
        // unscaled size.
        list = host.Adopt(new CDeviceList(&parent, 40, CRect(0, 0, 1000, 500), TRUE, 1));
        ASSERT_TRUE(dib.IsValid());
        dib.Fill(0xFFFFFFFF);
    }
    // White goes down first each time because the cards are translucent: a second paint over the
    // first would blend twice and miss kCardOverWhite.
    void Paint() {
        dib.Fill(0xFFFFFFFF);
        Render(list, dib);
    }

    HostWindow host{1000, 500};
    Parent parent;
    CDeviceList* list = nullptr;
    TestDib dib{1000, 500};
};

// Carousel access for the tests.
class Carousel : public CDeviceList {
public:
    using CDeviceList::CDeviceList;
    // Calls the carousel drawing directly. The Graphics object lives for this call alone, so GDI+
    // has let go of the DC before a test reads the pixels.
    void Draw2(HDC dc) {
        Gdiplus::Graphics g(dc);
        DrawDevice2(g);
    }
    CRect Prev() const { return m_prevCardRect; }
    CRect Current() const { return m_currentCardRect; }
    CRect Next() const { return m_nextCardRect; }
    // Counts all records, offline ones included, unlike the selection index, which counts the
    // online ones. The index must be that of an existing record.
    CRect CardOf(int index) const { return m_devices[index]->cardRect; }
};

} // namespace

// Each kind of connection makes a card: USB alone, receiver alone (with the value 2) and both. The
// lefts are 333 apart, a card of 313 and a gap of 20, since (1000 - 2 * 10 - 2 * 20) / 3 = 313.
TEST_F(DeviceList_InWindow, ThreeOnlineDevicesGiveThreeCardsSideBySide) {
    AddDevice(*list, L"Alpha", 11, 1, 0);
    AddDevice(*list, L"Beta", 12, 0, 2);
    AddDevice(*list, L"Gamma", 13, 1, 1);
    Paint();
    // 430 is the card height, so the cards run from y 35 to 465.
    const int top = (500 - 430) / 2;
    for (int left : {10, 343, 676}) {
        EXPECT_TRUE(NearColor(dib.Pixel(left + 8, top + 100), kCardOverWhite, 6)) << left;
        EXPECT_TRUE(NearColor(dib.Pixel(left + 305, top + 300), kCardOverWhite, 6)) << left;
        EXPECT_EQ(Rgb(dib.Pixel(left + 318, top + 100)), 0xFFFFFFu) << left; // the gap after the card
    }
    EXPECT_EQ(Rgb(dib.Pixel(5, top + 100)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(dib.Pixel(500, top - 5)), 0xFFFFFFu);
    EXPECT_EQ(list->GetScaleValue(100), 100);
}

// The three names are equal, so a difference in ink between the cards can come from the placing
// alone.
TEST_F(DeviceList_InWindow, EachNameStaysOnItsOwnCard) {
    AddDevice(*list, L"WWWWWW", 11, 1, 0);
    AddDevice(*list, L"WWWWWW", 12, 1, 0);
    AddDevice(*list, L"WWWWWW", 13, 1, 0);
    dib.Fill(0xFF000000);
    Render(list, dib);
    // Counts bright pixels by their low byte in the strip that holds the names. The black
    // background keeps the translucent cards dark, so just the text passes 0xC0.
    auto ink = [&](int left, int right) {
        return dib.CountPixels(CRect(left, 440, right, 470), [](uint32_t p) { return (p & 0xFF) > 0xC0; });
    };
    // Without any text the first check below would fail for want of a font and the second would
    // pass without testing anything.
    if (ink(10, 990) == 0)
        GTEST_SKIP() << "the library's font is not available to GDI+ here: no text is drawn";
    EXPECT_GT(ink(676, 989), 0);  // the third name on the third card
    EXPECT_EQ(ink(990, 1000), 0); // nothing beyond the last card
}

// The second card spans x 343 to 656, so 343 is its left outline, while 10 and 676 are the same
// edge of its neighbours.
TEST_F(DeviceList_InWindow, HoverOutlinesOnlyTheCardUnderThePointerAndAClickSelectsIt) {
    AddDevice(*list, L"Alpha", 11, 1, 0);
    AddDevice(*list, L"Beta", 12, 1, 0);
    AddDevice(*list, L"Gamma", 13, 0, 1);
    Paint();
    // The move only changes the hover state; the outline can be seen after the next paint.
    host.Move(500, 250);
    Paint();
    const int y = 250;
    EXPECT_TRUE(NearColor(dib.Pixel(343, y), kSelectColor, 40)) << std::hex << dib.Pixel(343, y);
    EXPECT_FALSE(NearColor(dib.Pixel(10, y), kSelectColor, 40));
    EXPECT_FALSE(NearColor(dib.Pixel(676, y), kSelectColor, 40));

    // Moves within the card ask for no repaint.
    const int before = parent.rerenders;
    // 510 and 520 both lie in the second card, so the hovered card stays the same.
    host.Move(510, 260);
    host.Move(520, 270);
    EXPECT_EQ(parent.rerenders, before);

    // Press and release at one point make a single click. The second card has item index 1, which
    // belongs to type 12.
    host.Press(520, 270);
    host.Release(520, 270);
    EXPECT_EQ(parent.Count(DUI::MNC_CLICKED), 1);
    EXPECT_EQ(list->GetSelectItem(), 1);
    EXPECT_EQ(list->GetSelectDevice(), 12);

    host.Move(500, 10); // above the cards
    Paint();
    EXPECT_FALSE(NearColor(dib.Pixel(343, y), kSelectColor, 40));
}

// An offline record leaves the control blank and deaf to clicks, and the selected type then reads
// 0. With one online record the probes at 195, 205, 795 and 805 bracket a card of about 600 pixels
// around x 500.
TEST_F(DeviceList_InWindow, OneOnlineDeviceGivesOneCentredCardAndOfflineOnesNone) {
    AddDevice(*list, L"Offline", 10, 0, 0);
    Paint();
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }), 0);
    host.Click(500, 250);
    EXPECT_EQ(parent.Count(DUI::MNC_CLICKED), 0);
    EXPECT_EQ(list->GetSelectDevice(), 0);

    // The online record is the second in the list but owns the only card, so the click must yield
    // type 11 and not the record at position 0.
    AddDevice(*list, L"Online", 11, 1, 0);
    Paint();
    EXPECT_TRUE(NearColor(dib.Pixel(205, 250), kCardOverWhite, 6));
    EXPECT_TRUE(NearColor(dib.Pixel(795, 250), kCardOverWhite, 6));
    EXPECT_EQ(Rgb(dib.Pixel(195, 250)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(dib.Pixel(805, 250)), 0xFFFFFFu);
    host.Click(500, 250);
    EXPECT_EQ(parent.Count(DUI::MNC_CLICKED), 1);
    EXPECT_EQ(list->GetSelectDevice(), 11);
}

// The list is empty twice, once from the start and once after it has been filled and scrolled,
// because leftovers of the second kind could still be drawn or hit.
TEST_F(DeviceList_InWindow, EmptyListsPaintClickAndWheelWithoutEffect) {
    Paint();
    host.Click(500, 250);
    host.Wheel(500, 250, true);
    EXPECT_EQ(parent.notifications.size(), 0u);
    for (int i = 0; i < 8; ++i)
        AddDevice(*list, L"Many", 20 + i, 1, 0);
    host.Wheel(500, 250, true); // 8 x 200 > 1000: the wheel is taken
    // Cleared after a wheel turn was taken, so a scroll position from the eight cards must do no
    // harm once there is nothing to draw.
    list->ClearList();
    Paint();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetOnlineDevCount(), 0);
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }), 0);
}

// Works without a window, as selection and lookups need no painting. Item indices count online
// records: A is 0, B is 1 and C is 2, with the offline record skipped.
TEST(DeviceList_Selection, StepsWrapAndTypeLookupsFallBack) {
    Parent parent;
    CDeviceList list(&parent, 1, CRect(0, 0, 1000, 500));
    EXPECT_EQ(list.GetScaleValue(100), 80);
    EXPECT_EQ(list.SetSelectItem(2), 0); // nothing online: no change
    EXPECT_EQ(list.GetSelectItem(), 0);
    // With nothing online a step has nowhere to go, and the selection becomes -1, the mark for no
    // item.
    list.SetSelectIndex(-1);
    EXPECT_EQ(list.GetSelectItem(), -1);

    AddDevice(list, L"A", 1, 1, 0);
    AddDevice(list, L"Off", 2, 0, 0);
    AddDevice(list, L"B", 3, 0, 2);
    AddDevice(list, L"C", 4, 1, 1);
    EXPECT_EQ(list.GetOnlineDevCount(), 3);
    EXPECT_EQ(list.GetDeviceState(4), 1);
    // Type 3 has no USB connection, so its receiver value 2 comes through.
    EXPECT_EQ(list.GetDeviceState(3), 2);
    EXPECT_EQ(list.GetDeviceState(99), 0);
    EXPECT_EQ(list.GetItemDeviceType(1), 3);
    // 3 is the first index past the end, so both borders are covered. A type of 0 stands for no
    // device.
    for (int bad : {-1, 3, 10000})
        EXPECT_EQ(list.GetItemDeviceType(bad), 0) << bad;

    // A step past the end goes to the first item and a step before the start to the last, however
    // large it is. This is no modulo: from 0, step 5 gives 0, where 5 % 3 would give 2.
    struct Step {
        int from, step, to;
    } steps[] = {{0, -1, 2}, {2, 1, 0}, {1, 1, 2}, {0, 5, 0}, {2, -7, 2}};
    for (const Step& s : steps) {
        // Each row sets its own start, so the rows do not depend on one another.
        list.SetSelectItem(s.from);
        list.SetSelectIndex(s.step);
        EXPECT_EQ(list.GetSelectItem(), s.to) << s.from << " " << s.step;
    }

    list.SetSelectDevice(3);
    EXPECT_EQ(list.GetSelectItem(), 1);
    list.SetSelectDevice(2); // offline: the first online record
    EXPECT_EQ(list.GetSelectItem(), 0);
    // An unknown type falls back just as an offline one does.
    list.SetSelectDevice(77);
    EXPECT_EQ(list.GetSelectItem(), 0);
    // With devices online the index is stored unchecked, so the lookup of the type has to cope
    // with it and answer 0.
    list.SetSelectItem(10000);
    EXPECT_EQ(list.GetSelectDevice(), 0);

    list.SetAllDeviceState(0);
    list.SetSelectDevice(1);
    EXPECT_EQ(list.GetSelectItem(), -1);
    // Counting again with everything offline must leave the -1 as it is.
    list.GetOnlineDevCount();
    EXPECT_EQ(list.GetSelectDevice(), 0);
    EXPECT_EQ(list.GetSelectItem(), -1);

    list.SetDeviceState(1, 5, 1); // which 5 changes nothing, still repaints
    EXPECT_EQ(list.GetDeviceState(1), 0);
}

// The smaller of the two ratios sets the scale, and the spare room is split evenly. 200 x 100 in a
// box of 100 x 100 becomes 100 x 50 with 25 above; 50 x 50 in a box of 100 x 50 keeps its size and
// starts at 10 + 25 = 35. A picture without width or height gives an empty rectangle.
TEST(DeviceList_Pictures, FittingKeepsProportionsAndCentres) {
    Parent parent;
    CDeviceList list(&parent, 1, CRect(0, 0, 100, 100));
    struct Case {
        int w, h;
        CRect box, expected;
    } cases[] = {
        {200, 100, CRect(0, 0, 100, 100), CRect(0, 25, 100, 75)},
        {100, 200, CRect(0, 0, 100, 100), CRect(25, 0, 75, 100)},
        {50, 50, CRect(10, 10, 110, 60), CRect(35, 10, 85, 60)},
        {0, 100, CRect(0, 0, 100, 100), CRect(0, 0, 0, 0)},
        {100, 0, CRect(0, 0, 100, 100), CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetImageRect(c.w, c.h, c.box), c.expected) << c.w << "x" << c.h;
    // The answer for a box does not depend on the boxes before it.
    EXPECT_EQ(list.GetImageRect(200, 100, CRect(0, 0, 100, 100)), CRect(0, 25, 100, 75));

    // These are the answers for files that do not exist, so a 1 from the setters does not mean
    // that a picture was loaded.
    EXPECT_EQ(list.AddDevice(L"No picture", 1, L"C:\\no\\such\\file.png"), 0);
    EXPECT_EQ(list.SetBatteryBkg(L"missing.png"), 1);
    EXPECT_EQ(list.SetBatteryIcon(L"missing.png", L"missing2.png"), 1);
    EXPECT_EQ(list.SetDevModeImage(L"missing.png"), 1);
}

// Here gap is 620 / 7 = 88 in whole numbers, so the middle card spans x 246 to 510, the left one
// 40 to 216 and the right one 540 to 716.
TEST(DeviceList_Carousel, OutOfRangeSelectionsShowTheOneRecordInEveryCard) {
    HostWindow host(700, 400);
    Parent parent;
    Carousel* list = host.Adopt(new Carousel(&parent, 1, CRect(0, 0, 700, 400)));
    TestDib dib(700, 400);
    const int gap = (700 - 80) / 7;
    const CRect current(70 + 2 * gap, 10, 70 + 5 * gap, 400 - 10);

    AddDevice(*list, L"Solo", 5, 1, 0);
    list->GetOnlineDevCount();
    // 7 is accepted although there is one record, so the drawing has to bring the index back into
    // range by itself.
    EXPECT_EQ(list->SetSelectItem(7), 7);
    // The drawing works out the three card rectangles, so it must come before they are read.
    list->Draw2(dib.Dc());
    EXPECT_EQ(list->Current(), current);
    EXPECT_EQ(list->Prev(), CRect(40, 70, 40 + 2 * gap, 330));
    EXPECT_EQ(list->Next(), CRect(100 + 5 * gap, 70, 100 + 7 * gap, 330));
    // The record is drawn three times but keeps one rectangle, and that has to be the middle
    // card's.
    EXPECT_EQ(list->CardOf(0), current);
    EXPECT_GT(dib.CountPixels(list->Prev(), [](uint32_t p) { return p != 0; }), 0);
    EXPECT_GT(dib.CountPixels(list->Next(), [](uint32_t p) { return p != 0; }), 0);

    list->SetDeviceState(5, 0, 0);
    list->SetSelectDevice(5); // nothing online: -1
    EXPECT_EQ(list->GetSelectItem(), -1);
    // Cleared so that pixels left by the first drawing cannot satisfy the counts below.
    dib.Fill(0);
    list->Draw2(dib.Dc()); // -1 means record 1, which a single record does not have
    EXPECT_EQ(list->Current(), current);
    EXPECT_EQ(list->CardOf(0), current);
    EXPECT_GT(dib.CountPixels(list->Current(), [](uint32_t p) { return p != 0; }), 0);

    list->ClearList();
    dib.Fill(0);
    list->Draw2(dib.Dc());
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return p != 0; }), 0);
}

// Two threads use one list: the worker rebuilds it again and again while this thread sends moves
// and clicks and paints. The test passes if nothing crashes or hangs and the last round is
// complete.
TEST(DeviceList_Threads, AWorkerFeedsTheListWhileTheWindowPaintsAndTakesMoves) {
    HostWindow host(1000, 500);
    // Parent would not do here: its counter and vector have no lock, and repaint requests arrive
    // from both threads.
    device_test::ToManager parent(host.pm);
    CDeviceList* list = host.Adopt(new CDeviceList(&parent, 1, CRect(0, 0, 1000, 500)));
    // Pinged once per turn of the loop below, so a deadlock between the two threads shows as
    // missing pings.
    VexilTest::Watchdog watchdog(10000, "device list fed from a worker thread");
    std::atomic<bool> stop{false};
    // From here to the join no ASSERT may leave the test: destroying a std::thread that is still
    // joinable ends the process.
    std::thread worker([&] {
        int round = 0;
        while (!stop) {
            list->ClearList();
            for (int type = 1; type <= 3; ++type) {
                list->AddDevice(L"Worker", type, L"");
                // Types 1 and 3 get USB 1 and type 2 gets 0, but the receiver value keeps all
                // three online.
                list->SetDeviceState(type, type % 2, 1);
                list->SetDeviceBattery(type, round % 2, round % 100);
            }
            list->SetSelectIndex(1);
            list->GetSelectDevice();
            ++round;
            ::Sleep(1); // a device feed, not a spin: critical sections are not fair to a waiting thread
        }
    });
    const DWORD start = ::GetTickCount();
    int i = 0;
    // The unsigned difference stays right even if the tick count wraps round to 0 during the run.
    while (::GetTickCount() - start < 3000) {
        // x runs over 10 to 989 in jumps of 37, so the pointer keeps crossing cards and gaps.
        host.Move(10 + (i * 37) % 980, 250);
        if (i % 5 == 0)
            host.Click(500, 250);
        // Painted synchronously: the worker's repaint requests keep the queue from ever running dry.
        ::RedrawWindow(host.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        watchdog.Ping();
        ++i;
    }
    stop = true;
    // The worker looks at stop only between rounds, so after the join its last round is whole and
    // the list holds exactly three records.
    worker.join();
    EXPECT_EQ(list->GetItemCount(), 3);
}
