#pragma once

// The value text of the progress bars, the level meter and the sliders: the title, the number, and "%" when
// the maximum is exactly 100 ("Volume 42%", or "42" of a maximum of 255).
#include "MString.h"

namespace DUI {

inline CString FormatValueText(const CString& title, int value, int maximum) {
    CString text;
    text.Format(L"%s%d%s", static_cast<const wchar_t*>(title), value, maximum == 100 ? L"%" : L"");
    return text;
}

} // namespace DUI
