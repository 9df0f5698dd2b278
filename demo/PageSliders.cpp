// The sliders and spin boxes: MSlider with its value text, LightSlider with its buckets, the 910-pixel
// DPISlider with scale, labels and background, and their values as they change.
#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MCodes.h"
#include "MSlider.h"
#include "MSpinButton.h"

namespace Gallery {

namespace {

// The ids 1 to 4 must stay contiguous and in this order, because the page's message handler uses
// them directly as indexes into its table of names and range-checks them from kIdSlider to kIdDpi.
// A new slider id needs a matching entry in that table.
enum : UINT {
    kIdSlider = 1,
    kIdSliderDisabled = 2,
    kIdLight = 3,
    kIdDpi = 4,
    kIdRichSpin = 5,
    kIdDrawnSpin = 6,
    kIdDrawnSpinOff = 7,
    kIdValues = 20,
};

const Gdiplus::Color kNoteColor(255, 0x2A, 0x33, 0x45);

// Draws the images the page's controls load by file name, so the names, and the frame counts given
// to WriteStrip, have to agree with the SetImage calls in BuildSlidersPage. A failed strip does
// not stop the later groups; the results are combined only at the end.
bool WriteSliderSkins() {
    // The strip that registers a slider for ticks (not drawn), and the DPI slider's thumb and background.
    const bool knob = WriteStrip(L"gallery_slider_knob.png", 20, 20, 4,
                                 [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
                                     Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0xFF, 0x50, 0x19));
                                     g.FillEllipse(&brush, rc);
                                 });
    const bool thumb = WriteStrip(
        L"gallery_dpi_thumb.png", 16, 13, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0xFF, 0x50, 0x19));
            // The points run bottom left, bottom right, top centre, which makes an upward-pointing
            // triangle. In a 16 x 13 frame at the origin they are (0, 13), (16, 13) and (8, 0).
            const Gdiplus::PointF points[3] = {
                {rc.X, rc.Y + rc.Height}, {rc.X + rc.Width, rc.Y + rc.Height}, {rc.X + rc.Width / 2, rc.Y}};
            g.FillPolygon(&brush, points, 3);
        });
    const bool back = WriteStrip(
        L"gallery_dpi_back.png", 40, 40, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
            FillRoundRect(g, Gdiplus::Color(255, 0x22, 0x2A, 0x3A), rc.X, rc.Y, rc.Width, rc.Height, 8.0f);
        });
    // The spin boxes: arrows (four frames of 12 x 8) and the drawn spin box's and the rich spin box's frame.
    auto arrow = [](bool up) {
        // The direction is captured by value because the returned lambda outlives the call to
        // arrow, whose parameter is gone by the time a frame is drawn.
        return [up](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
            // One colour per frame, indexed by the frame number, so the table must hold at least
            // as many entries as the frame count passed to WriteStrip, here 4.
            const Gdiplus::Color colors[4] = {
                Gdiplus::Color(255, 0x50, 0x5A, 0x6E), Gdiplus::Color(255, 0x2D, 0x6C, 0xDF),
                Gdiplus::Color(255, 0x1A, 0x4C, 0xA8), Gdiplus::Color(255, 0xB0, 0xB4, 0xBC)};
            Gdiplus::SolidBrush brush(colors[i]);
            // The one-pixel inset keeps the arrow off the frame's edges. For a 12 x 8 frame at the
            // origin, top is 1, bottom 7 and mid 6, so the up arrow is (1, 7), (11, 7), (6, 1) and
            // the down arrow is (1, 1), (11, 1), (6, 7).
            const float top = rc.Y + 1, bottom = rc.Y + rc.Height - 1, mid = rc.X + rc.Width / 2;
            const Gdiplus::PointF points[3] = {{rc.X + 1, up ? bottom : top},
                                               {rc.X + rc.Width - 1, up ? bottom : top},
                                               {mid, up ? top : bottom}};
            g.FillPolygon(&brush, points, 3);
        };
    };
    // The && short-circuits, so the down arrow is not written when the up arrow fails.
    const bool arrows = WriteStrip(L"img_spin_up.png", 12, 8, 4, arrow(true)) &&
                        WriteStrip(L"img_spin_down.png", 12, 8, 4, arrow(false));
    const bool box = WriteStrip(L"gallery_spin_back.png", 24, 24, 4,
                                [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                                    const Gdiplus::Color edge[4] = {Gdiplus::Color(255, 0xB8, 0xC0, 0xCC),
                                                                    Gdiplus::Color(255, 0x6E, 0x9C, 0xE8),
                                                                    Gdiplus::Color(255, 0x2D, 0x6C, 0xDF),
                                                                    Gdiplus::Color(255, 0xD0, 0xD4, 0xDA)};
                                    // The border is made by two fills: the whole frame in the edge
                                    // colour, then a white shape one pixel smaller on each side.
                                    // In a 24 x 24 frame the white part is 22 x 22, and its radius
                                    // of 4 instead of 5 keeps the rim even round the corners.
                                    // Swapping the fills would hide the white.
                                    FillRoundRect(g, edge[i], rc.X, rc.Y, rc.Width, rc.Height, 5.0f);
                                    FillRoundRect(g, Gdiplus::Color(255, 0xFF, 0xFF, 0xFF), rc.X + 1,
                                                  rc.Y + 1, rc.Width - 2, rc.Height - 2, 4.0f);
                                });
    return knob && thumb && back && arrows && box;
}

