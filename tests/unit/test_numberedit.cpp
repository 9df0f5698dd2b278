// NumberEdit and NumberEdit2: the steps and their bounds (64-bit, no overflow), the two-digit editor over
// the number, a text rectangle that survives re-rendering, the font the editor keeps, a disabled box.
#include <gtest/gtest.h>

#include <string>

#include "NumberEdit.h"
#include "test_edit_support.h"

using namespace EditTest;

namespace {

// The id the box puts on its own messages. Its two buttons report as 20 and 21, so a note's first
// field tells the box from a button.
constexpr UINT kBoxId = 91;
// Starts away from the origin, so a rectangle worked out relative to the box instead of the window
// would not match.
const CRect kBox(20, 30, 120, 60); // 100 x 30

// One press on a step button: twin 0 is NumberEdit and 1 is NumberEdit2, button 20 steps up and 21
// down. clicked tells whether the box must report the step to its parent, which it does when the
// number changed.
struct StepCase {
    int twin;
    const wchar_t* title;
    UINT button;
    const wchar_t* expected;
    bool clicked;
};

// The box is built with no manager and gets one through host.Add, which is also when its buttons
// come into being.
template <class Box> Box* AddBox(Host& host) {
    return host.Add(new Box(nullptr, kBoxId, kBox));
}

// Clicks at (70, 45), the middle of kBox. That point is clear of the step buttons of both twins,
// so the click lands on the number and opens the editor.
HWND OpenEditor(Host& host, const wchar_t* className) {
    host.Click(kBox.left + 50, kBox.top + 15);
    return FindEditor(host.hwnd(), className);
}

} // namespace

// Steps up stop at 20 for both twins; steps down stop at 0 for NumberEdit and at 1 for
// NumberEdit2. A title above the range is pulled to 20 by a step up but merely lowered by a step
// down, so 99 gives 20 or 98. Text that is no number counts as 0, so "abc" steps to 1. The two
// huge titles would overflow 32-bit arithmetic, one when 1 is added and the other when it is read.
TEST(NumberEdit_Steps, StepsAndTheirBounds) {
    const StepCase cases[] = {
        {0, L"7", 20, L"8", true},          {0, L"7", 21, L"6", true},
        {0, L"20", 20, L"20", false},       {0, L"0", 21, L"0", false},
        {1, L"1", 21, L"1", false},         {1, L"2", 21, L"1", true},
        {0, L"abc", 20, L"1", true},        {0, L"2147483647", 20, L"20", true},
        {0, L"99999999999", 20, L"20", true}, {0, L"99", 21, L"98", true},
        {1, L"99", 20, L"20", true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.twin) + " " + std::to_string(c.button));
        Host host;
        // The cast gives both arms of the conditional the shared base type, so one set of checks
        // serves both twins.
        DUI::NumberEditBase* box = c.twin == 0 ? static_cast<DUI::NumberEditBase*>(AddBox<DUI::NumberEdit>(host))
                                               : AddBox<DUI::NumberEdit2>(host);
        box->SetTitle(c.title);
        // Drops whatever was sent during set-up, so the count below covers the step alone.
        host.parent.notes.clear();
        // The answer is 1 even when a bound stops the step: the box has still handled its button's
        // click.
        EXPECT_EQ(box->OnMessage(c.button, DUI::MNC_CLICKED, 0, 0), 1);
        EXPECT_EQ(box->GetTitleEx(), CString(c.expected));
        EXPECT_EQ(host.parent.Count(DUI::MNC_CLICKED), c.clicked ? 1 : 0);
        // back() on an empty list is undefined, so the sender is checked just where a note is
        // expected.
        if (c.clicked) {
            EXPECT_EQ(host.parent.notes.back().first, kBoxId);
        }
    }
}

TEST(NumberEdit_Steps, ButtonPressesPassOnAndADisabledBoxDoesNotStep) {
    Host host;
    auto* box = AddBox<DUI::NumberEdit>(host);
    box->SetTitle(L"5");
    box->OnMessage(20, DUI::MNC_PRESSED, 0, 0);
    // Stops the test before notes[0] is read from an empty list. Nothing was cleared after set-up,
    // so this also requires that adding the box and setting its title sent nothing.
    ASSERT_EQ(host.parent.notes.size(), 1u);
    EXPECT_EQ(host.parent.notes[0], std::make_pair(20u, static_cast<UINT>(DUI::MNC_PRESSED)));
    box->SetEnabled(FALSE);
    // Calls the box directly, past any hit testing, so the box itself has to refuse the step.
    box->OnMessage(20, DUI::MNC_CLICKED, 0, 0);
    EXPECT_EQ(box->GetTitleEx(), CString(L"5"));
}

