// The sample application: a gaming-mouse configuration tool built from the library's controls only, as
// an application would write one. A device list on top, fed by the fake device model of SampleModel.h;
// below it a tab control with the pages Performance, Buttons, Macros, Lighting and Settings. Every user
// change goes into the model and to the status line.
//
// Threads: the page's handler runs on the window's thread. Controls that animate (the charging gauge, the
// tab slide, long-press repeats, slider drag polling) notify on the multimedia-timer thread; the gallery's
// PagePanel checks the thread and posts those notifications to its window before they reach this handler.
#include <windows.h>
#include <shlobj.h>

#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MButton.h"
#include "MCheckButton.h"
#include "MCodes.h"
#include "MColorButtonEx.h"
#include "MColorFields.h"
#include "MComboBox.h"
#include "MDPIControl.h"
#include "MDeviceList.h"
#include "MDeviceStatus.h"
#include "MAirBladder.h"
#include "MKeyPanels.h"
#include "MListBox.h"
#include "MProgress.h"
#include "MPushButton.h"
#include "MRadioButton.h"
#include "MRecordList.h"
#include "MRichEdit.h"
#include "MSlider.h"
#include "MSpinButton.h"
#include "MTabCtrl.h"
#include "Manager.h"
#include "MenuWnd.h"
#include "NumberEdit.h"
#include "SampleIds.h"
#include "SampleModel.h"

