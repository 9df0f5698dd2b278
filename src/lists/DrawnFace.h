#pragma once

// Pieces shared by the drawn faces of the lists family (combo boxes, the colour swatch, menu rows) beside
// the controls' slot drawer (controls/RetainedSlots.h) and title painter (controls/TitlePainter.h): the
// state change with its repaint rule, and the alignment codes in GDI+ terms.

#include <windows.h>
#include <gdiplus.h>

#include "MControl.h"

namespace DUI {

// Sets a face state. A change asks the parent for a repaint without re-render while the control is
// visible; TRUE when the state changed.
BOOL ChangeFaceState(MControl& control, int& state, int next);

// The GDI+ alignment of a DT_ horizontal code (0 near, 1 centre, 2 far) or vertical code (0 near, 4 centre,
// 8 far); other codes give `otherwise`.
Gdiplus::StringAlignment AlignmentOf(UINT code, bool vertical, Gdiplus::StringAlignment otherwise);

} // namespace DUI
