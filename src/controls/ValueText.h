#pragma once

// The value text of the progress bars, the level meter and the sliders.

#include "MString.h"

namespace DUI {

// "%s%d%s": the title, the value, and "%" when the control's maximum is exactly 100.
inline CString FormatValueText(const CString& title, int value, int maximum) {
    CString text;
    text.Format(L"%s%d%s", title.GetString(), value, maximum == 100 ? L"%" : L"");
    return text;
}

} // namespace DUI
