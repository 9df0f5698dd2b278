#pragma once

// The gallery's own controls, built on the library's control model: each renders its picture once into
// its retained bitmap (all state frames side by side) and copies the frame of its current state.
#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"
#include "MPanel.h"

namespace Gallery {

// A line of text in one of the fonts the paint manager registered from the font folder.
class Label : public DUI::MControlFont {
public:
    Label(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* text, const wchar_t* face, int size,
          Gdiplus::Color color, UINT align = DT_LEFT);

    // Replaces the text and asks for a new rendering.
    void SetText(const wchar_t* text);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
};

// A check or radio box whose checked title takes the given colour: the library's boxes draw it white by
// design (for dark skins), unreadable on the gallery's light pages.
template <class Box> class InkBox : public Box {
public:
    InkBox(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* title, Gdiplus::Color ink,
           Gdiplus::Color checkedInk, BOOL visible = TRUE, BOOL enabled = TRUE)
        : Box(parent, id, rc, title, visible, enabled) {
        this->m_checkTextColor = checkedInk;
        this->SetTextColor(ink);
    }
};

// A push button with a four-frame skin strip (normal, hover, pressed, disabled) drawn as a nine-grid and
// a centred title. Notifies MNC_PRESSED on the press and MNC_CLICKED on a release over itself.
class Button : public DUI::MControlFont {
public:
    Button(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* title);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

private:
    int CurrentFrame() const;
    void SetHot(bool hot);

    bool m_hot = false;
    bool m_pressed = false;
};

// The title band at the top of the window: a gradient with the window's rounded top corners.
class Header : public DUI::MControlFont {
public:
    Header(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* title, const wchar_t* subtitle);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

private:
    CString m_subtitle;
};

// One row of the scrolling list: a colour swatch, a name and a hover highlight; a click notifies.
class Row : public DUI::MControlFont {
public:
    Row(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* text, Gdiplus::Color swatch);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    // The wheel reaches the row under the pointer first: the row hands it to its panel.
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;

private:
    Gdiplus::Color m_swatch;
    bool m_hot = false;
};

// A panel that draws its children moved by the scroll offset and clipped to itself.
class ScrollingPanel : public DUI::MPanel {
public:
    ScrollingPanel(DUI::MObject* parent, UINT id, CRect rc);
    BOOL DrawSubControls(HDC& hdc, CRect rcPaint) override;
    BOOL ScrollContent(int nCount, UINT nDirection, CPoint pt) {
        return OnControlScroll(nCount, nDirection, pt);
    }
};

// Ends a pop-up window an application made (a menu, a tip, the loading window): the library's window
// objects do not destroy their windows, and are deleted once the window is gone.
template <class W> void EndWindow(W*& window) {
    if (!window)
        return;
    if (::IsWindow(window->GetSafeHwnd()))
        ::DestroyWindow(window->GetSafeHwnd());
    delete window;
    window = nullptr;
}

} // namespace Gallery
