// MText's alignments and cut multi-line text, the show modes of the pictures, CPhotoFrame's slots,
// CSliderPicture's run (ticks called directly) and CGifPicture's frames on a GIF of our own.
#include <gtest/gtest.h>

#include <climits>

#include "MPicture.h"
#include "test_buttons_support.h"
#include "test_paint_support.h"

using namespace ButtonTest;

namespace {

// Opaque ARGB colours. Any two of them differ by 176 in two channels, far more than the tolerance
// of 12 that Is passes, so a sample cannot match the wrong band.
constexpr uint32_t kA = 0xFFD02020;
constexpr uint32_t kB = 0xFF2020D0;
constexpr uint32_t kC = 0xFF20D020;

// The window and the bitmap have the same 300 x 200 size, so control coordinates are also pixel
// coordinates in dib. Is and InkBox read what the last Render left there, so a changed control
// must be rendered again before it is sampled.
struct Canvas {
    PaintTest::Host host{300, 200};
    PaintTest::FrameDib dib{300, 200};
    void Render() { PaintTest::Render(host, dib); }
    bool Is(int x, int y, uint32_t colour) { return VexilTest::NearColor(dib.Pixel(x, y), colour, 12); }
    template <class T> T* Add(T* c) { return host.pm().Add(c); }
    // Bounding box of the pixels within rc that differ from the background colour.
    CRect InkBox(const CRect& rc, uint32_t background = 0) {
        // Starts inside out, so the first differing pixel sets all four edges. Without any ink,
        // left stays INT_MAX and right INT_MIN; callers test for that before doing arithmetic on
        // the box.
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (!VexilTest::NearColor(dib.Pixel(x, y), background, 40)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    // Right and bottom are exclusive as in any CRect: ink in columns 10 to 12
                    // gives left 10, right 13 and a width of 3.
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
};

} // namespace

TEST(Text_Label, AlignmentsByInkBoxes) {
    Canvas cv;
    const CRect rc(10, 10, 290, 40);
    auto* t = cv.Add(new DUI::MText(cv.host.face(), 1, rc, L"Label"));
    t->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    // A label is disabled from construction, without any call to SetEnabled.
    EXPECT_FALSE(t->IsEnabled());
    cv.Render();
    const CRect left = cv.InkBox(rc);
    // An empty box has left greater than right, so this stops the test before the extreme values
    // reach the sums below.
    ASSERT_LT(left.left, left.right) << "the label draws ink";
    EXPECT_LT(left.left, rc.left + 6);
    t->SetAlignment(DT_CENTER);
    cv.Render();
    const CRect centre = cv.InkBox(rc);
    // The middle of rc is x = 150. The tolerance leaves room for uneven side bearings of the
    // glyphs and for integer division.
    EXPECT_NEAR((centre.left + centre.right) / 2, rc.CenterPoint().x, 4);
    t->SetAlignment(DT_RIGHT);
    cv.Render();
    const CRect right = cv.InkBox(rc);
    EXPECT_GT(right.right, rc.right - 8);
    // Equal ink widths show that alignment moves the text without clipping or rescaling it.
    EXPECT_NEAR(right.Width(), left.Width(), 3);
}

namespace {
// Gives the test a way to set the inherited m_bGDIText flag, which has to happen before Render to
// affect the drawing.
class GdiText : public DUI::MText {
public:
    using MText::MText;
    void UseGdi() { m_bGDIText = TRUE; }
};
} // namespace

TEST(Text_Label, MultiLineGdiTextTallerThanTheControlIsCutAtBothEnds) {
    Canvas cv;
    const CRect rc(10, 10, 110, 40); // 100 x 30: room for about two lines
    auto* t = cv.Add(new GdiText(cv.host.face(), 1, rc, L"one two three four five six seven eight nine ten"));
    t->UseGdi();
    t->EnableMultiLine(TRUE);
    t->SetFont(L"Liberation Sans", 14, Gdiplus::FontStyleRegular);
    t->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    cv.Render();
    const CRect ink = cv.InkBox(rc);
    ASSERT_LT(ink.top, ink.bottom);
    // Ink within two pixels of both edges means the lines fill the whole height of 30, as centred
    // text taller than the control does. Text starting at the top with a normal margin, or ending
    // early, would miss one of the bounds.
    EXPECT_LE(ink.top, rc.top + 2) << "cut at the top";
    EXPECT_GE(ink.bottom, rc.bottom - 2) << "cut at the bottom";
    // Looks at the eight rows just above the control. INT_MAX is the untouched start value of
    // InkBox, so it means that no pixel there differs from the background.
    EXPECT_EQ(cv.InkBox(CRect(10, 2, 110, 10)).left, INT_MAX) << "nothing drawn above the control";
}

// ---- show modes ----

TEST(Picture_ShowModes, SamplePointsPerMode) {
    VexilTest::WriteSkinStrip(L"pic_ab.png", 10, 20, {kA, kB});      // 20 x 20: left A, right B
    VexilTest::WriteSkinStrip(L"pic_abc.png", 20, 20, {kA, kB, kC}); // 60 x 20
    Canvas cv;
    const CRect rc(10, 10, 60, 40); // 50 x 30
    auto* p = cv.Add(new DUI::MPicture(cv.host.face(), 1, rc));
    ASSERT_TRUE(p->SetImage(L"pic_ab.png", 1));
    // One way to show the picture and the pixels that prove it; colour 0 stands for untouched
    // background. Centred, the 20 x 20 image sits at ((50 - 20) / 2, (30 - 20) / 2) = (15, 5), so
    // x = 18 falls in A, x = 32 in B, and both x = 5 and y = 2 lie outside it.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<std::pair<CPoint, uint32_t>> samples; // control coordinates
    };
    // The cases share one picture and run in order, each starting from the mode and alignment the
    // previous one left. The first three set only an alignment and rely on a new picture being in
    // mode 0, so they must stay first.
    const Case cases[] = {
        {"mode 0, left top",
         [&] { p->SetAlignment(DT_LEFT, DT_TOP); },
         {{{3, 3}, kA}, {{13, 3}, kB}, {{30, 3}, 0}, {{3, 25}, 0}}},
        {"mode 0, centred",
         [&] { p->SetAlignment(DT_CENTER, DT_VCENTER); },
         {{{18, 15}, kA}, {{32, 15}, kB}, {{5, 15}, 0}, {{25, 2}, 0}}},
        {"mode 0, right bottom",
         [&] { p->SetAlignment(DT_RIGHT, DT_BOTTOM); },
         {{{35, 25}, kA}, {{45, 25}, kB}, {{25, 25}, 0}, {{45, 5}, 0}}},
        {"mode 1, tiles cut at the edges",
         [&] { p->SetShowMode(SHOW_MODE_TILE, 0); },
         {{{5, 5}, kA}, {{15, 5}, kB}, {{25, 5}, kA}, {{45, 5}, kA}, {{5, 25}, kA}, {{35, 25}, kB}}},
        {"mode 2, stretched",
         [&] { p->SetShowMode(SHOW_MODE_STRETCH, 0); },
         {{{5, 15}, kA}, {{45, 15}, kB}, {{20, 2}, kA}, {{30, 28}, kB}}},
        {"mode 3, nine-grid", [&] { p->SetShowMode(SHOW_MODE_FRAME, 4); }, {{{2, 2}, kA}, {{48, 28}, kB}}},
        {"mode 4, margins", [&] { p->SetShowModeMID(2, 2, 2, 2); }, {{{1, 15}, kA}, {{49, 15}, kB}}},
        {"mode 5, custom rectangle",
         [&] {
             // Selects the right half of the image, which is all B. Stretched over the control,
             // both opposite corners must therefore be B; an ignored rectangle would show A at the
             // left.
             p->SetCustomRect(CRect(10, 0, 20, 20));
             p->SetShowMode(SHOW_MODE_CUSTOM, 0);
         },
         {{{2, 2}, kB}, {{48, 28}, kB}}},
    };
    // For the tiles, the colour follows from x modulo 20: 45 gives 5, which is A, and 35 gives 15,
    // which is B. The samples at y = 25 lie in the second row, of which only 10 pixels fit.
    for (const Case& c : cases) {
        c.set();
        cv.Render();
        for (const auto& [pt, colour] : c.samples)
            EXPECT_TRUE(cv.Is(rc.left + pt.x, rc.top + pt.y, colour))
                << c.what << " at " << pt.x << "," << pt.y << ": " << std::hex
                << cv.dib.Pixel(rc.left + pt.x, rc.top + pt.y);
    }

