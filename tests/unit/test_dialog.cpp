// MDialog: closing with end codes, styles, size handling, translucency, the message face and the
// clean-up at the end of the window's life.
#include <gtest/gtest.h>

#include "MAirBladder.h"
#include "MCodes.h"
#include "Manager.h"
#include "TestSupport.h"
#include "test_dialog_support.h"

using namespace dialog_test;
using VexilTest::PumpMessages;
using VexilTest::PumpUntil;

namespace {

// Pairs a closing method with the code ShowModal must return. The pointer to member lets one test
// body call any of them.
struct EndCodeCase {
    const char* name;
    void (DUI::MDialog::*close)();
    UINT expected;
};

// googletest finds this overload by the type of the argument and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const EndCodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Dialog_EndCode : public testing::TestWithParam<EndCodeCase> {};

// The closing method is called before ShowModal, so the end request has to wait in the message
// queue until the modal loop picks it up and returns its code.
TEST_P(Dialog_EndCode, ShowModalReturnsTheCodeAndTheWindowIsGone) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 120, WS_POPUP));
    // Copied now, because the window no longer exists when the check needs its handle.
    const HWND hWnd = dialog.GetSafeHwnd();
    (dialog.*GetParam().close)();
    EXPECT_EQ(dialog.ShowModal(), GetParam().expected);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(dialog.closes, 1);
    EXPECT_EQ(dialog.ncDestroys, 1);
}

// The codes are the Windows values of IDOK, IDCANCEL, IDYES and IDNO. Closing counts as
// cancelling, so both give 2. The last argument makes the case name part of the test name.
INSTANTIATE_TEST_SUITE_P(, Dialog_EndCode,
                         testing::Values(EndCodeCase{"OK", &DUI::MDialog::DoOK, 1},
                                         EndCodeCase{"Cancel", &DUI::MDialog::DoCancel, 2},
                                         EndCodeCase{"Close", &DUI::MDialog::DoClose, 2},
                                         EndCodeCase{"Yes", &DUI::MDialog::DoYes, 6},
                                         EndCodeCase{"No", &DUI::MDialog::DoNo, 7}),
                         [](const testing::TestParamInfo<EndCodeCase>& info) { return info.param.name; });

TEST(Dialog_Close, EndCodeWithoutAWindowDoesNothing) {
    RecordingDialog dialog;
    dialog.DoOK();
    dialog.DoNo();
    MSG msg;
    // Posting to a null window would leave a message in this thread's own queue. Peeking with a
    // null handle sees those as well as messages for windows.
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, DUI::MWM_USERCLOSE, DUI::MWM_USERCLOSE, PM_REMOVE));
}

// The answer of OnClose has no veto: the window goes although the dialog says FALSE, and the
// handler still runs once.
TEST(Dialog_Close, OnCloseAnsweringFalseDoesNotKeepTheWindow) {
    RecordingDialog dialog;
    dialog.closeAnswer = FALSE;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 120));
    const HWND hWnd = dialog.GetSafeHwnd();
    // Posted, not sent, so nothing happens until PumpUntil runs the message loop.
    dialog.PostMessageW(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWnd); }, 2000));
    EXPECT_EQ(dialog.closes, 1);
}

// Asks for the full set of frame styles, so there is something to take away.
TEST(Dialog_Create, FrameStylesGoAndClippingStylesCome) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 300, 200, WS_OVERLAPPEDWINDOW));
    const DWORD style = dialog.GetStyle();
    // WS_CAPTION is made of two style bits, and a result of 0 demands that both are gone.
    EXPECT_EQ(style & WS_CAPTION, 0u);
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
    EXPECT_NE(style & WS_CLIPCHILDREN, 0u);
    EXPECT_NE(style & WS_CLIPSIBLINGS, 0u);
}

// Creation builds the controls exactly once. The client rectangle equals the full 300 x 200 of the
// window because no frame takes any room.
TEST(Dialog_Create, InitUIGetsTheClientRectangleOfTheBoundWindow) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 300, 200));
    ASSERT_EQ(dialog.initRects.size(), 1u);
    EXPECT_EQ(dialog.initRects[0], CRect(0, 0, 300, 200));
    EXPECT_EQ(dialog.GetPaintManager().GetPaintWnd(), dialog.GetSafeHwnd());
    EXPECT_TRUE(dialog.GetPaintManager().IsInitialized());
}

