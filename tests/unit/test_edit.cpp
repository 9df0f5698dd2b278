// MEdit and its native editor: where and how the editor is made over ordinary and layered hosts, the text
// synchronisation by messages to the editor, colours, the editor's lifetime, the drawing of tip, content
// and mask, the text bands and the icon.
#include <gtest/gtest.h>

#include <olectl.h>

#include "HandleCounter.h"
#include "MEdit.h"
#include "MPanel.h"
#include "Manager.h"
#include "test_edit_support.h"

using namespace EditTest;
using VexilTest::NearColor;

namespace {

// Gives the tests access to the box's inner state and lets them open and close its editor directly
// through ShowEdit and HideEdit, with no mouse or focus messages involved.
class TestEdit : public DUI::MEdit {
public:
    using MEdit::CalcTextRect;
    using MEdit::m_iconState;
    using MEdit::m_rcIcon;
    using MEdit::m_state;
    using MEdit::MEdit;
    // Boxes constructed and not yet destroyed, across all tests in the process. The lifetime tests
    // expect 0 after a removal or a host's end, which holds only if earlier tests left no box
    // behind.
    static int alive;
    TestEdit(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* tip = nullptr)
        : MEdit(parent, id, rc, tip) {
        ++alive;
    }
    ~TestEdit() override { --alive; }
    void Open() { ShowEdit(); }
    void Close() { HideEdit(); }
};
int TestEdit::alive = 0;

constexpr UINT kId = 41;
// 200 by 30 pixels in the client coordinates of the host. The drawing tests use the same numbers
// as bitmap coordinates.
const CRect kBox(20, 30, 220, 60);

struct SetUpCase {
    const char* name;
    bool layered;
    bool multiLine;
    UINT align;
    bool password;
    // Window and edit style bits in one value, which the test takes apart with two masks. For
    // example 0x40000044 is WS_CHILD with ES_MULTILINE and ES_AUTOVSCROLL, while 0x90000080 is
    // WS_POPUP and WS_VISIBLE with ES_AUTOHSCROLL.
    DWORD expectedBase;
    DWORD expectedAlign;
};

} // namespace

TEST(Edit_SetUp, EditorStyleAndPlaceForEachHostAndMode) {
    const SetUpCase cases[] = {
        {"plain single", false, false, 0, false, 0x40000080, 0},
        {"plain multi", false, true, 0, false, 0x40000044, 0},
        {"layered single", true, false, 0, false, 0x90000080, 0},
        {"layered multi", true, true, 0, false, 0x90000044, 0},
        {"centred", false, false, DT_CENTER, false, 0x40000080, ES_CENTER},
        {"right", false, false, DT_RIGHT, false, 0x40000080, ES_RIGHT},
        {"password", false, false, 0, true, 0x40000080 | ES_PASSWORD, 0},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each case, so that no editor or setting of the previous case can be
        // found by mistake.
        Host host(c.layered);
        TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
        edit->EnableMultLine(c.multiLine);
        edit->SetAlignment(c.align);
        edit->EnablePassWord(c.password);
        edit->SetLimitText(33);
        edit->SetTitle(L"hello");
        // The settings above come first, because this call makes the editor that the checks below
        // examine.
        edit->Open();

        HWND editor = FindEditor(host.hwnd(), L"EditWindow");
        ASSERT_NE(editor, nullptr);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(editor, GWL_STYLE));
        const DWORD esMask =
            ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_PASSWORD | ES_CENTER | ES_RIGHT;
        // Only the child and pop-up bits are compared here. Visibility is checked by itself on the
        // next line, since the expected values for ordinary hosts do not carry WS_VISIBLE.
        EXPECT_EQ(style & (WS_CHILD | WS_POPUP), c.expectedBase & (WS_CHILD | WS_POPUP));
        EXPECT_TRUE(style & WS_VISIBLE);
        // Both sides pass through the same mask, so an unexpected edit style fails as surely as a
        // missing one: a single-line case with ES_MULTILINE set would not match.
        EXPECT_EQ(style & esMask, (c.expectedBase | c.expectedAlign) & esMask);
        EXPECT_EQ(SendMessageW(editor, EM_GETLIMITTEXT, 0, 0), 33);
        // The answer packs the left margin in the low word and the right one in the high word, so
        // 0 means that both are gone and the text starts at the edge of the text rectangle.
        EXPECT_EQ(SendMessageW(editor, EM_GETMARGINS, 0, 0), 0);
        EXPECT_EQ(WindowText(editor), L"hello");
        DWORD from = 0, to = 0;
        // The two ends are read through pointers, as the packed return value has only 16 bits for
        // each. Equal ends mean a bare caret with nothing selected.
        SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, 5u); // the caret after the text
        EXPECT_EQ(to, 5u);
        if (c.password) {
            EXPECT_EQ(SendMessageW(editor, EM_GETPASSWORDCHAR, 0, 0), 0xA1F1);
        }

        CRect expected = edit->GetTextRect();
        if (c.layered) {
            EXPECT_EQ(GetWindow(editor, GW_OWNER), host.hwnd());
            // PlacedRect gives screen coordinates for a pop-up, but the text rectangle is in
            // client coordinates. The host stands at (120, 90) by default and has no frame, so a
            // left edge of 26 is expected at 146. Changing the default position in Host means
            // changing this offset too.
            expected.OffsetRect(120, 90);
        } else {
            EXPECT_EQ(GetParent(editor), host.hwnd());
        }
        EXPECT_EQ(PlacedRect(editor), expected);
        EXPECT_TRUE(edit->GetManager()->GetPaintWnd() == host.hwnd());
    }
}

