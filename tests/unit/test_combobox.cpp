// Combo boxes without their drop-down window: items and selection, bad input, the face frames, the title,
// the colour swatch, and the drop-down list's rows drawn and hit-tested on their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MComboBox.h"
#include "test_lists_support.h"

using namespace PaintTest;
using ListsTest::Brightest;
using VexilTest::NearColor;

namespace {

struct Note {
    UINT id;
    UINT code;
    UINT wParam;
    LONG lParam;
};

// The host's message face, recording notifications.
class RecordingFace : public DUI::MObject {
public:
    explicit RecordingFace(DUI::PaintManager* pm) : m_pm(pm) {}
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        notes.push_back({id, code, wParam, lParam});
        return 0;
    }
    // Repaint requests are passed on to the manager rather than recorded, so a control whose
    // parent is this face still reaches it when its state changes.
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        return m_pm->OnControlUpdate(rc, bRerender, pSender);
    }
    std::vector<Note> notes;

private:
    DUI::PaintManager* m_pm;
};

// One flat colour for each frame, in the order of the face states: 0 at rest, 1 hovered, 2
// pressed, 3 disabled. A single pixel then tells which frame was drawn.
constexpr uint32_t kFaceColors[4] = {0xFF303030, 0xFF305030, 0xFF303070, 0xFF404040};

class ComboFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(
            VexilTest::WriteSkinStrip(L"test_combo_face.png", 60, 30,
                                      {kFaceColors[0], kFaceColors[1], kFaceColors[2], kFaceColors[3]})
                .empty());
    }
    DUI::MComboBox* AddCombo(CRect rc) {
        auto* combo = host.pm().Add(new DUI::MComboBox(&face, 7, rc));
        return combo;
    }
    // The combo drawn over a dark background into a fresh DIB.
    void Paint(DUI::MControl* control) { ListsTest::PaintOnBlack(dib, control); }

    // The order of declaration matters: face takes the address of the host's manager, so host has
    // to be constructed first.
    Host host{400, 200};
    RecordingFace face{&host.pm()};
    FrameDib dib{400, 200};
};

} // namespace

// ---- items and selection ----

TEST_F(ComboFixture, InsertItemIndexRules) {
    DUI::MComboBox* combo = AddCombo(CRect(10, 10, 210, 40));
    EXPECT_EQ(combo->InsertItem(0, L"a"), -1); // an empty combo takes only -1
    EXPECT_EQ(combo->GetItemCount(), 0);
    EXPECT_EQ(combo->AddItem(L"a", 1), 0);
    EXPECT_EQ(combo->AddItem(L"b", 2), 1);
    EXPECT_EQ(combo->AddItem(nullptr, 3, nullptr), 2);
    EXPECT_EQ(combo->InsertItem(3, L"x"), -1); // the count itself is refused
    // The return value is not the place of insertion: the item goes to index 0, yet 3 comes back,
    // the last index of the four items. The others move up by one, so the item with null text goes
    // from 2 to 3 and the item with data 2 from 1 to 2.
    EXPECT_EQ(combo->InsertItem(0, L"first", 9), 3);
    EXPECT_EQ(combo->GetItemText(0), CString(L"first"));
    EXPECT_EQ(combo->GetItemText(3), CString(L""));
    EXPECT_EQ(combo->GetItemData(3), 3);
    EXPECT_EQ(combo->FindData(2), 2);
    EXPECT_EQ(combo->FindData(42), -1);
}

TEST_F(ComboFixture, SelectionSetsTheTitleAndNeverNotifies) {
    DUI::MComboBox* combo = AddCombo(CRect(10, 10, 210, 40));
    combo->AddItem(L"one", 10);
    combo->AddItem(L"two", 20);
    EXPECT_TRUE(combo->SetCurSel(1));
    EXPECT_EQ(combo->GetTitle(), CString(L"two"));
    EXPECT_EQ(combo->GetCurData(), 20);
    EXPECT_TRUE(combo->SelectData(10));
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_FALSE(combo->SelectData(30));
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_TRUE(combo->SetItemText(0, CString(L"uno")));
    EXPECT_EQ(combo->GetTitle(), CString(L"uno")); // the selected item's text follows
    EXPECT_TRUE(combo->SetItemText(1, CString(L"dos")));
    EXPECT_EQ(combo->GetTitle(), CString(L"uno"));
    // Here -1 is a valid argument that means no selection. The data then reads 0, which a caller
    // can't tell apart from a selected item whose data is 0.
    EXPECT_TRUE(combo->SetCurSel(-1));
    EXPECT_TRUE(combo->GetTitle().IsEmpty());
    EXPECT_EQ(combo->GetCurData(), 0);
    EXPECT_TRUE(face.notes.empty());
}