namespace Gallery {

namespace {

using namespace SampleIds;


// The pop-up menu posts the picked row's id to the gallery window with this message.
constexpr UINT kMenuPicked = WM_APP + 0x125;
// The functions the pop-up menu offers (indexes into kSampleFunctions).
const int kMenuFunctions[] = {0, 2, 4, 5, 7};

// Indexed by zone number, the same index as in model.activeZone, model.zoneLevels and the offset
// of a zone's id from kIdFirstZone.
const wchar_t* const kZoneNames[] = {L"Logo", L"Wheel", L"Strip"};
// The position of a title is the tab's number: it also selects the builder in BuildSamplePage and
// the skin file sample_tab0.png to sample_tab4.png. Reordering the titles means reordering the
// builders.
const wchar_t* const kTabTitles[] = {L"Performance", L"Buttons", L"Macros", L"Lighting", L"Settings"};
// Must equal the number of titles above, whose array is not sized by it. It also sizes the builder
// table and sets the number of shots the page offers.
constexpr int kTabCount = 5;
// Width of a tab's skin frame and of the tab item itself, so the drawn title is not stretched.
constexpr int kTabWidth = 132;
constexpr int kTabHeight = 36;
const Gdiplus::Color kTextColor(255, 0x2A, 0x33, 0x45);
const Gdiplus::Color kAccent(255, 0x2D, 0x6C, 0xDF);

// ---- skins ----

void DrawTabTitle(Gdiplus::Graphics& g, const wchar_t* title, int frame, const Gdiplus::RectF& rc) {
    // Frame 0 paints no background, frame 1 a faint accent (alpha 50 of 255) and frame 2 the solid
    // accent, on which the title turns white to stay readable.
    if (frame > 0)
        FillRoundRect(g, frame == 2 ? kAccent : Gdiplus::Color(50, 0x2D, 0x6C, 0xDF), rc.X + 2, rc.Y + 2,
                      rc.Width - 4, rc.Height - 4, 8);
    Gdiplus::FontFamily family(L"Arial");
    // The size is given in pixels, so the title fits the fixed 132 by 36 frame whatever the
    // screen's DPI.
    Gdiplus::Font font(&family, 14.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush ink(frame == 2 ? Gdiplus::Color(255, 255, 255, 255) : kTextColor);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    // Grey-scale antialiasing also works where no background was painted, as in frame 0; ClearType
    // would need an opaque one.
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g.DrawString(title, -1, &font, rc, &format, &ink);
}

// Each strip is written even after an earlier one failed, since &= still evaluates its right side;
// the result is true only if all succeeded.
bool WriteSampleSkins() {
    bool ok = true;
    for (int i = 0; i < kTabCount; ++i) {
        wchar_t name[64];
        // BuildSamplePage forms the same name when it inserts the tab, so the two patterns have to
        // change together.
        swprintf(name, 64, L"sample_tab%d.png", i);
        const wchar_t* title = kTabTitles[i];
        ok &= WriteStrip(name, kTabWidth, kTabHeight, 3,
                         [title](Gdiplus::Graphics& g, int frame, const Gdiplus::RectF& rc) {
                             DrawTabTitle(g, title, frame, rc);
                         });
    }
    // A check box: normal, hover, pressed, disabled, then the same checked.
    ok &= WriteStrip(
        L"sample_check.png", 18, 18, 8, [](Gdiplus::Graphics& g, int frame, const Gdiplus::RectF& rc) {
            // Frames 0 to 3 are the unchecked states and 4 to 7 the checked ones in the same
            // order. Frame 6, for example, gives state 2 (pressed) and, being at least 4, also
            // gets the inner mark.
            const int state = frame % 4;
            // Hover and pressed share the accent; only the normal and disabled states have an edge
            // colour of their own.
            const Gdiplus::Color edge = state == 3   ? Gdiplus::Color(255, 0xB8, 0xBE, 0xC8)
                                        : state == 0 ? Gdiplus::Color(255, 0x8A, 0x94, 0xA6)
                                                     : kAccent;
            // Three nested squares of 16, 12 and 8 pixels, each inset by two more than the last:
            // the edge, the white field, and in checked frames the mark. The drawing order
            // matters, as each covers the middle of the one before.
            FillRoundRect(g, edge, rc.X + 1, rc.Y + 1, 16, 16, 3);
            FillRoundRect(g, Gdiplus::Color(255, 0xFF, 0xFF, 0xFF), rc.X + 3, rc.Y + 3, 12, 12, 2);
            if (frame >= 4)
                FillRoundRect(g, edge, rc.X + 5, rc.Y + 5, 8, 8, 2);
        });
    // The long-press steppers: a minus and a plus in four frames.
    for (int plus = 0; plus < 2; ++plus) {
        // The 32 by 30 frame is the exact size of the two stepper buttons that BuildMacros places
        // beside the delay field.
        ok &= WriteStrip(plus ? L"sample_plus.png" : L"sample_minus.png", 32, 30, 4,
                         [plus](Gdiplus::Graphics& g, int frame, const Gdiplus::RectF& rc) {
                             const Gdiplus::Color back = frame == 3   ? Gdiplus::Color(255, 0xB8, 0xBE, 0xC8)
                                                         : frame == 2 ? Gdiplus::Color(255, 0x1B, 0x4A, 0xA8)
                                                         : frame == 1 ? Gdiplus::Color(255, 0x4A, 0x86, 0xF0)
                                                                      : kAccent;
                             FillRoundRect(g, back, rc.X + 1, rc.Y + 1, rc.Width - 2, rc.Height - 2, 5);
                             Gdiplus::SolidBrush ink(Gdiplus::Color(255, 255, 255, 255));
                             // This bar is the minus and also the horizontal stroke of the plus.
                             // It is centred on (16, 15.5), as is the vertical stroke added below,
                             // so the two cross in the middle.
                             g.FillRectangle(&ink, rc.X + 9, rc.Y + 14, 14.0f, 3.0f);
                             if (plus)
                                 g.FillRectangle(&ink, rc.X + 14.5f, rc.Y + 8.5f, 3.0f, 14.0f);
                         });
    }
    return ok;
}

// ---- state shared by the page's handler ----

struct Sample {
    // The feed and the download job keep the address of this object, so a reset has to assign a
    // new value in place, as BuildSamplePage does.
    SampleModel model;
    // Supplies the client coordinates and the owner window for the pop-up menu and the Caps Lock
    // tip. The control pointers that follow are filled in by the builders and not deleted here;
    // only menu and capsTip are ended by this page, through EndWindow.
    DUI::MDialog* dialog = nullptr;
    Label* status = nullptr;
    DUI::CDeviceList* devices = nullptr;
    DUI::MTabCtrl* tabs = nullptr;
    DUI::DPIControl* stages = nullptr;
    DUI::DPISlider* dpiSlider = nullptr;
    DUI::ReporteCtrl* rates = nullptr;
    DUI::MouseCtrl* callouts = nullptr;
    DUI::MouseKeyCtrl* keys = nullptr;
    DUI::MenuWnd* menu = nullptr; // the key list's pop-up menu while it is open
    DUI::MComboBox* function = nullptr;
    DUI::MacroList* macros = nullptr;
    DUI::CRecordList* records = nullptr;
    DUI::CTimerButton* recordTimer = nullptr;
    // This stays true from the start of a count until a click has been taken as its end or its
    // cancelling, which is later than the moment the button stops running.
    bool recordCounting = false;       // a count-down runs, or its own click is on its way
    bool recordPressed = false;        // the user pressed the button while it counted
    bool recordPressedRunning = false; // ... and the count still ran at that press
    DUI::NumberEdit* delay = nullptr;
    DUI::MPalette* palette = nullptr;
    DUI::CirclePalette* wheel = nullptr;
    DUI::PaletteBar* hue = nullptr;
    // Indexed by id minus kIdFirstZone; the swatches and options below are indexed from their own
    // first ids in the same way.
    DUI::ColorButtonEx* zones[3] = {};
    DUI::CColorCombo* swatches[4] = {};
    DUI::CCheckButton* options[2] = {};
    DUI::LightSlider* brightness = nullptr;
    DUI::MButton3* lightSwitch = nullptr;
    DUI::MButton3* pause = nullptr;
    DUI::MRichEdit* notes = nullptr;
    DUI::MButton* help = nullptr;
    DUI::NumberEdit2* sleep = nullptr;
    // Only the rectangle is read, to place the Caps Lock tip, so the base type is enough.
    DUI::MControl* account = nullptr;
    DUI::CKeyboardTips* capsTip = nullptr; // the Caps Lock tip over the account field, once made
    DUI::MSpinButton* debounce = nullptr;
    DUI::CSpinButton* wheelLines = nullptr;
    DUI::MLevelCtrl* sensitivity = nullptr;
    DUI::UpgradeButton* upgrade = nullptr;
    DUI::DownloadButton* download = nullptr;
    DUI::MProgress* firmwareBar = nullptr;
    SampleDownload* firmwareJob = nullptr;
    Label* firmwareNote = nullptr;
};

// One instance for the whole program, created on first use. The handlers are plain functions and
// lambdas without captures, so this is how they reach the page's state, and CurrentSampleModel can
// ask for it before the page was ever built.
Sample& State() {
    static Sample sample;
    return sample;
}

// Shows one line in the status label, replacing the last. Until the first build has made that
// label the pointer is null and the line is dropped.
void Report(const wchar_t* line) {
    if (State().status)
        State().status->SetText(line);
}

// Saving and loading both take the path from here, so they meet in the same file.
CString NotesPath() {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    // The folder from GetTempPathW already ends in a backslash, so the name follows directly.
    return CString(folder) + L"vexil_sample_notes.rtf";
}

// Adds the control to its parent and returns it in its own type, so that a builder can create, add
// and store it in one statement and then set it up.
template <class T> T* Put(DUI::MControl* parent, T* control) {
    parent->AddControl(control);
    return control;
}

// The label is not kept anywhere, so this suits fixed text only; a text that changes later, such
// as the firmware line, needs a Label stored in Sample.
void Note(DUI::MControl* parent, const CRect& rc, const wchar_t* text, bool caption = false) {
    parent->AddControl(new Label(parent, 0, rc, text, caption ? L"Open Sans Semibold" : L"Open Sans", 12,
                                 caption ? Gdiplus::Color(255, 0x5A, 0x66, 0x80) : kTextColor));
}

// The skin must be a strip of four frames, since that count is fixed here.
DUI::MButton* SkinnedButton(DUI::MControl* parent, UINT id, const CRect& rc, const wchar_t* title,
                            const wchar_t* skin = L"gallery_button_blue.png") {
    auto* button = Put(parent, new DUI::MButton(parent, id, rc, title));
    button->SetImage(skin, 4);
    button->SetFont(L"Open Sans Semibold", 13, Gdiplus::FontStyleRegular);
    return button;
}

// A control that asks its parent for the pop-up menu on a right release: the release first picks the row
// under the pointer as a left click does, then notifies MNC_RCLICKED with the point (window client
// coordinates) in lParam.
template <class Base> class WithContextMenu : public Base {
public:
    using Base::Base;

protected:
    BOOL OnControlRButtonUp(UINT nFlags, CPoint pt) override {
        // The this-> is needed: the members come from a base that depends on the template
        // parameter, and the compiler would not look there for a bare name.
        if (!this->IsEnabled() || !this->GetRect().PtInRect(pt))
            return FALSE;
        // This must run before the notification. OpenKeyMenu reads the list's selected row, so
        // without it the menu would act on the row selected earlier instead of the one under the
        // pointer.
        Base::OnControlLButtonUp(nFlags, pt);
        // MAKELONG keeps 16 bits of each coordinate; OpenKeyMenu takes the two halves apart again
        // as signed values.
        this->SendMessageW(DUI::MNC_RCLICKED, 0, MAKELONG(pt.x, pt.y));
        return TRUE;
    }
};

// ---- the tab pages ----

void BuildPerformance(Sample& s, DUI::MControl* page, const CRect& rc) {
    const int x = rc.left, y = rc.top;
    Note(page, CRect(x, y, x + 500, y + 20), L"DPI STAGES (CLICK A STAGE, PRESS ITS VALUE TO TYPE ONE)",
         true);
    s.stages = Put(page, new DUI::DPIControl(page, kIdStages, CRect(x, y + 24, x + 520, y + 114)));
    s.stages->SetFontWidth(14);
    // One colour per DPI stage, paired with model.dpiStages by index in the loop below. The order
    // of adding makes the item index equal to the stage number, on which SelectStage and the
    // slider's handler rely.
    const COLORREF colors[] = {RGB(0xE0, 0x3C, 0x31), RGB(0x2D, 0x9C, 0x55), RGB(0x2D, 0x6C, 0xDF),
                               RGB(0xF0, 0xB4, 0x22)};
    for (int i = 0; i < 4; ++i)
        s.stages->AddItem(s.model.dpiStages[i], static_cast<int>(colors[i]));
    // Done after the loop, because the index refers to an item that has to exist.
    s.stages->SetSelectItem(s.model.dpiStage);

    Note(page, CRect(x, y + 124, x + 500, y + 144), L"RESOLUTION OF THE SELECTED STAGE", true);
    s.dpiSlider = Put(page, new DUI::DPISlider(page, kIdDpiSlider, CRect(x, y + 148, x + 910, y + 228)));
    s.dpiSlider->SetBkgImage(L"gallery_dpi_back.png");
    s.dpiSlider->SetImage(L"gallery_dpi_thumb.png", 1);
    s.dpiSlider->SetTextColor(Gdiplus::Color(255, 0xFF, 0xFF, 0xFF));
    // One slider step is 50 DPI: a stage of 1600 becomes position 32. The division drops any
    // remainder, so 1625 would also show as 32.
    s.dpiSlider->SetProgress(s.model.dpiStages[s.model.dpiStage] / 50);

    Note(page, CRect(x, y + 238, x + 500, y + 258), L"REPORT RATE", true);
    s.rates = Put(page, new DUI::ReporteCtrl(page, kIdRates, CRect(x, y + 262, x + 500, y + 296)));
    s.rates->SetFontWidth(14);
    const int rates[] = {125, 250, 500, 1000};
    // Each item carries its rate in Hz as its value. The model can therefore store the rate
    // itself, and the selection below is made by value and not by position.
    for (int hz : rates) {
        CString name;
        name.Format(L"%d Hz", hz);
        s.rates->AddItem(name, hz, 0);
    }
    s.rates->SetSelectItemValue(s.model.reportRate);
}

void BuildButtons(Sample& s, DUI::MControl* page, const CRect& rc) {
    const int x = rc.left, y = rc.top;
    Note(page, CRect(x, y, x + 330, y + 20), L"CLICK A BUTTON OF THE MOUSE", true);
    // The picture inside this frame is 150 pixels wide with 90 free on either side, which is where
    // the call-out labels go.
    const CRect rcMouse(x, y + 24, x + 330, y + 234);
    // The picture is a device tile without a title; the call-outs lie over it.
    auto* mouse = Put(
        page, new DUI::CDeviceCtrl(
                  page, kIdMouse, CRect(rcMouse.left + 90, rcMouse.top, rcMouse.left + 240, rcMouse.bottom)));
    // The device tile is given the path with the skin folder in front, as AddDevice is for the
    // device list; the other controls here take the bare file name.
    mouse->SetImage(DUI::GetSkinFolder() + L"gallery_dev_mouse_top.png", 1);
    auto* callouts = Put(page, new WithContextMenu<DUI::MouseCtrl>(page, kIdCallouts, rcMouse));
    s.callouts = callouts;
    callouts->SetImage(L"gallery_dev_callout.png", 2);
    callouts->SetFontWidth(12);
    callouts->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    // The second argument is the key value that ties a call-out to a row of the key list. The
    // order differs from the list's: Wheel is call-out 1 with key 3, but row 2 of the list. So an
    // index from here must go through KeyRowOf and must not be used as a row.
    callouts->AddItem(L"Left", 1, 0, CPoint(80, 40), CPoint(140, 40));
    callouts->AddItem(L"Wheel", 3, 1, CPoint(165, 62), CPoint(258, 62));
    callouts->AddItem(L"Right", 2, 1, CPoint(190, 30), CPoint(258, 24));
    callouts->AddItem(L"Side", 4, 0, CPoint(80, 110), CPoint(121, 110));

    const int x1 = x + 360;
    Note(page, CRect(x1, y, x1 + 400, y + 20), L"KEY ASSIGNMENTS (RIGHT-CLICK FOR FUNCTIONS)", true);
    s.keys = Put(page,
                 new WithContextMenu<DUI::MouseKeyCtrl>(page, kIdKeys, CRect(x1, y + 24, x1 + 340, y + 184)));
    s.keys->SetImage(L"gallery_dev_keyrows.png", 2);
    s.keys->SetFontWidth(13);
    // Row i gets key value i + 1 and shows the function that model.keyFunctions[i] names. The
    // names must stay in this order to agree with the key values of the call-outs.
    const wchar_t* keyNames[kSampleKeyCount] = {L"Left", L"Right", L"Wheel", L"Side"};
    for (int i = 0; i < kSampleKeyCount; ++i)
        s.keys->AddItem(keyNames[i], kSampleFunctions[s.model.keyFunctions[i]], i + 1);
    // Row 0 is selected here and its function in the combo box below; the two have to describe the
    // same key from the start.
    s.keys->SetSelectItem(0);

    Note(page, CRect(x1, y + 196, x1 + 400, y + 216), L"FUNCTION OF THE SELECTED KEY", true);
    s.function = Put(page, new DUI::MComboBox(page, kIdFunction, CRect(x1, y + 220, x1 + 220, y + 252)));
    s.function->SetImage(L"gallery_combo.png", 4);
    s.function->SetFont(L"Open Sans Semibold", 14, Gdiplus::FontStyleRegular);
    // All functions are added in table order, so the position the combo box reports is itself the
    // index into kSampleFunctions.
    for (int i = 0; i < kSampleFunctionCount; ++i)
        s.function->AddItem(kSampleFunctions[i], i);
    // Has to follow the loop, as the list is empty before it.
    s.function->SetCurSel(s.model.keyFunctions[0]);
}

// In these rows type 1 is a delay with its milliseconds in value, type 2 a key going down and type
// 3 a key going up, with the key in code. Together they are Ctrl+C: Ctrl down, 40 ms, C down, 30
// ms, C up, Ctrl up. Two status lines say "six events" in words, so they change with the length of
// this table.
const struct {
    const wchar_t* text;
    int type, code, value;
} kScriptedInput[] = {
    {L"Ctrl down", 2, VK_CONTROL, 0}, {L"Delay 40 ms", 1, 0, 40}, {L"C down", 2, 'C', 0},
    {L"Delay 30 ms", 1, 0, 30},       {L"C up", 3, 'C', 0},       {L"Ctrl up", 3, VK_CONTROL, 0}};

// Fills the record list from the scripted input sequence, as a recording of the keyboard would.
void RecordScript(Sample& s) {
    // Emptying the list first makes a new recording replace the old one; without it each press of
    // Record would add six more rows.
    s.records->DeleteAllItems();
    for (const auto& event : kScriptedInput)
        s.records->AddString(event.text, event.type, event.code, event.value);
    // The count is read back from the list, so the model follows what the list really holds.
    s.model.recordedEvents = s.records->GetItemCount();
    // The rectangle is the one the list already has, so nothing moves. The call follows a change
    // of the rows, here and where OnRecordTimerClicked empties the list.
    s.records->SetRect(s.records->GetRect());
}

void BuildMacros(Sample& s, DUI::MControl* page, const CRect& rc) {
    const int x = rc.left, y = rc.top;
    Note(page, CRect(x, y, x + 260, y + 20), L"MACROS (DOUBLE-CLICK TO RENAME)", true);
    s.macros = Put(page, new DUI::MacroList(page, kIdMacros, CRect(x, y + 24, x + 260, y + 284)));
    s.macros->SetImage(L"lists_rows.png", 2);
    s.macros->SetEditImage(L"lists_edit.png", 4);
    s.macros->SetFont(L"Open Sans", 14, Gdiplus::FontStyleRegular);
    s.macros->SetRect(s.macros->GetRect());
    const wchar_t* names[] = {L"Copy", L"Paste", L"Burst fire", L"Reload", L"Build wall"};
    // Each macro carries its index as its value; row 0 is selected once the rows exist.
    for (int i = 0; i < 5; ++i)
        s.macros->AddString(names[i], static_cast<LONG>(i), -1);
    s.macros->SetCurSel(0);

    const int x1 = x + 280;
    Note(page, CRect(x1, y, x1 + 340, y + 20), L"RECORDED EVENTS", true);
    s.records = Put(page, new DUI::CRecordList(page, kIdRecords, CRect(x1, y + 24, x1 + 340, y + 284)));
    s.records->SetFont(L"Open Sans", 13, Gdiplus::FontStyleRegular);
    s.records->SetTextColor(kTextColor);
    s.records->SetImage(L"gallery_macro_icons.png", 8);
    s.records->SetItemImage(L"gallery_macro_row.png", 2);
    // Runs only now because it works through s.records, which has to be stored and set up first.
    // The page thus opens with a recording already in place.
    RecordScript(s);

    const int x2 = x1 + 360;
    SkinnedButton(page, kIdRecord, CRect(x2, y + 24, x2 + 120, y + 60), L"Record",
                  L"gallery_button_orange.png");
    Note(page, CRect(x2, y + 146, x2 + 240, y + 166), L"RECORD AFTER A COUNT-DOWN", true);
    s.recordTimer = Put(page, new DUI::CTimerButton(page, kIdRecordTimer,
                                                    CRect(x2, y + 170, x2 + 170, y + 206), L"Timed record"));
    s.recordTimer->SetImage(L"gallery_button_orange.png", 4);
    s.recordTimer->SetFont(L"Open Sans Semibold", 13, Gdiplus::FontStyleRegular);
    s.recordTimer->SetTextColor(Gdiplus::Color(255, 255, 255, 255));
    // The count-down needs the library's timer. Its end is reported as an ordinary click of this
    // button, which OnRecordTimerClicked has to tell from a click of the user.
    s.recordTimer->AddMTimer();
    Note(page, CRect(x2, y + 76, x2 + 200, y + 96), L"DELAY BETWEEN EVENTS (MS)", true);
    auto* down =
        Put(page, new DUI::LongPressButton(page, kIdDelayDown, CRect(x2, y + 100, x2 + 32, y + 130)));
    down->SetImage(L"sample_minus.png", 4);
    s.delay = Put(page, new DUI::NumberEdit(page, kIdDelay, CRect(x2 + 38, y + 100, x2 + 138, y + 130)));
    s.delay->SetImage(L"gallery_number.png", 4);
    s.delay->SetFont(L"Open Sans", 14, Gdiplus::FontStyleBold);
    // The handler of the steppers reads the current delay from this text, so it must always hold a
    // number that _wtoi understands.
    s.delay->SetTitle(L"50");
    auto* up =
        Put(page, new DUI::LongPressButton(page, kIdDelayUp, CRect(x2 + 144, y + 100, x2 + 176, y + 130)));
    up->SetImage(L"sample_plus.png", 4);
    // The timer lets the steppers repeat while held; each MNC_REPEAT changes the delay by one
    // step, as a single click does.
    down->AddMTimer();
    up->AddMTimer();
}

void BuildLighting(Sample& s, DUI::MControl* page, const CRect& rc) {
    const int x = rc.left, y = rc.top;
    Note(page, CRect(x, y, x + 320, y + 20), L"COLOUR", true);
    s.palette = Put(page, new DUI::MPalette(page, kIdPalette, CRect(x, y + 24, x + 300, y + 204)));
    // The 180 is the height of the control's rectangle (204 - 24). The rectangle is set again
    // after it, so a change of size has to be made in both places.
    s.palette->SetPalletHeight(180);
    s.palette->SetRect(s.palette->GetRect());
    s.palette->SetThumbImage(L"img_palette_thumb.png");
    s.hue = Put(page, new DUI::PaletteBar(page, kIdHue, CRect(x, y + 240, x + 300, y + 260)));
    s.hue->SetImage(L"gallery_huebar_thumb.png", 1);

    const int x1 = x + 320;
    s.wheel = Put(page, new DUI::CirclePalette(page, kIdWheel, CRect(x1, y + 24, x1 + 180, y + 204)));
    s.wheel->SetImage(L"gallery_color_wheel.png", 1);

    const int x2 = x1 + 200;
    Note(page, CRect(x2, y, x2 + 60, y + 20), L"SWATCHES", true);
    const Gdiplus::Color swatches[] = {
        Gdiplus::Color(255, 0xE0, 0x3C, 0x31), Gdiplus::Color(255, 0x2D, 0x9C, 0x55),
        Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), Gdiplus::Color(255, 0xF0, 0xB4, 0x22)};
    for (int i = 0; i < 4; ++i) {
        // The id offset and the array index are the same number, which lets the handler get from
        // an id back to its swatch. Rows are 44 apart, 32 for the swatch and 12 for the gap:
        // swatch 1 runs from y + 68 to y + 100.
        auto* swatch = s.swatches[i] =
            Put(page, new DUI::CColorCombo(page, kIdFirstSwatch + i,
                                           CRect(x2, y + 24 + i * 44, x2 + 60, y + 56 + i * 44)));
        swatch->SetAreaColor(swatches[i]);
    }

    const int x3 = x2 + 90;
    Note(page, CRect(x3, y, x3 + 300, y + 20), L"ZONES (CLICK ONE, THEN TYPE ITS LEVEL)", true);
    for (int i = 0; i < 3; ++i) {
        const int top = y + 24 + i * 44;
        s.zones[i] = Put(page, new DUI::ColorButtonEx(page, kIdFirstZone + i,
                                                      CRect(x3, top, x3 + 120, top + 32), L"100"));
        s.zones[i]->SetColor(kAccent);
        s.zones[i]->SetFontWidth(14);
        // With the edit shown, the user can type a level, and the handler picks it up on
        // MNC_EDITCLOSED.
        s.zones[i]->SetShowEdit(TRUE);
        s.zones[i]->SetGroupName(L"zones");
        Note(page, CRect(x3 + 130, top + 6, x3 + 220, top + 26), kZoneNames[i]);
    }
    // The checked zone is the one the user expects a picked colour to go to, so it has to agree
    // with model.activeZone.
    s.zones[0]->SetCheck(TRUE);

    Note(page, CRect(x3, y + 160, x3 + 300, y + 180), L"BRIGHTNESS", true);
    s.brightness =
        Put(page, new DUI::LightSlider(page, kIdBrightness, CRect(x3, y + 184, x3 + 260, y + 234)));
    // The maximum comes first, so that the model's value is set against the right range. The
    // status line "Brightness %d of 5" repeats this 5.
    s.brightness->SetMaxProgress(5);
    s.brightness->SetProgress(s.model.brightness);
    s.brightness->SetImage(L"gallery_slider_knob.png", 4);
    s.lightSwitch = Put(page, new DUI::MButton3(page, kIdLightSwitch, CRect(x3, y + 244, x3 + 120, y + 280)));
    s.lightSwitch->SetImage(L"gallery_button_green.png", 4);
    s.lightSwitch->SetTitle(L"Lighting on");
    // The handler copies this check state into model.lightingOn on each click, so the two have to
    // start out equal.
    s.lightSwitch->SetCheck(TRUE);
}

// ---- the Caps Lock tip ----

// Shown above the account field when the user clicks into it with Caps Lock on, as a log-on form warns; it
// hides itself after a few seconds.
void UpdateCapsTip(Sample& s) {
    // The low bit of GetKeyState is the toggle, which stays set while Caps Lock is on; the high
    // bit would only tell whether the key is held down at this moment.
    const bool capsLock = (::GetKeyState(VK_CAPITAL) & 1) != 0;
    HWND tip = s.capsTip ? s.capsTip->GetSafeHwnd() : nullptr;
    if (!capsLock) {
        // The object can outlive its window, so the handle is tested with IsWindow as well as for
        // null.
        if (tip && ::IsWindow(tip))
            ::ShowWindow(tip, SW_HIDE);
        return;
    }
    // An existing window is used again for later clicks. Only when there is none, or it has been
    // destroyed, is the old object ended and a new one made.
    if (!tip || !::IsWindow(tip)) {
        EndWindow(s.capsTip);
        s.capsTip = new DUI::CKeyboardTips;
        // The 10 by 10 rectangle is only a start; the tip gets its text and its anchor point
        // further down. Created without WS_VISIBLE, it stays hidden until then, and
        // WS_EX_TOOLWINDOW keeps it off the taskbar.
        tip = s.capsTip->Create(s.dialog->GetSafeHwnd(), L"Caps Lock", WS_POPUP, WS_EX_TOOLWINDOW,
                                CRect(0, 0, 10, 10));
        if (!tip) {
            // A tip without a window is of no use, so the object is ended at once and the next
            // click on the field tries again.
            EndWindow(s.capsTip);
            return;
        }
    }
    // The anchor is the middle of the field's top edge: a field from 100 to 400 gives x = 250.
    // Control rectangles are in the dialog's client coordinates, so the point is converted to the
    // screen before the tip uses it.
    const CRect field = s.account->GetRect();
    POINT anchor = {(field.left + field.right) / 2, field.top};
    ::ClientToScreen(s.dialog->GetSafeHwnd(), &anchor);
    // The tip is then shown without activation, so the keyboard focus stays in the account field.
    // Setting a timer with the same window and id restarts it, so a second click gives the tip a
    // full four seconds again.
    s.capsTip->SetAirBladderMsg(L"Caps Lock is on", L"Letters you type come out", L"as capitals.", anchor);
    ::ShowWindow(tip, SW_SHOWNOACTIVATE);
    ::SetTimer(tip, DUI::TID_TIP_HIDE, 4000, nullptr);
    Report(L"Caps Lock is on");
}

// ---- the fake firmware download ----

void ShowFirmware(Sample& s) {
    CString line;
    // Both formats take exactly one string, the installed version, so the same argument serves
    // either. The new version is fixed text and has to match the one in the status line of
    // StartFirmwareDownload.
    line.Format(s.model.updateAvailable ? L"FIRMWARE %s (NEW: 1.3.0)" : L"FIRMWARE %s", s.model.firmware);
    s.firmwareNote->SetText(line);
    // Taken from the same flag as the line above, so the label and the button cannot disagree.
    s.upgrade->SetUpgradeStatus(s.model.updateAvailable ? 1 : 0);
}

void StartFirmwareDownload(Sample& s) {
    // Update and Download both lead here, so a second click can come while a job runs. It is
    // answered first and leaves the running job and its bar alone.
    if (s.firmwareJob->IsRunning()) {
        Report(L"The firmware download is running");
        return;
    }
    // Start returns false both when there is nothing to download and when it could not begin;
    // updateAvailable tells the two cases apart for the message.
    if (!s.firmwareJob->Start(60)) {
        Report(s.model.updateAvailable ? L"The firmware download could not start"
                                       : L"Firmware is up to date: nothing to download");
        return;
    }
    // Reset only after a successful start, so a refused click leaves the bar as it was.
    s.firmwareBar->SetProgress(0);
    Report(L"Downloading firmware 1.3.0");
}

// At 40 per cent both the bar and the button show 40 and the function returns. At 100 the bar
// stays full, the button goes back to 0, and the firmware line is refreshed.
void OnFirmwareProgress(Sample& s, int percent) {
    s.firmwareBar->SetProgress(percent);
    // The button shows its bar while the download runs, and itself again after.
    s.download->SetDownloadProcess(percent >= 100 ? 0 : percent);
    if (percent < 100)
        return;
    // The version is read from the model here and below, so the job must have stored the new one
    // before it reports 100.
    ShowFirmware(s);
    CString line;
    line.Format(L"Firmware %s installed: the mouse is up to date", s.model.firmware);
    Report(line);
}

void BuildSettings(Sample& s, DUI::MControl* page, const CRect& rc) {
    const int x = rc.left, y = rc.top;
    Note(page, CRect(x, y, x + 260, y + 20), L"OPTIONS", true);
    const wchar_t* options[] = {L"Angle snapping", L"Motion sync"};
    // The order is fixed by the handler: offset 0 is angle snapping, any other offset in the range
    // is motion sync.
    for (int i = 0; i < 2; ++i) {
        auto* box = s.options[i] =
            Put(page, new InkBox<DUI::CCheckButton>(page, kIdFirstOption + i,
                                                    CRect(x, y + 26 + i * 28, x + 220, y + 48 + i * 28),
                                                    options[i], kTextColor, kAccent));
        box->SetImage(L"sample_check.png", 8);
        box->SetFont(L"Open Sans", 13, Gdiplus::FontStyleRegular);
        box->SetTextColor(kTextColor);
    }
    Note(page, CRect(x, y + 90, x + 260, y + 110), L"LIFT-OFF DISTANCE", true);
    const wchar_t* angles[] = {L"1 mm", L"2 mm", L"3 mm"};
    for (int i = 0; i < 3; ++i) {
        auto* member = Put(page, new InkBox<DUI::CRadioButton>(
                                     page, kIdFirstAngle + i,
                                     CRect(x, y + 116 + i * 28, x + 220, y + 138 + i * 28), angles[i],
                                     kTextColor, kAccent));
        member->SetImage(L"sample_check.png", 8);
        member->SetFont(L"Open Sans", 13, Gdiplus::FontStyleRegular);
        member->SetTextColor(kTextColor);
        member->SetGroupName(L"lift-off");
        // Member i stands for i + 1 millimetres, so a stored distance of 2 checks the second
        // button. The handler does the reverse with the id.
        if (i + 1 == s.model.liftOffMm)
            member->SetCheck(TRUE);
    }
    Note(page, CRect(x, y + 210, x + 260, y + 230), L"SLEEP AFTER (MINUTES)", true);
    auto* sleep = s.sleep =
        Put(page, new DUI::NumberEdit2(page, kIdSleep, CRect(x, y + 234, x + 100, y + 264)));
    sleep->SetImage(L"gallery_number.png", 4);
    sleep->SetFont(L"Open Sans", 14, Gdiplus::FontStyleBold);
    CString minutes;
    minutes.Format(L"%d", s.model.sleepMinutes);
    sleep->SetTitle(minutes);

    const int x1 = x + 280;
    Note(page, CRect(x1, y, x1 + 400, y + 20), L"NOTES (SAVED AS RTF)", true);
    s.notes = Put(page, new DUI::MRichEdit(page, kIdNotes, CRect(x1, y + 24, x1 + 400, y + 184)));
    s.notes->SetImage(L"gallery_rich_back.png", 4);
    s.notes->SetTextColor(kTextColor);
    s.notes->SetTitle(L"Profile for the evening league.\r\nKeep 1600 DPI on stage 3.");
    SkinnedButton(page, kIdSaveNotes, CRect(x1, y + 194, x1 + 120, y + 230), L"Save notes");
    SkinnedButton(page, kIdLoadNotes, CRect(x1 + 132, y + 194, x1 + 252, y + 230), L"Load notes");

    Note(page, CRect(x1, y + 240, x1 + 400, y + 260), L"ACCOUNT", true);
    // The local pointer keeps the type CLogonEdit for SetIconImage; s.account, being a plain
    // MControl, could not make that call.
    auto* account =
        Put(page, new DUI::CLogonEdit(page, kIdAccount, CRect(x1, y + 264, x1 + 300, y + 300), L"Account"));
    account->SetImage(L"gallery_rich_back.png", 4);
    account->SetIconImage(L"gallery_logon_icon.png", 2);
    s.account = account;
    // This is the one skinned button whose pointer is stored, since the help bubble is placed
    // relative to it.
    s.help = SkinnedButton(page, kIdHelp, CRect(x1 + 420, y + 24, x1 + 540, y + 60), L"Help",
                           L"gallery_button_green.png");

    const int x2 = x1 + 420;
    Note(page, CRect(x2, y + 70, x2 + 100, y + 90), L"DEBOUNCE (MS)", true);
    s.debounce = Put(page, new DUI::MSpinButton(page, kIdDebounce, CRect(x2, y + 92, x2 + 100, y + 124)));
    s.debounce->SetImage(L"gallery_spin_back.png", 4);
    // The range is set before the value, so that the value is judged by these limits and not by
    // the control's own defaults. The wheel lines and the sensitivity below keep the same order.
    s.debounce->SetRange(1, 16);
    s.debounce->SetCurValue(s.model.debounceMs);
    Note(page, CRect(x2 + 110, y + 70, x2 + 210, y + 90), L"WHEEL LINES", true);
    s.wheelLines =
        Put(page, new DUI::CSpinButton(page, kIdWheelLines, CRect(x2 + 110, y + 92, x2 + 210, y + 124)));
    s.wheelLines->SetImage(L"gallery_spin_back.png", 4);
    s.wheelLines->SetRange(1, 10);
    s.wheelLines->SetCurValue(s.model.wheelLines);

    Note(page, CRect(x2, y + 132, x2 + 210, y + 152), L"SENSITIVITY (CLICK A STEP)", true);
    s.sensitivity =
        Put(page, new DUI::MLevelCtrl(page, kIdSensitivity, CRect(x2, y + 154, x2 + 210, y + 190)));
    s.sensitivity->SetTextColor(kTextColor);
    s.sensitivity->SetTitle(L"Level ");
    s.sensitivity->SetRangeValue(1, 10);
    s.sensitivity->SetLevelValue(s.model.sensitivity);

    // Made with an empty text; ShowFirmware fills it at the end of this function and again after a
    // download.
    s.firmwareNote = Put(page, new Label(page, kIdFirmwareNote, CRect(x2, y + 198, x2 + 210, y + 218), L"",
                                         L"Open Sans Semibold", 12, Gdiplus::Color(255, 0x5A, 0x66, 0x80)));
    s.upgrade =
        Put(page, new DUI::UpgradeButton(page, kIdUpgrade, CRect(x2, y + 220, x2 + 100, y + 254), L"Update"));
    s.upgrade->SetImage(L"gallery_button_green.png", 4);
    s.upgrade->SetFont(L"Open Sans Semibold", 13, Gdiplus::FontStyleRegular);
    s.upgrade->SetTextColor(Gdiplus::Color(255, 255, 255, 255));
    s.download = Put(page, new DUI::DownloadButton(page, kIdDownload,
                                                   CRect(x2 + 110, y + 220, x2 + 210, y + 254), L"Download"));
    s.download->SetImage(L"page_download.png", 4);
    s.download->SetFont(L"Open Sans Semibold", 13, Gdiplus::FontStyleRegular);
    s.firmwareBar =
        Put(page, new DUI::MProgress(page, kIdFirmwareBar, CRect(x2, y + 264, x2 + 210, y + 280)));
    // The job reports percentages, which go to the bar unchanged, so its maximum has to be 100.
    s.firmwareBar->SetMaxProgress(100);
    // The job works on the page's own model through this address, which is how a finished download
    // becomes visible to ShowFirmware.
    s.firmwareJob = Put(page, new SampleDownload(page, kIdFirmwareJob, &s.model));
    s.firmwareJob->onProgress = [](int percent) { OnFirmwareProgress(State(), percent); };
    // Has to come last: it writes to both the label and the Update button, which must exist by
    // now.
    ShowFirmware(s);
}

// ---- the key functions and their pop-up menu ----

// The key list's row of a key value (the call-outs name keys by value), -1 when none.
int KeyRowOf(Sample& s, int key) {
    // Compares key values and not positions. The Wheel call-out, for example, has key 3, which is
    // found in row 2 of the list.
    for (int row = 0; row < kSampleKeyCount; ++row) {
        if (s.keys->GetItemKeyValue(row) == key)
            return row;
    }
    return -1;
}

// Makes a row the current key: the list marks it, the combo box shows its function and the status
// line names both. The model is only read.
void SelectKey(Sample& s, int row) {
    s.keys->SetSelectItem(row);
    // Guards the array accesses below. KeyRowOf gives -1 for a call-out without a matching row,
    // which ends here with a message.
    if (row < 0 || row >= kSampleKeyCount) {
        Report(L"No key selected");
        return;
    }
    s.function->SetCurSel(s.model.keyFunctions[row]);
    CString line;
    // The cast passes Format a plain pointer, as %s needs in a variable argument list. A temporary
    // string behind it lives until the end of the whole statement, so it is still valid during the
    // call.
    line.Format(L"Key %s: %s", static_cast<const wchar_t*>(s.keys->GetItemKeyName(row)),
                kSampleFunctions[s.model.keyFunctions[row]]);
    Report(line);
}

// The combo box and the pop-up menu both assign functions through here, so this is the place where
// model, key list and combo box are kept in step.
void SetKeyFunction(Sample& s, int row, int function) {
    // Both numbers come from controls or a window message and are used as array indexes, so each
    // is checked against its table. A missing selection ends here too.
    if (row < 0 || row >= kSampleKeyCount || function < 0 || function >= kSampleFunctionCount) {
        Report(L"Select a key first");
        return;
    }
    s.model.keyFunctions[row] = function;
    // The list finds its row by key value, not by position, hence the lookup of the row's value
    // first.
    s.keys->SetItemKeyDesc(s.keys->GetItemKeyValue(row), kSampleFunctions[function]);
    // Changes nothing when the choice came from the combo box itself, but is needed after a choice
    // in the pop-up menu.
    s.function->SetCurSel(function);
    CString line;
    line.Format(L"Key %d now does: %s", row + 1, kSampleFunctions[function]);
    Report(line);
}

// The menu object lives until its window is gone; a new menu first ends the old one.
void CloseKeyMenu(Sample& s) {
    // Also called when no menu was ever opened, with the pointer still null, so EndWindow has to
    // accept that.
    EndWindow(s.menu);
}

void OpenKeyMenu(Sample& s, LONG clientPoint) {
    CloseKeyMenu(s);
    // The right release has already moved the selection to the row under the pointer, so this is
    // the key that was clicked.
    const int row = s.keys->GetSelectItem();
    if (row < 0 || row >= kSampleKeyCount) {
        Report(L"Select a key first, then right-click it");
        return;
    }
    HWND host = s.dialog->GetSafeHwnd();
    // The casts to short restore the sign that the packing lost: an x of -5 arrives as 65531 and
    // becomes -5 again. MenuWnd wants screen coordinates, hence the conversion that follows.
    POINT pt = {static_cast<short>(LOWORD(clientPoint)), static_cast<short>(HIWORD(clientPoint))};
    ::ClientToScreen(host, &pt);
    s.menu = new DUI::MenuWnd;
    // On failure the new object is ended at once, so that no menu object without a window is left
    // behind.
    if (!s.menu->Create(host, CPoint(pt.x, pt.y), kMenuPicked, 180)) {
        CloseKeyMenu(s);
        Report(L"The function menu could not be opened");
        return;
    }
    // The row id is built from the function's index, not from its place in the menu. The second
    // row is function 2 and gets kIdFirstMenuRow + 2, so the receiver only has to subtract the
    // base.
    for (int function : kMenuFunctions)
        s.menu->AddMenu(CString(kSampleFunctions[function]), kIdFirstMenuRow + function, -1);
    s.menu->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(s.menu->GetSafeHwnd());
    CString line;
    line.Format(L"Pick a function for key %s", static_cast<const wchar_t*>(s.keys->GetItemKeyName(row)));
    Report(line);
}

bool OnSampleWindowMessage(UINT msg, WPARAM, LPARAM lParam) {
    // Any other message is left to the window by returning false.
    if (msg != kMenuPicked)
        return false;
    // lParam holds the picked row's id. The key is the one selected at this moment, not the one
    // noted when the menu opened, and SetKeyFunction refuses an id outside the function table.
    Sample& s = State();
    // The menu closes itself after the click; its window message comes after this one.
    SetKeyFunction(s, s.keys->GetSelectItem(), static_cast<int>(lParam) - static_cast<int>(kIdFirstMenuRow));
    CloseKeyMenu(s);
    return true;
}

// The count-down record button clicks itself when its count ends (a notification of the timer thread, which
// the gallery posts to the window); a click of the user starts a count, or stops a running one. The two
// clicks look alike: the user's comes after a press over the button (MNC_PRESSED, sent before the release),
// the count's own click comes alone.
void OnRecordTimerPressed(Sample& s) {
    // Remembers two things for the click that may follow: whether a count was pending at the
    // press, and whether it was still running. Pending but not running means that the count has
    // ended and its own click has not arrived yet.
    s.recordPressed = s.recordCounting;
    s.recordPressedRunning = s.recordCounting && s.recordTimer->IsRunning();
}

void OnRecordTimerClicked(Sample& s) {
    // The press alone is not proof. A user may press, drag away and release outside, which leaves
    // recordPressed set; the count's own click then finds the button not hovered and is still
    // taken as the end of the count.
    const bool byUser = s.recordPressed && s.recordTimer->GetState() == 1; // released over it: hovered
    const bool stoppedRunning = s.recordPressedRunning;
    // One press explains at most one click. Left set, these flags would make a later click look
    // like the user's.
    s.recordPressed = s.recordPressedRunning = false;
    // No count is pending, so this click starts one. The old recording is removed at once, and a
    // cancelled count therefore leaves the list empty.
    if (!s.recordCounting) {
        s.records->DeleteAllItems();
        s.records->SetRect(s.records->GetRect());
        s.model.recordedEvents = 0;
        s.recordTimer->SetRun(TRUE);
        s.recordCounting = true;
        Report(L"Recording starts when the count-down ends (click to cancel)");
        return;
    }
    // Example: the count ends, and before its click is handled the user presses and releases the
    // button. The press found the count pending but not running, so this click is ignored and
    // recordCounting stays true; the count's own click then follows and records.
    if (byUser && !stoppedRunning)
        return; // the count had ended before the press: its own click is still on its way
    // From here the count is over in both remaining cases, cancelled by the user or run to its
    // end, and the next click may start another.
    s.recordCounting = false;
    if (byUser) {
        Report(L"Count-down cancelled: nothing recorded");
        return;
    }
    RecordScript(s);
    Report(L"Count-down ended: recorded six events");
}

// ---- lighting ----

// A picked colour (palette, wheel or swatch) lights the selected zone.
void SetZoneColor(Sample& s, COLORREF color) {
    // The target is whichever zone was clicked last, so the palette, the wheel, the hue bar and
    // the swatches need not know about zones.
    const int zone = s.model.activeZone;
    s.model.zoneColors[zone] = color;
    // A COLORREF holds red in its lowest byte, while a Gdiplus colour starts with alpha, so the
    // channels are passed one by one. RGB(0xE0, 0x3C, 0x31) is the number 0x313CE0, yet the status
    // line shows E03C31.
    s.zones[zone]->SetColor(Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)));
    CString line;
    line.Format(L"%s colour %02X%02X%02X", kZoneNames[zone], GetRValue(color), GetGValue(color),
                GetBValue(color));
    Report(line);
}