TEST(Edit_SetUp, NumberOnlySetAfterCreationRefusesLetters) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->SetNumberOnly(TRUE);
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(GetWindowLongW(editor, GWL_STYLE) & ES_NUMBER);
    TypeChar(editor, L'a');
    TypeChar(editor, L'7');
    // The letter is refused and the digit kept, so of the two characters typed only the second
    // arrives, and the box's own text must agree with the editor's.
    EXPECT_EQ(WindowText(editor), L"7");
    EXPECT_EQ(edit->GetTitleEx(), CString(L"7"));
}

TEST(Edit_SetUp, ReadOnlyOrDisabledBoxOpensNoEditor) {
    // The first pass makes the box read-only, the second disables it; either state alone must be
    // enough to keep the editor away.
    for (int disabled = 0; disabled < 2; ++disabled) {
        Host host;
        TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
        if (disabled)
            edit->SetEnabled(FALSE);
        else
            edit->SetReadOnly(TRUE);
        edit->Open();
        // FindEditor looks for a child and for an owned pop-up, visible or not, so null rules out
        // a hidden editor as well.
        EXPECT_EQ(FindEditor(host.hwnd(), L"EditWindow"), nullptr);
        EXPECT_EQ(host.parent.Count(DUI::MNC_EDITOPENED), 0);
    }
}

