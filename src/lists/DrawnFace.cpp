#include "DrawnFace.h"

#include "controls/RetainedSlots.h"
#include "controls/TitlePainter.h"

namespace DUI {

// The slots and the title go through the one drawer of controls/RetainedSlots.h and TitlePainter.h.
HDC PrepareStateFrames(MControl& control, HDC& target, int frames) {
    return PrepareSlots(control, target, frames) ? control.GetMemDC() : nullptr;
}

void ShowStateFrame(MControl& control, HDC& target, int k) {
    ShowSlot(control, target, k);
}

BOOL ChangeFaceState(MControl& control, int& state, int next) {
    if (state == next)
        return FALSE;
    state = next;
    control.UpdateControl(FALSE, FALSE);
    return TRUE;
}

void DrawTitleText(Gdiplus::Graphics& g, const TitleFont& font, const CString& text,
                   const Gdiplus::RectF& layout, Gdiplus::Color color) {
    if (text.IsEmpty() || !font.family)
        return;
    TitlePainter painter(g, font.family, font.size, static_cast<Gdiplus::FontStyle>(font.style), font.hint);
    painter.Draw(text, layout, color, font.align, font.lineAlign, font.formatFlags);
}

Gdiplus::StringAlignment AlignmentOf(UINT code, bool vertical, Gdiplus::StringAlignment otherwise) {
    const UINT centre = vertical ? DT_VCENTER : DT_CENTER;
    const UINT farCode = vertical ? DT_BOTTOM : DT_RIGHT;
    if (code == 0)
        return Gdiplus::StringAlignmentNear;
    if (code == centre)
        return Gdiplus::StringAlignmentCenter;
    if (code == farCode)
        return Gdiplus::StringAlignmentFar;
    return otherwise;
}

} // namespace DUI
