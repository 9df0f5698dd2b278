// The item lists' in-place editor: opening over the selected row, typing, committing on a press elsewhere,
// the limit of MacroList, and the editor following its row through insertions and deletions. Focus and the
// real keyboard are in tests/desktop/test_listbox_desktop.cpp.
#include "MCodes.h"
#include "MListBox.h"
#include "TestSupport.h"
#include "test_listbox_support.h"
#include "test_panel_support.h"

using DUI::DListBox;
using DUI::ListBoxBase;
using DUI::MacroList;
using lists_test::DrawInto;
using lists_test::Parent;
using panel_test::HostWindow;

namespace {

constexpr UINT kId = 40;

CString WindowText(HWND hWnd) {
    wchar_t text[256] = L"";
    ::GetWindowTextW(hWnd, text, 256);
    return text;
}

class ListEdit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(host.hwnd(), nullptr);
        list = host.Adopt(new DListBox(&parent, kId, CRect(0, 0, 300, 300)));
        Fill(list);
    }
    // Appends to what is there, so a list in use must be emptied first, as the row-following test
    // does.
    void Fill(ListBoxBase* l) {
        for (int i = 0; i < 5; ++i) {
            wchar_t text[16];
            wsprintfW(text, L"row%d", i);
            l->AddString(text);
        }
        l->EnableShowEdit(TRUE);
        DrawInto(dib, l, 0xFF303030); // rows get their rectangles
    }
    // The middle of a 36 px row in a list at the window's origin that is not scrolled: row 2 gives
    // (150, 90).
    CPoint RowPoint(int row) { return CPoint(150, row * 36 + 18); }
    // The neighbouring point comes first because the manager ignores a move to the point it
    // already has; without it, a second Send to the same place would bring no move.
    void Send(UINT msg, CPoint pt) {
        host.Move(pt.x + 1, pt.y);
        host.Move(pt.x, pt.y);
        ::SendMessageW(host.hwnd(), msg, 0, MAKELPARAM(pt.x, pt.y));
    }
    // A right press and release on the row: DListBox opens its editor there.
    void OpenOn(int row) {
        Send(WM_RBUTTONDOWN, RowPoint(row));
        Send(WM_RBUTTONUP, RowPoint(row));
    }
    // Goes straight to the editor's window, so no keyboard focus is needed, but the editor must
    // have been opened before.
    void Type(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p)
            ::SendMessageW(list->GetEditHwnd(), WM_CHAR, *p, 1);
    }
    void PressRow(int row) {
        Send(WM_LBUTTONDOWN, RowPoint(row));
        Send(WM_LBUTTONUP, RowPoint(row));
    }
    std::vector<CString> Texts() {
        std::vector<CString> texts;
        for (int i = 0; i < list->GetItemCount(); ++i)
            texts.push_back(list->GetItemText(i));
        return texts;
    }
    // lParam of the notification is the row committed. Entries pile up over a test until
    // parent.notifications is cleared.
    std::vector<LONG> Closed() {
        std::vector<LONG> rows;
        for (const auto& n : parent.notifications)
            if (n.code == DUI::MNC_EDITCLOSED && n.id == kId)
                rows.push_back(n.lParam);
        return rows;
    }

    HostWindow host{500, 400};
    Parent parent;
    VexilTest::TestDib dib{500, 400};
    DListBox* list = nullptr;
};

} // namespace

TEST_F(ListEdit, OpensOverTheRowWithItsTextAndTheCaretAtTheEndSendingNothing) {
    parent.notifications.clear();
    OpenOn(2);
    HWND editor = list->GetEditHwnd();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(::IsWindowVisible(editor));
    EXPECT_EQ(list->GetEditIndex(), 2);
    EXPECT_EQ(WindowText(editor), L"row2");
    DWORD from = 0, to = 0;
    ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // Start and end both equal the length of row2, so the caret is at the end with nothing
    // selected.
    EXPECT_EQ(from, 4u);
    EXPECT_EQ(to, 4u);
    // The row's screen rectangle less 6 px each side, a box of font size + 6 centred in the row.
    const int s = list->GetFontWidth();
    // Row 2 starts at 2 * 36 = 72. With s = 12, for example, the box is 18 high and starts at 72 +
    // 9 = 81.
    const int top = 72 + (36 - s - 6) / 2;
    RECT rc;
    ::GetWindowRect(editor, &rc);
    ::MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(CRect(rc), CRect(6, top, 294, top + s + 6));
    std::vector<UINT> codes;
    for (const auto& n : parent.notifications)
        codes.push_back(n.code);
    EXPECT_EQ(codes, std::vector<UINT>{DUI::MNC_RCLICKED}); // the release; the opening itself says nothing
}