TEST(Dialog_Size, ResizeLaysOutAndMakesTheClientAreaTheCaption) {
    RecordingDialog dialog;
    dialog.captionInInit = true;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 300, 200));
    // A caption rectangle set while building the controls holds until the next size change.
    EXPECT_EQ(dialog.Caption(), CRect(0, 0, 10, 10));

    // Dropped so that the entries checked below can only come from this resize.
    dialog.sizeRects.clear();
    ASSERT_TRUE(dialog.MoveWindow(100, 100, 320, 240));
    ASSERT_FALSE(dialog.sizeRects.empty());
    // One move may report more than one size; the last one counts.
    EXPECT_EQ(dialog.sizeRects.back(), CRect(0, 0, 320, 240));
    EXPECT_EQ(dialog.GetClientRectCache(), CRect(0, 0, 320, 240));
    EXPECT_EQ(dialog.Caption(), CRect(0, 0, 320, 240));
}

// A height of 1 must neither reach the layout nor touch the caption rectangle set by hand, in
// contrast to the normal resize above.
TEST(Dialog_Size, OnePixelHighWindowIsNotLaidOut) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 300, 200));
    dialog.SetCaptionRect(CRect(5, 5, 50, 20));
    dialog.sizeRects.clear();
    ASSERT_TRUE(dialog.MoveWindow(100, 100, 300, 1));
    EXPECT_TRUE(dialog.sizeRects.empty());
    EXPECT_EQ(dialog.Caption(), CRect(5, 5, 50, 20));
}

// flags and expectedAlpha matter only when layered is true; the test returns before reading them
// otherwise.
struct TranslucencyCase {
    const char* name;
    int alpha;
    COLORREF key;
    bool layered;
    DWORD flags;
    BYTE expectedAlpha;
};

void PrintTo(const TranslucencyCase& c, std::ostream* os) {
    *os << c.name;
}

class Dialog_Translucency : public testing::TestWithParam<TranslucencyCase> {};

// Alpha and key are set before the window exists, so creation has to pick them up. The attributes
// are read after a size change as well, which must not lose them.
TEST_P(Dialog_Translucency, FollowsAlphaAndColourKey) {
    const TranslucencyCase& c = GetParam();
    RecordingDialog dialog;
    dialog.SetAlpha(c.alpha);
    dialog.SetTransparentKey(c.key);
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 150));
    ASSERT_TRUE(dialog.MoveWindow(100, 100, 210, 150));
    const bool layered = (dialog.GetExStyle() & WS_EX_LAYERED) != 0;
    ASSERT_EQ(layered, c.layered);
    // A window without WS_EX_LAYERED has no layered attributes to read, so the case ends here.
    if (!c.layered)
        return;
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(dialog.GetSafeHwnd(), &key, &alpha, &flags));
    EXPECT_EQ(flags, c.flags);
    // The alpha of a colour-keyed window reads back as 0 under Wine: it is compared only when it is used.
    if (flags & LWA_ALPHA) {
        EXPECT_EQ(alpha, c.expectedAlpha);
    }
    if (flags & LWA_COLORKEY) {
        EXPECT_EQ(key, c.key);
    }
}

// 0xFFFFFF works as no colour key: with alpha 255 the window stays opaque, and with alpha 200 only
// the constant alpha is set. Any other key, as in the second case, makes the window layered even
// at full alpha.
INSTANTIATE_TEST_SUITE_P(
    , Dialog_Translucency,
    testing::Values(TranslucencyCase{"ConstantAlpha", 200, 0xFFFFFF, true, LWA_ALPHA, 200},
                    TranslucencyCase{"ColourKey", 255, 0x00FF00, true, LWA_COLORKEY, 255},
                    TranslucencyCase{"Opaque", 255, 0xFFFFFF, false, 0, 0}),
    [](const testing::TestParamInfo<TranslucencyCase>& info) { return info.param.name; });

// The dialog is used through its MObject face, which is how a control sees its parent.
TEST(Dialog_Face, TopLevelNotificationsReachOnMessage) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 150));
    DUI::MObject* face = &dialog;
    auto* probe = new NotifyProbe(face, 31, CRect(10, 10, 50, 30));
    Adopt(dialog.GetPaintManager(), dialog.GetControls(), probe);

    // The control puts its own id in front, so 5, 3, 4 arrives as {31, 5, 3, 4}. The 77 shows that
    // the dialog's answer travels back to the sender.
    EXPECT_EQ(probe->SendMessageW(5, 3, 4), 77);
    ASSERT_EQ(dialog.notes.size(), 1u);
    EXPECT_EQ(dialog.notes[0], (Notification{31, 5, 3, 4}));
    EXPECT_STREQ(face->GetClassNameW(), L"MDialog");
    EXPECT_TRUE(face->IsClass(L"MDialog"));
    // The visibility walk stops at the dialog.
    EXPECT_TRUE(probe->IsParentVisible());
}

