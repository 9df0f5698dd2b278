/*
 * Draws a check or radio box in its eight states once, into retained slots, and afterwards only
 * copies one slot to the screen. DrawBoxSlots decides whether the slots must be rendered;
 * RenderSlots fills them with the strip frames first and the titles second. The title goes through
 * GDI+ or GDI, never both, and both routes take their colour from InkOfSlot.
 */
#include "controls/BoxSlots.h"

#include "MRender.h"
#include "controls/RetainedSlots.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

Gdiplus::Color InkOfSlot(const BoxLook& look, int slot) {
    // The disabled slots are tested first, because slot 7 would otherwise pass the test below and
    // get the checked colour.
    if (slot == 3 || slot == 7)
        return Gdiplus::Color(0xFF808080);
    return slot >= 4 ? look.checkedInk : look.normalInk;
}

void RenderSlots(MControl& control, HDC& hdc, const BoxLook& look) {
    if (!PrepareSlots(control, hdc, 8))
        return;
    HDC mem = control.GetMemDC();
    const int w = control.GetRect().Width();
    const int h = control.GetRect().Height();
    {
        // The inner block destroys the Graphics before the GDI text below draws on the same DC;
        // GDI+ may still hold unflushed drawing until then.
        Gdiplus::Graphics g(mem);
        for (int i = 0; i < 8; ++i)
            DrawStripFrame(g, look.strip, look.frameWidth, look.frameHeight, i, SlotRect(control, i).left,
                           (h - look.frameHeight) / 2);
        if (!look.title.IsEmpty() && !look.useGdi) {
            TitlePainter title(g, look.family, look.fontSize, look.fontStyle, look.hint);
            const Gdiplus::Size size = title.Measure(look.title);
            const int xoff = look.align == DT_CENTER  ? (w - size.Width) / 2
                             : look.align == DT_RIGHT ? w - size.Width
                                                      : 0;
            // Other values mean top. With h 30 and a title 16 high, centring gives 7, so the box
            // starts at y 9.
            const int yoff = look.vAlign == DT_VCENTER  ? (h - size.Height) / 2
                             : look.vAlign == DT_BOTTOM ? h - size.Height
                                                        : 0;
            for (int i = 0; i < 8; ++i) {
                const Gdiplus::RectF box(
                    static_cast<Gdiplus::REAL>(SlotRect(control, i).left + xoff + look.frameWidth + 8),
                    static_cast<Gdiplus::REAL>(yoff + 2),
                    static_cast<Gdiplus::REAL>(w - xoff - look.frameWidth - 3),
                    static_cast<Gdiplus::REAL>(size.Height));
                title.Draw(look.title, box, InkOfSlot(look, i), Gdiplus::StringAlignmentNear,
                           Gdiplus::StringAlignmentNear);
            }
        }
    }
    if (!look.title.IsEmpty() && look.useGdi) {
        for (int i = 0; i < 8; ++i) {
            const CRect slot = SlotRect(control, i);
            CRect box(slot.left + look.frameWidth + 8, 0, slot.right, h);
            MRender::DrawTextW(mem, box, look.title, ArgbToColorRef(InkOfSlot(look, i)), look.gdiFont,
                               look.vAlign | look.align | DT_SINGLELINE | DT_WORD_ELLIPSIS);
        }
    }
}

} // namespace

void DrawBoxSlots(MControl& control, HDC& hdc, const BoxLook& look, int shown) {
    if (!control.GetUpdate())
        RenderSlots(control, hdc, look);
    // An index outside 0 to 7 shows slot 0.
    ShowSlot(control, hdc, shown < 0 || shown > 7 ? 0 : shown);
}

} // namespace DUI
