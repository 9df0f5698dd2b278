// The paint manager's painting pipeline: background, back image modes, retained control frames and the
// re-render marking of repaint requests, the layered alpha repair, invalidation and WM_PAINT itself.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Manager.h"
#include "test_paint_support.h"

using namespace PaintTest;
using VexilTest::NearColor;

namespace {

constexpr uint32_t kFrameColor = 0xFF5019; // COLORREF 0x1950FF as RGB
constexpr uint32_t kBackColor = 0x0A0B0C;  // COLORREF 0x0C0B0A as RGB

// Pixels hold red in the high byte and a COLORREF holds it in the low one, so the colour is turned
// round before comparing: RGB(255, 0, 0) is 0x0000FF as a COLORREF and 0xFF0000 as a pixel.
bool Near(uint32_t pixel, COLORREF color, int tolerance = 8) {
    return NearColor(
        pixel, (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) | GetBValue(color),
        tolerance);
}

} // namespace

// --- background ---

TEST(Paint_Background, DefaultWindowShowsOnePixelFrameAroundNearBlackBack) {
    // In a 120 x 90 window the last column is 119 and the last row 89, so the frame has to reach
    // exactly those.
    Host host(120, 90);
    FrameDib dib(120, 90);
    Render(host, dib);

    for (auto [x, y] : {std::pair{0, 0}, {119, 0}, {0, 89}, {119, 89}, {60, 0}, {0, 45}, {119, 45}, {60, 89}})
        EXPECT_TRUE(NearColor(dib.Pixel(x, y), kFrameColor, 3))
            << x << "," << y << " " << std::hex << dib.Pixel(x, y);
    // (1, 1) and (118, 88) touch the frame from inside, so a frame two pixels thick would fail
    // here.
    for (auto [x, y] : {std::pair{1, 1}, {118, 88}, {60, 45}})
        EXPECT_TRUE(NearColor(dib.Pixel(x, y), kBackColor, 3))
            << x << "," << y << " " << std::hex << dib.Pixel(x, y);
}

TEST(Paint_Background, BackColorsAreTakenAsColorrefs) {
    Host host(60, 40);
    // The first colour fills the back and the second draws the frame. Blue is the telling one:
    // with its bytes swapped it would come out red, while green looks the same either way.
    host.pm().SetBackColor(RGB(0, 0, 255), RGB(0, 255, 0));
    FrameDib dib(60, 40);
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(0, 0), 0x00FF00, 3));
    EXPECT_TRUE(NearColor(dib.Pixel(30, 20), 0x0000FF, 3));
}

// One back image mode with the colours expected at two points. Black stands for a pixel nothing
// was drawn on, since the default back colour is 0x0A0B0C.
struct BackModeCase {
    int mode;
    uint32_t insideImage;  // at (5, 5), inside the 20 x 20 image
    uint32_t outsideImage; // at (60, 40), outside it
};

class Paint_BackImage : public ::testing::TestWithParam<BackModeCase> {};

TEST_P(Paint_BackImage, DrawsByMode) {
    // Writes a strip of a single opaque red frame, so the image is 20 x 20 in one colour.
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"paint_back.png", 20, 20, {0xFFFF0000}).empty());
    Host host(100, 80);
    ASSERT_TRUE(host.pm().LoadBKImage(CString(L"paint_back.png")));
    host.pm().SetBackMode(static_cast<enumBackMode>(GetParam().mode), 4);
    FrameDib dib(100, 80);
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(5, 5), GetParam().insideImage, 3)) << std::hex << dib.Pixel(5, 5);
    EXPECT_TRUE(NearColor(dib.Pixel(60, 40), GetParam().outsideImage, 3)) << std::hex << dib.Pixel(60, 40);
    // With an image the colours are never drawn, whatever the mode.
    EXPECT_FALSE(NearColor(dib.Pixel(0, 79), kFrameColor, 40));
}

INSTANTIATE_TEST_SUITE_P(Modes, Paint_BackImage,
                         ::testing::Values(BackModeCase{0, 0xFF0000, 0x000000}, // natural size at the origin
                                           BackModeCase{1, 0xFF0000, 0xFF0000}, // nine-grid over the client
                                           BackModeCase{2, 0x000000, 0x000000})); // nothing at all

