#pragma once

// The face of the skinned push buttons, rendered into their four retained slots (normal, hover, pressed,
// disabled): frame i of the skin strip in slot i (a nine-grid, or unscaled), and the title centred in each
// slot through GDI+ (moved one pixel right and down in the pressed slot) or GDI.
#include <windows.h>
#include <gdiplus.h>

#include "MControl.h"
#include "MString.h"

namespace DUI {

struct ButtonFace {
    Gdiplus::Image* skin = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    int margin = 8; // below 0: frames unscaled at the slot's top-left corner
    CString title;
    // GDI+ title (gdiFont null): family (null draws no title), size, style, hint and a colour per slot, in
    // textRect moved into the slot (empty: the whole slot).
    Gdiplus::FontFamily* family = nullptr;
    Gdiplus::REAL fontSize = 12;
    Gdiplus::FontStyle fontStyle = Gdiplus::FontStyleRegular;
    Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintClearTypeGridFit;
    Gdiplus::Color inks[4];
    CRect textRect;
    // GDI title (gdiFont set): DrawText over the whole slot with the flags, a COLORREF per slot.
    HFONT gdiFont = nullptr;
    COLORREF gdiInks[4] = {0, 0, 0, 0};
    UINT gdiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
};

// Renders the four slots (after the background copy); FALSE when there is nothing to draw into.
BOOL RenderButtonFace(MControl& control, HDC& hdc, const ButtonFace& face);

// The push buttons' handlers on a control's state (0 normal, 1 hover, 2 pressed, 3 disabled). Repaints are
// asked without re-rendering; notifications go to the parent with zero parameters. Each answers whether the
// state changed.
struct PushButtonSteps {
    static BOOL Move(MControl& control, int& state, CPoint pt);
    // MNC_PRESSED, then the repaint.
    static BOOL Press(MControl& control, int& state, CPoint pt);
    // The repaint, then MNC_CLICKED after a press (or the click first, clickFirst). `clicked` tells whether
    // the release was a click.
    static BOOL Release(MControl& control, int& state, CPoint pt, bool clickFirst = false,
                        bool* clicked = nullptr);
    // The state an enabling or disabling leaves, and its repaint.
    static void Enable(MControl& control, int& state, BOOL enabled);
};

} // namespace DUI