// ---- the handler ----

void SelectStage(Sample& s, int stage) {
    // Brings the model, the slider and the status line in step with a stage. It does not select
    // the stage in the list; callers pass the index the list already has.
    s.model.dpiStage = stage;
    // The value comes from the stage control, so one just typed there is picked up as well.
    const int dpi = s.stages->GetDPIValue(stage);
    s.dpiSlider->SetProgress(dpi / 50);
    CString line;
    line.Format(L"DPI stage %d: %d DPI", stage + 1, dpi);
    Report(line);
}

// Each case first tests the notification code and ignores the codes it has no use for. It then
// reads the new value from the control, stores it in the model and reports it. What wParam holds
// depends on the control: a row, an item or nothing that is used.
void OnSampleMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    Sample& s = State();
    CString line;
    switch (id) {
    case kIdDevices:
        if (code == DUI::MNC_CLICKED) {
            line.Format(L"Device %d selected", s.devices->GetSelectDevice());
            Report(line);
        }
        return;
    case kIdPause:
        if (code == DUI::MNC_CLICKED) {
            // The feed was given the address of the model, so setting this flag is all that is
            // done here to tell it.
            s.model.paused = s.pause->GetCheck() != 0;
            Report(s.model.paused ? L"Device feed paused" : L"Device feed running");
        }
        return;
    case kIdStages:
        if (code == DUI::MNC_CLICKED || code == DUI::MNC_PARTCLICKED)
            SelectStage(s, s.stages->GetSelectItem());
        else if (code == DUI::MNC_EDITCLOSED) {
            // The mask keeps the index between 0 and 3. It fits only because there are four
            // stages; another number of stages needs another check.
            s.model.dpiStages[s.stages->GetSelectItem() & 3] =
                s.stages->GetDPIValue(s.stages->GetSelectItem());
            SelectStage(s, s.stages->GetSelectItem());
        }
        return;
    case kIdDpiSlider:
        if (code == DUI::MNC_POSCHANGED || code == DUI::MNC_CLICKED) {
            const int stage = s.stages->GetSelectItem();
            // The reverse of the division in SelectStage: position 32 is 1600 DPI, so the slider
            // only yields multiples of 50.
            const int dpi = s.dpiSlider->GetProgress() * 50;
            // The stage list and the model are both updated, so a later SelectStage reads back the
            // value the slider has set.
            s.stages->SetDPIValue(stage, dpi);
            s.model.dpiStages[stage & 3] = dpi;
            line.Format(L"DPI stage %d set to %d DPI", stage + 1, dpi);
            Report(line);
        }
        return;
    case kIdRates:
        if (code == DUI::MNC_CLICKED) {
            // wParam is the item's position; its value is the rate in Hz, which is what the model
            // stores.
            s.model.reportRate = s.rates->GetItemKeyValue(static_cast<int>(wParam));
            line.Format(L"Report rate: %d Hz", s.model.reportRate);
            Report(line);
        }
        return;
    case kIdCallouts:
    case kIdKeys:
        if (code == DUI::MNC_CLICKED) {
            // The call-outs report their own index: the key list's row is the one with the same key.
            const int row = id == kIdKeys
                                ? static_cast<int>(wParam)
                                : KeyRowOf(s, s.callouts->GetItemKeyValue(static_cast<int>(wParam)));
            SelectKey(s, row);
        } else if (code == DUI::MNC_RCLICKED) {
            OpenKeyMenu(s, lParam);
        }
        return;
    case kIdFunction:
        if (code == DUI::MNC_CLICKED)
            SetKeyFunction(s, s.keys->GetSelectItem(), static_cast<int>(wParam));
        return;
    case kIdRecord:
        if (code == DUI::MNC_CLICKED) {
            RecordScript(s);
            Report(L"Recorded six events");
        }
        return;
    case kIdRecordTimer:
        if (code == DUI::MNC_PRESSED)
            OnRecordTimerPressed(s);
        else if (code == DUI::MNC_CLICKED)
            OnRecordTimerClicked(s);
        return;
    case kIdDelayDown:
    case kIdDelayUp:
        // A repeat while the button is held counts as another click, so a long press runs through
        // the values in steps of 10.
        if (code == DUI::MNC_CLICKED || code == DUI::MNC_REPEAT) {
            // Starting from the field's text and not from the model takes in a number the user has
            // typed. Text that is not a number counts as 0.
            int value = _wtoi(s.delay->GetTitle());
            value = id == kIdDelayUp ? value + 10 : value - 10;
            // Keeps the delay between 0 and 5000 ms: down from 5 gives 0 and not -5, up from 4995
            // gives 5000 and not 5005.
            value = value < 0 ? 0 : value > 5000 ? 5000 : value;
            // The same string serves twice: as the bare number for the field, then overwritten
            // with the status text.
            line.Format(L"%d", value);
            s.delay->SetTitle(line);
            s.delay->UpdateControl(TRUE, FALSE);
            s.model.eventDelay = value;
            line.Format(L"Delay %d ms", value);
            Report(line);
        }
        return;
    case kIdMacros:
        if (code == DUI::MNC_EDITCLOSED || code == DUI::MNC_CLICKED) {
            line.Format(L"Macro %d", s.macros->GetCurSel() + 1);
            Report(line);
        }
        return;
    case kIdPalette: // the field's press and drag change the colour, its release ends the pick
        if (code == DUI::MNC_COLORCHANGED || code == DUI::MNC_CLICKED)
            SetZoneColor(s, s.palette->GetSelectColor());
        return;
    case kIdWheel:
        if (code == DUI::MNC_COLORCHANGED)
            SetZoneColor(s, s.wheel->GetSelectColor());
        return;
    case kIdHue:
        if (code == DUI::MNC_CLICKED)
            SetZoneColor(s, s.hue->GetSelectColor());
        return;
    case kIdBrightness:
        if (code == DUI::MNC_POSCHANGED || code == DUI::MNC_CLICKED) {
            // The value is read from the control instead of the message, so a drag and a click can
            // share this code.
            s.model.brightness = s.brightness->GetProgress();
            line.Format(L"Brightness %d of 5", s.model.brightness);
            Report(line);
        }
        return;
    case kIdLightSwitch:
        if (code == DUI::MNC_CLICKED) {
            s.model.lightingOn = s.lightSwitch->GetCheck() != 0;
            Report(s.model.lightingOn ? L"Lighting on" : L"Lighting off");
        }
        return;
    case kIdSaveNotes:
        if (code == DUI::MNC_CLICKED)
            Report(s.notes->SaveRtf(NotesPath()) ? L"Notes saved" : L"Notes could not be saved");
        return;
    case kIdLoadNotes:
        if (code == DUI::MNC_CLICKED)
            Report(s.notes->LoadRtf(NotesPath()) ? L"Notes loaded" : L"No notes saved yet");
        return;
    case kIdSleep:
        if (code == DUI::MNC_CLICKED || code == DUI::MNC_EDITCLOSED) {
            // An empty field is stored as 0 minutes, since _wtoi returns 0 when it finds no
            // digits.
            s.model.sleepMinutes = _wtoi(s.sleep->GetTitle());
            line.Format(L"Sleep after %d minutes", s.model.sleepMinutes);
            Report(line);
        }
        return;
    case kIdDebounce:
        if (code == DUI::MNC_SPINCHANGED) {
            s.model.debounceMs = s.debounce->GetCurValue();
            line.Format(L"Debounce %d ms", s.model.debounceMs);
            Report(line);
        }
        return;
    case kIdWheelLines:
        if (code == DUI::MNC_SPINCHANGED) {
            s.model.wheelLines = s.wheelLines->GetCurValue();
            line.Format(L"Wheel scrolls %d lines", s.model.wheelLines);
            Report(line);
        }
        return;
    case kIdSensitivity:
        if (code == DUI::MNC_CLICKED) {
            s.model.sensitivity = s.sensitivity->GetLevelValue();
            line.Format(L"Sensitivity %d of 10", s.model.sensitivity);
            Report(line);
        }
        return;
    case kIdUpgrade:
    case kIdDownload:
        if (code == DUI::MNC_CLICKED)
            StartFirmwareDownload(s);
        return;
    case kIdAccount:
        if (code == DUI::MNC_CLICKED)
            UpdateCapsTip(s);
        return;
    case kIdHelp:
        if (code == DUI::MNC_CLICKED)
            s.dialog->SetAirBladderMsg(L"Settings are kept per device.",
                                       s.dialog->GetAirBladderPoint(s.help, 1), AIRBLADDER_TYPE_DEFAULT);
        return;
    default:
        // Controls made in loops have ids that run on from a first id, so they are matched by
        // range. Each upper bound has to equal the number of controls the builder made, because
        // the offset is then used as an array index.
        if (id >= kIdFirstZone && id < kIdFirstZone + 3 && code == DUI::MNC_EDITCLOSED) {
            const int zone = static_cast<int>(id - kIdFirstZone);
            s.model.zoneLevels[zone] = s.zones[zone]->GetValue();
            line.Format(L"%s level %d", kZoneNames[zone], s.model.zoneLevels[zone]);
            Report(line);
        } else if (id >= kIdFirstZone && id < kIdFirstZone + 3 && code == DUI::MNC_CLICKED) {
            // From now on a picked colour goes to this zone. Its level changes only when the edit
            // is closed, in the branch above.
            s.model.activeZone = static_cast<int>(id - kIdFirstZone);
            line.Format(L"Zone %s selected", kZoneNames[s.model.activeZone]);
            Report(line);
        } else if (id >= kIdFirstSwatch && id < kIdFirstSwatch + 4 && code == DUI::MNC_CLICKED) {
            // SetZoneColor expects a COLORREF, so the swatch's GDI+ colour is taken apart and the
            // channels are put together in the other order.
            const Gdiplus::Color swatch = s.swatches[id - kIdFirstSwatch]->GetAreaColor();
            SetZoneColor(s, RGB(swatch.GetR(), swatch.GetG(), swatch.GetB()));
        } else if (id >= kIdFirstOption && id < kIdFirstOption + 2 && code == DUI::MNC_CLICKED) {
            // The conditional in the next statement chooses which of the two model fields is
            // assigned, so one branch serves both check boxes.
            const bool on = s.options[id - kIdFirstOption]->GetCheck() != 0;
            (id == kIdFirstOption ? s.model.angleSnapping : s.model.motionSync) = on;
            line.Format(L"%s %s", id == kIdFirstOption ? L"Angle snapping" : L"Motion sync",
                        on ? L"on" : L"off");
            Report(line);
        } else if (id >= kIdFirstAngle && id < kIdFirstAngle + 3 && code == DUI::MNC_CLICKED) {
            // The offset starts at 0 and the distance at 1 mm, the same rule by which
            // BuildSettings checks a button.
            s.model.liftOffMm = static_cast<int>(id - kIdFirstAngle) + 1;
            line.Format(L"Lift-off distance %d mm", s.model.liftOffMm);
            Report(line);
        }
        (void)lParam;
        return;
    }
}

