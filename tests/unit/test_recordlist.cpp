// CRecordList: the row operations and their walks, scroll geometry and hit testing, icons by type, mouse
// notifications, the in-place editor over a row, and an open editor closing before the rows change.
#include <gtest/gtest.h>

#include "HandleCounter.h"
#include "MRecordList.h"
#include "MScroll.h"
#include "test_edit_support.h"

using namespace EditTest;
using VexilTest::NearColor;

namespace {

// Row arithmetic runs on a bare TestList outside any window, while geometry, mouse and editor
// checks use List, which adds one to a Host and paints it into a bitmap. Input goes to the host as
// window messages; results come back through the notes the host's parent records, or through the
// accessors TestList opens on protected state. EditedList goes further and scrolls and
// double-clicks until an editor is open. After scrolling or changing rows, the tests call Paint
// before they read visible rows or pixels.
class TestList : public DUI::CRecordList {
public:
    static constexpr UINT kId = 71;
    explicit TestList(CRect rc) : CRecordList(nullptr, kId, rc, TRUE) {}
    int First() const { return m_firstVisible; }
    int Last() const { return m_lastVisible; }
    int RowOffset() const { return m_rowOffset; }
    DUI::MScroll* Bar() { return m_pScrollVertical; }
};

const CRect kList(10, 20, 410, 120); // 400 x 100

// The list is handed to the host and never deleted here. Host and bitmap are members, so both
// exist before the constructor body adds the list and paints.
struct List {
    explicit List(int rows = 10) {
        list = host.Add(new TestList(kList));
        for (int i = 0; i < rows; ++i)
            list->AddString(L"event", 2, 65, i * 10);
        Paint();
    }
    void Paint() {
        dib.Fill(0xFF000000);
        HDC dc = dib.Dc();
        list->SetUpdate(FALSE, 0);
        list->Draw(dc, CRect(0, 0, 420, 140));
    }
    // Coordinates are relative to the list's top left corner; the host wants window coordinates,
    // so (50, 10) is sent as (60, 30).
    void Move(int x, int y) { host.Send(WM_MOUSEMOVE, kList.left + x, kList.top + y); }
    void Press(int x, int y) {
        Move(x, y);
        host.Send(WM_LBUTTONDOWN, kList.left + x, kList.top + y, MK_LBUTTON);
        host.Send(WM_LBUTTONUP, kList.left + x, kList.top + y);
    }
    Host host;
    TestList* list = nullptr;
    VexilTest::TestDib dib{420, 140};
};

// The tests give rows distinct values, so this vector shows the row order after a move, swap or
// deletion.
std::vector<int> Values(DUI::CRecordList& list) {
    std::vector<int> values;
    for (DUI::RecordItem* item : list.GetRecordItems())
        values.push_back(item->value);
    return values;
}

} // namespace

TEST(RecordList_Rows, UpdateTimeStampWalksBackToThePartner) {
    TestList list(kList);
    list.AddString(L"a", 2, 65, 1);
    list.AddString(L"b", 2, 65, 2);
    list.AddString(L"c", 3, 65, 3);
    // The walk starts at the type 3 row and ends with the nearest type 2 row of code 65, so "b"
    // and "c" get 500 and "a" keeps 1.
    list.UpdateTimeStamp(3, 65, 500);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 500, 500}));

    TestList other(kList);
    other.AddString(L"a", 4, 1, 1);
    other.AddString(L"b", 5, 1, 2);
    other.AddString(L"c", 5, 1, 3);
    // The type 5 row in between does not stop the walk: it is written too, and the walk goes on to
    // the type 4 row.
    other.UpdateTimeStamp(5, 1, 10);
    EXPECT_EQ(Values(other), (std::vector<int>{10, 10, 10}));
}

