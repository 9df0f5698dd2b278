#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "GalleryControls.h"
#include "GalleryPages.h"
#include "MDialog.h"

namespace Gallery {

class PagePanel;

// The gallery's main window: a layered dialog with a drop shadow, a tab column with one tab per page
// (control family), the pages, and the last notification it received.
class GalleryDialog : public DUI::MDialog {
public:
    GalleryDialog();
    ~GalleryDialog() override;

    // Creates the window centred on the screen; null when it cannot be made.
    HWND CreateGallery();
    // Before CreateGallery: the window gets only the page of that title (null: every page). A test of one
    // page's application lives faster so: the other pages are neither built nor drawn.
    void BuildOnlyPage(const wchar_t* title) { m_onlyPage = title; }
    // Points a bubble at the first tab, as a greeting.
    void ShowWelcomeBubble();
    // Shows page index (0 first); out-of-range indexes change nothing.
    void ShowPage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Saves every page as the library paints it, as <folder>\<nn>-<title>.png; false when one fails.
    bool SaveShots(const wchar_t* folder);

    // A page's notification, on the window's thread.
    void Deliver(int page, UINT id, UINT code, UINT wParam, LONG lParam);
    // Sees every page notification on the window's thread just before the page's own handler (the tests
    // watch what reaches the pages with it); none by default.
    using Observer = std::function<void(int page, UINT id, UINT code, UINT wParam, LONG lParam)>;
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

protected:
    void InitUI(CRect rcClient) override;
    BOOL OnSize(UINT nType, int cx, int cy) override;
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT id) override;
    BOOL PostNcDestroy() override;

private:
    template <class T> T* Add(T* control);
    void ShowStatus(UINT id, UINT code, UINT wParam, LONG lParam);
    bool SavePage(int index, const wchar_t* folder, int view); // view -1: the page has one

    struct PageSlot {
        PageInfo info;
        Page page;
        PagePanel* panel = nullptr;
        Button* tab = nullptr;
    };
    std::vector<PageSlot> m_pages;
    int m_current = -1;
    Label* m_status = nullptr;
    Observer m_observer;
    const wchar_t* m_onlyPage = nullptr;
};

} // namespace Gallery
