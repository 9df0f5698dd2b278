// Repaint requests made while a paint is pending join that paint instead of each invalidating the window:
// none of them may be lost, whichever thread makes them, and a request after the paint invalidates again.
#include <gtest/gtest.h>

#include <thread>

#include "test_paint_support.h"

using namespace PaintTest;

namespace {

struct PendingPaint : ::testing::Test {
    Host host{300, 100};
    StateControl* left = host.pm().Add(new StateControl(host.face(), 1, CRect(0, 0, 50, 50)));
    StateControl* right = host.pm().Add(new StateControl(host.face(), 2, CRect(200, 0, 250, 50)));

    void SetUp() override {
        ::InvalidateRect(host.hwnd(), nullptr, FALSE);
        ::UpdateWindow(host.hwnd());
    }
    bool WindowInvalid() {
        RECT rc = {};
        return ::GetUpdateRect(host.hwnd(), &rc, FALSE) != FALSE;
    }
};

TEST_F(PendingPaint, RequestsJoinedToAPendingPaintArePaintedWithIt) {
    const int leftRenders = left->renders, rightRenders = right->renders, rightCopies = right->copies;
    left->UpdateControl(TRUE, FALSE);                                  // invalidates the window
    std::thread([this] { right->UpdateControl(TRUE, FALSE); }).join(); // joins the pending paint
    ASSERT_TRUE(WindowInvalid());
    ::UpdateWindow(host.hwnd());
    EXPECT_FALSE(WindowInvalid());
    EXPECT_EQ(left->renders, leftRenders + 1);
    EXPECT_EQ(right->renders, rightRenders + 1);
    EXPECT_GT(right->copies, rightCopies) << "the joined request was not painted";
}

// The joined request lies outside what the first one invalidated: its new look must still reach the
// window, not only the off-screen picture.
TEST_F(PendingPaint, AJoinedRequestElsewhereReachesTheWindow) {
    left->UpdateControl(FALSE, FALSE);
    std::thread([this] {
        right->state = 2;
        right->UpdateControl(FALSE, FALSE);
    }).join();
    ::UpdateWindow(host.hwnd());
    EXPECT_FALSE(WindowInvalid());
    HDC dc = ::GetDC(host.hwnd());
    const COLORREF shown = ::GetPixel(dc, 225, 25);
    ::ReleaseDC(host.hwnd(), dc);
    EXPECT_EQ(shown, StateControl::kFrames[2]);
}

TEST_F(PendingPaint, ARequestAfterThePaintInvalidatesAgain) {
    left->UpdateControl(TRUE, FALSE);
    ::UpdateWindow(host.hwnd());
    ASSERT_FALSE(WindowInvalid());
    right->UpdateControl(FALSE, FALSE);
    EXPECT_TRUE(WindowInvalid());
}

} // namespace
