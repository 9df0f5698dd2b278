#pragma once

// The gallery draws its own skin images at start-up and saves them as PNG files in skins\theme1\ beside
// the executable, where the library looks for them. Pages draw theirs with the helpers below.
#include <windows.h>
#include <gdiplus.h>

#include <functional>

namespace Gallery {

// Button strips: four frames side by side (normal, hover, pressed, disabled).
constexpr int kButtonFrameWidth = 120; // the buttons' width: frames are drawn unstretched
constexpr int kButtonFrameHeight = 36;
constexpr int kCaptionButtonSize = 28;
// The window's size: its back image is made to fit it exactly.
constexpr int kWindowWidth = 1100;
constexpr int kWindowHeight = 720;

// Writes every skin file the gallery and its pages use; false when the folder or a file cannot be written.
bool WriteGallerySkins();

// Saves a bitmap as skins\theme1\<name> (PNG); false when it cannot be written.
bool SaveSkin(Gdiplus::Bitmap& bitmap, const wchar_t* name);
// A strip of frames side by side, each drawn by draw(graphics, frame index, frame rectangle) on a
// transparent bitmap, saved as skins\theme1\<name>.
bool WriteStrip(const wchar_t* name, int frameWidth, int frameHeight, int frames,
                const std::function<void(Gdiplus::Graphics&, int, const Gdiplus::RectF&)>& draw);
// A four-frame push-button strip (normal, hover, pressed, disabled) of rounded rectangles.
bool WriteButtonStrip(const wchar_t* name, int frameWidth, int frameHeight, Gdiplus::Color normal,
                      Gdiplus::Color hover, Gdiplus::Color pressed);
void AddRoundRect(Gdiplus::GraphicsPath& path, float x, float y, float w, float h, float r);
void FillRoundRect(Gdiplus::Graphics& g, const Gdiplus::Color& color, float x, float y, float w, float h,
                   float r);

} // namespace Gallery
