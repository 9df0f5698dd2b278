#pragma once

// Drives the whole gallery (the sample application is its first page) with window messages: finding the
// sample's controls by their ids, clicking, hovering and typing, and counting the thread's visible
// top-level windows (drop-downs, editors, bubbles).
#include <windows.h>

#include <functional>
#include <vector>

#include "GalleryDialog.h"
#include "SampleIds.h"
#include "MControl.h"
#include "MTabCtrl.h"

namespace sample_test {

// The gallery without its quit on destruction: the tests run many lives on one thread.
class TestGallery : public Gallery::GalleryDialog {
protected:
    BOOL PostNcDestroy() override { return 0; }
};

// Writes the gallery's skins beside the test program, once per process.
bool EnsureGallerySkins();

// The first control with the id in the subtree below root (root excluded), nearest first; null when none.
DUI::MControl* FindControl(DUI::MControl* root, UINT id);
DUI::MTabCtrl* SampleTabs(Gallery::GalleryDialog& gallery);
// The sample page's tab page (0 Performance .. 4 Settings), and a control on it.
DUI::MControl* SamplePage(Gallery::GalleryDialog& gallery, int tab);
DUI::MControl* SampleControl(Gallery::GalleryDialog& gallery, int tab, UINT id);
// Selects the sample's tab and lets its slide finish.
bool ShowSampleTab(Gallery::GalleryDialog& gallery, int tab);

// Mouse messages at client coordinates; a click is a move, a press and a release.
void MoveTo(HWND hwnd, POINT pt);
void Click(HWND hwnd, POINT pt);
void ClickCentre(HWND hwnd, DUI::MControl* control, int dx = 0, int dy = 0);
// The visible windows of this thread: top-level ones and their visible children.
int VisibleThreadWindows();
// The visible top-level windows of this thread, and the first of them not in a list taken before.
std::vector<HWND> VisibleTopLevelWindows();
HWND NewWindow(const std::vector<HWND>& before);

// The sample's control ids, as the page itself names them.
using namespace Gallery::SampleIds;
enum : UINT {
    kPageSample = 200, // the gallery's first page panel
};

} // namespace sample_test

namespace sample_test {


// A right click (move, press, release) at client coordinates.
void RightClick(HWND hwnd, POINT pt);
// The text of the sample's status line; empty when there is none.
CString SampleStatus(Gallery::GalleryDialog& gallery);
// A new visible top-level window of this thread, opened by the step: the step is repeated (up to five
// times) while none opens or the new one closes by itself within settleMs (a window of a test running
// beside this one may take the activation, which closes a pop-up). Null when none stayed open.
HWND OpenNewWindow(const std::function<void()>& step, DWORD settleMs = 300);

} // namespace sample_test

namespace sample_test {


} // namespace sample_test

namespace sample_test {

// A spin box's up and down arrows, its children.
enum : UINT {
    kIdSpinUp = 30,
    kIdSpinDown = 31,
};

} // namespace sample_test

namespace sample_test {


} // namespace sample_test

namespace sample_test {

// The sample application's page title: GalleryDialog::BuildOnlyPage(kSampleTitle) builds it alone.
constexpr const wchar_t* kSampleTitle = L"Mouse tool";
// The centre of a row of the key list's pop-up menu (client coordinates of the menu window): its five
// rows lie one below the other between equal top and bottom margins.
POINT KeyMenuRowCentre(HWND menu, int row);

} // namespace sample_test
