/*
 * Finds controls by walking the gallery's control tree, and acts on them by sending mouse messages
 * straight to a window. The lookups build on one another, from the sample page to its tab control,
 * a tab page and a control on it, and a null from any step passes through to the caller. Pop-ups
 * are recognised by comparing the thread's visible top-level windows before and after a step. Sent
 * messages are handled before the call returns, but slides and pop-ups need the message queue
 * pumped, so those helpers wait with a time limit.
 */
#include "SampleDriver.h"

#include <algorithm>

#include "GallerySkins.h"
#include "MControlFont.h"
#include "MTabCtrl.h"
#include "TestSupport.h"

namespace sample_test {

bool EnsureGallerySkins() {
    // The unit tests beside this program share the skin folder, and GDI+ keeps an image file open while it
    // holds the image: a library default that a unit test holds cannot be replaced while it runs. The
    // files are the same at every writing, so the ones already there do.
    static const bool written = [] {
        // The outcome is kept for the whole process, a failure included: later calls do not try to
        // write again.
        if (Gallery::WriteGallerySkins())
            return true;
        const std::wstring folder = VexilTest::GetExeFolder() + L"skins\\theme1\\";
        // Three of the files stand for the set. If one of them is missing, the failed write counts
        // as a failure.
        for (const wchar_t* name : {L"gallery_bk.png", L"sample_tab0.png", L"gallery_dev_wired.png"}) {
            if (::GetFileAttributesW((folder + name).c_str()) == INVALID_FILE_ATTRIBUTES)
                return false;
        }
        return true;
    }();
    return written;
}

DUI::MControl* FindControl(DUI::MControl* root, UINT id) {
    if (!root)
        return nullptr;
    // The direct children are all compared before any subtree is entered, so an id used at both
    // levels gives the direct child. The subtrees are then searched one after another in child
    // order.
    const std::vector<DUI::MControl*> children = root->GetControlsSnapshot();
    for (DUI::MControl* child : children) {
        if (child->GetControlID() == id)
            return child;
    }
    for (DUI::MControl* child : children) {
        if (DUI::MControl* below = FindControl(child, id))
            return below;
    }
    return nullptr;
}

DUI::MTabCtrl* SampleTabs(Gallery::GalleryDialog& gallery) {
    // By its class: a panel's own scroll bars take the small ids.
    DUI::MControl* page = gallery.GetControl(kPageSample);
    // A missing page gives an empty list, so the loop falls through to null. Only the page's
    // direct children are looked at.
    for (DUI::MControl* child : page ? page->GetControlsSnapshot() : std::vector<DUI::MControl*>()) {
        if (auto* tabs = dynamic_cast<DUI::MTabCtrl*>(child))
            return tabs;
    }
    return nullptr;
}

DUI::MControl* SamplePage(Gallery::GalleryDialog& gallery, int tab) {
    // The tab pages have the ids 10 + tab, so tab 0 is 10 and tab 4 is 14. The search starts at
    // the tab control, which keeps equal ids elsewhere on the page out of it.
    return FindControl(SampleTabs(gallery), 10 + tab);
}

DUI::MControl* SampleControl(Gallery::GalleryDialog& gallery, int tab, UINT id) {
    return FindControl(SamplePage(gallery, tab), id);
}

bool ShowSampleTab(Gallery::GalleryDialog& gallery, int tab) {
    DUI::MTabCtrl* tabs = SampleTabs(gallery);
    if (!tabs)
        return false;
    tabs->SetSelectItem(tab);
    DUI::MControl* page = SamplePage(gallery, tab);
    // The selection alone is not enough: the page has to become visible while messages are pumped.
    // A page that was not found never meets the condition, so the result is then false.
    return VexilTest::PumpUntil([page] { return page && page->IsVisible(); }, 5000);
}

void MoveTo(HWND hwnd, POINT pt) {
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

void Click(HWND hwnd, POINT pt) {
    MoveTo(hwnd, pt);
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

void ClickCentre(HWND hwnd, DUI::MControl* control, int dx, int dy) {
    const CRect rc = control->GetRect();
    // The offsets move the point off the centre, for a control whose middle is not the part to
    // hit.
    Click(hwnd, POINT{(rc.left + rc.right) / 2 + dx, (rc.top + rc.bottom) / 2 + dy});
}

int VisibleThreadWindows() {
    int count = 0;
    // A hidden top-level window is skipped together with its children. Both callbacks return TRUE
    // because FALSE would end the enumeration early, and both add to the same count through the
    // LPARAM.
    auto topLevel = [](HWND hwnd, LPARAM total) CALLBACK -> BOOL {
        if (!::IsWindowVisible(hwnd))
            return TRUE;
        ++*reinterpret_cast<int*>(total);
        ::EnumChildWindows(
            hwnd,
            [](HWND child, LPARAM sum) CALLBACK -> BOOL {
                if (::IsWindowVisible(child))
                    ++*reinterpret_cast<int*>(sum);
                return TRUE;
            },
            total);
        return TRUE;
    };
    ::EnumThreadWindows(::GetCurrentThreadId(), topLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

} // namespace sample_test

namespace sample_test {

std::vector<HWND> VisibleTopLevelWindows() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) CALLBACK -> BOOL {
            if (::IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND NewWindow(const std::vector<HWND>& before) {
    // Windows are told apart by handle alone, so the earlier list must be taken before the step
    // that opens something.
    for (HWND hwnd : VisibleTopLevelWindows()) {
        if (std::find(before.begin(), before.end(), hwnd) == before.end())
            return hwnd;
    }
    return nullptr;
}

} // namespace sample_test

namespace sample_test {

void RightClick(HWND hwnd, POINT pt) {
    MoveTo(hwnd, pt);
    ::SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    ::SendMessageW(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

CString SampleStatus(Gallery::GalleryDialog& gallery) {
    auto* status = dynamic_cast<DUI::MControlFont*>(FindControl(gallery.GetControl(kPageSample), kIdStatus));
    return status ? status->GetTitle() : CString();
}

HWND OpenNewWindow(const std::function<void()>& step, DWORD settleMs) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The list is taken afresh in each attempt, so a window left from an earlier one is not
        // mistaken for the new one. The step may run five times and must bear repeating.
        const std::vector<HWND> before = VisibleTopLevelWindows();
        step();
        HWND opened = nullptr;
        if (!VexilTest::PumpUntil([&] { return (opened = NewWindow(before)) != nullptr; }, 2000))
            continue;
        // The pumping gives a pop-up that lost the activation time to close. IsWindowVisible is
        // also false for a destroyed window, so both ways of closing lead to another attempt.
        VexilTest::PumpMessages(settleMs);
        if (::IsWindowVisible(opened))
            return opened;
    }
    return nullptr;
}

} // namespace sample_test

namespace sample_test {

POINT KeyMenuRowCentre(HWND menu, int row) {
    constexpr int kRows = 5; // Primary click, Middle click, Browser forward, DPI up, Disabled
    constexpr int kMargin = 6;
    RECT rc = {};
    ::GetClientRect(menu, &rc);
    // With a client height of 162 a row is (162 - 12) / 5 = 30 high, and row 3 has its centre at 6
    // + 90 + 15 = 111. Rows count from 0.
    const int rowHeight = (rc.bottom - 2 * kMargin) / kRows;
    return POINT{rc.right / 2, kMargin + row * rowHeight + rowHeight / 2};
}

} // namespace sample_test
