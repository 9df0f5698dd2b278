// The button family: skinned push buttons, image and long-press buttons, radio members and toggles, radio
// groups, check boxes and switches, and the stand-alone push buttons with a count-down running.
#include <memory>

#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MButton.h"
#include "MCheckButton.h"
#include "MCodes.h"
#include "MPushButton.h"
#include "MRadioButton.h"

namespace Gallery {

namespace {

// The gaps are needed: the builders number the members of a group as first id + i, so the radios
// take 20 to 22, the select buttons 30 and 31, and the swatches 40 to 44. An id added inside such
// a range would make the handler confuse two controls.
enum : UINT {
    kIdButton = 1,
    kIdButtonDisabled,
    kIdImage,
    kIdLongPress,
    kIdToggle,
    kIdMouse1,
    kIdMouse2,
    kIdMouse3,
    kIdRadio1 = 20,
    kIdSelect1 = 30,
    kIdSwatch1 = 40,
    kIdCheck1 = 50,
    kIdCheck2,
    kIdTextCheck,
    kIdSwitchOn,
    kIdSwitchOff,
    kIdText = 60,
    kIdIcon,
    kIdTimer,
    kIdHelp,
    kIdUpgrade,
    kIdDownload,
    kIdStatus = 90,
};

// These colours are built during static initialization, before GDI+ is started. That works because
// a Gdiplus::Color only stores its ARGB value and calls nothing in the library.
const Gdiplus::Color kInk(255, 0x2A, 0x33, 0x45);
const Gdiplus::Color kAccent(255, 0x2D, 0x6C, 0xDF);
// In strip order: normal, hover, pressed, disabled. The eight-frame strips use the list twice
// through i % 4.
const Gdiplus::Color kFrame[4] = {
    Gdiplus::Color(255, 0x8A, 0x94, 0xA6), Gdiplus::Color(255, 0x2D, 0x6C, 0xDF),
    Gdiplus::Color(255, 0x1F, 0x4F, 0xA8), Gdiplus::Color(255, 0xC4, 0xCA, 0xD6)};

// WriteGallerySkins calls this through the page's registration. The frame count given to a strip
// here has to agree with the count the builders pass to SetImage or SetIconImage for the same
// file, so change both together: 8 for the radio and check boxes, 1 for the plus and help images,
// 4 for the others.
bool WriteButtonsSkins() {
    bool ok = WriteButtonStrip(L"page_button.png", 120, 34, kAccent, Gdiplus::Color(255, 0x4A, 0x86, 0xF0),
                               Gdiplus::Color(255, 0x1F, 0x4F, 0xA8));
    ok = WriteButtonStrip(L"page_button_green.png", 120, 34, Gdiplus::Color(255, 0x23, 0x9B, 0x6A),
                          Gdiplus::Color(255, 0x35, 0xB5, 0x81), Gdiplus::Color(255, 0x18, 0x74, 0x4F)) &&
         ok;
    // Radio boxes and check boxes: eight frames, the second four checked.
    ok = WriteStrip(L"page_radio.png", 16, 16, 8,
                    [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                        Gdiplus::Pen pen(kFrame[i % 4], 1.5f);
                        // The box runs from 1 to 14 and the pen reaches 0.75 to either side of it,
                        // so the ring covers 0.25 to 14.75 and stays inside its 16-pixel frame.
                        g.DrawEllipse(&pen, rc.X + 1, rc.Y + 1, rc.Width - 3, rc.Height - 3);
                        // Frame 5, for example, is the checked box under the pointer: 5 % 4 = 1
                        // picks the hover colour, and being 4 or above adds the dot.
                        if (i >= 4) {
                            Gdiplus::SolidBrush dot(kFrame[i % 4]);
                            // The dot shares the ring's centre: 4.5 + 3 = 7.5, and 1 + 13 / 2 =
                            // 7.5.
                            g.FillEllipse(&dot, rc.X + 4.5f, rc.Y + 4.5f, 6.0f, 6.0f);
                        }
                    }) &&
         ok;
    ok = WriteStrip(L"page_check.png", 16, 16, 8,
                    [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                        Gdiplus::Pen pen(kFrame[i % 4], 1.5f);
                        g.DrawRectangle(&pen, rc.X + 1, rc.Y + 1, rc.Width - 3, rc.Height - 3);
                        if (i >= 4) {
                            Gdiplus::Pen tick(kFrame[i % 4], 2.0f);
                            // The two strokes meet at (7, 11), the lowest point of the tick.
                            g.DrawLine(&tick, rc.X + 4, rc.Y + 8, rc.X + 7, rc.Y + 11);
                            g.DrawLine(&tick, rc.X + 7, rc.Y + 11, rc.X + 12, rc.Y + 4);
                        }
                    }) &&
         ok;
    ok = WriteStrip(L"page_select.png", 150, 32, 4,
                    [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                        const Gdiplus::Color fills[4] = {
                            Gdiplus::Color(255, 0xE4, 0xE8, 0xF0), Gdiplus::Color(255, 0xD0, 0xDA, 0xEE),
                            Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), Gdiplus::Color(255, 0xEE, 0xEE, 0xEE)};
                        FillRoundRect(g, fills[i], rc.X, rc.Y, rc.Width, rc.Height, 6.0f);
                    }) &&
         ok;
    ok = WriteStrip(L"page_image_button.png", 30, 30, 4,
                    [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                        FillRoundRect(g, kFrame[i], rc.X, rc.Y, rc.Width, rc.Height, 6.0f);
                    }) &&
         ok;
    ok = WriteStrip(L"page_plus.png", 14, 14, 1,
                    [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
                        Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
                        // The bars are two pixels thick and start at 6, so they cross at 7, the
                        // middle of the 14-pixel frame.
                        g.FillRectangle(&white, rc.X + 6, rc.Y + 1, 2.0f, 12.0f);
                        g.FillRectangle(&white, rc.X + 1, rc.Y + 6, 12.0f, 2.0f);
                    }) &&
         ok;
    for (int on = 0; on < 2; ++on) {
        ok =
            WriteStrip(on ? L"page_switch_on.png" : L"page_switch_off.png", 44, 22, 4,
                       [on](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                           // Disabled is tested first, so both strips share the same grey track
                           // there. Only the on strip has a lighter hover track; the off strip
                           // looks the same in its first three frames.
                           const Gdiplus::Color track =
                               i == 3 ? Gdiplus::Color(255, 0xC4, 0xCA, 0xD6)
                               : on   ? (i == 1 ? Gdiplus::Color(255, 0x4A, 0x86, 0xF0) : kAccent)
                                      : Gdiplus::Color(255, 0x9A, 0xA3, 0xB5);
                           FillRoundRect(g, track, rc.X, rc.Y, rc.Width, rc.Height, 11.0f);
                           Gdiplus::SolidBrush knob(Gdiplus::Color(255, 255, 255, 255));
                           // The 18-pixel knob keeps a margin of 2 at its end of the track: it
                           // covers 24 to 42 when on and 2 to 20 when off, in a frame 44 wide.
                           g.FillEllipse(&knob, on ? rc.X + rc.Width - 20 : rc.X + 2, rc.Y + 2, 18.0f, 18.0f);
                       }) &&
            ok;
    }
    ok = WriteStrip(L"page_help.png", 22, 22, 1,
                    [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
                        Gdiplus::SolidBrush back(kAccent);
                        g.FillEllipse(&back, rc);
                        Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
                        // An exclamation mark: a bar from 5 to 13, a gap of two pixels, then the
                        // dot from 15 to 17.
                        g.FillRectangle(&white, rc.X + 10, rc.Y + 5, 2.0f, 8.0f);
                        g.FillRectangle(&white, rc.X + 10, rc.Y + 15, 2.0f, 2.0f);
                    }) &&
         ok;
    // The download button: a track frame and a bar frame, then the hover and disabled faces.
    ok = WriteButtonStrip(L"page_download.png", 120, 34, Gdiplus::Color(255, 0xC4, 0xCA, 0xD6), kAccent,
                          Gdiplus::Color(255, 0x1F, 0x4F, 0xA8)) &&
         ok;
    return ok;
}

// Hands the control to the page's panel and returns it under its own type, so a builder can add it
// first and then call the setters of that class.
template <class T> T* Put(Page& page, T* control) {
    page.panel->AddControl(control);
    return control;
}

// x0 and y0 are the block's top left corner in the window's client coordinates, as in the other
// builders. The block is 440 wide and its last row ends at y0 + 120, which leaves 20 pixels before
// the block that BuildButtonsPage puts below it.
void BuildPushButtons(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 440, y0 + 22), L"PUSH BUTTONS");
    auto* button =
        Put(page, new DUI::MButton(page.panel, kIdButton, CRect(x0, y0 + 26, x0 + 120, y0 + 60), L"MButton"));
    button->SetImage(L"page_button.png", 4);
    auto* disabled =
        Put(page, new DUI::MButton(page.panel, kIdButtonDisabled, CRect(x0 + 130, y0 + 26, x0 + 250, y0 + 60),
                                   L"Disabled", TRUE, FALSE));
    disabled->SetImage(L"page_button.png", 4);
    auto* image =
        Put(page, new DUI::CImageButton(page.panel, kIdImage, CRect(x0 + 262, y0 + 28, x0 + 292, y0 + 58),
                                        L"CImageButton: its title in a bubble"));
    // The button combines two files: a 30 by 30 back with four frames, the same size as its
    // rectangle, and a 14 by 14 plus that has a single frame.
    image->SetImage(L"page_image_button.png", 4);
    image->SetIconImage(L"page_plus.png", 1);
    image->SetAlrBladderMode(AIRBLADDER_MODE_RIGHT_BELOW);
    // While it is held, this button's repeats reach the page's handler as MNC_REPEAT under
    // kIdLongPress, and the handler counts them.
    auto* hold = Put(page, new DUI::LongPressButton(page.panel, kIdLongPress,
                                                    CRect(x0 + 304, y0 + 28, x0 + 334, y0 + 58)));
    hold->SetImage(L"page_image_button.png", 4);
    hold->SetIconImage(L"page_plus.png", 1);
    hold->AddMTimer();
    auto* toggle =
        Put(page, new DUI::MButton3(page.panel, kIdToggle, CRect(x0 + 346, y0 + 26, x0 + 440, y0 + 60)));
    toggle->SetImage(L"page_button_green.png", 4);
    toggle->SetTitle(L"MButton3");
    toggle->SetCheck(TRUE);
    page.Note(CRect(x0, y0 + 62, x0 + 440, y0 + 80),
              L"MButton, disabled, CImageButton (hover), LongPressButton (hold), MButton3");

    // Members are 94 wide at a step of 100, so the third ends at x0 + 294, just before the note at
    // x0 + 300. The first one starts checked.
    for (int i = 0; i < 3; ++i) {
        auto* member =
            Put(page, new DUI::MButton2(page.panel, kIdMouse1 + i,
                                        CRect(x0 + i * 100, y0 + 88, x0 + i * 100 + 94, y0 + 120)));
        member->SetImage(L"page_button.png", 4);
        const wchar_t* titles[] = {L"Left", L"Middle", L"Right"};
        member->SetTitle(titles[i]);
        if (i == 0)
            member->SetControlCheck(TRUE);
    }
    page.Note(CRect(x0 + 300, y0 + 94, x0 + 440, y0 + 114), L"MButton2 group");
}