TEST(Dialog_Face, RepaintRequestsInvalidateTheWindow) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 150));
    DUI::MObject* face = &dialog;
    auto* probe = new NotifyProbe(face, 32, CRect(10, 10, 50, 30));
    Adopt(dialog.GetPaintManager(), dialog.GetControls(), probe);
    // Lets the first paints finish before the window is validated, so the update region found
    // afterwards comes from the request below.
    PumpMessages(50);
    ::ValidateRect(dialog.GetSafeHwnd(), nullptr);

    face->OnControlUpdate(CRect(10, 10, 50, 30), TRUE, probe);
    RECT update = {};
    EXPECT_TRUE(::GetUpdateRect(dialog.GetSafeHwnd(), &update, FALSE));
}

// A control made by name must know the dialog as its parent, carry the dialog's manager and be
// found by its id.
TEST(Dialog_Factory, ControlsAreMadeWithTheDialogAsParent) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 150));
    DUI::MControl* control = dialog.CreateControl(L"CArea", 7, CRect(0, 0, 20, 20));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetParantObject(), static_cast<DUI::MObject*>(&dialog));
    EXPECT_EQ(control->GetManager(), &dialog.GetPaintManager());
    EXPECT_EQ(dialog.GetControl(7), control);
    ASSERT_EQ(dialog.GetControls()->size(), 1u);

    // An area has a list of its own, so GetControls() held one entry before this call and the area
    // is counted in GetAreas().
    DUI::MControl* area = dialog.CreateArea(L"CArea", 8, CRect(0, 0, 20, 20));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(dialog.GetPaintManager().GetAreas()->size(), 1u);
    // An unknown class name gives null, so callers must check before they use the result.
    EXPECT_EQ(dialog.CreateControl(L"NoSuchControl", 9, CRect(0, 0, 5, 5)), nullptr);
}

// Focus moves in pairs: the old control hears FALSE and the new one TRUE.
TEST(Dialog_Focus, SetFocusControlMovesTheFocus) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 150));
    DUI::MObject* face = &dialog;
    auto* first = new NotifyProbe(face, 1, CRect(0, 0, 10, 10));
    auto* second = new NotifyProbe(face, 2, CRect(20, 0, 30, 10));
    Adopt(dialog.GetPaintManager(), dialog.GetControls(), first);
    Adopt(dialog.GetPaintManager(), dialog.GetControls(), second);

    dialog.SetFocusControl(first);
    // Giving the focus to its present owner must not call it again, so a single TRUE is expected.
    dialog.SetFocusControl(first);
    EXPECT_EQ(first->focusCalls, std::vector<BOOL>{TRUE});
    dialog.SetFocusControl(second);
    EXPECT_EQ(first->focusCalls, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_EQ(second->focusCalls, std::vector<BOOL>{TRUE});
    EXPECT_EQ(dialog.GetPaintManager().GetFocusControl(), second);
}

// The window stands at (100, 100) without a frame, so the lower edge of the control is at 100 + 40
// = 140. Places 0, 1 and 2 give its left end 110, its middle 130 and its right end 150; an unknown
// place falls back to the left end.
TEST(Dialog_Bubble, PointOfTheControlInScreenCoordinates) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 150));
    NotifyProbe control(&dialog, 3, CRect(10, 20, 50, 40));
    EXPECT_EQ(CPoint(dialog.GetAirBladderPoint(nullptr, 0)), CPoint(0, 0));
    EXPECT_EQ(CPoint(dialog.GetAirBladderPoint(&control, 0)), CPoint(110, 140));
    EXPECT_EQ(CPoint(dialog.GetAirBladderPoint(&control, 1)), CPoint(130, 140));
    EXPECT_EQ(CPoint(dialog.GetAirBladderPoint(&control, 2)), CPoint(150, 140));
    EXPECT_EQ(CPoint(dialog.GetAirBladderPoint(&control, 9)), CPoint(110, 140));
}