// DeleteItem and DelAllItems differ in what they do to the selection: removing one item leaves
// index and title alone, even when it is the selected one, while removing all of them resets both.
TEST_F(ComboFixture, DeletingLeavesTheSelectionAndAStaleOneReadsNoData) {
    DUI::MComboBox* combo = AddCombo(CRect(10, 10, 210, 40));
    combo->AddItem(L"a", 1);
    combo->AddItem(L"b", 2);
    combo->AddItem(L"c", 3);
    ASSERT_TRUE(combo->SetCurSel(2));
    EXPECT_TRUE(combo->DeleteItem(-1));
    EXPECT_EQ(combo->GetItemCount(), 3);
    EXPECT_TRUE(combo->DeleteItem(2));
    // Index and title stay; the data read through the stale index is 0, not memory past the items.
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetTitle(), CString(L"c"));
    EXPECT_EQ(combo->GetCurData(), 0);
    EXPECT_TRUE(combo->DelAllItems());
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_TRUE(combo->GetTitle().IsEmpty());
    EXPECT_EQ(combo->GetItemCount(), 0);
}

// The name becomes the last part of the test's name, so it has to be unique in the list and made
// of letters, digits and underscores.
struct BadIndexCase {
    const char* name;
    int index;
};

class ComboBadIndex : public ComboFixture, public testing::WithParamInterface<BadIndexCase> {};

TEST_P(ComboBadIndex, GivesTheFailureValueAndChangesNothing) {
    DUI::MComboBox* combo = AddCombo(CRect(10, 10, 210, 40));
    combo->AddItem(L"a", 1);
    combo->AddItem(L"b", 2);
    ASSERT_TRUE(combo->SetCurSel(1));
    const int i = GetParam().index;
    EXPECT_FALSE(combo->SetCurSel(i));
    EXPECT_FALSE(combo->SetItemData(i, 5));
    EXPECT_EQ(combo->GetItemData(i), 0);
    EXPECT_FALSE(combo->SetItemText(i, CString(L"x")));
    EXPECT_EQ(combo->GetItemText(i), CString(L""));
    if (i != -1) {
        EXPECT_FALSE(combo->DeleteItem(i));
    }
    EXPECT_EQ(combo->GetItemCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetTitle(), CString(L"b"));
}

// With two items, 2 is the first index past the end and -2 the first one below the special value
// -1; 1000 and INT_MIN lie far outside on either side. -1 itself is left out because SetCurSel(-1)
// succeeds.
INSTANTIATE_TEST_SUITE_P(, ComboBadIndex,
                         testing::Values(BadIndexCase{"Count", 2}, BadIndexCase{"Far", 1000},
                                         BadIndexCase{"MinusTwo", -2}, BadIndexCase{"Min", INT_MIN}),
                         [](const testing::TestParamInfo<BadIndexCase>& info) { return info.param.name; });

TEST_F(ComboFixture, NullStringsAndMissingImages) {
    DUI::MComboBox* combo = AddCombo(CRect(10, 10, 210, 40));
    EXPECT_EQ(combo->AddItem(nullptr), 0);
    EXPECT_EQ(combo->GetItemText(0), CString(L""));
    EXPECT_TRUE(combo->SetBackImage(nullptr));
    EXPECT_FALSE(combo->SetImage(L"no_such_combo_face.png", 4));
    EXPECT_EQ(combo->GetImage(), nullptr);
    Paint(combo); // no image: the background only, no crash
    EXPECT_TRUE(NearColor(dib.Pixel(100, 25), 0xFF000000));

    DUI::MComboBox orphan(nullptr, 1, CRect(0, 0, 0, 0));
    EXPECT_FALSE(orphan.SetImage(L"test_combo_face.png", 4)); // no manager
    EXPECT_TRUE(orphan.SetCurSel(-1));
    orphan.OnMessage(DUI::MID_DROPDOWN, DUI::MNC_CLICKED, 0, 0); // opening without a window: nothing to crash
}

// ---- the face ----

