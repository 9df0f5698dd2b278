/*
 * Draws the gallery's own images with GDI+ and saves them as PNG files in the skin folder.
 * WriteGallerySkins makes the folder first, then writes the shared images, and last calls the skin
 * writers of the registered pages. The strip helpers hand the drawing code one frame rectangle
 * after another and save the finished bitmap through SaveSkin. GDI+ must already be started, so
 * WinMain calls this after InitGdiplus and before it builds the window.
 */
#include "GallerySkins.h"

#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "GalleryPages.h"
#include "Manager.h"

namespace Gallery {

namespace {

using Gdiplus::Color;

bool FindPngEncoder(CLSID* clsid) {
    UINT count = 0;
    UINT size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
        return false;
    // The size is in bytes and exceeds count times the record size, because the strings the
    // records point to lie in the same buffer. MimeType is therefore readable only while buffer
    // lives.
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

std::wstring SkinFolder() {
    return std::wstring(DUI::GetSkinFolder().GetString());
}

// CreateDirectoryW makes one level at a time, so the parent comes first. Its result is ignored
// because it also fails when the folder exists; the attribute check gives the real answer.
bool EnsureFolder() {
    const std::wstring skins = std::wstring(DUI::GetExeFolderString().GetString()) + L"skins";
    ::CreateDirectoryW(skins.c_str(), nullptr);
    ::CreateDirectoryW(SkinFolder().c_str(), nullptr);
    const DWORD attributes = ::GetFileAttributesW(SkinFolder().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The window's back: a light card with rounded corners and a thin outline, as large as the window.
bool WriteBack() {
    Gdiplus::Bitmap bitmap(kWindowWidth, kWindowHeight, PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Color(0, 0, 0, 0));
    const float w = kWindowWidth;
    const float h = kWindowHeight;
    // The outline is what the lighter shape leaves uncovered of this darker one: one pixel on each
    // side. The inner radius is 11 against 12, so the rim stays even round the corners.
    FillRoundRect(g, Color(255, 0xD5, 0xDA, 0xE4), 0, 0, w, h, 12);
    FillRoundRect(g, Color(255, 0xF4, 0xF6, 0xFA), 1, 1, w - 2, h - 2, 11);
    return SaveSkin(bitmap, L"gallery_bk.png");
}

// A push-button strip in one accent colour, as wide as the gallery's buttons.
bool WriteButton(const wchar_t* name, Color normal, Color hover, Color pressed) {
    return WriteButtonStrip(name, kButtonFrameWidth, kButtonFrameHeight, normal, hover, pressed);
}

// Caption buttons: a glyph on a clear frame, a tinted frame when hot or pressed.
bool WriteCaptionButton(const wchar_t* name, bool close) {
    const int s = kCaptionButtonSize;
    const Color backs[4] = {
        Color(0, 0, 0, 0), close ? Color(255, 0xE0, 0x4B, 0x4B) : Color(70, 255, 255, 255),
        close ? Color(255, 0xB3, 0x32, 0x32) : Color(110, 255, 255, 255), Color(0, 0, 0, 0)};
    Gdiplus::Bitmap bitmap(s * 4, s, PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Color(0, 0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(i * s);
        FillRoundRect(g, backs[i], x + 1, 1, s - 2.0f, s - 2.0f, 6);
        Gdiplus::Pen pen(i == 3 ? Color(120, 255, 255, 255) : Color(255, 255, 255, 255), 2.0f);
        // Centre of the glyph: frame 2 starts at 2 * 28 = 56, so c is 70, m is 14 and the cross
        // spans 65 to 75.
        const float c = x + s / 2.0f;
        const float m = s / 2.0f;
        if (close) {
            g.DrawLine(&pen, c - 5, m - 5, c + 5, m + 5);
            g.DrawLine(&pen, c - 5, m + 5, c + 5, m - 5);
        } else {
            g.DrawLine(&pen, c - 6, m + 4, c + 6, m + 4);
        }
    }
    return SaveSkin(bitmap, name);
}

// The speech bubble's back and its three arrows.
bool WriteTipImages() {
    bool ok = true;
    {
        Gdiplus::Bitmap bitmap(24, 24, PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Color(0, 0, 0, 0));
        FillRoundRect(g, Color(245, 0x22, 0x2B, 0x3C), 0, 0, 24, 24, 6);
        ok = SaveSkin(bitmap, L"img_tip_bk.png") && ok;
    }
    // The middle point is the tip: (0, 5) points left, (10, 5) right and (5, 0) up.
    const struct {
        const wchar_t* name;
        Gdiplus::PointF points[3];
    } arrows[] = {
        {L"img_tip_arrow_left.png", {{10, 0}, {0, 5}, {10, 10}}},
        {L"img_tip_arrow_right.png", {{0, 0}, {10, 5}, {0, 10}}},
        {L"img_tip_arrow_top.png", {{0, 10}, {5, 0}, {10, 10}}},
    };
    for (const auto& arrow : arrows) {
        Gdiplus::Bitmap bitmap(10, 10, PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Color(0, 0, 0, 0));
        Gdiplus::SolidBrush brush(Color(245, 0x22, 0x2B, 0x3C));
        g.FillPolygon(&brush, arrow.points, 3);
        ok = SaveSkin(bitmap, arrow.name) && ok;
    }
    return ok;
}

// A soft shadow for the shadow window's image mode: 16 pixels of fading black around a clear centre.
bool WriteShadow() {
    const int size = 48;
    const int edge = 16;
    Gdiplus::Bitmap bitmap(size, size, PixelFormat32bppARGB);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // dx tells how far out in the border x lies: 16 at x = 0, 1 at x = 15 and at x = 32,
            // 16 at x = 47, and 0 in between.
            const int dx = x < edge ? edge - x : (x >= size - edge ? x - (size - edge - 1) : 0);
            const int dy = y < edge ? edge - y : (y >= size - edge ? y - (size - edge - 1) : 0);
            const int d = dx > dy ? dx : dy;
            // The square makes the shadow fade softly outwards: d = 1 gives 225 * 70 / 256 = 61, d
            // = 8 gives 17 and d = 16 gives 0. Without the test for 0 the centre would get the
            // full 70.
            const int alpha = d == 0 ? 0 : (edge - d) * (edge - d) * 70 / (edge * edge);
            bitmap.SetPixel(x, y, Color(static_cast<BYTE>(alpha), 0, 0, 0));
        }
    }
    return SaveSkin(bitmap, L"gallery_shadow.png");
}

} // namespace

// The folder must exist by now. The name is joined without a separator, so the folder string has
// to end in one.
bool SaveSkin(Gdiplus::Bitmap& bitmap, const wchar_t* name) {
    CLSID png;
    if (!FindPngEncoder(&png))
        return false;
    const std::wstring path = SkinFolder() + name;
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

// Four quarter arcs run clockwise from the top left; GDI+ joins each to the next with a straight
// line, and CloseFigure adds the left side. Keep r at or below half the shorter side: 11 on a
// 22-pixel-high switch gives fully round ends.
void AddRoundRect(Gdiplus::GraphicsPath& path, float x, float y, float w, float h, float r) {
    const float d = r * 2;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.CloseFigure();
}

void FillRoundRect(Gdiplus::Graphics& g, const Color& color, float x, float y, float w, float h, float r) {
    Gdiplus::GraphicsPath path;
    AddRoundRect(path, x, y, w, h, r);
    Gdiplus::SolidBrush brush(color);
    g.FillPath(&brush, &path);
}

bool WriteStrip(const wchar_t* name, int frameWidth, int frameHeight, int frames,
                const std::function<void(Gdiplus::Graphics&, int, const Gdiplus::RectF&)>& draw) {
    if (frameWidth <= 0 || frameHeight <= 0 || frames <= 0)
        return false;
    Gdiplus::Bitmap bitmap(frameWidth * frames, frameHeight, PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Color(0, 0, 0, 0));
    // The rectangle is in strip coordinates, so draw must add its X: with 44-pixel frames, frame 2
    // starts at 88. Nothing clips a frame, so drawing past its edge lands in the neighbour.
    for (int i = 0; i < frames; ++i)
        draw(g, i, Gdiplus::RectF(static_cast<float>(i * frameWidth), 0, static_cast<float>(frameWidth),
                                  static_cast<float>(frameHeight)));
    return SaveSkin(bitmap, name);
}

bool WriteButtonStrip(const wchar_t* name, int frameWidth, int frameHeight, Color normal, Color hover,
                      Color pressed) {
    const Color frames[4] = {normal, hover, pressed, Color(255, 0xC4, 0xCA, 0xD6)};
    return WriteStrip(name, frameWidth, frameHeight, 4, [&](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& r) {
        FillRoundRect(g, frames[i], r.X, r.Y, r.Width, r.Height, 7);
        // A lighter line along the top edge of the enabled frames.
        if (i < 3) {
            Gdiplus::SolidBrush light(Color(60, 255, 255, 255));
            // Starting and ending 7 pixels in, the corner radius, keeps the line on the straight
            // part of the edge: 106 pixels of a 120-pixel frame.
            g.FillRectangle(&light, r.X + 7, 1.0f, r.Width - 14.0f, 1.0f);
        }
    });
}

bool WriteGallerySkins() {
    if (!EnsureFolder())
        return false;
    bool ok = WriteBack();
    // The writer stands to the left of && ok, so it runs even after an earlier failure and one bad
    // file does not hold back the rest.
    ok = WriteButton(L"gallery_button_blue.png", Color(255, 0x2D, 0x6C, 0xDF), Color(255, 0x4A, 0x86, 0xF0),
                     Color(255, 0x1F, 0x4F, 0xA8)) &&
         ok;
    ok = WriteButton(L"gallery_button_green.png", Color(255, 0x23, 0x9B, 0x6A), Color(255, 0x35, 0xB5, 0x81),
                     Color(255, 0x18, 0x74, 0x4F)) &&
         ok;
    ok = WriteButton(L"gallery_button_orange.png", Color(255, 0xF0, 0x7A, 0x22), Color(255, 0xFA, 0x93, 0x45),
                     Color(255, 0xC4, 0x5E, 0x12)) &&
         ok;
    ok = WriteCaptionButton(L"gallery_close.png", true) && ok;
    ok = WriteCaptionButton(L"gallery_minimize.png", false) && ok;
    ok = WriteTipImages() && ok;
    ok = WriteShadow() && ok;
    ok = WriteButton(L"gallery_tab.png", Color(255, 0x8A, 0x94, 0xA8), Color(255, 0x74, 0x80, 0x97),
                     Color(255, 0x5A, 0x66, 0x80)) &&
         ok;
    ok = WriteButton(L"gallery_tab_on.png", Color(255, 0x2D, 0x6C, 0xDF), Color(255, 0x2D, 0x6C, 0xDF),
                     Color(255, 0x1F, 0x4F, 0xA8)) &&
         ok;
    for (const PageInfo& page : RegisteredPages()) {
        if (page.skins)
            ok = page.skins() && ok;
    }
    return ok;
}

} // namespace Gallery