// A zero in either coordinate counts as no point. This fits the (0, 0) that GetAirBladderPoint
// gives for a null control. The bubble is not even created.
TEST(Dialog_Bubble, ZeroCoordinateShowsNothing) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 150));
    EXPECT_FALSE(dialog.SetAirBladderMsg(L"tip", POINT{0, 120}, AIRBLADDER_TYPE_DEFAULT));
    EXPECT_FALSE(dialog.SetAirBladderMsg(L"tip", POINT{120, 0}, AIRBLADDER_TYPE_DEFAULT));
    EXPECT_EQ(dialog.GetPaintManager().GetAirBladder(), nullptr);
}

TEST(Dialog_Bubble, ShowsTheBubbleBelowThePoint) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(100, 100, 200, 150));
    ASSERT_TRUE(dialog.SetAirBladderMsg(L"A tip", POINT{300, 200}, AIRBLADDER_TYPE_STAY));
    DUI::MAirBladder* bubble = dialog.GetPaintManager().GetAirBladder();
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(::IsWindow(bubble->GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowVisible(bubble->GetSafeHwnd()));
    EXPECT_EQ(bubble->GetMode(), AIRBLADDER_MODE_BELOW);
    EXPECT_EQ(bubble->GetType(), AIRBLADDER_TYPE_STAY);
    wchar_t title[64] = {};
    ::GetWindowTextW(bubble->GetSafeHwnd(), title, 64);
    EXPECT_STREQ(title, L"AirBladder Window");
    RECT rc;
    ::GetWindowRect(bubble->GetSafeHwnd(), &rc);
    // The bubble starts 25 pixels to the left of the point, 300 - 25 = 275, and its top lies on
    // the point's y.
    EXPECT_EQ(rc.left, 275);
    EXPECT_EQ(rc.top, 200);
}

// A dialog that deletes itself when its window is gone, as an application's modeless windows do.
class SelfDeletingDialog : public DUI::MDialog {
public:
    // Takes the address of a flag outside the dialog, which can still be read after the object is
    // gone.
    explicit SelfDeletingDialog(bool* deleted) : m_deleted(deleted) {}
    ~SelfDeletingDialog() override { *m_deleted = true; }
    // Nothing may touch a member after the delete, so the answer is a constant.
    BOOL PostNcDestroy() override {
        delete this;
        return 0;
    }

private:
    bool* m_deleted;
};

// The dialog has to come from new, as it ends with delete this. After DestroyWindow the pointer
// dangles and only the local flag may be read.
TEST(Dialog_Lifetime, DialogMayDeleteItselfInPostNcDestroy) {
    bool deleted = false;
    auto* dialog = new SelfDeletingDialog(&deleted);
    ASSERT_TRUE(dialog->Create(nullptr, L"self", WS_POPUP | WS_VISIBLE, 0, CRect(50, 50, 200, 150)));
    ASSERT_NE(dialog->CreateControl(L"CArea", 1, CRect(0, 0, 20, 20)), nullptr);
    ::DestroyWindow(dialog->GetSafeHwnd());
    EXPECT_TRUE(deleted);
}

// Each test runs in a process of its own; this one shuts GDI+ down and starts it again for the rest of a
// whole-executable run.
TEST(Dialog_Lifetime, DeleteAfterTheWindowThenShutDownGdiplus) {
    auto* dialog = new RecordingDialog();
    ASSERT_TRUE(dialog->CreatePopup(100, 100, 200, 150));
    // The control and the bubble give the clean-up something to release. GDI+ objects have to be
    // gone before GDI+ is shut down.
    ASSERT_NE(dialog->CreateControl(L"CArea", 1, CRect(0, 0, 20, 20)), nullptr);
    ASSERT_TRUE(dialog->SetAirBladderMsg(L"bubble", POINT{200, 200}, AIRBLADDER_TYPE_STAY));
    ASSERT_NE(dialog->GetPaintManager().GetAirBladder(), nullptr);
    PumpMessages(50);
    ::DestroyWindow(dialog->GetSafeHwnd());
    // DestroyWindow returns after the window's last message has been handled, so the count is
    // already complete while the dialog object still lives.
    EXPECT_EQ(dialog->ncDestroys, 1);
    // Must come before UnInitGdiplus, because the dialog's members may still hold drawing objects.
    delete dialog;
    DUI::Manager::UnInitGdiplus();
    DUI::Manager::InitGdiplus();
    // Getting here is the result: a clean-up in the wrong order would show as a crash above.
    SUCCEED();
}

} // namespace
