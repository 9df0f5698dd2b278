#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MControl.h"
#include "VexilExport.h"

namespace DUI {

// A plain rectangle filled with a colour over what lies beneath it: a uniform veil, an alpha fade from
// one edge to the other, or an opaque fill with a one-pixel frame. Areas are drawn under the controls.
class VEXIL_API CArea : public MControl {
public:
    CArea(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~CArea() override;

    // Fill colour (COLORREF) and the transparency percentages at the first and the far edge of the
    // fade; with both 0 the fill is opaque (and framed when a frame is set).
    void SetTransparent(int start, int end, DWORD color);
    // Frame flag and colour; the frame is drawn only while both percentages are 0. The third argument
    // has no effect.
    void SetFrame(int bFrame, Gdiplus::Color color, int width);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

    int m_direction;    // 1 fades row by row, 0 column by column; other values draw no fade
    int m_startPercent; // transparency at the first edge
    int m_endPercent;   // transparency at the far edge
    COLORREF m_fillColor;
    BOOL m_bFrame;
    Gdiplus::Color m_frameColor;
};

// A rectangle filled with an ARGB colour.
class VEXIL_API CRoundArea : public MControl {
public:
    CRoundArea(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~CRoundArea() override;

    void SetColor(Gdiplus::Color color);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

    Gdiplus::Color m_color;
};

} // namespace DUI