TEST(Edit_Sync, EachChangeUpdatesTheBoxAndNotifiesOnce) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->SetTitle(L"ab");
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    // Drops what opening the editor recorded, so the counts below start at 0. The rerender counter
    // is not cleared, which is why its value is saved and compared instead.
    host.parent.notes.clear();
    const int rerendersBefore = host.parent.rerenders;

    TypeChar(editor, L'c');
    EXPECT_EQ(edit->GetTitleEx(), CString(L"abc"));
    // Must stop the test on failure, because the next line reads the last note and an empty list
    // has none.
    ASSERT_EQ(host.parent.Count(DUI::MNC_TEXTCHANGED), 1);
    EXPECT_EQ(host.parent.notes.back(), std::make_pair(kId, static_cast<UINT>(DUI::MNC_TEXTCHANGED)));
    EXPECT_GT(host.parent.rerenders, rerendersBefore);

    // The range 0 to -1 selects the whole text, so the replacement turns abc into xyz in one step.
    // It must raise a single notice, not one for the removal and another for the insertion.
    SendMessageW(editor, EM_SETSEL, 0, -1);
    SendMessageW(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"xyz"));
    EXPECT_EQ(edit->GetTitleEx(), CString(L"xyz"));
    EXPECT_EQ(host.parent.Count(DUI::MNC_TEXTCHANGED), 2);

    // The same character over itself: no change, no notice.
    SendMessageW(editor, EM_SETSEL, 2, 3);
    // Positions 2 to 3 cover the z of xyz, so the editor performs a replacement but the text is
    // the same afterwards. The box therefore has to compare texts rather than trust that an edit
    // took place.
    SendMessageW(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"z"));
    EXPECT_EQ(host.parent.Count(DUI::MNC_TEXTCHANGED), 2);
    // GetEditText and GetTitleEx leave the editor open; GetTitle commits.
    EXPECT_EQ(edit->GetEditText(), CString(L"xyz"));
    EXPECT_TRUE(IsWindowVisible(editor));
    // This has to stay after the visibility check, since the call itself hides the editor.
    EXPECT_EQ(edit->GetTitle(), CString(L"xyz"));
    EXPECT_FALSE(IsWindowVisible(editor));
    // HideEdit's notice, and the editor's own when hiding took its focus.
    EXPECT_GE(host.parent.Count(DUI::MNC_EDITCLOSED), 1);
}

TEST(Edit_Sync, CharacterSwitchOffDropsCharactersButDeleteStillActs) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->SetTitle(L"abc");
    edit->EnableCharMessage(FALSE);
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    // The answer 1 shows that the character was taken and dropped before the edit control could
    // insert it.
    EXPECT_EQ(SendMessageW(editor, WM_CHAR, L'x', 1), 1);
    EXPECT_EQ(WindowText(editor), L"abc");
    // The caret goes to the front because Delete removes the character after it; at the end of abc
    // there would be nothing to remove.
    SendMessageW(editor, EM_SETSEL, 0, 0);
    // Delete acts on the key message and brings no WM_CHAR, so the character switch does not reach
    // it. The box still has to notice the change, as the last check shows.
    SendMessageW(editor, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(WindowText(editor), L"bc");
    EXPECT_EQ(edit->GetTitleEx(), CString(L"bc"));
}

TEST(Edit_Colours, ReflectedColourRequestsAnswerWithTheBrush) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->SetTextColor(Gdiplus::Color(255, 10, 20, 30));
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    HDC dc = GetDC(editor);
    for (UINT msg : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}) {
        // Sent to the host, as an edit control asks its parent for colours. The host hands the
        // request to the manager, and the answer has to come back as the brush while the colours
        // are set on the passed device context.
        const LRESULT brush =
            SendMessageW(host.hwnd(), msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(editor));
        ASSERT_NE(brush, 0);
        LOGBRUSH lb = {};
        GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof(lb), &lb);
        // The test sets no editor background, so this is the box's default. The text colour below
        // is the one set above, without its alpha.
        EXPECT_EQ(lb.lbColor, RGB(39, 37, 34));
        EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    }
    ReleaseDC(editor, dc);

    // The system's colours: the editor answers 0 (the host then asks its default procedure).
    Host other;
    TestEdit* plain = other.Add(new TestEdit(nullptr, kId, kBox));
    plain->SetEditBKColor(0xFFFFFFFF);
    plain->Open();
    HWND plainEditor = FindEditor(other.hwnd(), L"EditWindow");
    ASSERT_NE(plainEditor, nullptr);
    HDC plainDc = GetDC(plainEditor);
    // Sent in its reflected form straight to the editor. Through the host, the default procedure's
    // brush would take the place of the 0 and hide it.
    EXPECT_EQ(SendMessageW(plainEditor, OCM__BASE + WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(plainDc),
                           reinterpret_cast<LPARAM>(plainEditor)),
              0);
    ReleaseDC(plainEditor, plainDc);
}

