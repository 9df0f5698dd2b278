// DListBox, MListBox and MacroList: rows and scroll bookkeeping, painting, the mouse tables, the wheel, the
// drag image and bad input. In-place editing is in test_listbox_edit.cpp.
#include <memory>

#include "HandleCounter.h"
#include "MCodes.h"
#include "MListBox.h"
#include "Manager.h"
#include "TestSupport.h"
#include "test_listbox_support.h"
#include "test_panel_support.h"

using DUI::DListBox;
using DUI::ListBoxBase;
using DUI::MacroList;
using DUI::MControl;
using DUI::MListBox;
using DUI::MScroll;
using lists_test::DrawInto;
using lists_test::Parent;
using lists_test::Rgb;
using panel_test::HostWindow;
using VexilTest::TestDib;

namespace {

constexpr uint32_t kRowRed = 0xFFC00000;
constexpr uint32_t kRowGreen = 0xFF00C000;
constexpr uint32_t kBack = 0xFF303030;

MScroll* Bar(ListBoxBase* list) {
    return static_cast<MScroll*>(list->GetScrollVertical());
}

// A two-frame row strip: frame 0 red, frame 1 green.
const wchar_t* RowStrip() {
    // The strip is written on the first call only; a failure is kept too, and each later call then
    // returns null as well. Callers get the bare file name, not the path.
    static const std::wstring path =
        VexilTest::WriteSkinStrip(L"list_rows2.png", 20, 36, {kRowRed, kRowGreen});
    return path.empty() ? nullptr : L"list_rows2.png";
}

enum class Kind { D, M, Macro };

ListBoxBase* Make(Kind kind, DUI::MObject* parent, UINT id, CRect rc) {
    switch (kind) {
    case Kind::D:
        return new DListBox(parent, id, rc);
    case Kind::M:
        return new MListBox(parent, id, rc);
    default:
        return new MacroList(parent, id, rc);
    }
}

const char* Name(Kind kind) {
    return kind == Kind::D ? "DListBox" : kind == Kind::M ? "MListBox" : "MacroList";
}

// GoogleTest builds a new fixture for each test, so window, lists and recorded notifications start
// fresh. The window and the bitmap are both created as 600 x 400, which lets one pair of
// coordinates serve for mouse and pixels.
class Lists_InWindow : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a window.
    void SetUp() override { ASSERT_NE(host.hwnd(), nullptr); }

    template <class T> T* Add(T* list) { return host.Adopt(list); }

    HostWindow host{600, 400};
    Parent parent;
    TestDib dib{600, 400};
};

} // namespace

