#include "DrawnFace.h"

#include "MRender.h"

namespace DUI {

HDC PrepareStateFrames(MControl& control, HDC& target, int frames) {
    const CRect rc = control.GetRect();
    const int w = rc.Width();
    const int h = rc.Height();
    if (w <= 0 || h <= 0 || frames < 1)
        return nullptr;
    control.UpdateMemDC(target, w * frames, h);
    HDC memory = control.GetMemDC();
    if (!memory)
        return nullptr;
    for (int i = 0; i < frames; ++i)
        MRender::BitBlt(memory, i * w, 0, w, h, target, rc.left, rc.top);
    return memory;
}

void ShowStateFrame(MControl& control, HDC& target, int k) {
    HDC memory = control.GetMemDC();
    if (!memory)
        return;
    const CRect rc = control.GetRect();
    MRender::BitBlt(target, rc.left, rc.top, rc.Width(), rc.Height(), memory, k * rc.Width(), 0);
}

BOOL ChangeFaceState(MControl& control, int& state, int next) {
    if (state == next)
        return FALSE;
    state = next;
    control.UpdateControl(FALSE, FALSE);
    return TRUE;
}

void DrawTitleText(Gdiplus::Graphics& g, const TitleFont& font, const CString& text, const Gdiplus::RectF& layout,
                   Gdiplus::Color color) {
    if (text.IsEmpty() || !font.family)
        return;
    Gdiplus::Font gdiFont(font.family, font.size, font.style, Gdiplus::UnitPixel);
    if (gdiFont.GetLastStatus() != Gdiplus::Ok)
        return;
    Gdiplus::StringFormat format(font.formatFlags);
    format.SetAlignment(font.align);
    format.SetLineAlignment(font.lineAlign);
    g.SetTextRenderingHint(font.hint);
    Gdiplus::SolidBrush brush(color);
    g.DrawString(text, text.GetLength(), &gdiFont, layout, &format, &brush);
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