// A back image at its natural size is the same picture at every paint, pixel for pixel what GDI+ draws of
// it, in every frame size.
TEST(Paint_Background, NaturalSizeBackImageIsWhatGdiplusDrawsAtEveryPaint) {
    // Half-transparent stripes: the premultiplied values must come out exactly as GDI+ makes them.
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"paint_back_stripes.png", 5, 30,
                                           {0x80FF0000, 0xFF00FF00, 0x4010A0F0, 0xFFFFFFFF})
                     .empty());
    // The strip's four frames of 5 x 30 stand side by side, which makes the image 20 x 30.
    Host host(100, 80);
    ASSERT_TRUE(host.pm().LoadBKImage(CString(L"paint_back_stripes.png")));
    host.pm().SetBackMode(BACK_MODE_NORMAL, 0);
    // The middle size is smaller than the image and crops it. Going back to the first size shows
    // that a kept copy of another size is not reused.
    for (const SIZE size : {SIZE{100, 80}, SIZE{12, 9}, SIZE{100, 80}}) {
        FrameDib expected(size.cx, size.cy);
        expected.Clear();
        {
            // The block ends the Graphics object before its pixels are read, so that its drawing
            // is complete.
            Gdiplus::Graphics g(expected.dc());
            g.DrawImage(host.pm().m_pBackImage, Gdiplus::Rect(0, 0, 20, 30), 0, 0, 20, 30,
                        Gdiplus::UnitPixel);
        }
        ::GdiFlush();
        // The first paint after a size change builds the back and the second copies it; both must
        // match the reference exactly.
        for (int paint = 0; paint < 2; ++paint) {
            FrameDib dib(size.cx, size.cy);
            Render(host, dib);
            // Counts the differing pixels so that a mismatch gives one message instead of
            // thousands.
            int different = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    different += dib.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
            EXPECT_EQ(different, 0) << size.cx << " x " << size.cy << ", paint " << paint;
        }
    }
}

// The back is drawn once and copied at later paints: a new image, a new mode or a new size shows at the
// next paint, and a picture without a back image does not keep the last one.
TEST(Paint_BackImage, LaterPaintsFollowTheImageTheModeAndTheSize) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"paint_back_red.png", 20, 20, {0xFFFF0000}).empty());
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"paint_back_blue.png", 20, 20, {0xFF0000FF}).empty());
    Host host(100, 80);
    ASSERT_TRUE(host.pm().LoadBKImage(CString(L"paint_back_red.png")));
    host.pm().SetBackMode(BACK_MODE_FRAME, 4);
    FrameDib dib(100, 80);
    Render(host, dib);
    // Repeats the paint with nothing changed, so the changes that follow meet a back that is
    // already kept.
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(60, 40), 0xFF0000, 3)) << std::hex << dib.Pixel(60, 40);

    // Changes the mode but not the image: (60, 40) lies outside the 20 x 20 picture and must turn
    // black, where a stale back would leave it red.
    host.pm().SetBackMode(BACK_MODE_NORMAL, 4);
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(5, 5), 0xFF0000, 3)) << std::hex << dib.Pixel(5, 5);
    EXPECT_TRUE(NearColor(dib.Pixel(60, 40), 0x000000, 3)) << std::hex << dib.Pixel(60, 40);

    ASSERT_TRUE(host.pm().LoadBKImage(CString(L"paint_back_blue.png")));
    host.pm().SetBackMode(BACK_MODE_FRAME, 4);
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(60, 40), 0x0000FF, 3)) << std::hex << dib.Pixel(60, 40);

    // (150, 90) lies outside the earlier 100 x 80 frame, so a back kept at the old size could not
    // cover it.
    FrameDib wide(160, 100);
    Render(host, wide);
    EXPECT_TRUE(NearColor(wide.Pixel(150, 90), 0x0000FF, 3)) << std::hex << wide.Pixel(150, 90);

    // A failed load also drops the image that was there, so the frame and back colours return.
    EXPECT_FALSE(host.pm().LoadBKImage(CString(L"paint_no_such_back.png")));
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(0, 0), kFrameColor, 3)) << std::hex << dib.Pixel(0, 0);
    EXPECT_TRUE(NearColor(dib.Pixel(60, 40), kBackColor, 3)) << std::hex << dib.Pixel(60, 40);
}

TEST(Paint_Background, MissingBackImageLeavesTheColours) {
    Host host(60, 40);
    EXPECT_FALSE(host.pm().LoadBKImage(CString(L"paint_no_such_back.png")));
    // The failed load leaves no image object behind, and it is the missing image that lets the
    // colours be drawn.
    EXPECT_EQ(host.pm().m_pBackImage, nullptr);
    FrameDib dib(60, 40);
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(0, 0), kFrameColor, 3));
}