TEST_F(ComboFixture, FaceShowsTheFrameOfEachState) {
    DUI::MComboBox* combo = AddCombo(CRect(10, 10, 210, 40));
    ASSERT_TRUE(combo->SetImage(L"test_combo_face.png", 4));
    const CPoint centre(110, 25);
    Paint(combo);
    EXPECT_TRUE(NearColor(dib.Pixel(centre.x, centre.y), kFaceColors[0]));

    EXPECT_TRUE(combo->OnMouseMove(0, centre));
    EXPECT_EQ(combo->GetFaceState(), 1);
    Paint(combo);
    EXPECT_TRUE(NearColor(dib.Pixel(centre.x, centre.y), kFaceColors[1]));

    combo->OnLButtonDown(0, centre);
    EXPECT_EQ(combo->GetFaceState(), 2);
    Paint(combo);
    EXPECT_TRUE(NearColor(dib.Pixel(centre.x, centre.y), kFaceColors[2]));

    combo->OnMouseMove(0, CPoint(300, 150)); // pressed: a move keeps the state
    EXPECT_EQ(combo->GetFaceState(), 2);
    // The release point decides the next state: outside, the combo goes back to rest and not to
    // hover.
    combo->OnLButtonUp(0, CPoint(300, 150)); // released outside: nothing opens
    EXPECT_EQ(combo->GetFaceState(), 0);

    combo->SetEnabled(FALSE);
    EXPECT_EQ(combo->GetFaceState(), 3);
    Paint(combo);
    EXPECT_TRUE(NearColor(dib.Pixel(centre.x, centre.y), kFaceColors[3]));
    EXPECT_FALSE(combo->OnMouseMove(0, centre)); // disabled: no hover
    combo->SetEnabled(TRUE);
    EXPECT_EQ(combo->GetFaceState(), 0);
    EXPECT_TRUE(face.notes.empty()); // the face states never notify
}

namespace {

// A face strip of four 60 x 20 frames: a 6-pixel red left edge, a 39-pixel blue right edge, green between;
// the top and bottom 6 rows of the middle are yellow.
std::wstring WriteBorderedFace() {
    // Red, blue and yellow mark the borders that must keep their size when the face is stretched,
    // green the part that may grow. Columns 0 to 5 are red, 21 to 59 blue and 6 to 20 the middle,
    // whose rows 6 to 13 are green.
    const std::wstring path = VexilTest::GetExeFolder() + L"skins\\theme1\\test_combo_bordered.png";
    Gdiplus::Bitmap bitmap(240, 20, PixelFormat32bppARGB);
    for (int x = 0; x < 240; ++x)
        for (int y = 0; y < 20; ++y) {
            // Working with the position inside a frame makes all four frames alike, so the test
            // does not depend on which state is drawn.
            const int fx = x % 60;
            Gdiplus::ARGB c = 0xFF00C000;
            if (fx < 6)
                c = 0xFFC00000;
            else if (fx >= 60 - 39)
                c = 0xFF0000C0;
            else if (y < 6 || y >= 14)
                c = 0xFFC0C000;
            bitmap.SetPixel(x, y, Gdiplus::Color(c));
        }
    const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    bitmap.Save(path.c_str(), &png, nullptr);
    return path;
}

} // namespace

// The 60 x 20 frame is stretched to 300 x 40. With the margins kept, blue starts at 300 - 39 =
// 261, so 259 is still green and 263 is blue. A plain stretch by five would widen the red edge to
// 30 and make pixel 8 red.
TEST_F(ComboFixture, FaceKeepsItsNineGridMarginsWhateverSetShowModeMIDRecords) {
    WriteBorderedFace();
    DUI::MComboBox* combo = AddCombo(CRect(0, 0, 300, 40));
    ASSERT_TRUE(combo->SetImage(L"test_combo_bordered.png", 4));
    // The first pass checks the margins as they are at the start, the second after SetShowModeMID
    // has recorded zeros, which must not alter the drawing.
    for (int pass = 0; pass < 2; ++pass) {
        Paint(combo);
        EXPECT_TRUE(NearColor(dib.Pixel(3, 20), 0xFFC00000)) << pass;        // left edge, 6 wide
        EXPECT_TRUE(NearColor(dib.Pixel(8, 20), 0xFF00C000)) << pass;        // the stretched centre
        EXPECT_TRUE(NearColor(dib.Pixel(300 - 41, 20), 0xFF00C000)) << pass; // ... up to the right edge
        EXPECT_TRUE(NearColor(dib.Pixel(300 - 37, 20), 0xFF0000C0)) << pass; // right edge, 39 wide
        EXPECT_TRUE(NearColor(dib.Pixel(150, 3), 0xFFC0C000)) << pass;       // top edge, 6 high
        EXPECT_TRUE(NearColor(dib.Pixel(150, 36), 0xFFC0C000)) << pass;      // bottom edge, 6 high
        EXPECT_TRUE(combo->SetShowModeMID(0, 0, 0, 0));
    }
}

