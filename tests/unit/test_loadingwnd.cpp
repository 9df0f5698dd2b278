// The loading window driven with window messages: its geometry, the close box and its posted message,
// the frame timer with GIFs the test writes itself, and the picture it hands to UpdateLayeredWindow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GifWriter.h"
#include "LoadingWnd.h"
#include "MCodes.h"
#include "MRender.h"
#include "Manager.h"
#include "test_paint_support.h"

using namespace PaintTest;
using VexilTest::NearColor;
using VexilTest::PumpMessages;

// googletest finds this by argument-dependent lookup in CRect's global namespace, so a failed
// comparison shows the four edges. It is static because test_menu.cpp defines a function with the
// same signature.
static void PrintTo(const CRect& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace {

// Written aside and moved into place: parallel test processes write the same files.
void WriteSkinFile(const std::wstring& name, const std::vector<uint8_t>& bytes) {
    // The assertion macro needs a function that returns void. A failed write fails the test but
    // returns only from this helper, not from SetUp.
    ASSERT_TRUE(VexilGif::WriteFileAtomically(VexilTest::GetExeFolder() + L"skins\\theme1\\" + name, bytes));
}

// One distinct colour per frame, so a pixel tells which frame was drawn: frame 0 is (0, 200,
// 0x40), frame 1 is (20, 190, 0x40). The red byte holds up to i = 12 (240); from i = 13 it would
// wrap and the steps would no longer be even.
std::vector<uint32_t> GifColors(int n) {
    std::vector<uint32_t> colors;
    for (int i = 0; i < n; ++i)
        colors.push_back(VexilTest::Argb(0xFF, uint8_t(20 * i), uint8_t(200 - 10 * i), 0x40));
    return colors;
}

// Indexed by the close state: state 0 shows the first colour and state 2 the third, so a pixel
// inside the close box identifies the frame in use.
constexpr uint32_t kCloseFrames[4] = {0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFC0C000};
constexpr uint32_t kLogo = 0xFF8000C0;

int g_closeMessages = 0;
// SetUp puts this back to -1, which means no close message has arrived. After one it holds both
// parameters ORed together, so a single comparison with 0 proves that both were 0.
LPARAM g_closeParams = -1;

LRESULT CALLBACK ParentProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == DUI::MWM_LOADINGCLOSE) {
        ++g_closeMessages;
        g_closeParams = LPARAM(wParam) | lParam;
    }
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

class TestLoading : public DUI::LoadingWnd {
public:
    // Destroying the window here, while the LoadingWnd part still exists, lets the messages sent
    // by DestroyWindow reach a live object. IsWindow covers tests in which the window is already
    // gone.
    ~TestLoading() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    using DUI::LoadingWnd::DrawFrame;
    HWND hwnd() const { return m_hWnd; }
    // What CreateDlg does, with the window shown without taking the activation: a window of a test running
    // beside this one would lose it. CreateDlg itself runs in the desktop tests.
    HWND OpenQuietly(HWND parent, CRect rc) {
        LoadGifImage(L"loading\\loading.gif");
        StoreImage(m_pLogoImage, m_nLogoWidth, m_nLogoHeight,
                   DUI::MRender::LoadImageFromFile(DUI::GetSkinFolder() + L"logo\\logo_loading.png"));
        HWND hWnd = Create(parent, L"Loading Window", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, rc);
        if (hWnd)
            ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        return hWnd;
    }
};

class LoadingFixture : public testing::Test {
protected:
    // The files must exist before a test opens its window, because OpenQuietly reads the GIF and
    // the logo from the skin folder. The three GIFs differ only in frame count: twelve for the
    // normal run, four for a shorter cycle and one for a picture that does not animate.
    void SetUp() override {
        g_closeMessages = 0;
        g_closeParams = -1;
        WriteSkinFile(L"loading\\loading.gif", VexilGif::EncodeSolidGif(40, 20, GifColors(12)));
        WriteSkinFile(L"loading\\test_four.gif", VexilGif::EncodeSolidGif(40, 20, GifColors(4)));
        WriteSkinFile(L"loading\\test_single.gif", VexilGif::EncodeSolidGif(40, 20, GifColors(1)));
        // WriteSkinStrip gives an empty result on failure. The four 16 x 16 frames lie side by
        // side, so frame n starts at x = 16 * n.
        ASSERT_FALSE(
            VexilTest::WriteSkinStrip(L"img_sys_close.png", 16, 16,
                                      {kCloseFrames[0], kCloseFrames[1], kCloseFrames[2], kCloseFrames[3]})
                .empty());
        ASSERT_FALSE(VexilTest::WriteSkinStrip(L"logo\\logo_loading.png", 100, 40, {kLogo}).empty());
    }
    // The popup has no border, so this rectangle gives a 400 x 300 client area; the pixel
    // positions and close box coordinates in the tests follow from that size.
    HWND Open(TestLoading& window) { return window.OpenQuietly(parent, CRect(300, 200, 700, 500)); }
    // Sent messages run the window procedure at once, so n calls are exactly n ticks. Real
    // WM_TIMER messages arrive only through a message loop, and the tests that count frames do not
    // pump one.
    static void Tick(HWND hWnd, int n) {
        for (int i = 0; i < n; ++i)
            ::SendMessageW(hWnd, WM_TIMER, DUI::TID_LOADING_FRAME, 0);
    }
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

    // A fixture member, so it outlives the TestLoading local of each test and is still there to
    // receive what that window posts.
    VexilTest::TestWindow parent{20, 20, 50, 50, &ParentProc};
};

} // namespace