TEST_F(ListEdit, TypingNotifiesAndAPressOnAnotherRowCommits) {
    OpenOn(2);
    parent.notifications.clear();
    Type(L"x");
    EXPECT_EQ(parent.Values(DUI::MNC_TEXTCHANGED).size(), 1u);
    // The title follows the editor at once, while the row keeps its old text until the commit.
    EXPECT_EQ(list->GetTitle(), L"row2x");
    EXPECT_EQ(list->GetItemText(2), L"row2"); // not before the commit

    PressRow(2); // the edited row: the editor stays
    EXPECT_TRUE(::IsWindowVisible(list->GetEditHwnd()));
    EXPECT_TRUE(Closed().empty());

    PressRow(0);
    EXPECT_EQ(Closed(), std::vector<LONG>{2});
    EXPECT_EQ(list->GetItemText(2), L"row2x");
    EXPECT_FALSE(::IsWindowVisible(list->GetEditHwnd()));
    EXPECT_EQ(list->GetEditIndex(), -1);

    // Reused for the next edit; an unchanged text commits nothing.
    HWND editor = list->GetEditHwnd();
    OpenOn(1);
    // Closing hides the window and keeps it, so the second edit gets the same handle.
    EXPECT_EQ(list->GetEditHwnd(), editor);
    EXPECT_EQ(WindowText(editor), L"row1");
    // The backspace restores row1, so typing alone does not count as a change: the text at closing
    // does.
    Type(L"y");
    ::SendMessageW(editor, WM_CHAR, VK_BACK, 1);
    parent.notifications.clear();
    PressRow(3);
    EXPECT_TRUE(Closed().empty());
    EXPECT_EQ(list->GetItemText(1), L"row1");
}

TEST_F(ListEdit, LosingTheFocusOrScrollingCommits) {
    OpenOn(1);
    Type(L"z");
    list->OnFocus(FALSE);
    EXPECT_EQ(Closed(), std::vector<LONG>{1});
    EXPECT_EQ(list->GetItemText(1), L"row1z");

    // Five rows fit into 300 px and the wheel would pass on; 25 rows take 900 px and can scroll.
    for (int i = 0; i < 20; ++i)
        list->AddString(L"more");
    DrawInto(dib, list, 0xFF303030);
    OpenOn(2);
    Type(L"w");
    host.Wheel(150, 100, true);
    EXPECT_EQ(Closed(), (std::vector<LONG>{1, 2}));
    EXPECT_FALSE(::IsWindowVisible(list->GetEditHwnd()));
}

TEST_F(ListEdit, TheEditorFollowsItsRow) {
    struct Case {
        const char* name;
        std::function<void(DListBox*)> change;
        std::vector<CString> texts;
        // Holds the row number after the change: the edited row 2 is at 1, 3 or 4 by then. It is
        // empty where the edited row itself was deleted, as the typed text is then dropped.
        std::vector<LONG> closed;
    } cases[] = {
        {"DeleteItem(0)", [](DListBox* l) { l->DeleteItem(0); }, {L"row1", L"row2x", L"row3", L"row4"}, {1}},
        {"InsertString(0)",
         [](DListBox* l) { l->InsertString(0, L"new", -1, 0); },
         {L"new", L"row0", L"row1", L"row2x", L"row3", L"row4"},
         {3}},
        {"DeleteItem(2)", [](DListBox* l) { l->DeleteItem(2); }, {L"row0", L"row1", L"row3", L"row4"}, {}},
        {"SwapItem(2, 4)",
         [](DListBox* l) { l->SwapItem(2, 4); },
         {L"row0", L"row1", L"row4", L"row3", L"row2x"},
         {4}},
        {"DeleteAllItems", [](DListBox* l) { l->DeleteAllItems(); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAllItems();
        Fill(list);
        OpenOn(2);
        Type(L"x");
        parent.notifications.clear();
        c.change(list);
        if (c.closed.empty()) {
            EXPECT_FALSE(::IsWindowVisible(list->GetEditHwnd()));
        }
        // Commits whatever is still open; for the two cases that delete the edited row it must add
        // nothing.
        list->OnFocus(FALSE);
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Closed(), c.closed);
    }
}

TEST_F(ListEdit, MacroListOpensOnADoubleClickAndTakesThirtyCharacters) {
    // The MacroList takes the same rectangle, so the first list has to go. Type and Texts work on
    // list and are of no use in this test.
    host.pm.RemoveControl(list);
    auto* macro = host.Adopt(new MacroList(&parent, kId + 1, CRect(0, 0, 300, 300)));
    Fill(macro);
    Send(WM_LBUTTONDBLCLK, RowPoint(1));
    HWND editor = macro->GetEditHwnd();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(::SendMessageW(editor, EM_GETLIMITTEXT, 0, 0), 30);
    EXPECT_EQ(WindowText(editor), L"row1");
    list = nullptr;
}

TEST_F(ListEdit, NothingOpensWithoutEditingASelectionOrWhileDisabled) {
    list->EnableShowEdit(FALSE);
    OpenOn(1);
    // A null handle and not just a hidden window: it is created at the first opening.
    EXPECT_EQ(list->GetEditHwnd(), nullptr);
    list->EnableShowEdit(TRUE);
    list->SetEnabled(FALSE);
    list->SetCurSel(1);
    // Row 1 is selected and editing is on, so being disabled is the only thing that can stop the
    // editor.
    list->ShowEdit();
    EXPECT_EQ(list->GetEditHwnd(), nullptr);
    list->SetEnabled(TRUE);
    list->SetCurSel(-1);
    list->ShowEdit();
    EXPECT_EQ(list->GetEditIndex(), -1);
}