TEST_F(ComboFixture, TitleIsGreyWhenDisabledAndRecentredWithTheRectangle) {
    DUI::MComboBox* combo = AddCombo(CRect(10, 10, 210, 50));
    ASSERT_TRUE(combo->SetImage(L"test_combo_face.png", 4));
    combo->SetFont(L"Liberation Sans", 16, Gdiplus::FontStyleBold);
    combo->AddItem(L"WWWW");
    combo->SetCurSel(0);
    // The text rectangle is relative to the combo and 3 smaller on each side: 200 x 40 gives 3, 3,
    // 197, 37. The later SetRect to 100 x 20 computes it anew as 3, 3, 97, 17, while SetTextRect
    // is taken as given.
    EXPECT_EQ(combo->GetTextRect(), CRect(3, 3, 197, 37));
    Paint(combo);
    const CRect title(60, 15, 160, 45);
    EXPECT_GT(Brightest(dib, title), 0xE0); // white
    combo->SetEnabled(FALSE);
    Paint(combo);
    const int grey = Brightest(dib, title);
    // The disabled frame itself is 0x40 in each channel, so a value above 0x70 has to come from
    // the text, and one below 0x90 rules out white.
    EXPECT_GT(grey, 0x70);
    EXPECT_LT(grey, 0x90); // 0x808080 at most

    combo->SetRect(CRect(10, 10, 110, 30));
    EXPECT_EQ(combo->GetTextRect(), CRect(3, 3, 97, 17));
    combo->SetTextRect(CRect(0, 0, 5, 5));
    EXPECT_EQ(combo->GetTextRect(), CRect(0, 0, 5, 5));
}

TEST_F(ComboFixture, FactoryBuildsTheComboForBothTablesAndTheListForTheManagerOnly) {
    DUI::MControl* combo = host.pm().CreateControl(&face, L"MComboBox", 3, CRect(0, 0, 100, 20));
    // A dynamic_cast of a null pointer gives null, so this one check covers both a refused name
    // and an object of the wrong type.
    EXPECT_NE(dynamic_cast<DUI::MComboBox*>(combo), nullptr);
    DUI::MControl* list =
        host.pm().CreateControl(&face, L"CComboBoxList", 4, CRect(0, 0, 100, 20), nullptr, TRUE, FALSE);
    ASSERT_NE(dynamic_cast<DUI::CComboBoxList*>(list), nullptr);
    EXPECT_TRUE(list->IsVisible());

    auto* panel = host.pm().Add(new DUI::MPanel(&face, 5, CRect(0, 0, 300, 200)));
    EXPECT_NE(dynamic_cast<DUI::MComboBox*>(panel->CreateControl(L"MComboBox", 6, CRect(0, 0, 100, 20))),
              nullptr);
    EXPECT_EQ(panel->CreateControl(L"CComboBoxList", 7, CRect(0, 0, 100, 20)), nullptr);
}

// ---- the drop-down list on its own ----

namespace {

// The list gets the recording face as its parent directly, with no drop-down window between them,
// so its clicks can be read from face.notes.
class ListFixture : public ComboFixture {
protected:
    DUI::CComboBoxList* AddList(int rows, CRect rc = CRect(3, 6, 203, 246)) {
        auto* list = host.pm().Add(new DUI::CComboBoxList(&face, DUI::MID_DROPLIST, rc));
        for (int i = 0; i < rows; ++i)
            list->AddItem(L"Row", i);
        return list;
    }
};

} // namespace

// Eight rows of 30 give 240, which fits the view; the ninth brings 270. The range of the bar is
// that full height and not the 30 that overflow. The bar exists before it is shown, so the same
// pointer serves both halves of the test.
TEST_F(ListFixture, BarAppearsFromTheNinthRowWithTheRowsHeightAsRange) {
    DUI::CComboBoxList* list = AddList(8);
    DUI::MScroll* bar = static_cast<DUI::MScroll*>(list->GetScrollVertical());
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(list->GetListHeight(), 240);
    list->AddItem(L"ninth");
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->GetScrollMaxRange(), 270);
    EXPECT_EQ(list->GetItemCount(), 9);
}

