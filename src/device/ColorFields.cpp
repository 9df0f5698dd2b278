/*
 * Draws and runs three colour pickers: a hue and lightness field with a saturation bar, a straight
 * hue slider, and a wheel taken from an image. MPalette fills an off-screen bitmap, stretches it
 * into the control and maps mouse points to integer hue, saturation and lightness, from which the
 * colour is recomputed. PaletteBar derives its colour from a pixel position, while CirclePalette
 * reads it from a scaled copy of its image. Handlers change this state first and then ask for a
 * repaint; notifications carry the colour in wParam or lParam, or leave the receiver to fetch it.
 * MPalette shows no field until InitControl has made the bitmap.
 */
#include "MColorFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DeviceDrawing.h"
#include "controls/RetainedGraphics.h"
#include "GdiHandles.h"
#include "MColorConvert.h"
#include "MRender.h"
#include "PaintManager.h"

namespace DUI {

namespace {

// The off-screen field: hue x lightness in columns 0..359, rows 0..199; the bar from column 370.
const int kFieldWidth = 400;
const int kFieldHeight = 360;
const int kFieldColumns = 360;
const int kFieldRows = 200;
const int kBarColumn = 370;

// The ring of the pickers: white with a grey shadow one pixel right and down; (x, y) is the top-left corner
// of its 8 x 8 box.
void DrawRing(Gdiplus::Graphics& g, int x, int y) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen white(Gdiplus::Color(0xFEFFFFFF), 1.0f);
    Gdiplus::Pen grey(Gdiplus::Color(0xFE808080), 1.0f);
    g.DrawEllipse(&white, x, y, 8, 8);
    g.DrawEllipse(&grey, x + 1, y + 1, 8, 8);
}

// The ring's sprite: its box's top-left corner lies one pixel up and left of the ring's, for the edge that
// anti-aliasing spreads.
const int kRingSprite = 12;

// Black cannot be told from "nothing" in the pickers' output: it is written as red 1.
COLORREF Visible(COLORREF color) {
    return (color & 0xFFFFFF) == 0 ? RGB(1, 0, 0) : color;
}

// A 32-bit DIB stores blue first, whereas a COLORREF has red in its lowest byte, so the channels
// are written in reverse.
void WritePixel(BYTE* row, int column, COLORREF color) {
    BYTE* pixel = row + column * 4;
    pixel[0] = GetBValue(color);
    pixel[1] = GetGValue(color);
    pixel[2] = GetRValue(color);
    pixel[3] = 0xFF;
}

int Clamp(int value, int lo, int hi) {
    return std::min(std::max(value, lo), hi);
}

} // namespace

// ---- MPalette ----