TEST(LoadingWnd_Geometry, GifBoxAndLogoAreCentredAboveEachOther) {
    // The box is 232 x 58: (400 - 232) / 2 = 84 and (300 - 58) / 2 = 121. The logo is centred by
    // its own width, (400 - 100) / 2 = 150, and ends 20 px above the box: 121 - 20 - 40 = 61.
    EXPECT_EQ(DUI::LoadingWnd::GifBox(400, 300), CRect(84, 121, 316, 179));
    EXPECT_EQ(DUI::LoadingWnd::LogoOrigin(400, 300, 100, 40), CPoint(150, 61));
}

TEST_F(LoadingFixture, CloseBoxSitsInTheTopRightCorner) {
    TestLoading window;
    ASSERT_NE(Open(window), nullptr);
    // The box takes the size of one 16 px strip frame, 10 px below the top and 23 px from the
    // right edge: 400 - 23 - 16 = 361.
    EXPECT_EQ(window.GetCloseRect(), CRect(361, 10, 377, 26));
    EXPECT_TRUE(window.IsRunning());
    EXPECT_EQ(window.GetGifFrames(), 12);
    EXPECT_EQ(window.GetFrameCount(), 12);
}

TEST_F(LoadingFixture, ThePictureHoldsBackLogoGifAndCloseBoxFrame) {
    TestLoading window;
    ASSERT_NE(Open(window), nullptr);
    FrameDib dib(400, 300);
    dib.Clear(0);
    window.DrawFrame(dib.dc(), 400, 300);
    ::GdiFlush();
    // The white back at alpha 240, premultiplied in the bitmap handed to the layered window.
    EXPECT_TRUE(NearColor(dib.Pixel(20, 280), 0xFFF0F0F0));
    EXPECT_TRUE(NearColor(dib.Pixel(200, 81), kLogo)); // the logo, 20 px above the GIF box
    EXPECT_TRUE(NearColor(dib.Pixel(200, 150), GifColors(12)[0]));
    EXPECT_TRUE(NearColor(dib.Pixel(368, 17), kCloseFrames[0]));

    ::SendMessageW(window.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(368, 17));
    EXPECT_EQ(window.GetCloseState(), 2);
    // Two ticks make one GIF step, so the second picture must show frame 1 together with the
    // pressed close box.
    Tick(window.hwnd(), 2);
    dib.Clear(0);
    window.DrawFrame(dib.dc(), 400, 300);
    ::GdiFlush();
    EXPECT_TRUE(NearColor(dib.Pixel(368, 17), kCloseFrames[2]));   // the source (32, 0, 16, 16)
    EXPECT_TRUE(NearColor(dib.Pixel(200, 150), GifColors(12)[1])); // the next GIF frame
}

