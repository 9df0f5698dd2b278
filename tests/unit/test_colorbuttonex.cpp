// ColorButtonEx: the group rule among three buttons in a panel, the painted bar and fills, the value editor
// (opened right of the bar by a press, or by a focus change that comes without a press), the value parsed
// from the title, Space with the focus, and the editors of unchecked siblings closing.
#include <gtest/gtest.h>

#include "MColorButtonEx.h"
#include "MPanel.h"
#include "test_edit_support.h"

using namespace EditTest;
using VexilTest::NearColor;

namespace {

const CRect kPanel(10, 10, 310, 150);

// Rows are 40 px apart and 32 px high, which leaves 8 px between buttons; the third ends at y =
// 132, inside the panel.
CRect ButtonRect(int i) {
    return CRect(20, 20 + 40 * i, 220, 52 + 40 * i); // 200 x 32
}

// Three buttons of one group in one panel. Button i has the id i + 1, so the id expected in a
// notification is one more than the index used in the test.
struct Group {
    Group() {
        panel = host.Add(new DUI::MPanel(nullptr, 100, kPanel));
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new DUI::ColorButtonEx(panel, 1 + i, ButtonRect(i), L"");
            panel->AddControl(buttons[i]);
            buttons[i]->SetGroupName(L"lights");
        }
    }
    // dx counts from the button's left edge, and 16 is half its height. The tests use 5 for the
    // bar and 60 for the part to its right, where a press can open the editor.
    void Click(int i, int dx) {
        const CRect rc = ButtonRect(i);
        host.Click(rc.left + dx, rc.top + 16);
    }
    HWND Editor() { return FindEditor(host.hwnd(), L"ValueEditWnd"); }
    int Clicks(UINT id) const {
        int n = 0;
        for (const auto& note : host.parent.notes)
            n += note.first == id && note.second == DUI::MNC_CLICKED;
        return n;
    }
    Host host;
    DUI::MPanel* panel = nullptr;
    DUI::ColorButtonEx* buttons[3] = {};
};

} // namespace

TEST(ColorButtonEx_Group, AClickChecksOnlyThatButtonAndRepeats) {
    Group g;
    g.buttons[0]->SetCheck(TRUE);
    g.Click(1, 5);
    EXPECT_FALSE(g.buttons[0]->GetCheck());
    EXPECT_TRUE(g.buttons[1]->GetCheck());
    EXPECT_FALSE(g.buttons[2]->GetCheck());
    // Id 2 is the button with index 1.
    EXPECT_EQ(g.Clicks(2), 1);
    g.Click(1, 5);
    EXPECT_EQ(g.Clicks(2), 2); // an already checked button still clicks
    EXPECT_TRUE(g.buttons[1]->GetCheck());
}

TEST(ColorButtonEx_Paint, BarFillAndDisabledFrame) {
    Group g;
    g.buttons[0]->SetColor(Gdiplus::Color(255, 0, 200, 0));
    VexilTest::TestDib dib(320, 160);
    auto paint = [&] {
        dib.Fill(0xFF000000);
        HDC dc = dib.Dc();
        g.buttons[0]->SetUpdate(FALSE, 0);
        g.buttons[0]->Draw(dc, CRect(0, 0, 320, 160));
    };
    paint();
    const CRect rc = ButtonRect(0);
    EXPECT_TRUE(NearColor(dib.Pixel(rc.left + 7, rc.top + 16), 0xFF00C800));
    // The bar's last column is 14 and the fill starts at 15, so this pair of pixels pins the edge
    // between them.
    EXPECT_TRUE(NearColor(dib.Pixel(rc.left + 14, rc.top + 2), 0xFF00C800));
    EXPECT_TRUE(NearColor(dib.Pixel(rc.left + 15, rc.top + 2), 0xFF0F1620));
    EXPECT_TRUE(NearColor(dib.Pixel(rc.right - 5, rc.top + 2), 0xFF0F1620));
    g.buttons[0]->SetCheck(TRUE);
    g.buttons[0]->SetEnabled(FALSE);
    paint();
    // The same point showed the plain fill a moment ago; checked and disabled together turn it
    // grey.
    EXPECT_TRUE(NearColor(dib.Pixel(rc.right - 5, rc.top + 2), 0xFF808080));
}

TEST(ColorButtonEx_Edit, PressRightOfTheBarOpensTheEditorOnTheValue) {
    Group g;
    g.buttons[1]->SetShowEdit(TRUE);
    g.Click(1, 5); // on the bar: checked, no editor
    EXPECT_EQ(g.Editor(), nullptr);
    EXPECT_TRUE(g.buttons[1]->GetCheck());

    g.host.parent.notes.clear();
    g.Click(1, 60);
    HWND editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(PlacedRect(editor), g.buttons[1]->GetTextRect());
    const CRect rc = ButtonRect(1);
    const int s = g.buttons[1]->GetFontWidth();
    // The box is s + 6 high and centred in the button, then moved down by 2. With s = 12 and the
    // top at 60 it runs from 60 + 7 + 2 = 69 to 87.
    const int top = rc.top + (rc.Height() - s - 6) / 2 + 2;
    EXPECT_EQ(g.buttons[1]->GetTextRect(), CRect(rc.left + 22, top, rc.right - 2, top + s + 6));
    const DWORD style = static_cast<DWORD>(GetWindowLongW(editor, GWL_STYLE));
    EXPECT_TRUE(style & ES_NUMBER);
    EXPECT_EQ(SendMessageW(editor, EM_GETLIMITTEXT, 0, 0), 5);
    EXPECT_GE(g.host.parent.Count(DUI::MNC_EDITOPENED), 1);

    for (const wchar_t* p = L"123"; *p; ++p)
        TypeChar(editor, *p);
    // One notification for each character typed.
    EXPECT_EQ(g.host.parent.Count(DUI::MNC_TEXTCHANGED), 3);
    // Taking the focus away closes the editor and leaves its text as the button's value.
    g.host.pm().SetFocusControl(nullptr);
    EXPECT_GE(g.host.parent.Count(DUI::MNC_EDITCLOSED), 1);
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(g.buttons[1]->GetValue(), 123);
}

