#pragma once

// The GDI+ font of a control's face for the controls that draw their own text.

#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "MControlFont.h"

namespace DUI {

// A font of the face (the manager's private family, else an installed one) at px pixels; null when the face
// exists in neither.
std::unique_ptr<Gdiplus::Font> MakeControlFont(MControlFont& control, const wchar_t* face, float px,
                                               int style);

} // namespace DUI