TEST(Edit_Colours, PrintOverALayeredHostDrawsNothing) {
    Host host(true);
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->SetTitle(L"abc");
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    VexilTest::TestDib dib(200, 30);
    // A known colour over the whole bitmap makes any drawing visible as a changed pixel. The
    // comparison below leaves out the top byte, so a change in alpha alone does not count.
    dib.Fill(0xFF123456);
    EXPECT_EQ(SendMessageW(editor, WM_PRINT, reinterpret_cast<WPARAM>(dib.Dc()), PRF_CLIENT), 0);
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return (p & 0xFFFFFF) != 0x123456; }), 0);
}

TEST(Edit_Lifetime, DestroyingTheEditorClearsTheBoxPointer) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->SetTitle(L"abc");
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    // The window goes without the box being asked. The box must drop its pointer at that moment,
    // or the calls that follow would use an editor that no longer exists.
    DestroyWindow(editor);
    EXPECT_EQ(edit->GetEditText(), CString(L"abc")); // no editor: the content
    EXPECT_FALSE(edit->IsEditFocused());
    edit->Open(); // made anew
    EXPECT_NE(FindEditor(host.hwnd(), L"EditWindow"), nullptr);
}

TEST(Edit_Lifetime, DeletingTheBoxOrDestroyingTheHostWhileEditing) {
    {
        Host host;
        TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
        edit->Open();
        ASSERT_NE(FindEditor(host.hwnd(), L"EditWindow"), nullptr);
        host.parent.notes.clear();
        // Removal also deletes the box, as the count of 0 shows, so edit must not be used from
        // here on.
        host.pm().RemoveControl(edit);
        EXPECT_EQ(TestEdit::alive, 0);
        EXPECT_EQ(FindEditor(host.hwnd(), L"EditWindow"), nullptr);
        EXPECT_EQ(host.parent.notes.size(), 0u); // the editor's focus loss reaches nobody
    }
    // The two hosts end their editors by different ties: a child goes with its parent, a pop-up
    // with its owner. Both must take the box along without a leak or a second deletion.
    for (bool layered : {false, true}) {
        Host host(layered);
        host.Add(new TestEdit(nullptr, kId, kBox))->Open();
        HWND editor = FindEditor(host.hwnd(), L"EditWindow");
        ASSERT_NE(editor, nullptr);
        host.Destroy();
        EXPECT_FALSE(IsWindow(editor));
        EXPECT_EQ(TestEdit::alive, 0);
    }
}

TEST(Edit_Lifetime, MovingTheBoxEndsTheEditorAndTheNextOpeningMakesOne) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    edit->SetRect(CRect(10, 100, 210, 130));
    // The old editor is destroyed rather than moved, so a window handle taken before SetRect must
    // not be used after it.
    EXPECT_FALSE(IsWindow(editor));
    edit->Open();
    HWND again = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PlacedRect(again), edit->GetTextRect());
}

TEST(Edit_Lifetime, HundredOpenCloseMoveCyclesKeepHandleCounts) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->SetTitle(L"abc");
    // One full cycle before the first count, so that handles created on first use and kept do not
    // show up as a leak.
    edit->Open();
    edit->Close();
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    for (int i = 0; i < 100; ++i) {
        edit->Open();
        TypeChar(FindEditor(host.hwnd(), L"EditWindow"), L'x');
        edit->Close();
        // The top edge alternates between 30 and 31, so from the second cycle on each call is a
        // real move that ends the editor. The box is put back to kBox before the second count to
        // compare like with like.
        edit->SetRect(CRect(20, 30 + (i % 2), 220, 60 + (i % 2)));
    }
    edit->SetRect(kBox);
    edit->Open();
    edit->Close();
    const VexilTest::HandleCounts after = VexilTest::CountHandles();
    EXPECT_EQ(VexilTest::DescribeChange(before, after), "");
}