TEST(RecordList_Rows, InsertCountsAndSelectedEvent) {
    TestList list(kList);
    list.AddString(L"a", 2, 0, 0);
    list.AddString(L"b", 1, 0, 0);
    list.AddString(L"c", 3, 0, 0);
    // The result is the row count before the insertion, not the position: 3 here although the row
    // lands at index 1.
    EXPECT_EQ(list.InsertString(1, L"new", 1, 0, 0), 3);
    CString text;
    int type = 0, code = 0, value = 0;
    list.GetRecordInfo(1, text, type, code, value);
    EXPECT_EQ(text, CString(L"new"));
    EXPECT_EQ(list.GetEventCount(), 2); // types 2, 1, 1, 3
    EXPECT_EQ(list.GetSelectEvent(), -1);
    EXPECT_EQ(list.SetCurSel(0), 1);
    EXPECT_EQ(list.GetSelectEvent(), 1);
    // With four rows the last index is 3, so 4 is just out of range and is refused with 0.
    EXPECT_EQ(list.SetCurSel(4), 0);
    EXPECT_EQ(list.SetCurSel(-2), 0);
    EXPECT_EQ(list.InsertString(-7, L"end", 2, 0, 0), 4);
    EXPECT_EQ(list.DeleteItem(9), 0);
    EXPECT_EQ(list.GetRecrodTimeStamp(9), 0);
    list.GetRecordInfo(9, text, type, code, value);
    EXPECT_EQ(text, CString(L"new")); // unchanged
}

TEST(RecordList_Rows, MovesAndSwaps) {
    TestList list(kList);
    for (int i = 0; i < 4; ++i)
        list.AddString(L"r", 2, 0, i);
    // The selection follows the moved row, to index 0 here and to the last index after MoveBottom.
    list.MoveTop(2);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(list.GetCurSel(), 0);
    list.MoveBottom(0);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(list.GetCurSel(), 3);
    list.SwapItem(0, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 1, 3, 0}));
    // An index out of range leaves the order as it was.
    list.SwapItem(0, 7);
    list.DeleteTimeStamp(1);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 0}));
}

TEST(RecordList_Scroll, HalfwayShowsRowsThreeToSixAndHitsThem) {
    List l;
    ASSERT_TRUE(l.list->Bar()->IsVisible());
    EXPECT_EQ(l.list->Bar()->GetScrollMaxRange(), 360);
    // Ten rows of 36 px are 360 px in a view of 100, so the content can travel 260 px. Position
    // 180 of 360 is half of that, 130 px: three whole rows (108) plus an offset of 22. The view
    // ends at 230, inside row 6.
    l.list->Bar()->SetScrollCurrentPos(180);
    l.Paint();
    EXPECT_EQ(l.list->First(), 3);
    EXPECT_EQ(l.list->Last(), 6);
    EXPECT_EQ(l.list->RowOffset(), 22);

    // View y 10 plus the offset of 22 is 32, still inside row 3, the first visible row.
    l.Press(50, 10);
    ASSERT_FALSE(l.host.parent.notes.empty());
    EXPECT_EQ(l.host.parent.notes.front(), std::make_pair(TestList::kId, static_cast<UINT>(DUI::MNC_PRESSED)));
    EXPECT_EQ(l.host.parent.wparams.front(), 3u);
    EXPECT_EQ(l.list->GetCurSel(), 3);
    EXPECT_EQ(l.host.parent.Count(DUI::MNC_CLICKED), 1);
}

TEST(RecordList_Mouse, EmptySpaceRightClickAndSelection) {
    List l(2); // rows 0 and 1 fill 72 px of 100
    // y 90 is below the last row, so the press reports -1 and no click follows it.
    l.Press(50, 90);
    ASSERT_EQ(l.host.parent.notes.size(), 1u);
    EXPECT_EQ(l.host.parent.notes[0].second, static_cast<UINT>(DUI::MNC_PRESSED));
    EXPECT_EQ(static_cast<int>(l.host.parent.wparams[0]), -1);
    EXPECT_EQ(l.list->GetCurSel(), -1);

    // y 40 falls in row 1, which covers 36 to 72.
    l.Move(50, 40);
    l.host.Send(WM_RBUTTONDOWN, kList.left + 50, kList.top + 40, MK_RBUTTON);
    l.host.Send(WM_RBUTTONUP, kList.left + 50, kList.top + 40);
    EXPECT_EQ(l.list->GetCurSel(), 1);
    EXPECT_EQ(l.host.parent.notes.back().second, static_cast<UINT>(DUI::MNC_RCLICKED));
    EXPECT_EQ(l.host.parent.wparams.back(), 1u);
}

