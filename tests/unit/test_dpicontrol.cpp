// DPIControl: cell geometry and pixels, clicks on band and value, the value editor over ordinary and
// layered hosts, committing typed values into the stage that was opened, cancelling on ClearList, and the
// getters' answers outside the stages.
#include <gtest/gtest.h>

#include "HandleCounter.h"
#include "MDPIControl.h"
#include "test_edit_support.h"

using namespace EditTest;
using VexilTest::NearColor;

namespace {

// Drives the DPI strip inside a host window with mouse and keyboard messages and checks pixels,
// notifications and stored values. TestStrip opens up the cell geometry, and Strip builds a host
// with three stages and paints it once into a bitmap. A press on a value box opens an edit window
// over it; HideEdit or a loss of focus closes it and stores the text in the stage that was opened,
// while ClearList closes it and stores nothing. Mouse positions are given relative to the strip
// and shifted by its origin before they reach the host.
class TestStrip : public DUI::DPIControl {
public:
    TestStrip(CRect rc) : DPIControl(nullptr, kId, rc, TRUE, TRUE) {}
    static constexpr UINT kId = 61;
    CRect ValueRect(int i) { return m_items[i]->valueRect; }
    CRect CellRect(int i) { return m_items[i]->cellRect; }
    int EditIndex() const { return m_editIndex; }
};

// The origin is not 0, 0, so a mix-up of strip and host coordinates shows: strip point 30, 60 is
// host point 40, 80.
const CRect kStrip(10, 20, 410, 120); // 400 x 100

// The strip is handed to the host, and the tests do not delete it themselves. The three stages
// have different values and pure colours, so a result taken from the wrong stage is recognisable.
struct Strip {
    explicit Strip(bool layered = false) : host(layered) {
        strip = host.Add(new TestStrip(kStrip));
        strip->AddItem(800, RGB(255, 0, 0));
        strip->AddItem(1600, RGB(0, 255, 0));
        strip->AddItem(3200, RGB(0, 0, 255));
        Paint();
    }
    void Paint() {
        dib.Fill(0xFF000000);
        HDC dc = dib.Dc();
        strip->SetUpdate(FALSE, 0);
        strip->Draw(dc, CRect(0, 0, 420, 140));
    }
    // A press and release at a point of the strip (control coordinates).
    void Click(int x, int y) { host.Click(kStrip.left + x, kStrip.top + y); }
    HWND Editor() { return FindEditor(host.hwnd(), L"ValueEditWnd2"); }

    Host host;
    TestStrip* strip = nullptr;
    VexilTest::TestDib dib{420, 140};
};

} // namespace

TEST(DPIControl_Paint, CellsBandsValuesAndSelection) {
    Strip s;
    for (int i = 0; i < 3; ++i) {
        // Cells are 110 wide and start every 130, which leaves a gap of 20: stage 1 runs from 130
        // to 240.
        EXPECT_EQ(s.strip->CellRect(i), CRect(130 * i, 0, 130 * i + 110, 100));
        EXPECT_EQ(s.strip->ValueRect(i), CRect(130 * i + 24, 51, 130 * i + 89, 71));
    }
    // The same formula written out for the last stage: 2 * 130 + 24 = 284, and 65 more is 349.
    EXPECT_EQ(s.strip->ValueRect(2), CRect(284, 51, 349, 71));
    const uint32_t bands[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int i = 0; i < 3; ++i) {
        const int c = kStrip.left + 130 * i;
        EXPECT_TRUE(NearColor(s.dib.Pixel(c + 10, kStrip.top + 30), bands[i])) << i;
        EXPECT_TRUE(NearColor(s.dib.Pixel(c + 10, kStrip.top + 90), 0xFF231C14)) << i;
    }
    // Stage 0 is selected: its frame is outlined in the selection colour, the others' are not.
    EXPECT_TRUE(NearColor(s.dib.Pixel(kStrip.left + 1, kStrip.top + 60), 0xFFFF5019, 40));
    EXPECT_FALSE(NearColor(s.dib.Pixel(kStrip.left + 131, kStrip.top + 60), 0xFFFF5019, 40));
}

