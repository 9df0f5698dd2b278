#pragma once

// Shared pieces of the list-box and tab-control tests: a solid-colour control to put on pages and under
// lists, drawing a control into a DIB, and the skin strips the tests use.

#include <windows.h>

#include <string>

#include "MControl.h"
#include "TestSupport.h"
#include "test_panel_support.h"

namespace lists_test {

// A control that fills its rectangle with one colour (GDI, so alpha stays 0 as on a real surface).
class Swatch : public DUI::MControl {
public:
    Swatch(DUI::MObject* parent, UINT id, CRect rc, COLORREF color)
        : DUI::MControl(parent, id, rc), m_color(color) {}

protected:
    void DrawControl(HDC& hdc, CRect) override {
        HBRUSH brush = ::CreateSolidBrush(m_color);
        ::FillRect(hdc, &m_rect, brush);
        ::DeleteObject(brush);
    }

private:
    COLORREF m_color;
};

// A parent that records what reaches it and, as a container does, clears the retained frames of a child that
// asks to be rendered again.
class Parent : public panel_test::Recorder {
public:
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        if (bRerender && pSender)
            pSender->SetUpdate(FALSE, 0);
        return Recorder::OnControlUpdate(rc, bRerender, pSender);
    }
};

// The control drawn over a DIB filled with background (0xAARRGGBB).
inline void DrawInto(VexilTest::TestDib& dib, DUI::MControl* control, uint32_t background) {
    dib.Fill(background);
    HDC dc = dib.Dc();
    control->Draw(dc, CRect(0, 0, dib.Width(), dib.Height()));
}

// Colour of a pixel without its alpha.
inline uint32_t Rgb(const VexilTest::TestDib& dib, int x, int y) {
    return dib.Pixel(x, y) & 0x00FFFFFF;
}

} // namespace lists_test
