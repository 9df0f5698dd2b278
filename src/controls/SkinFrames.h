#pragma once

// The skin background of the text boxes (edit, rich edit, spin boxes): a strip of state frames (normal,
// hover, focused or pressed, disabled) rendered once, side by side, into the control's retained bitmap over
// what lies beneath the control, and then shown one frame at a time. Also the GDI+ font of a control's face.

#include <windows.h>
#include <gdiplus.h>

#include <functional>
#include <memory>

#include "MControlFont.h"

namespace DUI {

// Draws over frame i of the retained bitmap; rcFrame is that frame's rectangle in the bitmap.
using SkinFrameOverlay = std::function<void(Gdiplus::Graphics& g, int i, const CRect& rcFrame)>;

// Renders `frames` frames, each width x height, into control's retained bitmap: frame i gets the target's
// pixels under rcTarget's top-left corner, then frame i of the image strip (frameWidth x frameHeight per
// frame in the image) as a nine-grid with the corner, then the overlay. FALSE when no bitmap could be made.
BOOL RenderSkinFrames(MControl& control, HDC& target, const CRect& rcTarget, int width, int height,
                      int frames, Gdiplus::Image* image, int frameWidth, int frameHeight, int corner,
                      const SkinFrameOverlay& overlay = SkinFrameOverlay());

// Copies frame `frame` (width x height) of control's retained bitmap to the target at rcTarget's top-left.
void ShowSkinFrame(MControl& control, HDC& target, const CRect& rcTarget, int width, int height, int frame);

// A font of the control's face (the manager's private family, else an installed one) at px pixels; null
// when the face exists in neither.
std::unique_ptr<Gdiplus::Font> MakeControlFont(MControlFont& control, const wchar_t* face, float px,
                                               int style);

} // namespace DUI
