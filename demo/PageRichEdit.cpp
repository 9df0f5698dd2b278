// The rich edit family: a multi-line rich edit with hint, skin and scroll bar, its read-only, password and
// disabled states, the one-line MEditEx and the login field CLogonEdit with its icon.
#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MCodes.h"
#include "MRichEdit.h"

namespace Gallery {

namespace {

// The seven edit ids run without a gap from kIdMultiLine (3) to kIdLogonPassword (9), because the
// page's handler tests for that range. A new edit belongs inside it; a control of another kind
// must stay outside, as kIdStatus does with 20.
enum : UINT {
    // 1 and 2 are the page panel's own scroll bars, which GetControl finds first.
    kIdMultiLine = 3,
    kIdReadOnly,
    kIdPassword,
    kIdDisabled,
    kIdEditEx,
    kIdLogon,
    kIdLogonPassword,
    kIdStatus = 20,
};

const Gdiplus::Color kNoteColor(255, 0x2A, 0x33, 0x45);

// Four frames: normal, hover, focused, disabled.
bool WriteRichEditSkins() {
    // Borders and fills are parallel arrays indexed by the frame number, so both need as many
    // entries as the frame count passed to WriteStrip.
    const Gdiplus::Color borders[4] = {
        Gdiplus::Color(255, 0xB8, 0xC0, 0xCC), Gdiplus::Color(255, 0x6E, 0x9C, 0xE8),
        Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), Gdiplus::Color(255, 0xD0, 0xD4, 0xDA)};
    const Gdiplus::Color fills[4] = {
        Gdiplus::Color(255, 0xFF, 0xFF, 0xFF), Gdiplus::Color(255, 0xFF, 0xFF, 0xFF),
        Gdiplus::Color(255, 0xF4, 0xF8, 0xFF), Gdiplus::Color(255, 0xEE, 0xEF, 0xF2)};
    const bool back = WriteStrip(
        L"gallery_rich_back.png", 24, 24, 4, [&](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
            // The border is a full-size shape that the next call covers except for a one-pixel
            // rim. The inner radius is one less than the outer (3 against 4), which keeps the rim
            // even around the corners.
            FillRoundRect(g, borders[i], rc.X, rc.Y, rc.Width, rc.Height, 4.0f);
            FillRoundRect(g, fills[i], rc.X + 1, rc.Y + 1, rc.Width - 2, rc.Height - 2, 3.0f);
        });
    // The login icon: a head and shoulders (frame 0) and a padlock (frame 1).
    const bool icon = WriteStrip(L"gallery_logon_icon.png", 24, 24, 2,
                                 [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                                     Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0x2D, 0x6C, 0xDF));
                                     if (i == 0) {
                                         g.FillEllipse(&brush, rc.X + 7, rc.Y + 2, 10.0f, 10.0f);
                                         // GDI+ measures angles clockwise from the right, so
                                         // starting at 180 and sweeping 180 fills the upper half
                                         // of the ellipse. Its box starts at 13 and is 20 high, so
                                         // the shoulders end at 23, inside the 24-pixel frame.
                                         g.FillPie(&brush, rc.X + 3, rc.Y + 13, 18.0f, 20.0f, 180.0f, 180.0f);
                                     } else {
                                         g.FillRectangle(&brush, rc.X + 4, rc.Y + 10, 16.0f, 12.0f);
                                     }
                                 });
    // The results are combined only here, so the icon strip is written even when the background
    // strip failed.
    return back && icon;
}

// A template, so that the caller gets its pointer back in the edit's own type and can go on to
// calls such as CLogonEdit's SetIconImage.
template <class Edit> Edit* AddEdit(Page& page, Edit* edit, const wchar_t* note, int noteTop) {
    page.panel->AddControl(edit);
    // The note takes its left and right edges from the control itself, so the caller passes only
    // the note's top.
    const CRect rc = edit->GetRect();
    page.Note(CRect(rc.left, noteTop, rc.right, noteTop + 20), note);
    return edit;
}