TEST(Edit_Faults, PasswordOrMaskChangedAfterTheFirstEditReachTheEditor) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->SetTitle(L"secret");
    edit->Open();
    edit->Close();
    // The first editor was made without a password style. The next opening must show the new
    // setting, not bring that editor back as it was.
    edit->EnablePassWord(TRUE);
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(GetWindowLongW(editor, GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(SendMessageW(editor, EM_GETPASSWORDCHAR, 0, 0), 0xA1F1);
    edit->Close();
    edit->SetPassWordChar(L'*');
    edit->Open();
    // Looked up again, because applying the new mask may have replaced the window and the old
    // handle may be dead.
    editor = FindEditor(host.hwnd(), L"EditWindow");
    EXPECT_EQ(SendMessageW(editor, EM_GETPASSWORDCHAR, 0, 0), L'*');
}

TEST(Edit_Faults, TheEditorKeepsALiveFontWhenTheBoxDropsItsOwn) {
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    edit->Open();
    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    edit->SetTitle(L"new text"); // drops the box's cached font and puts the text into the editor
    edit->SetFont(L"Liberation Sans", 16, Gdiplus::FontStyleRegular);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(editor, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW lf = {};
    // GetObjectW returns 0 for a deleted font, so a nonzero result shows that the editor's handle
    // still names a live one.
    EXPECT_NE(GetObjectW(font, sizeof(lf), &lf), 0);
    EXPECT_EQ(WindowText(editor), L"new text");
}

TEST(Edit_Faults, NullTextChangesNothing) {
    TestEdit edit(nullptr, kId, kBox);
    edit.SetEditText(L"kept");
    // Null is ignored rather than taken as empty text: both calls must leave the earlier content
    // in place. The box here has no parent and no window, so this holds without an editor too.
    edit.SetEditText(nullptr);
    edit.SetTitle(nullptr);
    EXPECT_EQ(edit.GetTitleEx(), CString(L"kept"));
}

TEST(Edit_Geometry, TextBandsFollowTheFontSize) {
    // Pairs of font size and expected height of the text band.
    const std::pair<int, int> bands[] = {{10, 14}, {12, 18}, {16, 22}, {20, 26}};
    for (const auto& band : bands) {
        TestEdit edit(nullptr, kId, CRect(0, 0, 200, 40));
        edit.SetFontWidth(band.first);
        const CRect rc = edit.GetTextRect();
        EXPECT_EQ(rc.Height(), band.second) << band.first;
        EXPECT_EQ(rc.left, 6);
        EXPECT_EQ(rc.right, 194);
        // The band is centred in the box: size 10 gives a height of 14 and a top of (40 - 14) / 2
        // = 13, size 20 gives 26 and 7.
        EXPECT_EQ(rc.top, (40 - band.second) / 2);
    }
    TestEdit multi(nullptr, kId, CRect(0, 0, 200, 80));
    multi.EnableMultLine(TRUE);
    // With several lines the band no longer depends on the font: it fills the box less 5 pixels
    // above and below, here 5 to 75, with the same 6 at the sides.
    EXPECT_EQ(multi.GetTextRect(), CRect(6, 5, 194, 75));
}

TEST(Edit_Icon, BadIconInputs) {
    VexilTest::WriteSkinStrip(L"edit_icon.png", 12, 12, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080});
    TestEdit edit(nullptr, kId, CRect(0, 0, 200, 40));
    ASSERT_TRUE(edit.SetIconImage(L"edit_icon.png", 4));
    // The icon ends 9 pixels before the box's right edge, so it spans 179 to 191, and it is
    // centred in height: (40 - 12) / 2 = 14.
    EXPECT_EQ(edit.m_rcIcon, CRect(200 - 12 - 9, 14, 200 - 9, 26));
    EXPECT_FALSE(edit.SetIconImage(L"edit_icon.png", 0));
    // The text ends at 176, which leaves 3 pixels before the icon at 179.
    EXPECT_EQ(edit.GetTextRect().right, 200 - 12 - 12); // the held icon stays
    EXPECT_FALSE(edit.SetIconImage(L"no_such_icon.png", 4));
    // Unlike a bad frame count, a file that cannot be loaded drops the held icon, and the text
    // gets its full width back.
    EXPECT_EQ(edit.GetTextRect().right, 194);
}

// ---- drawing ----

namespace {

// Renders the box (top-level of a host, so that it has a manager for its skin) into a DIB.
struct Painted {
    VexilTest::TestDib dib{240, 80};
    // Starts from opaque black, so that what the box leaves undrawn counts as background. A test
    // that wants a repaint without rendering anew calls Draw itself and skips this.
    void Paint(DUI::MControl* control) {
        dib.Fill(0xFF000000);
        HDC dc = dib.Dc();
        control->SetUpdate(FALSE, 0);
        control->Draw(dc, CRect(0, 0, 240, 80));
    }
    int Near(const CRect& rc, COLORREF c, int tolerance = 24) const {
        // A COLORREF keeps red in its lowest byte, so the channels are taken out one by one and
        // put together in the order of the bitmap's pixels.
        const uint32_t argb = VexilTest::Argb(255, GetRValue(c), GetGValue(c), GetBValue(c));
        return dib.CountPixels(rc, [&](uint32_t p) { return NearColor(p, argb, tolerance); });
    }
    // Counts the pixels that differ clearly from the background; faint glyph edges within the
    // tolerance of 40 are left out.
    int Ink(const CRect& rc, uint32_t background) const {
        return dib.CountPixels(rc, [&](uint32_t p) { return !NearColor(p, background, 40); });
    }
};

} // namespace

TEST(Edit_Paint, TipContentAndDisabledColours) {
    VexilTest::WriteSkinStrip(L"edit_skin.png", 30, 30, {0xFF202020, 0xFF303030, 0xFF404040, 0xFF101010});
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox, L"Type here"));
    ASSERT_TRUE(edit->SetImage(L"edit_skin.png", 4));
    edit->SetFont(L"Liberation Sans", 16, Gdiplus::FontStyleRegular);
    edit->SetTextColor(Gdiplus::Color(255, 250, 250, 250));
    Painted p;

    p.Paint(edit);
    // Two pixels in from the corner lies outside the text band, so the skin is sampled and not a
    // glyph.
    EXPECT_TRUE(NearColor(p.dib.Pixel(kBox.left + 2, kBox.top + 2), 0xFF202020)); // frame 0 of the skin
    EXPECT_GT(p.Near(kBox, RGB(180, 180, 180), 12), 5);                           // the tip
    EXPECT_EQ(p.Near(kBox, RGB(250, 250, 250), 12), 0);

    edit->SetTitle(L"Content");
    p.Paint(edit);
    EXPECT_GT(p.Near(kBox, RGB(250, 250, 250), 12), 5); // only the content
    // The tolerance is narrower than above: smoothed edges of the light text on the dark skin pass
    // through middle greys, and a wider range would take more of them for the tip.
    EXPECT_EQ(p.Near(kBox, RGB(180, 180, 180), 6), 0);

    edit->SetTitle(L"");
    // Disabling selects the last of the four frames and draws the text in grey 128, in place of
    // both the tip's 180 and the content's 250.
    edit->SetEnabled(FALSE);
    p.Paint(edit);
    EXPECT_TRUE(NearColor(p.dib.Pixel(kBox.left + 2, kBox.top + 2), 0xFF101010)); // the disabled frame
    EXPECT_GT(p.Near(kBox, RGB(128, 128, 128), 12), 5);
    EXPECT_EQ(p.Near(kBox, RGB(180, 180, 180), 6), 0);
}

