#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "MControlFont.h"

namespace DUI {

struct ImgResInfo;
class MemoryDC;
class RetainedSprite;

// Drawn colour pickers. Each reports to its parent with MNC_COLORCHANGED and MNC_CLICKED (colours as
// COLORREF, red in the low byte):
//  - MPalette: a hue (left to right) by lightness (top to bottom) field with a saturation bar to its
//    right and a thumb image beside the bar. A press in the field or on the bar reports the new colour in
//    wParam of MNC_COLORCHANGED; a drag on the bar reports MNC_COLORCHANGED (0, 0) at every move; the
//    release reports MNC_CLICKED with the colour.
//  - PaletteBar: a hue line with a sliding thumb (the control's skin strip, frame 0); MNC_CLICKED on a
//    release.
//  - CirclePalette: a colour wheel (the control's skin strip, frame 0, stretched over the control) with a
//    ring thumb; a press or drag within 80 px of the centre reports the colour under the thumb in lParam
//    of MNC_COLORCHANGED.
// All three live on their window's thread.

class VEXIL_API MPalette : public MControlFont {
public:
    MPalette(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~MPalette() override;

    // Creates the off-screen field and generates field and bar.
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
    // Takes the wheel and does nothing.
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;

public:
    // The colour of the stored hue, saturation and lightness (which are whole numbers: a colour set may
    // come back a little different).
    COLORREF GetSelectColor();
    // Moves the ring and the thumb to the colour; no notification.
    void SetSelectColor(COLORREF color);
    // The thumb from the skin folder (its first quarter is drawn); returns 0 whether or not it loads.
    int SetThumbImage(CString file);
    // Height of the field and the bar; at least 1.
    void SetPalletHeight(int height);
    int GetPalletHeight() const { return m_palletHeight; }

    int GetHue() const { return m_hue; }
    int GetSaturation() const { return m_saturation; }
    int GetLightness() const { return m_lightness; }
    CPoint GetCursor() const { return m_cursor; }

private:
    void UpdatePaletteData();
    void UpdateBarData();
    void Layout();
    void PlaceCursor();
    void HueAndLightnessAt(CPoint pt);
    void SaturationAt(CPoint pt);

protected:
    int m_hue;
    int m_saturation;
    int m_lightness;
    COLORREF m_selectColor;
    int m_palletHeight;
    int m_barWidth;
    RECT m_paletteRect;
    RECT m_barRect;
    CPoint m_cursor;
    BOOL m_bDragPalette;
    BOOL m_bDragBar;
    HDC m_fieldDC;
    HBITMAP m_fieldBitmap;
    BITMAP m_fieldInfo;
    BYTE* m_fieldPixels; // the pixels of m_fieldBitmap (a 32-bit top-down DIB section), owned by it
    Gdiplus::Image* m_thumbImage;
    int m_thumbWidth;
    int m_thumbHeight;
    RECT m_thumbRect;

private:
    HGDIOBJ m_fieldOldBitmap;
    // The field as painted (stretched to the field's size), made again after a layout or a height change:
    // a drag re-renders the control without stretching the whole field again.
    std::unique_ptr<MemoryDC> m_paintedField;
    // The cursor's ring, drawn once and laid over the field wherever the cursor is.
    std::unique_ptr<RetainedSprite> m_ring;
};

class VEXIL_API PaletteBar : public MControlFont {
public:
    PaletteBar(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~PaletteBar() override;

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
    // The colour under the thumb, top byte 0xFF.
    COLORREF GetSelectColor();
    // Places the thumb on the colour's hue.
    void SetSelectColor(COLORREF color);
    // The colour at the thumb's hue with the given saturation (0 to 200) and lightness 0.5, top byte 0xFF.
    COLORREF PaletteHSLToRGB(int saturation);
    int GetCurrentHue() const { return m_currentHue; }

private:
    int HueDegrees(int position) const;
    void SetThumb(int position);

protected:
    int m_currentHue;
    COLORREF m_selectColor;
    RECT m_hitRect;
    bool m_bDragging;
};

class VEXIL_API CirclePalette : public MControlFont {
public:
    CirclePalette(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~CirclePalette() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    // The wheel through the manager's image cache, without a repaint; FALSE (the old wheel kept) without
    // a manager or when the image does not load.
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    COLORREF GetSelectColor() const { return m_selectColor; }
    // Stores the colour; the thumb does not move.
    void SetSelectColor(COLORREF color);
    // Moves the thumb to the point when it lies within 80 px of the centre, takes the wheel's colour
    // there and reports it. Returns 0.
    int MoveThumbPos(CPoint pt);
    // Distance of the point from the control's centre, truncated.
    int GetDistanse(CPoint pt);

private:
    BOOL TakeWheel(ImgResInfo* info, int nFrames);
    // The wheel's colour at a window point, from the wheel as painted over the control; FALSE where the
    // wheel has no colour (no image, outside it, a transparent pixel).
    BOOL WheelColorAt(CPoint pt, COLORREF& color);

protected:
    int m_state;
    RECT m_thumbRect;
    COLORREF m_selectColor;
    CPoint m_lastPoint;

private:
    std::unique_ptr<Gdiplus::Bitmap> m_wheelCopy; // frame 0 at the control's size, made when needed
};

} // namespace DUI
