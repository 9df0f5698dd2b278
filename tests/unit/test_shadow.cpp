/*
 * Checks how a drop shadow is created, placed, drawn and torn down, with real pop-up windows on
 * the calling thread. A Host window owns a PaintManager whose embedded shadow subclasses the
 * window and opens a second, layered window behind it. ShadowProbe hooks a Capture into the shadow
 * before it is created, so a test can count the bitmaps handed over and read their pixels. Tests
 * that inspect drawing therefore follow one order: open the window, give it a region, attach the
 * capture, set the values, create the shadow, act, destroy the window. The value and copy tests
 * use bare ShadowProbe objects without a window.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "MShadow.h"
#include "MWindow.h"
#include "Manager.h"
#include "PaintManager.h"
#include "TestSupport.h"

using DUI::MShadow;
using DUI::MWindow;
using DUI::PaintManager;

namespace {

// Host answers this message itself and counts it. After a subclass has been put in, one ping must
// raise the count by exactly one, which shows that the chain neither swallows nor repeats
// messages.
const UINT kPing = WM_APP + 71;

// The bitmaps a shadow hands to UpdateLayeredWindow, kept top row first.
struct Capture {
    // Goes up with each bitmap handed over. Tests save it before an action and compare afterwards
    // to tell a redraw from a mere move.
    int count = 0;
    int cx = 0;
    int cy = 0;
    std::vector<uint32_t> pixels;

    // Static because the shadow stores a plain function pointer and a context; the context is the
    // Capture. The pixels are copied, so they stay readable after the shadow has released its
    // bitmap.
    static void Record(void* context, const UINT32* bits, int cx, int cy) {
        auto* self = static_cast<Capture*>(context);
        ++self->count;
        self->cx = cx;
        self->cy = cy;
        // The cast makes the product size_t arithmetic rather than int.
        self->pixels.assign(size_t(cx) * cy, 0);
        // The incoming rows are bottom-up, so they are copied in reverse: with cy = 170, target
        // row 0 takes source row 169 and target row 169 takes source row 0.
        for (int y = 0; y < cy; ++y)
            std::copy(bits + size_t(cy - 1 - y) * cx, bits + size_t(cy - y) * cx,
                      self->pixels.begin() + size_t(y) * cx);
    }
    uint32_t At(int x, int y) const {
        // Outside coordinates give a non-zero marker instead of reading past the vector. A check
        // that expects only zero pixels thus fails when its rectangle is larger than the bitmap,
        // rather than passing by accident.
        if (x < 0 || y < 0 || x >= cx || y >= cy)
            return 0xDEADBEEF;
        return pixels[size_t(y) * cx + x];
    }
    // Pixels of [left, right) x [top, bottom) for which the predicate holds.
    template <class Pred> int Count(int left, int top, int right, int bottom, Pred pred) const {
        // The right and bottom bounds are exclusive, so a full match gives width times height:
        // (185, 30) to (190, 140) is 5 x 110 = 550.
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
};

// A shadow whose protected members the tests use, and a way into the protected state of any shadow (the
// one a paint manager embeds).
class ShadowProbe : public MShadow {
public:
    using MShadow::GetShadowMap;
    using MShadow::m_bImageMode;
    using MShadow::m_bShow;
    using MShadow::m_clrShadow;
    using MShadow::m_nDarkness;
    using MShadow::m_nImageHeight;
    using MShadow::m_nImageWidth;
    using MShadow::m_nSharpness;
    using MShadow::m_nSize;
    using MShadow::m_nxOffset;
    using MShadow::m_nyOffset;
    using MShadow::m_pImage;
    using MShadow::m_rcCorner;
    using MShadow::m_strImage;
    using MShadow::m_uImageID;
    using MShadow::MakeShadow;
    using MShadow::ParentProc;
    using MShadow::PreMultiply;

    // Naming the members through ShadowProbe satisfies the protected access check, while the
    // resulting member pointers belong to the base class. They therefore work on a plain MShadow
    // such as the manager's. Attach before CreateShadow, because the first bitmap is handed over
    // during that call.
    static void Observe(MShadow& shadow, Capture* capture) {
        shadow.*(&ShadowProbe::m_pfnBitmapObserver) = &Capture::Record;
        shadow.*(&ShadowProbe::m_pBitmapObserverContext) = capture;
    }
    // True while a redraw has been put off until the window's next paint.
    static BOOL Pending(MShadow& shadow) { return shadow.*(&ShadowProbe::m_bUpdatePending); }
    static RECT Corner(MShadow& shadow) { return shadow.*(&ShadowProbe::m_rcCorner); }
    static CString Image(MShadow& shadow) { return shadow.*(&ShadowProbe::m_strImage); }
    // The map is keyed by the window handle and shared by the shadows; an entry means that the
    // window is currently subclassed by one of them.
    static bool Mapped(HWND hWnd) { return GetShadowMap().count(hWnd) != 0; }
    // Looks up with find because operator[] would insert a null entry for an unknown handle, and
    // Mapped would then report that window as subclassed.
    static MShadow* MappedShadow(HWND hWnd) {
        auto it = GetShadowMap().find(hWnd);
        return it == GetShadowMap().end() ? nullptr : it->second;
    }
};

// A plain host window: binds its manager in OnInitDialog, hands it every message and counts pings and
// the destruction it is told of.
class Host : public MWindow {
public:
    // Binding here gives the manager its window handle before Open returns, so a test can call
    // CreateShadow straight away.
    BOOL OnInitDialog() override {
        pm.Init(m_hWnd, this);
        return TRUE;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // Answered ahead of the manager, so the count depends solely on how often the message
        // reaches this window's own procedure.
        if (msg == kPing) {
            ++pings;
            return 0x5150;
        }
        // A non-zero answer from the manager ends the handling; zero means the message goes on to
        // the base class.
        LRESULT result = pm.OnWindowMessage(msg, wParam, lParam);
        if (result)
            return result;
        return MWindow::OnWindowMessage(msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override {
        // Expected to end at 1: the destruction must still get through the shadow's subclass, and
        // only once.
        ++destroyCalls;
        pm.OnDestroyMessage(hWnd);
    }
    HWND Open(int x, int y, int width, int height, bool visible = true) {
        // A pop-up style without a frame is used, and width and height describe the whole window,
        // so expected shadow rectangles follow directly from these arguments. Without WS_VISIBLE
        // the window starts hidden.
        HWND hWnd = Create(nullptr, L"shadow host", WS_POPUP | (visible ? WS_VISIBLE : 0), 0,
                           CRect(x, y, x + width, y + height));
        // Handles messages left over from creation, so that a late first paint does not disturb
        // the counts a test takes next.
        VexilTest::PumpMessages(10);
        return hWnd;
    }
    // A rectangular window region, in window coordinates.
    void SetRegion(int left, int top, int right, int bottom) {
        ::SetWindowRgn(m_hWnd, ::CreateRectRgn(left, top, right, bottom), TRUE);
    }
    MShadow& shadow() { return pm.GetShadow(); }

    PaintManager pm;
    int pings = 0;
    int destroyCalls = 0;
};

RECT WindowRectOf(HWND hWnd) {
    // Zeroed first, so a null or dead handle yields an empty rectangle and the comparison fails
    // instead of reading garbage.
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// Takes a position and a size, not a right and bottom edge. The checks are non-fatal, so a
// mismatch reports each wrong value together.
void ExpectRect(const RECT& rc, int x, int y, int cx, int cy) {
    EXPECT_EQ(rc.left, x);
    EXPECT_EQ(rc.top, y);
    EXPECT_EQ(rc.right - rc.left, cx);
    EXPECT_EQ(rc.bottom - rc.top, cy);
}

// Computes the expected pixel independently of the shadow's own code. Division truncates: 0xFF8040
// at alpha 200 gives 200, 128 x 200 / 255 = 100 and 64 x 200 / 255 = 50, packed as 0xC8C86432. The
// top byte of rgb is ignored.
uint32_t Premultiplied(uint32_t rgb, uint32_t alpha) {
    return (alpha << 24) | ((((rgb >> 16) & 0xFF) * alpha / 255) << 16) |
           ((((rgb >> 8) & 0xFF) * alpha / 255) << 8) | ((rgb & 0xFF) * alpha / 255);
}

// Counts by class and by owner, since shadows of other windows on this thread may exist at the
// same time. The callback captures nothing, as a Win32 callback requires, so its state travels
// through the LPARAM.
int CountOwnedShadowWindows(HWND owner) {
    struct Search {
        HWND owner;
        int count;
    } search = {owner, 0};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            // A class name too long for the buffer is cut off and cannot then equal the short name
            // compared below.
            wchar_t name[32] = {};
            ::GetClassNameW(hWnd, name, 32);
            if (std::wstring(name) == L"ShadowWnd" && ::GetWindow(hWnd, GW_OWNER) == s->owner)
                ++s->count;
            // Returning FALSE would stop the enumeration at the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.count;
}

// Writes a 9 x 9 PNG of 3 x 3 cells, colours (0xAARRGGBB) row by row, into the skin folder. Each test
// writes its own file: the tests run in parallel processes.
// A 9 x 9 image of 3 x 3 cells; one pixel (dotX, dotY) may take a colour of its own.
bool WriteNineGrid(const std::wstring& name, const uint32_t (&cells)[9], int dotX = -1, int dotY = -1,
                   uint32_t dot = 0) {
    if (VexilTest::WriteSkinStrip(L"shadow_folder_probe.png", 1, 1, {0xFF000000}).empty())
        return false; // makes the folders
    // The image is saved into the folder skin files are loaded from, so tests can pass the bare
    // file name to the shadow.
    const std::wstring path = std::wstring(DUI::GetSkinFolder()) + name;
    Gdiplus::Bitmap bitmap(9, 9, PixelFormat32bppARGB);
    // Integer division maps a pixel to its cell: (7, 4) gives (4 / 3) x 3 + 7 / 3 = 5, the right
    // cell of the middle row. The default dot position of -1 matches no pixel.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(x == dotX && y == dotY ? dot : cells[(y / 3) * 3 + x / 3]));
    // GDI+ chooses the encoder by this CLSID. PNG is lossless and keeps alpha, which the
    // half-transparent and clear cells depend on.
    const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

} // namespace

// ---- the window class ----

TEST(Shadow_Class, InitializeRegistersOnceUnlessForced) {
    // The result is ignored because an earlier test in the same process may have registered the
    // class already; either way it is registered from here on, so the next call must return false.
    MShadow::Initialize(DUI::Manager::m_hInstance, false); // whatever ran before
    EXPECT_FALSE(MShadow::Initialize(DUI::Manager::m_hInstance, false));
    EXPECT_TRUE(MShadow::Initialize(DUI::Manager::m_hInstance, true));

    WNDCLASSEXW wc = {};
    // The structure size has to be filled in before the call, as the API uses it to recognise the
    // structure version.
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(::GetClassInfoExW(DUI::Manager::m_hInstance, L"ShadowWnd", &wc));
    EXPECT_EQ(wc.style, UINT(CS_HREDRAW | CS_VREDRAW));
    // Windows takes a system colour index plus one in place of a brush handle here.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
}

// ---- creating and following ----

TEST(Shadow_Create, WithoutShowMakesNoWindowAndNoSubclass) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    // Comparing the window procedure with this value later shows whether a subclass was put in.
    const LONG_PTR proc = ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);

    host.pm.CreateShadow(FALSE, false);
    EXPECT_EQ(host.shadow().GetShadowWnd(), nullptr);
    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC), proc);
    EXPECT_FALSE(ShadowProbe::Mapped(hWnd));

    host.pm.SetShadowShow(TRUE); // stores the wish only
    EXPECT_TRUE(host.shadow().IsShowShadow());
    EXPECT_EQ(host.shadow().GetShadowWnd(), nullptr);
    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC), proc);
    host.DestroyWindow();
}

// Besides the styles this pins down the subclass, the map entry and the number of draws after one
// creation. The region is set first because the computed shadow is traced from the window's
// region, not from its rectangle.
TEST(Shadow_Create, ShadowWindowIsALayeredTransparentOwnedPopupAtTheOffsets) {
    Host host;
    HWND hWnd = host.Open(100, 120, 200, 150);
    host.SetRegion(0, 0, 200, 150);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    ASSERT_TRUE(host.pm.SetSize(10));
    host.pm.CreateShadow(TRUE, false);

    HWND hShadow = host.shadow().GetShadowWnd();
    ASSERT_NE(hShadow, nullptr);
    wchar_t name[32] = {};
    ::GetClassNameW(hShadow, name, 32);
    EXPECT_STREQ(name, L"ShadowWnd");
    const LONG exStyle = ::GetWindowLongW(hShadow, GWL_EXSTYLE);
    // Both bits are masked and compared together, since a plain truth test would pass with just
    // one of them. Layered allows per-pixel alpha; transparent lets mouse input fall through to
    // what lies beneath.
    EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    EXPECT_TRUE(::GetWindowLongW(hShadow, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(::GetWindow(hShadow, GW_OWNER), hWnd);
    EXPECT_TRUE(::IsWindowVisible(hShadow));
    // The status is a set of bits. A shown shadow has 7, a visible but maximised window with its
    // shadow hidden has 5, and a hidden window has 1, so 2 goes with the visible shadow and 4 with
    // the visible window.
    EXPECT_EQ(host.shadow().GetStatus(), 7);
    EXPECT_EQ(ShadowProbe::MappedShadow(hWnd), &host.shadow());
    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ShadowProbe::ParentProc));

    // Default offsets (5, 5): the corner is at the window's + offset - size, the size 2 x size larger.
    ExpectRect(WindowRectOf(hShadow), 100 + 5 - 10, 120 + 5 - 10, 220, 170);
    // Creation draws once, not once for placing and again for showing.
    EXPECT_EQ(capture.count, 1);
    EXPECT_EQ(capture.cx, 220);
    EXPECT_EQ(capture.cy, 170);
    host.DestroyWindow();
}

// In computed mode the left edge is window + x - size and the width is window + 2 x size: the
// second row gives 100 - 35 - 35 = 30 and 200 + 70 = 270. In image mode size and offsets drop out
// and the margins count alone: 100 - 4 = 96 on the left, and 200 + 4 + 8 = 212 wide.
TEST(Shadow_Create, PlacementFollowsSizeOffsetsAndMargins) {
    struct Case {
        int size, x, y;
        RECT margins; // image mode when any is set
        int left, top, cx, cy;
    } cases[] = {
        {10, 5, 5, {}, 100 - 5, 100 - 5, 220, 170},
        {35, -35, 35, {}, 100 - 70, 100, 270, 220},
        {-10, 3, -4, {}, 100 + 13, 100 + 6, 180, 130}, // a negative size: smaller than the window
        {10, 5, 5, {4, 6, 8, 2}, 100 - 4, 100 - 6, 212, 158},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " margins " << c.margins.left);
        // A new window for each row, because image mode and the margins would otherwise carry over
        // into the next case.
        Host host;
        host.Open(100, 100, 200, 150);
        host.SetRegion(0, 0, 200, 150);
        Capture capture;
        ShadowProbe::Observe(host.shadow(), &capture);
        ASSERT_TRUE(host.pm.SetSize(c.size));
        ASSERT_TRUE(host.pm.SetPosition(c.x, c.y));
        // The file does not exist, yet setting it still switches to image mode, so the margins can
        // be tested without any picture.
        if (c.margins.left || c.margins.top)
            host.pm.SetShadowImage(L"no-such-shadow-image.png", CRect(c.margins));
        host.pm.CreateShadow(TRUE, false);
        ExpectRect(WindowRectOf(host.shadow().GetShadowWnd()), c.left, c.top, c.cx, c.cy);
        EXPECT_EQ(capture.cx, c.cx);
        EXPECT_EQ(capture.cy, c.cy);
        host.DestroyWindow();
    }
}

// The shadow is created after the window has reached its state, so this checks the state read at
// creation, not the reaction to later messages.
TEST(Shadow_Create, StatusFollowsTheWindowsState) {
    {
        Host host;
        host.Open(100, 100, 200, 150, false);
        host.pm.SetSize(10);
        host.pm.CreateShadow(TRUE, false);
        // The shadow window exists but neither it nor its owner is visible, which leaves just the
        // lowest bit.
        EXPECT_EQ(host.shadow().GetStatus(), 1);
        EXPECT_FALSE(::IsWindowVisible(host.shadow().GetShadowWnd()));
        host.DestroyWindow();
    }
    {
        Host host;
        HWND hWnd = host.Open(100, 100, 200, 150);
        ::ShowWindow(hWnd, SW_MAXIMIZE);
        VexilTest::PumpMessages(10);
        ASSERT_TRUE(::GetWindowLongW(hWnd, GWL_STYLE) & WS_MAXIMIZE);
        host.pm.SetSize(10);
        host.pm.CreateShadow(TRUE, false);
        // The window is visible but maximised, so the shadow stays hidden and its bit, 2, is
        // missing.
        EXPECT_EQ(host.shadow().GetStatus(), 5);
        EXPECT_FALSE(::IsWindowVisible(host.shadow().GetShadowWnd()));
        host.DestroyWindow();
    }
}

TEST(Shadow_Follow, MovesWithItsWindowWithoutRedrawing) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    host.SetRegion(0, 0, 200, 150);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    host.pm.SetSize(8);
    host.pm.SetPosition(-3, 6);
    host.pm.CreateShadow(TRUE, false);
    // The baseline after the first draw. A pure move changes only the position of a layered
    // window, whose content the system keeps, so this number must not grow.
    const int drawn = capture.count;

    ::SetWindowPos(hWnd, nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // An offset of -3 and a size of 8 give 300 - 3 - 8 = 289 across and 250 + 6 - 8 = 248 down;
    // the size is 200 + 16 by 150 + 16.
    ExpectRect(WindowRectOf(host.shadow().GetShadowWnd()), 300 - 3 - 8, 250 + 6 - 8, 216, 166);
    ::MoveWindow(hWnd, 40, 60, 200, 150, TRUE);
    // MoveWindow asks for a repaint, so the paint is handled here to prove that it does not
    // trigger a shadow redraw either.
    VexilTest::PumpMessages(10);
    ExpectRect(WindowRectOf(host.shadow().GetShadowWnd()), 40 - 3 - 8, 60 + 6 - 8, 216, 166);
    EXPECT_EQ(capture.count, drawn);
    host.DestroyWindow();
}

TEST(Shadow_Follow, HidesOnMinimiseAndMaximiseAndShowsOnRestore) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    host.SetRegion(0, 0, 200, 150);
    host.pm.SetSize(10);
    host.pm.CreateShadow(TRUE, false);
    HWND hShadow = host.shadow().GetShadowWnd();
    ASSERT_TRUE(::IsWindowVisible(hShadow));

    // Both commands run on the same window with a restore in between, so the second pass also
    // proves that the first one left the shadow in working order.
    for (int command : {SW_MINIMIZE, SW_MAXIMIZE}) {
        SCOPED_TRACE(command);
        ::ShowWindow(hWnd, command);
        VexilTest::PumpMessages(10);
        EXPECT_FALSE(::IsWindowVisible(hShadow));
        // Looks at the shadow's visibility bit alone and leaves the other bits open.
        EXPECT_EQ(host.shadow().GetStatus() & 2, 0);

        ::ShowWindow(hWnd, SW_RESTORE);
        VexilTest::PumpMessages(10);
        EXPECT_TRUE(::IsWindowVisible(hShadow));
        EXPECT_EQ(host.shadow().GetStatus(), 7);
        // After the restore the shadow must be back at 100 + 5 - 10 = 95 on both axes, not at a
        // place taken from the minimised or maximised window.
        ExpectRect(WindowRectOf(hShadow), 100 + 5 - 10, 100 + 5 - 10, 220, 170);
    }
    host.DestroyWindow();
}

TEST(Shadow_Follow, HidingAndShowingTheWindow) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    host.SetRegion(0, 0, 200, 150);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    host.pm.SetSize(10);
    host.pm.CreateShadow(TRUE, false);
    HWND hShadow = host.shadow().GetShadowWnd();

    ::ShowWindow(hWnd, SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(hShadow));
    EXPECT_EQ(host.shadow().GetStatus(), 1);

    // Taken after hiding, so that only draws caused by showing the window again are counted.
    const int drawn = capture.count;
    ::ShowWindow(hWnd, SW_SHOWNA);
    // Checked before any message is pumped: the shadow becomes visible at once with its earlier
    // bitmap, and the new one follows later.
    EXPECT_TRUE(::IsWindowVisible(hShadow));
    EXPECT_EQ(host.shadow().GetStatus(), 7);
    // The redraw waits for the window's next paint.
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return capture.count > drawn; }, 1000));
    // The flag must be cleared by the redraw, otherwise later paints would draw again.
    EXPECT_FALSE(ShadowProbe::Pending(host.shadow()));
    host.DestroyWindow();
}

TEST(Shadow_Follow, GrowingRedrawsAtTheNextPaintShrinkingAtOnce) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    // The region is larger than every window size used below, so it never limits the outline and
    // only the window's size changes matter.
    host.SetRegion(0, 0, 400, 400);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    host.pm.SetSize(10);
    host.pm.CreateShadow(TRUE, false);
    // A first size change records the window's size (and, larger than nothing, waits for a paint).
    ::SetWindowPos(hWnd, nullptr, 0, 0, 190, 140, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Lets the pending redraw of that first change finish, so that the next count starts from a
    // settled state.
    VexilTest::PumpMessages(20);

    int drawn = capture.count;
    ::SetWindowPos(hWnd, nullptr, 0, 0, 260, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Going from 190 x 140 to 260 x 180 merely marks the shadow as pending; the count stays the
    // same until the window's paint is pumped.
    EXPECT_TRUE(ShadowProbe::Pending(host.shadow()));
    EXPECT_EQ(capture.count, drawn);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return capture.count > drawn; }, 1000));
    EXPECT_FALSE(ShadowProbe::Pending(host.shadow()));
    // 260 + 2 x 10 by 180 + 2 x 10: the deferred draw uses the new window size, not the one at
    // creation.
    EXPECT_EQ(capture.cx, 280);
    EXPECT_EQ(capture.cy, 200);

    drawn = capture.count;
    ::SetWindowPos(hWnd, nullptr, 0, 0, 120, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // No messages are pumped between the resize and this check, so the draw must have happened
    // inside SetWindowPos.
    EXPECT_EQ(capture.count, drawn + 1);
    EXPECT_FALSE(ShadowProbe::Pending(host.shadow()));
    EXPECT_EQ(capture.cx, 140);
    EXPECT_EQ(capture.cy, 120);
    ExpectRect(WindowRectOf(host.shadow().GetShadowWnd()), 100 + 5 - 10, 100 + 5 - 10, 140, 120);
    host.DestroyWindow();
}

TEST(Shadow_Follow, GoesAwayWithItsWindow) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    host.pm.SetSize(10);
    host.pm.CreateShadow(TRUE, false);
    // The handle is kept in a local variable because GetShadowWnd returns null once the window has
    // gone.
    HWND hShadow = host.shadow().GetShadowWnd();
    ASSERT_TRUE(::IsWindow(hShadow));
    ASSERT_TRUE(ShadowProbe::Mapped(hWnd));

    host.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hShadow));
    // Windows reuses handle values, so an entry left behind could tie a later window to this
    // shadow.
    EXPECT_FALSE(ShadowProbe::Mapped(hWnd));
    EXPECT_EQ(host.shadow().GetShadowWnd(), nullptr);
    EXPECT_EQ(host.destroyCalls, 1); // the window's own procedure saw its end
}

TEST(Shadow_Follow, SettersAndTheEndOfADragRedrawAShownShadowOnly) {
    Host host;
    host.Open(100, 100, 200, 150);
    host.SetRegion(0, 0, 200, 150);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    host.pm.SetSize(10);
    host.pm.CreateShadow(TRUE, false);
    // Each accepted change below must add exactly one draw. The prefix increment moves the
    // baseline along with it, so a missing or doubled draw fails at the setter that caused it.
    int drawn = capture.count;
    EXPECT_TRUE(host.pm.SetShadowColor(0x00FF0000));
    EXPECT_EQ(capture.count, ++drawn);
    EXPECT_TRUE(host.pm.SetDarkness(60));
    EXPECT_EQ(capture.count, ++drawn);
    // 40 is above the upper limit of 35.
    EXPECT_FALSE(host.pm.SetSharpness(40)); // refused: no redraw
    EXPECT_EQ(capture.count, drawn);
    EXPECT_TRUE(host.pm.SetPosition(0, 0));
    EXPECT_EQ(capture.count, ++drawn);

    ::SendMessageW(host.GetSafeHwnd(), WM_EXITSIZEMOVE, 0, 0); // the end of a drag redraws
    EXPECT_EQ(capture.count, ++drawn);

    ::ShowWindow(host.GetSafeHwnd(), SW_HIDE);
    // A setter's result tells whether the value was accepted, not whether anything was drawn.
    EXPECT_TRUE(host.pm.SetSize(12)); // stored, not drawn while hidden
    EXPECT_EQ(capture.count, drawn);
    host.DestroyWindow();
}

// ---- the second Create, the disabled shadow, an early end of the shadow ----

TEST(Shadow_Create, SecondCreateDoesNotSubclassTheWindowOntoItself) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    host.SetRegion(0, 0, 200, 150);
    host.pm.SetSize(10);
    host.pm.CreateShadow(TRUE, false);
    HWND first = host.shadow().GetShadowWnd();
    // Runs on a window that is already subclassed. Had the second call saved the current procedure
    // as the one to forward to, that would be ParentProc itself, and forwarding a message would
    // never end.
    host.pm.CreateShadow(TRUE, false);

    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ShadowProbe::ParentProc));
    EXPECT_EQ(::SendMessageW(hWnd, kPing, 0, 0), 0x5150); // reaches the window's own procedure once
    EXPECT_EQ(host.pings, 1);
    // The earlier shadow window is replaced, not kept beside the new one, and the count of owned
    // windows confirms it.
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(CountOwnedShadowWindows(hWnd), 1);
    EXPECT_EQ(host.shadow().GetStatus(), 7);

    // It still follows its window and leaves with it.
    ::SetWindowPos(hWnd, nullptr, 200, 180, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ExpectRect(WindowRectOf(host.shadow().GetShadowWnd()), 195, 175, 220, 170);
    host.DestroyWindow();
    EXPECT_FALSE(ShadowProbe::Mapped(hWnd));
    EXPECT_EQ(host.destroyCalls, 1);
}

TEST(Shadow_Disable, PassesMessagesStraightOnAndStillLeavesTheMap) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    host.SetRegion(0, 0, 200, 150);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    host.pm.SetSize(10);
    host.pm.CreateShadow(TRUE, false);
    HWND hShadow = host.shadow().GetShadowWnd();
    // Remembered as a copy, since the shadow must stay here while it is disabled even though its
    // owner moves.
    const RECT placed = WindowRectOf(hShadow);

    // Disabling hides the shadow at once but keeps its window and the subclass, so that it can be
    // enabled again without another CreateShadow.
    host.pm.DisableShadow(TRUE);
    EXPECT_TRUE(host.shadow().IsDisableShadow());
    EXPECT_FALSE(::IsWindowVisible(hShadow));
    // The steps that follow move, enlarge, minimise and restore the window. On an enabled shadow
    // these would reposition, redraw, hide and show it; here none of them may leave a trace.
    const int drawn = capture.count;
    ::SetWindowPos(hWnd, nullptr, 300, 300, 240, 170, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(hWnd, SW_MINIMIZE);
    ::ShowWindow(hWnd, SW_RESTORE);
    VexilTest::PumpMessages(20);
    EXPECT_EQ(WindowRectOf(hShadow).left, placed.left); // not followed
    EXPECT_EQ(capture.count, drawn);
    EXPECT_FALSE(::IsWindowVisible(hShadow));
    EXPECT_EQ(::SendMessageW(hWnd, kPing, 0, 0), 0x5150);
    EXPECT_EQ(host.pings, 1);

    // Enabled again: shown, redrawn and placed for the window as it is now.
    host.pm.DisableShadow(FALSE);
    // What was missed meanwhile is caught up in one draw from the window's present rectangle: 300
    // + 5 - 10 = 295 for the position, and 240 + 20 by 170 + 20 for the size.
    EXPECT_EQ(host.shadow().GetStatus(), 7);
    EXPECT_TRUE(::IsWindowVisible(hShadow));
    EXPECT_EQ(capture.count, drawn + 1);
    ExpectRect(WindowRectOf(hShadow), 295, 295, 260, 190);

    // Disabled again before the window is destroyed, because leaving the map must work even while
    // other messages are passed straight through.
    host.pm.DisableShadow(TRUE);
    host.DestroyWindow();
    EXPECT_FALSE(ShadowProbe::Mapped(hWnd));
    EXPECT_FALSE(::IsWindow(hShadow)); // an owned window goes with its owner
    EXPECT_EQ(host.destroyCalls, 1);
}

TEST(Shadow_Lifetime, AShadowThatGoesFirstHandsTheWindowBack) {
    Host host;
    HWND hWnd = host.Open(100, 100, 200, 150);
    host.pm.SetSize(10);
    host.pm.CreateShadow(TRUE, false);
    HWND managerShadow = host.shadow().GetShadowWnd();
    // The window is already subclassed at this point, so finding MWindow::WndProc after the
    // deletion proves that the procedure was really put back.
    const LONG_PTR original = ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
    ASSERT_EQ(original, reinterpret_cast<LONG_PTR>(&ShadowProbe::ParentProc));

    // A second shadow object for the same window takes over the single subclass.
    auto* other = new ShadowProbe;
    // Size and the show flag are set before Create, since a shadow that is not to be shown makes
    // no window and no subclass.
    other->SetSize(4);
    other->ShowShadow(TRUE);
    other->Create(&host.pm);
    // The map holds one shadow per window, so the newcomer replaces the manager's entry and the
    // manager's shadow window goes away.
    EXPECT_EQ(ShadowProbe::MappedShadow(hWnd), other);
    EXPECT_FALSE(::IsWindow(managerShadow));
    HWND otherShadow = other->GetShadowWnd();
    EXPECT_EQ(::SendMessageW(hWnd, kPing, 0, 0), 0x5150);
    EXPECT_EQ(host.pings, 1);

    // Deleting the shadow while its window lives on must remove the map entry, destroy the shadow
    // window and restore the procedure. A subclass left in place would forward messages through a
    // deleted object.
    delete other;
    EXPECT_FALSE(ShadowProbe::Mapped(hWnd));
    EXPECT_FALSE(::IsWindow(otherShadow));
    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&MWindow::WndProc));
    EXPECT_EQ(::SendMessageW(hWnd, kPing, 0, 0), 0x5150);
    // One ping went through the second shadow and one came directly after it was gone, so the
    // total is 2.
    EXPECT_EQ(host.pings, 2);
    host.DestroyWindow();
    EXPECT_EQ(host.destroyCalls, 1);
}

// ---- the computed bitmap ----

// A window with a region inset by 20 pixels: the shadow core is the region moved by the offsets, cut where
// the window covers it; the edge fades from the core to the reach; nothing lies beyond the reach.
TEST(Shadow_Bitmap, ComputedShadowFollowsTheWindowRegion) {
    Host host;
    host.Open(100, 100, 200, 150);
    host.SetRegion(20, 20, 180, 130);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    const uint32_t colour = 0x00FF8040;
    // The values are set before creation, so the first bitmap already contains them.
    host.pm.SetSize(10);
    host.pm.SetSharpness(3); // reach 10, solid to 7, fading over 4 steps
    host.pm.SetDarkness(200);
    host.pm.SetShadowColor(colour);
    host.pm.SetPosition(5, 5);
    host.pm.CreateShadow(TRUE, false);
    // The bitmap's left column lies at screen x = 100 + 5 - 10 = 95, so the window's origin is at
    // (5, 5) in the bitmap. This shift turns region column 20 into bitmap column 25 and 180 into
    // 185.
    ASSERT_EQ(capture.cx, 220);
    ASSERT_EQ(capture.cy, 170);

    const uint32_t solid = Premultiplied(colour, 200);
    // Pins the test's own helper to a fixed number, so that an error in it cannot hide a matching
    // error in the shadow.
    EXPECT_EQ(solid, 0xC8C86432u);
    // The window's region in bitmap columns/rows is [25, 185) x [25, 135): transparent.
    EXPECT_EQ(capture.Count(25, 25, 185, 135, [](uint32_t p) { return p != 0; }), 0);
    // The core is the region moved by (5, 5), [30, 190) x [30, 140): an L-shaped band shows.
    EXPECT_EQ(capture.Count(185, 30, 190, 140, [&](uint32_t p) { return p == solid; }), 5 * 110);
    // Stops at column 185 because the corner of the L was already counted in the vertical band
    // above.
    EXPECT_EQ(capture.Count(30, 135, 185, 140, [&](uint32_t p) { return p == solid; }), 155 * 5);
    // Beyond the core's right end (column 189) on row 100: solid up to distance 7, then 3/4 .. 1/4 of
    // the darkness, nothing past the reach.
    EXPECT_EQ(capture.At(189 + 6, 100), solid);
    // The fade runs over distances 8, 9 and 10 with 150, 100 and 50 of the 200 darkness; the first
    // and last of these are sampled.
    EXPECT_EQ(capture.At(189 + 8, 100), Premultiplied(colour, 150));
    EXPECT_EQ(capture.At(189 + 10, 100), Premultiplied(colour, 50));
    EXPECT_EQ(capture.Count(189 + 11, 0, 220, 170, [](uint32_t p) { return p != 0; }), 0);
    // Above and left of the core's reach (row/column 20): nothing.
    EXPECT_EQ(capture.Count(0, 0, 220, 20, [](uint32_t p) { return p != 0; }), 0);
    EXPECT_EQ(capture.Count(0, 0, 20, 170, [](uint32_t p) { return p != 0; }), 0);
    // The edge's alpha never exceeds the darkness and every pixel is premultiplied.
    EXPECT_EQ(capture.Count(0, 0, 220, 170,
                            [](uint32_t p) {
                                // A layered window blends premultiplied pixels, so no colour
                                // channel may be larger than its alpha.
                                const uint32_t a = p >> 24;
                                return a > 200 || ((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a ||
                                       (p & 0xFF) > a;
                            }),
              0);
    host.DestroyWindow();
}

TEST(Shadow_Bitmap, WindowWithoutRegionOrSizeGetsNoShadow) {
    {
        Host host;
        // A window without a region still gets its shadow window and one bitmap, but with no
        // outline to trace each pixel stays zero. This is why the other computed shadow tests call
        // SetRegion.
        host.Open(100, 100, 200, 150); // no window region: an empty outline
        Capture capture;
        ShadowProbe::Observe(host.shadow(), &capture);
        host.pm.SetSize(10);
        host.pm.CreateShadow(TRUE, false);
        ASSERT_EQ(capture.count, 1);
        EXPECT_EQ(capture.Count(0, 0, capture.cx, capture.cy, [](uint32_t p) { return p != 0; }), 0);
        host.DestroyWindow();
    }
    {
        Host host;
        host.Open(100, 100, 200, 150);
        host.SetRegion(0, 0, 200, 150);
        Capture capture;
        ShadowProbe::Observe(host.shadow(), &capture);
        // Unlike the case above, no bitmap is handed over at all, although the shadow window is
        // created.
        host.pm.CreateShadow(TRUE, false); // a new shadow has size 0: nothing is drawn
        EXPECT_NE(host.shadow().GetShadowWnd(), nullptr);
        EXPECT_EQ(capture.count, 0);
        host.DestroyWindow();
    }
}

// MakeShadow writes only inside the (W + 2 size) x (H + 2 size) bitmap, for every corner of the ranges.
TEST(Shadow_Bitmap, ComputedShadowStaysInsideItsBitmap) {
    // Without an offset, a shadow that reaches no farther than the window lies wholly under it; a
    // sharpness that erodes the whole outline leaves nothing either.
    struct Case {
        // The rows combine the limits of size, sharpness and offset with small and negative sizes;
        // visible tells whether any pixel should be non-zero afterwards.
        int size, sharpness, x, y;
        bool visible;
    } cases[] = {
        {35, 35, 35, 35, true}, {35, 0, -35, -35, true}, {-35, 35, 35, -35, false},
        {-10, 0, 0, 0, false},  {0, 35, 0, 0, false},    {5, 35, -35, 35, true},
        {1, 1, 0, 0, true},     {35, 34, 0, -35, true},  {-10, 2, 35, 35, true},
    };
    VexilTest::TestWindow window(50, 50, 120, 100);
    // An ellipse gives rows of differing length, which tests the outline tracing harder than a
    // rectangle. SetWindowRgn takes ownership of the region, so it must not be deleted here.
    HRGN ellipse = ::CreateEllipticRgn(5, 3, 115, 97);
    ::SetWindowRgn(window, ellipse, FALSE);
    RECT rc = WindowRectOf(window);
    const uint32_t canary = 0xA5A5A5A5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << "/" << c.sharpness << "/" << c.x << "/" << c.y);
        // Never attached to the window. MakeShadow is called directly with a buffer from the test,
        // which makes it possible to watch the memory around the bitmap.
        ShadowProbe shadow;
        ASSERT_TRUE(shadow.SetSize(c.size));
        ASSERT_TRUE(shadow.SetSharpness(c.sharpness));
        ASSERT_TRUE(shadow.SetPosition(c.x, c.y));
        // Full darkness with white makes each drawn pixel as strong as possible, so that even a
        // small visible part is found.
        shadow.SetDarkness(255);
        shadow.SetColor(0x00FFFFFF);
        // A negative size shrinks the bitmap: -35 leaves 50 x 30 of the 120 x 100 window, while 35
        // enlarges it to 190 x 170.
        const int cx = 120 + 2 * c.size, cy = 100 + 2 * c.size;
        // Counted in pixels, on each side. It covers more than 21 rows of the widest bitmap, 190
        // columns, so a write that is several rows off still lands in the guard and not in foreign
        // memory.
        const size_t guard = 4096;
        std::vector<UINT32> buffer(size_t(cx) * cy + 2 * guard, canary);
        // The bitmap proper starts out as zero, so a non-zero pixel afterwards was written by
        // MakeShadow; the guards keep their canary value.
        std::fill(buffer.begin() + guard, buffer.end() - guard, 0u);
        shadow.MakeShadow(buffer.data() + guard, window, &rc);
        EXPECT_TRUE(
            std::all_of(buffer.begin(), buffer.begin() + guard, [&](UINT32 v) { return v == canary; }));
        EXPECT_TRUE(std::all_of(buffer.end() - guard, buffer.end(), [&](UINT32 v) { return v == canary; }));
        EXPECT_EQ(std::any_of(buffer.begin() + guard, buffer.end() - guard, [](UINT32 v) { return v != 0; }),
                  c.visible);
    }
}

// ---- premultiplying and the setters ----

TEST(Shadow_Values, PreMultiply) {
    // Each channel becomes channel x alpha / 255, rounded down: 0x80 at 128 gives 64 = 0x40, and
    // 0xFE at 1 gives 0, while 0xFF at 1 gives 1. The result has a zero top byte; the alpha is not
    // part of it.
    struct Case {
        DWORD colour;
        BYTE alpha;
        DWORD expected;
    } cases[] = {
        {0x00FF8040, 255, 0x00FF8040}, {0x00FF8040, 0, 0x00000000}, {0x00FF8040, 128, 0x00804020},
        {0xFF102030, 255, 0x00102030}, // the colour's top byte is not alpha
        {0x00FFFFFF, 1, 0x00010101},   {0x00FEFEFE, 1, 0x00000000}, {0x000000FF, 150, 0x00000096},
    };
    ShadowProbe shadow;
    for (const Case& c : cases)
        EXPECT_EQ(shadow.PreMultiply(c.colour, c.alpha), c.expected)
            << std::hex << c.colour << " " << int(c.alpha);
}

// Other tests rely on two of these values: the offsets of (5, 5) in their expected rectangles, and
// the size of 0, with which nothing is drawn.
TEST(Shadow_Values, NewShadowDefaults) {
    ShadowProbe shadow;
    EXPECT_EQ(shadow.m_nDarkness, 150);
    EXPECT_EQ(shadow.m_nSharpness, 5);
    EXPECT_EQ(shadow.m_nSize, 0);
    EXPECT_EQ(shadow.m_nxOffset, 5);
    EXPECT_EQ(shadow.m_nyOffset, 5);
    EXPECT_EQ(shadow.m_clrShadow, 0u);
    EXPECT_FALSE(shadow.m_bImageMode);
    EXPECT_FALSE(shadow.IsShowShadow());
    EXPECT_FALSE(shadow.IsDisableShadow());
    EXPECT_EQ(shadow.GetStatus(), 0);
}

TEST(Shadow_Values, SettersRefuseOutOfRangeAndChangeNothing) {
    // Each limit is tried with the last accepted value and the first refused one. UINT(-1) turns
    // into the largest unsigned value, so a negative sharpness is refused by the upper limit.
    struct Case {
        const char* what;
        // A plain function pointer is enough since the lambdas capture nothing; each one calls a
        // single setter on the shadow it is given.
        BOOL (*apply)(ShadowProbe&);
        BOOL expected;
    } cases[] = {
        {"size 35", [](ShadowProbe& s) { return s.SetSize(35); }, TRUE},
        {"size -35", [](ShadowProbe& s) { return s.SetSize(-35); }, TRUE},
        {"size 36", [](ShadowProbe& s) { return s.SetSize(36); }, FALSE},
        {"size -36", [](ShadowProbe& s) { return s.SetSize(-36); }, FALSE},
        {"size 300", [](ShadowProbe& s) { return s.SetSize(300); }, FALSE},
        {"sharpness 0", [](ShadowProbe& s) { return s.SetSharpness(0); }, TRUE},
        {"sharpness 35", [](ShadowProbe& s) { return s.SetSharpness(35); }, TRUE},
        {"sharpness 36", [](ShadowProbe& s) { return s.SetSharpness(36); }, FALSE},
        {"sharpness -1", [](ShadowProbe& s) { return s.SetSharpness(UINT(-1)); }, FALSE},
        {"darkness 0", [](ShadowProbe& s) { return s.SetDarkness(0); }, TRUE},
        {"darkness 255", [](ShadowProbe& s) { return s.SetDarkness(255); }, TRUE},
        {"darkness 256", [](ShadowProbe& s) { return s.SetDarkness(256); }, FALSE},
        {"position -35 35", [](ShadowProbe& s) { return s.SetPosition(-35, 35); }, TRUE},
        {"position 0 -36", [](ShadowProbe& s) { return s.SetPosition(0, -36); }, FALSE},
        {"position 36 0", [](ShadowProbe& s) { return s.SetPosition(36, 0); }, FALSE},
        {"corner 0",
         [](ShadowProbe& s) {
             return s.SetShadowCorner(RECT{0, 0, 0, 0});
         },
         TRUE},
        {"corner 9",
         [](ShadowProbe& s) {
             return s.SetShadowCorner(RECT{9, 9, 9, 9});
         },
         TRUE},
        {"corner -1",
         [](ShadowProbe& s) {
             // A single negative margin is enough to refuse the whole rectangle. The last and the
             // first side are tried, so a check that stops early or starts late would be noticed.
             return s.SetShadowCorner(RECT{1, 2, 3, -1});
         },
         FALSE},
        {"corner -1 left",
         [](ShadowProbe& s) {
             return s.SetShadowCorner(RECT{-1, 2, 3, 4});
         },
         FALSE},
        {"colour", [](ShadowProbe& s) { return s.SetColor(0xFFFFFFFF); }, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowProbe shadow;
        // The starting values differ from the defaults and almost all from each other, so a
        // refused call that resets or overwrites a field shows up below.
        shadow.SetSize(7);
        shadow.SetSharpness(8);
        shadow.SetDarkness(9);
        shadow.SetPosition(-10, 11);
        shadow.SetShadowCorner(RECT{1, 2, 3, 4});
        shadow.SetColor(0x00123456);
        EXPECT_EQ(c.apply(shadow), c.expected);
        // An accepted call changes its field by design, so the comparison with the starting values
        // applies to refused calls only.
        if (c.expected)
            continue;
        EXPECT_EQ(shadow.m_nSize, 7);
        EXPECT_EQ(shadow.m_nSharpness, 8);
        EXPECT_EQ(shadow.m_nDarkness, 9);
        EXPECT_EQ(shadow.m_nxOffset, -10);
        EXPECT_EQ(shadow.m_nyOffset, 11);
        EXPECT_EQ(shadow.m_rcCorner.left, 1);
        EXPECT_EQ(shadow.m_rcCorner.top, 2);
        EXPECT_EQ(shadow.m_rcCorner.right, 3);
        EXPECT_EQ(shadow.m_rcCorner.bottom, 4);
        EXPECT_EQ(shadow.m_clrShadow, 0x00123456u);
    }
    // Checks that the negative limits are stored with their sign and that x and y are not swapped.
    ShadowProbe stored;
    stored.SetPosition(-35, 35);
    stored.SetSize(-35);
    EXPECT_EQ(stored.m_nxOffset, -35);
    EXPECT_EQ(stored.m_nyOffset, 35);
    EXPECT_EQ(stored.m_nSize, -35);
}

// ---- images ----

TEST(Shadow_Image, SetImageReportsWhetherTheFileLoaded) {
    const uint32_t cells[9] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0xFFFFFFFF,
                               0xFFFF00FF, 0xFFFFFF00, 0xFF808080, 0xFF000080};
    ASSERT_TRUE(WriteNineGrid(L"shadow_grid_a.png", cells));

    ShadowProbe shadow;
    // A null name fails without switching to image mode, unlike the missing file further down.
    EXPECT_FALSE(shadow.SetImage(static_cast<const wchar_t*>(nullptr)));
    EXPECT_FALSE(shadow.m_bImageMode);

    EXPECT_TRUE(shadow.SetImage(L"shadow_grid_a.png"));
    EXPECT_TRUE(shadow.m_bImageMode);
    EXPECT_EQ(shadow.m_nImageWidth, 9);
    EXPECT_EQ(shadow.m_nImageHeight, 9);

    // Runs after a successful load to show that a failed one drops the old picture and its
    // dimensions while keeping the new name and the mode.
    EXPECT_FALSE(shadow.SetImage(L"no-such-shadow-image.png"));
    EXPECT_TRUE(shadow.m_bImageMode); // the image mode stays, without an image: a transparent shadow
    EXPECT_EQ(shadow.m_pImage, nullptr);
    EXPECT_EQ(shadow.m_nImageWidth, 0);
    EXPECT_EQ(shadow.m_nImageHeight, 0);
    EXPECT_STREQ(shadow.m_strImage, L"no-such-shadow-image.png");

    // The numeric overload looks for a resource. The id is recorded even though loading fails, and
    // the file name from the previous call is left alone.
    EXPECT_FALSE(shadow.SetImage(54321u)); // no such PNG resource in the application
    EXPECT_EQ(shadow.m_uImageID, 54321u);
    EXPECT_EQ(shadow.m_pImage, nullptr);
    EXPECT_STREQ(shadow.m_strImage, L"no-such-shadow-image.png");
}

// The eight border cells of a 3x3 grid image stretched over the 106x86 shadow window, sampled near their
// centres: each its own colour, opaque.
void ExpectOpaqueBorderCells(const Capture& capture, const uint32_t (&cells)[9]) {
    // The size is the 100 x 80 window plus margins of 3 on each side. A fatal check in a helper
    // leaves only the helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(capture.cx, 106);
    ASSERT_EQ(capture.cy, 86);
    // Columns 0 to 2 and 103 to 105 are the unstretched margins, so 1 and 104 are their centres;
    // 53 is the middle of the stretched part. Staying near the centres avoids colours blended at
    // the cell borders.
    const int xs[3] = {1, 53, 104};
    const int ys[3] = {1, 43, 84};
    for (int cell = 0; cell < 9; ++cell) {
        // The centre cell differs between the tests, so each of them checks it separately.
        if (cell == 4)
            continue;
        const uint32_t p = capture.At(xs[cell % 3], ys[cell / 3]);
        EXPECT_TRUE(VexilTest::NearColor(p, cells[cell], 8)) << cell << ": " << std::hex << p;
        EXPECT_EQ(p >> 24, 0xFFu) << cell;
    }
}

TEST(Shadow_Image, NineGridImageCoversTheShadowWindow) {
    // Opaque cells but a half-transparent centre, which must arrive premultiplied.
    const uint32_t cells[9] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0x80FF0000,
                               0xFFFF00FF, 0xFFFFFF00, 0xFF808080, 0xFF000080};
    ASSERT_TRUE(WriteNineGrid(L"shadow_grid_b.png", cells));
    Host host;
    host.Open(200, 210, 100, 80);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    // In computed mode this size would give a 170 x 150 bitmap; the 106 x 86 expected below shows
    // that it is ignored.
    host.pm.SetSize(35); // the computed shadow's size plays no part in the image mode
    host.pm.SetShadowImage(L"shadow_grid_b.png", CRect(3, 3, 3, 3));
    host.pm.CreateShadow(TRUE, false);

    ExpectRect(WindowRectOf(host.shadow().GetShadowWnd()), 197, 207, 106, 86);
    ASSERT_NO_FATAL_FAILURE(ExpectOpaqueBorderCells(capture, cells));
    const uint32_t centre = capture.At(53, 43);
    // Half-transparent red must arrive as alpha 0x80 with red scaled down to 0x80 too; an unscaled
    // red would be 0xFF. The tolerance of 3 allows for rounding while stretching.
    EXPECT_NEAR(int(centre >> 24), 0x80, 3);
    EXPECT_NEAR(int((centre >> 16) & 0xFF), 0x80, 3);
    EXPECT_EQ(centre & 0xFFFF, 0u);

    // Margins with a negative value are ignored; the image is set all the same.
    host.pm.SetShadowImage(L"no-such-shadow-image.png", CRect(-1, 5, 5, 5));
    EXPECT_STREQ(ShadowProbe::Image(host.shadow()), L"no-such-shadow-image.png");
    const RECT corner = ShadowProbe::Corner(host.shadow());
    EXPECT_EQ(corner.left, 3);
    EXPECT_EQ(corner.top, 3);
    EXPECT_EQ(corner.right, 3);
    EXPECT_EQ(corner.bottom, 3);
    // Replacing the picture of a shown shadow redraws it, and with no image loaded the result is
    // fully transparent, not the old picture left over.
    EXPECT_EQ(capture.Count(0, 0, capture.cx, capture.cy, [](uint32_t p) { return p != 0; }), 0);
    host.DestroyWindow();
}

TEST(Shadow_Image, ClearCentreStaysClearAndTheBorderIsDrawn) {
    // The usual shadow image: a border around a clear middle, which the window covers.
    const uint32_t cells[9] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0x00000000,
                               0xFFFF00FF, 0xFFFFFF00, 0xFF808080, 0xFF000080};
    ASSERT_TRUE(WriteNineGrid(L"shadow_grid_clear.png", cells));
    Host host;
    host.Open(200, 210, 100, 80);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    host.pm.SetShadowImage(L"shadow_grid_clear.png", CRect(3, 3, 3, 3));
    host.pm.CreateShadow(TRUE, false);

    ASSERT_NO_FATAL_FAILURE(ExpectOpaqueBorderCells(capture, cells));
    // The stretched edges reach the middle's edge; the middle itself stays transparent.
    EXPECT_EQ(capture.At(2, 43) >> 24, 0xFFu);
    // Row 2 is the innermost row of the top margin, directly beside the area checked next, so a
    // gap between border and middle would be seen.
    EXPECT_EQ(capture.At(53, 2) >> 24, 0xFFu);
    // The rectangle from (3, 3) to (103, 83) is exactly the 100 x 80 area under the window; colour
    // bleeding inwards from the stretched edges would be counted here.
    EXPECT_EQ(capture.Count(3, 3, 103, 83, [](uint32_t p) { return p != 0; }), 0);
    host.DestroyWindow();
}

TEST(Shadow_Image, CentreWithOneFaintPixelIsStillDrawn) {
    const uint32_t cells[9] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0x00000000,
                               0xFFFF00FF, 0xFFFFFF00, 0xFF808080, 0xFF000080};
    // The dot sits at (4, 4), the centre of the middle cell, and is the only one of its nine
    // pixels that is not clear. The cell must then be drawn, not skipped as empty.
    ASSERT_TRUE(WriteNineGrid(L"shadow_grid_dot.png", cells, 4, 4, 0x40FFFFFF));
    Host host;
    host.Open(200, 210, 100, 80);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    host.pm.SetShadowImage(L"shadow_grid_dot.png", CRect(3, 3, 3, 3));
    host.pm.CreateShadow(TRUE, false);

    ASSERT_EQ(capture.cx, 106);
    // The middle's one pixel is stretched over its middle.
    const uint32_t centre = capture.At(53, 43);
    EXPECT_GT(int(centre >> 24), 0) << std::hex << centre;
    // Stretching the 3 x 3 cell over 100 x 80 spreads one pixel over roughly 33 x 27, close to 900
    // pixels, so 100 leaves ample room for the way the scaling blends its edges.
    EXPECT_GT(capture.Count(3, 3, 103, 83, [](uint32_t p) { return p != 0; }), 100);
    host.DestroyWindow();
}

TEST(Shadow_Image, ImageModeWithoutAnImageDrawsNothing) {
    Host host;
    host.Open(100, 100, 200, 150);
    host.SetRegion(0, 0, 200, 150);
    Capture capture;
    ShadowProbe::Observe(host.shadow(), &capture);
    // A computed shadow of this size would need 270 x 220 pixels, so falling back to it when the
    // image is missing would not fit the 208 x 158 bitmap made here.
    host.pm.SetSize(35); // the bitmap is sized by the margins, far smaller than 35 on every side
    host.pm.SetShadowImage(54321u, CRect(4, 4, 4, 4));
    host.pm.CreateShadow(TRUE, false);
    // A bitmap is still handed over, so the layered window has a defined, fully transparent
    // content.
    ASSERT_EQ(capture.count, 1);
    EXPECT_EQ(capture.cx, 208);
    EXPECT_EQ(capture.cy, 158);
    EXPECT_EQ(capture.Count(0, 0, capture.cx, capture.cy, [](uint32_t p) { return p != 0; }), 0);
    host.DestroyWindow();
}

// ---- copying the settings ----

TEST(Shadow_Copy, CopyShadowCarriesTheSettingsOfEitherMode) {
    // The values chosen here differ from the defaults of a new shadow, so a setting that is not
    // copied cannot match by chance.
    ShadowProbe computed;
    computed.SetSize(-7);
    computed.SetSharpness(3);
    computed.SetDarkness(90);
    computed.SetColor(0x00ABCDEF);
    computed.SetPosition(-2, 4);
    computed.ShowShadow(TRUE);
    ShadowProbe target;
    EXPECT_TRUE(computed.CopyShadow(&target));
    EXPECT_EQ(target.m_nSize, -7);
    EXPECT_EQ(target.m_nSharpness, 3);
    EXPECT_EQ(target.m_nDarkness, 90);
    EXPECT_EQ(target.m_clrShadow, 0x00ABCDEFu);
    EXPECT_EQ(target.m_nxOffset, -2);
    EXPECT_EQ(target.m_nyOffset, 4);
    EXPECT_TRUE(target.IsShowShadow());
    EXPECT_FALSE(target.m_bImageMode);

    const uint32_t cells[9] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0xFFFFFFFF,
                               0xFFFF00FF, 0xFFFFFF00, 0xFF808080, 0xFF000080};
    ASSERT_TRUE(WriteNineGrid(L"shadow_grid_c.png", cells));
    ShadowProbe image;
    image.SetImage(L"shadow_grid_c.png");
    image.SetShadowCorner(RECT{2, 3, 4, 5});
    // Size has no effect on placement in image mode, but it must be copied all the same.
    image.SetSize(6);
    ShadowProbe imageTarget;
    EXPECT_TRUE(image.CopyShadow(&imageTarget));
    EXPECT_TRUE(imageTarget.m_bImageMode);
    EXPECT_NE(imageTarget.m_pImage, nullptr);
    EXPECT_NE(imageTarget.m_pImage, image.m_pImage); // each shadow owns its image
    EXPECT_EQ(imageTarget.m_nImageWidth, 9);
    EXPECT_EQ(imageTarget.m_rcCorner.left, 2);
    EXPECT_EQ(imageTarget.m_rcCorner.bottom, 5);
    EXPECT_EQ(imageTarget.m_nSize, 6);
    // The source was never told to show itself, so the copy must not be either.
    EXPECT_FALSE(imageTarget.IsShowShadow());

    // A missing target is reported as a failure.
    EXPECT_FALSE(image.CopyShadow(nullptr));
}
