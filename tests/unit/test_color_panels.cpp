// CColorPalette and CColorSelect: the children made on joining a window, the panel keeping them in step,
// its notifications, hex texts, enabling and the two swatch columns' selection rules.
#include "MCodes.h"
#include "MColorFields.h"
#include "MColorPanels.h"
#include "MEdit.h"
#include "MPicture.h"
#include "MRadioButton.h"
#include "MSpinButton.h"
#include "TestSupport.h"
#include "test_device_support.h"

using DUI::CColorButton;
using DUI::CColorPalette;
using DUI::CColorSelect;
using DUI::MEdit;
using DUI::MPalette;
using DUI::MSpinButton;
using device_test::Parent;
using panel_test::HostWindow;

namespace {

// A flat copy of a notification with an equality of its own, so that whole sequences can be
// compared in one expectation, order included.
struct Note {
    UINT id, code, wParam;
    LONG lParam;
    bool operator==(const Note& o) const {
        return id == o.id && code == o.code && wParam == o.wParam && lParam == o.lParam;
    }
};

std::vector<Note> Notes(const Parent& parent) {
    std::vector<Note> out;
    for (const auto& n : parent.notifications)
        out.push_back({n.id, n.code, n.wParam, n.lParam});
    return out;
}

// The panel makes its children when it joins a window, so they can be looked up only after Adopt.
// 620 is the field, 622 the current-colour swatch, 631 to 638 the presets, 654 to 656 the red,
// green and blue spins and 657 the hex edit.
class ColorPalette_InWindow : public ::testing::Test {
protected:
    void SetUp() override {
        panel = host.Adopt(new CColorPalette(&parent, 600, CRect(0, 0, 330, 200)));
        palette = dynamic_cast<MPalette*>(panel->GetControl(620));
        swatch = dynamic_cast<CColorButton*>(panel->GetControl(622));
        hex = dynamic_cast<MEdit*>(panel->GetControl(657));
        for (int k = 0; k < 3; ++k)
            spins[k] = dynamic_cast<MSpinButton*>(panel->GetControl(654 + k));
        // dynamic_cast gives null for a missing child or one of another type; stopping here keeps
        // the tests from using such a pointer.
        ASSERT_TRUE(palette && swatch && hex && spins[0] && spins[1] && spins[2]);
    }
    std::vector<int> Spins() const {
        return {spins[0]->GetCurValue(), spins[1]->GetCurValue(), spins[2]->GetCurValue()};
    }
    // What the hex edit's window does on a change: the text is stored and the panel hears of it.
    void Type(const wchar_t* text) {
        hex->SetEditText(text);
        panel->OnBaseMessage(657, DUI::MNC_TEXTCHANGED, 0, 0);
    }

    HostWindow host{400, 300};
    Parent parent;
    CColorPalette* panel = nullptr;
    MPalette* palette = nullptr;
    CColorButton* swatch = nullptr;
    MEdit* hex = nullptr;
    MSpinButton* spins[3] = {};
};

} // namespace