void BuildGroups(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 440, y0 + 22), L"RADIO GROUPS");
    const wchar_t* sizes[] = {L"Small", L"Medium", L"Large"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = Put(page, new InkBox<DUI::CRadioButton>(
                                    page.panel, kIdRadio1 + i,
                                    CRect(x0 + i * 100, y0 + 26, x0 + i * 100 + 96, y0 + 50), sizes[i], kInk, kAccent));
        // Eight frames, because one file holds the unchecked and the checked look of the four
        // states.
        radio->SetImage(L"page_radio.png", 8);
        radio->SetTextColor(kInk);
        // The three radios carry the same name, which marks them as one group; the other groups on
        // this page are given no name here.
        radio->SetGroupName(L"size");
        if (i == 1)
            radio->SetControlCheck(TRUE);
    }
    page.Note(CRect(x0 + 300, y0 + 28, x0 + 440, y0 + 48), L"CRadioButton");
    const wchar_t* modes[] = {L"Office", L"Game"};
    // Buttons of 150 by 32 match the frames of page_select.png. At a step of 156 the second ends
    // at x0 + 306, clear of the note at x0 + 316.
    for (int i = 0; i < 2; ++i) {
        auto* select =
            Put(page,
                new DUI::CSelectButton(page.panel, kIdSelect1 + i,
                                       CRect(x0 + i * 156, y0 + 56, x0 + i * 156 + 150, y0 + 88), modes[i]));
        select->SetImage(L"page_select.png", 4);
        select->SetTextColor(kInk);
        if (i == 0)
            select->SetControlCheck(TRUE);
    }
    page.Note(CRect(x0 + 316, y0 + 62, x0 + 440, y0 + 82), L"CSelectButton");
    const COLORREF swatches[] = {RGB(0xE0, 0x4B, 0x4B), RGB(0xF0, 0x7A, 0x22), RGB(0x23, 0x9B, 0x6A),
                                 RGB(0x2D, 0x6C, 0xDF), RGB(0x6A, 0x4C, 0xD6)};
    for (int i = 0; i < 5; ++i) {
        auto* swatch =
            Put(page, new DUI::CColorButton(page.panel, kIdSwatch1 + i,
                                            CRect(x0 + i * 40, y0 + 96, x0 + i * 40 + 32, y0 + 128)));
        swatch->SetColor(swatches[i]);
        // The swatch that starts checked is the fourth, whose colour equals kAccent.
        if (i == 3)
            swatch->SetControlCheck(TRUE);
    }
    page.Note(CRect(x0 + 210, y0 + 102, x0 + 440, y0 + 122), L"CColorButton swatches");
}