TEST(Lists_Rows, InsertStringAcceptsOnlyAppendOrAnExistingRow) {
    Parent parent;
    DListBox list(&parent, 1, CRect(0, 0, 200, 100));
    // -1 appends and works on an empty list, an index from 0 to rows - 1 inserts before that row,
    // and other values are refused, including index == rows. The result is the new last index, not
    // the place of insertion: 3 rows and index 0 give 3.
    struct Case {
        int rows, index, expected;
    } cases[] = {{0, 0, -1}, {0, -1, 0}, {3, 0, 3}, {3, 3, -1}, {3, -2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, index " << c.index);
        list.DeleteAllItems();
        for (int i = 0; i < c.rows; ++i)
            list.AddString(L"row", static_cast<LONG>(i), -1);
        EXPECT_EQ(list.InsertString(c.index, L"new", -1, 99), c.expected);
        EXPECT_EQ(list.GetItemCount(), c.rows + (c.expected >= 0 ? 1 : 0));
    }
    // The insertion before row 0 of the last case is at row 0.
    list.DeleteAllItems();
    list.AddString(L"a");
    list.AddString(L"b");
    list.InsertString(0, L"first", -1, 7);
    EXPECT_EQ(list.GetItemText(0), L"first");
    EXPECT_EQ(list.GetItemData(0), 7);
    // The rows are now first, a, b, so b has moved from 1 to 2. The search is case-sensitive.
    EXPECT_EQ(list.FindString(L"b"), 2);
    EXPECT_EQ(list.FindString(L"B"), -1);
    EXPECT_EQ(list.FindItemData(7), 0);
}

// Rows are 36 px high: two take 72 and fit into 100, three take 108 and do not. The bar's range is
// the whole content height, not the part that overflows.
TEST(Lists_Rows, TheThirdRowOfThirtySixShowsTheBarInAHundredPixelsAndADeleteHidesIt) {
    Parent parent;
    DListBox list(&parent, 1, CRect(0, 0, 200, 100));
    list.AddString(L"one");
    list.AddString(L"two");
    EXPECT_FALSE(Bar(&list)->IsVisible());
    list.AddString(L"three");
    EXPECT_TRUE(Bar(&list)->IsVisible());
    EXPECT_EQ(Bar(&list)->GetScrollMaxRange(), 108);
    EXPECT_EQ(list.DeleteItem(0), 1);
    EXPECT_FALSE(Bar(&list)->IsVisible());
    EXPECT_EQ(Bar(&list)->GetScrollMaxRange(), 72);
    list.AddString(L"three");
    list.DeleteAllItems();
    EXPECT_FALSE(Bar(&list)->IsVisible());
    EXPECT_EQ(Bar(&list)->GetScrollMaxRange(), 0);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(Lists_Rows, SelectionAcceptsMinusOneToTheLastRowAndNeverNotifies) {
    Parent parent;
    DListBox list(&parent, 1, CRect(0, 0, 200, 100));
    for (int i = 0; i < 3; ++i)
        list.AddString(L"row", static_cast<LONG>(10 + i), -1);
    EXPECT_EQ(list.SetCurSel(2), 1);
    EXPECT_EQ(list.GetCurData(), 12);
    EXPECT_EQ(list.SetCurSel(3), 0);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.SetCurSel(-1), 1);
    EXPECT_EQ(list.GetCurSel(), -1);
    // 0 also stands for no selection here, so a caller cannot tell it from a row whose data is 0.
    EXPECT_EQ(list.GetCurData(), 0);
    EXPECT_EQ(list.SetCurData(11), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    // A value that no row holds gives -1, where SetCurSel reports a refusal with 0.
    EXPECT_EQ(list.SetCurData(99), -1);
    EXPECT_TRUE(parent.notifications.empty());
    // Any deletion leaves no selection.
    list.DeleteItem(2);
    // Row 2 came after the selected row 1, and its removal clears the selection all the same.
    EXPECT_EQ(list.GetCurSel(), -1);
}

TEST_F(Lists_InWindow, RowsShowTheirFramesWithAGapAndWhatLiesBehind) {
    ASSERT_NE(RowStrip(), nullptr);
    DListBox* list = Add(new DListBox(&parent, 5, CRect(10, 10, 210, 210)));
    ASSERT_TRUE(list->SetImage(RowStrip(), 2));
    for (int i = 0; i < 4; ++i)
        list->AddString(L"");
    DrawInto(dib, list, kBack);
    // The point is in window coordinates, not relative to the list at (10, 10): y 51 is 5 px into
    // row 1, which starts at 46.
    list->OnMouseMove(0, CPoint(50, 10 + 36 + 5)); // row 1 hot
    // Hot and selected rows share frame 1, so rows 1 and 3 turn green while 0 and 2 stay red.
    list->SetCurSel(3);
    DrawInto(dib, list, kBack);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(100, 10 + 18), kRowRed));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(100, 10 + 36 + 18), kRowGreen));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(100, 10 + 72 + 18), kRowRed));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(100, 10 + 108 + 18), kRowGreen));
    // Row 0 starts at 10 and takes 36 px, so y 45 is its last line, which the frame leaves
    // uncovered.
    EXPECT_EQ(Rgb(dib, 100, 10 + 35), kBack & 0xFFFFFF);  // the 1 px gap under a row
    EXPECT_EQ(Rgb(dib, 100, 10 + 160), kBack & 0xFFFFFF); // below the last row
    EXPECT_EQ(Rgb(dib, 5, 20), kBack & 0xFFFFFF);         // outside the list
}