MPalette::MPalette(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MControlFont(pParent, uID, rc, L"", bVisible, TRUE, TRUE), m_hue(180), m_saturation(200), m_lightness(120),
      m_selectColor(HslToRgb(180 / 360.0f, 200 / 200.0f, 120 / 200.0f)), m_palletHeight(150), m_barWidth(16),
      m_paletteRect(), m_barRect(), m_bDragPalette(FALSE), m_bDragBar(FALSE), m_fieldDC(nullptr),
      m_fieldBitmap(nullptr), m_fieldInfo(), m_fieldPixels(nullptr), m_thumbImage(nullptr), m_thumbWidth(0),
      m_thumbHeight(0), m_thumbRect(), m_fieldOldBitmap(nullptr), m_ring(new RetainedSprite) {
    Layout();
    PlaceCursor();
}

MPalette::~MPalette() {
    delete m_thumbImage;
    // A bitmap cannot be deleted while a DC holds it, so the old one is selected back first, then
    // the DC goes, and the bitmap last.
    if (m_fieldDC) {
        if (m_fieldOldBitmap)
            ::SelectObject(m_fieldDC, m_fieldOldBitmap);
        ::DeleteDC(m_fieldDC);
    }
    if (m_fieldBitmap)
        ::DeleteObject(m_fieldBitmap);
}

void MPalette::InitControl(PaintManager* pManager) {
    // Once a DC exists, a repeated call changes nothing; after a failed attempt a later call tries
    // again.
    if (m_fieldDC || !pManager)
        return;
    // 32 bits per pixel whatever the display: the generators write four bytes per pixel.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kFieldWidth;
    // The negative height makes the bitmap top-down, so row i starts at i * bmWidthBytes in the
    // pixel memory.
    info.bmiHeader.biHeight = -kFieldHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ScopedBitmap bitmap(::CreateDIBSection(pManager->GetPaintDC(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    HDC dc = ::CreateCompatibleDC(pManager->GetPaintDC());
    // The members are set only after both creations succeed. Otherwise they stay null, and the
    // generators and DrawControl skip the field.
    if (!bitmap || !bits || !dc) {
        if (dc)
            ::DeleteDC(dc);
        return;
    }
    m_fieldBitmap = bitmap.release();
    m_fieldDC = dc;
    m_fieldOldBitmap = ::SelectObject(m_fieldDC, m_fieldBitmap);
    ::GetObjectW(m_fieldBitmap, sizeof(m_fieldInfo), &m_fieldInfo);
    m_fieldPixels = static_cast<BYTE*>(bits);
    std::memset(m_fieldPixels, 0, static_cast<size_t>(m_fieldInfo.bmWidthBytes) * kFieldHeight);
    UpdatePaletteData();
    UpdateBarData();
    PlaceCursor();
}

// Column and row give hue and lightness at full saturation: column 120, row 100 is hue 0.3333 and
// lightness 0.5, pure green. The stretched copy is dropped because it would show the old pixels,
// and GDI is flushed so that no batched drawing is pending when the memory is written directly.
void MPalette::UpdatePaletteData() {
    m_paintedField.reset();
    if (!m_fieldPixels)
        return;
    ::GdiFlush();
    for (int i = 0; i < kFieldRows; ++i) {
        BYTE* row = m_fieldPixels + static_cast<size_t>(i) * m_fieldInfo.bmWidthBytes;
        const float l = i / 200.0f;
        for (int j = 0; j < kFieldColumns; ++j)
            WritePixel(row, j, Visible(HslToRgb(j / 360.0f, 1.0f, l)));
    }
}

// Saturation grows downwards at the current hue and lightness, so the bar must be refilled after
// either of those changes.
void MPalette::UpdateBarData() {
    if (!m_fieldPixels)
        return;
    ::GdiFlush();
    const float h = m_hue / 360.0f;
    const float l = m_lightness / 200.0f;
    // The bitmap has 400 - 370 = 30 columns left for the bar; writing a wider one would run past
    // the row's end.
    const int width = std::min(m_barWidth, kFieldWidth - kBarColumn);
    for (int j = 0; j < kFieldRows; ++j) {
        BYTE* row = m_fieldPixels + static_cast<size_t>(j) * m_fieldInfo.bmWidthBytes;
        const COLORREF color = Visible(HslToRgb(h, j / 200.0f, l));
        for (int c = 0; c < width; ++c)
            WritePixel(row, kBarColumn + c, color);
    }
}

// In a control 233 wide with the default bar of 16, the field takes 195 pixels, a gap of 6
// follows, and the bar's area starts at 201. That area runs to the right edge, so the 16 pixels
// beside the bar, where the thumb is drawn, take presses too.
void MPalette::Layout() {
    m_paletteRect = {m_rect.left, m_rect.top, m_rect.right - m_barWidth - 22, m_rect.top + m_palletHeight};
    m_barRect = {m_rect.right - m_barWidth - 16, m_rect.top, m_rect.right, m_rect.top + m_palletHeight};
}

// The reverse of HueAndLightnessAt. The field starts at lightness 20, so with a height of 150
// lightness 110 lies 90 * 150 / 180 = 75 pixels down; darker colours stay on the top edge.
void MPalette::PlaceCursor() {
    const int fieldWidth = m_paletteRect.right - m_paletteRect.left;
    m_cursor.x = m_paletteRect.left + fieldWidth * m_hue / 360;
    m_cursor.y = std::max<LONG>(m_paletteRect.top, m_paletteRect.top + (m_lightness - 20) * m_palletHeight / 180);
}

COLORREF MPalette::GetSelectColor() {
    return HslToRgb(m_hue / 360.0f, m_saturation / 200.0f, m_lightness / 200.0f) & 0xFFFFFF;
}

// The integer steps lose precision: RGB(1, 0, 0) has a lightness of 0.39 on the scale of 200, is
// cut to 0 and reads back from GetSelectColor as black, while m_selectColor keeps the colour as
// given.
void MPalette::SetSelectColor(COLORREF color) {
    m_selectColor = color;
    float h, s, l;
    RgbToHsl(color & 0xFFFFFF, h, s, l);
    m_hue = static_cast<int>(h * 360.0f);
    m_saturation = static_cast<int>(s * 200.0f);
    m_lightness = static_cast<int>(l * 200.0f);
    PlaceCursor();
    UpdateBarData();
    UpdateControl(TRUE, FALSE);
}

// The control owns the image and deletes the former one. The width is that of one of four frames
// side by side; DrawControl shows the first.
int MPalette::SetThumbImage(CString file) {
    delete m_thumbImage;
    m_thumbImage = LoadSkinImage(file);
    const CSize size = ImageSize(m_thumbImage);
    m_thumbWidth = size.cx / 4;
    m_thumbHeight = size.cy;
    return 0;
}

// The rectangles and the cursor are not rebuilt here, so set the height before the control's
// rectangle, as CColorPalette::Layout does.
void MPalette::SetPalletHeight(int height) {
    // The press and drag rules divide by it.
    m_palletHeight = std::max(height, 1);
    m_paintedField.reset();
    UpdateControl(TRUE, FALSE);
}

LONG MPalette::OnMessage(UINT, UINT, UINT, LONG) {
    return 0;
}

// There is no early return for an unchanged rectangle, so a height set just before takes effect
// even then.
void MPalette::SetControlRect(CRect rc) {
    m_rect = rc;
    Layout();
    UpdatePaletteData();
    UpdateBarData();
    PlaceCursor();
    UpdateControl(TRUE, FALSE);
}

void MPalette::SetControlEnabled(BOOL bEnabled) {
    // The negations compare truth and not numbers, since a BOOL may hold nonzero values other than
    // TRUE.
    if (!bEnabled == !m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    UpdateControl(TRUE, FALSE);
}

void MPalette::DrawControl(HDC& hdc, CRect) {
    DrawRetained(*this, hdc, [this](HDC memory) {
        const int fieldWidth = m_paletteRect.right - m_paletteRect.left;
        if (m_fieldDC) {
            if (fieldWidth > 0 && (!m_paintedField || !*m_paintedField)) {
                // Lightness 0.1 and up (rows 20 to 199), halftone-stretched once per layout.
                m_paintedField.reset(new MemoryDC(memory, fieldWidth, m_palletHeight));
                if (*m_paintedField) {
                    ::SetStretchBltMode(m_paintedField->dc(), HALFTONE);
                    ::SetBrushOrgEx(m_paintedField->dc(), 0, 0, nullptr);
                    ::StretchBlt(m_paintedField->dc(), 0, 0, fieldWidth, m_palletHeight, m_fieldDC, 0, 20,
                                 kFieldColumns, kFieldRows - 20, SRCCOPY);
                }
            }
            if (fieldWidth > 0 && m_paintedField && *m_paintedField)
                MRender::BitBlt(memory, 0, 0, fieldWidth, m_palletHeight, m_paintedField->dc(), 0, 0);
            const int barX = m_barRect.left - m_rect.left;
            if (m_palletHeight == kFieldRows) {
                MRender::BitBlt(memory, barX, 0, m_barWidth, m_palletHeight, m_fieldDC, kBarColumn, 0);
            } else {
                // The bar's columns are alike: one is stretched (the costly part), the rest are copies of it.
                const int oldMode = ::SetStretchBltMode(memory, HALFTONE);
                ::SetBrushOrgEx(memory, 0, 0, nullptr);
                ::StretchBlt(memory, barX, 0, 1, m_palletHeight, m_fieldDC, kBarColumn, 0, 1, kFieldRows, SRCCOPY);
                ::SetStretchBltMode(memory, oldMode);
                // The finished strip doubles with each pass: 16 columns take copies of 1, 2, 4 and
                // 8. For other widths std::min trims the last copy, such as 4 columns after 16 in
                // a bar of 20.
                for (int done = 1; done < m_barWidth; done *= 2)
                    MRender::BitBlt(memory, barX + done, 0, std::min(done, m_barWidth - done), m_palletHeight,
                                    memory, barX, 0);
            }
        }
        ::GdiFlush();
        // The ring's centre lies at 1 + 4 = 5 in its sprite, hence the 5 subtracted to put it on
        // the cursor.
        m_ring->Make(L"ring", kRingSprite, kRingSprite, [](Gdiplus::Graphics& g) { DrawRing(g, 1, 1); });
        m_ring->LayOver(m_hMemBitmap, m_cursor.x - m_rect.left - 5, m_cursor.y - m_rect.top - 5,
                             CRect(0, 0, m_rect.Width(), m_rect.Height()));
        if (!m_bEnabled)
            DrawVeil(memory, CRect(0, 0, m_rect.Width(), m_rect.Height()), RGB(0x80, 0x80, 0x80), 0x0A);
    });
    // The thumb is drawn over the retained picture, straight on hdc, so its coordinates are not
    // shifted to the control's corner. With a height of 150, saturation 100 puts its centre 75
    // pixels below the top.
    if (m_thumbImage) {
        const int centre = m_rect.top + m_palletHeight * m_saturation / 200;
        m_thumbRect = {m_barRect.left + m_barWidth, centre - m_thumbHeight / 2, m_barRect.left + m_barWidth + m_thumbWidth,
                       centre - m_thumbHeight / 2 + m_thumbHeight};
        Gdiplus::Graphics g(hdc);
        g.DrawImage(m_thumbImage, Gdiplus::Rect(m_thumbRect.left, m_thumbRect.top, m_thumbWidth, m_thumbHeight), 0, 0,
                    m_thumbWidth, m_thumbHeight, Gdiplus::UnitPixel);
    }
}

// The point itself becomes the cursor, so the ring does not jump to the rounded hue. In a field of
// 195 x 150, a point 97 right and 75 down gives hue 97 * 360 / 195 = 179 and lightness 75 * 180 /
// 150 + 20 = 110.
void MPalette::HueAndLightnessAt(CPoint pt) {
    const int fieldWidth = std::max<LONG>(m_paletteRect.right - m_paletteRect.left, 1);
    m_cursor = pt;
    m_hue = Clamp((pt.x - m_paletteRect.left) * 360 / fieldWidth, 0, 360);
    m_lightness = Clamp((pt.y - m_paletteRect.top) * 180 / m_palletHeight + 20, 20, 200);
    UpdateBarData();
}

// Points above or below the bar are clamped to 0 or 200. No pixels are regenerated, as neither the
// field nor the bar depends on the current saturation.
void MPalette::SaturationAt(CPoint pt) {
    m_saturation = Clamp((pt.y - m_barRect.top) * 200 / m_palletHeight, 0, 200);
}

// The area pressed decides what later moves change. The parent is told only if the resulting
// colour differs from m_selectColor, which is stored before the message so that a handler finds
// the new state.
BOOL MPalette::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    m_bDragPalette = m_bDragBar = FALSE;
    if (!m_rect.PtInRect(pt))
        return TRUE;
    if (::PtInRect(&m_paletteRect, pt)) {
        HueAndLightnessAt(pt);
        m_bDragPalette = TRUE;
    } else if (::PtInRect(&m_barRect, pt)) {
        SaturationAt(pt);
        m_bDragBar = TRUE;
    }
    const COLORREF color = GetSelectColor();
    const bool changed = color != m_selectColor;
    if (changed)
        m_selectColor = color;
    UpdateControl(TRUE, FALSE);
    if (changed)
        SendMessageW(MNC_COLORCHANGED, color, 0);
    return TRUE;
}

BOOL MPalette::OnControlMouseMove(UINT nFlags, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    // A drag in the field ignores points outside it and sends no message before the release. A bar
    // drag goes on beyond the bar and reports at each move, without the colour, which the receiver
    // gets from GetSelectColor.
    if (m_bDragPalette && (nFlags & MK_LBUTTON)) {
        if (::PtInRect(&m_paletteRect, pt)) {
            HueAndLightnessAt(pt);
            UpdateControl(TRUE, FALSE);
        }
    } else if (m_bDragBar) {
        SaturationAt(pt);
        UpdateControl(TRUE, FALSE);
        SendMessageW(MNC_COLORCHANGED, 0, 0);
    }
    return TRUE;
}

BOOL MPalette::OnControlLButtonUp(UINT, CPoint) {
    if (!m_bEnabled)
        return FALSE;
    m_bDragPalette = m_bDragBar = FALSE;
    m_selectColor = GetSelectColor();
    UpdateControl(TRUE, FALSE);
    SendMessageW(MNC_CLICKED, m_selectColor, 0);
    return TRUE;
}

BOOL MPalette::OnControlScroll(int, UINT, CPoint) {
    return TRUE;
}

// ---- PaletteBar ----

PaletteBar::PaletteBar(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MControlFont(pParent, uID, rc, L"", bVisible, TRUE, TRUE), m_currentHue(180), m_selectColor(0), m_hitRect(rc),
      m_bDragging(false) {
    SetThumb(m_currentHue);
}

PaletteBar::~PaletteBar() = default;

// The hue line is 10 pixels shorter than the control, 5 at either end: with a width of 210,
// position 50 is 50 * 360 / 200 = 90 degrees.
int PaletteBar::HueDegrees(int position) const {
    const int n = m_rect.Width() - 10;
    return n < 1 ? 0 : position * 360 / n; // no hue line at 10 px or less
}

// m_currentHue is a pixel position, not an angle. Change it through this method, which clamps it
// and keeps m_selectColor in step. The colour's high byte is 0xFF, so mask it before comparing
// with a plain RGB value.
void PaletteBar::SetThumb(int position) {
    m_currentHue = Clamp(position, 0, std::max(m_rect.Width() - 10, 0));
    m_selectColor = HslToRgb(HueDegrees(m_currentHue) / 360.0f, 1.0f, 0.5f) | 0xFF000000;
}

COLORREF PaletteBar::GetSelectColor() {
    return m_selectColor;
}

// Only the hue survives; saturation and lightness are dropped, and greys, whose hue is 0, go to
// the left end.
void PaletteBar::SetSelectColor(COLORREF color) {
    float h, s, l;
    RgbToHsl(color & 0xFFFFFF, h, s, l);
    SetThumb(static_cast<int>(h * static_cast<float>(m_rect.Width() - 10)));
    UpdateControl(TRUE, FALSE);
}

COLORREF PaletteBar::PaletteHSLToRGB(int saturation) {
    return HslToRgb(HueDegrees(m_currentHue) / 360.0f, saturation / 200.0f, 0.5f) | 0xFF000000;
}

LONG PaletteBar::OnMessage(UINT, UINT, UINT, LONG) {
    return 0;
}

void PaletteBar::SetControlRect(CRect rc) {
    if (rc == m_rect)
        return;
    m_rect = rc;
    m_hitRect = rc;
    // The position stays while its meaning changes with the width: 50 is 90 degrees on a line of
    // 200 but 45 on one of 400. The colour is therefore derived again.
    SetThumb(m_currentHue);
    UpdateControl(TRUE, FALSE);
}

void PaletteBar::SetControlEnabled(BOOL bEnabled) {
    if (!bEnabled == !m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    UpdateControl(TRUE, FALSE);
}

void PaletteBar::DrawControl(HDC& hdc, CRect) {
    DrawRetained(*this, hdc, [this](HDC memory) {
        const int n = m_rect.Width() - 10;
        const int y = m_rect.Height() / 2 - 2;
        // Hue k is drawn at 5 + k, where the middle of a 10 pixel thumb at position k lies. If n
        // is zero or less the loop does not run, so the division by n is never reached.
        for (int k = 0; k < n; ++k)
            MRender::FillSolidRect(memory, 5 + k, y, 1, 3, Visible(HslToRgb((k * 360 / n) / 360.0f, 1.0f, 0.5f)));
        if (m_pImage && m_nFrameWidth > 0 && m_nFrameHeight > 0) {
            Gdiplus::Graphics g(memory);
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            g.DrawImage(m_pImage, Gdiplus::Rect(m_currentHue, 0, m_nFrameWidth, m_nFrameHeight), 0, 0, m_nFrameWidth,
                        m_nFrameHeight, Gdiplus::UnitPixel);
        }
        SetThumb(m_currentHue);
    });
}

BOOL PaletteBar::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    if (!::PtInRect(&m_hitRect, pt))
        return FALSE;
    const int x = pt.x - m_rect.left;
    // A drag starts on the thumb alone; a press elsewhere just moves the thumb there. Subtracting
    // 5 centres it on the pointer.
    m_bDragging = x >= m_currentHue && x <= m_currentHue + 10;
    SetThumb(x - 5);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL PaletteBar::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled || !m_bDragging || !::PtInRect(&m_hitRect, pt))
        return FALSE;
    SetThumb(pt.x - m_rect.left - 5);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL PaletteBar::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    if (::PtInRect(&m_hitRect, pt))
        SendMessageW(MNC_CLICKED, 0, 0);
    m_bDragging = false;
    return TRUE;
}

BOOL PaletteBar::OnControlScroll(int, UINT nDirection, CPoint) {
    if (!m_bEnabled)
        return FALSE;
    const int before = m_currentHue;
    // Direction 1 moves two pixels left, other values two right. At an end the clamp restores the
    // old position and no repaint is needed.
    SetThumb(m_currentHue + (nDirection == 1 ? -2 : 2));
    if (m_currentHue != before)
        UpdateControl(TRUE, FALSE);
    return TRUE;
}

// ---- CirclePalette ----

CirclePalette::CirclePalette(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_state(0),
      m_thumbRect({rc.left + 100, rc.top + 30, rc.left + 110, rc.top + 40}), m_selectColor(255), m_lastPoint(0, 0) {}

CirclePalette::~CirclePalette() = default;

BOOL CirclePalette::SetImage(UINT resId, CString type, int nFrames) {
    return TakeWheel(FindCachedStrip(m_pManager, resId, type, nFrames), nFrames);
}

BOOL CirclePalette::SetImage(const wchar_t* file, int nFrames) {
    return TakeWheel(FindCachedStrip(m_pManager, file, nFrames), nFrames);
}

// A failed lookup leaves the former wheel in place. For a new image the scaled copy must go, or
// WheelColorAt would keep reading the old colours.
BOOL CirclePalette::TakeWheel(ImgResInfo* info, int nFrames) {
    if (!info || !info->pImage)
        return FALSE;
    m_pImage = info->pImage;
    m_nFrameWidth = info->nFrameWidth;
    m_nFrameHeight = info->nHeight;
    m_nImageCount = nFrames;
    m_wheelCopy.reset();
    return TRUE;
}

void CirclePalette::SetSelectColor(COLORREF color) {
    m_selectColor = color;
    UpdateControl(TRUE, FALSE);
}

// The distance from the control's centre is cut to whole pixels: offsets of 60 and 54 give 80.7,
// returned as 80, which MoveThumbPos still accepts.
int CirclePalette::GetDistanse(CPoint pt) {
    const int a = m_rect.top + m_rect.Height() / 2 - pt.y;
    const int b = m_rect.left + m_rect.Width() / 2 - pt.x;
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    return static_cast<int>(std::sqrt(fa * fa + fb * fb));
}

BOOL CirclePalette::WheelColorAt(CPoint pt, COLORREF& color) {
    const int W = m_rect.Width();
    const int H = m_rect.Height();
    if (!m_pImage || m_nFrameWidth <= 0 || m_nFrameHeight <= 0 || W <= 0 || H <= 0)
        return FALSE;
    // The copy is scaled to the control's size as DrawControl paints the wheel, and is reused
    // until the size or the image changes.
    if (!m_wheelCopy || static_cast<int>(m_wheelCopy->GetWidth()) != W ||
        static_cast<int>(m_wheelCopy->GetHeight()) != H) {
        m_wheelCopy.reset(new Gdiplus::Bitmap(W, H, PixelFormat32bppARGB));
        Gdiplus::Graphics g(m_wheelCopy.get());
        g.Clear(Gdiplus::Color(0, 0, 0, 0));
        g.DrawImage(m_pImage, Gdiplus::Rect(0, 0, W, H), 0, 0, m_nFrameWidth, m_nFrameHeight, Gdiplus::UnitPixel);
    }
    const int x = pt.x - m_rect.left;
    const int y = pt.y - m_rect.top;
    if (x < 0 || y < 0 || x >= W || y >= H)
        return FALSE;
    Gdiplus::Color pixel;
    // A fully transparent pixel counts as no colour and leaves the caller's variable unwritten.
    if (m_wheelCopy->GetPixel(x, y, &pixel) != Gdiplus::Ok || pixel.GetA() == 0)
        return FALSE;
    color = RGB(pixel.GetR(), pixel.GetG(), pixel.GetB());
    return TRUE;
}

int CirclePalette::MoveThumbPos(CPoint pt) {
    const RECT candidate = {pt.x - 5, pt.y - 5, pt.x + 5, pt.y + 5};
    if (GetDistanse(pt) > 80)
        return 0;
    // Stored only for points within reach, as OnControlMouseMove measures the next drag step from
    // here.
    m_lastPoint = pt;
    if (::EqualRect(&candidate, &m_thumbRect))
        return 0;
    m_thumbRect = candidate;
    // The colour of the wheel as painted at the thumb's centre; where the wheel has none it stays.
    COLORREF color;
    if (WheelColorAt(pt, color))
        m_selectColor = color;
    UpdateControl(TRUE, FALSE);
    SendMessageW(MNC_COLORCHANGED, 0, static_cast<LONG>(m_selectColor));
    return 0;
}

void CirclePalette::SetControlRect(CRect rc) {
    if (rc == m_rect)
        return;
    m_rect = rc;
    // A new rectangle sends the thumb back to its starting spot, while the chosen colour stays.
    m_thumbRect = {rc.left + 100, rc.top + 30, rc.left + 110, rc.top + 40};
    m_wheelCopy.reset();
    UpdateControl(TRUE, FALSE);
}

void CirclePalette::DrawControl(HDC& hdc, CRect) {
    DrawRetained(*this, hdc, [this](HDC memory) {
        Gdiplus::Graphics g(memory);
        if (m_pImage && m_nFrameWidth > 0 && m_nFrameHeight > 0)
            g.DrawImage(m_pImage, Gdiplus::Rect(0, 0, m_rect.Width(), m_rect.Height()), 0, 0, m_nFrameWidth,
                        m_nFrameHeight, Gdiplus::UnitPixel);
        DrawRing(g, m_thumbRect.left - m_rect.left, m_thumbRect.top - m_rect.top);
    });
}

BOOL CirclePalette::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    // m_state is 2 during a drag, 1 with the mouse over the thumb and 0 otherwise. A press off the
    // thumb still moves it, without starting a drag.
    if (::PtInRect(&m_thumbRect, pt))
        m_state = 2;
    MoveThumbPos(pt);
    return FALSE;
}

BOOL CirclePalette::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    if (m_state == 2) {
        // Moves of up to 5 pixels on both axes are skipped, which saves a repaint and a message
        // for each.
        if (std::abs(pt.x - m_lastPoint.x) > 5 || std::abs(pt.y - m_lastPoint.y) > 5)
            MoveThumbPos(pt);
        return TRUE;
    }
    m_state = m_rect.PtInRect(pt) && ::PtInRect(&m_thumbRect, pt) ? 1 : 0;
    return FALSE;
}

BOOL CirclePalette::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    m_state = ::PtInRect(&m_thumbRect, pt) ? 1 : 0;
    return FALSE;
}

} // namespace DUI