// --- retained frames and re-render marking ---

class Paint_Retained : public ::testing::Test {
protected:
    // Host and frame have the same size, so a control's window coordinates are also its pixel
    // coordinates in dib.
    Host host{300, 200};
    FrameDib dib{300, 200};
    // Controls added later lie above earlier ones, so the order of the Add calls in a test decides
    // who is marked by a repaint request.
    StateControl* Add(CRect rc) { return host.pm().Add(new StateControl(host.face(), 0, rc)); }
    void Paint() { Render(host, dib); }
};

// renders counts how often a control draws its kept frames anew, copies how often one of them is
// put on the picture. A change of state picks another kept frame and needs a copy, not a render.
TEST_F(Paint_Retained, FirstPaintRendersLaterPaintsOnlyCopy) {
    StateControl* c = Add(CRect(10, 10, 50, 40));
    Paint();
    EXPECT_EQ(c->renders, 1);
    EXPECT_EQ(c->copies, 1);
    EXPECT_TRUE(Near(dib.Pixel(20, 20), StateControl::kFrames[0]));

    c->state = 2;
    host.pm().OnControlUpdate(c->GetRect(), FALSE, c); // a state change: no re-render
    Paint();
    EXPECT_EQ(c->renders, 1);
    EXPECT_EQ(c->copies, 2);
    EXPECT_TRUE(Near(dib.Pixel(20, 20), StateControl::kFrames[2])) << std::hex << dib.Pixel(20, 20);

    host.pm().OnControlUpdate(c->GetRect(), TRUE, c);
    // GetUpdate tells whether the kept picture is still valid. The request clears it, and the next
    // paint renders because of that.
    EXPECT_FALSE(c->GetUpdate());
    Paint();
    EXPECT_EQ(c->renders, 2);
}

// Marking does not spread from control to control. The request covers 0 to 50, so `overlapping`,
// which starts at 40, is marked; beyondUnion starts at 90 and meets `overlapping` alone, so it
// keeps its picture.
TEST_F(Paint_Retained, RerenderMarksLaterOverlappingControlsOnly) {
    StateControl* first = Add(CRect(0, 0, 50, 50));
    StateControl* overlapping = Add(CRect(40, 40, 100, 100));
    StateControl* beyondUnion = Add(CRect(90, 90, 130, 130)); // overlaps `overlapping`, not the request
    StateControl* hidden = Add(CRect(10, 10, 30, 30));
    // Lies wholly inside the request, so its zero renders at the end come from being hidden and
    // not from its place.
    hidden->SetVisible(FALSE, FALSE);
    StateControl* apart = Add(CRect(200, 0, 250, 50));
    Paint();
    for (StateControl* c : {first, overlapping, beyondUnion, apart})
        EXPECT_EQ(c->renders, 1);

    host.pm().OnControlUpdate(first->GetRect(), TRUE, first);
    EXPECT_FALSE(first->GetUpdate());
    EXPECT_FALSE(overlapping->GetUpdate());
    EXPECT_TRUE(beyondUnion->GetUpdate());
    EXPECT_TRUE(apart->GetUpdate());
    Paint();
    EXPECT_EQ(first->renders, 2);
    EXPECT_EQ(overlapping->renders, 2);
    EXPECT_EQ(beyondUnion->renders, 1);
    EXPECT_EQ(apart->renders, 1);
    EXPECT_EQ(hidden->renders, 0);
}

// The control below overlaps the request but comes earlier in the list, and what lies on top of it
// cannot change its own picture, so it stays valid.
TEST_F(Paint_Retained, RequestFromTheLastControlMarksNobodyElse) {
    StateControl* under = Add(CRect(0, 0, 60, 60));
    StateControl* last = Add(CRect(20, 20, 80, 80));
    Paint();
    host.pm().OnControlUpdate(last->GetRect(), TRUE, last);
    EXPECT_TRUE(under->GetUpdate());
    EXPECT_FALSE(last->GetUpdate());
    Paint();
    EXPECT_EQ(under->renders, 1);
    EXPECT_EQ(last->renders, 2);
}

