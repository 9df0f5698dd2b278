#pragma once

// The system's shared cursors, loaded once per process, and a cursor change that skips the window system
// when the cursor it asks for shows already. Under Wine each LoadCursorW searches the window system's
// cursor list and each SetCursor is a round trip to the display, which a mouse move that reaches a hundred
// controls pays a hundred times.
#include <windows.h>

namespace DUI {

// The shared cursor of a system id (IDC_ARROW, IDC_HAND, ...): never to be destroyed.
HCURSOR SystemCursor(LPCWSTR id);

// Sets the cursor unless it is the one shown already.
void ShowCursorShape(HCURSOR cursor);

} // namespace DUI