TEST(Edit_Paint, PasswordDrawsOneMaskPerCharacter) {
    Host host;
    TestEdit* masked = host.Add(new TestEdit(nullptr, kId, kBox));
    // Both boxes share one place, which does no harm because each is painted alone into its own
    // bitmap.
    TestEdit* plain = host.Add(new TestEdit(nullptr, kId + 1, kBox));
    for (TestEdit* e : {masked, plain}) {
        e->SetFont(L"Liberation Sans", 16, Gdiplus::FontStyleRegular);
        e->SetTextColor(Gdiplus::Color(255, 250, 250, 250));
    }
    masked->EnablePassWord(TRUE);
    masked->SetPassWordChar(L'*'); // U+A1F1 has no glyph in the test fonts
    masked->SetTitle(L"abcde");
    plain->SetTitle(L"*****");
    Painted a, b;
    a.Paint(masked);
    b.Paint(plain);
    const int inkMasked = a.Ink(kBox, 0xFF000000);
    // Without this lower bound two empty drawings would pass the comparison below as 0 equals 0.
    EXPECT_GT(inkMasked, 10);
    EXPECT_EQ(inkMasked, b.Ink(kBox, 0xFF000000));
}

TEST(Edit_Paint, IconFrameChangesWithoutARerender) {
    VexilTest::WriteSkinStrip(L"edit_icon.png", 12, 12, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080});
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    ASSERT_TRUE(edit->SetIconImage(L"edit_icon.png", 4));
    Painted p;
    p.Paint(edit);
    const CPoint centre = edit->m_rcIcon.CenterPoint();
    EXPECT_TRUE(NearColor(p.dib.Pixel(centre.x, centre.y), 0xFFFF0000));
    // Hover over the icon: a repaint without re-render shows frame 1.
    host.parent.rerenders = 0;
    host.Send(WM_MOUSEMOVE, centre.x, centre.y);
    EXPECT_EQ(edit->m_iconState, 1);
    // The recorder counts only updates that ask for a rerender, so a plain repaint request is
    // still allowed here.
    EXPECT_EQ(host.parent.rerenders, 0);
    HDC dc = p.dib.Dc();
    // Drawn over the earlier picture without clearing it, so the green frame has to cover the red
    // one.
    edit->Draw(dc, CRect(0, 0, 240, 80));
    EXPECT_TRUE(NearColor(p.dib.Pixel(centre.x, centre.y), 0xFF00FF00));
}

