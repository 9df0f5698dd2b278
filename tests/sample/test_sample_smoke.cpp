// Smoke tests of the whole gallery with real input (SendInput and the cursor): every page and every tab of
// the sample opens and paints its controls into the window's back buffer, and a click, a drag or typing on
// each family's main control reaches the page's handler with the control's id and the code its class
// sends. Windows of other programs may take the activation meanwhile: each gesture activates the gallery
// first and runs once more when something else took the activation while it ran.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DesktopInput.h"
#include "GalleryControls.h"
#include "GallerySkins.h"
#include "MCodes.h"
#include "MScroll.h"
#include "PaintManager.h"
#include "SampleDriver.h"
#include "TestSupport.h"

namespace {

using namespace sample_test;

constexpr int kCentre = INT_MIN; // an offset meaning the middle of the control
constexpr UINT kAny = UINT_MAX;  // any wParam
constexpr uint32_t kPageBackground = 0xFFF4F6FA; // the gallery's back image under the pages

enum class Gesture {
    Click,      // a press and a release at `at`
    RightClick, // the same with the right button
    Drag,       // a press at `at`, moves to `to`, the release there
    Type,       // a click at `at`, then the text typed
    Pick,       // a click at `at` opens a drop-down; a click on its row `to.y` picks
};

struct Case {
    const wchar_t* page; // the gallery page's title
    int tab;             // the sample's tab page (0 Performance .. 4 Settings); -1 for the page itself
    UINT id;
    Gesture gesture;
    POINT at; // offsets from the control's top-left corner
    POINT to;
    UINT code;
    UINT wParam;
    const wchar_t* typed;
};

const POINT kMiddle = {kCentre, kCentre};
const POINT kNowhere = {0, 0};

// clang-format off
const Case kCases[] = {
    // Core: the gallery's own skinned button.
    {L"Core", -1, 3, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Buttons: a push button, a check box, a switch, a toggle.
    {L"Buttons", -1, 1, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Buttons", -1, 50, Gesture::Click, {8, 12}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Buttons", -1, 53, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Buttons", -1, 5, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Text and progress: the level meter (wParam: the level), the photo frame, the replay button.
    {L"Text & progress", -1, 34, Gesture::Click, {2, 3}, kNowhere, DUI::MNC_CLICKED, kAny, nullptr},
    {L"Text & progress", -1, 20, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Text & progress", -1, 22, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Edits: typing into an edit box, and a number box's step.
    {L"Edits", -1, 4, Gesture::Type, kMiddle, kNowhere, DUI::MNC_TEXTCHANGED, 0, L"xyz"},
    {L"Edits", -1, 60, Gesture::Click, {8, 15}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Rich edit: a click, then typed text lands in the text services.
    {L"Rich edit", -1, 3, Gesture::Type, {200, 40}, kNowhere, DUI::MNC_CLICKED, 0, L"gg"},
    {L"Rich edit", -1, 8, Gesture::Type, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, L"ada"},
    // Sliders and spins: drags, and a spin box's up arrow.
    {L"Sliders & spins", -1, 1, Gesture::Drag, {120, 25}, {240, 25}, DUI::MNC_POSCHANGED, kAny, nullptr},
    {L"Sliders & spins", -1, 3, Gesture::Drag, {120, 30}, {280, 30}, DUI::MNC_POSCHANGED, kAny, nullptr},
    {L"Sliders & spins", -1, 4, Gesture::Drag, {300, 40}, {600, 40}, DUI::MNC_POSCHANGED, kAny, nullptr},
    {L"Sliders & spins", -1, 5, Gesture::Click, {-8, 9}, kNowhere, DUI::MNC_SPINCHANGED, 0, nullptr},
    // Lists and tabs: a row of the list, a right click on another (wParam: the row), then another tab
    // (wParam: the new tab).
    {L"Lists & tabs", -1, 20, Gesture::Click, {60, 18}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Lists & tabs", -1, 20, Gesture::RightClick, {60, 54}, kNowhere, DUI::MNC_RCLICKED, 1, nullptr},
    {L"Lists & tabs", -1, 1, Gesture::Click, {144, 30}, kNowhere, DUI::MNC_PRESSED, 1, nullptr},
    // Combo and menu: a pick in the drop-down (wParam: the row), the colour swatch, the menu's button.
    {L"Combo & menu", -1, 1, Gesture::Pick, kMiddle, {0, 2}, DUI::MNC_CLICKED, 2, nullptr},
    {L"Combo & menu", -1, 5, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Combo & menu", -1, 10, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Devices: a card, a report rate and a key row (wParam: the item), a device tile.
    {L"Devices", -1, 3, Gesture::Click, {120, 220}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Devices", -1, 8, Gesture::Click, {11 + 240 + 50, 17}, kNowhere, DUI::MNC_CLICKED, 2, nullptr},
    {L"Devices", -1, 9, Gesture::Click, {160, 45}, kNowhere, DUI::MNC_CLICKED, 1, nullptr},
    {L"Devices", -1, 5, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Editable strips: a DPI stage, its colour band, its value typed; a colour value typed; a recorded row.
    {L"DPI & macros", -1, 1, Gesture::Click, {130 + 55, 82}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"DPI & macros", -1, 1, Gesture::Click, {55, 20}, kNowhere, DUI::MNC_PARTCLICKED, 0, nullptr},
    {L"DPI & macros", -1, 1, Gesture::Type, {55, 61}, kNowhere, DUI::MNC_TEXTCHANGED, 0, L"7"},
    {L"DPI & macros", -1, 11, Gesture::Type, kMiddle, kNowhere, DUI::MNC_TEXTCHANGED, 0, L"99"},
    {L"DPI & macros", -1, 2, Gesture::Click, {100, 54}, kNowhere, DUI::MNC_PRESSED, kAny, nullptr},
    // Colour pickers: a drag in the field, on the wheel and on the hue line; a swatch of the column.
    {L"Lighting", -1, 1, Gesture::Drag, {60, 60}, {200, 120}, DUI::MNC_COLORCHANGED, kAny, nullptr},
    {L"Lighting", -1, 4, Gesture::Drag, {100, 60}, {140, 100}, DUI::MNC_COLORCHANGED, 0, nullptr},
    {L"Lighting", -1, 3, Gesture::Drag, {40, 10}, {250, 10}, DUI::MNC_CLICKED, 0, nullptr},
    {L"Lighting", -1, 8, Gesture::Click, {10, 30}, kNowhere, DUI::MNC_COLORCHANGED, kAny, nullptr},
    // The sample: the device list and the feed switch above the tabs.
    {L"Mouse tool", -1, kIdDevices, Gesture::Click, {200, 95}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Mouse tool", -1, kIdPause, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Performance: a stage, the DPI slider dragged, a report rate.
    {L"Mouse tool", 0, kIdStages, Gesture::Click, {130 + 55, 82}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Mouse tool", 0, kIdDpiSlider, Gesture::Drag, {300, 40}, {500, 40}, DUI::MNC_POSCHANGED, kAny, nullptr},
    {L"Mouse tool", 0, kIdRates, Gesture::Click, {11 + 360 + 50, 17}, kNowhere, DUI::MNC_CLICKED, 3, nullptr},
    // Buttons: a key row, its pop-up menu asked for by a right click, the function picked in the combo.
    {L"Mouse tool", 1, kIdKeys, Gesture::Click, {160, 95}, kNowhere, DUI::MNC_CLICKED, 2, nullptr},
    {L"Mouse tool", 1, kIdKeys, Gesture::RightClick, {160, 55}, kNowhere, DUI::MNC_RCLICKED, 0, nullptr},
    {L"Mouse tool", 1, kIdFunction, Gesture::Pick, kMiddle, {0, 3}, DUI::MNC_CLICKED, 3, nullptr},
    // Macros: a macro row, the record button, the delay's long-press step.
    {L"Mouse tool", 2, kIdMacros, Gesture::Click, {60, 54}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Mouse tool", 2, kIdRecord, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Mouse tool", 2, kIdDelayUp, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Lighting: the colour field and the wheel dragged, a swatch, a zone, the brightness dragged, the switch.
    {L"Mouse tool", 3, kIdPalette, Gesture::Drag, {60, 60}, {200, 120}, DUI::MNC_COLORCHANGED, kAny, nullptr},
    {L"Mouse tool", 3, kIdWheel, Gesture::Drag, {90, 50}, {130, 90}, DUI::MNC_COLORCHANGED, 0, nullptr},
    {L"Mouse tool", 3, kIdFirstSwatch + 1, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // A zone holds six hex digits, more than its numbers-only editor of five characters takes: a click
    // opens the editor, typed digits would be refused.
    {L"Mouse tool", 3, kIdFirstZone + 1, Gesture::Click, kMiddle, kNowhere, DUI::MNC_EDITOPENED, 0, nullptr},
    {L"Mouse tool", 3, kIdBrightness, Gesture::Drag, {30, 25}, {230, 25}, DUI::MNC_POSCHANGED, kAny, nullptr},
    {L"Mouse tool", 3, kIdLightSwitch, Gesture::Click, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    // Settings: a check box, a radio member, the sleep box's step, the notes and the account typed.
    {L"Mouse tool", 4, kIdFirstOption, Gesture::Click, {9, 11}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Mouse tool", 4, kIdFirstAngle + 2, Gesture::Click, {9, 11}, kNowhere, DUI::MNC_CLICKED, 0, nullptr},
    {L"Mouse tool", 4, kIdNotes, Gesture::Type, {200, 120}, kNowhere, DUI::MNC_CLICKED, 0, L"gg wp"},
    {L"Mouse tool", 4, kIdAccount, Gesture::Type, kMiddle, kNowhere, DUI::MNC_CLICKED, 0, L"ada"},
};
// clang-format on

// What reached a page's handler.
struct Note {
    int page;
    UINT id, code, wParam;
    LONG lParam;
};

// The paint manager's back buffer: the bitmap of the window's last paint.
struct BackBuffer : DUI::PaintManager {
    static DUI::PaintSurface& Of(DUI::PaintManager& pm) { return pm.*(&BackBuffer::m_paintSurface); }
};

// Whether a control's multimedia-tick work (a tab control's page slide) is running.
struct TickState : DUI::MControl {
    static bool Active(DUI::MControl& control) { return control.*(&TickState::m_bTimerActive) != FALSE; }
};

// Counts activations of windows of other threads: a gesture that lost the activation to one runs again.
class SmokeGallery : public TestGallery {
public:
    int foreignActivations = 0;

protected:
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
            const HWND next = reinterpret_cast<HWND>(lParam);
            if (!next || ::GetWindowThreadProcessId(next, nullptr) != ::GetCurrentThreadId())
                ++foreignActivations;
        }
        return TestGallery::OnWindowMessage(msg, wParam, lParam);
    }
};

int PageIndex(const wchar_t* title) {
    const std::vector<Gallery::PageInfo> pages = Gallery::RegisteredPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (std::wstring(pages[i].title) == title)
            return static_cast<int>(i);
    }
    return -1;
}

std::string Narrow(const wchar_t* text) {
    std::string out;
    for (const wchar_t* p = text; p && *p; ++p)
        out += *p < 128 ? static_cast<char>(*p) : '?';
    return out;
}

class SampleSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGallerySkins());
        m_hwnd = m_gallery->CreateGallery();
        ASSERT_NE(m_hwnd, nullptr);
        m_gallery->ShowWindow(SW_SHOW);
        ::UpdateWindow(m_hwnd);
        m_gallery->SetObserver([this](int page, UINT id, UINT code, UINT wParam, LONG lParam) {
            m_notes.push_back(Note{page, id, code, wParam, lParam});
        });
        Activate();
        m_baseline = VisibleTopLevelWindows().size();
    }
    void TearDown() override {
        if (m_hwnd && ::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        VexilTest::PumpMessages(1);
        delete m_gallery;
    }

    bool Activate() {
        ::SetForegroundWindow(m_hwnd);
        ::SetActiveWindow(m_hwnd);
        ::SetFocus(m_hwnd);
        return VexilTest::PumpUntil([this] { return ::GetForegroundWindow() == m_hwnd; }, 2000);
    }

    // Shows the page (and the sample's tab) and paints the window anew into a back buffer filled with the
    // page background first: what a paint leaves out reads as blank.
    bool Show(int page, int tab) {
        m_gallery->ShowPage(page);
        if (tab >= 0) {
            DUI::MTabCtrl* tabs = SampleTabs(*m_gallery);
            if (!tabs || !ShowSampleTab(*m_gallery, tab) ||
                !VexilTest::PumpUntil([tabs] { return !TickState::Active(*tabs); }, 5000))
                return false;
        }
        VexilTest::PumpMessages(100);
        DUI::PaintSurface& surface = BackBuffer::Of(m_gallery->GetPaintManager());
        RECT rc;
        ::GetClientRect(m_hwnd, &rc);
        if (auto* pixels = reinterpret_cast<uint32_t*>(surface.GetBits()))
            std::fill(pixels, pixels + static_cast<size_t>(rc.right) * rc.bottom, kPageBackground);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        ::UpdateWindow(m_hwnd);
        return surface.GetBits() != nullptr;
    }

    // The container whose children a view shows: the page's panel, or the sample's tab page.
    DUI::MControl* Container(int page, int tab) {
        return tab >= 0 ? SamplePage(*m_gallery, tab) : m_gallery->GetControl(kPageSample + page);
    }

    // Pixels of the rectangle in the back buffer that differ from the window's plain page background.
    int InkPixels(const CRect& rc) {
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        const BYTE* bits = BackBuffer::Of(m_gallery->GetPaintManager()).GetBits();
        const CRect rcClient(client);
        CRect area;
        area.IntersectRect(&rc, &rcClient);
        int ink = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            const BYTE* row = bits + static_cast<size_t>(client.bottom - 1 - y) * client.right * 4;
            for (int x = area.left; x < area.right; ++x) {
                const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
                if (!VexilTest::NearColor(pixel, kPageBackground, 24))
                    ++ink;
            }
        }
        return ink;
    }

    // Every visible control of the view with a rectangle paints something there (a label without text aside).
    void ExpectPainted(int page, int tab) {
        DUI::MControl* container = Container(page, tab);
        ASSERT_NE(container, nullptr);
        int painted = 0;
        for (DUI::MControl* control : container->GetControlsSnapshot()) {
            const CRect rc = control->GetRect();
            if (!control->IsVisible() || rc.IsRectEmpty() || dynamic_cast<DUI::MScroll*>(control))
                continue;
            if (auto* label = dynamic_cast<Gallery::Label*>(control); label && label->GetTitle().IsEmpty())
                continue;
            const int area = rc.Width() * rc.Height();
            const int ink = InkPixels(rc);
            EXPECT_GE(ink, std::min(20, area / 20))
                << "control " << control->GetControlID() << " at (" << rc.left << ", " << rc.top << ", "
                << rc.right << ", " << rc.bottom << ") is blank";
            ++painted;
        }
        EXPECT_GT(painted, 0);
    }

    // The control of a case: on the sample's tab page, or on the page's panel (its scroll bars, which take
    // the small ids, aside), else below them.
    DUI::MControl* ControlOf(int page, const Case& c) {
        DUI::MControl* container = Container(page, c.tab);
        for (DUI::MControl* child : container ? container->GetControlsSnapshot() : std::vector<DUI::MControl*>()) {
            if (child->GetControlID() == c.id && !dynamic_cast<DUI::MScroll*>(child))
                return child;
        }
        return FindControl(container, c.id);
    }

    POINT ClientPoint(DUI::MControl* control, POINT offset) {
        const CRect rc = control->GetRect();
        POINT pt;
        pt.x = offset.x == kCentre ? (rc.left + rc.right) / 2 : offset.x < 0 ? rc.right + offset.x : rc.left + offset.x;
        pt.y = offset.y == kCentre ? (rc.top + rc.bottom) / 2 : offset.y < 0 ? rc.bottom + offset.y : rc.top + offset.y;
        return pt;
    }

    void ClickAt(POINT client) {
        VexilTest::MoveCursorToClient(m_hwnd, client.x, client.y);
        VexilTest::PumpMessages(40);
        VexilTest::PressAndRelease(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        VexilTest::PumpMessages(40);
    }

    // Runs the gesture; false when a step it waits for did not come (the drop-down did not open).
    bool Perform(DUI::MControl* control, const Case& c) {
        const POINT at = ClientPoint(control, c.at);
        switch (c.gesture) {
        case Gesture::Click:
            ClickAt(at);
            return true;
        case Gesture::RightClick:
            VexilTest::MoveCursorToClient(m_hwnd, at.x, at.y);
            VexilTest::PumpMessages(40);
            VexilTest::PressAndRelease(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
            return true;
        case Gesture::Drag: {
            const POINT to = ClientPoint(control, c.to);
            VexilTest::MoveCursorToClient(m_hwnd, at.x, at.y);
            VexilTest::PumpMessages(40);
            VexilTest::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
            VexilTest::PumpMessages(80);
            constexpr int kSteps = 8;
            for (int i = 1; i <= kSteps; ++i) {
                VexilTest::MoveCursorToClient(m_hwnd, at.x + (to.x - at.x) * i / kSteps,
                                              at.y + (to.y - at.y) * i / kSteps);
                VexilTest::PumpMessages(80); // past the sliders' 60 ms polls
            }
            VexilTest::SendMouseButton(MOUSEEVENTF_LEFTUP);
            VexilTest::PumpMessages(80);
            return true;
        }
        case Gesture::Type:
            ClickAt(at);
            VexilTest::PumpMessages(200);
            VexilTest::TypeText(c.typed);
            return true;
        case Gesture::Pick: {
            ClickAt(at);
            HWND drop = nullptr;
            if (!VexilTest::PumpUntil([&] { return (drop = ::FindWindowW(L"MWindow", L"ComboWnd")) != nullptr; },
                                      3000))
                return false;
            // It unrolls over a few steps: wait until its window keeps its size.
            RECT rcDrop = {}, rcBefore = {};
            VexilTest::PumpUntil(
                [&] {
                    rcBefore = rcDrop;
                    VexilTest::PumpMessages(30);
                    ::GetWindowRect(drop, &rcDrop);
                    return rcDrop.bottom - rcDrop.top > 20 && ::EqualRect(&rcBefore, &rcDrop);
                },
                3000);
            // Rows of 30 pixels, 6 below the drop-down's top.
            VexilTest::MoveCursor((rcDrop.left + rcDrop.right) / 2, rcDrop.top + 6 + c.to.y * 30 + 15);
            VexilTest::PumpMessages(40);
            VexilTest::PressAndRelease(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            return true;
        }
        }
        return false;
    }

    bool Reached(int page, const Case& c) {
        for (const Note& note : m_notes) {
            if (note.page == page && note.id == c.id && note.code == c.code &&
                (c.wParam == kAny || note.wParam == c.wParam))
                return true;
        }
        return false;
    }

    std::string Describe() {
        std::string out;
        for (const Note& note : m_notes) {
            out += "\n  page " + std::to_string(note.page) + " id " + std::to_string(note.id) + " code " +
                   std::to_string(note.code) + " wParam " + std::to_string(note.wParam) + " lParam " +
                   std::to_string(note.lParam);
        }
        return out.empty() ? std::string(" nothing") : out;
    }

    // Closes what a gesture opened (editors lose the focus, drop-downs the activation) with a click on the
    // gallery's status line, and waits for the windows to go.
    void Settle() {
        if (HWND drop = ::FindWindowW(L"MWindow", L"ComboWnd"))
            ::PostMessageW(drop, WM_CLOSE, 0, 0);
        Activate();
        ClickAt(POINT{Gallery::kWindowWidth / 2, Gallery::kWindowHeight - 20});
        VexilTest::PumpUntil([this] { return VisibleTopLevelWindows().size() <= m_baseline; }, 3000);
    }

    void RunCase(int page, const Case& c) {
        DUI::MControl* control = ControlOf(page, c);
        ASSERT_NE(control, nullptr) << "no control " << c.id;
        for (int attempt = 0; attempt < 2; ++attempt) {
            Activate();
            m_notes.clear();
            m_gallery->foreignActivations = 0;
            const bool performed = Perform(control, c);
            const bool reached =
                performed && VexilTest::PumpUntil([&] { return Reached(page, c); }, 5000);
            bool typedLanded = true;
            auto* text = dynamic_cast<DUI::MControlFont*>(control);
            if (reached && c.gesture == Gesture::Type)
                typedLanded =
                    VexilTest::PumpUntil([&] { return text && text->GetTitle().Find(c.typed) >= 0; }, 3000);
            const bool lost = m_gallery->foreignActivations > 0;
            const std::string holds = text ? Narrow(text->GetTitle().GetString()) : std::string();
            Settle();
            if (reached && typedLanded)
                return;
            if (lost && attempt == 0)
                continue;
            if (!reached)
                ADD_FAILURE() << "control " << c.id << ": code " << c.code << " did not reach the page ("
                              << (performed ? "performed" : "the drop-down did not open") << "); it received:"
                              << Describe();
            else
                ADD_FAILURE() << "control " << c.id << " holds \"" << holds << "\" after typing \""
                              << Narrow(c.typed) << "\"";
            return;
        }
    }

    SmokeGallery* m_gallery = new SmokeGallery;
    HWND m_hwnd = nullptr;
    std::vector<Note> m_notes;
    size_t m_baseline = 0;
};

// A view: a gallery page, or a tab of the sample.
struct View {
    const char* name;
    const wchar_t* page;
    int tab;
};

const View kViews[] = {
    {"Sample", L"Mouse tool", -1},
    {"SamplePerformance", L"Mouse tool", 0},
    {"SampleButtons", L"Mouse tool", 1},
    {"SampleMacros", L"Mouse tool", 2},
    {"SampleLighting", L"Mouse tool", 3},
    {"SampleSettings", L"Mouse tool", 4},
    {"Core", L"Core", -1},
    {"Buttons", L"Buttons", -1},
    {"TextAndProgress", L"Text & progress", -1},
    {"Edits", L"Edits", -1},
    {"RichEdit", L"Rich edit", -1},
    {"SlidersAndSpins", L"Sliders & spins", -1},
    {"ListsAndTabs", L"Lists & tabs", -1},
    {"ComboAndMenu", L"Combo & menu", -1},
    {"Devices", L"Devices", -1},
    {"DpiAndMacros", L"DPI & macros", -1},
    {"Lighting", L"Lighting", -1},
};

// Test names and messages show the view's name.
void PrintTo(const View& view, std::ostream* out) {
    *out << view.name;
}

class SampleSmokeView : public SampleSmoke, public ::testing::WithParamInterface<View> {};

TEST_P(SampleSmokeView, OpensPaintsAndItsControlsReachTheHandler) {
    const View& view = GetParam();
    // A gesture that ends in a modal loop (a context menu opened by a control not shown) fails fast.
    VexilTest::Watchdog watchdog(60000, "the smoke test of a gallery view");
    const int page = PageIndex(view.page);
    ASSERT_GE(page, 0) << "no page " << Narrow(view.page);
    ASSERT_TRUE(Show(page, view.tab));
    ExpectPainted(page, view.tab);
    for (const Case& c : kCases) {
        if (std::wstring(c.page) != view.page || c.tab != view.tab)
            continue;
        SCOPED_TRACE("control " + std::to_string(c.id));
        ASSERT_TRUE(Show(page, view.tab));
        RunCase(page, c);
        watchdog.Ping();
    }
}

INSTANTIATE_TEST_SUITE_P(Gallery, SampleSmokeView, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

// Every registered page has a view above: a new page gets its smoke test.
TEST_F(SampleSmoke, EveryPageHasAView) {
    for (const Gallery::PageInfo& info : Gallery::RegisteredPages()) {
        bool found = false;
        for (const View& view : kViews)
            found = found || std::wstring(view.page) == info.title;
        EXPECT_TRUE(found) << Narrow(info.title);
    }
}

} // namespace