// Row rectangles are filled in by painting and the mouse calls look them up, so Paint has to come
// before the first move or press.
TEST_F(ListFixture, RowsAreWhiteWhateverSetTextColorSaysAndHitTestedByTheLastPaint) {
    DUI::CComboBoxList* list = AddList(3, CRect(3, 6, 203, 96));
    list->SetFont(L"Liberation Sans", 16, Gdiplus::FontStyleBold);
    list->SetTextColor(Gdiplus::Color(0xFFFF0000));
    Paint(list);
    // Text ink is white on the dark back; nothing is red.
    EXPECT_GT(Brightest(dib, CRect(3, 6, 60, 36)), 0xE0);
    // High red with low blue catches the red that was asked for, while white ink has high blue and
    // is not counted.
    EXPECT_EQ(dib.Count(CRect(3, 6, 203, 96),
                        [](uint32_t p) { return ((p >> 16) & 0xFF) > 0x80 && (p & 0xFF) < 0x40; }),
              0);
    // Row 1 starts one row height below the top, at 6 + 30 = 36, and ends at 66. Its right edge is
    // 198, 5 short of the list's own 203.
    EXPECT_EQ(list->GetItem(1).rowRect, CRect(3, 36, 198, 66));
    EXPECT_EQ(list->GetFirstVisible(), 0);
    EXPECT_EQ(list->GetLastVisible(), 2);

    EXPECT_TRUE(list->OnMouseMove(0, CPoint(50, 50)));
    EXPECT_EQ(list->GetHotItem(), 1);
    list->OnLButtonDown(0, CPoint(50, 50));
    EXPECT_EQ(list->GetSelItem(), 1);
    // The click goes out on release, and the single note shows that neither the move nor the press
    // sent anything. wParam carries the row, lParam the mark of a drop-down list as the source.
    list->OnLButtonUp(0, CPoint(50, 50));
    ASSERT_EQ(face.notes.size(), 1u);
    EXPECT_EQ(face.notes[0].id, DUI::MID_DROPLIST);
    EXPECT_EQ(face.notes[0].code, static_cast<UINT>(DUI::MNC_CLICKED));
    EXPECT_EQ(face.notes[0].wParam, 1u);
    EXPECT_EQ(face.notes[0].lParam, static_cast<LONG>(DUI::MNC_FROM_DROPLIST));
    list->OnMouseMove(0, CPoint(300, 150));
    EXPECT_EQ(list->GetHotItem(), -1);
}

TEST_F(ListFixture, AnEmptyListPicksNothing) {
    DUI::CComboBoxList* list = AddList(0, CRect(3, 6, 203, 6));
    Paint(list);
    EXPECT_FALSE(list->OnMouseMove(0, CPoint(50, 6)));
    list->OnLButtonDown(0, CPoint(50, 6));
    list->OnLButtonUp(0, CPoint(50, 6));
    EXPECT_TRUE(face.notes.empty());
    EXPECT_EQ(list->DelAllItems(), 0);
}

TEST_F(ListFixture, ANotchMovesSixLineStepsAndRowsThatFitDoNotScroll) {
    DUI::CComboBoxList* list = AddList(12);
    DUI::MScroll* bar = static_cast<DUI::MScroll*>(list->GetScrollVertical());
    const int step = bar->GetScrollLineSize();
    EXPECT_TRUE(list->OnScroll(1, 1, CPoint(50, 50)));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 6 * step);
    EXPECT_TRUE(list->OnScroll(1, 0, CPoint(50, 50)));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
    EXPECT_TRUE(list->OnScroll(1, 0, CPoint(50, 50)));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0); // clamped

    // Scrolled to the end: the last row is drawn and the view begins inside a row.
    bar->SetScrollCurrentPos(bar->GetScrollMaxRange());
    Paint(list);
    // Twelve rows are 360 high in a view of 240, so 120 is scrolled off, rows 0 to 3, and row 4 is
    // the first in view.
    EXPECT_EQ(list->GetLastVisible(), 11);
    EXPECT_EQ(list->GetFirstVisible(), 4);

    DUI::CComboBoxList* small = AddList(3, CRect(3, 6, 203, 96));
    // Three rows of 30 fill the 90 of this list exactly; with nothing to scroll, the call returns
    // FALSE.
    EXPECT_FALSE(small->OnScroll(1, 1, CPoint(50, 50)));
}

