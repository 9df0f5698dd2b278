// Bad input across the control families, one table row per family and case: indexes -2, -1, count and
// INT_MAX for every indexed member, empty controls painted, clicked, double-clicked, wheeled and keyed,
// malformed colour and number texts, huge texts drawn clipped, and missing or broken skin files. Each row
// checks the result the control gives (FALSE, 0, -1, an empty text, nothing changed) and that nothing
// crashes, the paints that follow included; the handle counts are the same after the table as before it.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "HandleCounter.h"
#include "MColorFields.h"
#include "MComboBox.h"
#include "MDPIControl.h"
#include "MDeviceList.h"
#include "MDeviceStatus.h"
#include "MDialog.h"
#include "MEdit.h"
#include "MKeyPanels.h"
#include "MListBox.h"
#include "MRadioButton.h"
#include "MRecordList.h"
#include "MRichEdit.h"
#include "MSlider.h"
#include "MTabCtrl.h"
#include "MButton.h"
#include "MAirBladder.h"
#include "MColorPanels.h"
#include "MPicture.h"
#include "MSpinButton.h"
#include "MenuWnd.h"
#include "NumberEdit.h"
#include "TestSupport.h"
#include "test_reliability_support.h"

namespace {

// Every control of the table, built fresh for each run of it.
class BadInputDialog : public DUI::MDialog {
public:
    // RunTable destroys the window itself at its end. This covers a run that leaves by another
    // way, and IsWindow keeps a handle that is already gone from being destroyed again.
    ~BadInputDialog() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    // The size matches the picture in PaintedPixel. Fixed points such as (1255, 560) and (1250,
    // 700) have to stay inside it and clear of the controls.
    HWND Open() {
        return Create(nullptr, L"Vexil control bad input", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, 1260, 830));
    }

    // Gives the control back with its own type, so InitUI can create, register and keep it in one
    // statement. The members are plain pointers that this class does not delete.
    template <class T> T* Put(T* control) {
        AddControl(control);
        return control;
    }
    // These pointers are null until InitUI has run. The table uses them unchecked, so a new
    // control has to be created there before a row touches it.
    DUI::DListBox* rows = nullptr;
    DUI::MListBox* icons = nullptr;
    DUI::MacroList* macros = nullptr;
    DUI::CRecordList* records = nullptr;
    DUI::MComboBox* combo = nullptr;
    DUI::MTabCtrl* tabs = nullptr;
    DUI::CDeviceList* devices = nullptr;
    DUI::DPIControl* stages = nullptr;
    DUI::ReporteCtrl* rates = nullptr;
    DUI::MouseKeyCtrl* keys = nullptr;
    DUI::MouseCtrl* callouts = nullptr;
    DUI::MButton* button = nullptr;
    DUI::MSlider* slider = nullptr;
    DUI::MPalette* palette = nullptr;
    DUI::NumberEdit* number = nullptr;
    DUI::MEdit* edit = nullptr;
    DUI::MRichEdit* rich = nullptr;
    DUI::CDeviceCtrl* tile = nullptr;
    DUI::CColorPalette* picker = nullptr;
    DUI::CColorSelect* swatches = nullptr;
    DUI::PaletteBar* hueBar = nullptr;
    DUI::CirclePalette* wheel = nullptr;
    DUI::CColorButton* swatch = nullptr;
    DUI::CSpinButton* richSpin = nullptr;
    DUI::MSpinButton* drawnSpin = nullptr;
    DUI::MText* label = nullptr;
    DUI::DPISlider* dpiSlider = nullptr;

protected:
    // The rectangles do not overlap, so a click at the centre of one control cannot land on
    // another. A new control needs a free area that also leaves (955, 555) and (1255, 560)
    // uncovered, because the tests click there to take the focus away.
    void InitUI(CRect) override {
        SetCaptionRect(CRect(0, 0, 0, 0)); // no window drag: a press would run the system's move loop
        rows = Put(new DUI::DListBox(this, 1, CRect(0, 0, 150, 120)));
        icons = Put(new DUI::MListBox(this, 2, CRect(160, 0, 310, 120)));
        macros = Put(new DUI::MacroList(this, 3, CRect(320, 0, 470, 120)));
        records = Put(new DUI::CRecordList(this, 4, CRect(480, 0, 630, 120)));
        combo = Put(new DUI::MComboBox(this, 5, CRect(640, 0, 790, 30)));
        tabs = Put(new DUI::MTabCtrl(this, 6, CRect(0, 130, 300, 200)));
        devices = Put(new DUI::CDeviceList(this, 7, CRect(310, 130, 700, 300), TRUE, 1));
        stages = Put(new DUI::DPIControl(this, 8, CRect(0, 310, 520, 400)));
        rates = Put(new DUI::ReporteCtrl(this, 9, CRect(530, 310, 900, 344)));
        keys = Put(new DUI::MouseKeyCtrl(this, 10, CRect(0, 410, 300, 520)));
        callouts = Put(new DUI::MouseCtrl(this, 11, CRect(310, 410, 600, 520)));
        button = Put(new DUI::MButton(this, 12, CRect(640, 40, 790, 76), L"Button"));
        slider = Put(new DUI::MSlider(this, 13, CRect(710, 130, 950, 170)));
        palette = Put(new DUI::MPalette(this, 14, CRect(710, 180, 950, 300)));
        number = Put(new DUI::NumberEdit(this, 15, CRect(800, 0, 900, 30)));
        edit = Put(new DUI::MEdit(this, 16, CRect(610, 410, 800, 440)));
        rich = Put(new DUI::MRichEdit(this, 17, CRect(610, 450, 950, 550)));
        tile = Put(new DUI::CDeviceCtrl(this, 18, CRect(810, 40, 900, 120)));
        picker = Put(new DUI::CColorPalette(this, 19, CRect(0, 570, 330, 770)));
        swatches = Put(new DUI::CColorSelect(this, 20, CRect(340, 570, 360, 760)));
        hueBar = Put(new DUI::PaletteBar(this, 21, CRect(370, 570, 570, 590)));
        wheel = Put(new DUI::CirclePalette(this, 22, CRect(370, 600, 570, 770)));
        swatch = Put(new DUI::CColorButton(this, 23, CRect(580, 570, 620, 610)));
        richSpin = Put(new DUI::CSpinButton(this, 24, CRect(630, 570, 730, 600)));
        drawnSpin = Put(new DUI::MSpinButton(this, 25, CRect(630, 610, 730, 640)));
        label = Put(new DUI::MText(this, 26, CRect(740, 570, 940, 600), L"Label"));
        dpiSlider = Put(new DUI::DPISlider(this, 27, CRect(300, 775, 1250, 825)));
    }
};

