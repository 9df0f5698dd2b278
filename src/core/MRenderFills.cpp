// MRender: fills, gradients, alpha transitions, arc-cornered rectangles and colour utilities.

#include "MRender.h"

#include <algorithm>
#include <cmath>

#include "GdiHandles.h"

namespace DUI {

namespace {

// The blending entry points that DrawGradient uses. alphaBlend is set once LookUpBlendFunctions
// has returned; gradientFill may stay null, and that null is what selects the band painter.
struct BlendFunctions {
    MRender::AlphaBlendProc alphaBlend;
    MRender::GradientFillProc gradientFill;
};

// Gives null both when the module handle is null and when the module has no export of that name,
// so callers test one value for either case.
template <class Proc> Proc LookUp(HMODULE module, const char* name) {
    if (!module)
        return nullptr;
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

BlendFunctions LookUpBlendFunctions() {
    // GetModuleHandleW only finds a module already loaded in the process and takes no reference on
    // it, so there is nothing to free here.
    HMODULE module = ::GetModuleHandleW(L"msimg32.dll");
    BlendFunctions functions;
    functions.alphaBlend = LookUp<MRender::AlphaBlendProc>(module, "AlphaBlend");
    functions.gradientFill = LookUp<MRender::GradientFillProc>(module, "GradientFill");
    // Only alphaBlend has a substitute with the same signature. A null gradientFill is passed on
    // as it is, and DrawGradientWith answers it with solid bands.
    if (!functions.alphaBlend)
        functions.alphaBlend = &MRender::SoftwareAlphaBlend;
    return functions;
}

// Shifts 16, 8 and 0 give red, green and blue of an ARGB value. A COLORREF holds red in its low
// byte instead, so colours must pass through RGB() before they reach a GDI brush.
BYTE Channel(DWORD argb, int shift) {
    return static_cast<BYTE>((argb >> shift) & 0xFF);
}

void FillGradientRect(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical,
                      MRender::GradientFillProc gradientFill) {
    TRIVERTEX vertices[2] = {};
    vertices[0].x = rc.left;
    vertices[0].y = rc.top;
    // TRIVERTEX channels are 16 bits wide with the colour in the high byte: 0x80 becomes 0x8000.
    vertices[0].Red = static_cast<COLOR16>(Channel(first, 16) << 8);
    vertices[0].Green = static_cast<COLOR16>(Channel(first, 8) << 8);
    vertices[0].Blue = static_cast<COLOR16>(Channel(first, 0) << 8);
    vertices[0].Alpha = 0xFF00;
    vertices[1].x = rc.right;
    vertices[1].y = rc.bottom;
    vertices[1].Red = static_cast<COLOR16>(Channel(second, 16) << 8);
    vertices[1].Green = static_cast<COLOR16>(Channel(second, 8) << 8);
    vertices[1].Blue = static_cast<COLOR16>(Channel(second, 0) << 8);
    vertices[1].Alpha = 0xFF00;
    // Indices into vertices: the upper-left corner carries the first colour and the lower-right
    // corner the second.
    GRADIENT_RECT joined = {0, 1};
    gradientFill(dc, vertices, 2, &joined, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// 2^shift solid bands from the second colour (band 0, at the bottom or right) towards the first.
void FillGradientBands(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical, int steps) {
    // steps is rounded down to a power of two from 2 to 64: 20 steps give shift 4 and 16 bands,
    // and anything below 4 gives 2 bands. The power of two lets the divisions below be shifts.
    int shift = 1;
    if (steps >= 64)
        shift = 6;
    else if (steps >= 32)
        shift = 5;
    else if (steps >= 16)
        shift = 4;
    else if (steps >= 8)
        shift = 3;
    else if (steps >= 4)
        shift = 2;
    const int lines = 1 << shift;
    const int height = rc.bottom - rc.top;
    const int width = rc.right - rc.left;

    for (int i = 0; i < lines; ++i) {
        // The two weights add up to lines, so the shift brings the sum back into a byte. With 4
        // bands from 200 (second) to 0 (first) the values are 200, 150, 100 and 50: band 0 is
        // exactly the second colour, while the last band still holds one part of it.
        const auto mix = [&](int channelShift) {
            return static_cast<BYTE>(
                (Channel(second, channelShift) * (lines - i) + Channel(first, channelShift) * i) >> shift);
        };
        RECT band = rc;
        if (vertical) {
            // Both edges come from multiples of the full height, so each band starts where the one
            // before it ended and the rounding leaves no gap. A height of 10 in 4 bands gives
            // heights 2, 3, 2 and 3.
            band.top = rc.bottom - (((i + 1) * height) >> shift);
            band.bottom = rc.bottom - ((i * height) >> shift);
        } else {
            band.left = rc.right - (((i + 1) * width) >> shift);
            band.right = rc.right - ((i * width) >> shift);
        }
        // With more bands than pixels some bands are empty: a height of 3 in 4 bands leaves band 0
        // without a row.
        if (band.bottom - band.top < 1 || band.right - band.left < 1)
            continue;
        ScopedBrush brush(::CreateSolidBrush(RGB(mix(16), mix(8), mix(0))));
        ::FillRect(dc, &band, brush.get());
    }
}

// Alpha format 0 makes AlphaBlend ignore the source's own alpha bytes, so opacity alone decides
// the mix. Source and target blocks have the same size, so nothing is stretched.
BOOL BlendConstant(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int opacity) {
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(opacity & 0xFF), 0};
    return ::AlphaBlend(dst, x, y, cx, cy, src, sx, sy, cx, cy, blend);
}

// Shared by both transitions: `count` lines, line i at opacity H - i*step (end > start) or L + i*step.
template <class BlendLine> int DrawTransition(int count, int start, int end, BlendLine blendLine) {
    const int lo = std::min(start, end);
    const int hi = std::max(start, end);
    // start and end are percentages of transparency, expected within 0 to 100, so the smaller one
    // gives the higher opacity. For 20 and 70, high is 204 and low is 76.
    const int high = static_cast<int>(255.0 - lo * 255.0 / 100.0);
    const int low = static_cast<int>((100 - hi) * 255.0 / 100.0);
    // Leaves before the division by count below.
    if (count <= 0)
        return 255;
    const double step = static_cast<double>(high - low) / count;
    int opacity = 255;
    for (int i = 0; i < count; ++i) {
        // With high 204, low 76 and 4 lines the step is 32, and the lines get 204, 172, 140 and
        // 108: the far limit itself is not reached. The mask wraps and does not clamp.
        opacity = static_cast<int>(end > start ? high - i * step : low + i * step) & 0xFF;
        blendLine(i, opacity);
    }
    // The opacity of the last line drawn, from which a caller can carry on.
    return opacity;
}

// Builds the outline clockwise from the top edge. A zero or negative radius on either axis gives a
// plain rectangle, as an arc needs a box with some extent.
void AddRoundRectPath(Gdiplus::GraphicsPath& path, float x, float y, float w, float h, float rx, float ry) {
    if (rx <= 0.0f || ry <= 0.0f) {
        path.AddRectangle(Gdiplus::RectF(x, y, w, h));
        return;
    }
    // AddArc takes the box of the whole ellipse, hence twice the radius. Its angles run clockwise
    // from the positive x axis, so 270 degrees is the top of the ellipse.
    const float dx = 2 * rx, dy = 2 * ry;
    path.AddLine(x + rx, y, x + w - rx, y);
    path.AddArc(x + w - dx, y, dx, dy, 270.0f, 90.0f);
    path.AddLine(x + w, y + ry, x + w, y + h - ry);
    path.AddArc(x + w - dx, y + h - dy, dx, dy, 0.0f, 90.0f);
    path.AddLine(x + w - rx, y + h, x + rx, y + h);
    path.AddArc(x, y + h - dy, dx, dy, 90.0f, 90.0f);
    path.AddLine(x, y + h - ry, x, y + ry);
    path.AddArc(x, y, dx, dy, 180.0f, 90.0f);
    path.CloseFigure();
}

// A null pen or fill leaves that part out. The fill goes first so that the outline, which is
// centred on the path and covers half its width inward, stays visible over it.
void DrawRoundRect(Gdiplus::Graphics& g, float x, float y, float w, float h, float rx, float ry,
                   const Gdiplus::Color* pen, float penWidth, const Gdiplus::Color* fill) {
    Gdiplus::GraphicsPath path;
    AddRoundRectPath(path, x, y, w, h, rx, ry);
    if (fill) {
        Gdiplus::SolidBrush brush(*fill);
        g.FillPath(&brush, &path);
    }
    if (pen) {
        Gdiplus::Pen outline(*pen, penWidth);
        g.DrawPath(&outline, &path);
    }
}

} // namespace

// ---- fills ----

void MRender::FillSolidRect(HDC& dc, const RECT* rc, DWORD color) {
    ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, rc, nullptr, 0, nullptr);
}

// The colour is a COLORREF here, not the ARGB value DrawColor takes, and it stays behind as the
// DC's background colour.
void MRender::FillSolidRect(HDC& dc, int x, int y, int cx, int cy, DWORD color) {
    const RECT rc = {x, y, x + cx, y + cy};
    FillSolidRect(dc, &rc, color);
}

void MRender::DrawColor(HDC dc, const RECT& rc, DWORD color) {
    // An alpha of zero would change no pixel, so no Graphics object is made for it.
    if ((color >> 24) == 0)
        return;
    Gdiplus::Graphics g(dc);
    Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
    g.FillRectangle(&brush, static_cast<INT>(rc.left), static_cast<INT>(rc.top),
                    static_cast<INT>(rc.right - rc.left), static_cast<INT>(rc.bottom - rc.top));
}

// ---- gradients ----

void MRender::DrawGradient(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical, int steps) {
    // Looked up on the first call and kept for the life of the process.
    static const BlendFunctions functions = LookUpBlendFunctions();
    DrawGradientWith(dc, rc, first, second, vertical, steps, functions.alphaBlend, functions.gradientFill);
}

// Taking both functions as arguments lets a caller choose the path: a null alphaBlend means the
// software blend, a null gradientFill means bands. steps matters only for bands.
void MRender::DrawGradientWith(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical, int steps,
                               AlphaBlendProc alphaBlend, GradientFillProc gradientFill) {
    if (!alphaBlend)
        alphaBlend = &SoftwareAlphaBlend;
    // One opacity serves the whole rectangle; alpha is not graded along with the colours. Alphas
    // 255 and 128 give 191.
    const BYTE opacity = static_cast<BYTE>(((first >> 24) + (second >> 24)) >> 1);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (opacity == 0 || width <= 0 || height <= 0)
        return;

    const auto paint = [&](HDC surface, const RECT& area) {
        if (gradientFill)
            FillGradientRect(surface, area, first, second, vertical, gradientFill);
        else
            FillGradientBands(surface, area, first, second, vertical, steps);
    };

    // Rounding down means 255 is reached only when both colours are fully opaque; 255 and 254
    // already give 254 and take the off-screen path.
    if (opacity == 255) {
        paint(dc, rc);
        return;
    }

    // Translucent: paint off screen, make the painted pixels opaque (GDI leaves their alpha undefined),
    // then blend the surface with the mean opacity.
    MemoryDC surface(dc, width, height, MemoryDC::Argb32);
    if (!surface)
        return;
    // The surface has its own origin, so the gradient is painted at 0,0 and moved to rc only by
    // the blend.
    const RECT area = {0, 0, width, height};
    paint(surface.dc(), area);
    ::GdiFlush();
    BYTE* pixels = surface.bits();
    for (int i = 0; i < width * height; ++i)
        pixels[i * 4 + 3] = 0xFF;
    // AC_SRC_ALPHA expects premultiplied colours. With every alpha at 255 the painted colours
    // already are, and opacity alone sets the strength.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    alphaBlend(dc, rc.left, rc.top, width, height, surface.dc(), 0, 0, width, height, blend);
}

// Matches AlphaBlendProc so that it can stand in for the system function. Of blend it reads only
// SourceConstantAlpha; the source's alpha byte is always applied.
BOOL WINAPI MRender::SoftwareAlphaBlend(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy,
                                        int sw, int sh, BLENDFUNCTION blend) {
    if (cx <= 0 || cy <= 0)
        return FALSE;
    // Both copies are cx by cy, the source being stretched to that size first, so one index walks
    // both.
    MemoryDC source(dst, cx, cy, MemoryDC::Argb32);
    MemoryDC target(dst, cx, cy, MemoryDC::Argb32);
    if (!source || !target)
        return FALSE;
    ::StretchBlt(source.dc(), 0, 0, cx, cy, src, sx, sy, sw, sh, SRCCOPY);
    ::BitBlt(target.dc(), 0, 0, cx, cy, dst, x, y, SRCCOPY);
    ::GdiFlush();

    const BYTE* in = source.bits();
    BYTE* out = target.bits();
    for (int i = 0; i < cx * cy; ++i) {
        const BYTE* s = in + i * 4;
        BYTE* d = out + i * 4;
        // Pixel alpha times constant alpha, scaled to 0..1. Alpha 255 with constant 191 gives
        // about 0.749, so a source of 200 over a target of 100 becomes 174.
        const double factor =
            std::max(0.0, s[3] * static_cast<double>(blend.SourceConstantAlpha) / 255.0 / 255.0);
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<BYTE>(d[c] * (1.0 - factor) + s[c] * factor);
        d[3] = 0;
    }
    ::BitBlt(dst, x, y, cx, cy, target.dc(), 0, 0, SRCCOPY);
    return TRUE;
}

// ---- alpha transitions ----

int MRender::DrawVerticalTransition(HDC& dst, HDC& src, const CRect& rcDst, const CRect& rcSrc, int start,
                                    int end) {
    // One blend per row. The row count and width come from rcDst; rcSrc supplies only its top-left
    // corner.
    const int width = rcDst.Width();
    return DrawTransition(rcDst.Height(), start, end, [&](int i, int opacity) {
        BlendConstant(dst, rcDst.left, rcDst.top + i, width, 1, src, rcSrc.left, rcSrc.top + i, opacity);
    });
}

int MRender::DrawHorizontalTransition(HDC& dst, HDC& src, const CRect& rcDst, const CRect& rcSrc, int start,
                                      int end) {
    // The same by columns, with rcDst's width as the count.
    const int height = rcDst.Height();
    return DrawTransition(rcDst.Width(), start, end, [&](int i, int opacity) {
        BlendConstant(dst, rcDst.left + i, rcDst.top, 1, height, src, rcSrc.left + i, rcSrc.top, opacity);
    });
}

void MRender::DrawRightBottomTransition(HDC& dst, HDC& src, CRect rc, int n, DWORD) {
    if (n <= 0)
        return;
    // rc gives only its size: the n by n corner block is placed relative to the origin of both
    // DCs.
    const int x0 = rc.Width() - n;
    const int y0 = rc.Height() - n;
    const double perPixel = 255.0 / n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double distance = std::sqrt(static_cast<double>(i * i + j * j));
            // Opacity falls with the distance from the block's top-left pixel. For n = 10, pixel
            // (3,4) lies 5 away and gets 127. Capping the distance at n keeps pixels near the far
            // corner at 0, not below it.
            const int opacity =
                static_cast<int>(255.0 - std::min(static_cast<double>(n), distance) * perPixel);
            BlendConstant(dst, x0 + i, y0 + j, 1, 1, src, x0 + i, y0 + j, opacity);
        }
    }
}

