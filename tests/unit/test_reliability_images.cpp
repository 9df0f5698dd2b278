// Every image setter of every control family, one table row each: a file that does not exist, a PNG of zero
// bytes, and a good strip with frame counts 0 and -1. Each row checks the result the setter gives for each
// (FALSE or 0 where the control refuses, the fixed result of the setters that always answer the same) and
// the paints that follow; the handle counts are the same after the table as before it.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "HandleCounter.h"
#include "LoadingWnd.h"
#include "MAirBladder.h"
#include "MButton.h"
#include "MCheckButton.h"
#include "MColorFields.h"
#include "MColorPanels.h"
#include "MComboBox.h"
#include "MDeviceList.h"
#include "MDeviceStatus.h"
#include "MDialog.h"
#include "MEdit.h"
#include "MKeyPanels.h"
#include "MListBox.h"
#include "MPanel.h"
#include "MPicture.h"
#include "MProgress.h"
#include "MPushButton.h"
#include "MRadioButton.h"
#include "MRecordList.h"
#include "MRichEdit.h"
#include "MSlider.h"
#include "MSpinButton.h"
#include "MTabCtrl.h"
#include "MenuWnd.h"
#include "NumberEdit.h"
#include "TestSupport.h"
#include "test_reliability_support.h"

namespace {

// The classes of the table, made by the window's class-name factory, one cell of a grid each.
const wchar_t* const kClasses[] = {
    L"MButton",        L"CImageButton",  L"CIconButton",   L"DownloadButton", L"CCheckButton",
    L"CSwitchButton",  L"CRadioButton",  L"CSelectButton", L"MPicture",       L"CPhotoFrame",
    L"CSliderPicture", L"CGifPicture",   L"MProgress",     L"MSlider",        L"LightSlider",
    L"DPISlider",      L"MEdit",         L"MRichEdit",     L"NumberEdit",     L"CSpinButton",
    L"MSpinButton",    L"DListBox",      L"MacroList",     L"CRecordList",    L"MComboBox",
    L"MTabCtrl",       L"CDeviceList",   L"BatteryCtrl",   L"CDeviceState",   L"MouseKeyCtrl",
    L"MPalette",       L"CirclePalette", L"CColorPalette"};
// There are 33 names, so the ids run from 7000 to 7032. The grid, the lookup in Get and the
// closing click loop of RunTable all use this count, so a class added to kClasses is made, found
// and clicked without other changes as long as the grid has room.
constexpr int kCount = sizeof(kClasses) / sizeof(kClasses[0]);
constexpr UINT kFirstId = 7000; // above every fixed child id of the composite controls

// Holds one live control for each class name. All rows of a class share that one control, so what
// one row leaves in it is still there for the next: MSlider still has the good strip its SetImage
// row loaded when the SetThumbImage row runs.
class ImageDialog : public DUI::MDialog {
public:
    // A failed ASSERT in RunTable returns early with the window still open. Destroying it here,
    // while the object still exists, keeps that window from outliving the C++ object that handles
    // its messages.
    ~ImageDialog() override {
        // On the normal path RunTable has already destroyed the window, and IsWindow then prevents
        // a second DestroyWindow whether or not m_hWnd was cleared.
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    HWND Open() {
        // The window must be visible, since UpdateWindow in Paint brings no WM_PAINT to a hidden
        // one. Its 1200 x 800 size is that of the panel and leaves room for the whole grid.
        return Create(nullptr, L"Vexil image setters", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, 1200, 800));
    }