// The 0 is not passed on as it stands: EveryBadIndex replaces it by the row count, and the MenuWnd
// row by 100 plus its row count. With 3 rows the indexes tried are -2, -1, 3 and INT_MAX.
const int kBadIndexes[] = {-2, -1, 0 /* count of an empty control */, INT_MAX};

// UpdateWindow sends WM_PAINT directly instead of leaving it in the queue, so a crash while
// drawing falls into the step that caused it.
void Paint(BadInputDialog& d) {
    ::InvalidateRect(d.GetSafeHwnd(), nullptr, FALSE);
    ::UpdateWindow(d.GetSafeHwnd());
}

// All rows of a run share one dialog, so what a row leaves in a control is still there for the
// rows after it. A row that needs a known start clears or fills its control first.
struct Row {
    // The two texts serve only as the failure message of RunTable.
    const char* family;
    const char* what;
    // A row can also report through EXPECT inside the function and then return true.
    std::function<bool(BadInputDialog&)> check; // true when the control answered as it should
};

// Every bad index of the row's member on an empty control and again with `filled` rows in it.
bool EveryBadIndex(const std::function<bool(int index, int count)>& answersNothing, int count) {
    // The caller has put `count` rows into the control beforehand; nothing is added here. The
    // first false answer ends the loop, so the indexes after it are not tried.
    for (int index : kBadIndexes) {
        // With a count of 2 the entry 0 becomes 2, the first index past the last row, where an
        // off-by-one check would fail.
        const int bad = index == 0 ? count : index;
        if (!answersNothing(bad, count))
            return false;
    }
    return true;
}

// Takes the base class so that DListBox and MacroList can share it. The rows all have the same
// text and differ only in the number passed with it.
void FillRows(DUI::ListBoxBase* list, int count) {
    for (int i = 0; i < count; ++i)
        list->AddString(L"row", static_cast<LONG>(i), -1);
}

