/*
 * Draws and measures text with one font built in the constructor. If no font could be made, the
 * draw and measure calls do nothing or answer 0 x 0, so callers need not check first. The Graphics
 * is held by reference and must outlive the painter.
 */
#include "controls/TitlePainter.h"

#include "MRender.h"

namespace DUI {

TitlePainter::TitlePainter(Gdiplus::Graphics& g, Gdiplus::FontFamily* family, Gdiplus::REAL size,
                           Gdiplus::FontStyle style, Gdiplus::TextRenderingHint hint)
    : m_g(g) {
    // Returning here also leaves the rendering hint of the Graphics as it was; otherwise the hint
    // set below stays on the Graphics after the painter is gone.
    if (!family || size <= 0)
        return;
    // GDI+ objects come from GDI+'s own allocator, which answers null when it runs out.
    m_font.reset(new Gdiplus::Font(family, size, style, Gdiplus::UnitPixel));
    if (m_font && m_font->GetLastStatus() != Gdiplus::Ok)
        m_font.reset();
    m_g.SetTextRenderingHint(hint);
}

void TitlePainter::Draw(const CString& text, const Gdiplus::RectF& box, Gdiplus::Color color,
                        Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign, INT flags) {
    if (!m_font || text.IsEmpty())
        return;
    Gdiplus::StringFormat format(flags);
    format.SetAlignment(align);
    format.SetLineAlignment(lineAlign);
    Gdiplus::SolidBrush brush(color);
    m_g.DrawString(text, text.GetLength(), m_font.get(), box, &format, &brush);
}

void TitlePainter::Draw(const CString& text, const CRect& box, Gdiplus::Color color, int dx, int dy) {
    // The offset moves the box without resizing it: a box from 10 to 50 with dx = 1 becomes 11 to
    // 51.
    Draw(text,
         Gdiplus::RectF(static_cast<Gdiplus::REAL>(box.left + dx), static_cast<Gdiplus::REAL>(box.top + dy),
                        static_cast<Gdiplus::REAL>(box.Width()), static_cast<Gdiplus::REAL>(box.Height())),
         color);
}

Gdiplus::Size TitlePainter::Measure(const CString& text, INT flags) const {
    if (!m_font || text.IsEmpty())
        return Gdiplus::Size(0, 0);
    Gdiplus::StringFormat format(flags);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    return MRender::GetTextBounds(*m_font, format, text);
}

} // namespace DUI
