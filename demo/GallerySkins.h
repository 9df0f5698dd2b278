#pragma once

// The gallery draws its own skin images at start-up and saves them as PNG files in skins\theme1\ beside
// the executable, where the library looks for them.
namespace Gallery {

// Button strips: four frames side by side (normal, hover, pressed, disabled).
constexpr int kButtonFrameWidth = 120; // the buttons' width: frames are drawn unstretched
constexpr int kButtonFrameHeight = 36;
constexpr int kCaptionButtonSize = 28;
// The window's size: its back image is made to fit it exactly.
constexpr int kWindowWidth = 880;
constexpr int kWindowHeight = 560;

// Writes every skin file the gallery uses; false when the folder or a file cannot be written.
bool WriteGallerySkins();

} // namespace Gallery