// SendMessage returns after the message has been handled, so the effect of the click is there when
// this returns. The messages go to the dialog's own window, so a native child lying at that point
// does not get them.
void Click(BadInputDialog& d, CPoint pt) {
    const LPARAM at = reliability_test::PointParam(pt);
    ::SendMessageW(d.GetSafeHwnd(), WM_MOUSEMOVE, 0, at);
    ::SendMessageW(d.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(d.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
}

// A click on the empty corner: it takes the focus away and so closes an open editor.
void ClickAway(BadInputDialog& d) {
    // x 1255 lies to the right of the widest control, which ends at 1250, and y 560 lies in the
    // gap between the controls ending at 550 and those starting at 570.
    Click(d, CPoint(1255, 560));
    // Messages that the click posted instead of sent are handled here, before the caller looks at
    // the result.
    VexilTest::PumpMessages(5);
}

// The native editor a click opened: the dialog's visible child window (waited for: a loaded machine may
// show it a little later).
HWND OpenEditor(BadInputDialog& d, CPoint at) {
    // An editor from an earlier click has to be closed first, or the search below would find that
    // one.
    Click(d, at);
    HWND found = nullptr;
    VexilTest::PumpUntil(
        [&] {
            ::EnumChildWindows(
                d.GetSafeHwnd(),
                [](HWND child, LPARAM result) CALLBACK -> BOOL {
                    // Hidden children are passed over, because a child window may exist without
                    // being the editor that the click opened. TRUE goes on to the next child.
                    if (!::IsWindowVisible(child))
                        return TRUE;
                    *reinterpret_cast<HWND*>(result) = child;
                    // FALSE stops the enumeration, so the first visible child is the result.
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&found));
            // The enumeration is repeated until a visible child turns up or the time limit runs
            // out.
            return found != nullptr;
        },
        5000);
    // Still null when nothing appeared in time. The callers end their row with false in that case.
    return found;
}

// WM_SETTEXT replaces the whole text in one step and without key messages. In a standard edit
// control the limit for typed text does not apply to it, so overlong texts get through to the
// control's own handling.
void SetText(HWND editor, const wchar_t* text) {
    ::SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// The dialog as one paint draws it.
uint32_t PaintedPixel(BadInputDialog& d, CPoint pt) {
    // The picture lives for this one call, so each pixel asked for costs a full drawing of the
    // dialog. Its size has to follow the size given in Open.
    reliability_test::Picture picture(1260, 830);
    picture.Render(d.GetPaintManager());
    return picture.Pixel(pt.x, pt.y);
}

// The texts the issue names for number, DPI, spin and edit fields.
std::vector<std::wstring> GarbageTexts() {
    // The order matters: the DPIControl row pairs these texts by position with its expected
    // values. 99999999999 and the 10,000 sevens both exceed INT_MAX, which is 2147483647.
    return {L"abc", L"-5", L"99999999999", L"", std::wstring(10000, L'7')};
}

// A colour with a top byte (0xFF: not a plain RGB value; 0x01: a palette index to GDI) and its RGB part.
const COLORREF kTopByteColors[] = {0xFF3080E0, 0x013080E0};
// The part both colours above have in common. A COLORREF keeps red in its lowest byte, so this is
// red 0xE0, green 0x80 and blue 0x30.
const COLORREF kLowColor = 0x3080E0;

// Built once, on the first call. The functions capture nothing and get the dialog as an argument,
// so the same list serves repeated runs. The row for empty controls has to stay first, since later
// rows fill the controls and do not empty them all again.
const std::vector<Row>& Table() {
    static const std::vector<Row> rows = {
        // ---- empty controls: painted, clicked, double-clicked, wheeled, keyed, every getter ----
        {"all families", "empty controls take input and answer their getters",
         [](BadInputDialog& d) {
             HWND hwnd = d.GetSafeHwnd();
             // The array holds copies taken before any input is sent, so the targets stay the same
             // whatever the clicks do to the controls.
             const CRect controls[] = {d.rows->GetRect(),    d.icons->GetRect(),    d.macros->GetRect(),
                                       d.records->GetRect(), d.combo->GetRect(),    d.tabs->GetRect(),
                                       d.devices->GetRect(), d.stages->GetRect(),   d.rates->GetRect(),
                                       d.keys->GetRect(),    d.callouts->GetRect(), d.slider->GetRect(),
                                       d.palette->GetRect(), d.tile->GetRect()};
             // Each pass ends with a click at (955, 555), 5 pixels beyond the lower right corner
             // of the rich edit, so that a drop-down or editor opened by one control does not
             // catch the input meant for the next.
             for (const CRect& rc : controls) {
                 // Mouse messages carry client coordinates. For the combo box, 640 to 790 by 0 to
                 // 30, the centre is (715, 15).
                 const LPARAM at = MAKELPARAM(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
                 ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
                 ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
                 ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
                 ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
                 ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
                 ::SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, at);
                 ::SendMessageW(hwnd, WM_RBUTTONUP, 0, at);
                 // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages here.
                 // Without the conversion the wheel would be aimed at the wrong control whenever
                 // the dialog's client area does not begin at the screen origin.
                 POINT screen = {rc.left + rc.Width() / 2, rc.top + rc.Height() / 2};
                 ::ClientToScreen(hwnd, &screen);
                 ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                                MAKELPARAM(screen.x, screen.y));
                 ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                                MAKELPARAM(screen.x, screen.y));
                 // The keys follow the clicks, so they meet whatever focus the clicks have left.
                 // The dialog window gets them directly, whether or not it has the system's
                 // keyboard focus.
                 for (UINT vk : {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_RETURN, VK_DELETE, VK_ESCAPE})
                     ::SendMessageW(hwnd, WM_KEYDOWN, vk, 1);
                 ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(955, 555));
                 ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(955, 555));
             }
             // Close whatever the clicks opened (a drop-down, an editor) by clicking an empty spot.
             ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(955, 555));
             ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(955, 555));
             // Posted messages are worked off before the getters are read, so the checks see the
             // state after the input has taken full effect.
             VexilTest::PumpMessages(20);
             // With no rows even index 0 is out of range. The getters below answer -1 for a
             // selection, 0 for counts and values and an empty text for names.
             EXPECT_EQ(d.rows->GetCurSel(), -1);
             EXPECT_EQ(d.rows->GetItemCount(), 0);
             EXPECT_EQ(d.combo->GetCurSel(), -1);
             EXPECT_TRUE(d.combo->GetItemText(0).IsEmpty());
             EXPECT_EQ(d.tabs->GetSelectItem(), -1);
             EXPECT_EQ(d.devices->GetItemCount(), 0);
             EXPECT_EQ(d.devices->GetItemDeviceType(0), 0);
             EXPECT_EQ(d.rates->GetItemKeyValue(0), 0);
             EXPECT_TRUE(d.keys->GetItemKeyName(0).IsEmpty());
             EXPECT_EQ(d.records->GetItemCount(), 0);
             EXPECT_EQ(d.macros->GetItemCount(), 0);
             // The EXPECT lines above report failures themselves, so the result adds nothing here.
             return true;
         }},
        // ---- indexes out of range ----
        {"DListBox", "SetCurSel, GetItemText, GetItemData, DeleteItem out of range",
         [](BadInputDialog& d) {
             // Three rows with the middle one selected: a selection moved to the first or the last
             // row would show.
             FillRows(d.rows, 3);
             d.rows->SetCurSel(1);
             return EveryBadIndex(
                 [&](int i, int) {
                     // -1 is the value for no selection and so not a bad argument to SetCurSel.
                     // The members below are still called with it.
                     if (i != -1) {
                         EXPECT_EQ(d.rows->SetCurSel(i), 0) << i;
                     }
                     // The selection is read after the refused SetCurSel and before DeleteItem,
                     // which changes it.
                     EXPECT_EQ(d.rows->GetCurSel(), 1) << i;
                     EXPECT_TRUE(d.rows->GetItemText(i).IsEmpty()) << i;
                     EXPECT_EQ(d.rows->GetItemData(i), 0) << i;
                     EXPECT_EQ(d.rows->DeleteItem(i), 0) << i;
                     EXPECT_EQ(d.rows->ModifyItemString(i, L"x"), 0) << i;
                     EXPECT_EQ(d.rows->GetItemCount(), 3) << i;
                     // An index clamped to the last row instead of refused would have turned row 2
                     // into "x" through ModifyItemString.
                     EXPECT_EQ(d.rows->GetItemText(2), CString(L"row")) << i;
                     d.rows->SetCurSel(1); // a refused deletion still drops the selection
                     // Returning true after EXPECT lines lets all four indexes be tried even when
                     // one fails, and each message names its index.
                     return true;
                 },
                 3);
         }},
        {"MacroList", "SetCurSel and GetItemText out of range",
         [](BadInputDialog& d) {
             FillRows(d.macros, 2);
             return EveryBadIndex(
                 [&](int i, int) {
                     // The conditions run from left to right, so SetCurSel has been called before
                     // the text and the count are read. For -1 only the text and the count are
                     // checked.
                     return (i == -1 || d.macros->SetCurSel(i) == 0) && d.macros->GetItemText(i).IsEmpty() &&
                            d.macros->GetItemCount() == 2;
                 },
                 2);
         }},
        {"CRecordList", "GetRecordInfo, SetRecordInfo, DeleteItem out of range",
         [](BadInputDialog& d) {
             d.records->AddString(L"A down", 2, 'A', 0);
             d.records->AddString(L"A up", 3, 'A', 0);
             return EveryBadIndex(
                 [&](int i, int) {
                     // GetRecordInfo answers through references. The text starts with a value no
                     // record has, so a refused index must leave it as it is; even an empty text
                     // would count as a change.
                     CString text = L"unchanged";
                     int type = 77, code = 77, value = 77;
                     d.records->GetRecordInfo(i, text, type, code, value);
                     d.records->SetRecordInfo(i, CString(L"x"), 1, 2, 3);
                     d.records->DeleteItem(i);
                     CString first;
                     // Record 0 is read back after the bad calls, so a write or deletion
                     // redirected to the first record would show in its text. The count of 2
                     // covers a deletion anywhere else.
                     d.records->GetRecordInfo(0, first, type, code, value);
                     return text == L"unchanged" && d.records->GetItemCount() == 2 && first == L"A down";
                 },
                 2);
         }},
        {"MComboBox", "SetCurSel, GetItemText, DeleteItem out of range",
         [](BadInputDialog& d) {
             d.combo->AddItem(L"one");
             d.combo->AddItem(L"two");
             // The last item is selected, so an index clamped to the last item would look the same
             // as a refused one in GetCurSel; DeleteItem with the same index would give a clamp
             // away through the count.
             d.combo->SetCurSel(1);
             return EveryBadIndex(
                 [&](int i, int) {
                     d.combo->SetCurSel(i);
                     // -1 is exempt, since it stands for no selection and may clear it.
                     const bool kept = i == -1 || d.combo->GetCurSel() == 1;
                     // Puts the selection back, so that the next index again starts from item 1.
                     if (i == -1)
                         d.combo->SetCurSel(1);
                     d.combo->DeleteItem(i);
                     return kept && d.combo->GetItemText(i).IsEmpty() && d.combo->GetItemCount() == 2 &&
                            d.combo->GetItemText(1) == L"two";
                 },
                 2);
         }},
        {"MTabCtrl", "SetSelectItem, GetItemInfo, DeleteItem out of range",
         [](BadInputDialog& d) {
             // The image file does not exist, so the tabs also have to be added, selected and
             // drawn without a picture.
             d.tabs->InsertItem(100, L"one", L"missing_tab.png", nullptr, 3, 0);
             d.tabs->InsertItem(101, L"two", L"missing_tab.png", nullptr, 3, 0);
             d.tabs->SetSelectItem(1);
             return EveryBadIndex(
                 [&](int i, int) {
                     // -1 is tried with GetItemInfo alone. SetSelectItem and DeleteItem get -2, 2
                     // and INT_MAX.
                     if (i == -1)
                         return d.tabs->GetItemInfo(i) == nullptr;
                     d.tabs->SetSelectItem(i);
                     d.tabs->DeleteItem(i);
                     // Both bad calls have run by now: the selection is still tab 1 and both tabs
                     // are still there.
                     return d.tabs->GetSelectItem() == 1 && d.tabs->GetItemInfo(i) == nullptr &&
                            d.tabs->GetItemCount() == 2;
                 },
                 2);
         }},
        {"CDeviceList", "SetSelectItem and GetItemDeviceType out of range, unknown types",
         [](BadInputDialog& d) {
             d.devices->AddDevice(L"Wired", 1, L"missing_device.png");
             d.devices->SetDeviceState(1, 0, 1);
             // The selection is taken as the control reports it, whatever it is, and put back
             // after each bad index.
             const int selected = d.devices->GetSelectItem();
             const bool indexes = EveryBadIndex(
                 [&](int i, int) {
                     // The paint comes while the bad selection has just been asked for, so drawing
                     // has to cope with whatever the control made of it. The old selection is
                     // restored only afterwards.
                     d.devices->SetSelectItem(i);
                     Paint(d);
                     d.devices->SetSelectItem(selected);
                     return d.devices->GetItemDeviceType(i) == 0 && d.devices->GetItemDeviceType(0) == 1;
                 },
                 d.devices->GetOnlineDevCount());
             // No device of type 99 was added. Setting its battery or state must not create one,
             // which the state of 0 and the count of 1 confirm at the end.
             d.devices->SetDeviceBattery(99, 1, 50);
             d.devices->SetDeviceState(99, 0, 1);
             // The levels 250 and -5 are not read back. The row only asks that the control takes
             // them and can still be drawn.
             d.devices->SetDeviceBattery(1, 0, 250); // a level above 100
             d.devices->SetDeviceBattery(1, 0, -5);
             return indexes && d.devices->GetDeviceState(99) == 0 && d.devices->GetItemCount() == 1;
         }},
        {"DPIControl", "GetDPIValue, SetDPIValue, SetSelectItem out of range",
         [](BadInputDialog& d) {
             d.stages->AddItem(400, RGB(255, 0, 0));
             d.stages->AddItem(800, RGB(0, 255, 0));
             d.stages->SetSelectItem(1);
             return EveryBadIndex(
                 [&](int i, int) {
                     // 1234 belongs to neither stage, so finding it anywhere would mean that the
                     // bad write went through.
                     d.stages->SetDPIValue(i, 1234);
                     d.stages->SetSelectItem(i);
                     Paint(d);
                     d.stages->SetSelectItem(1);
                     // The answer for a bad index is left open as long as it is not 1234. The two
                     // real stages have to keep 400 and 800.
                     return d.stages->GetDPIValue(i) != 1234 && d.stages->GetDPIValue(0) == 400 &&
                            d.stages->GetDPIValue(1) == 800;
                 },
                 2);
         }},
        {"ReporteCtrl", "SetSelectItem, GetItemKeyValue, SetItemText out of range",
         [](BadInputDialog& d) {
             d.rates->AddItem(L"125 Hz", 125, 0);
             d.rates->AddItem(L"1000 Hz", 1000, 0);
             d.rates->SetSelectItem(1);
             return EveryBadIndex(
                 [&](int i, int) {
                     d.rates->SetSelectItem(i);
                     d.rates->SetItemText(i, L"x");
                     Paint(d);
                     d.rates->SetSelectItem(1);
                     // A bad index may give any value except those of the two real items, which
                     // would mean it had been mapped to one of them. The name of item 0 shows that
                     // SetItemText did not write "x" there.
                     return d.rates->GetItemKeyName(0) == L"125 Hz" && d.rates->GetItemKeyValue(i) != 125 &&
                            d.rates->GetItemKeyValue(i) != 1000;
                 },
                 2);
         }},
        {"MouseKeyCtrl", "GetItemKeyValue, GetItemKeyName, SetSelectItem out of range",
         [](BadInputDialog& d) {
             d.keys->AddItem(L"Left", L"Click", 1);
             d.keys->SetSelectItem(0);
             return EveryBadIndex(
                 [&](int i, int) {
                     d.keys->SetSelectItem(i);
                     d.keys->SetItemText(i, L"x");
                     // 999 is neither the index nor the value of the only item, so there is
                     // nothing for the text to go to.
                     d.keys->SetItemKeyDesc(999, L"x");
                     Paint(d);
                     d.keys->SetSelectItem(0);
                     // The item's value is 1, so a bad index answering 1 would have reached the
                     // real item.
                     return d.keys->GetItemKeyValue(i) != 1 && d.keys->GetItemKeyName(i).IsEmpty() &&
                            d.keys->GetItemKeyName(0) == L"Left";
                 },
                 1);
         }},
        {"MouseCtrl", "SetSelectItem out of range",
         [](BadInputDialog& d) {
             d.callouts->AddItem(L"Left", 1, 0, CPoint(10, 10), CPoint(60, 10));
             return EveryBadIndex(
                 [&](int i, int) {
                     d.callouts->SetSelectItem(i);
                     Paint(d);
                     // Nothing is read back here: the test is that the control can be drawn after
                     // each bad selection.
                     return true;
                 },
                 1);
         }},
        {"CColorSelect", "SetColorIndex with the swatch indexes out of range",
         [](BadInputDialog& d) {
             // The swatch chosen must not be black, because GetSelectColor also gives 0 when no
             // swatch is checked and the two cases could not be told apart.
             d.swatches->SetColorIndex(2);
             const COLORREF blue = d.swatches->GetSelectColor();
             const bool kept = EveryBadIndex(
                 [&](int i, int) {
                     if (i == -1)
                         return true; // -1 unchecks every swatch: its own row below
                     d.swatches->SetColorIndex(i);
                     return d.swatches->GetSelectColor() == blue;
                 },
                 7);
             d.swatches->SetColorIndex(-1);
             // 0xFF0000 is blue, as a COLORREF has blue in its third byte. It is checked too, so
             // that the comparisons above are known to have used a real colour.
             return kept && blue == 0xFF0000 && d.swatches->GetSelectColor() == 0;
         }},
        {"MenuWnd", "row ids that are no rows, unknown names, an empty menu shown, keyed and clicked",
         [](BadInputDialog& d) {
             // Each round has its own menu, first without rows and then with rows of the ids 100
             // and 101.
             for (int rows : {0, 2}) {
                 DUI::MenuWnd menu;
                 EXPECT_TRUE(menu.Create(d.GetSafeHwnd(), CPoint(1000, 300), WM_APP + 7, 160)) << rows;
                 for (int k = 0; k < rows; ++k)
                     menu.AddMenu(CString(L"Row"), 100 + k, -1);
                 for (int id : kBadIndexes) {
                     // For 0 the id is the first one after the last row: 100 in the empty menu,
                     // 102 with two rows. The cast turns -1 into 4294967295 and -2 into
                     // 4294967294.
                     const UINT bad = static_cast<UINT>(id == 0 ? 100 + rows : id);
                     EXPECT_EQ(menu.GetControl(bad), nullptr) << rows << " rows, id " << id;
                 }
                 // No row has either name, so the four setters have nothing to change. They are
                 // called for both menus, with and without rows to search.
                 for (const wchar_t* name : {L"", L"no such row"}) {
                     menu.SetItemTitle(CString(name), CString(L"x"));
                     menu.SetItemVisible(CString(name), FALSE);
                     menu.SetItemEnable(CString(name), FALSE);
                     menu.SetItemCheck(CString(name), 1);
                 }
                 HWND hwnd = menu.GetSafeHwnd();
                 ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
                 ::UpdateWindow(hwnd);
                 for (UINT vk : {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_ESCAPE})
                     ::SendMessageW(hwnd, WM_KEYDOWN, vk, 1);
                 ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, 300)); // outside every row
                 ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
                 ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 300));
                 ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(1000, 300));
                 // Escape or the click outside may already have closed the menu. The window has to
                 // be gone before `menu` leaves its scope at the end of the round.
                 if (::IsWindow(hwnd))
                     ::DestroyWindow(hwnd);
             }
             VexilTest::PumpMessages(5);
             MSG posted;
             while (::PeekMessageW(&posted, d.GetSafeHwnd(), WM_APP + 7, WM_APP + 7, PM_REMOVE))
                 ADD_FAILURE() << "a menu posted a pick of row " << posted.lParam;
             return true;
         }},
        // ---- malformed colours ----
        {"MPalette", "a COLORREF with a top byte",
         [](BadInputDialog& d) {
             d.palette->SetSelectColor(0xFF123456);
             // The shift leaves only the top byte, which has to have gone from 0xFF to 0. The RGB
             // part is not compared.
             return (d.palette->GetSelectColor() >> 24) == 0;
         }},
        {"CColorPalette",
         "hex texts \"\", \"12345\", \"GGGGGG\", \"-1-1-1\", \"0x00FF\" and 7 characters typed",
         [](BadInputDialog& d) {
             // The panel's own child controls are found by their ids: 657 is the hex field, 622
             // the colour swatch, and 654, 655 and 656 the red, green and blue spin boxes.
             auto* hex = d.picker->GetControl(657);
             auto* swatch = dynamic_cast<DUI::CColorButton*>(d.picker->GetControl(622));
             DUI::MSpinButton* spins[3] = {dynamic_cast<DUI::MSpinButton*>(d.picker->GetControl(654)),
                                           dynamic_cast<DUI::MSpinButton*>(d.picker->GetControl(655)),
                                           dynamic_cast<DUI::MSpinButton*>(d.picker->GetControl(656))};
             // dynamic_cast gives null for a missing control as well as for one of another type,
             // so a changed id ends the row here instead of crashing it.
             if (!hex || !swatch || !spins[0] || !spins[1] || !spins[2])
                 return false;
             HWND editor = OpenEditor(d, reliability_test::Centre(hex->GetRect()));
             if (!editor)
                 return false;
             // Each text in turn, with the colour the panel then holds (the last one for an ignored text).
             struct Case {
                 // The order matters, since an ignored text keeps the colour of the case before
                 // it. "00FF00" comes a second time so that the black of "-1-1-1" is a change
                 // again.
                 const wchar_t* text;
                 // Texts that are not 6 characters long are ignored; the others are read as three
                 // pairs, and a pair that is no number counts as 0. "0x00FF" splits into "0x",
                 // "00" and "FF": red 0, green 0, blue 255, which as a COLORREF is 0xFF0000.
                 COLORREF color;
             } cases[] = {{L"00FF00", 0x00FF00}, {L"", 0x00FF00},       {L"12345", 0x00FF00},
                          {L"GGGGGG", 0},        {L"00FF00", 0x00FF00}, {L"-1-1-1", 0},
                          {L"0x00FF", 0xFF0000}, {L"1234567", 0xFF0000}};
             for (const Case& c : cases) {
                 SetText(editor, c.text);
                 EXPECT_EQ(swatch->GetColor(), c.color) << "hex text \"" << c.text << "\"";
                 // The spin boxes have to follow each change of the hex text, so that the panel
                 // never shows two different colours.
                 EXPECT_EQ(spins[0]->GetCurValue(), static_cast<int>(GetRValue(c.color))) << c.text;
                 EXPECT_EQ(spins[1]->GetCurValue(), static_cast<int>(GetGValue(c.color))) << c.text;
                 EXPECT_EQ(spins[2]->GetCurValue(), static_cast<int>(GetBValue(c.color))) << c.text;
                 Paint(d);
             }
             ClickAway(d);
             // IsWindowVisible is also false for a destroyed window, so it does not matter whether
             // the panel hides its editor or destroys it.
             return !::IsWindowVisible(editor);
         }},
        {"colour setters", "COLORREFs with a top byte draw their RGB part",
         [](BadInputDialog& d) {
             // The earlier DPIControl row left stages in the list. Index 0 below has to be the one
             // stage added here.
             d.stages->ClearList();
             d.stages->AddItem(400, 0);
             // Only the upper left corner of this rectangle is used, as a point: 15 pixels right
             // of and 25 below the control's corner, which is (15, 335).
             const CRect band(d.stages->GetRect().left + 15, d.stages->GetRect().top + 25, 0, 0);
             const CPoint swatchAt = reliability_test::Centre(d.swatch->GetRect());
             for (COLORREF color : kTopByteColors) {
                 d.swatch->SetColor(color);
                 d.stages->SetDPIColorValue(0, static_cast<int>(color));
                 d.hueBar->SetSelectColor(color);
                 d.wheel->SetSelectColor(color);
                 d.picker->SetSelectColor(color);
                 d.swatches->SetSelectColor(color);
                 d.GetPaintManager().SetBackColor(color, color);
                 // The paint comes before the getters, because the hue bar takes its colour from
                 // under the thumb while it is drawn.
                 Paint(d);
                 // Turns the COLORREF into the form of a painted pixel: opaque, with red 0xE0,
                 // green 0x80 and blue 0x30.
                 const uint32_t rgb =
                     VexilTest::Argb(0xFF, GetRValue(kLowColor), GetGValue(kLowColor), GetBValue(kLowColor));
                 EXPECT_TRUE(VexilTest::NearColor(PaintedPixel(d, swatchAt), rgb, 24)) << std::hex << color;
                 EXPECT_TRUE(VexilTest::NearColor(PaintedPixel(d, band.TopLeft()), rgb, 24))
                     << std::hex << color;
                 // No control covers (1250, 700), so this pixel shows the background colour set
                 // above.
                 EXPECT_TRUE(VexilTest::NearColor(PaintedPixel(d, CPoint(1250, 700)), rgb, 8))
                     << std::hex << color;
                 EXPECT_EQ(d.stages->GetDPIColorValue(0), static_cast<int>(color)); // stored as given
                 EXPECT_EQ(d.hueBar->GetSelectColor() >> 24, 0xFFu)
                     << "the colour under the thumb after a paint";
                 EXPECT_EQ(d.wheel->GetSelectColor(), color) << "stored until the thumb moves";
                 EXPECT_EQ(d.picker->GetSelectColor() >> 24, 0u);
                 EXPECT_TRUE(VexilTest::NearColor(d.picker->GetSelectColor(), kLowColor, 6))
                     << std::hex << d.picker->GetSelectColor();
                 EXPECT_EQ(d.swatches->GetSelectColor(), 0u) << "no swatch has that exact value";
             }
             // The dialog goes on to the next rows, so the white background is put back and the
             // stage removed.
             d.GetPaintManager().SetBackColor(0xFFFFFF, 0xFFFFFF);
             d.stages->ClearList();
             return true;
         }},
        // ---- garbage in number and edit fields ----
        {"NumberEdit, MEdit", "letters, -5, 99999999999, empty and 10,000 characters",
         [](BadInputDialog& d) {
             // Needs a name because the list below holds only a pointer to its characters, which
             // must stay valid through the loop.
             const std::wstring longText(10000, L'7');
             for (const wchar_t* text : {L"abc", L"-5", L"99999999999", L"", longText.c_str()}) {
                 d.number->SetTitle(text);
                 d.edit->SetTitle(text);
             }
             // The fields' contents are not read back. The row asks that both fields take each
             // text and that the last one can be drawn afterwards.
             return true;
         }},
        {"CSpinButton, MSpinButton", "spin texts \"abc\" and \"999\", then the field garbage",
         [](BadInputDialog& d) {
             d.richSpin->SetRange(5, 50);
             d.richSpin->SetCurValue(20);
             // The click gives the field the focus, so the WM_CHAR messages sent to the dialog
             // below reach it.
             Click(d, CPoint(d.richSpin->GetRect().left + 20,
                             reliability_test::Centre(d.richSpin->GetRect()).y));
             struct Case {
                 std::wstring text;
                 bool typed; // typed key by key, else pasted whole (the text replaced at once)
                 int value;  // the text read back, clamped into 5..50 and written again
             };
             std::vector<Case> cases = {{L"abc", true, 5}, {L"999", true, 50}};
             // The limits give the results: "-5" is below the range and becomes 5, while
             // 99999999999 and the 10,000 sevens are above it and become 50. Without a number the
             // value is 5.
             for (const std::wstring& text : GarbageTexts())
                 cases.push_back({text, false, text == L"-5" || text.empty() || text == L"abc" ? 5 : 50});
             for (const Case& c : cases) {
                 // 20 is not the result of any case, so a text that was not taken would show as
                 // 20.
                 d.richSpin->SetCurValue(20);
                 // Selecting all makes the first typed character replace the 20. Otherwise "999"
                 // would be added to it.
                 d.richSpin->SetSelAll();
                 if (c.typed) {
                     for (wchar_t ch : c.text)
                         ::SendMessageW(d.GetSafeHwnd(), WM_CHAR, ch, 1);
                 } else {
                     d.richSpin->SetTitle(c.text.c_str());
                 }
                 // Only the first 12 characters go into the message, since one of the texts has
                 // 10,000.
                 EXPECT_EQ(d.richSpin->GetCurValue(), c.value)
                     << "CSpinButton, \"" << c.text.substr(0, 12) << "\"";
                 // The field itself has to show the corrected number too: after "abc" its text is
                 // "5".
                 EXPECT_EQ(CString(d.richSpin->GetTitle()), CString(std::to_wstring(c.value).c_str()));
             }
             ClickAway(d);
             // The drawn spin box takes digits only, each by the rule of its digit limit.
             d.drawnSpin->SetRange(0, 255);
             d.drawnSpin->SetCurValue(12);
             // The focus is set directly, so no click can change the value before the keys arrive.
             d.GetPaintManager().SetFocusControl(d.drawnSpin);
             // The virtual-key codes of letters and digits equal their capital ASCII characters,
             // so these can be sent as they are. Small letters would stand for other keys.
             for (wchar_t ch : std::wstring(L"ABC"))
                 ::SendMessageW(d.GetSafeHwnd(), WM_KEYDOWN, ch, 1);
             // Read now, because the nines that follow change the value.
             const int afterLetters = d.drawnSpin->GetCurValue();
             std::vector<int> afterNines;
             for (int k = 0; k < 3; ++k) {
                 ::SendMessageW(d.GetSafeHwnd(), WM_KEYDOWN, '9', 1);
                 afterNines.push_back(d.drawnSpin->GetCurValue());
             }
             ClickAway(d);
             EXPECT_EQ(afterLetters, 12) << "MSpinButton: letters are not taken";
             // 129; "1299" has more than 3 digits: 9; then 99.
             EXPECT_EQ(afterNines, (std::vector<int>{129, 9, 99}));
             return true;
         }},
        {"DPIControl", "garbage committed from the stage's value editor",
         [](BadInputDialog& d) {
             d.stages->ClearList();
             d.stages->AddItem(800, RGB(255, 0, 0));
             d.stages->SetSelectItem(0);
             Paint(d);
             const CRect rc = d.stages->GetRect();
             const std::vector<std::wstring> texts = GarbageTexts();
             // Paired by position with the texts of GarbageTexts, so a text added or moved there
             // needs the same change here.
             const int expected[] = {0, -5, INT_MAX, 0,
                                     INT_MAX}; // the leading integer, saturated; 0 for none
             for (size_t k = 0; k < texts.size(); ++k) {
                 // 800 is not among the expected results, so an edit that was never committed
                 // would show.
                 d.stages->SetDPIValue(0, 800);
                 HWND editor = OpenEditor(d, CPoint(rc.left + 50, rc.top + 60));
                 if (!editor)
                     return false;
                 SetText(editor, texts[k].c_str());
                 // Taking the focus away is what commits the text, so the value can only be read
                 // after this.
                 ClickAway(d);
                 // The message gives the length instead of the text, which can be 10,000
                 // characters long.
                 EXPECT_EQ(d.stages->GetDPIValue(0), expected[k]) << texts[k].size() << " characters";
                 Paint(d);
             }
             d.stages->ClearList();
             return true;
         }},
        {"DPISlider", "values below, above and far outside the range, inverted ranges, empty and long labels",
         [](BadInputDialog& d) {
             // 260 has to stay last: it is the one value the checks after the loop expect to find
             // unchanged.
             const int values[] = {-5, 0, INT_MIN, INT_MAX, 99999, 260};
             for (int value : values) {
                 d.dpiSlider->SetProgress(value);
                 const int shown = d.dpiSlider->GetProgress();
                 EXPECT_GE(shown, 1) << value;
                 EXPECT_LE(shown, 520) << value;
                 Paint(d);
             }
             EXPECT_EQ(d.dpiSlider->GetProgress(), 260);
             d.dpiSlider->SetProgress(INT_MIN);
             // INT_MIN is ignored, not raised to the minimum: the slider stays at 260 and does not
             // go to 1.
             EXPECT_EQ(d.dpiSlider->GetProgress(), 260) << "below the minimum changes nothing";
             const std::wstring longLabel(10000, L'9');
             d.dpiSlider->SetDPIDesc(CString(L""), CString(longLabel.c_str()));
             // 1.0 comes last, so the usual scale is back in force after the zero and negative
             // ones.
             for (float scale : {0.0f, -1.0f, 1.0f}) {
                 d.dpiSlider->SetScaleValue(scale);
                 // Handing back the same rectangle makes SetRect run under the new scale before
                 // the paint.
                 d.dpiSlider->SetRect(d.dpiSlider->GetRect());
                 Paint(d);
             }
             // The maximum is 520, so with a minimum of 600 no value fits the range. Nothing is
             // read back here; the slider must only accept 700 and be drawn.
             d.dpiSlider->SetMinProgress(600); // above the maximum
             d.dpiSlider->SetProgress(700);
             Paint(d);
             // A valid range and short labels are put back, because the slider is drawn again
             // after each of the rows that follow.
             d.dpiSlider->SetMinProgress(1);
             d.dpiSlider->SetDPIDesc(CString(L"100"), CString(L"26000"));
             return true;
         }},
        // ---- huge texts, drawn clipped in bounded time ----
        {"MButton, DListBox, MRichEdit", "1 MB titles, a 100,000-character row, 10 MB rich text",
         [](BadInputDialog& d) {
             const std::wstring megabyte(512 * 1024, L'W'); // 1 MB of UTF-16
             d.button->SetTitle(megabyte.c_str());
             d.rows->AddString(std::wstring(100000, L'R').c_str());
             // A wchar_t has 2 bytes on Windows, so 5 * 1024 * 1024 characters make the 10 MB.
             d.rich->SetTitle(std::wstring(5 * 1024 * 1024, L'x').c_str());
             d.tile->SetTitle(megabyte.c_str());
             d.button->SetTooltip(std::wstring(10000, L't').c_str());
             ::InvalidateRect(d.GetSafeHwnd(), nullptr, FALSE);
             ::UpdateWindow(d.GetSafeHwnd());
             // The list still has the rows of an earlier test, so the new one is found as the
             // last. Its text has to be kept whole, however little of it is drawn.
             return d.rows->GetItemText(d.rows->GetItemCount() - 1).GetLength() == 100000;
         }},
        {"MText, MAirBladder, CKeyboardTips", "a 1 MB label, 10,000-character bubble and keyboard-tip texts",
         [](BadInputDialog& d) {
             d.label->SetTitle(std::wstring(512 * 1024, L'L').c_str());
             Paint(d);
             const std::wstring tip(10000, L'b');
             DUI::PaintManager& pm = d.GetPaintManager();
             EXPECT_EQ(pm.SetAirBladderMsg(tip.c_str(), POINT{600, 300}, AIRBLADDER_TYPE_STAY,
                                           AIRBLADDER_MODE_BELOW),
                       1);
             if (DUI::MAirBladder* bubble = pm.GetAirBladder()) {
                 // The bubble has to keep the full text; only its drawing may be clipped.
                 EXPECT_EQ(bubble->GetText().GetLength(), 10000);
                 ::UpdateWindow(bubble->GetSafeHwnd());
             }
             pm.ShowAirBladder(FALSE, 0);
             // The tip is a top-level window of its own, not a child of the dialog, so destroying
             // the dialog would not remove it. It is destroyed below while `keys` still exists.
             DUI::CKeyboardTips keys;
             if (!keys.Create(nullptr, L"Keyboard tip", WS_POPUP, 0, CRect(0, 0, 10, 10)))
                 return false;
             EXPECT_EQ(keys.SetAirBladderMsg(tip.c_str(), tip.c_str(), tip.c_str(), POINT{600, 400}), 1);
             ::UpdateWindow(keys.GetSafeHwnd());
             ::DestroyWindow(keys.GetSafeHwnd());
             // The short label is put back so that the paints of the later rows do not draw 1 MB
             // of text again.
             d.label->SetTitle(L"Label");
             return true;
         }},
        // ---- missing and broken skins ----
        {"image setters", "a missing file, a zero-byte PNG, frame counts 0 and -1",
         [](BadInputDialog& d) {
             const std::wstring empty = VexilTest::GetExeFolder() + L"skins\\theme1\\controls_bad_empty.png";
             // CREATE_ALWAYS empties a file left by an earlier run, and nothing is written to it,
             // so its length is 0.
             HANDLE file = ::CreateFileW(empty.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         CREATE_ALWAYS, 0, nullptr);
             // If the file could not be created, its name is simply a second missing file and the
             // expectations below stay the same.
             if (file != INVALID_HANDLE_VALUE)
                 ::CloseHandle(file);
             for (const wchar_t* name : {L"controls_bad_missing.png", L"controls_bad_empty.png"}) {
                 EXPECT_FALSE(d.button->SetImage(name, 4)) << "MButton";
                 EXPECT_FALSE(d.slider->SetImage(name, 4)) << "MSlider";
                 EXPECT_FALSE(d.number->SetImage(name, 4)) << "NumberEdit";
                 EXPECT_FALSE(d.rich->SetImage(name, 4)) << "MRichEdit";
                 // No result is checked for these four setters. They have to take the bad name and
                 // leave a control that can still be drawn.
                 d.devices->SetBatteryBkg(name);
                 d.devices->SetDevModeImage(name);
                 d.keys->SetImage(name, 2);
                 d.palette->SetThumbImage(name);
             }
             // A readable image, so that a refusal in the loop below can only come from the frame
             // count.
             const std::wstring good = VexilTest::WriteSkinStrip(
                 L"controls_bad_good.png", 8, 8, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF888888});
             for (int frames : {0, -1}) {
                 EXPECT_FALSE(d.button->SetImage(L"controls_bad_good.png", frames))
                     << "MButton, frames " << frames;
             }
             ::InvalidateRect(d.GetSafeHwnd(), nullptr, FALSE);
             ::UpdateWindow(d.GetSafeHwnd());
             // An empty path means the image was not written. SetImage would then refuse it for
             // being missing, and the frame counts would not have been tested.
             return !good.empty();
         }},
    };
    return rows;
}

