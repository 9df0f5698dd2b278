#pragma once

// Resources embedded in Vexil.dll. This header is read by the resource compiler as well, so the ids are
// plain macros; C++ code also gets typed constants and the resource type names.

#define IDR_VEXIL_SCROLL_H 101 // PNG: horizontal scroll-bar skin, 22 x 20, four rows of 5 pixels
#define IDR_VEXIL_SCROLL_V 102 // PNG: vertical scroll-bar skin, 12 x 72, three columns of 4 pixels
#define IDR_VEXIL_FONT 106     // TTF: Open Sans Semibold

#ifndef RC_INVOKED
namespace DUI {

constexpr unsigned int kResScrollHorizontal = IDR_VEXIL_SCROLL_H;
constexpr unsigned int kResScrollVertical = IDR_VEXIL_SCROLL_V;
constexpr unsigned int kResFont = IDR_VEXIL_FONT;

// Resource type names. Windows compares resource type strings without regard to case.
constexpr const wchar_t* kResTypePng = L"PNG";
constexpr const wchar_t* kResTypeTtf = L"TTF";

} // namespace DUI
#endif
