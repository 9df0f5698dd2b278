// The colour pickers: the hue x lightness field with its saturation bar, the hue bar and the colour wheel,
// each with skins drawn here, and the colour last chosen.
#include <cmath>

#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MCodes.h"
#include "MColorConvert.h"
#include "MColorFields.h"
#include "MColorPanels.h"

namespace Gallery {

namespace {

// The message handler tells the pickers apart by these ids. The disabled palette has its own id,
// which no branch there matches.
enum : UINT {
    kIdPalette = 1,
    kIdPaletteDisabled = 2,
    kIdHueBar = 3,
    kIdWheel = 4,
    kIdChosen = 5,
    kIdChosenText = 6,
    kIdColorPalette = 7,
    kIdColorSelect = 8,
};

const Gdiplus::Color kTextColor(255, 0x2A, 0x33, 0x45);

// Draws the two thumbs and the wheel, and returns true only if all three were saved. Each step
// runs even if an earlier one failed, because &= evaluates both sides.
bool WriteLightingSkins() {
    bool ok = true;
    // The field's thumb: four 12 x 12 frames, the first drawn (a left-pointing triangle).
    ok &= WriteStrip(L"img_palette_thumb.png", 12, 12, 4, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        // The tip is at (1, 6) and the base runs down x = 11 from y = 1 to y = 11. The frame index
        // is ignored, so the shape is the same for whichever frame the callback is asked to draw.
        Gdiplus::PointF arrow[] = {{r.X + 1, r.Y + 6}, {r.X + 11, r.Y + 1}, {r.X + 11, r.Y + 11}};
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0x2A, 0x33, 0x45));
        g.FillPolygon(&brush, arrow, 3);
    });
    // The hue bar's thumb: a 10 x 20 rounded handle.
    ok &= WriteStrip(L"gallery_huebar_thumb.png", 10, 20, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
        // A dark 10 x 20 shape covered by a white one inset by 2 px, so the handle shows a dark
        // rim round a 6 x 16 centre.
        FillRoundRect(g, Gdiplus::Color(255, 0x2A, 0x33, 0x45), r.X, r.Y, r.Width, r.Height, 4);
        FillRoundRect(g, Gdiplus::Color(255, 0xFF, 0xFF, 0xFF), r.X + 2, r.Y + 2, r.Width - 4, r.Height - 4, 3);
    });
    // The wheel: hue around, saturation outwards, lightness 0.5; transparent outside.
    Gdiplus::Bitmap wheel(200, 200, PixelFormat32bppARGB);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The centre of a 200 px image lies between pixels 99 and 100, hence 99.5. This keeps
            // the wheel symmetrical.
            const float dx = x - 99.5f;
            const float dy = y - 99.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The disc stops at radius 98, just inside the image edge. The same 98 divides r
            // below, so saturation reaches 1 at the rim and cannot exceed it.
            if (r > 98.0f) {
                wheel.SetPixel(x, y, Gdiplus::Color(0, 0, 0, 0));
                continue;
            }
            // Image y grows downwards, so dy is negated to make hue increase anticlockwise from
            // the right. Dividing by two pi gives turns: straight up is 0.25.
            float hue = std::atan2(-dy, dx) / 6.2831853f;
            // atan2 returns negative angles for the lower half. Straight down gives -0.25, which
            // becomes 0.75, so hue stays between 0 and 1.
            if (hue < 0)
                hue += 1.0f;
            const COLORREF c = DUI::HslToRgb(hue, r / 98.0f, 0.5f);
            wheel.SetPixel(x, y, Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    }
    ok &= SaveSkin(wheel, L"gallery_color_wheel.png");
    return ok;
}

// The colour chosen last, as a filled square.
class Swatch : public DUI::MControl {
public:
    Swatch(DUI::MObject* parent, UINT id, CRect rc) : DUI::MControl(parent, id, rc) {}
    // Called by the page's handler for each colour it accepts. The mask keeps the three colour
    // bytes and clears the top byte, which a COLORREF does not use for colour.
    void SetColor(COLORREF color) {
        m_color = color & 0xFFFFFF;
        UpdateControl(TRUE, FALSE);
    }

protected:
    // Paints from m_rect, not from the rectangle passed in. The pale shape covers the full control
    // and the colour is inset by 3 px on each side, so a border remains visible even round a very
    // light colour.
    void DrawControl(HDC& hdc, CRect) override {
        Gdiplus::Graphics g(hdc);
        FillRoundRect(g, Gdiplus::Color(255, 0xD5, 0xDA, 0xE4), static_cast<float>(m_rect.left),
                      static_cast<float>(m_rect.top), static_cast<float>(m_rect.Width()),
                      static_cast<float>(m_rect.Height()), 6);
        FillRoundRect(g, Gdiplus::Color(255, GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)),
                      m_rect.left + 3.0f, m_rect.top + 3.0f, m_rect.Width() - 6.0f, m_rect.Height() - 6.0f, 4);
    }

private:
    // A COLORREF keeps red in the lowest byte, so this value is red 33, green FF, blue FE. It
    // matches the #33FFFE in the label's starting text; change the two together.
    COLORREF m_color = 0xFEFF33;
};