// One run of the table on a fresh dialog; every row fails on its own line.
void RunTable() {
    BadInputDialog dialog;
    // ASSERT_NE leaves only this function, and it needs a function without a return value.
    ASSERT_NE(dialog.Open(), nullptr);
    VexilTest::PumpMessages(5);
    for (const Row& row : Table()) {
        // EXPECT_TRUE lets the remaining rows run after a failure.
        EXPECT_TRUE(row.check(dialog)) << row.family << ": " << row.what;
        ::InvalidateRect(dialog.GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(dialog.GetSafeHwnd());
    }
    ::DestroyWindow(dialog.GetSafeHwnd());
    // Messages still queued after the window is destroyed are handled here, so what they hold is
    // released before the caller compares the handle counts.
    VexilTest::PumpMessages(5);
}

// RunTable is handed over as a function, so the helper decides when it runs and can count the
// handles around it.
TEST(Reliability_ControlBadInput, EveryRowAnswersAsSpecifiedAndLeavesNoHandles) {
    // Created before the table starts and alive until the test ends, so its limit covers all of
    // the work, the huge texts included. A control that hangs then ends in a named failure instead
    // of blocking the test run.
    VexilTest::Watchdog watchdog(300000, "the controls' bad-input table");
    reliability_test::ExpectTableLeavesNoHandles(RunTable);
}

} // namespace