void BuildChecks(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 440, y0 + 22), L"CHECK BOXES AND SWITCHES");
    auto* check = Put(page, new InkBox<DUI::CCheckButton>(page.panel, kIdCheck1,
                                                          CRect(x0, y0 + 26, x0 + 140, y0 + 50), L"Smooth", kInk,
                                                          kAccent));
    check->SetImage(L"page_check.png", 8);
    check->SetTextColor(kInk);
    check->SetCheck(TRUE);
    auto* check2 = Put(page, new InkBox<DUI::CCheckButton>(page.panel, kIdCheck2,
                                                           CRect(x0 + 150, y0 + 26, x0 + 290, y0 + 50),
                                                           L"Disabled", kInk, kAccent, TRUE, FALSE));
    check2->SetImage(L"page_check.png", 8);
    check2->SetTextColor(kInk);
    auto* text =
        Put(page, new DUI::TextCheckButton(page.panel, kIdTextCheck,
                                           CRect(x0 + 300, y0 + 26, x0 + 440, y0 + 50), L"TextCheckButton"));
    text->SetTextButtonColor(kInk, Gdiplus::Color(0xFEC95100), Gdiplus::Color(0xFEC95100),
                             Gdiplus::Color(0xFE808080));
    page.Note(CRect(x0, y0 + 52, x0 + 440, y0 + 70),
              L"CCheckButton, disabled, TextCheckButton (the title follows the state)");
    // One loop makes both switches: i == 0 is true for the first and false for the second, and it
    // sets the last constructor argument as well as the check state.
    for (int i = 0; i < 2; ++i) {
        auto* sw = Put(page, new DUI::CSwitchButton(page.panel, i ? kIdSwitchOff : kIdSwitchOn,
                                                    CRect(x0 + i * 60, y0 + 76, x0 + i * 60 + 44, y0 + 98),
                                                    TRUE, i == 0));
        // Unlike the check boxes, a switch takes its two looks from two files, on first and then
        // off, with four frames in each.
        sw->SetImage(L"page_switch_on.png", L"page_switch_off.png", 4);
        sw->SetCheck(i == 0);
    }
    page.Note(CRect(x0 + 120, y0 + 78, x0 + 440, y0 + 98), L"CSwitchButton, on and disabled");
}

