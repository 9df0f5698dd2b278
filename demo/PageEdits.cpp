// The edit boxes: MEdit in each of its modes, with a tip, an icon, masking and the disabled look, and the
// number boxes NumberEdit and NumberEdit2. The
// gallery window is layered, so every box types into a native pop-up editor laid over it.
#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MCodes.h"
#include "MEdit.h"
#include "NumberEdit.h"

namespace Gallery {

namespace {

// Ordinary boxes are 34 high and BuildEditsPage adds a 10 px gap, so their tops lie 44 px apart.
constexpr int kBoxWidth = 260;
constexpr int kBoxHeight = 34;
const Gdiplus::Color kTextColor(255, 0x2A, 0x33, 0x45);
// Near-white, chosen for the dark fills of the first three frames of gallery_edit.png. The number
// boxes have a pale background and are not given this colour.
const Gdiplus::Color kTypedColor(255, 0xF2, 0xF4, 0xF8);

// 1 and 2 are the page panel's own scroll bars, which GetControl finds first.
enum : UINT { kIdFirstEdit = 3, kIdStatus = 50, kIdFirstNumber = 60 };

// Draws the strips and returns true only if each one was written. The &= operator does not
// short-circuit, so a failed strip does not stop the later ones from being tried. BuildEditsPage
// passes the gallery_ names to its controls, so a rename has to be made in both places.
bool WriteEditsSkins() {
    // Normal, hover, editing, disabled.
    const Gdiplus::Color fills[] = {Gdiplus::Color(255, 0x2B, 0x30, 0x3A), Gdiplus::Color(255, 0x34, 0x3A, 0x46),
                                    Gdiplus::Color(255, 0x27, 0x25, 0x22), Gdiplus::Color(255, 0xB8, 0xBD, 0xC6)};
    // Indexed by frame in the same order as the fills. The number box strip below uses these
    // colours too, so a change here affects both kinds of box.
    const Gdiplus::Color edges[] = {Gdiplus::Color(255, 0x4A, 0x52, 0x60), Gdiplus::Color(255, 0x2D, 0x6C, 0xDF),
                                    Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), Gdiplus::Color(255, 0xA0, 0xA6, 0xB0)};
    bool ok = WriteStrip(L"gallery_edit.png", 40, 34, 4, [&](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
        // The whole frame is filled with the edge colour and then covered by a fill inset by 2 px,
        // which leaves a 2 px rim. The inner radius is smaller by the same 2 px, so the rim keeps
        // its width round the corners.
        FillRoundRect(g, edges[i], rc.X, rc.Y, rc.Width, rc.Height, 8);
        FillRoundRect(g, fills[i], rc.X + 2, rc.Y + 2, rc.Width - 4, rc.Height - 4, 6);
    });
    // A small "clear" cross: normal, hover, pressed, disabled.
    const Gdiplus::Color crosses[] = {Gdiplus::Color(255, 0x9A, 0xA3, 0xB2), Gdiplus::Color(255, 0xFF, 0xFF, 0xFF),
                                      Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), Gdiplus::Color(255, 0x70, 0x76, 0x80)};
    ok &= WriteStrip(L"gallery_edit_clear.png", 14, 14, 4, [&](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
        Gdiplus::Pen pen(crosses[i], 2.0f);
        // In a 14 px frame the two diagonals run between 3 and 11 on both axes, which leaves room
        // for the 2 px pen inside the frame.
        g.DrawLine(&pen, rc.X + 3, rc.Y + 3, rc.X + rc.Width - 3, rc.Y + rc.Height - 3);
        g.DrawLine(&pen, rc.X + rc.Width - 3, rc.Y + 3, rc.X + 3, rc.Y + rc.Height - 3);
    });
    // The number boxes: their background and the four step buttons (plus, minus, up, down).
    ok &= WriteStrip(L"gallery_number.png", 30, 30, 4, [&](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
        // Same method as the edit strip with a 1 px rim. Only the rim changes from frame to frame;
        // the fill stays the same.
        FillRoundRect(g, edges[i], rc.X, rc.Y, rc.Width, rc.Height, 6);
        FillRoundRect(g, Gdiplus::Color(255, 0xEE, 0xF1, 0xF6), rc.X + 1, rc.Y + 1, rc.Width - 2, rc.Height - 2, 5);
    });
    const Gdiplus::Color steps[] = {Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), Gdiplus::Color(255, 0x4A, 0x86, 0xF0),
                                    Gdiplus::Color(255, 0x1E, 0x4F, 0xAD), Gdiplus::Color(255, 0xA0, 0xA6, 0xB0)};
    // Describes one button strip, so that the loop below can draw all four with a single callback.
    struct Glyph {
        const wchar_t* file;
        int size;
        int kind; // 0 plus, 1 minus, 2 up, 3 down
    };
    const Glyph glyphs[] = {{L"img_btn_addvalue.png", 15, 0},
                            {L"img_btn_subtract.png", 15, 1},
                            {L"img_btn_value_up.png", 10, 2},
                            {L"img_btn_value_down.png", 10, 3}};
    for (const Glyph& glyph : glyphs) {
        ok &= WriteStrip(glyph.file, glyph.size, glyph.size, 4, [&](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
            Gdiplus::SolidBrush brush(steps[i]);
            const float cx = rc.X + rc.Width / 2, cy = rc.Y + rc.Height / 2;
            if (glyph.kind < 2) {
                // For a 15 px frame the bar starts at x = 2, is 11 px long and covers y = 6.5 to
                // 9.5. The plus adds the same bar turned upright.
                g.FillRectangle(&brush, rc.X + 2, cy - 1, rc.Width - 4, 3.0f);
                if (glyph.kind == 0)
                    g.FillRectangle(&brush, cx - 1, rc.Y + 2, 3.0f, rc.Height - 4);
            } else {
                // The sign mirrors the triangle about the centre line. In a 10 px frame, up puts
                // the tip at y = 2 and the base at y = 7, while down puts the tip at y = 8 and the
                // base at y = 3.
                const float dir = glyph.kind == 2 ? -1.0f : 1.0f;
                Gdiplus::PointF tip[] = {{cx, cy + dir * 3}, {rc.X + 1, cy - dir * 2}, {rc.X + rc.Width - 1, cy - dir * 2}};
                g.FillPolygon(&brush, tip, 3);
            }
        });
    }
    return ok;
}

