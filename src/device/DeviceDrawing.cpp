/*
 * Loads, measures and paints the pictures and texts of the device controls. The functions keep no
 * state: callers own the images and pass in the drawing target. LoadImageFile hands a new image to
 * its caller, and ReplaceImage takes one over together with its size.
 */
#include "DeviceDrawing.h"

#include "controls/TitlePainter.h"

#include <memory>

#include "GdiHandles.h"
#include "Manager.h"
#include "MRender.h"

namespace DUI {

Gdiplus::Image* LoadImageFile(const wchar_t* path) {
    if (!path || !*path)
        return nullptr;
    std::unique_ptr<Gdiplus::Image> image(MRender::LoadImageFromFile(CString(path)));
    // An image without pixels counts as a failed load, and the unique_ptr deletes it on this
    // return.
    if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0)
        return nullptr;
    return image.release();
}

CSize ImageSize(Gdiplus::Image* image) {
    if (!image)
        return CSize(0, 0);
    return CSize(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()));
}

void ReplaceImage(Gdiplus::Image*& image, int& width, int& height, Gdiplus::Image* replacement) {
    ReplaceOwnedImage(image, replacement);
    const CSize size = ImageSize(replacement);
    width = size.cx;
    height = size.cy;
}

void DrawBoxText(Gdiplus::Graphics& g, const CString& text, Gdiplus::FontFamily* family, float pixelSize,
                 int style, const Gdiplus::RectF& box, Gdiplus::StringAlignment align,
                 Gdiplus::StringAlignment lineAlign, Gdiplus::Color color, bool noWrap) {
    // The size is cut to whole pixels, so 14.8 draws as 14.
    TitlePainter painter(g, family, static_cast<int>(pixelSize), static_cast<Gdiplus::FontStyle>(style),
                         g.GetTextRenderingHint());
    painter.Draw(text, box, color, align, lineAlign, noWrap ? Gdiplus::StringFormatFlagsNoWrap : 0);
}

void DrawVeil(HDC dc, const CRect& rc, COLORREF color, BYTE opacity) {
    if (!dc || rc.IsRectEmpty())
        return;
    // One pixel of the colour is enough, since AlphaBlend stretches it over the whole rectangle.
    MemoryDC source(dc, 1, 1);
    if (!source)
        return;
    ::SetPixel(source.dc(), 0, 0, color);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, 0};
    ::AlphaBlend(dc, rc.left, rc.top, rc.Width(), rc.Height(), source.dc(), 0, 0, 1, 1, blend);
}

void DrawLevelSegments(Gdiplus::Graphics& g, Gdiplus::Image* segments, int level, Gdiplus::PointF origin) {
    if (!segments || level < 0)
        return;
    // An image 126 px wide gives m = 30 and a step of 32.
    const int m = (static_cast<int>(segments->GetWidth()) - 6) / 4;
    const int h = static_cast<int>(segments->GetHeight());
    if (m <= 0 || h <= 0)
        return;
    const int step = m + 2;
    if (level < 25) {
        Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000));
        g.FillRectangle(&red, origin.X + 4, origin.Y + 4, static_cast<float>(m), static_cast<float>(h));
        return;
    }
    const int count = level >= 75 ? 4 : level >= 50 ? 3 : 2;
    for (int j = 0; j < count; ++j) {
        // With m = 30 the sources start at 4, 36, 68 and 95. The regular place of the fourth, 100,
        // would run to 130, past the image's 126 px.
        const int sourceX = j == 3 ? 3 * step - 1 : 4 + j * step;
        const Gdiplus::RectF dst(origin.X + 4 + j * step, origin.Y + 4, static_cast<float>(m),
                                 static_cast<float>(h));
        g.DrawImage(segments, dst, static_cast<float>(sourceX), 0.0f, static_cast<float>(m),
                    static_cast<float>(h), Gdiplus::UnitPixel);
    }
}

} // namespace DUI