TEST_F(Paint_Retained, RequestFromAnAreaMarksOverlappingControls) {
    // Areas are kept in a list of their own and lie under the controls, so a request from one has
    // to look through the control list for overlaps.
    StateControl* area = host.pm().AddArea(new StateControl(host.face(), 0, CRect(0, 0, 100, 100)));
    StateControl* over = Add(CRect(50, 50, 150, 150));
    StateControl* apart = Add(CRect(200, 0, 250, 50));
    Paint();
    host.pm().OnControlUpdate(area->GetRect(), TRUE, area);
    EXPECT_FALSE(area->GetUpdate());
    EXPECT_FALSE(over->GetUpdate());
    EXPECT_TRUE(apart->GetUpdate());
    Paint();
    EXPECT_EQ(area->renders, 2);
    EXPECT_EQ(over->renders, 2);
    EXPECT_EQ(apart->renders, 1);
    // Areas lie under the controls.
    EXPECT_TRUE(Near(dib.Pixel(75, 75), StateControl::kFrames[0]));
}

TEST_F(Paint_Retained, ASenderOutsideTheListsInvalidatesOnlyItsRectangle) {
    StateControl* top = Add(CRect(0, 0, 100, 100));
    // Never added to the manager, so the request finds no place for its sender in the order and
    // cannot tell which controls lie above it.
    StateControl child(host.face(), 0, CRect(10, 10, 20, 20)); // not in the manager's lists
    Paint();
    ::ValidateRect(host.hwnd(), nullptr);
    host.pm().OnControlUpdate(child.GetRect(), TRUE, &child);
    // Not marked although it covers the child's whole rectangle.
    EXPECT_TRUE(top->GetUpdate());
    RECT update;
    ASSERT_TRUE(::GetUpdateRect(host.hwnd(), &update, FALSE));
    // The update region was emptied just before the request, so this rectangle comes from the
    // request alone.
    EXPECT_EQ(CRect(update), CRect(10, 10, 20, 20));
}

TEST_F(Paint_Retained, InvalidatesTheRequestUnitedWithTheMarkedControls) {
    StateControl* first = Add(CRect(0, 0, 50, 50));
    Add(CRect(40, 40, 100, 90));
    ::ValidateRect(host.hwnd(), nullptr);
    // Asks for no re-render, yet the overlapped control still widens the invalid area: 0,0,50,50
    // united with 40,40,100,90 gives 0,0,100,90.
    host.pm().OnControlUpdate(first->GetRect(), FALSE, first);
    RECT update;
    ASSERT_TRUE(::GetUpdateRect(host.hwnd(), &update, FALSE));
    EXPECT_EQ(CRect(update), CRect(0, 0, 100, 90));
}

TEST_F(Paint_Retained, NullSenderDoesNothing) {
    StateControl* c = Add(CRect(0, 0, 50, 50));
    Paint();
    ::ValidateRect(host.hwnd(), nullptr);
    // The answer is 0, and the control under the rectangle is neither marked nor invalidated.
    EXPECT_EQ(host.pm().OnControlUpdate(CRect(0, 0, 50, 50), TRUE, nullptr), 0);
    EXPECT_TRUE(c->GetUpdate());
    EXPECT_FALSE(::GetUpdateRect(host.hwnd(), nullptr, FALSE));
}

// Repaint requests arrive on the multimedia-timer thread while the window thread paints: the timer thread
// holds the timer-control lock and takes the two list locks one after the other; nothing deadlocks.
TEST_F(Paint_Retained, RequestsFromTheTimerThreadDuringPaintsDoNotDeadlock) {
    // Without it a deadlock would hang the run. The loop pings it after each paint.
    VexilTest::Watchdog watchdog(20000, "Paint_Retained.RequestsFromTheTimerThreadDuringPaintsDoNotDeadlock");
    StateControl* a = Add(CRect(0, 0, 80, 80));
    Add(CRect(40, 40, 120, 120));
    host.pm().AddArea(new StateControl(host.face(), 0, CRect(0, 0, 300, 200)));
    // Both values are shared between the two threads, so they must be atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> requests{0};
    // Holds the timer-control lock around each request, as the timer thread does, while the main
    // thread takes the manager's locks in the order that painting uses. Locks taken in opposite
    // orders would sooner or later block both threads.
    std::thread ticker([&] {
        while (!stop) {
            ::EnterCriticalSection(&host.pm().m_csMTimerList);
            host.pm().OnControlUpdate(a->GetRect(), TRUE, a);
            ::LeaveCriticalSection(&host.pm().m_csMTimerList);
            ++requests;
        }
    });
    for (int i = 0; i < 100; ++i) {
        Paint();
        watchdog.Ping();
    }
    // Must come before join, which would otherwise wait forever. The thread uses locals of this
    // test by reference, so it has to end before they go.
    stop = true;
    ticker.join();
    // Makes sure the thread really sent requests; without any, the test would pass while proving
    // nothing.
    EXPECT_GT(requests.load(), 0);
}

