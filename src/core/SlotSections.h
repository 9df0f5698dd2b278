#pragma once

#include <windows.h>

namespace DUI {

// The library's own 32-bit bottom-up DIB sections (retained slots, the paint surface). GDI does not tell a
// section's row order (GetObject reports a positive height for top-down sections too), so MRender::BitBlt
// copies rows itself only between sections listed here; a section leaves the list before it is deleted.
HBITMAP CreateSlotSection(HDC reference, int cx, int cy, BYTE** bits);
void ForgetSlotSection(HBITMAP bitmap);

} // namespace DUI
