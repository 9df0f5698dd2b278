// MPopupWnd: styles, the owner channel, position changes and the region.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "test_dialog_support.h"

using namespace dialog_test;
using VexilTest::PumpMessages;

namespace {

// Creates real pop-up windows and checks what the class makes of the requested styles, how it
// passes notifications and how it sizes, clips and closes itself. RecordingPopup logs the InitUI
// and UISize calls that the library makes while the window is created or sized, so a test clears
// the log before the step it measures. Notifications run two ways: a control inside the pop-up
// reaches the pop-up's OnMessage, and the pop-up reaches the object given to SetParent. Closing
// need not finish within the call that starts it, so those tests pump messages until the window
// handle is dead.
TEST(Dialog_Popup, IsAToolWindowWithoutFrame) {
    RecordingPopup popup;
    ASSERT_TRUE(
        popup.CreateAt(nullptr, 100, 100, 150, 100, WS_POPUP | WS_CAPTION | WS_THICKFRAME, WS_EX_APPWINDOW));
    const DWORD style = popup.GetStyle();
    EXPECT_EQ(style & WS_CAPTION, 0u);
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
    EXPECT_NE(style & WS_CLIPCHILDREN, 0u);
    const DWORD exStyle = popup.GetExStyle();
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0u);
    ASSERT_EQ(popup.initRects.size(), 1u);
    // Width equals right only when left is 0, so InitUI gets a rectangle in client coordinates and
    // not the screen position 100, 100.
    EXPECT_EQ(popup.initRects[0].Width(), popup.initRects[0].right);
    EXPECT_TRUE(popup.GetPaintManager().IsInitialized());
}

TEST(Dialog_Popup, OwnerChannel) {
    RecordingPopup popup;
    EXPECT_EQ(popup.GetParent(), nullptr);
    EXPECT_EQ(popup.SendMessageToParent(DUI::MNC_DROPCLOSED, 1, 2), 0);

    NotifyProbe owner(nullptr, 12, CRect(0, 0, 10, 10));
    // 1 differs from the 0 returned without an owner and from the probe's default of 42, so the
    // result must come from this owner.
    owner.answer = 1;
    popup.SetParent(&owner);
    EXPECT_EQ(popup.GetParent(), &owner);
    EXPECT_EQ(popup.SendMessageToParent(DUI::MNC_CLICKED, 3, 4), 1);
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0], (Notification{0, DUI::MNC_CLICKED, 3, 4}));
}

TEST(Dialog_Popup, ChildNotificationsReachOnMessage) {
    class Popup : public RecordingPopup {
    public:
        LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
            notes.push_back({id, code, wParam, lParam});
            return 5;
        }
        std::vector<Notification> notes;
    } popup;
    ASSERT_TRUE(popup.CreateAt(nullptr, 100, 100, 150, 100));
    DUI::MObject* face = &popup;
    EXPECT_EQ(face->GetClassNameW(), nullptr);
    auto* probe = new NotifyProbe(face, 4, CRect(0, 0, 20, 20));
    Adopt(popup.GetPaintManager(), popup.GetPaintManager().GetControls(), probe);
    // The 5 is the return value of the pop-up's OnMessage, so the answer travels back to the
    // control; the id 4 in the note is the probe's own.
    EXPECT_EQ(probe->SendMessageW(DUI::MNC_CLICKED, 7, 8), 5);
    ASSERT_EQ(popup.notes.size(), 1u);
    EXPECT_EQ(popup.notes[0], (Notification{4, DUI::MNC_CLICKED, 7, 8}));
}

// The frame refresh and the size that a position change resends come back to the handler; it must end,
// and the layout must see the final rectangle.
TEST(Dialog_Popup, PositionChangeEndsAndLaysOutTheFinalRectangle) {
    RecordingPopup popup;
    ASSERT_TRUE(popup.CreateAt(nullptr, 100, 100, 150, 100));
    // Creation has already laid the window out; those entries would hide whether the move below
    // caused a layout.
    popup.sizeRects.clear();
    ASSERT_TRUE(
        ::SetWindowPos(popup.GetSafeHwnd(), nullptr, 120, 130, 220, 140, SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_FALSE(popup.sizeRects.empty());
    // A few nested layouts are accepted; the bound catches a handler that keeps triggering itself.
    EXPECT_LT(popup.sizeRects.size(), 10u);
    EXPECT_EQ(popup.sizeRects.back(), CRect(0, 0, 220, 140));

    // A later change is handled again (the guard is not left set).
    popup.sizeRects.clear();
    ASSERT_TRUE(popup.MoveWindow(120, 130, 180, 90));
    ASSERT_FALSE(popup.sizeRects.empty());
    EXPECT_EQ(popup.sizeRects.back(), CRect(0, 0, 180, 90));
}

TEST(Dialog_Popup, CloseWindowAndUserCloseDestroyTheWindow) {
    RecordingPopup first;
    ASSERT_TRUE(first.CreateAt(nullptr, 100, 100, 150, 100));
    const HWND firstWnd = first.GetSafeHwnd();
    first.CloseWindow();
    RecordingPopup second;
    ASSERT_TRUE(second.CreateAt(nullptr, 300, 100, 150, 100));
    const HWND secondWnd = second.GetSafeHwnd();
    EXPECT_EQ(second.SendMessageW(DUI::MWM_USERCLOSE, 2, 0), 1);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return !::IsWindow(firstWnd) && !::IsWindow(secondWnd); }, 2000));
}

// The handler alone; the real activation change is a desktop test. (Under Wine, windows of tests running
// beside this one may deactivate the pop-up at any time while messages are pumped.)
TEST(Dialog_Popup, DeactivationPostsClose) {
    // The owner is declared first so that it outlives the pop-up, whose OnDestroy still sends to
    // it.
    NotifyProbe owner(nullptr, 12, CRect(0, 0, 10, 10));
    RecordingPopup popup;
    popup.SetParent(&owner);
    ASSERT_TRUE(popup.CreateAt(nullptr, 100, 100, 150, 100));
    const HWND hWnd = popup.GetSafeHwnd();
    MSG msg;
    // Takes out close messages that are already waiting, so the peek after OnNcActivate(TRUE) sees
    // only what that call posted.
    while (::PeekMessageW(&msg, hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    }
    EXPECT_EQ(popup.OnNcActivate(TRUE), 1);
    EXPECT_FALSE(::PeekMessageW(&msg, hWnd, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
    popup.SendMessageW(WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return !::IsWindow(hWnd); }, 2000));
    ASSERT_FALSE(owner.received.empty());
    EXPECT_EQ(owner.received[0], (Notification{0, DUI::MNC_DROPCLOSED, 0, 0}));
}

TEST(Dialog_Popup, RoundedRegionOfTheWindowSize) {
    RecordingPopup popup;
    ASSERT_TRUE(popup.CreateAt(nullptr, 100, 100, 150, 100));
    popup.SetupRegion(20);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, and answers ERROR when the window
    // has none.
    ASSERT_NE(::GetWindowRgn(popup.GetSafeHwnd(), region), ERROR);
    RECT box;
    ::GetRgnBox(region, &box);
    EXPECT_EQ(CRect(box), CRect(0, 0, 150, 100));
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_FALSE(::PtInRegion(region, 149, 99));
    EXPECT_TRUE(::PtInRegion(region, 75, 50));
    // Where the curve meets the top row can differ by a pixel or two, so one of two points is
    // enough.
    EXPECT_TRUE(::PtInRegion(region, 10, 0) || ::PtInRegion(region, 12, 0));
    ::DeleteObject(region);
}

} // namespace