// --- layered windows ---

TEST(Paint_Layered, EveryRequestInvalidatesTheWholeWindow) {
    Host host(120, 80, WS_EX_LAYERED, true);
    StateControl* c = host.pm().Add(new StateControl(host.face(), 0, CRect(10, 10, 20, 20)));
    ::ValidateRect(host.hwnd(), nullptr);
    // A 10 x 10 control asks without a re-render, and still the whole 120 x 80 client area becomes
    // invalid.
    host.pm().OnControlUpdate(c->GetRect(), FALSE, c);
    RECT update;
    ASSERT_TRUE(::GetUpdateRect(host.hwnd(), &update, FALSE));
    EXPECT_EQ(CRect(update), CRect(0, 0, 120, 80));
}

TEST(Paint_Layered, EveryPaintDrawsAllControlsOverTheWholeClientArea) {
    Host host(200, 80, WS_EX_LAYERED, true);
    StateControl* left = host.pm().Add(new StateControl(host.face(), 0, CRect(0, 0, 50, 50)));
    StateControl* right = host.pm().Add(new StateControl(host.face(), 0, CRect(150, 0, 200, 50)));
    FrameDib dib(200, 80);
    // The paint rectangle ends at 60 and the right control starts at 150. A layered window draws
    // it all the same, unlike an ordinary one.
    host.pm().RenderFrame(dib.dc(), dib.bits(), 200, 80, CRect(0, 0, 60, 60));
    EXPECT_EQ(left->copies, 1);
    EXPECT_EQ(right->copies, 1);
    EXPECT_TRUE(Near(dib.Pixel(175, 25), StateControl::kFrames[0]));
}