    // An image larger than the control, centred: a negative offset cut on both sides.
    auto* big = cv.Add(new DUI::MPicture(cv.host.face(), 2, CRect(100, 10, 140, 30)));
    ASSERT_TRUE(big->SetImage(L"pic_abc.png", 1));
    // The offset is (40 - 60) / 2 = -10, so A keeps only its right half at x 100 to 110, B covers
    // 110 to 130 and C is cut at 140.
    big->SetAlignment(DT_CENTER, DT_VCENTER);
    cv.Render();
    EXPECT_TRUE(cv.Is(102, 20, kA));
    EXPECT_TRUE(cv.Is(120, 20, kB));
    EXPECT_TRUE(cv.Is(138, 20, kC));
    EXPECT_TRUE(cv.Is(142, 20, 0)) << "nothing past the control";
}

TEST(Picture_ShowModes, SetShowModeResultsAndMissingImages) {
    Canvas cv;
    auto* p = cv.Add(new DUI::MPicture(cv.host.face(), 1, CRect(10, 10, 60, 40)));
    // In normal mode a different corner value alone is no change, unlike in frame mode below.
    EXPECT_FALSE(p->SetShowMode(SHOW_MODE_NORMAL, 7)) << "the current mode";
    EXPECT_TRUE(p->SetShowMode(SHOW_MODE_FRAME, 4));
    EXPECT_FALSE(p->SetShowMode(SHOW_MODE_FRAME, 4));
    EXPECT_TRUE(p->SetShowMode(SHOW_MODE_FRAME, 6)) << "mode 3 with another corner is a change";
    // The picture stays tiled for the rest of the test, so (15, 15), which is (5, 5) within the
    // control, lies in the A half of the first tile.
    EXPECT_TRUE(p->SetShowMode(SHOW_MODE_TILE, 0));
    cv.Render(); // no image, tiled: nothing, no fault
    EXPECT_TRUE(cv.Is(20, 20, 0));

    VexilTest::WriteSkinStrip(L"pic_ab.png", 10, 20, {kA, kB});
    ASSERT_TRUE(p->SetImage(L"pic_ab.png", 1));
    // A frame count below 1 is refused before the current image is given up, whereas a file that
    // cannot be loaded costs the picture its image.
    EXPECT_FALSE(p->SetImage(L"pic_ab.png", 0));
    EXPECT_FALSE(p->SetImage(L"pic_ab.png", -1));
    cv.Render();
    EXPECT_TRUE(cv.Is(15, 15, kA)) << "bad frame counts change nothing";
    EXPECT_FALSE(p->SetImage(L"no_such_picture.png", 1));
    cv.Render();
    EXPECT_TRUE(cv.Is(15, 15, 0)) << "a failed file load clears the picture at once";
    // The overload taking a resource id and type also reports failure when it finds no such
    // resource.
    EXPECT_FALSE(p->SetImage(4242, CString(L"PNG"), 1));
}

// ---- CPhotoFrame ----

TEST(Picture_Photo, PressOutReleaseSendsPressedOnlyStatesRenderNothingAgain) {
    VexilTest::WriteSkinStrip(L"pic_ab.png", 10, 20, {kA, kB});
    LogParent log; // outlives the window, whose controls report to it until they are gone
    Canvas cv;
    log.next = cv.host.face();
    const CRect rc(10, 10, 60, 40);
    auto* f = cv.Add(new Counted<DUI::CPhotoFrame>(&log, 1, rc));
    ASSERT_TRUE(f->SetPhotoFrame(L"pic_ab.png", 1));
    f->SetShowMode(SHOW_MODE_STRETCH, 0);
    cv.Render();
    EXPECT_TRUE(cv.Is(15, 25, kA));
    f->OnMouseMove(0, CPoint(30, 25));
    f->OnLButtonDown(MK_LBUTTON, CPoint(30, 25));
    // The pointer leaves with the button held: the frame stays in its pressed state, and the
    // release out here returns it to 0 without a further notification.
    f->OnMouseMove(MK_LBUTTON, CPoint(200, 150));
    EXPECT_EQ(f->GetState(), 2);
    f->OnLButtonUp(0, CPoint(200, 150));
    EXPECT_EQ(f->GetState(), 0);
    EXPECT_EQ(log.Codes(), (std::vector<UINT>{DUI::MNC_PRESSED}));
    cv.Render();
    EXPECT_TRUE(cv.Is(15, 25, kA)) << "without an overlay every state shows the plain photo";
    // The count covers both Render calls: the second paint reuses the existing rendering although
    // the state changed several times in between.
    EXPECT_EQ(f->renders, 1) << "hover and press only switch slots";
}

// ---- CSliderPicture ----

namespace {
class Slider : public DUI::CSliderPicture {
public:
    using CSliderPicture::CSliderPicture;
    // Exposes the timer handler so that the test advances the run step by step, independent of
    // real time.
    BOOL Tick() { return OnControlTimer(); }
};
} // namespace

TEST(Picture_Slider, RevealsPerStepMeetsTheEndThenHides) {
    VexilTest::WriteSkinStrip(L"pic_abc.png", 20, 20, {kA, kB, kC});
    struct Case {
        DUI::SLIDER_MODE mode;
        CRect rc;
        int step;
    };
    // Each expected step is in pixels per tick. The left-to-right case starts at x = 0 and the
    // right-to-left case at x = 5, so the end position of the latter is not simply zero.
    const Case cases[] = {{DUI::SLIDER_MODE_LEFT_TO_RIGHT, CRect(0, 50, 290, 70), 2},
                          {DUI::SLIDER_MODE_TOP_TO_BOTTOM, CRect(0, 0, 60, 190), 1},
                          {DUI::SLIDER_MODE_RIGHT_TO_LEFT, CRect(5, 50, 295, 70), 2}};
    for (const Case& c : cases) {
        Canvas cv;
        auto* s = cv.Add(new Slider(cv.host.face(), 1, c.rc));
        ASSERT_TRUE(s->SetImage(L"pic_abc.png", 1));
        s->SetShowMode(SHOW_MODE_STRETCH, 0);
        EXPECT_TRUE(s->SetRun(TRUE, c.mode));
        const int start = s->GetPosition();
        EXPECT_TRUE(s->Tick());
        EXPECT_EQ(std::abs(s->GetPosition() - start), c.step) << c.mode;
        cv.Render();
        // The colour expected where the picture has not yet arrived.
        const uint32_t grey = 0xFFF2F2F2;
        // After one tick just a strip as wide as the step is revealed. With a step of 2 from the
        // left, x = 0 already shows the picture's right edge, C, while x = 5 is still grey.
        if (c.mode == DUI::SLIDER_MODE_LEFT_TO_RIGHT) {
            EXPECT_TRUE(cv.Is(0, 60, kC)) << "the right side of the picture enters first";
            EXPECT_TRUE(cv.Is(5, 60, grey));
        } else if (c.mode == DUI::SLIDER_MODE_TOP_TO_BOTTOM) {
            // The 60 pixels of width hold three bands of 20, so x = 30 is in B, whichever row of
            // the picture comes in.
            EXPECT_TRUE(cv.Is(30, 0, kB));
            EXPECT_TRUE(cv.Is(30, 5, grey));
        } else {
            EXPECT_TRUE(cv.Is(294, 60, kA)) << "the left side enters first";
            EXPECT_TRUE(cv.Is(280, 60, grey));
        }
        // Starts at 1 for the tick made above. The limit of 1000 turns a run that never ends into
        // a failure instead of a hang; 290 pixels at 2 a tick need 145.
        int ticks = 1;
        while (s->IsRunning() && ticks < 1000) {
            s->Tick();
            ++ticks;
        }
        EXPECT_FALSE(s->IsRunning());
        const int end = c.mode == DUI::SLIDER_MODE_LEFT_TO_RIGHT   ? c.rc.Width()
                        : c.mode == DUI::SLIDER_MODE_TOP_TO_BOTTOM ? c.rc.bottom
                                                                   : c.rc.left;
        EXPECT_EQ(s->GetPosition(), end) << "the end met exactly";
        // The run is already over here, yet this paint must still show the full picture.
        // Visibility is checked after it for that reason.
        cv.Render();
        EXPECT_TRUE(cv.Is(c.rc.left + 1, c.rc.top + 1, kA)) << "the whole picture for one paint";
        EXPECT_TRUE(cv.Is(c.rc.right - 2, c.rc.bottom - 2, kC));
        EXPECT_FALSE(s->IsVisible()) << "then hidden";
    }
}

TEST(Picture_Slider, SmallControlFinishesDisabledDoesNothing) {
    Canvas cv;
    auto* s = cv.Add(new Slider(cv.host.face(), 1, CRect(0, 0, 60, 20)));
    // No image is set: the run depends on the control's size and not on a picture.
    s->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT);
    int ticks = 0;
    while (s->IsRunning() && ticks < 1000) {
        s->Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 60) << "one pixel a step";
    s->SetEnabled(FALSE);
    // A disabled control refuses to start, and the refused call must not leave it running.
    EXPECT_FALSE(s->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT));
    EXPECT_FALSE(s->IsRunning());
}