TEST(ColorButtonEx_Edit, FocusWithoutAPressOpensTheEditorWithTheCaretAfterTheValue) {
    Group g;
    g.buttons[2]->SetShowEdit(TRUE);
    g.buttons[2]->SetValue(42);
    g.host.pm().SetFocusControl(g.buttons[2]);
    HWND editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    DWORD from = 0, to = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // Equal ends mean that nothing is selected; 2 is the position after the two digits of 42.
    EXPECT_EQ(from, 2u);
    EXPECT_EQ(to, 2u);
    // The limit of an edit control applies to what the user types, not to WM_SETTEXT, so eleven
    // digits get in. The value must then stop at the largest int instead of wrapping.
    SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"99999999999"));
    g.host.pm().SetFocusControl(nullptr);
    EXPECT_EQ(g.buttons[2]->GetValue(), 2147483647);
}

TEST(ColorButtonEx_Edit, CheckingASiblingClosesItsEditor) {
    Group g;
    g.buttons[0]->SetShowEdit(TRUE);
    g.buttons[0]->SetCheck(TRUE);
    g.Click(0, 60);
    HWND editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(IsWindowVisible(editor));
    g.host.parent.notes.clear();
    // Checked from code, without a click or a focus change, so it is the group rule that has to
    // close the sibling's editor.
    g.buttons[1]->SetCheck(TRUE);
    EXPECT_FALSE(g.buttons[0]->GetCheck());
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_GE(g.host.parent.Count(DUI::MNC_EDITCLOSED), 1);
}

TEST(ColorButtonEx_Keys, SpaceWithTheFocusChecks) {
    Group g;
    g.buttons[0]->SetCheck(TRUE);
    g.host.pm().SetFocusControl(g.buttons[2]);
    // Cleared after the focus change, so that the notifications it may cause are not counted with
    // those of the key.
    g.host.parent.notes.clear();
    SendMessageW(g.host.hwnd(), WM_KEYDOWN, VK_SPACE, 1);
    ASSERT_FALSE(g.host.parent.notes.empty());
    // The key goes to the host window and reaches the focused button, id 3. It reports
    // MNC_KEYCHECKED with 1 in lParam and follows the group rule, so button 0 loses its check.
    EXPECT_EQ(g.host.parent.notes.back(), std::make_pair(3u, static_cast<UINT>(DUI::MNC_KEYCHECKED)));
    EXPECT_EQ(g.host.parent.lparams.back(), 1);
    EXPECT_TRUE(g.buttons[2]->GetCheck());
    EXPECT_FALSE(g.buttons[0]->GetCheck());
}

TEST(ColorButtonEx_Values, ValueTextAndTextRect) {
    DUI::ColorButtonEx button(nullptr, 1, CRect(0, 0, 200, 30), L"12a");
    // Parsing stops at the first character that isn't a digit, so 12a is 12; the title itself
    // stays as it was.
    EXPECT_EQ(button.GetValue(), 12);
    // A null text is ignored and does not clear the title.
    button.SetEditText(nullptr);
    EXPECT_EQ(button.GetTitleEx(), CString(L"12a"));
    button.SetValue(7);
    EXPECT_EQ(button.GetTitleEx(), CString(L"7"));
    const CRect custom(30, 2, 120, 28);
    button.SetTextRect(custom);
    EXPECT_EQ(button.GetTextRect(), custom);
    // An empty rectangle drops the custom one and brings back the computed place, 22 px from the
    // button's left edge.
    button.SetTextRect(CRect());
    EXPECT_EQ(button.GetTextRect().left, 22);
}

TEST(ColorButtonEx_Lifetime, DeletingAButtonWhileEditing) {
    Group g;
    g.buttons[1]->SetShowEdit(TRUE);
    g.Click(1, 60);
    HWND editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    // Removing it takes its focus first (its edit closes then); nothing comes once it is gone.
    g.panel->RemoveControl(g.buttons[1]);
    EXPECT_FALSE(IsWindow(editor));
    // Counted after the removal, which may notify by itself; pumping messages then shows that
    // nothing arrives late from the deleted button or its editor.
    const size_t notes = g.host.parent.notes.size();
    VexilTest::PumpMessages(50);
    EXPECT_EQ(g.host.parent.notes.size(), notes);
}