TEST(NumberEdit_Edit, ClickOnTheNumberOpensATwoDigitEditorAndFocusLossStores) {
    for (int twin = 0; twin < 2; ++twin) {
        SCOPED_TRACE(twin);
        Host host;
        DUI::NumberEditBase* box = twin == 0 ? static_cast<DUI::NumberEditBase*>(AddBox<DUI::NumberEdit>(host))
                                             : AddBox<DUI::NumberEdit2>(host);
        box->SetTitle(L"7");
        // Each twin registers its editor under a window class of its own.
        HWND editor = OpenEditor(host, twin == 0 ? L"CNumberEditWnd" : L"CNumberEditWnd2");
        ASSERT_NE(editor, nullptr);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(editor, GWL_STYLE));
        EXPECT_TRUE(style & ES_NUMBER);
        EXPECT_TRUE(style & ES_CENTER);
        EXPECT_EQ(SendMessageW(editor, EM_GETLIMITTEXT, 0, 0), 2);
        EXPECT_EQ(PlacedRect(editor), box->GetTextRect());
        DWORD from = 0, to = 0;
        SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        // The selection starts at 1, behind the single character of "7", so typing would append to
        // the number.
        EXPECT_EQ(from, 1u);
        EXPECT_GE(host.parent.Count(DUI::MNC_EDITOPENED), 1);

        // Selects the old number so that the first key replaces it. Without this, the limit of two
        // characters would let "1" in after "7" and refuse the "5".
        SendMessageW(editor, EM_SETSEL, 0, -1);
        TypeChar(editor, L'1');
        TypeChar(editor, L'5');
        EXPECT_EQ(host.parent.Count(DUI::MNC_TEXTCHANGED), 2);
        // Taking the focus away is what commits: the editor's text becomes the title and the
        // editor disappears.
        host.pm().SetFocusControl(nullptr);
        EXPECT_GE(host.parent.Count(DUI::MNC_EDITCLOSED), 1);
        EXPECT_EQ(box->GetTitleEx(), CString(L"15"));
        EXPECT_FALSE(IsWindowVisible(editor));
    }
}

TEST(NumberEdit_Edit, ASetTextRectSurvivesRerenderingAndPlacesTheEditor) {
    Host host;
    auto* box = AddBox<DUI::NumberEdit>(host);
    box->SetTitle(L"3");
    // Contains (70, 45), the point OpenEditor clicks.
    const CRect custom(40, 34, 80, 56);
    box->SetTextRect(custom);
    VexilTest::TestDib dib(200, 100);
    HDC dc = dib.Dc();
    // Clears the update flag so that Draw renders again instead of copying the kept picture;
    // rendering is the step that could replace the rectangle.
    box->SetUpdate(FALSE, 0);
    box->Draw(dc, CRect(0, 0, 200, 100));
    EXPECT_EQ(box->GetTextRect(), custom);
    HWND editor = OpenEditor(host, L"CNumberEditWnd");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(PlacedRect(editor), custom);
}

