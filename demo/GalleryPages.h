#pragma once

// The gallery shows one page per control family. A page lives in its own file, demo/Page<Family>.cpp,
// and registers itself with a static PageRegistration:
//
//   static Gallery::PageRegistration page(L"Buttons", 20, &BuildButtonsPage, &WriteButtonsSkins);
//
// The builder fills the page's panel with controls (window client coordinates, within page.area); the
// skin writer (may be null) saves the page's PNG files into skins\theme1\ at start-up, drawn with the
// helpers of GallerySkins.h.
#include <windows.h>

#include <functional>
#include <vector>

#include "MDialog.h"
#include "MPanel.h"

namespace Gallery {

struct Page {
    DUI::MPanel* panel = nullptr;  // the page's container: add controls with panel->AddControl(new X(panel, ...))
    CRect area;                    // where the page's controls go, in the window's client coordinates
    DUI::MDialog* dialog = nullptr; // the gallery window; its multimedia timer already ticks every 10 ms

    // Labels in the gallery's look: a section caption, and a note such as a class name beside its control.
    void Caption(const CRect& rc, const wchar_t* text);
    void Note(const CRect& rc, const wchar_t* text);

    // The page's own handler of its controls' notifications (optional). It runs on the window's thread:
    // notifications raised on the multimedia-timer thread are posted to the window first.
    std::function<void(UINT id, UINT code, UINT wParam, LONG lParam)> onMessage;
    // A window message from WM_APP up that the gallery window does not handle itself (optional); true when
    // the page took it. Pop-up menus and tip windows post their notifications to dialog->GetSafeHwnd().
    std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam)> onWindowMessage;
    // Called when the page is shown (optional).
    std::function<void()> onShow;
    // A page with views of its own (tabs) saves one screenshot per view: showShot(i) shows view i.
    int shots = 0;
    std::function<void(int)> showShot;
};

using BuildPage = void (*)(Page& page);
using WriteSkins = bool (*)();

struct PageInfo {
    const wchar_t* title;
    int order;
    BuildPage build;
    WriteSkins skins;
};

class PageRegistration {
public:
    PageRegistration(const wchar_t* title, int order, BuildPage build, WriteSkins skins = nullptr);
};

// The registered pages, sorted by order.
std::vector<PageInfo> RegisteredPages();

} // namespace Gallery
