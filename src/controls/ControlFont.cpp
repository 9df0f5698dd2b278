/*
 * Creates a GDI+ font from the control's own family for the face, or by face name when that fails,
 * and returns it only if GDI+ reports Ok.
 */
#include "ControlFont.h"

namespace DUI {

std::unique_ptr<Gdiplus::Font> MakeControlFont(MControlFont& control, const wchar_t* face, float px,
                                               int style) {
    std::unique_ptr<Gdiplus::Font> font;
    if (Gdiplus::FontFamily* family = control.GetFontFamily(face))
        font.reset(new Gdiplus::Font(family, px, style, Gdiplus::UnitPixel));
    if (!font || font->GetLastStatus() != Gdiplus::Ok)
        font.reset(new Gdiplus::Font(face, px, style, Gdiplus::UnitPixel));
    if (font->GetLastStatus() != Gdiplus::Ok)
        font.reset();
    return font;
}

} // namespace DUI