// One row of the table in BuildEditsPage. What differs between the boxes is held here; image, font
// and typed colour are set the same way for each.
struct BoxLook {
    const wchar_t* note;
    const wchar_t* tip;
    const wchar_t* text;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*configure)(DUI::MEdit&);
    int height;
};

// Builds a column of edit boxes on the left and the number boxes to the right of it, then installs
// one handler that tells the two groups apart by id range.
void BuildEditsPage(Page& page) {
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 4;
    page.Caption(CRect(x0, y0, x0 + 600, y0 + 24), L"MEDIT: DRAWN EDIT BOXES WITH A NATIVE EDITOR WHILE TYPING");
    const BoxLook boxes[] = {
        {L"MEdit, empty with a tip", L"Your name", L"", [](DUI::MEdit&) {}, kBoxHeight},
        {L"MEdit, with content", L"Your name", L"Ada Lovelace", [](DUI::MEdit&) {}, kBoxHeight},
        {L"MEdit, password", L"Password", L"hunter2",
         [](DUI::MEdit& e) {
             e.EnablePassWord(TRUE);
             e.SetPassWordChar(L'\u2022');
         },
         kBoxHeight},
        {L"MEdit, number only, limit 5", L"DPI", L"1600",
         [](DUI::MEdit& e) {
             // The row's text, 1600, is already set when these two calls are made, and it
             // satisfies both: digits only, and four characters against a limit of five.
             e.SetNumberOnly(TRUE);
             e.SetLimitText(5);
         },
         kBoxHeight},
        {L"MEdit, centred", L"Centred", L"In the middle", [](DUI::MEdit& e) { e.SetAlignment(DT_CENTER); },
         kBoxHeight},
        {L"MEdit, with a clear icon", L"Search", L"mouse",
         [](DUI::MEdit& e) { e.SetIconImage(L"gallery_edit_clear.png", 4); }, kBoxHeight},
        {L"MEdit, read-only", L"", L"Cannot be edited", [](DUI::MEdit& e) { e.SetReadOnly(TRUE); }, kBoxHeight},
        {L"MEdit, disabled", L"Disabled", L"", [](DUI::MEdit& e) { e.SetEnabled(FALSE); }, kBoxHeight},
        {L"MEdit, multi-line", L"Notes", L"A longer text that wraps over the lines of a taller box.",
         [](DUI::MEdit& e) { e.EnableMultLine(TRUE); }, 80},
    };
    int y = y0 + 32;
    // Ids are given out in table order, so the nine boxes get 3 to 11. They must stay below
    // kIdStatus, because the handler treats 3 to 49 as edit boxes.
    UINT id = kIdFirstEdit;
    for (const BoxLook& look : boxes) {
        auto* edit = new DUI::MEdit(page.panel, id++, CRect(x0, y, x0 + kBoxWidth, y + look.height), look.tip);
        page.panel->AddControl(edit);
        edit->SetImage(L"gallery_edit.png", 4);
        edit->SetFont(L"Open Sans", 14, Gdiplus::FontStyleRegular);
        edit->SetTextColor(kTypedColor);
        edit->SetTitle(look.text);
        // Runs last, so the row's own settings come after the shared ones and after the text. The
        // read-only and disabled rows therefore have their title before they are locked.
        look.configure(*edit);
        // The note uses the ordinary box height even beside the 80 px box, so it lines up with the
        // top of that box.
        page.Note(CRect(x0 + kBoxWidth + 12, y, x0 + kBoxWidth + 300, y + kBoxHeight), look.note);
        y += look.height + 10;
    }

    const int nx = x0 + 600;
    page.Caption(CRect(nx, y0 + 200, page.area.right - 8, y0 + 224), L"NUMBER BOXES: 0 .. 20 AND 1 .. 20");
    // The three number boxes are 30 px high with tops at ny, ny + 44 and ny + 88. The notes
    // compute the same positions as 44 * i, so both have to change together.
    const int ny = y0 + 232;
    auto* plus = new DUI::NumberEdit(page.panel, kIdFirstNumber, CRect(nx, ny, nx + 100, ny + 30));
    auto* stacked = new DUI::NumberEdit2(page.panel, kIdFirstNumber + 1, CRect(nx, ny + 44, nx + 100, ny + 74));
    auto* disabled = new DUI::NumberEdit(page.panel, kIdFirstNumber + 2, CRect(nx, ny + 88, nx + 100, ny + 118));
    const wchar_t* numberNotes[] = {L"NumberEdit", L"NumberEdit2", L"NumberEdit, disabled"};
    const wchar_t* numbers[] = {L"7", L"12", L"3"};
    // The base class pointers let the loop set up both number box classes alike. This array, the
    // notes and the numbers are matched by index.
    DUI::NumberEditBase* numberBoxes[] = {plus, stacked, disabled};
    for (int i = 0; i < 3; ++i) {
        page.panel->AddControl(numberBoxes[i]);
        numberBoxes[i]->SetImage(L"gallery_number.png", 4);
        numberBoxes[i]->SetFont(L"Open Sans", 14, Gdiplus::FontStyleBold);
        numberBoxes[i]->SetTitle(numbers[i]);
        page.Note(CRect(nx + 112, ny + 44 * i, nx + 300, ny + 44 * i + 30), numberNotes[i]);
    }
    // Disabled only after the loop has given it the same image, font and text as the other two.
    disabled->SetEnabled(FALSE);

    auto* status = new Label(page.panel, kIdStatus, CRect(x0 + 600, y0 + 32, page.area.right - 8, y0 + 56),
                             L"Type into a box: its notifications show here.", L"Open Sans", 13, kTextColor);
    page.panel->AddControl(status);
    DUI::MPanel* panel = page.panel;
    // Captures the two pointers by value, since the locals are gone by the time a notification
    // arrives. The box itself is looked up by id on each call.
    page.onMessage = [panel, status](UINT id, UINT code, UINT, LONG) {
        if (id >= kIdFirstNumber) {
            // The dynamic_cast yields null for an id with no control or with a control of another
            // class, so the test on box covers both cases.
            if (auto* box = dynamic_cast<DUI::NumberEditBase*>(panel->GetControl(id));
                box && (code == DUI::MNC_CLICKED || code == DUI::MNC_EDITCLOSED)) {
                CString line;
                line.Format(L"Number box %u: %s", id, static_cast<const wchar_t*>(box->GetTitleEx()));
                status->SetText(line);
            }
            return;
        }
        // Leaves only 3 to 49. Ids from 60 up have already returned above, so this also drops the
        // status label and the unused range after it.
        if (id < kIdFirstEdit || id >= kIdStatus)
            return;
        // Unlike the number box cast, this one checks no type. A control of another class must not
        // be given an id between 3 and 49 on this panel.
        auto* edit = static_cast<DUI::MEdit*>(panel->GetControl(id));
        if (!edit)
            return;
        // Turns the code into words for the status line. Any other code gives null and is ignored,
        // so the last message stays visible.
        const wchar_t* what = code == DUI::MNC_TEXTCHANGED ? L"text changed"
                              : code == DUI::MNC_EDITOPENED ? L"editor opened"
                              : code == DUI::MNC_EDITCLOSED ? L"editor closed"
                              : code == DUI::MNC_ICONCLICKED ? L"icon clicked"
                                                             : nullptr;
        if (!what)
            return;
        // The box is emptied before its text is read for the status line below.
        if (code == DUI::MNC_ICONCLICKED)
            edit->SetTitle(L"");
        CString line;
        // Format takes variable arguments and cannot convert them, so the text is cast to the
        // plain pointer that %s expects.
        line.Format(L"Box %u: %s (\"%s\")", id, what, static_cast<const wchar_t*>(edit->GetEditText()));
        status->SetText(line);
    };
}

} // namespace

// Registers the page as a side effect of its construction during static initialisation. Being
// static, the name stays local, so other page files can use the same one.
static PageRegistration page(L"Edits", 30, &BuildEditsPage, &WriteEditsSkins);

} // namespace Gallery