TEST(RecordList_Paint, IconFrameByTypeAndSelection) {
    std::vector<uint32_t> frames;
    // Neighbouring frames differ by 30 in both red and blue, so a sampled pixel tells which frame
    // was drawn.
    for (int i = 0; i < 8; ++i)
        frames.push_back(VexilTest::Argb(255, static_cast<uint8_t>(30 * i), 200, static_cast<uint8_t>(250 - 30 * i)));
    VexilTest::WriteSkinStrip(L"record_icons.png", 10, 10, frames);
    List l(0);
    ASSERT_TRUE(l.list->SetImage(L"record_icons.png", 8));
    l.list->SetRect(kList); // places the icon
    l.list->SetRect(CRect(kList.left, kList.top, kList.right, kList.bottom + 1));
    l.list->SetRect(kList);
    l.list->AddString(L"delay", 1, 0, 5);
    l.list->AddString(L"press", 2, 0, 5);
    l.list->SetTimeStampSelect(-1);
    l.Paint();
    // Both points lie at half the height of their 36 px rows.
    const int x = kList.left + 95, y0 = kList.top + 18, y1 = kList.top + 36 + 18;
    EXPECT_TRUE(NearColor(l.dib.Pixel(x, y0), frames[6])) << std::hex << l.dib.Pixel(x, y0);
    EXPECT_TRUE(NearColor(l.dib.Pixel(x, y1), frames[2])) << std::hex << l.dib.Pixel(x, y1);
    // Selection changes the type 1 icon from frame 6 to frame 7.
    l.list->SetCurSel(0);
    l.Paint();
    EXPECT_TRUE(NearColor(l.dib.Pixel(x, y0), frames[7]));
    EXPECT_FALSE(l.list->SetImage(L"record_icons.png", 0));
    EXPECT_FALSE(l.list->SetItemImage(L"record_icons.png", 0));
}

TEST(RecordList_Faults, HeightBelowOneIsIgnored) {
    List l(3);
    l.list->SetItemHeight(0);
    l.list->SetItemHeight(-4);
    l.Paint(); // no division by zero
    // At the unchanged height of 36, three rows take 108 px, so row 2 is cut off at the bottom but
    // still counts as visible.
    EXPECT_EQ(l.list->Last(), 2);
}

namespace {

// A list with editing on and row 5 open in the editor.
struct EditedList : List {
    EditedList() : List(10) {
        list->EnableShowEdit(TRUE);
        list->Bar()->SetScrollCurrentPos(180); // rows 3 to 6 visible, row 5 at bitmap y 72
        Paint();
        // Row 5 starts at 72 - 22 = 50 in the view, so y 60 is 10 px inside it.
        Move(50, 72 - 22 + 10);
        // Windows delivers a double click as down, up, double-click, up; the same sequence is sent
        // here.
        host.Send(WM_LBUTTONDOWN, kList.left + 50, kList.top + 60, MK_LBUTTON);
        host.Send(WM_LBUTTONUP, kList.left + 50, kList.top + 60);
        host.Send(WM_LBUTTONDBLCLK, kList.left + 50, kList.top + 60, MK_LBUTTON);
        host.Send(WM_LBUTTONUP, kList.left + 50, kList.top + 60);
        // ASSERT macros cannot be used in a constructor, so each test checks this handle before
        // going on.
        editor = FindEditor(host.hwnd(), L"EditWindow");
    }
    HWND editor = nullptr;
};

} // namespace

TEST(RecordList_Edit, DoubleClickOpensTheEditorAndFocusLossClosesIt) {
    EditedList l;
    ASSERT_NE(l.editor, nullptr);
    EXPECT_EQ(l.list->GetCurSel(), 5);
    EXPECT_EQ(l.host.parent.Count(DUI::MNC_EDITOPENED), 1);
    // Row 5 is at bitmap y 72 .. 108, the view starts at 22: window y top + 50 .. top + 86.
    const int px = l.list->GetFontWidth();
    // The editor is px + 6 high and centred in the row: with px 14 it starts (36 - 14 - 6) / 2 = 8
    // px below the row's top.
    const int top = kList.top + 50 + (36 - px - 6) / 2;
    EXPECT_EQ(PlacedRect(l.editor), CRect(kList.left + 6, top, kList.left + 400 - 5 - 6, top + px + 6));
    // The editor opens empty, not with the row's "event".
    EXPECT_EQ(WindowText(l.editor), L"");

    TypeChar(l.editor, L'x');
    EXPECT_EQ(l.host.parent.Count(DUI::MNC_TEXTCHANGED), 1);
    CString atClose;
    LONG rowAtClose = -1;
    // The typed text is read inside the notification, where an application would have to fetch it.
    l.host.parent.onNote = [&](UINT, UINT code) {
        if (code == DUI::MNC_EDITCLOSED) {
            atClose = l.list->GetEditText();
            rowAtClose = l.host.parent.lparams.back();
        }
    };
    l.host.pm().SetFocusControl(nullptr);
    EXPECT_EQ(rowAtClose, 5);
    EXPECT_EQ(atClose, CString(L"x"));
    CString text;
    int type = 0, code = 0, value = 0;
    l.list->GetRecordInfo(5, text, type, code, value);
    EXPECT_EQ(text, CString(L"event")); // the application stores the text
    EXPECT_FALSE(IsWindowVisible(l.editor));
}