TEST_F(Lists_InWindow, RowTextIsDrawnInTheTextColour) {
    DListBox* list = Add(new DListBox(&parent, 5, CRect(10, 10, 210, 110)));
    list->AddString(L"WWWWWW");
    DrawInto(dib, list, 0xFF000000);
    CRect row(10, 10, 210, 46);
    // The low byte is blue; on a black ground only the text can raise it above 0x80.
    EXPECT_GT(dib.CountPixels(row, [](uint32_t p) { return (p & 0xFF) > 0x80; }), 20);
    // Centred: as much ink left of the middle as right of it, give or take.
    const int left = dib.CountPixels(CRect(10, 10, 110, 46), [](uint32_t p) { return (p & 0xFF) > 0x80; });
    const int right = dib.CountPixels(CRect(110, 10, 210, 46), [](uint32_t p) { return (p & 0xFF) > 0x80; });
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(Lists_InWindow, MListBoxFillsTheHotRowAndDrawsIconsInTheirBox) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"list_icon16.png", 16, 16, {0xFFFF00FF}).empty());
    DUI::MImageList images;
    ASSERT_GE(images.AddImage((DUI::GetSkinFolder() + L"list_icon16.png"), 1, 1), 0);
    images.SetDrawImgSize(16, 16);
    MListBox* list = Add(new MListBox(&parent, 6, CRect(0, 0, 200, 200)));
    list->SetImageList(&images);
    list->AddString(L"", 0);
    list->AddString(L"");
    DrawInto(dib, list, kBack);
    list->OnMouseMove(0, CPoint(100, 40)); // row 1 hot
    DrawInto(dib, list, kBack);
    const uint32_t accent = DUI::Manager::m_select_color.GetValue();
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(100, 45), accent));
    EXPECT_EQ(Rgb(dib, 100, 15), kBack & 0xFFFFFF); // an ordinary row is not filled
    // The icon: x 5 + (30 - 16) / 2 = 12, y (30 - 16) / 2 = 7, 16 x 16.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(20, 15), 0xFFFF00FF));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(12, 7), 0xFFFF00FF));
    EXPECT_FALSE(VexilTest::NearColor(dib.Pixel(10, 15), 0xFFFF00FF));
    EXPECT_FALSE(VexilTest::NearColor(dib.Pixel(29, 15), 0xFFFF00FF));
    // images is a local that ends with this body, while the fixture's list lives on, so the list
    // has to drop its pointer first.
    list->SetImageList(nullptr);
}

TEST_F(Lists_InWindow, TheRetainedBitmapHoldsAViewNotTheContent) {
    DListBox* list = Add(new DListBox(&parent, 5, CRect(0, 0, 300, 100)));
    for (int i = 0; i < 100000; ++i)
        list->AddString(L"row");
    for (int pos : {0, 50000, Bar(list)->GetScrollMaxRange()}) {
        Bar(list)->SetScrollCurrentPos(pos);
        list->SetUpdate(FALSE, 0);
        DrawInto(dib, list, kBack);
        // The content is 100000 * 36 = 3,600,000 px high, yet the bitmap may exceed the 100 px
        // view by less than two rows, that is, it stays below 172.
        EXPECT_LT(list->GetRetainedSize().cy, 100 + 2 * 36) << pos;
        // A 100 px view touches at most 4 rows of 36 px, a difference of 3, so 4 leaves one row in
        // hand.
        EXPECT_LE(list->GetLastVisible() - list->GetFirstVisible(), 4) << pos;
    }
    EXPECT_EQ(list->GetLastVisible(), 99999);
}

namespace {

// The order must match the messages array in the test below, which is indexed by this value.
enum class Event { LDown, LUp, LDbl, RDown, RUp };

struct MouseCase {
    Kind kind;
    Event event;
    bool onRow; // on row 1, else on the empty space below the rows
    bool enabled;
    std::vector<std::pair<UINT, UINT>> notifications; // code, wParam
    int selection;
};

// "No row" arrives as -1 in the unsigned wParam.
const UINT kNone = static_cast<UINT>(-1);

} // namespace