TEST(NumberEdit_Faults, FontFaceIsTerminatedBoldIsBoldAndTheEditorKeepsItsOwn) {
    Host host;
    auto* box = AddBox<DUI::NumberEdit>(host);
    // LOGFONT has room for 32 characters, so a name of 40 must be cut to 31 plus the terminator.
    const std::wstring longFace(40, L'F');
    box->SetEditFont(longFace.c_str(), 12, TRUE, FALSE, FALSE);
    LOGFONTW lf = {};
    ASSERT_NE(GetObjectW(box->GetDefaultFont(), sizeof(lf), &lf), 0);
    EXPECT_EQ(std::wstring(lf.lfFaceName), std::wstring(31, L'F'));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    // A negative height asks for a character height of 12 rather than a cell height.
    EXPECT_EQ(lf.lfHeight, -12);

    // The editor must be open before the next SetEditFont, because the point is that its font
    // outlives the box's old one.
    HWND editor = OpenEditor(host, L"CNumberEditWnd");
    ASSERT_NE(editor, nullptr);
    box->SetEditFont(L"Liberation Sans", 14, FALSE, FALSE, FALSE); // deletes the box's font
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(editor, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    // GetObject answers 0 for a deleted font, so any other result shows that the editor's handle
    // is still alive.
    EXPECT_NE(GetObjectW(font, sizeof(lf), &lf), 0);
}

TEST(NumberEdit_Faults, NullTextChangesNothingAndGetTitleCommits) {
    Host host;
    auto* box = AddBox<DUI::NumberEdit>(host);
    box->SetTitle(L"4");
    box->SetEditText(nullptr);
    box->SetTitle(nullptr);
    EXPECT_EQ(box->GetTitleEx(), CString(L"4"));
    HWND editor = OpenEditor(host, L"CNumberEditWnd");
    ASSERT_NE(editor, nullptr);
    // Changes the editor's text alone; GetTitle then has to fetch it, store it and hide the
    // editor.
    SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12"));
    EXPECT_EQ(box->GetTitle(), CString(L"12"));
    EXPECT_FALSE(IsWindowVisible(editor));
}

TEST(NumberEdit_Buttons, PlacesOfBothTwinsInAHundredByThirtyBox) {
    Host host;
    auto* one = AddBox<DUI::NumberEdit>(host);
    auto* two = host.Add(new DUI::NumberEdit2(nullptr, kBoxId + 1, kBox));
    // m = 30 + 15 = 45
    ASSERT_NE(one->GetControl(20), nullptr);
    // NumberEdit's buttons are 15 x 15 and sit 2 pixels inside the left and right edges: 20 + 2 =
    // 22 and 120 - 2 = 118. The top is 45 - 7 = 38.
    EXPECT_EQ(one->GetControl(20)->GetRect(), CRect(22, 38, 37, 53));
    EXPECT_EQ(one->GetControl(21)->GetRect(), CRect(103, 38, 118, 53));
    ASSERT_NE(two->GetControl(20), nullptr);
    EXPECT_EQ(two->GetControl(20)->GetRect(), CRect(107, 35, 117, 45));
    EXPECT_EQ(two->GetControl(21)->GetRect(), CRect(107, 45, 117, 55));
    // Buttons follow a moved box: the middle is now 15, so the top becomes 15 - 7 = 8.
    one->SetRect(CRect(0, 0, 100, 30));
    EXPECT_EQ(one->GetControl(20)->GetRect(), CRect(2, 8, 17, 23));
}

TEST(NumberEdit_Buttons, AClickOnPlusStepsOnceAndPassesTheButtonPressOn) {
    Host host;
    auto* box = AddBox<DUI::NumberEdit>(host);
    box->SetTitle(L"7");
    // Lies inside the plus button, which covers 22 to 37 across and 38 to 53 down.
    host.Click(29, 45);
    EXPECT_EQ(box->GetTitleEx(), CString(L"8"));
    int boxClicks = 0, buttonPresses = 0, buttonClicks = 0;
    for (const auto& note : host.parent.notes) {
        boxClicks += note.first == kBoxId && note.second == DUI::MNC_CLICKED;
        buttonPresses += note.first == 20 && note.second == DUI::MNC_PRESSED;
        buttonClicks += note.first == 20 && note.second == DUI::MNC_CLICKED;
    }
    EXPECT_EQ(boxClicks, 1);
    EXPECT_EQ(buttonPresses, 1);
    EXPECT_EQ(buttonClicks, 0); // consumed by the box
    box->SetEnabled(FALSE);
    host.Click(29, 45);
    EXPECT_EQ(box->GetTitleEx(), CString(L"8"));
}

TEST(NumberEdit_Buttons, ABoxWithoutAManagerHasNoButtonsUntilItJoinsOne) {
    Host host;
    // Starts with another rectangle, so the buttons can be seen to use the one in force when the
    // box joins the manager.
    auto* box = new DUI::NumberEdit(nullptr, kBoxId, CRect(0, 0, 10, 10));
    box->SetTitle(L"3");
    box->SetRect(kBox);
    EXPECT_EQ(box->GetRect(), kBox);
    EXPECT_EQ(box->GetControl(20), nullptr);
    host.Add(box);
    ASSERT_NE(box->GetControl(20), nullptr);
    EXPECT_EQ(box->GetControl(20)->GetRect(), CRect(22, 38, 37, 53));
}