TEST_F(LoadingFixture, AReleaseInTheCloseBoxPostsOnceAndOutsideNothing) {
    TestLoading window;
    ASSERT_NE(Open(window), nullptr);
    ::SendMessageW(window.hwnd(), WM_LBUTTONUP, 0, At(100, 100));
    // The close message is posted, not sent, so the parent sees it only once messages are pumped;
    // without this the zero below would prove nothing.
    PumpMessages(20);
    EXPECT_EQ(g_closeMessages, 0);
    EXPECT_EQ(window.GetCloseState(), 0);
    ::SendMessageW(window.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(100, 100)); // a press outside ...
    ::SendMessageW(window.hwnd(), WM_LBUTTONUP, 0, At(361, 10)); // ... released on the left-top edge
    PumpMessages(20);
    // Only the place of the release counts: the press was outside the box and the message is
    // posted all the same. The pointer is then over the box, hence state 1.
    EXPECT_EQ(g_closeMessages, 1);
    EXPECT_EQ(g_closeParams, 0);
    EXPECT_EQ(window.GetCloseState(), 1);
    ::SendMessageW(window.hwnd(), WM_LBUTTONUP, 0, At(377, 26)); // right and bottom edges are outside
    PumpMessages(20);
    EXPECT_EQ(g_closeMessages, 1);
    EXPECT_TRUE(::IsWindow(window.hwnd())); // the window never closes itself
}

TEST_F(LoadingFixture, UserCloseKillFocusAndCloseWindowLeaveItOpen) {
    TestLoading window;
    ASSERT_NE(Open(window), nullptr);
    // The request is answered with 1 but not carried out. The pumping further down gives a posted
    // close time to arrive before the window is checked.
    EXPECT_EQ(::SendMessageW(window.hwnd(), DUI::MWM_USERCLOSE, 1, 0), 1);
    ::SendMessageW(window.hwnd(), WM_KILLFOCUS, 0, 0);
    window.CloseWindow();
    PumpMessages(50);
    EXPECT_TRUE(::IsWindow(window.hwnd()));
    EXPECT_TRUE(::IsWindowVisible(window.hwnd()));
}

TEST_F(LoadingFixture, TwelveFramesWrapAfterTwentyFourTicks) {
    TestLoading window;
    ASSERT_NE(Open(window), nullptr);
    Tick(window.hwnd(), 1);
    EXPECT_EQ(window.GetFrame(), 0); // a frame every second tick
    // 23 ticks in all give frame 23 / 2 = 11, the last one; the 24th tick makes 12, which wraps to
    // 0.
    Tick(window.hwnd(), 22);
    EXPECT_EQ(window.GetFrame(), 11);
    Tick(window.hwnd(), 1);
    EXPECT_EQ(window.GetFrame(), 0);
    ::SendMessageW(window.hwnd(), WM_TIMER, 99, 0); // another timer: ignored
    // This is the 25th counted tick, so the frame stays 0. Had timer 99 been counted too, it would
    // be the 26th and the frame would be 1.
    Tick(window.hwnd(), 1);
    EXPECT_EQ(window.GetFrame(), 0);
}

TEST_F(LoadingFixture, AShorterGifLoadedMidRunWrapsToo) {
    TestLoading window;
    ASSERT_NE(Open(window), nullptr);
    Tick(window.hwnd(), 18);
    ASSERT_EQ(window.GetFrame(), 9);
    EXPECT_EQ(window.LoadGifImage(L"loading\\test_four.gif"), 0);
    EXPECT_EQ(window.GetFrameCount(), 4);
    // Frame 9 would step to 10, far past the new last frame 3. The expected result is a restart at
    // 0, not 10 mod 4 = 2, and a wrap that tested only for equality with the count would run on
    // past it.
    Tick(window.hwnd(), 2);
    EXPECT_EQ(window.GetFrame(), 0);
    Tick(window.hwnd(), 8);
    EXPECT_EQ(window.GetFrame(), 0);
}