TEST_F(ColorPalette_InWindow, StartsWithTheFieldsHexTheFullSpinsAndTheCheckedSwatch) {
    // The text is RRGGBB and COLORREF is 0xBBGGRR, so the field's initial 0xFEFF33 reads 33FFFE.
    // The spins and the swatch start with values of their own and agree with the field only after
    // the first change.
    EXPECT_EQ(hex->GetTitleEx(), CString(L"33FFFE"));
    EXPECT_EQ(Spins(), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(swatch->GetColor(), 0x00E1FFu);
    EXPECT_TRUE(swatch->GetCheck());
    EXPECT_EQ(panel->GetSelectColor(), palette->GetSelectColor());
    EXPECT_EQ(palette->GetRect(), CRect(0, 27, 233, 196));
    EXPECT_EQ(palette->GetPalletHeight(), 196 - 27 - 2);
    // Presets are 20 px squares placed every 25 px, so preset 631 + k starts at x = 25 * k; the
    // last, k = 7, starts at 175.
    EXPECT_EQ(panel->GetControl(631)->GetRect(), CRect(0, 5, 20, 25));
    EXPECT_EQ(panel->GetControl(638)->GetRect(), CRect(175, 5, 195, 25));
    EXPECT_EQ(hex->GetRect(), CRect(260, 146, 320, 170));
}

TEST_F(ColorPalette_InWindow, TypedHexMovesEverythingAndIsPassedOnAfterTheColour) {
    Type(L"FF0000");
    EXPECT_EQ(Spins(), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(palette->GetSelectColor(), 0x0000FFu);
    EXPECT_EQ(swatch->GetColor(), 0x0000FFu);
    // The panel first reports the new colour under its own id 600, in lParam, and then passes on
    // the edit's message under the edit's id. A listener that reacts to the second already finds
    // the panel up to date.
    const std::vector<Note> expected = {{600, DUI::MNC_COLORCHANGED, 0, 0x0000FF}, {657, DUI::MNC_TEXTCHANGED, 0, 0}};
    EXPECT_EQ(Notes(parent), expected);

    parent.notifications.clear();
    // Text shorter than six characters changes no colour, and even the edit's own message is held
    // back.
    Type(L"FF000"); // five characters: nothing
    EXPECT_TRUE(parent.notifications.empty());
    EXPECT_EQ(swatch->GetColor(), 0x0000FFu);
}

// Each pair is read by itself and stops at the first character that isn't a hex digit: 1G, 2H and
// 3I give 1, 2 and 3, so the colour is 0x030201. A sign, a space or an x ends the number too,
// which makes -1 and a blank followed by 1 zero, not 1 or 255.
TEST_F(ColorPalette_InWindow, HexPairsTakeHexDigitsOnly) {
    struct Case {
        const wchar_t* text;
        COLORREF color;
    } cases[] = {{L"GGGGGG", 0},        {L"1G2H3I", 0x030201}, {L"-1-1-1", 0},         {L" 1 2 3", 0},
                 {L"0x0x0x", 0},        {L"ffffff", 0xFFFFFF}, {L"FF00ff", 0xFF00FF}, {L"123456", 0x563412}};
    for (const Case& c : cases) {
        parent.notifications.clear();
        Type(c.text);
        ASSERT_FALSE(parent.notifications.empty()) << c.text;
        EXPECT_EQ(static_cast<COLORREF>(parent.notifications[0].lParam), c.color) << c.text;
        // Typing must not rewrite the edit, or the user's text would change under the caret.
        EXPECT_EQ(hex->GetTitleEx(), CString(c.text)); // the text stays as typed
    }
}

TEST_F(ColorPalette_InWindow, APresetPressSetsTheSpinsBeforeItsOwnNotification) {
    host.Move(60, 15);
    host.Press(60, 15); // preset 633, 0x31FEFE
    // 0x31FEFE has blue 0x31, so red and green are 254 and blue is 49. This is checked while the
    // button is still down: the press sets the spins, not the release.
    EXPECT_EQ(Spins(), (std::vector<int>{254, 254, 49}));
    ASSERT_GE(parent.notifications.size(), 2u);
    EXPECT_EQ(Notes(parent)[0], (Note{600, DUI::MNC_COLORCHANGED, 0, 0x31FEFE}));
    EXPECT_EQ(Notes(parent)[1], (Note{633, DUI::MNC_PRESSED, 0, 0}));
    host.Release(60, 15);
    EXPECT_EQ(hex->GetTitleEx(), CString(L"FEFE31"));
}

// The field reports its change to the panel, which brings the spins and the swatch into step and
// sends one notification under its own id 600. The field's own MNC_COLORCHANGED, with id 620, must
// not reach the parent as well.
TEST_F(ColorPalette_InWindow, AFieldPressUpdatesTheOthersAndIsNotPassedOn) {
    host.Move(116, 110);
    host.Press(116, 110);
    const COLORREF color = palette->GetSelectColor();
    EXPECT_EQ(Spins(), (std::vector<int>{GetRValue(color), GetGValue(color), GetBValue(color)}));
    EXPECT_EQ(swatch->GetColor(), color);
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(Notes(parent)[0], (Note{600, DUI::MNC_COLORCHANGED, 0, static_cast<LONG>(color)}));

    // A drag on the field: the release follows the field when it moved meanwhile, then is passed on.
    host.Move(60, 60, MK_LBUTTON);
    host.Release(60, 60);
    // The field is silent while it is dragged, so the panel learns of the new colour from the
    // click on release. It must update its children and report the colour before it passes the
    // click on.
    const COLORREF dragged = palette->GetSelectColor();
    ASSERT_NE(dragged, color);
    EXPECT_EQ(Spins(), (std::vector<int>{GetRValue(dragged), GetGValue(dragged), GetBValue(dragged)}));
    const std::vector<Note> all = Notes(parent);
    // Guards the iterator arithmetic below, which needs at least two entries.
    ASSERT_GE(all.size(), 2u);
    const std::vector<Note> tail(all.end() - 2, all.end());
    const std::vector<Note> expected = {{600, DUI::MNC_COLORCHANGED, 0, static_cast<LONG>(dragged)},
                                        {620, DUI::MNC_CLICKED, dragged, 0}};
    EXPECT_EQ(tail, expected);

    // A release without a move only passes the click on.
    parent.notifications.clear();
    // The press lands where the drag ended, so the colour stays the same and no change is
    // reported.
    host.Move(60, 60);
    host.Press(60, 60);
    host.Release(60, 60);
    EXPECT_EQ(Notes(parent), (std::vector<Note>{{620, DUI::MNC_CLICKED, dragged, 0}}));
}

TEST_F(ColorPalette_InWindow, SpinChangesAndSetSelectColor) {
    // Setting the values does not bring the panel into step by itself; the message sent below
    // does. One message from the red spin is enough, since the panel reads all three: 10, 20, 30
    // become 0A141E.
    spins[0]->SetCurValue(10);
    spins[1]->SetCurValue(20);
    spins[2]->SetCurValue(30);
    panel->OnBaseMessage(654, DUI::MNC_SPINCHANGED, 0, 0);
    EXPECT_EQ(hex->GetTitleEx(), CString(L"0A141E"));
    EXPECT_EQ(swatch->GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(Notes(parent).back(), (Note{654, DUI::MNC_SPINCHANGED, 0, 0}));

    parent.notifications.clear();
    // Moves the field alone. The spins and the hex text keep the earlier colour and nothing is
    // sent. The field's whole-number hue turns 0x00FF00 into 0x00FF04.
    panel->SetSelectColor(0x00FF00);
    EXPECT_EQ(palette->GetSelectColor(), 0x00FF04u);
    EXPECT_EQ(Spins(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(hex->GetTitleEx(), CString(L"0A141E"));
    EXPECT_TRUE(parent.notifications.empty());
}

// The labels' state is recorded first and compared after both passes, so neither disabling nor
// enabling the panel may touch them, whatever state they started in.
TEST_F(ColorPalette_InWindow, DisablingReachesEveryChildButTheLabels) {
    std::vector<BOOL> labels;
    for (UINT id : {650u, 651u, 652u, 653u}) {
        ASSERT_NE(panel->GetControl(id), nullptr) << id;
        labels.push_back(panel->GetControl(id)->IsEnabled());
    }
    for (BOOL enabled : {FALSE, TRUE}) {
        panel->SetEnabled(enabled);
        for (UINT id : {620u, 622u, 631u, 638u, 654u, 655u, 656u, 657u})
            EXPECT_EQ(panel->GetControl(id)->IsEnabled(), enabled) << id;
        for (UINT k = 0; k < 4; ++k)
            EXPECT_EQ(panel->GetControl(650 + k)->IsEnabled(), labels[k]) << k;
    }
}

// This panel never joins a window, so it has no children and each call must cope without them.
// SetThumbImage answers 0 while SetImage still answers TRUE.
TEST(ColorPalette_Alone, BeforeJoiningAWindowGettersAnswerZeroAndSettersDoNothing) {
    Parent parent;
    CColorPalette panel(&parent, 600, CRect(0, 0, 330, 200));
    EXPECT_EQ(panel.GetSelectColor(), 0u);
    panel.SetSelectColor(0x123456);
    EXPECT_EQ(panel.SetThumbImage(L"img_palette_thumb.png"), 0);
    EXPECT_TRUE(panel.SetImage(L"whatever.png", 4));
    panel.SetTextColor(Gdiplus::Color(0xFF000000));
    panel.UpdateControlEx(TRUE);
    EXPECT_EQ(panel.GetControl(620), nullptr);
}

// The second panel starts at x = 400, so x = 435 is 35 px into it, on preset 632 (25 to 45). If
// the panels shared a group, this check would clear the first panel's preset. Swatch 622 stays
// checked beside a checked preset, so those two belong to different groups as well.
TEST(ColorPalette_Two, PanelsKeepSeparateGroups) {
    HostWindow host(800, 300);
    Parent parent;
    auto* first = host.Adopt(new CColorPalette(&parent, 600, CRect(0, 0, 330, 200)));
    auto* second = host.Adopt(new CColorPalette(&parent, 601, CRect(400, 0, 730, 200)));
    host.Click(10, 15);  // first panel, preset 631
    host.Click(435, 15); // second panel, preset 632
    EXPECT_TRUE(static_cast<CColorButton*>(first->GetControl(631))->GetCheck());
    EXPECT_TRUE(static_cast<CColorButton*>(second->GetControl(632))->GetCheck());
    EXPECT_TRUE(static_cast<CColorButton*>(first->GetControl(622))->GetCheck());
    EXPECT_TRUE(static_cast<CColorButton*>(second->GetControl(622))->GetCheck());
}

// The field starts 27 px down, below the bottom of a 20 px panel, so the height worked out for it
// is negative and must be raised to 1.
TEST(ColorPalette_Short, AShortPanelKeepsAPositiveFieldHeight) {
    HostWindow host(400, 300);
    Parent parent;
    auto* panel = host.Adopt(new CColorPalette(&parent, 600, CRect(0, 0, 330, 20)));
    auto* palette = static_cast<MPalette*>(panel->GetControl(620));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetPalletHeight(), 1);
    host.Click(100, 10);
}

// The swatches stand 25 px apart from y = 5, so the one at 55 has index 2. The select puts the
// index in wParam and the colour in lParam, and reports before the swatch's own press is passed
// on.
TEST(ColorSelect, ASwatchPressReportsIndexAndColourFirst) {
    HostWindow host(100, 300);
    Parent parent;
    auto* select = host.Adopt(new CColorSelect(&parent, 700, CRect(0, 0, 20, 190)));
    EXPECT_EQ(select->GetSelectColor(), 0u);
    host.Move(10, 65);
    host.Press(10, 65); // the third swatch: 55 to 75
    const std::vector<Note> expected = {{700, DUI::MNC_COLORCHANGED, 2, 0xFF0000}, {633, DUI::MNC_PRESSED, 0, 0}};
    EXPECT_EQ(Notes(parent), expected);
    host.Release(10, 65);
    EXPECT_EQ(select->GetSelectColor(), 0xFF0000u);

    parent.notifications.clear();
    // Seven swatches have the indices 0 to 6. An index past the end leaves the selection as it
    // was, while -1 clears it.
    select->SetColorIndex(7);
    EXPECT_EQ(select->GetSelectColor(), 0xFF0000u);
    select->SetColorIndex(0);
    EXPECT_EQ(select->GetSelectColor(), 0x0000FFu);
    select->SetColorIndex(-1);
    EXPECT_EQ(select->GetSelectColor(), 0u);
    select->SetSelectColor(0xFFFFFF);
    EXPECT_EQ(select->GetSelectColor(), 0xFFFFFFu);
    select->SetSelectColor(0x123456);
    // A colour that no swatch has clears the selection, and 0 is also the answer for nothing
    // selected.
    EXPECT_EQ(select->GetSelectColor(), 0u);
    EXPECT_TRUE(parent.notifications.empty());

    select->SetEnabled(FALSE);
    for (UINT id = 631; id <= 637; ++id)
        EXPECT_FALSE(select->GetControl(id)->IsEnabled()) << id;
}