// ---- the colour swatch ----

TEST_F(ComboFixture, ColorComboPressesAndClicksWithZeroParameters) {
    auto* swatch = host.pm().Add(new DUI::CColorCombo(&face, 9, CRect(20, 20, 80, 50)));
    swatch->SetAreaColor(Gdiplus::Color(0xFF2080E0));
    // The hover that comes first sends nothing, so the two notes below belong to the press and the
    // release. A release inside ends in hover, state 1, and not at rest.
    swatch->OnMouseMove(0, CPoint(50, 35));
    swatch->OnLButtonDown(0, CPoint(50, 35));
    EXPECT_EQ(swatch->GetFaceState(), 2);
    swatch->OnLButtonUp(0, CPoint(50, 35));
    EXPECT_EQ(swatch->GetFaceState(), 1);
    ASSERT_EQ(face.notes.size(), 2u);
    EXPECT_EQ(face.notes[0].code, static_cast<UINT>(DUI::MNC_PRESSED));
    EXPECT_EQ(face.notes[1].code, static_cast<UINT>(DUI::MNC_CLICKED));
    for (const Note& n : face.notes) {
        EXPECT_EQ(n.id, 9u);
        EXPECT_EQ(n.wParam, 0u);
        EXPECT_EQ(n.lParam, 0);
    }
    Paint(swatch);
    EXPECT_TRUE(NearColor(dib.Pixel(50, 35), 0xFF2080E0));
    EXPECT_TRUE(NearColor(dib.Pixel(20, 35), 0xFF050505)); // dark outline

    // Released outside after a press: the pressed state stays.
    swatch->OnLButtonDown(0, CPoint(50, 35));
    swatch->OnLButtonUp(0, CPoint(200, 150));
    EXPECT_EQ(swatch->GetFaceState(), 2);
}

TEST_F(ComboFixture, DisabledColorComboSendsNothingAndIsCrossedInRed) {
    auto* swatch = host.pm().Add(new DUI::CColorCombo(&face, 9, CRect(20, 20, 80, 50), TRUE, FALSE));
    swatch->SetEnabled(TRUE);
    swatch->SetEnabled(FALSE);
    EXPECT_EQ(swatch->GetFaceState(), 3);
    swatch->OnLButtonDown(0, CPoint(50, 35));
    swatch->OnLButtonUp(0, CPoint(50, 35));
    EXPECT_TRUE(face.notes.empty());
    Paint(swatch);
    EXPECT_TRUE(NearColor(dib.Pixel(20, 25), 0xFF808080)); // grey outline
    // The diagonal runs from the bottom-left to the top-right corner.
    const int reds = dib.Count(CRect(20, 20, 80, 50), [](uint32_t p) {
        // The limit on green keeps the yellow of the swatch out of the count, as yellow has full
        // red and full green.
        return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
    });
    // The line climbs 30 rows, so it has about 30 pixels or more; the limit of 25 leaves room for
    // a few that are blended or covered.
    EXPECT_GE(reds, 25);
    // At x = 30 the diagonal is at y = 50 - 10 * 30 / 60 = 45, so this pixel lies 20 rows above
    // it.
    EXPECT_TRUE(NearColor(dib.Pixel(30, 25), 0xFFFFFF00)); // the default swatch colour off the diagonal
}

TEST_F(ComboFixture, ColorComboImageNeedsAManagerAndIsNotDrawn) {
    DUI::CColorCombo loose(nullptr, 1, CRect(0, 0, 10, 10));
    EXPECT_FALSE(loose.SetImage(L"test_combo_face.png", 4));
    auto* swatch = host.pm().Add(new DUI::CColorCombo(&face, 9, CRect(20, 20, 80, 50)));
    EXPECT_FALSE(swatch->SetImage(L"no_such_swatch.png", 4));
    EXPECT_TRUE(swatch->SetImage(L"test_combo_face.png", 4));
    EXPECT_NE(swatch->GetImage(), nullptr);
    swatch->SetAreaColor(Gdiplus::Color(0xFF10F010));
    Paint(swatch);
    EXPECT_TRUE(NearColor(dib.Pixel(50, 35), 0xFF10F010));
}
