#pragma once

#include "GalleryControls.h"
#include "MDialog.h"

namespace Gallery {

// The gallery's main window: a layered dialog with a drop shadow showing the library's hosts, areas,
// panel, skinned controls, tooltips and speech bubbles, and the last notification it received.
class GalleryDialog : public DUI::MDialog {
public:
    GalleryDialog();

    // Creates the window centred on the screen; null when it cannot be made.
    HWND CreateGallery();
    // Points a bubble at the first button, as a greeting.
    void ShowWelcomeBubble();

protected:
    void InitUI(CRect rcClient) override;
    BOOL OnSize(UINT nType, int cx, int cy) override;
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    void OnTimer(UINT id) override;
    BOOL PostNcDestroy() override;

private:
    template <class T> T* Add(T* control);
    template <class T> T* AddArea(T* area);
    void BuildButtons();
    void BuildAreas();
    void BuildFonts();
    void BuildList();
    void ShowBubbleAt(UINT id, const wchar_t* text);

    Label* m_status = nullptr;
};

} // namespace Gallery
