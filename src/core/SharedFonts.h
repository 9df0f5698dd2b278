#pragma once

namespace DUI {

// Deletes the private font collections and removes the memory fonts that the paint managers share for the
// whole process (ImageCache.cpp). Called once GDI+ is no longer needed, before it shuts down.
void ReleaseSharedFonts();

} // namespace DUI