void BuildStandAlone(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 440, y0 + 22), L"STAND-ALONE PUSH BUTTONS");
    auto* text = Put(page, new DUI::CTextButton(page.panel, kIdText, CRect(x0, y0 + 26, x0 + 120, y0 + 60),
                                                L"CTextButton"));
    text->SetTextButtonColor(kInk, kAccent, Gdiplus::Color(255, 0x1F, 0x4F, 0xA8),
                             Gdiplus::Color(0xFF808080));
    auto* icon = Put(
        page, new DUI::CIconButton(page.panel, kIdIcon, CRect(x0 + 130, y0 + 26, x0 + 250, y0 + 60), L"Add"));
    icon->SetImage(L"page_button_green.png", 4);
    icon->SetIconImage(L"page_plus.png", 1);
    // Neither rectangle contains x0 or y0: they are measured from the button's own corner. The
    // second is 14 by 14, the size of page_plus.png, and ends at 28, so the title starting at 30
    // does not touch the icon.
    icon->SetTextRect(CRect(30, 0, 110, 34), CRect(14, 0, 28, 14));
    auto* timer = Put(page, new DUI::CTimerButton(page.panel, kIdTimer,
                                                  CRect(x0 + 260, y0 + 26, x0 + 380, y0 + 60), L"Retry"));
    timer->SetImage(L"page_button.png", 4);
    timer->AddMTimer();
    // The count-down starts while the page is being built, not when it is first shown. Each click
    // notification makes the page's handler start it again.
    timer->SetRun(TRUE);
    auto* help =
        Put(page, new DUI::CHelpButton(page.panel, kIdHelp, CRect(x0 + 392, y0 + 32, x0 + 414, y0 + 54),
                                       L"CHelpButton: a bubble while hovered"));
    help->SetImage(L"page_help.png", 1);
    page.Note(CRect(x0, y0 + 62, x0 + 440, y0 + 80),
              L"CTextButton, CIconButton, CTimerButton (counting), CHelpButton");
    auto* upgrade = Put(page, new DUI::UpgradeButton(page.panel, kIdUpgrade,
                                                     CRect(x0, y0 + 88, x0 + 120, y0 + 122), L"Firmware"));
    upgrade->SetImage(L"page_button_green.png", 4);
    upgrade->SetUpgradeStatus(1);
    auto* download =
        Put(page, new DUI::DownloadButton(page.panel, kIdDownload,
                                          CRect(x0 + 130, y0 + 88, x0 + 250, y0 + 122), L"Download"));
    download->SetImage(L"page_download.png", 4);
    // A fixed value: the page downloads nothing, and its handler does not move the bar later.
    download->SetDownloadProcess(42);
    page.Note(CRect(x0 + 260, y0 + 94, x0 + 440, y0 + 114), L"Upgrade, Download");
}