void MRender::DrawRectangle(HDC&, const CRect&, int, int, int) {}

// ---- arc-cornered rectangles ----

void MRender::DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                                Gdiplus::Color fill) {
    DrawRoundRect(g, x, y, w, h, r, r, nullptr, 0.0f, &fill);
}

void MRender::DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                                Gdiplus::Color pen, float penWidth, Gdiplus::Color fill) {
    DrawRoundRect(g, x, y, w, h, r, r, &pen, penWidth, &fill);
}

void MRender::DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float divisor,
                                Gdiplus::Color pen, float penWidth, bool bFill, Gdiplus::Color fill) {
    float rx = 0.0f, ry = 0.0f;
    // A larger divisor makes smaller corners, and zero or less makes square ones. Radii more than
    // 10 apart are evened out to the smaller: 200 by 100 with divisor 4 gives 25 and 12.5, so both
    // become 12.5, while 120 by 100 keeps 15 and 12.5.
    if (divisor > 0.0f) {
        rx = w / divisor * 0.5f;
        ry = h / divisor * 0.5f;
        if (std::fabs(rx - ry) > 10.0f)
            rx = ry = std::min(rx, ry);
    }
    DrawRoundRect(g, x, y, w, h, rx, ry, &pen, penWidth, bFill ? &fill : nullptr);
}

// Turns pure black into the nearest blue and leaves the alpha alone: 0xFF000000 becomes
// 0xFF000001. The low 24 bits are zero when 1 is added, so nothing carries into the alpha byte.
void MRender::CheckAlphaColor(DWORD& color) {
    if ((color & 0x00FFFFFF) == 0)
        color += 1;
}

} // namespace DUI