TEST_F(LoadingFixture, WithoutAGifItStillTicksThroughEighteenFrames) {
    TestLoading window;
    // Created without CreateDlg's files: no GIF, no logo.
    ASSERT_NE(window.Create(parent, L"Loading Window", WS_POPUP, 0, CRect(300, 200, 500, 300)), nullptr);
    EXPECT_EQ(window.GetGifFrames(), 0);
    // Without a GIF the cycle has 18 frames: 34 ticks reach frame 17, the last, and two more wrap
    // it to 0.
    Tick(window.hwnd(), 34);
    EXPECT_EQ(window.GetFrame(), 17);
    Tick(window.hwnd(), 2);
    EXPECT_EQ(window.GetFrame(), 0);
    // A missing file or a single frame: no GIF is drawn, the cycle stays.
    window.LoadGifImage(L"loading\\no_such.gif");
    EXPECT_EQ(window.GetGifFrames(), 0);
    EXPECT_EQ(window.GetFrameCount(), 18);
    window.LoadGifImage(L"loading\\test_single.gif");
    EXPECT_EQ(window.GetGifFrames(), 1);
    FrameDib dib(200, 100);
    dib.Clear(0);
    // In 200 x 100 the GIF box would span y 21 to 79 and more than the full width, so a drawn GIF
    // would cover the pixel checked at (100, 50).
    window.DrawFrame(dib.dc(), 200, 100);
    ::GdiFlush();
    EXPECT_TRUE(NearColor(dib.Pixel(100, 50), 0xFFF0F0F0)); // the back, no GIF over it
}

TEST_F(LoadingFixture, EveryLeaveReturnsTheCloseBoxToNormal) {
    TestLoading window;
    ASSERT_NE(Open(window), nullptr);
    // The second pass proves that the first leave did not just reset the state but left the box
    // able to react to the pointer again.
    for (int pass = 0; pass < 2; ++pass) {
        ::SendMessageW(window.hwnd(), WM_MOUSEMOVE, 0, At(365, 15));
        EXPECT_EQ(window.GetCloseState(), 1) << pass;
        ::SendMessageW(window.hwnd(), WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(window.GetCloseState(), 0) << pass;
    }
}

TEST_F(LoadingFixture, ClosingStopsTheAnimation) {
    TestLoading window;
    // The handle is kept in a local so that the check after WM_CLOSE does not depend on what the
    // object still stores.
    const HWND hWnd = Open(window);
    ASSERT_NE(hWnd, nullptr);
    ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_FALSE(window.IsRunning());
}

struct LoadCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int index;
    const wchar_t* file;
    BOOL expected;
};

// LoadingFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. The fixture is needed because its SetUp writes
// the image that the successful cases load.
class LoadingBadInput : public LoadingFixture, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadingBadInput, AnimateSlots) {
    TestLoading window;
    const LoadCase& c = GetParam();
    EXPECT_EQ(window.LoadAnimateImage(c.file, c.index), c.expected);
    // A refused index must also be harmless to read back: -1 and 19 give null, as does a valid
    // slot whose file is missing. Slots 0 and 18 are the accepted ends of the range.
    EXPECT_EQ(window.GetAnimateImage(c.index) != nullptr, c.expected != FALSE);
}

INSTANTIATE_TEST_SUITE_P(, LoadingBadInput,
                         testing::Values(LoadCase{"Nineteen", 19, L"img_sys_close.png", FALSE},
                                         LoadCase{"MinusOne", -1, L"img_sys_close.png", FALSE},
                                         LoadCase{"Missing", 3, L"no_such_slot.png", FALSE},
                                         LoadCase{"First", 0, L"img_sys_close.png", TRUE},
                                         LoadCase{"Last", 18, L"img_sys_close.png", TRUE}),
                         [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(LoadingFixture, MissingBackImagesGiveFalse) {
    TestLoading window;
    EXPECT_FALSE(window.LoadBKImage(CString(L"no_such_back.png")));
    EXPECT_FALSE(window.LoadBKImage(9999, CString(L"PNG")));
    EXPECT_TRUE(window.LoadBKImage(CString(L"img_sys_close.png")));
    // Nothing is asserted here; the call only has to return with an image loaded.
    window.SetBackMode(BACK_MODE_NORMAL, 3);
}