TEST(DPIControl_Mouse, BandReleaseSelectsTheColourStageLowerReleaseClicks) {
    Strip s;
    // Strip point 180, 20 is in cell 1 (130 to 240), up in its colour band.
    s.Click(130 + 50, 20);
    EXPECT_EQ(s.strip->GetSelectItem(), 1);
    EXPECT_EQ(s.strip->GetColorItem(), 1);
    ASSERT_FALSE(s.host.parent.notes.empty());
    EXPECT_EQ(s.host.parent.notes.back(),
              std::make_pair(TestStrip::kId, static_cast<UINT>(DUI::MNC_PARTCLICKED)));

    // Strip point 265, 90 is in cell 2 but below the value box, which ends at 71. The stage
    // becomes selected, the colour stage stays 1, and the parent gets MNC_CLICKED instead of
    // MNC_PARTCLICKED.
    s.Click(260 + 5, 90);
    EXPECT_EQ(s.strip->GetSelectItem(), 2);
    EXPECT_EQ(s.strip->GetColorItem(), 1);
    EXPECT_EQ(s.host.parent.notes.back().second, static_cast<UINT>(DUI::MNC_CLICKED));
}

TEST(DPIControl_Edit, PressOnTheValueOpensTheEditorOverIt) {
    for (bool layered : {false, true}) {
        SCOPED_TRACE(layered ? "layered" : "plain");
        Strip s(layered);
        s.Click(30, 60);
        HWND editor = s.Editor();
        ASSERT_NE(editor, nullptr);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(editor, GWL_STYLE));
        // The value box of stage 0 moves by the strip's origin to 34, 71, 99, 91. Over a layered
        // host the editor is an owned pop-up placed in screen coordinates, so another 120, 90
        // gives 154, 161, 219, 181.
        CRect expected(24, 51, 89, 71);
        expected.OffsetRect(kStrip.left, kStrip.top);
        if (layered) {
            EXPECT_TRUE(style & WS_POPUP);
            EXPECT_EQ(GetWindow(editor, GW_OWNER), s.host.hwnd());
            expected.OffsetRect(120, 90);
        } else {
            EXPECT_TRUE(style & WS_CHILD);
        }
        EXPECT_EQ(PlacedRect(editor), expected);
        EXPECT_TRUE(style & ES_NUMBER);
        EXPECT_TRUE(style & ES_CENTER);
        EXPECT_EQ(SendMessageW(editor, EM_GETLIMITTEXT, 0, 0), 5);
        EXPECT_EQ(WindowText(editor), L"800");
        DWORD from = 0, to = 0;
        SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        // Start and end are both 3, the length of "800": the caret stands behind the text and
        // nothing is selected.
        EXPECT_EQ(from, 3u);
        EXPECT_EQ(to, 3u);
        EXPECT_EQ(s.host.parent.Count(DUI::MNC_EDITOPENED), 1);
        EXPECT_EQ(s.host.pm().GetFocusControl(), s.strip);
        // Its colours are fixed.
        HDC dc = GetDC(editor);
        // Sends by hand what an edit control sends to its parent before it draws: the reply is the
        // background brush, and the text colour is set in the DC.
        const LRESULT brush = SendMessageW(s.host.hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(editor));
        LOGBRUSH lb = {};
        GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof(lb), &lb);
        EXPECT_EQ(lb.lbColor, RGB(35, 28, 20));
        EXPECT_EQ(GetTextColor(dc), RGB(255, 28, 20));
        ReleaseDC(editor, dc);
    }
}

TEST(DPIControl_Edit, TypedValueIsStoredWhenTheEditCloses) {
    Strip s;
    s.Click(30, 60);
    HWND editor = s.Editor();
    ASSERT_NE(editor, nullptr);
    for (int i = 0; i < 3; ++i)
        TypeChar(editor, L'\b');
    for (const wchar_t* p = L"1600"; *p; ++p)
        TypeChar(editor, *p);
    // Three backspaces that remove "800" and four typed digits make seven changes.
    EXPECT_EQ(s.host.parent.Count(DUI::MNC_TEXTCHANGED), 7);
    EXPECT_EQ(s.strip->GetDPIValue(0), 800); // nothing stored while typing

    int valueAtClose = -1;
    CString textAtClose;
    // Looks at the strip from inside the notification. MNC_EDITCLOSED comes before the value is
    // stored, so a handler still reads the old 800 from the stage and the new 1600 from the edit
    // text.
    s.host.parent.onNote = [&](UINT, UINT code) {
        if (code == DUI::MNC_EDITCLOSED) {
            valueAtClose = s.strip->GetDPIValue(0);
            textAtClose = s.strip->GetEditText();
        }
    };
    s.host.pm().SetFocusControl(nullptr); // the focus goes elsewhere
    EXPECT_EQ(valueAtClose, 800);
    EXPECT_EQ(textAtClose, CString(L"1600"));
    EXPECT_EQ(s.strip->GetDPIValue(0), 1600);
    EXPECT_FALSE(IsWindowVisible(editor));
}