    // Finds a control through its position in kClasses: L"MSlider" is at index 13, so its id is
    // 7013. The result is null for a name that is not listed, for an id that has no control, and
    // for a control that is not a T.
    template <class T> T* Get(const wchar_t* name) {
        for (int i = 0; i < kCount; ++i) {
            // The wstring makes this a comparison of characters. Two wchar_t pointers compared
            // with == would match only if the compiler had merged the equal literals.
            if (std::wstring(kClasses[i]) == name)
                return dynamic_cast<T*>(GetControl(static_cast<UINT>(kFirstId + i)));
        }
        return nullptr;
    }

protected:
    // Fills the window with the table's controls. The order of kClasses fixes both the id and the
    // cell of each one, so moving a name changes where its control sits but not how the rows reach
    // it, as they ask by name.
    void InitUI(CRect) override {
        SetCaptionRect(CRect(0, 0, 0, 0));
        // A plain panel holds them, from its factory or, for the names only the window's factory knows,
        // beside it.
        auto* panel = new DUI::MPanel(this, kFirstId - 1, CRect(0, 0, 1200, 800));
        // The panel has id 6999, just below the first table id, so a lookup of 7000 and up cannot
        // find the panel itself.
        AddControl(panel);
        // Index 13 falls in column 1, row 2 and gets the rectangle (200, 260, 395, 385). The last
        // index, 32, gets (400, 650, 595, 775), which still fits in the height of 800; a seventh
        // row would not.
        for (int i = 0; i < kCount; ++i) {
            // Six columns of 200 x 130 cells: wide enough for the colour palette and most of a slider.
            const CRect rc((i % 6) * 200, (i / 6) * 130, (i % 6) * 200 + 195, (i / 6) * 130 + 125);
            // The id is the same whichever factory makes the control, so Get need not know which
            // one did. A name that both refuse is not reported here: it shows up later as a null
            // control, in Of or in the click loop of RunTable.
            if (!panel->CreateControl(kClasses[i], static_cast<UINT>(kFirstId + i), rc, L"Title"))
                CreateControl(kClasses[i], static_cast<UINT>(kFirstId + i), rc,
                              L"Title"); // the window's own names
        }
    }
};

// What a setter answers; kAny where a result is left open (only no crash and sound paints are asked).
constexpr int kAny = INT_MIN;
// Kept apart from kAny because the two act differently: with kAny the setter is still called and
// only the comparison is dropped, while with kNoFrames RunTable leaves out the two frame count
// steps altogether.
constexpr int kNoFrames = INT_MIN + 1; // the setter takes no frame count

// One setter with the answers expected of it. Rows are filled by position, so the order of the
// members is part of every initializer in Table.
struct Row {
    const char* setter;
    // Takes the file name and the frame count and gives the setter's answer as an int, or kAny
    // when there is no answer to compare.
    std::function<int(ImageDialog&, const wchar_t* file, int frames)> call;
    int missing, empty, zeroFrames, negativeFrames;
};

// Uses EXPECT because ASSERT can only be used in functions that return void. The failure is
// recorded, the null goes back to the row, and the row answers kAny, so the table goes on and the
// missing control is not reported again as a wrong result.
template <class T> T* Of(ImageDialog& d, const wchar_t* name) {
    T* control = d.Get<T>(name);
    EXPECT_NE(control, nullptr) << "no " << name << " made";
    return control;
}

// A row for a setter (file, frames) of class T.
template <class T, class Setter>
Row FramedRow(const char* setter, const wchar_t* name, Setter set, int missing, int empty, int zero,
              int negative) {
    // The lambda outlives this call inside the Row, so it captures by value. For name that copies
    // only the pointer, so callers must pass a string that lasts, as the literals in Table do.
    return {setter,
            [name, set](ImageDialog& d, const wchar_t* file, int frames) {
                T* control = Of<T>(d, name);
                // The cast brings the setters' different result types to the one type that Row
                // compares.
                return control ? static_cast<int>(set(*control, file, frames)) : kAny;
            },
            missing,
            empty,
            zero,
            negative};
}

// A row for a setter that takes a file only.
template <class T, class Setter>
Row FileRow(const char* setter, const wchar_t* name, Setter set, int missing, int empty) {
    // The frame count is accepted and dropped, so that file-only setters fit the same call
    // signature. The two kNoFrames values make RunTable skip the steps with counts 0 and -1.
    return {setter,
            [name, set](ImageDialog& d, const wchar_t* file, int) {
                T* control = Of<T>(d, name);
                return control ? static_cast<int>(set(*control, file)) : kAny;
            },
            missing,
            empty,
            kNoFrames,
            kNoFrames};
}

// The base skin setter, as every control that keeps MControlFont's takes it.
template <class T> Row BaseSkinRow(const char* setter, const wchar_t* name) {
    // All four answers are FALSE: such a setter must refuse a good strip too when the count is 0
    // or -1. Setters that ignore the count or leave the result open need a FramedRow of their own.
    return FramedRow<T>(
        setter, name, [](T& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, FALSE,
        FALSE);
}

// A window of the table's own making, used by the rows of the tip, loading and menu windows.
template <class W> struct Hidden : W {
    // Destroys the window in the derived destructor, while the W part is still whole, so the
    // messages sent during DestroyWindow reach a complete object.
    ~Hidden() override {
        // The this-> is required: m_hWnd belongs to a base that depends on the template parameter,
        // and the compiler does not look there for a plain name.
        if (this->m_hWnd && ::IsWindow(this->m_hWnd))
            ::DestroyWindow(this->m_hWnd);
    }
};

// Makes a new window for each call instead of sharing one as the control rows do, so the zero-byte
// file meets a window that never saw the missing one.
template <class W, class Setter> Row WindowRow(const char* setter, Setter set, int missing, int empty) {
    return {setter,
            [set](ImageDialog&, const wchar_t* file, int) {
                Hidden<W> window;
                if (!window.Create(nullptr, L"Vexil image row", WS_POPUP, 0, CRect(0, 0, 40, 40)))
                    return kAny;
                const int result = static_cast<int>(set(window, file));
                ::UpdateWindow(window.GetSafeHwnd());
                // The result is already a plain int, so it survives the window, which ~Hidden
                // destroys on the way out. No row window is left to disturb the handle counts.
                return result;
            },
            missing,
            empty,
            kNoFrames,
            kNoFrames};
}

// Builds the rows afresh on each call. They hold no control pointers, only names and setters, and
// get the dialog when they run, so they are not tied to a particular ImageDialog.
std::vector<Row> Table() {
    using namespace DUI;
    const CString none;
    return {
        BaseSkinRow<MButton>("MButton::SetImage", L"MButton"),
        BaseSkinRow<CImageButton>("CImageButton::SetImage", L"CImageButton"),
        FramedRow<MButton>(
            "MButton::SetIconImage", L"MButton",
            [](MButton& c, const wchar_t* f, int n) { return c.SetIconImage(f, n); }, FALSE, FALSE, FALSE,
            FALSE),
        FramedRow<CIconButton>(
            "CIconButton::SetIconImage", L"CIconButton",
            [](CIconButton& c, const wchar_t* f, int n) { return c.SetIconImage(f, n); }, FALSE, FALSE, FALSE,
            FALSE),
        FramedRow<DownloadButton>(
            "DownloadButton::SetIconImage", L"DownloadButton",
            [](DownloadButton& c, const wchar_t* f, int n) { return c.SetIconImage(f, n); }, FALSE, FALSE,
            FALSE, FALSE),
        BaseSkinRow<CCheckButton>("CCheckButton::SetImage", L"CCheckButton"),
        FramedRow<CSwitchButton>(
            "CSwitchButton::SetImage (on, off)", L"CSwitchButton",
            [](CSwitchButton& c, const wchar_t* f, int n) { return c.SetImage(f, f, n); }, FALSE, FALSE,
            FALSE, FALSE),
        BaseSkinRow<CRadioButton>("CRadioButton::SetImage", L"CRadioButton"),
        BaseSkinRow<CSelectButton>("CSelectButton::SetImage", L"CSelectButton"),
        BaseSkinRow<MPicture>("MPicture::SetImage", L"MPicture"),
        BaseSkinRow<CPhotoFrame>("CPhotoFrame::SetImage", L"CPhotoFrame"),
        FramedRow<CPhotoFrame>(
            "CPhotoFrame::SetPhotoFrame", L"CPhotoFrame",
            [](CPhotoFrame& c, const wchar_t* f, int n) { return c.SetPhotoFrame(f, n); }, FALSE, FALSE, kAny,
            kAny),
        FramedRow<CSliderPicture>(
            "CSliderPicture::SetImage", L"CSliderPicture",
            [](CSliderPicture& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, kAny,
            kAny),
        FramedRow<CGifPicture>(
            "CGifPicture::SetImage", L"CGifPicture",
            [](CGifPicture& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, kAny,
            kAny),
        BaseSkinRow<MProgress>("MProgress::SetImage", L"MProgress"),
        FileRow<MProgress>(
            "MProgress::SetBackGroundImage", L"MProgress",
            [](MProgress& c, const wchar_t* f) { return c.SetBackGroundImage(CString(f)); }, FALSE, FALSE),
        FileRow<MProgress>(
            "MProgress::SetForeGroundImage", L"MProgress",
            [](MProgress& c, const wchar_t* f) { return c.SetForeGroundImage(CString(f)); }, FALSE, FALSE),
        // The sliders always cut their skin into 4 frames (the thumb of DPISlider: 1); the count given is
        // not used.
        FramedRow<MSlider>(
            "MSlider::SetImage", L"MSlider",
            [](MSlider& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, TRUE, TRUE),
        FramedRow<LightSlider>(
            "LightSlider::SetImage", L"LightSlider",
            [](LightSlider& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, TRUE,
            TRUE),
        FramedRow<DPISlider>(
            "DPISlider::SetImage", L"DPISlider",
            [](DPISlider& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, TRUE, TRUE),
        FileRow<MSlider>(
            "MSlider::SetThumbImage", L"MSlider",
            [](MSlider& c, const wchar_t* f) { return c.SetThumbImage(f); }, FALSE, FALSE),
        FileRow<DPISlider>(
            "DPISlider::SetBkgImage", L"DPISlider",
            [](DPISlider& c, const wchar_t* f) { return c.SetBkgImage(f); }, FALSE, FALSE),
        BaseSkinRow<MEdit>("MEdit::SetImage", L"MEdit"),
        FramedRow<MEdit>(
            "MEdit::SetIconImage", L"MEdit",
            [](MEdit& c, const wchar_t* f, int n) { return c.SetIconImage(f, n); }, FALSE, FALSE, FALSE,
            FALSE),
        BaseSkinRow<MRichEdit>("MRichEdit::SetImage", L"MRichEdit"),
        FramedRow<MRichEdit>(
            "MRichEdit::SetIconImage", L"MRichEdit",
            [](MRichEdit& c, const wchar_t* f, int n) { return c.SetIconImage(f, n); }, FALSE, FALSE, kAny,
            kAny),
        BaseSkinRow<NumberEdit>("NumberEdit::SetImage", L"NumberEdit"),
        BaseSkinRow<CSpinButton>("CSpinButton::SetImage", L"CSpinButton"),
        BaseSkinRow<MSpinButton>("MSpinButton::SetImage", L"MSpinButton"),
        FramedRow<DListBox>(
            "DListBox::SetImage", L"DListBox",
            [](DListBox& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, FALSE,
            FALSE),
        FramedRow<DListBox>(
            "DListBox::SetEditImage", L"DListBox",
            [](DListBox& c, const wchar_t* f, int n) { return c.SetEditImage(f, n); }, FALSE, FALSE, TRUE,
            TRUE), // the edit image is cut in 4 whatever the count says
        FramedRow<MacroList>(
            "MacroList::SetImage", L"MacroList",
            [](MacroList& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, FALSE,
            FALSE),
        FramedRow<MacroList>(
            "MacroList::SetEditImage", L"MacroList",
            [](MacroList& c, const wchar_t* f, int n) { return c.SetEditImage(f, n); }, FALSE, FALSE, TRUE,
            TRUE),
        FramedRow<CRecordList>(
            "CRecordList::SetImage", L"CRecordList",
            [](CRecordList& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, FALSE,
            FALSE),
        FramedRow<CRecordList>(
            "CRecordList::SetItemImage", L"CRecordList",
            [](CRecordList& c, const wchar_t* f, int n) { return c.SetItemImage(f, n); }, FALSE, FALSE, FALSE,
            FALSE),
        FramedRow<CRecordList>(
            "CRecordList::SetMoreImage", L"CRecordList",
            [](CRecordList& c, const wchar_t* f, int n) { return c.SetMoreImage(f, n); }, FALSE, FALSE, FALSE,
            FALSE),
        BaseSkinRow<MComboBox>("MComboBox::SetImage", L"MComboBox"),
        FileRow<MComboBox>(
            "MComboBox::SetBackImage", L"MComboBox",
            [](MComboBox& c, const wchar_t* f) { return c.SetBackImage(f); }, kAny, kAny),
        FileRow<MTabCtrl>(
            "MTabCtrl::InsertItem with a tab image", L"MTabCtrl",
            [](MTabCtrl& c, const wchar_t* f) {
                // The number follows the tab count so that it does not repeat: 500 with no tabs,
                // 501 once one is held. The row has no answer to compare, so it asks only that the
                // tab control can be painted after each call.
                c.InsertItem(static_cast<UINT>(500 + c.GetItemCount()), L"tab", f, nullptr, 3, 0);
                return kAny;
            },
            kAny, kAny),
        FileRow<CDeviceList>(
            "CDeviceList::AddDevice with a picture", L"CDeviceList",
            [](CDeviceList& c, const wchar_t* f) {
                // As with the tabs, the number grows with the items already held, so the second
                // call does not reuse the number of the first when that device was added.
                c.AddDevice(CString(L"Mouse"), 1 + c.GetItemCount(), CString(f));
                return kAny;
            },
            kAny, kAny),
        FileRow<CDeviceList>(
            "CDeviceList::SetBatteryBkg", L"CDeviceList",
            [](CDeviceList& c, const wchar_t* f) { return c.SetBatteryBkg(CString(f)); }, 1, 1),
        FileRow<CDeviceList>(
            "CDeviceList::SetBatteryIcon", L"CDeviceList",
            [](CDeviceList& c, const wchar_t* f) { return c.SetBatteryIcon(CString(f), CString(f)); }, 1, 1),
        FileRow<CDeviceList>(
            "CDeviceList::SetDevModeImage", L"CDeviceList",
            [](CDeviceList& c, const wchar_t* f) { return c.SetDevModeImage(CString(f)); }, 1, 1),
        FramedRow<BatteryCtrl>(
            "BatteryCtrl::SetImage (the frame count is not used)", L"BatteryCtrl",
            [](BatteryCtrl& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, TRUE,
            TRUE),
        FileRow<BatteryCtrl>(
            "BatteryCtrl::SetBatteryIcon", L"BatteryCtrl",
            [](BatteryCtrl& c, const wchar_t* f) { return c.SetBatteryIcon(CString(f), CString(f)); }, 1, 1),
        // The device state badge takes its picture from the path as given, not from the skin folder.
        FramedRow<CDeviceState>(
            "CDeviceState::SetImage", L"CDeviceState",
            [](CDeviceState& c, const wchar_t* f, int n) {
                // The test files are written to the theme1 skin folder, so the full path is put
                // together here. With the bare name the good strip would not be found, and the
                // frame count steps would only test a missing file again.
                const std::wstring path = VexilTest::GetExeFolder() + L"skins\\theme1\\" + f;
                return c.SetImage(path.c_str(), n);
            },
            FALSE, FALSE, FALSE, FALSE),
        FramedRow<MouseKeyCtrl>(
            "MouseKeyCtrl::SetImage", L"MouseKeyCtrl",
            [](MouseKeyCtrl& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, kAny, kAny, kAny,
            kAny),
        FileRow<MPalette>(
            "MPalette::SetThumbImage", L"MPalette",
            [](MPalette& c, const wchar_t* f) { return c.SetThumbImage(CString(f)); }, 0, 0),
        FramedRow<CirclePalette>(
            "CirclePalette::SetImage", L"CirclePalette",
            [](CirclePalette& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, FALSE, FALSE, kAny,
            kAny),
        FileRow<CColorPalette>(
            "CColorPalette::SetThumbImage", L"CColorPalette",
            [](CColorPalette& c, const wchar_t* f) { return c.SetThumbImage(CString(f)); }, 0, 0),
        FramedRow<CColorPalette>(
            "CColorPalette::SetImage (passed to its spins and hex edit)", L"CColorPalette",
            [](CColorPalette& c, const wchar_t* f, int n) { return c.SetImage(f, n); }, TRUE, TRUE, TRUE,
            TRUE),
        {"MDialog::LoadBKImage",
         [](ImageDialog& d, const wchar_t* f, int) { return static_cast<int>(d.LoadBKImage(CString(f))); },
         FALSE, FALSE, kNoFrames, kNoFrames},
        WindowRow<MAirBladder>(
            "MAirBladder::LoadBKImage",
            [](MAirBladder& w, const wchar_t* f) { return w.LoadBKImage(CString(f)); }, FALSE, FALSE),
        WindowRow<MAirBladder>(
            "MAirBladder::LoadArrowLImage, R, T",
            [](MAirBladder& w, const wchar_t* f) {
                // The single | calls all three loaders and gives 0 only if each of them refuses.
                // With || the first success would skip the others.
                return w.LoadArrowLImage(CString(f)) | w.LoadArrowRImage(CString(f)) |
                       w.LoadArrowTImage(CString(f));
            },
            FALSE, FALSE),
        WindowRow<CKeyboardTips>(
            "CKeyboardTips::LoadBKImage",
            [](CKeyboardTips& w, const wchar_t* f) { return w.LoadBKImage(CString(f)); }, FALSE, FALSE),
        WindowRow<LoadingWnd>(
            "LoadingWnd::LoadBKImage",
            [](LoadingWnd& w, const wchar_t* f) { return w.LoadBKImage(CString(f)); }, FALSE, FALSE),
        WindowRow<LoadingWnd>(
            "LoadingWnd::LoadAnimateImage",
            [](LoadingWnd& w, const wchar_t* f) { return w.LoadAnimateImage(CString(f), 0); }, FALSE, FALSE),
        WindowRow<LoadingWnd>(
            "LoadingWnd::LoadGifImage",
            [](LoadingWnd& w, const wchar_t* f) {
                const int result = w.LoadGifImage(CString(f));
                // Checked apart from the result: a refused file must also leave no frames behind
                // in the window.
                EXPECT_EQ(w.GetGifFrames(), 0) << "no GIF held";
                return result;
            },
            0, 0),
        {"MenuWnd::LoadBKImage, AddMenu and AddSeparator with an image",
         [](ImageDialog& d, const wchar_t* f, int) {
             // The menu is a local object, so its window has to be destroyed before the lambda
             // returns. The only early return is the one where no window was made.
             MenuWnd menu;
             if (!menu.Create(d.GetSafeHwnd(), CPoint(900, 500), WM_APP + 9, 150))
                 return kAny;
             // Only this answer is compared. AddMenu and AddSeparator get the same bad file so
             // that the forced paint below has to cope with a row and a separator whose image did
             // not load.
             const BOOL back = menu.LoadBKImage(CString(f));
             menu.AddMenu(CString(L"Row"), 1, CString(f));
             menu.AddSeparator(2, CString(f));
             ::ShowWindow(menu.GetSafeHwnd(), SW_SHOWNOACTIVATE);
             ::UpdateWindow(menu.GetSafeHwnd());
             ::DestroyWindow(menu.GetSafeHwnd());
             return static_cast<int>(back);
         },
         FALSE, FALSE, kNoFrames, kNoFrames},
    };
}

// Invalidates the whole client area and has WM_PAINT handled before returning. A paint that fails
// on what a setter left behind therefore does so right after that call, not some rows later.
void Paint(ImageDialog& d) {
    ::InvalidateRect(d.GetSafeHwnd(), nullptr, FALSE);
    ::UpdateWindow(d.GetSafeHwnd());
}

// Compares only when both sides hold a real answer. An actual value of kAny means the row could
// not reach its control or window, or that its setter has no answer to give.
void Expect(const Row& row, const char* what, int expected, int actual) {
    if (expected != kAny && expected != kNoFrames && actual != kAny) {
        EXPECT_EQ(actual, expected) << row.setter << ", " << what;
    }
}

// Returns void because it uses ASSERT. It makes its own files, dialog and rows and closes the
// window at the end, so it can be run again from a clean start.
void RunTable() {
    // The strip has four colours and so suits the setters that cut 4 frames whatever count they
    // are given. As the file itself is good, a refusal in the last two steps is due to the count.
    const std::wstring good = VexilTest::WriteSkinStrip(L"images_bad_good.png", 8, 8,
                                                        {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF888888});
    // This file exists but holds no data, so it takes a setter past the point where a missing file
    // stops it.
    const std::wstring empty = VexilTest::WriteSkinBytes(L"images_bad_empty.png", {});
    ASSERT_FALSE(good.empty());
    ASSERT_FALSE(empty.empty());
    ImageDialog dialog;
    ASSERT_NE(dialog.Open(), nullptr);
    VexilTest::PumpMessages(5);
    // The vector returned by Table lives until the loop ends, so the references to its rows stay
    // valid.
    for (const Row& row : Table()) {
        // The count of 4 is a usable one, so in the first two steps only the file is at fault.
        Expect(row, "a missing file", row.missing, row.call(dialog, L"images_bad_missing.png", 4));
        Paint(dialog);
        Expect(row, "a zero-byte PNG", row.empty, row.call(dialog, L"images_bad_empty.png", 4));
        Paint(dialog);
        // The zeroFrames value decides for both frame count steps, so a row must give kNoFrames
        // for both or for neither. A kAny here passes the test, and the setter is still called and
        // painted.
        if (row.zeroFrames != kNoFrames) {
            Expect(row, "frame count 0", row.zeroFrames, row.call(dialog, L"images_bad_good.png", 0));
            Paint(dialog);
            Expect(row, "frame count -1", row.negativeFrames, row.call(dialog, L"images_bad_good.png", -1));
            Paint(dialog);
        }
    }
    // Every control of the table takes the pointer and a click after it: nothing a refused image left
    // behind breaks the input or the paints that follow.
    for (int i = 0; i < kCount; ++i) {
        DUI::MControl* control = dialog.GetControl(static_cast<UINT>(kFirstId + i));
        // Has to be an ASSERT, since the pointer is used on the next line. The early return leaves
        // the window to ~ImageDialog.
        ASSERT_NE(control, nullptr) << kClasses[i];
        const CRect rc = control->GetRect();
        // The middle of the control: for a rectangle of (200, 260, 395, 385) that is (297, 322).
        // The move comes before the press so that the control is hovered first, and each press
        // gets its release before the next control's turn.
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ::SendMessageW(dialog.GetSafeHwnd(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(dialog.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(dialog.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    }
    ::SendMessageW(dialog.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1190, 790));
    ::SendMessageW(dialog.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(1190, 790));
    // The click just sent at (1190, 790) lies below the last grid row, which ends at 775, so it
    // lands outside every cell. Pumping then lets messages posted by all these clicks run before
    // the final paint.
    VexilTest::PumpMessages(20);
    Paint(dialog);
    ::DestroyWindow(dialog.GetSafeHwnd());
    // Handles what is still queued after the window is gone, while the dialog object still exists,
    // so that leftovers do not reach into the handle count.
    VexilTest::PumpMessages(5);
}

TEST(Reliability_ImageSetters, MissingEmptyAndFrameCountsBelowOneAnswerAsSpecifiedAndLeaveNoHandles) {
    VexilTest::Watchdog watchdog(300000, "the image setters' table");
    // RunTable is passed as a function, not called, so that the helper can count handles on both
    // sides of it.
    reliability_test::ExpectTableLeavesNoHandles(RunTable);
}

} // namespace
