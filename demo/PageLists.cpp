// Lists and tabs: a sliding tab control whose pages hold a skinned, editable DListBox of 10,000 rows, an
// MListBox with icons and a MacroList in a panel; a vertical tab strip beside it.
#include <cmath>

#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MArea.h"
#include "MCodes.h"
#include "MListBox.h"
#include "MTabCtrl.h"
#include "Manager.h"

namespace Gallery {

namespace {

// The page ids 10 to 12 are computed as kIdPageRows + i in BuildListsPage, so those three must
// stay consecutive and in tab order.
enum : UINT {
    kIdTabs = 1,
    kIdSideTabs = 2,
    kIdPageRows = 10,
    kIdPageIcons = 11,
    kIdPageMacro = 12,
    kIdRows = 20,
    kIdIcons = 21,
    kIdIconsDisabled = 22,
    kIdMacroPanel = 23,
    kIdMacro = 24,
    kIdBack = 40,
};

// Used both for drawing the tab icons and for sizing the tab controls, so the strips and the
// layout change together.
constexpr int kTabIconWidth = 64;
constexpr int kTabIconHeight = 40;
constexpr int kIconSize = 18;

const Gdiplus::Color kTextColor(255, 0x2A, 0x33, 0x45);
const Gdiplus::Color kAccent(255, 0x2D, 0x6C, 0xDF);
const Gdiplus::Color kIdle(255, 0x8A, 0x94, 0xA6);

// A glyph per tab: 0 rows, 1 a picture, 2 a record dot. Frame 0 idle, 1 hovered or selected (across),
// 2 selected (down).
void DrawTabGlyph(Gdiplus::Graphics& g, int glyph, int frame, const Gdiplus::RectF& rc) {
    const Gdiplus::Color color = frame == 0   ? kIdle
                                 : frame == 1 ? kAccent
                                              : Gdiplus::Color(255, 0x1B, 0x4A, 0xA8);
    // Only the active frames get the tint. Its alpha of 40 out of 255 lets the background show
    // through, and in a 64 x 40 frame it covers 56 x 36.
    if (frame > 0)
        FillRoundRect(g, Gdiplus::Color(40, 0x2D, 0x6C, 0xDF), rc.X + 4, rc.Y + 2, rc.Width - 8,
                      rc.Height - 4, 6);
    Gdiplus::SolidBrush brush(color);
    const float cx = rc.X + rc.Width / 2;
    const float cy = rc.Y + rc.Height / 2;
    switch (glyph) {
    case 0:
        // Three bars, each 4 px high and 7 px apart, with tops at cy - 9, cy - 2 and cy + 5. The
        // last ends at cy + 9, so the group is centred and as tall as the other two glyphs.
        for (int i = 0; i < 3; ++i)
            g.FillRectangle(&brush, cx - 12, cy - 9 + i * 7.0f, 24.0f, 4.0f);
        break;
    case 1:
        g.FillRectangle(&brush, cx - 12, cy - 9, 24.0f, 18.0f);
        break;
    default:
        g.FillEllipse(&brush, cx - 9, cy - 9, 18.0f, 18.0f);
        break;
    }
}

// Writes the images that the builders below load by name. In each step the WriteStrip call stands
// to the left of && ok, so it runs even after an earlier failure; with the operands swapped, one
// failure would skip the rest.
bool WriteListsSkins() {
    bool ok = true;
    const wchar_t* tabIcons[] = {L"lists_tab_rows.png", L"lists_tab_icons.png", L"lists_tab_macro.png"};
    for (int glyph = 0; glyph < 3; ++glyph) {
        ok = WriteStrip(tabIcons[glyph], kTabIconWidth, kTabIconHeight, 3,
                        [glyph](Gdiplus::Graphics& g, int frame, const Gdiplus::RectF& rc) {
                            DrawTabGlyph(g, glyph, frame, rc);
                        }) &&
             ok;
    }
    // Row strip: a dark slate row, and the accent for the hot and the selected row.
    ok = WriteStrip(L"lists_rows.png", 240, 36, 2,
                    [](Gdiplus::Graphics& g, int frame, const Gdiplus::RectF& rc) {
                        // Frame 0 is the slate row and the other frame is the accent. DListBox and
                        // MacroList share this strip on the page, so a change shows in both.
                        FillRoundRect(g, frame == 0 ? Gdiplus::Color(255, 0x34, 0x3C, 0x4C) : kAccent, rc.X,
                                      rc.Y, rc.Width, rc.Height, 4);
                    }) &&
         ok;
    // The macro list's edit icon: four frames of a small pen.
    ok = WriteStrip(L"lists_edit.png", 16, 16, 4,
                    [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
                        Gdiplus::Pen pen(Gdiplus::Color(255, 0xB8, 0xD3, 0xEF), 2.5f);
                        g.DrawLine(&pen, rc.X + 3, rc.Y + rc.Height - 3, rc.X + rc.Width - 3, rc.Y + 3);
                    }) &&
         ok;
    // Row icons: coloured discs.
    const Gdiplus::Color discs[] = {
        Gdiplus::Color(255, 0x23, 0x9B, 0x6A), Gdiplus::Color(255, 0xF0, 0x7A, 0x22),
        Gdiplus::Color(255, 0xC2, 0x3B, 0x8A), Gdiplus::Color(255, 0x1F, 0xA3, 0xC4)};
    for (int i = 0; i < 4; ++i) {
        wchar_t name[32];
        // IconHolder builds the same names with the same format, so the pattern and the count of
        // four must agree in both places.
        wsprintfW(name, L"lists_disc%d.png", i);
        const Gdiplus::Color color = discs[i];
        ok = WriteStrip(name, kIconSize, kIconSize, 1,
                        [color](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
                            Gdiplus::SolidBrush brush(color);
                            g.FillEllipse(&brush, rc.X + 1, rc.Y + 1, rc.Width - 2, rc.Height - 2);
                        }) &&
             ok;
    }
    return ok;
}

// Keeps the row icons for the page's lists (which do not own their image list) and goes with the page.
class IconHolder : public DUI::MControl {
public:
    // An invisible control with id 0 and an empty rectangle. It is a control only so that it can
    // be added to the panel and live alongside the lists that use its images.
    IconHolder(DUI::MObject* parent) : DUI::MControl(parent, 0, CRect(), FALSE, FALSE, FALSE) {
        for (int i = 0; i < 4; ++i) {
            wchar_t name[32];
            wsprintfW(name, L"lists_disc%d.png", i);
            // The loop index is passed along with each file; BuildIconsPage uses the same 0 to 3
            // as the icon number of a row.
            images.AddImage(DUI::GetSkinFolder() + name, i, 1);
        }
        images.SetDrawImgSize(kIconSize, kIconSize);
    }
    // Public because BuildListsPage passes its address on to the MListBox. The holder must
    // therefore outlive that list.
    DUI::MImageList images;

protected:
    // Nothing to paint; the override is empty because the holder only carries data.
    void DrawControl(HDC&, CRect) override {}
};

// A dark backing under a list, whose rows have no background of their own.
void Backing(Page& page, DUI::MPanel* parent, const CRect& rc) {
    // If the area cannot be created, the list simply has no backing. All backings share one id,
    // and nothing on this page looks them up by it. The callers create the backing before the list
    // that lies over it.
    if (auto* back = static_cast<DUI::CArea*>(parent->CreateArea(L"CArea", kIdBack, rc))) {
        back->SetTransparent(0, 0, RGB(0x22, 0x28, 0x33));
        back->SetFrame(TRUE, Gdiplus::Color(255, 0x16, 0x1B, 0x24), 1);
    }
    (void)page;
}

// Adds the label straight to the given panel, so the text belongs to a tab's page and not to the
// gallery page as a whole.
void Note(DUI::MPanel* parent, const CRect& rc, const wchar_t* text) {
    parent->AddControl(new Label(parent, 0, rc, text, L"Open Sans", 12, kTextColor));
}

// Fills the first tab. The cast to MPanel is unchecked, so the caller must pass a page that is not
// null and really is a panel; BuildListsPage tests for null before calling.
void BuildRowsPage(Page& page, DUI::MControl* tabPage, const CRect& rc) {
    auto* panel = static_cast<DUI::MPanel*>(tabPage);
    // The 24 px at the top hold the 20 px note and a small gap. The backing then extends 2 px
    // beyond the list on each side and shows as a frame.
    const CRect rcList(rc.left, rc.top + 24, rc.left + 320, rc.bottom - 8);
    Note(panel, CRect(rc.left, rc.top, rc.left + 600, rc.top + 20),
         L"DListBox: 10,000 rows, skinned, editable (right-click a row, type, click another row)");
    Backing(page, panel, CRect(rcList.left - 2, rcList.top - 2, rcList.right + 2, rcList.bottom + 2));
    auto* list = new DUI::DListBox(panel, kIdRows, rcList);
    panel->AddControl(list);
    list->SetImage(L"lists_rows.png", 2);
    list->SetFont(L"Open Sans", 14, Gdiplus::FontStyleRegular);
    list->EnableShowEdit(TRUE);
    for (int i = 0; i < 10000; ++i) {
        wchar_t text[48];
        // Numbers start at 1 and are padded to five digits, so the rows run from Profile 00001 to
        // Profile 10000 at equal length.
        wsprintfW(text, L"Profile %05d", i + 1);
        // The second argument stores the zero-based row number with the row, one less than the
        // number shown. The last is -1 as these rows have no icon.
        list->AddString(text, static_cast<LONG>(i), -1);
    }
    // The index is zero-based, so this selects Profile 00003.
    list->SetCurSel(2);

    auto* disabled = new DUI::DListBox(
        panel, kIdRows + 100, CRect(rcList.right + 40, rcList.top, rcList.right + 300, rcList.top + 112));
    panel->AddControl(disabled);
    disabled->SetImage(L"lists_rows.png", 2);
    for (const wchar_t* text : {L"Disabled list", L"keeps its rows", L"and takes no input"})
        disabled->AddString(text);
    disabled->SetCurSel(0);
    // Comes after the rows and the selection, so the disabled list shows both.
    disabled->SetEnabled(FALSE);
    Note(panel, CRect(rcList.right + 40, rcList.top + 116, rcList.right + 300, rcList.top + 136),
         L"DListBox, disabled");
}

// Fills the second tab. The list receives only a pointer to the images, which stay the property of
// the IconHolder made in BuildListsPage.
void BuildIconsPage(Page& page, DUI::MControl* tabPage, const CRect& rc, DUI::MImageList* images) {
    auto* panel = static_cast<DUI::MPanel*>(tabPage);
    Note(panel, CRect(rc.left, rc.top, rc.left + 600, rc.top + 20),
         L"MListBox: accent fill on the hot and the selected row, icons from an MImageList (double-click "
         L"edits)");
    const CRect rcList(rc.left, rc.top + 24, rc.left + 300, rc.top + 24 + 300);
    Backing(page, panel, CRect(rcList.left - 2, rcList.top - 2, rcList.right + 2, rcList.bottom + 2));
    auto* list = new DUI::MListBox(panel, kIdIcons, rcList);
    panel->AddControl(list);
    list->SetImageList(images);
    list->SetFont(L"Open Sans", 14, Gdiplus::FontStyleRegular);
    list->EnableShowEdit(TRUE);
    const wchar_t* names[] = {L"Left button", L"Right button", L"Wheel click",    L"Forward",  L"Back",
                              L"DPI up",      L"DPI down",     L"Profile switch", L"Fire key", L"Sniper",
                              L"Macro 1",     L"Macro 2",      L"Media play",     L"Volume up"};
    // Every fifth row gets -1 instead of an icon, to show rows with and without one. Row 3 gets
    // disc 3, row 4 gets none and row 5 gets disc 1. The count of 14 must match the names array.
    for (int i = 0; i < 14; ++i)
        list->AddString(names[i], static_cast<LONG>(i), i % 5 == 4 ? -1 : i % 4);
    list->SetCurSel(1);

    const CRect rcOff(rcList.right + 40, rcList.top, rcList.right + 300, rcList.top + 90);
    Backing(page, panel, CRect(rcOff.left - 2, rcOff.top - 2, rcOff.right + 2, rcOff.bottom + 2));
    auto* off = new DUI::MListBox(panel, kIdIconsDisabled, rcOff);
    panel->AddControl(off);
    off->SetFont(L"Open Sans", 14, Gdiplus::FontStyleRegular);
    for (const wchar_t* text : {L"No image list", L"selected row", L"disabled"})
        off->AddString(text);
    // Index 1 is the second row, the one whose text says that it is selected.
    off->SetCurSel(1);
    off->SetEnabled(FALSE);
    Note(panel, CRect(rcOff.left, rcOff.bottom + 6, rcOff.right, rcOff.bottom + 26), L"MListBox, disabled");
}

// Fills the third tab with a list nested one level deeper, inside its own MPanel within the tab's
// page.
void BuildMacroPage(Page& page, DUI::MControl* tabPage, const CRect& rc) {
    auto* panel = static_cast<DUI::MPanel*>(tabPage);
    Note(panel, CRect(rc.left, rc.top, rc.left + 600, rc.top + 20),
         L"MacroList in an MPanel: a row's right end (edit-icon area) notifies apart; double click edits");
    const CRect rcPanel(rc.left, rc.top + 24, rc.left + 360, rc.top + 24 + 260);
    Backing(page, panel, rcPanel);
    auto* holder = new DUI::MPanel(panel, kIdMacroPanel, rcPanel);
    panel->AddControl(holder);
    // The control is made by class name and comes back as a base pointer, so the name and the cast
    // must agree. Its rectangle is built from rcPanel and not from zero: children use the same
    // coordinates as their panel.
    auto* macro = static_cast<DUI::MacroList*>(holder->CreateControl(
        L"MacroList", kIdMacro,
        CRect(rcPanel.left + 8, rcPanel.top + 8, rcPanel.right - 8, rcPanel.bottom - 8)));
    // Without the list the tab still shows its note, its backing and an empty panel.
    if (!macro)
        return;
    macro->SetImage(L"lists_rows.png", 2);
    macro->SetEditImage(L"lists_edit.png", 4);
    macro->SetFont(L"Open Sans", 14, Gdiplus::FontStyleRegular);
    // Must follow SetEditImage, because the icon's place is worked out when the rectangle is set.
    // Passing the current rectangle repeats that step without moving the list.
    macro->SetRect(macro->GetRect()); // places the edit icon
    macro->EnableShowEdit(TRUE);
    for (int i = 0; i < 12; ++i) {
        wchar_t text[48];
        // Adding i to the letter steps through the alphabet: row 0 reads Key A with 20 ms, and row
        // 11 reads Key L with 130 ms.
        wsprintfW(text, L"Key %c down, wait %d ms", L'A' + i, 20 + 10 * i);
        macro->AddString(text, static_cast<LONG>(i), -1);
    }
}

// Creates the image holder first, then the tab control with its three pages, and last the side
// strip, which reuses the same icons and texts.
void BuildListsPage(Page& page) {
    const CRect area = page.area;
    // Kept in a variable because the icons tab needs the address of its images further down.
    auto* holder = new IconHolder(page.panel);
    page.panel->AddControl(holder);

    page.Caption(CRect(area.left + 8, area.top + 4, area.left + 400, area.top + 28),
                 L"MTABCTRL WITH MTABLAYOUT PAGES");
    const CRect rcTabs(area.left + 8, area.top + 32, area.right - 120, area.bottom - 8);
    auto* tabs = new DUI::MTabCtrl(page.panel, kIdTabs, rcTabs);
    page.panel->AddControl(tabs);
    tabs->SetTabCtrlHeight(kTabIconHeight + 20);
    tabs->SetItemWidth(96, 0, FALSE);
    // The tab strip is 40 + 20 = 60 px high and the pages start 68 px down, which leaves an 8 px
    // gap below the tabs.
    const CRect rcPage(rcTabs.left, rcTabs.top + kTabIconHeight + 28, rcTabs.right, rcTabs.bottom);
    const wchar_t* texts[] = {L"DListBox: skinned rows", L"MListBox: icons", L"MacroList in a panel"};
    const wchar_t* icons[] = {L"lists_tab_rows.png", L"lists_tab_icons.png", L"lists_tab_macro.png"};
    for (int i = 0; i < 3; ++i) {
        // Each page is created and filled before its tab is inserted, since InsertItem takes the
        // finished page. If creation fails, no tab is added for it.
        DUI::MControl* tabPage = tabs->CreatePanel(L"MTabLayout", kIdPageRows + i, rcPage);
        if (!tabPage)
            continue;
        const CRect inner(rcPage.left + 4, rcPage.top + 4, rcPage.right - 4, rcPage.bottom - 4);
        if (i == 0)
            BuildRowsPage(page, tabPage, inner);
        else if (i == 1)
            BuildIconsPage(page, tabPage, inner, &holder->images);
        else
            BuildMacroPage(page, tabPage, inner);
        // The 3 is the number of frames in each icon strip, as written by WriteListsSkins. Item
        // ids start at 100 here and at 200 in the side strip, so the two sets do not overlap.
        tabs->InsertItem(100 + i, texts[i], icons[i], tabPage, 3, 0);
        tabs->GetItemInfo(i)->bTextTooltip = TRUE;
    }
    tabs->SetItemWidth(96, 0, TRUE);
    // Selected once the tabs exist and before animation is switched on, so the first page is
    // chosen without the animated change enabled.
    tabs->SetSelectItem(0);
    tabs->EnableAnimateChangeTab(TRUE);
    tabs->SetRunTimer(TRUE);
    tabs->AddMTimer();
    page.panel->AddControl(
        new Label(page.panel, 0, CRect(rcTabs.left + 300, rcTabs.top + 18, rcTabs.right, rcTabs.top + 40),
                  L"MTabCtrl (horizontal): pages slide on multimedia ticks", L"Open Sans", 12, kTextColor));

    // A vertical strip of the same icons, without pages: hover frame 1, selected frame 2.
    const CRect rcSide(area.right - 100, area.top + 32, area.right - 8, area.top + 32 + 3 * 61);
    // Its rectangle allows 61 px for each of three tabs, one more than the 60 px tab height set
    // below. A fourth tab would need a taller rectangle.
    auto* side = new DUI::MTabCtrl(page.panel, kIdSideTabs, rcSide);
    page.panel->AddControl(side);
    side->SetTabType(DUI::TAB_VERTICAL);
    side->SetTabCtrlHeight(kTabIconHeight + 20);
    side->SetTabCtrlWidth(kTabIconWidth);
    // Passing nullptr as the page makes tabs that can be selected but have no content to show.
    for (int i = 0; i < 3; ++i)
        side->InsertItem(200 + i, texts[i], icons[i], nullptr, 3, 0);
    side->SetSelectItem(1);
    page.panel->AddControl(
        new Label(page.panel, 0, CRect(rcSide.left - 8, rcSide.bottom + 4, area.right, rcSide.bottom + 40),
                  L"MTabCtrl (vertical)", L"Open Sans", 12, kTextColor));
}

} // namespace

// The object registers the page when it is constructed at start-up, handing over the builder and
// the skin writer as function pointers.
static PageRegistration page(L"Lists & tabs", 60, &BuildListsPage, &WriteListsSkins);

} // namespace Gallery
