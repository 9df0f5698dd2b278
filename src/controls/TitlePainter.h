#pragma once

// The title painter of the text-showing controls: GDI+ text in a control's font on a Graphics, and the
// colour swap for the GDI path. Controls build one per render and draw the title into each slot.
#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "MGeometry.h"
#include "MString.h"

namespace DUI {

// The format flags the titles use: no wrapping, trailing spaces measured.
constexpr INT kTitleNoWrap =
    Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces;
// DrawText flags of a single centred title line with an ellipsis.
constexpr UINT kTitleGdiCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;

// An ARGB colour as a COLORREF: red and blue bytes exchanged, alpha dropped.
inline COLORREF ArgbToColorRef(Gdiplus::Color color) {
    return RGB(color.GetR(), color.GetG(), color.GetB());
}

class TitlePainter {
public:
    // Text in family (null: the painter draws nothing) at size pixels and style, with the rendering hint.
    TitlePainter(Gdiplus::Graphics& g, Gdiplus::FontFamily* family, Gdiplus::REAL size,
                 Gdiplus::FontStyle style, Gdiplus::TextRenderingHint hint);
    TitlePainter(const TitlePainter&) = delete;
    TitlePainter& operator=(const TitlePainter&) = delete;

    bool CanDraw() const { return m_font != nullptr; }
    // Draws text into box with the alignments and format flags in a solid colour.
    void Draw(const CString& text, const Gdiplus::RectF& box, Gdiplus::Color color,
              Gdiplus::StringAlignment align = Gdiplus::StringAlignmentCenter,
              Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentCenter, INT flags = kTitleNoWrap);
    // The same into a rectangle moved by (dx, dy).
    void Draw(const CString& text, const CRect& box, Gdiplus::Color color, int dx = 0, int dy = 0);
    // Size of the text's glyph box with near alignment and the flags; 0 x 0 when nothing can be drawn.
    Gdiplus::Size Measure(const CString& text, INT flags = kTitleNoWrap) const;

private:
    Gdiplus::Graphics& m_g;
    std::unique_ptr<Gdiplus::Font> m_font;
};

} // namespace DUI