void BuildSlidersPage(Page& page) {
    // Every rectangle below is an offset from this origin, so the whole page moves with page.area.
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 8;
    page.Caption(CRect(x0, y0, x0 + 400, y0 + 24), L"SLIDERS");

    auto* slider = new DUI::MSlider(page.panel, kIdSlider, CRect(x0, y0 + 30, x0 + 300, y0 + 80));
    page.panel->AddControl(slider);
    slider->SetMaxProgress(100);
    slider->SetProgress(40);
    slider->SetShowText(TRUE);
    slider->SetTitle(L"Volume ");
    slider->SetImage(L"gallery_slider_knob.png", 4);
    page.Note(CRect(x0, y0 + 82, x0 + 300, y0 + 102), L"MSlider 0-100 with its value text");

    auto* disabled = new DUI::MSlider(page.panel, kIdSliderDisabled,
                                      CRect(x0 + 340, y0 + 30, x0 + 600, y0 + 80), TRUE, FALSE);
    page.panel->AddControl(disabled);
    // No maximum is set here, so this slider keeps the range its class starts with.
    disabled->SetProgress(7);
    disabled->SetImage(L"gallery_slider_knob.png", 4);
    page.Note(CRect(x0 + 340, y0 + 82, x0 + 600, y0 + 102), L"MSlider, disabled");

    auto* light = new DUI::LightSlider(page.panel, kIdLight, CRect(x0, y0 + 120, x0 + 300, y0 + 180));
    page.panel->AddControl(light);
    light->SetMaxProgress(5);
    light->SetProgress(2);
    light->SetImage(L"gallery_slider_knob.png", 4);
    page.Note(CRect(x0, y0 + 182, x0 + 300, y0 + 202), L"LightSlider 0-5: one bucket and tick per value");

    // The DPI slider's geometry is fixed: a 756-pixel track from x 80 and labels up to x 905.
    auto* dpi = new DUI::DPISlider(page.panel, kIdDpi, CRect(x0, y0 + 220, x0 + 910, y0 + 300));
    page.panel->AddControl(dpi);
    dpi->SetBkgImage(L"gallery_dpi_back.png");
    dpi->SetImage(L"gallery_dpi_thumb.png", 1);
    dpi->SetTextColor(Gdiplus::Color(255, 0xFF, 0xFF, 0xFF));
    // The handler shows a position times 50, so 32 stands for 1600 DPI, and the top position of
    // 520 for 26000.
    dpi->SetProgress(32);
    page.Note(CRect(x0, y0 + 302, x0 + 500, y0 + 322), L"DPISlider 1-520 (x 50 DPI), 910 px wide");

    page.Caption(CRect(x0, y0 + 340, x0 + 400, y0 + 364), L"SPIN BOXES");
    auto* richSpin = new DUI::CSpinButton(page.panel, kIdRichSpin, CRect(x0, y0 + 370, x0 + 120, y0 + 402));
    page.panel->AddControl(richSpin);
    richSpin->SetImage(L"gallery_spin_back.png", 4);
    richSpin->SetRange(5, 50);
    richSpin->SetCurValue(12);
    page.Note(CRect(x0, y0 + 404, x0 + 260, y0 + 424), L"CSpinButton 5-50: type or click");

    auto* drawnSpin =
        new DUI::MSpinButton(page.panel, kIdDrawnSpin, CRect(x0 + 280, y0 + 370, x0 + 400, y0 + 402));
    page.panel->AddControl(drawnSpin);
    drawnSpin->SetImage(L"gallery_spin_back.png", 4);
    drawnSpin->SetRange(1, 100);
    drawnSpin->SetCurValue(42);
    page.Note(CRect(x0 + 280, y0 + 404, x0 + 540, y0 + 424), L"MSpinButton 1-100: click, then keys");

    auto* drawnOff = new DUI::MSpinButton(page.panel, kIdDrawnSpinOff,
                                          CRect(x0 + 560, y0 + 370, x0 + 680, y0 + 402), TRUE, FALSE);
    page.panel->AddControl(drawnOff);
    drawnOff->SetImage(L"gallery_spin_back.png", 4);
    drawnOff->SetCurValue(7);
    page.Note(CRect(x0 + 560, y0 + 404, x0 + 800, y0 + 424), L"MSpinButton, disabled");

    auto* values =
        new Label(page.panel, kIdValues, CRect(x0, y0 + 440, x0 + 900, y0 + 462),
                  L"Drag a slider or step a spin box: its value shows here", L"Open Sans", 13, kNoteColor);
    page.panel->AddControl(values);
    // The pointers are captured by value, since the locals end with this function while the
    // handler is called later. The label and both spin boxes must therefore live as long as the
    // handler can be called.
    page.onMessage = [values, richSpin, drawnSpin](UINT id, UINT code, UINT wParam, LONG) {
        // Spin boxes are handled first and return early, because their ids lie outside the slider
        // table. The number shown is read from the control itself, not from wParam.
        if (code == DUI::MNC_SPINCHANGED) {
            CString text;
            text.Format(L"%s: %d", id == kIdRichSpin ? L"CSpinButton" : L"MSpinButton",
                        id == kIdRichSpin ? richSpin->GetCurValue() : drawnSpin->GetCurValue());
            values->SetText(text);
            return;
        }
        if (code != DUI::MNC_POSCHANGED && code != DUI::MNC_CLICKED)
            return;
        // Slot 0 is a filler because the ids start at 1; the enabled and disabled MSlider share a
        // name.
        const wchar_t* names[] = {L"", L"MSlider", L"MSlider", L"LightSlider", L"DPISlider"};
        // This check must come before names is indexed: a click code can carry another control's
        // id, and 5 or above would read past the five entries.
        if (id < kIdSlider || id > kIdDpi)
            return;
        CString text;
        // Both formats get the same arguments, and the shorter one leaves the last unused.
        // Position 32 gives "DPISlider: 32 (1600 DPI)" for the DPI slider, while position 2 gives
        // "LightSlider: 2" for the light one.
        if (code == DUI::MNC_POSCHANGED)
            text.Format(id == kIdDpi ? L"%s: %u (%u DPI)" : L"%s: %u", names[id], wParam, wParam * 50);
        else
            text.Format(L"%s released", names[id]);
        values->SetText(text);
    };
}

} // namespace

// Both functions have internal linkage, so these pointers are how code outside this file reaches
// them. The object sits at namespace scope, so it is set up during static initialization without
// an explicit call.
static PageRegistration page(L"Sliders & spins", 50, &BuildSlidersPage, &WriteSliderSkins);

} // namespace Gallery