// ---- CGifPicture ----

namespace {
class Gif : public DUI::CGifPicture {
public:
    using CGifPicture::CGifPicture;
    // Lets the test count ticks itself, which the check on the fifth tick needs.
    BOOL Tick() { return OnControlTimer(); }
};
} // namespace

TEST(Picture_Gif, FrameChangesEveryFifthTickAndWraps) {
    ASSERT_FALSE(VexilTest::WriteSolidGif(L"anim3.gif", 20, 20, {kA, kB, kC}).empty());
    Canvas cv;
    auto* g = cv.Add(new Counted<Gif>(cv.host.face(), 1, CRect(10, 10, 50, 50)));
    ASSERT_TRUE(g->SetImage(L"anim3.gif", 1));
    ASSERT_EQ(g->GetFrameCount(), 3);
    ASSERT_TRUE(g->SetRunState(TRUE, 0));
    cv.Render();
    EXPECT_TRUE(cv.Is(30, 30, kA));
    const uint32_t expected[] = {kB, kC, kA, kB};
    // Each round makes five ticks. Frames therefore change at ticks 5, 10, 15 and 20, and the
    // third change wraps from C back to A.
    for (uint32_t colour : expected) {
        for (int i = 0; i < 4; ++i)
            g->Tick();
        cv.Render();
        // Four ticks into the round the previous frame must still be showing.
        EXPECT_FALSE(cv.Is(30, 30, colour)) << "not before the fifth tick";
        g->Tick();
        cv.Render();
        EXPECT_TRUE(cv.Is(30, 30, colour)) << std::hex << cv.dib.Pixel(30, 30);
    }
    // The call succeeds even with frame -1, so the paint that follows has to cope with an index
    // that matches no frame.
    EXPECT_TRUE(g->SetRunState(TRUE, -1));
    cv.Render(); // a negative frame selects nothing
    // With this switched on, a mouse move over the control starts the run, which also replaces the
    // negative frame set above.
    g->SetMouseMoveActive(true);
    g->OnMouseMove(0, CPoint(30, 30));
    EXPECT_EQ(g->GetCurrentFrame(), 0) << "hover-run restarts at frame 0";
}

TEST(Picture_Gif, OneFrameImagesAndNoManager) {
    VexilTest::WriteSkinStrip(L"pic_ab.png", 10, 20, {kA, kB});
    Canvas cv;
    auto* g = cv.Add(new Gif(cv.host.face(), 1, CRect(10, 10, 50, 50)));
    ASSERT_TRUE(g->SetImage(L"pic_ab.png", 1));
    EXPECT_FALSE(g->SetRunState(TRUE, 0)) << "a one-frame image does not run";
    EXPECT_FALSE(g->SetImage(L"no_such.gif", 1));
    // Has neither parent nor manager. The same file loaded for the hosted control above, so the
    // failure comes from the missing manager and not from the image.
    DUI::CGifPicture loose(nullptr, 2, CRect(0, 0, 10, 10));
    EXPECT_FALSE(loose.SetImage(L"pic_ab.png", 1));
}
