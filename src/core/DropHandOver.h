#pragma once

#include <windows.h>

namespace DUI {

// Called by the manager's own message handling when an STM_SETIMAGE reaches it: nothing before it (the
// application's handler, a top-level control) answered, so a dropped picture offered with that message
// was not taken and stays the drop target's to delete.
void NoteImageUnanswered(LPARAM image);

} // namespace DUI