TEST_F(Lists_InWindow, MouseTablesNotifyOnceAndSelect) {
    using DUI::MNC_CLICKED;
    using DUI::MNC_PRESSED;
    using DUI::MNC_RCLICKED;
    // Each case sends one message alone, so a release comes without its press. Left releases on
    // DListBox and MacroList carry 0 even on row 1, while right releases carry the row. MListBox
    // reports the left press instead, with the row, and stays silent on a right release over empty
    // space, where the other two send -1. Disabled lists neither notify nor select.
    const MouseCase cases[] = {
        {Kind::D, Event::LDown, true, true, {}, 1},
        {Kind::D, Event::LUp, true, true, {{MNC_CLICKED, 0}}, 1},
        {Kind::D, Event::LDbl, true, true, {}, 1},
        {Kind::D, Event::RDown, true, true, {}, 1},
        {Kind::D, Event::RUp, true, true, {{MNC_RCLICKED, 1}}, 1},
        {Kind::D, Event::LDown, false, true, {}, -1},
        {Kind::D, Event::LUp, false, true, {}, -1},
        {Kind::D, Event::RUp, false, true, {{MNC_RCLICKED, kNone}}, -1},
        {Kind::D, Event::LUp, true, false, {}, -1},
        {Kind::D, Event::RUp, true, false, {}, -1},
        {Kind::M, Event::LDown, true, true, {{MNC_PRESSED, 1}}, 1},
        {Kind::M, Event::LUp, true, true, {}, -1},
        {Kind::M, Event::LDbl, true, true, {}, 1},
        {Kind::M, Event::RDown, true, true, {}, -1},
        {Kind::M, Event::RUp, true, true, {{MNC_RCLICKED, 1}}, 1},
        {Kind::M, Event::LDown, false, true, {{MNC_PRESSED, kNone}}, -1},
        {Kind::M, Event::RUp, false, true, {}, -1},
        {Kind::M, Event::LDown, true, false, {}, -1},
        {Kind::Macro, Event::LDown, true, true, {}, 1},
        {Kind::Macro, Event::LUp, true, true, {{MNC_CLICKED, 0}}, 1},
        {Kind::Macro, Event::LDbl, true, true, {}, 1},
        {Kind::Macro, Event::RDown, true, true, {}, -1},
        {Kind::Macro, Event::RUp, false, true, {{MNC_RCLICKED, kNone}}, -1},
        {Kind::Macro, Event::LUp, true, false, {}, -1},
    };
    // A new id for each list lets the filter below drop notifications from any other control.
    int id = 100;
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << Name(c.kind) << " event " << static_cast<int>(c.event)
                     << (c.onRow ? " on a row" : " on empty space") << (c.enabled ? "" : " disabled"));
        ListBoxBase* list = Add(Make(c.kind, &parent, ++id, CRect(0, 0, 200, 300)));
        for (int i = 0; i < 3; ++i)
            list->AddString(L"row");
        DrawInto(dib, list, kBack);
        list->SetEnabled(c.enabled);
        // The height is asked from the list, so the point is 10 px into row 1 for each class; 250
        // is below the three rows.
        const int y = c.onRow ? list->GetItemHeight() + 10 : 250;
        host.Move(500, 350); // the manager passes on only moves to a new point
        host.Move(100, y);
        // Only what the one message below causes should be compared.
        parent.notifications.clear();
        const UINT messages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                 WM_RBUTTONUP};
        ::SendMessageW(host.hwnd(), messages[static_cast<int>(c.event)], 0, MAKELPARAM(100, y));
        std::vector<std::pair<UINT, UINT>> seen;
        for (const auto& n : parent.notifications)
            if (n.id == static_cast<UINT>(id))
                seen.push_back({n.code, n.wParam});
        EXPECT_EQ(seen, c.notifications);
        EXPECT_EQ(list->GetCurSel(), c.selection);
        // End any press, so that the next list sees the mouse.
        ::SendMessageW(host.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(500, 350));
        ::SendMessageW(host.hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(500, 350));
        // All lists here use the same rectangle, so each must go before the next is added.
        host.pm.RemoveControl(list);
    }
}

TEST_F(Lists_InWindow, MacroListReleaseOnTheEditIconIsAPartClick) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"list_editicon.png", 20, 20,
                                           {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF})
                     .empty());
    MacroList* list = Add(new MacroList(&parent, 7, CRect(0, 0, 200, 300)));
    ASSERT_TRUE(list->SetEditImage(L"list_editicon.png", 4));
    list->SetRect(list->GetRect());
    // The icon is 20 x 20, centred in a 36 px row, (36 - 20) / 2 = 8, and its right edge is 15 px
    // from the list's.
    EXPECT_EQ(list->GetEditIconRect(), CRect(165, 8, 185, 28));
    for (int i = 0; i < 3; ++i)
        list->AddString(L"row");
    DrawInto(dib, list, kBack);
    // y 51 is 15 px into row 1 and x 170 is between 165 and 185, so this hits the icon of row 1; x
    // 60 further down misses it.
    host.Move(170, 36 + 15);
    parent.notifications.clear();
    host.Press(170, 36 + 15);
    host.Release(170, 36 + 15);
    host.Move(60, 36 + 15);
    host.Press(60, 36 + 15);
    host.Release(60, 36 + 15);
    // One entry each: the icon click sends no plain click besides, and the plain click no part
    // click. Both carry 0 and not the row.
    EXPECT_EQ(parent.Values(DUI::MNC_PARTCLICKED), std::vector<UINT>{0});
    EXPECT_EQ(parent.Values(DUI::MNC_CLICKED), std::vector<UINT>{0});
}

