// Combo boxes, the colour swatch, the pop-up menu and the loading window.
#include <windows.h>
#include <gdiplus.h>

#include <cmath>
#include <string>
#include <vector>

#include "../tests/support/GifWriter.h"
#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "LoadingWnd.h"
#include "MButton.h"
#include "MCodes.h"
#include "MComboBox.h"
#include "Manager.h"
#include "MenuWnd.h"

namespace Gallery {

namespace {

using Gdiplus::Color;

enum : UINT {
    kIdCombo = 1,
    kIdComboDisabled = 2,
    kIdGroupCombo1 = 3,
    kIdGroupCombo2 = 4,
    kIdGroupButton = 7,
    kIdSwatch = 5,
    kIdSwatchDisabled = 6,
    kIdOpenMenu = 10,
    kIdOpenLoading = 11,
    kIdMenuOpen = 101,
    kIdMenuSave = 102,
    kIdMenuSep = 103,
    kIdMenuQuit = 104,
};

constexpr UINT kMenuPicked = WM_APP + 0x121;
const Color kTextColor(255, 0x2A, 0x33, 0x45);

// ---- skins ----

// The combo face: a rounded field with a chevron in its right 39 pixels.
bool WriteComboFace() {
    const Color fills[4] = {Color(255, 0x2A, 0x33, 0x45), Color(255, 0x35, 0x41, 0x58),
                            Color(255, 0x2D, 0x6C, 0xDF), Color(255, 0xA8, 0xAF, 0xBC)};
    return WriteStrip(L"gallery_combo.png", 200, 32, 4,
                      [&](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& r) {
                          FillRoundRect(g, fills[i], r.X, r.Y, r.Width, r.Height, 6);
                          Gdiplus::Pen pen(Color(255, 255, 255, 255), 2.0f);
                          const float cx = r.X + r.Width - 20;
                          const float cy = r.Y + r.Height / 2;
                          g.DrawLine(&pen, cx - 5, cy - 2, cx, cy + 3);
                          g.DrawLine(&pen, cx, cy + 3, cx + 5, cy - 2);
                      });
}

bool WriteDropDownSkins() {
    // The drop-down's back (a nine-grid, corner 6) and the list's strip (frame 1 highlights a row).
    const bool back = WriteStrip(
        L"img_combobox_bkg.png", 40, 40, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
            FillRoundRect(g, Color(255, 0x1E, 0x25, 0x33), r.X, r.Y, r.Width, r.Height, 6);
        });
    const bool rows =
        WriteStrip(L"img_list_bkg.png", 40, 30, 2, [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& r) {
            Gdiplus::SolidBrush brush(i == 1 ? Color(255, 0x2D, 0x6C, 0xDF) : Color(0, 0, 0, 0));
            g.FillRectangle(&brush, r);
        });
    return back && rows;
}

// ---- an animated GIF of our own: eight dots, one lit, the lit dot going round ----

bool WriteSpinnerGif(const wchar_t* path) {
    const int w = 232;
    const int h = 58;
    const std::vector<uint32_t> palette = {0xF4F6FA, 0xD5DAE4, 0x2D6CDF};
    std::vector<std::vector<uint8_t>> frames;
    for (int f = 0; f < 8; ++f) {
        std::vector<uint8_t> pixels(size_t(w) * h, 0);
        for (int dot = 0; dot < 8; ++dot) {
            const int cx = 116 + static_cast<int>(20 * std::cos(dot * 0.785398));
            const int cy = 29 + static_cast<int>(20 * std::sin(dot * 0.785398));
            for (int y = cy - 4; y <= cy + 4; ++y)
                for (int x = cx - 4; x <= cx + 4; ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 16)
                        pixels[size_t(y) * w + x] = dot == f ? 2 : 1;
        }
        frames.push_back(std::move(pixels));
    }
    return VexilGif::WriteFileAtomically(path, VexilGif::EncodeIndexedGif(w, h, palette, frames, 8));
}

bool WriteLoadingSkins() {
    const bool close =
        WriteStrip(L"img_sys_close.png", 16, 16, 4, [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& r) {
            const Color backs[4] = {Color(255, 0xA8, 0xAF, 0xBC), Color(255, 0xE0, 0x4B, 0x4B),
                                    Color(255, 0xB3, 0x32, 0x32), Color(255, 0xD5, 0xDA, 0xE4)};
            FillRoundRect(g, backs[i], r.X, r.Y, r.Width, r.Height, 4);
            Gdiplus::Pen pen(Color(255, 255, 255, 255), 1.5f);
            g.DrawLine(&pen, r.X + 4, r.Y + 4, r.X + 12, r.Y + 12);
            g.DrawLine(&pen, r.X + 12, r.Y + 4, r.X + 4, r.Y + 12);
        });
    const std::wstring folder = std::wstring(DUI::GetSkinFolder().GetString());
    ::CreateDirectoryW((folder + L"logo").c_str(), nullptr);
    ::CreateDirectoryW((folder + L"loading").c_str(), nullptr);
    const bool logo = WriteStrip(
        L"logo\\logo_loading.png", 160, 44, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
            FillRoundRect(g, Color(255, 0x2D, 0x6C, 0xDF), r.X, r.Y, r.Width, r.Height, 10);
            Gdiplus::FontFamily family(L"Liberation Sans");
            Gdiplus::Font font(&family, 24.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
            Gdiplus::StringFormat format;
            format.SetAlignment(Gdiplus::StringAlignmentCenter);
            format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
            Gdiplus::SolidBrush white(Color(255, 255, 255, 255));
            g.DrawString(L"VEXIL", -1, &font, r, &format, &white);
        });
    return close && logo && WriteSpinnerGif((folder + L"loading\\loading.gif").c_str());
}

bool WriteComboSkins() {
    const bool face = WriteComboFace();
    const bool drop = WriteDropDownSkins();
    const bool loading = WriteLoadingSkins();
    return face && drop && loading;
}

// ---- the page's windows: the menu and the loading window, with a hidden window that hears them ----

struct PageState {
    HWND listener = nullptr;
    DUI::MenuWnd* menu = nullptr;
    DUI::LoadingWnd* loading = nullptr;
    Label* status = nullptr;
};

PageState& State() {
    static PageState state;
    return state;
}

void ReleaseGoneWindows() {
    PageState& s = State();
    if (s.menu && !::IsWindow(s.menu->GetSafeHwnd())) {
        delete s.menu;
        s.menu = nullptr;
    }
    if (s.loading && !::IsWindow(s.loading->GetSafeHwnd())) {
        delete s.loading;
        s.loading = nullptr;
    }
}

LRESULT CALLBACK ListenerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    PageState& s = State();
    if (msg == kMenuPicked && s.status) {
        const wchar_t* names[] = {L"Open", L"Save", L"", L"Quit"};
        const int index = int(lParam) - int(kIdMenuOpen);
        CString text(L"MenuWnd posted the row id ");
        text += CString(std::to_wstring(lParam).c_str());
        if (index >= 0 && index < 4) {
            text += L" (";
            text += names[index];
            text += L")";
        }
        s.status->SetText(text);
        return 0;
    }
    if (msg == DUI::MWM_LOADINGCLOSE) {
        if (s.loading && ::IsWindow(s.loading->GetSafeHwnd()))
            ::DestroyWindow(s.loading->GetSafeHwnd());
        ReleaseGoneWindows();
        if (s.status)
            s.status->SetText(L"LoadingWnd posted MWM_LOADINGCLOSE: the page closed it");
        return 0;
    }
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

HWND Listener() {
    PageState& s = State();
    if (s.listener && ::IsWindow(s.listener))
        return s.listener;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &ListenerProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VexilGalleryComboListener";
    ::RegisterClassW(&wc);
    s.listener = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    return s.listener;
}

void OpenMenu(DUI::MControl* button) {
    ReleaseGoneWindows();
    PageState& s = State();
    if (s.menu)
        return; // one menu at a time
    HWND host = button->GetManager() ? button->GetManager()->GetPaintWnd() : nullptr;
    POINT pt = {button->GetRect().left, button->GetRect().bottom + 4};
    ::ClientToScreen(host, &pt);
    s.menu = new DUI::MenuWnd;
    s.menu->Create(Listener(), CPoint(pt.x, pt.y), kMenuPicked, 220);
    s.menu->AddMenu(CString(L"Open"), kIdMenuOpen, -1);
    s.menu->AddMenu(CString(L"Save"), kIdMenuSave, -1);
    s.menu->AddSeparator(kIdMenuSep, CString());
    s.menu->AddMenu(CString(L"Quit"), kIdMenuQuit, -1);
    s.menu->SetItemEnable(CString(L"Quit"), FALSE);
    s.menu->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(s.menu->GetSafeHwnd());
}

void OpenLoading(DUI::MControl* button) {
    ReleaseGoneWindows();
    PageState& s = State();
    if (s.loading)
        return;
    HWND host = button->GetManager() ? button->GetManager()->GetPaintWnd() : nullptr;
    RECT rc;
    ::GetWindowRect(host, &rc);
    const int x = (rc.left + rc.right) / 2 - 200;
    const int y = (rc.top + rc.bottom) / 2 - 150;
    s.loading = new DUI::LoadingWnd;
    s.loading->CreateDlg(Listener(), CRect(x, y, x + 400, y + 300));
    if (s.status)
        s.status->SetText(L"LoadingWnd: click its close box (top right) to close it");
}

// ---- the page ----

void BuildComboPage(Page& page) {
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 4;
    DUI::MPanel* panel = page.panel;

    page.Caption(CRect(x0, y0, x0 + 400, y0 + 24), L"COMBO BOXES");
    const wchar_t* names[] = {L"Azure", L"Jade",  L"Amber", L"Orchid", L"Iris", L"Lagoon",
                              L"Coral", L"Slate", L"Moss",  L"Sand",   L"Plum", L"Frost"};
    auto* combo = new DUI::MComboBox(panel, kIdCombo, CRect(x0, y0 + 30, x0 + 200, y0 + 62));
    panel->AddControl(combo);
    combo->SetImage(L"gallery_combo.png", 4);
    combo->SetFont(L"Open Sans Semibold", 14, Gdiplus::FontStyleRegular);
    for (int i = 0; i < 12; ++i)
        combo->AddItem(names[i], i);
    combo->SetCurSel(0);
    page.Note(CRect(x0 + 212, y0 + 36, x0 + 420, y0 + 56), L"MComboBox: 12 items, a scroll bar");

    auto* disabled = new DUI::MComboBox(panel, kIdComboDisabled, CRect(x0, y0 + 72, x0 + 200, y0 + 104));
    panel->AddControl(disabled);
    disabled->SetImage(L"gallery_combo.png", 4);
    disabled->SetFont(L"Open Sans Semibold", 14, Gdiplus::FontStyleRegular);
    disabled->AddItem(L"Unavailable");
    disabled->SetCurSel(0);
    disabled->SetEnabled(FALSE);
    page.Note(CRect(x0 + 212, y0 + 78, x0 + 420, y0 + 98), L"MComboBox, disabled");

    page.Caption(CRect(x0, y0 + 124, x0 + 420, y0 + 148), L"ONE GROUP: TWO COMBOS AND A BUTTON");
    for (int i = 0; i < 2; ++i) {
        const int top = y0 + 154 + i * 42;
        auto* member = new DUI::MComboBox2(panel, i == 0 ? kIdGroupCombo1 : kIdGroupCombo2,
                                           CRect(x0, top, x0 + 200, top + 32));
        panel->AddControl(member);
        member->SetImage(L"gallery_combo.png", 4);
        member->SetFont(L"Open Sans Semibold", 14, Gdiplus::FontStyleRegular);
        member->SetTextColorEx(Color(255, 255, 255, 255), Color(255, 0xB8, 0xD3, 0xEF));
        for (int j = 0; j < 4; ++j)
            member->AddItem(names[j + 4 * i], j);
        member->SetCurSel(0);
        if (i == 0)
            member->SetControlCheck(TRUE);
    }
    page.Note(CRect(x0 + 212, y0 + 160, x0 + 372, y0 + 180), L"MComboBox2, checked");
    page.Note(CRect(x0 + 212, y0 + 202, x0 + 372, y0 + 222), L"MComboBox2");
    auto* member = new DUI::MButton2(panel, kIdGroupButton, CRect(x0 + 380, y0 + 154, x0 + 500, y0 + 190));
    panel->AddControl(member);
    member->SetImage(L"gallery_button_orange.png", 4);
    member->SetTitle(L"MButton2");
    page.Note(CRect(x0 + 380, y0 + 202, x0 + 560, y0 + 222), L"MButton2, same group");

    page.Caption(CRect(x0, y0 + 270, x0 + 400, y0 + 294), L"COLOUR SWATCH");
    auto* swatch = new DUI::CColorCombo(panel, kIdSwatch, CRect(x0, y0 + 300, x0 + 60, y0 + 332));
    panel->AddControl(swatch);
    swatch->SetAreaColor(Color(255, 0x2D, 0x6C, 0xDF));
    page.Note(CRect(x0 + 72, y0 + 306, x0 + 300, y0 + 326), L"CColorCombo: a click changes its colour");
    auto* grey = new DUI::CColorCombo(panel, kIdSwatchDisabled, CRect(x0, y0 + 342, x0 + 60, y0 + 374));
    panel->AddControl(grey);
    grey->SetEnabled(FALSE);
    page.Note(CRect(x0 + 72, y0 + 348, x0 + 300, y0 + 368), L"CColorCombo, disabled");

    const int x1 = x0 + 460;
    page.Caption(CRect(x1, y0, x1 + 380, y0 + 24), L"MENU AND LOADING WINDOW");
    auto* menuButton = new Button(panel, kIdOpenMenu, CRect(x1, y0 + 30, x1 + 120, y0 + 66), L"Open menu");
    panel->AddControl(menuButton);
    menuButton->SetImage(L"gallery_button_blue.png", 4);
    page.Note(CRect(x1 + 132, y0 + 38, x1 + 380, y0 + 58), L"MenuWnd with MenuItem rows");
    auto* loadingButton =
        new Button(panel, kIdOpenLoading, CRect(x1, y0 + 78, x1 + 120, y0 + 114), L"Loading");
    panel->AddControl(loadingButton);
    loadingButton->SetImage(L"gallery_button_green.png", 4);
    page.Note(CRect(x1 + 132, y0 + 86, x1 + 380, y0 + 106), L"LoadingWnd, layered, animated");

    State().status =
        new Label(panel, 0, CRect(x1, y0 + 130, x1 + 400, y0 + 154), L"", L"Open Sans", 13, kTextColor);
    panel->AddControl(State().status);

    page.onMessage = [panel, swatch](UINT id, UINT code, UINT wParam, LONG) {
        PageState& s = State();
        if (id == kIdCombo && code == DUI::MNC_CLICKED && s.status) {
            CString text(L"MComboBox picked item ");
            text += CString(std::to_wstring(wParam).c_str());
            s.status->SetText(text);
        } else if (id == kIdSwatch && code == DUI::MNC_CLICKED) {
            static int next = 0;
            const Color colors[] = {Color(255, 0x23, 0x9B, 0x6A), Color(255, 0xF0, 0x7A, 0x22),
                                    Color(255, 0xC2, 0x3B, 0x8A), Color(255, 0x2D, 0x6C, 0xDF)};
            swatch->SetAreaColor(colors[next++ % 4]);
        } else if (id == kIdOpenMenu && code == DUI::MNC_CLICKED) {
            OpenMenu(panel->GetControl(kIdOpenMenu));
        } else if (id == kIdOpenLoading && code == DUI::MNC_CLICKED) {
            OpenLoading(panel->GetControl(kIdOpenLoading));
        }
    };
}

} // namespace

static PageRegistration page(L"Combo & menu", 60, &BuildComboPage, &WriteComboSkins);

} // namespace Gallery
