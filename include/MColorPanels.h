#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MPanel.h"

namespace DUI {

class CColorButton;
class MEdit;
class MPalette;
class MSpinButton;
class MText;

// Colour pickers assembled from other controls, kept in step by the panel:
//  - CColorPalette: eight preset swatches, the hue x lightness field (MPalette), a large swatch of the
//    chosen colour, red, green and blue spin boxes (0 to 255) and a six-digit hex edit. Whatever the user
//    changes updates the others, and the panel tells its parent MNC_COLORCHANGED with its own id, wParam 0
//    and the chosen COLORREF in lParam; the children's own notifications follow, except the field's colour
//    changes and hex texts of another length than 6, which the panel consumes.
//  - CColorSelect: a column of seven preset swatches; a press tells the parent MNC_COLORCHANGED with the
//    swatch's index in wParam and its COLORREF in lParam, before the swatch's own MNC_PRESSED.
// The children are made when the panel joins a window (InitControl); before that the colour queries answer
// 0 and the setters do nothing. Window's thread only.

class VEXIL_API CColorPalette : public MPanel {
public:
    CColorPalette(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~CColorPalette() override;

    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;

public:
    // Text colour of the labels, the spin boxes and the hex edit (not of the panel).
    void SetTextColor(Gdiplus::Color color) override;
    // Skin of the spin boxes and the hex edit; TRUE.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    using MPanel::SetImage;

    // The field's colour.
    COLORREF GetSelectColor();
    // Moves the field to the colour; the spin boxes, the hex text and the large swatch keep theirs.
    void SetSelectColor(COLORREF color);
    // The field's thumb image; 0.
    int SetThumbImage(CString file);
    // Repaint requests for the panel and then every child that is visible, with the re-render flag.
    void UpdateControlEx(BOOL bRerender);

private:
    // The large swatch takes the colour (when checked), and the parent hears MNC_COLORCHANGED.
    void SetSelItemColor(COLORREF color);
    void Layout();
    void SetSpins(COLORREF color);
    void SetHexText(COLORREF color);
    COLORREF SpinColor() const;

protected:
    CColorButton* m_presets[8];
    MPalette* m_palette;
    CColorButton* m_selSwatch;
    MText* m_labels[4];
    MSpinButton* m_spinR;
    MSpinButton* m_spinG;
    MSpinButton* m_spinB;
    MEdit* m_hexEdit;
};

class VEXIL_API CColorSelect : public MPanel {
public:
    CColorSelect(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~CColorSelect() override;

    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;

public:
    // 0 to 6 checks that swatch, -1 unchecks all, other values change nothing. No notification.
    void SetColorIndex(int index);
    // The checked swatch's colour; 0 when none is checked.
    COLORREF GetSelectColor();
    // Checks the first swatch of exactly that colour, else unchecks all. No notification.
    void SetSelectColor(COLORREF color);

private:
    void Layout();
    int CheckedIndex() const;

protected:
    CColorButton* m_presets[7];
};

} // namespace DUI