TEST(RecordList_Edit, RowChangesCloseTheEditorFirst) {
    using Change = void (*)(DUI::CRecordList&);
    const std::pair<const char*, Change> changes[] = {
        {"DeleteItem", [](DUI::CRecordList& list) { list.DeleteItem(0); }},
        {"InsertString", [](DUI::CRecordList& list) { list.InsertString(0, L"n", 2, 0, 0); }},
        {"DeleteTimeStamp", [](DUI::CRecordList& list) { list.DeleteTimeStamp(0); }},
        {"DeleteAllItems", [](DUI::CRecordList& list) { list.DeleteAllItems(); }},
        {"MoveTop", [](DUI::CRecordList& list) { list.MoveTop(9); }},
        {"MoveBottom", [](DUI::CRecordList& list) { list.MoveBottom(0); }},
        {"SwapItem", [](DUI::CRecordList& list) { list.SwapItem(0, 5); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        // Each change closes the editor, so each needs a fresh list with one open.
        EditedList l;
        ASSERT_NE(l.editor, nullptr);
        int countAtClose = -1;
        // Had the close come after the change, the count would be 9 after DeleteItem, 11 after
        // InsertString and 0 after DeleteAllItems.
        l.host.parent.onNote = [&](UINT, UINT code) {
            if (code == DUI::MNC_EDITCLOSED)
                countAtClose = static_cast<int>(Values(*l.list).size());
        };
        // Both vectors are cleared together because the loop below pairs them by index.
        l.host.parent.notes.clear();
        l.host.parent.lparams.clear();
        change.second(*l.list);
        ASSERT_EQ(l.host.parent.Count(DUI::MNC_EDITCLOSED), 1);
        EXPECT_EQ(countAtClose, 10); // before the change
        for (size_t i = 0; i < l.host.parent.notes.size(); ++i) {
            if (l.host.parent.notes[i].second == DUI::MNC_EDITCLOSED) {
                // The note names the row's index from before the change; MoveTop(9), for one,
                // shifts that row to 6.
                EXPECT_EQ(l.host.parent.lparams[i], 5);
            }
        }
        EXPECT_FALSE(IsWindowVisible(l.editor));
        // Taking the focus away again must not report a second close.
        l.host.pm().SetFocusControl(nullptr);
        EXPECT_EQ(l.host.parent.Count(DUI::MNC_EDITCLOSED), 1); // none after
    }
}

TEST(RecordList_Edit, ScrollingClosesTheEditor) {
    EditedList l;
    ASSERT_NE(l.editor, nullptr);
    l.host.parent.notes.clear();
    POINT pt = {kList.left + 50, kList.top + 50};
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages sent here. The
    // -120 in the high word is one notch towards the user.
    ClientToScreen(l.host.hwnd(), &pt);
    SendMessageW(l.host.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(l.host.parent.Count(DUI::MNC_EDITCLOSED), 1);
    EXPECT_FALSE(IsWindowVisible(l.editor));
}

TEST(RecordList_Lifetime, DeletingTheListWhileEditing) {
    EditedList l;
    ASSERT_NE(l.editor, nullptr);
    l.host.parent.notes.clear();
    // The list is gone after this call, so the checks use only the saved editor handle and the
    // host. Deletion destroys the editor window and sends no notification.
    l.host.pm().RemoveControl(l.list);
    EXPECT_FALSE(IsWindow(l.editor));
    EXPECT_TRUE(l.host.parent.notes.empty());
}