// Places the pickers in two columns and connects them to one swatch and one label through the
// message handler at the end.
void BuildLightingPage(Page& page) {
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 4;

    page.Caption(CRect(x0, y0, x0 + 420, y0 + 22), L"MPalette: HUE x LIGHTNESS, SATURATION BAR");
    auto* palette = new DUI::MPalette(page.panel, kIdPalette, CRect(x0, y0 + 26, x0 + 320, y0 + 226));
    page.panel->AddControl(palette);
    // The height equals that of the control's rectangle, 226 - 26 = 200. The same rectangle is
    // then set again after the height; the disabled palette below follows this order with 100.
    palette->SetPalletHeight(200);
    palette->SetRect(palette->GetRect());
    palette->SetThumbImage(L"img_palette_thumb.png");
    page.Note(CRect(x0, y0 + 230, x0 + 320, y0 + 250), L"press or drag in the field or on the bar");

    page.Caption(CRect(x0, y0 + 262, x0 + 420, y0 + 284), L"MPalette, DISABLED");
    auto* disabled = new DUI::MPalette(page.panel, kIdPaletteDisabled, CRect(x0, y0 + 288, x0 + 220, y0 + 388));
    page.panel->AddControl(disabled);
    disabled->SetPalletHeight(100);
    disabled->SetRect(disabled->GetRect());
    disabled->SetThumbImage(L"img_palette_thumb.png");
    // The colour is selected while the palette is still enabled; disabling it is the last step.
    disabled->SetSelectColor(RGB(0x31, 0xFE, 0xFE));
    disabled->SetEnabled(FALSE);

    page.Caption(CRect(x0, y0 + 400, x0 + 420, y0 + 422), L"PaletteBar: HUE LINE");
    auto* bar = new DUI::PaletteBar(page.panel, kIdHueBar, CRect(x0, y0 + 426, x0 + 370, y0 + 446));
    page.panel->AddControl(bar);
    bar->SetImage(L"gallery_huebar_thumb.png", 1);
    page.Note(CRect(x0, y0 + 450, x0 + 370, y0 + 470), L"drag the handle, or turn the wheel over it");

    // The captions on the left are 420 px wide, so the second column starts 30 px after they end.
    const int x1 = x0 + 450;
    page.Caption(CRect(x1, y0, x1 + 380, y0 + 22), L"CirclePalette: COLOUR WHEEL");
    auto* wheel = new DUI::CirclePalette(page.panel, kIdWheel, CRect(x1, y0 + 26, x1 + 200, y0 + 226));
    page.panel->AddControl(wheel);
    wheel->SetImage(L"gallery_color_wheel.png", 1);
    page.Note(CRect(x1, y0 + 230, x1 + 300, y0 + 250), L"within 80 px of the centre");

    page.Caption(CRect(x1, y0 + 262, x1 + 380, y0 + 284), L"CHOSEN COLOUR");
    auto* chosen = new Swatch(page.panel, kIdChosen, CRect(x1, y0 + 288, x1 + 96, y0 + 352));
    page.panel->AddControl(chosen);
    auto* text = new Label(page.panel, kIdChosenText, CRect(x1 + 108, y0 + 300, x1 + 380, y0 + 340),
                           L"#33FFFE from MPalette", L"Open Sans Semibold", 15, kTextColor);
    page.panel->AddControl(text);

    page.Caption(CRect(x1, y0 + 364, x1 + 380, y0 + 386), L"CColorPalette AND CColorSelect");
    auto* full = new DUI::CColorPalette(page.panel, kIdColorPalette, CRect(x1, y0 + 388, x1 + 330, y0 + 556));
    page.panel->AddControl(full);
    auto* column = new DUI::CColorSelect(page.panel, kIdColorSelect, CRect(x1 + 345, y0 + 380, x1 + 365, y0 + 556));
    page.panel->AddControl(column);

    // Captures the control pointers by value because it runs after this function has returned.
    // Each accepted branch sets both color and from, and the final else returns, so neither is
    // read unset.
    page.onMessage = [palette, bar, chosen, text](UINT id, UINT code, UINT wParam, LONG lParam) {
        COLORREF color;
        const wchar_t* from;
        // Two codes are accepted here, and the colour is read from the control in both cases. The
        // wheel, CColorPalette and CColorSelect branches take it from lParam instead.
        if (id == kIdPalette && (code == DUI::MNC_COLORCHANGED || code == DUI::MNC_CLICKED)) {
            color = palette->GetSelectColor(); // a bar drag reports 0: the palette knows the colour
            from = L"MPalette";
        } else if (id == kIdHueBar && code == DUI::MNC_CLICKED) {
            // Masked to the three colour bytes before it reaches the swatch and the label.
            color = bar->GetSelectColor() & 0xFFFFFF;
            from = L"PaletteBar";
        } else if (id == kIdWheel && code == DUI::MNC_COLORCHANGED) {
            color = static_cast<COLORREF>(lParam);
            from = L"CirclePalette";
        } else if (id == kIdColorPalette && code == DUI::MNC_COLORCHANGED) {
            color = static_cast<COLORREF>(lParam);
            from = L"CColorPalette";
        } else if (id == kIdColorSelect && code == DUI::MNC_COLORCHANGED) {
            color = static_cast<COLORREF>(lParam);
            from = L"CColorSelect";
        } else {
            return;
        }
        (void)wParam;
        chosen->SetColor(color);
        CString line;
        // The macros pick the bytes out in red, green, blue order, so COLORREF 0xFEFF33 prints as
        // #33FFFE and not reversed.
        line.Format(L"#%02X%02X%02X from %s", GetRValue(color), GetGValue(color), GetBValue(color), from);
        text->SetText(line);
    };
}

// Constructing this object registers the page during static initialisation. The unnamed namespace
// keeps the name local to this file.
PageRegistration page(L"Lighting", 85, &BuildLightingPage, &WriteLightingSkins);

} // namespace

} // namespace Gallery