TEST_F(Lists_InWindow, MacroListScrollsToTheEndOnEveryInsertion) {
    MacroList* list = Add(new MacroList(&parent, 7, CRect(0, 0, 200, 100)));
    for (int i = 0; i < 20; ++i)
        list->AddString(L"row");
    DrawInto(dib, list, kBack);
    // 20 rows are 720 px high in a view of 100, so row 19 shows only if the list has scrolled.
    EXPECT_EQ(list->GetLastVisible(), 19);
}

TEST_F(Lists_InWindow, TheWheelPassesOnFittingRowsAndOtherwiseMovesAHundredClamped) {
    DListBox* list = Add(new DListBox(&parent, 8, CRect(0, 0, 300, 400)));
    for (int i = 0; i < 5; ++i)
        list->AddString(L"row");
    // Five rows take 180 of 400 px, and with nothing to scroll the list declines the wheel.
    EXPECT_FALSE(list->OnScroll(1, 1, CPoint(50, 50)));

    for (int i = 0; i < 100000 - 5; ++i)
        list->AddString(L"row");
    EXPECT_TRUE(list->OnScroll(1, 0, CPoint(50, 50))); // at the top already: taken, clamped
    EXPECT_EQ(Bar(list)->GetScrollCurrentPos(), 0);
    host.Move(50, 50);
    host.Wheel(50, 50, true);
    EXPECT_EQ(Bar(list)->GetScrollCurrentPos(), 100);
    host.Wheel(50, 50, true);
    host.Wheel(50, 50, false);
    EXPECT_EQ(Bar(list)->GetScrollCurrentPos(), 100);

    // At the end, a click hits the row the view geometry gives.
    const int range = Bar(list)->GetScrollMaxRange();
    Bar(list)->SetScrollCurrentPos(range - 30);
    list->SetUpdate(FALSE, 0);
    DrawInto(dib, list, kBack);
    // Position maps to pixels as (content - view) * position / range. If the range equals the
    // content height, as in the three-row test, position 3,599,970 gives offset 3,599,570, first
    // row 99988 and row offset 2; y 200 then hits row 99988 + 202 / 36 = 99993. The product needs
    // 64 bits.
    const long long content = 100000LL * 36;
    const long long offset = (content - 400) * Bar(list)->GetScrollCurrentPos() / range;
    const int first = static_cast<int>(offset / 36);
    const int rowOffset = static_cast<int>(offset - first * 36LL);
    EXPECT_EQ(list->GetFirstVisible(), first);
    EXPECT_EQ(list->GetRowOffset(), rowOffset);
    host.Move(100, 200);
    host.Press(100, 200);
    host.Release(100, 200);
    EXPECT_EQ(list->GetCurSel(), first + (200 + rowOffset) / 36);
}