// Lays out two columns, 470 apart for blocks 440 wide, and two rows, 140 apart. The lowest block,
// the radio groups, ends at y0 + 140 + 128 = y0 + 268, so the status line at y0 + 290 stays clear.
// A block that grows past 140 pixels needs the row step and the status line moved.
void BuildButtonsPage(Page& page) {
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 4;
    BuildPushButtons(page, x0, y0);
    BuildGroups(page, x0, y0 + 140);
    BuildChecks(page, x0 + 470, y0);
    BuildStandAlone(page, x0 + 470, y0 + 140);
    auto* status = new Label(page.panel, kIdStatus, CRect(x0, y0 + 290, x0 + 900, y0 + 312),
                             L"Hold the second small button: its repeats count here", L"Open Sans", 13, kInk);
    page.panel->AddControl(status);
    DUI::MPanel* panel = page.panel;
    // The handler outlives this function, so the counter cannot be a local variable captured by
    // reference. Copies of a std::function also copy its captures, and through the shared pointer
    // they all go on with the same count.
    auto repeats = std::make_shared<int>(0);
    // The handler captures the panel rather than the page reference, so it does not depend on
    // where the Page object is kept. The order of the tests matters: the timer and the switch also
    // send MNC_CLICKED, so their branches must come before the general one. Any other code returns
    // early and leaves the last text standing.
    page.onMessage = [status, panel, repeats](UINT id, UINT code, UINT, LONG lParam) {
        CString text;
        if (id == kIdLongPress && code == DUI::MNC_REPEAT)
            text.Format(L"LongPressButton: %d repeats", ++*repeats);
        else if (id == kIdTimer && code == DUI::MNC_CLICKED) {
            text = L"CTimerButton clicked (by itself after ten seconds, or by you): it counts again";
            // The cast is unchecked; it holds because BuildStandAlone gives kIdTimer to a
            // CTimerButton and no other control here uses that id. Without the restart the
            // count-down would run only once.
            static_cast<DUI::CTimerButton*>(panel->GetControl(kIdTimer))->SetRun(TRUE);
        } else if (id == kIdSwitchOn && code == DUI::MNC_CLICKED)
            text.Format(L"CSwitchButton: %s", lParam ? L"on" : L"off");
        else if (code == DUI::MNC_CLICKED || code == DUI::MNC_KEYCHECKED)
            text.Format(L"Control %u clicked", id);
        else
            return;
        status->SetText(text);
    };
}

} // namespace

// The constructor of this object adds the page to the registry, and the order 20 sets its place
// among the others. Nothing refers to the object by name, so this file must be linked into the
// program directly: from a static library the linker could leave it out, and the page would be
// absent without an error.
static PageRegistration page(L"Buttons", 20, &BuildButtonsPage, &WriteButtonsSkins);

} // namespace Gallery