void BuildRichEditPage(Page& page) {
    const int x0 = page.area.left + 16;
    const int y0 = page.area.top + 8;
    page.Caption(CRect(x0, y0, x0 + 420, y0 + 24), L"MRICHEDIT");

    auto* multi = AddEdit(page,
                          new DUI::MRichEdit(page.panel, kIdMultiLine, CRect(x0, y0 + 30, x0 + 400, y0 + 190),
                                             L"Type a few lines here..."),
                          L"MRichEdit: multi-line, hint, skin, scroll bar", y0 + 194);
    multi->SetImage(L"gallery_rich_back.png", 4);
    multi->SetTextColor(Gdiplus::Color(255, 0x20, 0x28, 0x38));
    // Twenty lines do not fit a box 160 pixels high, which gives the scroll bar something to
    // scroll.
    CString lines;
    for (int i = 1; i <= 20; ++i)
        lines.AppendFormat(L"Line %d of a text that is longer than the box\r", i);
    multi->SetTitle(lines);

    auto* readOnly =
        AddEdit(page, new DUI::MRichEdit(page.panel, kIdReadOnly, CRect(x0, y0 + 230, x0 + 400, y0 + 290)),
                L"MRichEdit, read-only (right click: the edit menu)", y0 + 294);
    readOnly->SetImage(L"gallery_rich_back.png", 4);
    readOnly->SetReadOnly(TRUE);
    readOnly->SetTitle(L"This text can be selected and copied, not changed.");

    auto* password = AddEdit(
        page,
        new DUI::MRichEdit(page.panel, kIdPassword, CRect(x0, y0 + 330, x0 + 190, y0 + 362), L"Password"),
        L"MRichEdit, password", y0 + 366);
    password->SetImage(L"gallery_rich_back.png", 4);
    password->SetMultiLine(FALSE);
    // With ES_AUTOHSCROLL a line wider than the box scrolls sideways as the user types.
    password->SetWinStyle(ES_AUTOHSCROLL);
    password->SetPassword(TRUE);
    password->SetPassWordChar(L'*');
    password->SetTitle(L"secret");

    auto* disabled =
        AddEdit(page,
                new DUI::MRichEdit(page.panel, kIdDisabled, CRect(x0 + 210, y0 + 330, x0 + 400, y0 + 362),
                                   L"Disabled", TRUE, FALSE),
                L"MRichEdit, disabled", y0 + 366);
    disabled->SetImage(L"gallery_rich_back.png", 4);

    const int x1 = x0 + 460;
    page.Caption(CRect(x1, y0, x1 + 400, y0 + 24), L"MEDITEX AND CLOGONEDIT");
    auto* editEx = AddEdit(
        page,
        new DUI::MEditEx(page.panel, kIdEditEx, CRect(x1, y0 + 30, x1 + 360, y0 + 62), L"One line, centred"),
        L"MEditEx: one line, no wrap", y0 + 66);
    editEx->SetImage(L"gallery_rich_back.png", 4);

    auto* logon = AddEdit(
        page, new DUI::CLogonEdit(page.panel, kIdLogon, CRect(x1, y0 + 110, x1 + 360, y0 + 150), L"Account"),
        L"CLogonEdit with icon: the label moves up once typed", y0 + 154);
    logon->SetIconImage(L"gallery_logon_icon.png", 2);

    auto* logonPassword = AddEdit(page,
                                  new DUI::CLogonEdit(page.panel, kIdLogonPassword,
                                                      CRect(x1, y0 + 200, x1 + 360, y0 + 240), L"Password"),
                                  L"CLogonEdit, password, filled", y0 + 244);
    logonPassword->SetPassword(TRUE);
    logonPassword->SetPassWordChar(L'*');
    logonPassword->SetTitle(L"hunter2");

    auto* status = new Label(page.panel, kIdStatus, CRect(x1, y0 + 290, x1 + 400, y0 + 312), L"",
                             L"Open Sans", 13, kNoteColor);
    page.panel->AddControl(status);
    DUI::MPanel* panel = page.panel;
    // The lambda copies the two pointers and does not refer to the page argument, so it does not
    // depend on how long that object lives. The panel and the label must still exist whenever it
    // is called.
    page.onMessage = [panel, status](UINT id, UINT code, UINT, LONG) {
        // The range test comes before the cast: it is valid only because each id from 3 to 9
        // belongs to an MRichEdit or a class derived from it.
        if (code != DUI::MNC_CLICKED || id < kIdMultiLine || id > kIdLogonPassword)
            return;
        auto* edit = static_cast<DUI::MRichEdit*>(panel->GetControl(id));
        CString text;
        // A control that is not found is reported as holding 0 characters.
        text.Format(L"Field %u holds %d characters", id, edit ? static_cast<int>(edit->GetTextLength()) : 0);
        status->SetText(text);
    };
}

} // namespace

// Constructing this object at start-up registers the page with its build and skin functions. As a
// static it is local to its source file, so other pages can use the same variable name.
static PageRegistration page(L"Rich edit", 45, &BuildRichEditPage, &WriteRichEditSkins);

} // namespace Gallery