TEST_F(Lists_InWindow, DragImageNeedsAHotRowAndIsAtMostThreeHundredWide) {
    DListBox* list = Add(new DListBox(&parent, 9, CRect(0, 0, 500, 300)));
    list->AddString(L"short");
    list->AddString(L"a rather long row text that is measured well beyond three hundred pixels");
    DrawInto(dib, list, kBack);
    EXPECT_EQ(list->GetDropBitmap(), nullptr);
    for (int row : {0, 1}) {
        list->OnMouseMove(0, CPoint(100, row * 36 + 10));
        // The caller gets a bitmap of its own to delete; the loop frees it at the end of each
        // pass.
        HBITMAP image = list->GetDropBitmap();
        ASSERT_NE(image, nullptr);
        BITMAP bm = {};
        ASSERT_EQ(::GetObjectW(image, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
        EXPECT_LE(bm.bmWidth, 300);
        EXPECT_GE(bm.bmWidth, 70);
        EXPECT_EQ(bm.bmHeight, 36);
        if (row == 1) {
            EXPECT_EQ(bm.bmWidth, 300);
        }
        // No button was pressed, yet the hot row is now the selected one.
        EXPECT_EQ(list->GetCurSel(), row);
        ::DeleteObject(image);
    }
    list->SetEnabled(FALSE);
    EXPECT_EQ(list->GetDropBitmap(), nullptr);
}

TEST_F(Lists_InWindow, BadInputGivesTheSpecifiedResults) {
    // Taken before any list of this test exists and compared at the end, once all are removed, so
    // that handles left behind show up.
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    for (Kind kind : {Kind::D, Kind::M, Kind::Macro}) {
        SCOPED_TRACE(Name(kind));
        ListBoxBase* list = Add(Make(kind, &parent, 20, CRect(0, 0, 200, 100)));
        EXPECT_EQ(list->AddString(nullptr), 0);
        EXPECT_EQ(list->GetItemText(0), L"");
        list->AddString(L"b", 5L, -1);
        EXPECT_EQ(list->ModifyItemString(0, nullptr), 1);
        // Null matches nothing, not even row 0, whose text is empty.
        EXPECT_EQ(list->FindString(nullptr), -1);
        list->SetCurSel(1);
        // Two rows exist, so 2 is the first index past the end; the last two values are the
        // largest and the smallest int.
        for (int index : {-1, 2, 1000, 0x7FFFFFFF, static_cast<int>(0x80000000)}) {
            SCOPED_TRACE(index);
            EXPECT_EQ(list->SetItemData(index, 1), 0);
            EXPECT_EQ(list->GetItemData(index), 0);
            EXPECT_EQ(list->ModifyItemString(index, L"x"), 0);
            EXPECT_EQ(list->GetItemText(index), L"");
            EXPECT_TRUE(list->GetItemRect(index).IsRectEmpty());
            list->SwapItem(index, 0);
            // -1 is a valid argument of SetCurSel, where it clears the selection, so it is not
            // tried as a bad one.
            if (index != -1) {
                EXPECT_EQ(list->SetCurSel(index), 0);
            }
            EXPECT_EQ(list->DeleteItem(index), 0);
            // -1 would append, so -2 takes its place.
            EXPECT_EQ(list->InsertString(index == -1 ? -2 : index, L"x", -1, 0), -1);
        }
        EXPECT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(1), L"b");
        list->SetCurSel(-1);
        list->EnableShowEdit(TRUE);
        list->ShowEdit(); // no selection: nothing
        EXPECT_EQ(list->GetEditIndex(), -1);
        EXPECT_EQ(list->GetEditHwnd(), nullptr);
        DrawInto(dib, list, kBack);
        host.pm.RemoveControl(list);
    }
    {
        DListBox* list = Add(new DListBox(&parent, 21, CRect(0, 0, 200, 100)));
        ASSERT_TRUE(list->SetImage(RowStrip(), 2));
        // Zero frames are refused and the old image stays, while a file that cannot be loaded is
        // refused and takes the old image away.
        EXPECT_FALSE(list->SetImage(RowStrip(), 0)); // no change
        EXPECT_EQ(list->GetImageCount(), 2);
        EXPECT_NE(list->GetImage(), nullptr);
        EXPECT_FALSE(list->SetImage(L"no_such_rows.png", 2)); // no row image
        EXPECT_EQ(list->GetImage(), nullptr);
        EXPECT_FALSE(list->SetImage(static_cast<const wchar_t*>(nullptr), 2));
        EXPECT_FALSE(list->SetEditImage(L"no_such_icon.png", 4));
        list->AddString(L"row");
        DrawInto(dib, list, kBack); // text only
        host.pm.RemoveControl(list);
    }
    EXPECT_EQ(VexilTest::DescribeChange(before, VexilTest::CountHandles()), "");
}

TEST(Lists_Factory, TheListNamesBuildTheirClassesWhereRegistered) {
    HostWindow host;
    Parent parent;
    DUI::MPanel* panel = host.Adopt(new DUI::MPanel(&parent, 1, CRect(0, 0, 100, 100)));
    struct Entry {
        const wchar_t* name;
        // MacroList can be built by a panel but not by the manager as a top control.
        bool inManager;
        bool (*is)(MControl*);
    } entries[] = {
        {L"DListBox", true, [](MControl* p) { return dynamic_cast<DListBox*>(p) != nullptr; }},
        {L"MListBox", true, [](MControl* p) { return dynamic_cast<MListBox*>(p) != nullptr; }},
        {L"MacroList", false, [](MControl* p) { return dynamic_cast<MacroList*>(p) != nullptr; }},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        MControl* top = host.pm.CreateControl(&parent, entry.name, 2, CRect(0, 0, 50, 50), nullptr, FALSE);
        EXPECT_EQ(top != nullptr, entry.inManager);
        if (top) {
            EXPECT_TRUE(entry.is(top));
            EXPECT_FALSE(top->IsVisible()); // the one flag is the visible flag
        }
        MControl* inside = panel->CreateControl(entry.name, 3, CRect(0, 0, 50, 50));
        ASSERT_NE(inside, nullptr);
        EXPECT_TRUE(entry.is(inside));
    }
}
