// MEdit with the real mouse, keyboard and focus: a click into the box opens its editor with the caret after
// the text and ends as a click; moving the focus away commits; on a layered pop-up host the editor pop-up
// takes the activation without closing the host or cancelling the press.
#include <gtest/gtest.h>

#include "MDPIControl.h"
#include "MEdit.h"
#include "MPopupWnd.h"
#include "DesktopInput.h"
#include "../unit/test_edit_support.h"

using namespace EditTest;

namespace {

void ClickAt(HWND hWnd, int x, int y) {
    VexilTest::MoveCursorToClient(hWnd, x, y);
    VexilTest::PumpMessages(30);
    VexilTest::PressAndRelease(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    VexilTest::PumpMessages(80);
}

using VexilTest::TypeText;

constexpr UINT kId = 51;
const CRect kBox(20, 30, 220, 60);

// A layered pop-up host: its controls report to it.
class PopupHost : public DUI::MPopupWnd {
public:
    std::vector<UINT> codes;
    LONG OnMessage(UINT, UINT code, UINT, LONG) override {
        codes.push_back(code);
        return 0;
    }
    int Count(UINT code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
};

} // namespace

TEST(EditDesktop, ClickIntoTheBoxOpensTheEditorAndFocusLossCommits) {
    Host host;
    SetForegroundWindow(host.hwnd());
    auto* edit = host.Add(new DUI::MEdit(nullptr, kId, kBox));
    auto* other = host.Add(new DUI::MEdit(nullptr, kId + 1, CRect(20, 100, 220, 130)));
    edit->SetTitle(L"abc");
    ClickAt(host.hwnd(), 60, 45);

    HWND editor = FindEditor(host.hwnd(), L"EditWindow");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_TRUE(edit->IsEditFocused());
    DWORD from = 0, to = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 3u);
    EXPECT_EQ(to, 3u);
    EXPECT_GE(host.parent.Count(DUI::MNC_EDITOPENED), 1);
    EXPECT_EQ(host.parent.Count(DUI::MNC_PRESSED), 1);
    ASSERT_FALSE(host.parent.notes.empty());
    EXPECT_EQ(host.parent.notes.back().second, static_cast<UINT>(DUI::MNC_CLICKED));

    TypeText(L"de");
    EXPECT_EQ(edit->GetTitleEx(), CString(L"abcde"));
    EXPECT_EQ(host.parent.Count(DUI::MNC_TEXTCHANGED), 2);

    host.parent.notes.clear();
    ClickAt(host.hwnd(), 60, 115); // into the other box: the focus moves
    int closedByFirst = 0;
    for (const auto& note : host.parent.notes)
        closedByFirst += note.first == kId && note.second == DUI::MNC_EDITCLOSED;
    EXPECT_EQ(closedByFirst, 2); // the editor's focus loss, then HideEdit
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(edit->GetTitleEx(), CString(L"abcde"));
    EXPECT_NE(FindEditor(host.hwnd(), L"EditWindow"), nullptr);
    (void)other;
}

TEST(EditDesktop, LayeredPopupHostStaysOpenAndTheClickCompletes) {
    PopupHost popup;
    HWND hWnd = popup.Create(nullptr, L"Vexil layered pop-up", WS_POPUP | WS_VISIBLE, WS_EX_LAYERED,
                             CRect(200, 200, 520, 400));
    ASSERT_NE(hWnd, nullptr);
    popup.SetLayeredWindow(TRUE);
    SetForegroundWindow(hWnd);
    VexilTest::PumpMessages(50);
    auto* edit = static_cast<DUI::MEdit*>(popup.CreateControl(L"MEdit", kId, kBox, L"tip"));
    ASSERT_NE(edit, nullptr);
    // The manager's move tracking needs a paint first to know the control under the cursor.
    ClickAt(hWnd, 60, 45);
    VexilTest::PumpMessages(100);

    ASSERT_TRUE(IsWindow(hWnd)) << "the host closed when its editor took the activation";
    HWND editor = FindEditor(hWnd, L"EditWindow");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(GetWindowLongW(editor, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetWindow(editor, GW_OWNER), hWnd);
    EXPECT_EQ(GetActiveWindow(), editor);
    EXPECT_EQ(popup.Count(DUI::MNC_PRESSED), 1);
    EXPECT_EQ(popup.Count(DUI::MNC_CLICKED), 1) << "the press was cancelled";

    TypeText(L"hi");
    EXPECT_EQ(edit->GetTitleEx(), CString(L"hi"));
    VexilTest::PumpMessages(50);
    EXPECT_TRUE(IsWindow(hWnd));
    DestroyWindow(hWnd);
}

namespace {

void PressKey(WORD vk) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = vk;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    VexilTest::PumpMessages(20);
}

} // namespace

TEST(EditDesktop, DpiValueTypedKeyByKeyIsStoredWhenTheFocusMoves) {
    Host host;
    SetForegroundWindow(host.hwnd());
    auto* strip = host.Add(new DUI::DPIControl(nullptr, 81, CRect(10, 20, 410, 120)));
    auto* other = host.Add(new DUI::MEdit(nullptr, 82, CRect(10, 150, 210, 180)));
    strip->AddItem(800, RGB(255, 0, 0));
    strip->AddItem(1600, RGB(0, 255, 0));
    UpdateWindow(host.hwnd());
    InvalidateRect(host.hwnd(), nullptr, FALSE);
    UpdateWindow(host.hwnd()); // the cells know their places after a paint
    ClickAt(host.hwnd(), 10 + 40, 20 + 60);
    HWND editor = FindEditor(host.hwnd(), L"ValueEditWnd2");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(host.pm().GetFocusControl(), strip);
    for (int i = 0; i < 3; ++i)
        PressKey(VK_BACK);
    TypeText(L"1600");
    EXPECT_EQ(host.parent.Count(DUI::MNC_TEXTCHANGED), 7);
    EXPECT_EQ(strip->GetDPIValue(0), 800);
    ClickAt(host.hwnd(), 60, 165); // the focus moves to the other control
    EXPECT_EQ(host.parent.Count(DUI::MNC_EDITCLOSED) >= 1, true);
    EXPECT_EQ(strip->GetDPIValue(0), 1600);
    (void)other;
}