TEST(Paint_Layered, GdiPixelsBecomeOpaqueAndEmptyPixelsStayTransparent) {
    Host host(160, 100, WS_EX_LAYERED, true);
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"paint_none.png", 4, 4, {0xFFFFFFFF}).empty());
    ASSERT_TRUE(host.pm().LoadBKImage(CString(L"paint_none.png")));
    // An image suppresses the colours and mode 2 does not draw the image either, so pixels without
    // a control keep the value 0.
    host.pm().SetBackMode(static_cast<enumBackMode>(2), 0); // nothing under the controls
    host.pm().Add(new StateControl(host.face(), 0, CRect(10, 10, 60, 60)));
    FrameDib dib(160, 100);
    // GDI text straight onto the frame, as a control drawing its title with DrawText would.
    struct GdiText : DUI::MControl {
        using MControl::MControl;
        // GDI text writes colour but leaves the alpha byte at 0. On a layered window such pixels
        // would not show as opaque text, so the frame's alpha has to be repaired after the
        // controls are drawn.
        void DrawControl(HDC& hdc, CRect) override {
            HFONT font = ::CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
            HGDIOBJ old = ::SelectObject(hdc, font);
            ::SetBkMode(hdc, TRANSPARENT);
            ::SetTextColor(hdc, RGB(255, 255, 255));
            RECT rc = m_rect;
            ::DrawTextW(hdc, L"Wxyz", -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
            ::SelectObject(hdc, old);
            ::DeleteObject(font);
        }
    };
    host.pm().Add(new GdiText(host.face(), 0, CRect(70, 10, 160, 60)));
    Render(host, dib);

    EXPECT_EQ(Alpha(dib.Pixel(30, 30)), 255u);
    EXPECT_TRUE(Near(dib.Pixel(30, 30), StateControl::kFrames[0]));
    // Ink is any pixel with colour, whatever its alpha. The second count asks for full alpha too,
    // so equal counts mean that no text pixel was missed.
    const int ink = dib.Count(RECT{70, 10, 160, 60}, [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
    const int opaqueInk =
        dib.Count(RECT{70, 10, 160, 60}, [](uint32_t p) { return (p & 0xFFFFFF) != 0 && Alpha(p) == 255; });
    // Guards the next check: if no text were drawn, both counts would be 0 and would agree.
    EXPECT_GT(ink, 20);
    EXPECT_EQ(opaqueInk, ink);
    // Lies below both controls. It must stay fully zero, because the repair may not turn empty
    // pixels into opaque black.
    EXPECT_EQ(dib.Pixel(100, 80), 0u);
}

// A pixel as 0xAARRGGBB before and after the repair.
struct RepairCase {
    uint32_t before;
    uint32_t after;
};

class Paint_RepairAlpha : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Paint_RepairAlpha, OnlyColouredPixelsWithoutAlphaChange) {
    FrameDib dib(8, 6);
    dib.Clear(GetParam().before);
    // The rectangle covers columns 2 to 5 and rows 1 to 3. Its right and bottom edges are
    // exclusive, so (3, 2) is inside and (6, 2) is the first pixel past it.
    TestManager::RepairAlpha(dib.bits(), 8, 6, CRect(2, 1, 6, 4));
    EXPECT_EQ(dib.Pixel(3, 2), GetParam().after);
    EXPECT_EQ(dib.Pixel(0, 0), GetParam().before); // outside the rectangle: untouched
    EXPECT_EQ(dib.Pixel(7, 5), GetParam().before);
    EXPECT_EQ(dib.Pixel(6, 2), GetParam().before);
}

// A pixel becomes opaque when its alpha is 0 and any colour bit is set, even the lowest:
// 0x00000001 turns into 0xFF000001. All zero counts as empty and stays, and any alpha other than 0
// is kept, with or without colour.
INSTANTIATE_TEST_SUITE_P(
    Pixels, Paint_RepairAlpha,
    ::testing::Values(RepairCase{0x00000000, 0x00000000}, RepairCase{0x00FFFFFF, 0xFFFFFFFF},
                      RepairCase{0x00000001, 0xFF000001}, RepairCase{0x00010000, 0xFF010000},
                      RepairCase{0x80102030, 0x80102030}, RepairCase{0xFE0A0B0C, 0xFE0A0B0C},
                      RepairCase{0x01000000, 0x01000000}));

TEST(Paint_RepairAlphaRows, RowsAreBottomUp) {
    FrameDib dib(4, 4);
    dib.Clear(0x00FF0000);
    // The bitmap stores its last client row first, so client row 0 is the last of the four rows in
    // memory. Reading the rows in the wrong direction would repair client row 3 instead.
    TestManager::RepairAlpha(dib.bits(), 4, 4, CRect(0, 0, 4, 1)); // the top client row
    EXPECT_EQ(Alpha(dib.Pixel(1, 0)), 255u);
    EXPECT_EQ(Alpha(dib.Pixel(1, 3)), 0u);
    // A rectangle reaching outside the bitmap is clipped.
    TestManager::RepairAlpha(dib.bits(), 4, 4, CRect(-10, 3, 40, 40));
    // Clipping leaves columns 0 to 3 of row 3. Without it the loop would write outside the
    // bitmap's memory.
    EXPECT_EQ(Alpha(dib.Pixel(3, 3)), 255u);
}

TEST(Paint_Layered, RealPaintMakesTheWindowLayered) {
    // Passes 0 as the extended style, so the WS_EX_LAYERED bit found below was set later than
    // that.
    Host host(100, 60, 0, true);
    ::InvalidateRect(host.hwnd(), nullptr, TRUE);
    ::UpdateWindow(host.hwnd());
    EXPECT_TRUE(::GetWindowLongW(host.hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FALSE(::GetUpdateRect(host.hwnd(), nullptr, FALSE));
}

// --- WM_PAINT ---

TEST(Paint_WmPaint, CopiesTheUpdateRectangleToTheWindow) {
    Host host(120, 80);
    StateControl* c = host.pm().Add(new StateControl(host.face(), 0, CRect(20, 20, 60, 60)));
    ::InvalidateRect(host.hwnd(), nullptr, FALSE);
    ::UpdateWindow(host.hwnd());
    EXPECT_EQ(c->renders, 1);
    // The paint has to validate what it drew, or the system would go on sending WM_PAINT.
    EXPECT_FALSE(::GetUpdateRect(host.hwnd(), nullptr, FALSE));

    VexilTest::TestDib shot(120, 80);
    // Reads back from the window itself, so the final copy from the off-screen bitmap is tested
    // and not just the rendering.
    HDC window = ::GetDC(host.hwnd());
    ::BitBlt(shot.Dc(), 0, 0, 120, 80, window, 0, 0, SRCCOPY);
    ::ReleaseDC(host.hwnd(), window);
    EXPECT_TRUE(NearColor(shot.Pixel(0, 0), kFrameColor, 3)) << std::hex << shot.Pixel(0, 0);
    EXPECT_TRUE(NearColor(shot.Pixel(10, 10), kBackColor, 3)) << std::hex << shot.Pixel(10, 10);
    EXPECT_TRUE(Near(shot.Pixel(40, 40), StateControl::kFrames[0])) << std::hex << shot.Pixel(40, 40);
}

namespace {

// The window's client area as it is on the screen.
void Shoot(Host& host, VexilTest::TestDib& shot) {
    // The size comes from the shot, which may be larger than the client area; pixels beyond the
    // client say nothing about the window.
    HDC window = ::GetDC(host.hwnd());
    ::BitBlt(shot.Dc(), 0, 0, shot.Width(), shot.Height(), window, 0, 0, SRCCOPY);
    ::ReleaseDC(host.hwnd(), window);
}

// UpdateWindow sends WM_PAINT straight to the window procedure, so the picture is finished on
// return. It sends nothing when the update region is empty, which is why the invalidation comes
// first.
void PaintNow(Host& host) {
    ::InvalidateRect(host.hwnd(), nullptr, FALSE);
    ::UpdateWindow(host.hwnd());
}

} // namespace

// The off-screen bitmap is kept between paints: nothing of the last picture shows through the next one,
// and a new client size gets a bitmap of its own.
TEST(Paint_WmPaint, EachPaintStartsFromAClearPicture) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"paint_small_back.png", 20, 20, {0xFFFF0000}).empty());
    Host host(120, 80);
    // Fills the kept bitmap with the frame and back colours, which must not show through the next
    // picture.
    PaintNow(host);
    ASSERT_TRUE(host.pm().LoadBKImage(CString(L"paint_small_back.png")));
    PaintNow(host);
    VexilTest::TestDib shot(160, 100);
    Shoot(host, shot);
    EXPECT_TRUE(NearColor(shot.Pixel(5, 5), 0xFF0000, 3)) << std::hex << shot.Pixel(5, 5);
    // Outside the 20 x 20 image nothing is drawn, so this is black if the bitmap was cleared and
    // the old back colour if it was not.
    EXPECT_TRUE(NearColor(shot.Pixel(60, 40), 0x000000, 3)) << std::hex << shot.Pixel(60, 40);

    ::SetWindowPos(host.hwnd(), nullptr, 0, 0, 160, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The load fails on purpose and so removes the image; the colours must then fill the enlarged
    // window.
    host.pm().LoadBKImage(CString(L"paint_no_such_back.png"));
    PaintNow(host);
    Shoot(host, shot);
    // The new bottom right corner, which the first 120 x 80 bitmap did not contain.
    EXPECT_TRUE(NearColor(shot.Pixel(159, 99), kFrameColor, 3)) << std::hex << shot.Pixel(159, 99);
    EXPECT_TRUE(NearColor(shot.Pixel(158, 98), kBackColor, 3)) << std::hex << shot.Pixel(158, 98);
    EXPECT_TRUE(NearColor(shot.Pixel(5, 5), kBackColor, 3)) << std::hex << shot.Pixel(5, 5);
}

TEST(Paint_WmPaint, ControlsOutsideTheUpdateRectangleAreNotDrawn) {
    Host host(200, 80);
    StateControl* left = host.pm().Add(new StateControl(host.face(), 0, CRect(0, 0, 50, 50)));
    StateControl* right = host.pm().Add(new StateControl(host.face(), 0, CRect(150, 0, 200, 50)));
    ::UpdateWindow(host.hwnd());
    // The first full paint is already done here, so the counts are compared with this state and
    // not with zero.
    const int leftCopies = left->copies;
    const int rightCopies = right->copies;
    RECT rc = {0, 0, 60, 60};
    ::InvalidateRect(host.hwnd(), &rc, FALSE);
    ::UpdateWindow(host.hwnd());
    // The left control meets the invalid part and is copied once more. The right one starts at
    // 150, past the edge at 60, and is skipped.
    EXPECT_EQ(left->copies, leftCopies + 1);
    EXPECT_EQ(right->copies, rightCopies);
}

TEST(Paint_WmPaint, NoUpdateRegionAnswersFalse) {
    Host host(60, 40);
    ::ValidateRect(host.hwnd(), nullptr);
    // Called directly, since the system would send no WM_PAINT for an empty update region.
    EXPECT_FALSE(host.pm().OnPaint());
}

// A minimised window is not painted, but its update region is validated: otherwise the system would send
// WM_PAINT again and again.
TEST(Paint_WmPaint, MinimisedWindowIsValidatedWithoutPainting) {
    Host host(60, 40);
    StateControl* c = host.pm().Add(new StateControl(host.face(), 0, CRect(0, 0, 20, 20)));
    ::ShowWindow(host.hwnd(), SW_MINIMIZE);
    // Lets the messages of the minimising be handled before the window's state is asked for.
    VexilTest::PumpMessages(50);
    // Whether a window really minimises depends on the display and its window manager, so the test
    // is skipped rather than failed when it does not.
    if (!::IsIconic(host.hwnd()))
        GTEST_SKIP() << "the window did not minimise on this display";
    ::RedrawWindow(host.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    if (!::GetUpdateRect(host.hwnd(), nullptr, FALSE))
        GTEST_SKIP() << "the minimised window has no update region to paint";
    // TRUE means the paint was handled, although no control was rendered.
    EXPECT_TRUE(host.pm().OnPaint());
    EXPECT_FALSE(::GetUpdateRect(host.hwnd(), nullptr, FALSE));
    EXPECT_EQ(c->renders, 0);
}

// A control whose picture depends on what lies under it (it inverts its background). Asked to render again
// for a part of itself, it must find fresh background under all of itself, not its own old picture.
namespace {
class Inverter : public DUI::MControl {
public:
    using MControl::MControl;

protected:
    // To render, it copies what the frame holds at its place into its memory DC and inverts that;
    // otherwise it shows the kept result. If the frame still held its own last picture, inverting
    // it again would give back the plain background.
    void DrawControl(HDC& hdc, CRect) override {
        const int w = m_rect.Width(), h = m_rect.Height();
        if (!m_bUpdate) {
            // Has to come before the two blits, which draw into the w x h memory DC it prepares.
            UpdateMemDC(hdc, w, h);
            ::BitBlt(m_hMemDC, 0, 0, w, h, hdc, m_rect.left, m_rect.top, SRCCOPY);
            ::PatBlt(m_hMemDC, 0, 0, w, h, DSTINVERT);
        }
        ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0, SRCCOPY);
    }
};

// Reads one pixel of the manager's kept surface without its alpha, or 0 when there are no bits. cx
// and cy must be the surface's real size, since the index is not checked. Rows are stored
// bottom-up: (150, 80) in 200 x 100 is row 19, so index 19 * 200 + 150 = 3950.
uint32_t SurfacePixel(Host& host, int x, int y, int cx, int cy) {
    ::GdiFlush();
    const uint32_t* bits = reinterpret_cast<const uint32_t*>(host.pm().m_paintSurface.GetBits());
    return bits ? bits[(cy - 1 - y) * cx + x] & 0xFFFFFF : 0;
}
} // namespace

TEST(Paint_PartialReRender, FindsFreshBackgroundUnderTheWholeControl) {
    Host host(200, 100);
    Inverter* inverter = host.pm().Add(new Inverter(host.face(), 1, CRect(10, 10, 110, 60)));
    host.pm().PaintWindow(CRect(0, 0, 200, 100));
    // One point on the plain back and one under the control. The back is a single colour, so the
    // second must be the exact inverse of the first: 0x0A0B0C becomes 0xF5F4F3.
    const uint32_t outside = SurfacePixel(host, 150, 80, 200, 100);
    const uint32_t inverted = SurfacePixel(host, 80, 40, 200, 100);
    ASSERT_EQ(inverted, ~outside & 0xFFFFFF);
    // A control that inverted its own picture would be wrong after one round and right again after
    // two, so the check is made after every round.
    for (int i = 0; i < 3; ++i) {
        ::ValidateRect(host.hwnd(), nullptr);
        // Asks for a 20 x 20 corner of a control that measures 100 x 50.
        inverter->UpdateControl(CRect(10, 10, 30, 30), FALSE, TRUE); // a part of it, with re-render
        RECT update;
        ASSERT_TRUE(::GetUpdateRect(host.hwnd(), &update, FALSE));
        // Paints exactly what was invalidated. The request must therefore have been widened to the
        // whole control, or the part outside the corner would get no fresh background.
        host.pm().PaintWindow(CRect(update));
        // (80, 40) lies outside the requested corner and (20, 20) inside it; both must look as
        // they did after the first paint.
        EXPECT_EQ(SurfacePixel(host, 80, 40, 200, 100), inverted) << "after re-render " << i + 1;
        EXPECT_EQ(SurfacePixel(host, 20, 20, 200, 100), inverted) << "after re-render " << i + 1;
    }
}