TEST(DPIControl_Edit, CommitGoesToTheStageThatWasOpened) {
    Strip s;
    // The press on stage 0's value opens it; the release lands on stage 1.
    s.host.Send(WM_MOUSEMOVE, kStrip.left + 30, kStrip.top + 60);
    // Strip point 30, 60 lies in stage 0's value box, and the release at 150, 60 lies in cell 1.
    // The commit must follow the press, so stage 1 keeps 1600.
    s.host.Send(WM_LBUTTONDOWN, kStrip.left + 30, kStrip.top + 60, MK_LBUTTON);
    s.host.Send(WM_MOUSEMOVE, kStrip.left + 150, kStrip.top + 60, MK_LBUTTON);
    s.host.Send(WM_LBUTTONUP, kStrip.left + 150, kStrip.top + 60);
    HWND editor = s.Editor();
    ASSERT_NE(editor, nullptr);
    SetWindowTextW(editor, L"4000");
    s.strip->HideEdit();
    EXPECT_EQ(s.strip->GetDPIValue(0), 4000);
    EXPECT_EQ(s.strip->GetDPIValue(1), 1600);
}

TEST(DPIControl_Edit, ClearListCancelsAnOpenEdit) {
    Strip s;
    s.Click(30, 60);
    HWND editor = s.Editor();
    ASSERT_NE(editor, nullptr);
    // A text unlike any stored value, so a commit that should not happen would show up as 999.
    SetWindowTextW(editor, L"999");
    s.host.parent.notes.clear();
    s.strip->ClearList();
    EXPECT_EQ(s.host.parent.Count(DUI::MNC_EDITCLOSED), 1);
    EXPECT_FALSE(IsWindowVisible(editor));
    // The new stage takes index 0, the index that was being edited. If ClearList left the edit
    // pending, HideEdit or the focus change would overwrite 400 with 999.
    s.strip->AddItem(400, RGB(1, 2, 3));
    s.strip->HideEdit();
    s.host.pm().SetFocusControl(nullptr);
    EXPECT_EQ(s.strip->GetDPIValue(0), 400);
}

TEST(DPIControl_Edit, CommittedTextsTakeTheLeadingDigits) {
    // WM_SETTEXT is not bound by ES_NUMBER or the limit of five characters, so such texts can
    // reach the commit. Reading stops at the first character that is no digit, an empty text gives
    // 0, and a number too large for an int ends at 2147483647.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"", 0}, {L"99999", 99999}, {L"12a", 12}, {L"99999999999", 2147483647}, {L"800", 800}};
    for (const auto& c : cases) {
        Strip s;
        s.Click(30, 60);
        HWND editor = s.Editor();
        ASSERT_NE(editor, nullptr);
        SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.first));
        s.strip->HideEdit();
        EXPECT_EQ(s.strip->GetDPIValue(0), c.second) << static_cast<const void*>(c.first);
    }
}

TEST(DPIControl_Values, GettersOutsideTheStages) {
    TestStrip strip(kStrip);
    EXPECT_EQ(strip.GetDPIValue(0), 26000);
    strip.AddItem(800, 0x123456);
    // An index below the range answers 50 and one past the end 26000; an empty list counts as past
    // the end.
    EXPECT_EQ(strip.GetDPIValue(-1), 50);
    EXPECT_EQ(strip.GetDPIValue(1), 26000);
    EXPECT_EQ(strip.GetDPIColorValue(1), 0);
    EXPECT_EQ(strip.GetDPIColorValue(0), 0x123456);
    // Stage 5 does not exist, so this call changes nothing.
    strip.SetDPIValue(5, 1);
    strip.SetDPIValue(0, 1200);
    EXPECT_EQ(strip.GetDPIValue(0), 1200);
}

TEST(DPIControl_Lifetime, DeletingTheStripWhileEditing) {
    Strip s;
    // Counted after the host exists and before the editor does, so an equal count at the end means
    // that the editor window is gone.
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    s.Click(30, 60);
    ASSERT_NE(s.Editor(), nullptr);
    s.host.parent.notes.clear();
    // Removing the strip destroys its open editor without sending the parent a closing note.
    s.host.pm().RemoveControl(s.strip);
    EXPECT_EQ(s.Editor(), nullptr);
    EXPECT_TRUE(s.host.parent.notes.empty());
    const VexilTest::HandleCounts after = VexilTest::CountHandles();
    EXPECT_EQ(after.windows, before.windows);
}