// ---- the page ----

void BuildDeviceList(Sample& s, Page& page, const CRect& rc) {
    // Devices are addressed by their type in the calls for state and battery, so they have to be
    // added first.
    s.devices = Put(page.panel, new DUI::CDeviceList(page.panel, kIdDevices, rc, TRUE, 1));
    const CString skins = DUI::GetSkinFolder();
    const wchar_t* pictures[] = {L"gallery_dev_wired.png", L"gallery_dev_wireless.png",
                                 L"gallery_dev_offline.png"};
    for (int i = 0; i < 3; ++i)
        s.devices->AddDevice(s.model.devices[i].name, s.model.devices[i].type, skins + pictures[i]);
    s.devices->SetDeviceState(kSampleWired, 0, 1);
    s.devices->SetDeviceState(kSampleWireless, 1, 2);
    s.devices->SetDeviceBattery(kSampleWireless, 1, s.model.devices[1].battery);
    s.devices->SetDevModeImage(L"gallery_dev_mode.png");
    s.devices->SetBatteryBkg(L"gallery_battery_shell.png");
    s.devices->SetBatteryIcon(L"gallery_battery_level.png", L"gallery_battery_charge.png");
}

void BuildSamplePage(Page& page) {
    Sample& s = State();
    CloseKeyMenu(s); // windows left by a gallery window that is gone
    EndWindow(s.capsTip);
    // Starts again from the defaults. This must come before the builders, since they fill the
    // controls from the model.
    s.model = SampleModel();
    // A flag left over from an earlier page would make the first click on the new button pass for
    // the end of a count that never ran here.
    s.recordCounting = s.recordPressed = s.recordPressedRunning = false;
    s.dialog = page.dialog;
    const CRect area = page.area;
    const int x0 = area.left + 8, y0 = area.top + 4;

    // The list stops 150 pixels short of the right edge to leave room for the pause button.
    BuildDeviceList(s, page, CRect(x0, y0, area.right - 150, y0 + 190));
    s.pause = Put(page.panel, new DUI::MButton3(page.panel, kIdPause,
                                                CRect(area.right - 136, y0 + 10, area.right - 16, y0 + 46)));
    s.pause->SetImage(L"gallery_button_orange.png", 4);
    s.pause->SetTitle(L"Pause feed");

    const CRect rcTabs(x0, y0 + 198, area.right - 8, area.bottom - 30);
    s.tabs = Put(page.panel, new DUI::MTabCtrl(page.panel, kIdTabs, rcTabs));
    s.tabs->SetTabCtrlHeight(kTabHeight + 4);
    s.tabs->SetItemWidth(kTabWidth, 0, FALSE);
    // The tab strip is kTabHeight + 4 high and the page starts at kTabHeight + 8, which leaves a
    // gap of 4 pixels. The rectangle for the controls is inset by another 4 on each side.
    const CRect rcPage(rcTabs.left, rcTabs.top + kTabHeight + 8, rcTabs.right, rcTabs.bottom);
    const CRect inner(rcPage.left + 4, rcPage.top + 4, rcPage.right - 4, rcPage.bottom - 4);
    // In the order of kTabTitles; the loop uses one index for title, icon and builder.
    void (*builders[kTabCount])(Sample&, DUI::MControl*, const CRect&) = {
        &BuildPerformance, &BuildButtons, &BuildMacros, &BuildLighting, &BuildSettings};
    for (int i = 0; i < kTabCount; ++i) {
        DUI::MControl* tabPage = s.tabs->CreatePanel(L"MTabLayout", kIdFirstPage + i, rcPage);
        // A page that cannot be created is passed over, and the remaining tabs are still inserted.
        if (!tabPage)
            continue;
        // The page gets its controls before it is inserted, so a tab is complete when it joins the
        // tab control.
        builders[i](s, tabPage, inner);
        wchar_t icon[64];
        swprintf(icon, 64, L"sample_tab%d.png", i);
        s.tabs->InsertItem(100 + i, kTabTitles[i], icon, tabPage, 3, 0);
    }
    // The width was first set before there were any items; this repeats it now that they exist.
    s.tabs->SetItemWidth(kTabWidth, 0, TRUE);
    // The first tab is selected before the animation is switched on, so the page opens on it
    // without a slide.
    s.tabs->SetSelectItem(0);
    s.tabs->EnableAnimateChangeTab(TRUE);
    s.tabs->SetRunTimer(TRUE);
    s.tabs->AddMTimer();

    s.status = Put(page.panel, new Label(page.panel, kIdStatus,
                                         CRect(x0, area.bottom - 24, area.right - 8, area.bottom - 4),
                                         L"Ready", L"Open Sans Semibold", 12, kAccent));
    auto* feed = Put(page.panel, new SampleFeed(page.panel, kIdFeed, &s.model, s.devices));
    // Connected before Start, and after the status label was made, so that no report of the feed
    // is lost.
    feed->onReport = [](const wchar_t* line) { Report(line); };
    feed->Start(3000);

    // The handlers are attached at the end, when the controls they reach through State() have been
    // created.
    page.onMessage = &OnSampleMessage;
    page.onWindowMessage = &OnSampleWindowMessage;
    // One shot for each tab: the index passed to showShot is the tab to select.
    page.shots = kTabCount;
    page.showShot = [](int index) { State().tabs->SetSelectItem(index); };
}

} // namespace

// Returns the live model by reference, not a copy: its values change as the user works, and
// building the page again resets them. Before the first build it holds the defaults.
const SampleModel& CurrentSampleModel() {
    return State().model;
}

// Registers the page when the program starts, together with the function that writes its skins,
// whose files the builder refers to by name.
static PageRegistration page(L"Mouse tool", 5, &BuildSamplePage, &WriteSampleSkins);

} // namespace Gallery