// ---- mouse by messages ----

TEST(Edit_Mouse, PressOpensReleaseClicksIconIsItsOwnButton) {
    VexilTest::WriteSkinStrip(L"edit_icon.png", 12, 12, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080});
    Host host;
    TestEdit* edit = host.Add(new TestEdit(nullptr, kId, kBox));
    ASSERT_TRUE(edit->SetIconImage(L"edit_icon.png", 4));
    // The point (40, 40) lies well left of the icon, which starts at 199, so this is a click on
    // the text part.
    host.Click(kBox.left + 20, kBox.top + 10);
    const std::vector<UINT> codes = host.parent.Codes();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(host.parent.Count(DUI::MNC_PRESSED), 1);
    // A lower bound, since a focus change and the press can each report an opening; the order is
    // fixed only in that the click notice comes last.
    EXPECT_GE(host.parent.Count(DUI::MNC_EDITOPENED), 1);
    EXPECT_EQ(codes.back(), static_cast<UINT>(DUI::MNC_CLICKED));

    host.parent.notes.clear();
    const CPoint icon = edit->m_rcIcon.CenterPoint();
    host.Click(icon.x, icon.y);
    // A click on the icon is reported under both codes, once each.
    EXPECT_EQ(host.parent.Count(DUI::MNC_PARTCLICKED), 1);
    EXPECT_EQ(host.parent.Count(DUI::MNC_ICONCLICKED), 1);
}

TEST(Edit_Mouse, InAPanelAClickOpensTwiceAndAPressElsewhereClosesTwice) {
    Host host;
    auto* panel = host.Add(new DUI::MPanel(nullptr, 200, CRect(0, 0, 320, 200)));
    // The panel is the box's parent, so its notices reach the recorder by way of the panel, whose
    // own parent Add has set.
    auto* edit = new TestEdit(panel, kId, kBox);
    panel->AddControl(edit);
    edit->SetTitle(L"abc");
    host.Click(kBox.left + 20, kBox.top + 10);
    // The focus change opens it, then the press.
    EXPECT_EQ(host.parent.Count(DUI::MNC_EDITOPENED), 2);
    EXPECT_EQ(host.parent.Count(DUI::MNC_PRESSED), 1);
    EXPECT_EQ(host.parent.Codes().back(), static_cast<UINT>(DUI::MNC_CLICKED));
    host.parent.notes.clear();
    host.Click(300, 180); // the panel's empty part takes the focus
    EXPECT_GE(host.parent.Count(DUI::MNC_EDITCLOSED), 1);
    EXPECT_FALSE(edit->IsEditFocused());
}
