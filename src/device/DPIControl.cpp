/*
 * Shows the DPI stages as a horizontal strip of cells, each with a colour band, a caption and a
 * value that can be edited in place. The records sit in m_items under m_lock and are reached
 * through short-lived ItemPanelItems views. Painting writes each stage's rectangles, and the mouse
 * handlers and ShowEdit read them back, so a stage can be hit only after it has been painted.
 * Mouse moves keep m_hoverIndex, and the button handlers act on that index. ShowEdit notes the
 * edited stage in m_editIndex, and HideEdit stores the typed number there.
 */
#include "MDPIControl.h"

#include <cwchar>

#include "GdiHandles.h"
#include "ItemPanelItems.h"
#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "core/SystemCursors.h"
#include "controls/InPlaceEditor.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

// Stage i starts at x = 130 * i; with m_cellWidth at 110, stage 2 covers 260 to 370 and a 20 px
// gap follows it.
constexpr int kCellPitch = 130;
constexpr int kBandHeight = 40; // the part of a cell that picks the colour stage
const Gdiplus::Color kCellFill(0xFF231C14);
const Gdiplus::Color kCaptionColor(0xFF050505);
const Gdiplus::Color kSelectedValueColor(0xFFFF1C14);

// A COLORREF keeps red in its lowest byte and has no alpha, so the channels are taken apart:
// 0x000000FF becomes opaque red. Passed on unchanged it would be a fully transparent blue.
Gdiplus::Color OpaqueColor(int colorref) {
    const COLORREF c = static_cast<COLORREF>(colorref);
    return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

// The longest int, -2147483648, takes 11 characters and a terminator, so 16 are enough.
CString Decimal(int value) {
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"%d", value);
    return buffer;
}

void SetCursorShape(const wchar_t* id) {
    ShowCursorShape(SystemCursor(id));
}

// The view holds just references, so one can be made for each call. The lock is free between two
// calls, so each call checks its index again.
ItemPanelItems<DPIItem> Stages(std::vector<DPIItem*>& items, CRITICAL_SECTION& lock) {
    return ItemPanelItems<DPIItem>(items, lock);
}

} // namespace

DPIControl::DPIControl(MObject* pParent, UINT uID, CRect rc, int bVisible, int)
    : MPanel(pParent, uID, rc, bVisible), m_hoverIndex(-1), m_hoverPart(-1), m_selectIndex(0), m_colorIndex(-1),
      m_cellWidth(110), m_editWnd(nullptr), m_editIndex(-1) {
    ::InitializeCriticalSection(&m_lock);
}

DPIControl::~DPIControl() {
    EndInPlaceEditor(m_editWnd, TRUE);
    // Clear still takes the lock, so the lock is deleted last.
    Stages(m_items, m_lock).Clear();
    ::DeleteCriticalSection(&m_lock);
}

void DPIControl::Repaint() {
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
}

// ---- stages ----

int DPIControl::AddItem(int dpi, int color) {
    // The new stage has no place yet; the next DrawControl fills in both rectangles.
    const int index = Stages(m_items, m_lock).Append(new DPIItem{dpi, color, CRect(), CRect()});
    Repaint();
    return index;
}

void DPIControl::ClearList() {
    // An open edit names a stage that is about to go: it ends without storing anything.
    m_editIndex = -1;
    if (m_editWnd && m_editWnd->IsShown()) {
        m_bFocused = FALSE;
        // m_editIndex is already -1 here, so a HideEdit called from the parent's handler stores
        // nothing.
        SendMessageW(MNC_EDITCLOSED, 0, 0);
        if (m_editWnd)
            m_editWnd->ShowWindow(SW_HIDE);
    }
    // The indexes are reset under the lock that covers the deletion, so a paint never combines the
    // emptied list with the old hover index.
    Stages(m_items, m_lock).Clear([this] {
        m_hoverIndex = -1;
        m_selectIndex = 0;
    });
    Repaint();
}

int DPIControl::GetItemCount() {
    return Stages(m_items, m_lock).Count();
}

void DPIControl::SetDPIValue(int index, int dpi) {
    if (Stages(m_items, m_lock).Set(index, [dpi](DPIItem& item) { item.dpi = dpi; }))
        Repaint();
}

void DPIControl::SetDPIColorValue(int index, int color) {
    if (Stages(m_items, m_lock).Set(index, [color](DPIItem& item) { item.color = color; }))
        Repaint();
}

// The two kinds of invalid index give different values: with three stages, index -1 returns 50 and
// index 3 returns 26000.
int DPIControl::GetDPIValue(int index) {
    if (index < 0)
        return 50;
    return Stages(m_items, m_lock).Get(index, 26000, [](const DPIItem& item) { return item.dpi; });
}

int DPIControl::GetDPIColorValue(int index) {
    return Stages(m_items, m_lock).Get(index, 0, [](const DPIItem& item) { return item.color; });
}

// Set is used here to copy both rectangles out under one lock; the record stays unchanged. They
// are relative to the control's corner, and on FALSE the outputs are left as they were.
BOOL DPIControl::GetStageRects(int index, CRect& cell, CRect& value) {
    return Stages(m_items, m_lock).Set(index, [&](DPIItem& item) {
        cell = item.cellRect;
        value = item.valueRect;
    }) ? TRUE : FALSE;
}

// The open edit is stored first, while its stage is still known. An index outside the list marks
// no stage as selected and makes ShowEdit return.
void DPIControl::SetSelectItem(int index) {
    HideEdit();
    m_selectIndex = index;
    Repaint();
}

// ---- the editor ----

void DPIControl::SetEditText(const wchar_t* text) {
    if (text && m_strTitle != text)
        m_strTitle = text;
}

CString DPIControl::GetEditText() {
    return ShownTextOr(m_editWnd, m_strTitle);
}

void DPIControl::SetControlTitle(const wchar_t* title) {
    if (!title || m_strTitle == title)
        return;
    m_strTitle = title;
    if (m_editWnd && m_editWnd->IsOpen())
        m_editWnd->SetWindowTextW(m_strTitle);
    Repaint();
}

HFONT DPIControl::GetDefaultFont() {
    if (!m_hFont)
        m_hFont = CreateStyledFont(L"Arial", -m_nFontWidth, m_nFontStyle);
    return m_hFont;
}

void DPIControl::ShowEdit() {
    CRect cell, value;
    if (!m_bEnabled || !GetStageRects(m_selectIndex, cell, value))
        return;
    const int dpi = GetDPIValue(m_selectIndex);
    // From control to parent coordinates: with the control at (10, 20), the value field of stage 1
    // moves from (154, 51) to (164, 71).
    value.OffsetRect(m_rect.left, m_rect.top);
    // The edit keeps its own index because the selection can move while the editor is open.
    m_editIndex = m_selectIndex;
    m_strTitle = Decimal(dpi);
    if (!PlaceOrOpenEditor(m_editWnd, value, [this, &value](ValueEditWnd2*& slot) {
            slot = new ValueEditWnd2;
            return slot->Init(this, value);
        })) {
        // Without an editor no stage is being edited, so a later HideEdit has nothing to store.
        m_editIndex = -1;
        return;
    }
    m_editWnd->BeginEdit(GetDefaultFont(), m_strTitle);
    m_bFocused = TRUE;
    SendMessageW(MNC_EDITOPENED, 0, 0);
}

void DPIControl::HideEdit() {
    m_bFocused = FALSE;
    if (!m_editWnd || !m_editWnd->IsShown())
        return;
    // The index is taken and cleared before the parent is notified, so a nested HideEdit finds -1
    // and cannot store the value a second time.
    const int stage = m_editIndex;
    m_editIndex = -1;
    // The stage may have been removed meanwhile; the editor then closes without a notification or
    // a store.
    if (stage < 0 || stage >= GetItemCount()) {
        m_editWnd->ShowWindow(SW_HIDE);
        return;
    }
    // The parent may still read the typed text with GetEditText.
    SendMessageW(MNC_EDITCLOSED, 0, 0);
    if (!m_editWnd)
        return;
    const CString typed = m_editWnd->GetText();
    m_strTitle = Decimal(GetDPIValue(stage));
    // The comparison is by text: "800" on a stage of 800 changes nothing, while "0800" differs and
    // goes through LeadingInteger.
    if (typed != m_strTitle) {
        const int dpi = LeadingInteger(typed);
        Stages(m_items, m_lock).Set(stage, [dpi](DPIItem& item) { item.dpi = dpi; });
        Repaint();
    }
    if (m_editWnd)
        m_editWnd->ShowWindow(SW_HIDE);
}

// ---- focus, geometry, mouse ----

BOOL DPIControl::SetControlFocus(BOOL bFocus) {
    MControl::SetControlFocus(bFocus);
    if (!m_bVisible || !m_bEnabled)
        return FALSE;
    if (!bFocus)
        HideEdit();
    // Set after HideEdit, which clears the flag itself.
    m_bFocused = bFocus;
    Repaint();
    return TRUE;
}

void DPIControl::SetControlRect(CRect rc) {
    m_rect = rc;
    Repaint();
}

// Entering a cell takes two moves. The first finds the stage by hit test and leaves the part at -1
// with the arrow cursor; the next finds the pointer still in the remembered cell, shows the hand
// and picks the part.
BOOL DPIControl::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    const int oldHover = m_hoverIndex;
    const int oldPart = m_hoverPart;
    CRect cell, value;
    if (!m_rect.PtInRect(pt)) {
        m_hoverIndex = -1;
        m_hoverPart = -1;
        SetCursorShape(IDC_ARROW);
    } else if (GetStageRects(m_hoverIndex, cell, value) &&
               (cell.OffsetRect(m_rect.left, m_rect.top), cell.PtInRect(pt))) {
        SetCursorShape(IDC_HAND);
        // Part 0 is the colour band, part 1 the rest: with the control's top at 100, y = 139 is in
        // the band and y = 140 is not.
        m_hoverPart = pt.y < m_rect.top + kBandHeight ? 0 : 1;
        if (m_hoverPart != oldPart)
            Repaint();
        return TRUE;
    } else {
        m_hoverIndex = -1;
        m_hoverPart = -1;
        SetCursorShape(IDC_ARROW);
        m_hoverIndex = Stages(m_items, m_lock).HitTest(pt, m_rect.TopLeft(),
                                                       [](const DPIItem& item) { return item.cellRect; });
    }
    if (m_hoverIndex != oldHover)
        Repaint();
    return TRUE;
}

BOOL DPIControl::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    // Copied because HideEdit notifies the parent, whose handler may change m_hoverIndex.
    const int hover = m_hoverIndex;
    CRect cell, value;
    if (!GetStageRects(hover, cell, value))
        return TRUE;
    if (hover != m_selectIndex)
        HideEdit();
    cell.OffsetRect(m_rect.left, m_rect.top);
    value.OffsetRect(m_rect.left, m_rect.top);
    if (cell.PtInRect(pt)) {
        m_selectIndex = hover;
        if (pt.y < m_rect.top + kBandHeight)
            m_colorIndex = hover;
        // The value field spans y 51 to 71, below the 40 px band, so a press that opens the editor
        // does not also pick the colour stage.
        if (value.PtInRect(pt))
            ShowEdit();
    }
    SetCursorShape(IDC_HAND);
    return TRUE;
}

BOOL DPIControl::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    const int hover = m_hoverIndex;
    CRect cell, value;
    if (!GetStageRects(hover, cell, value))
        return TRUE;
    cell.OffsetRect(m_rect.left, m_rect.top);
    if (cell.PtInRect(pt)) {
        const int oldSelection = m_selectIndex;
        m_selectIndex = hover;
        const bool band = pt.y < m_rect.top + kBandHeight;
        if (band)
            m_colorIndex = hover;
        // The selection outline follows the click.
        if (m_selectIndex != oldSelection)
            Repaint();
        // Sent after both indexes are set, so the parent's handler can already read the new
        // selection.
        SendMessageW(band ? MNC_PARTCLICKED : MNC_CLICKED, 0, 0);
    }
    SetCursorShape(IDC_ARROW);
    return TRUE;
}

// ---- drawing ----

void DPIControl::DrawRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                              Gdiplus::Color color, int bOutline) {
    Gdiplus::GraphicsPath path;
    path.AddLine(x + r, y, x + w - r, y);
    path.AddArc(x + w - 2 * r, y, 2 * r, 2 * r, 270, 90);
    // GDI+ joins successive segments with a straight line, so the square bottom edge lies at y + h
    // - r. For the band that is 2 + 45 - 10 = 37, just above the lower part, which starts at 38.
    path.AddLine(x + w, y + r, x + w, y + h - r);
    path.AddLine(x, y + h - r, x, y + r);
    path.AddArc(x, y, 2 * r, 2 * r, 180, 90);
    path.CloseFigure();
    if (bOutline) {
        // Drawn before the fill, which covers the inner half of the 2 px pen and leaves about 1 px
        // outside the shape.
        Gdiplus::Pen pen(Manager::GetSelectColor(), 2.0f);
        g.DrawPath(&pen, &path);
    }
    Gdiplus::SolidBrush brush(color);
    g.FillPath(&brush, &path);
}

void DPIControl::DrawRectange2(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                               Gdiplus::Color color, int bOutline) {
    // The counterpart of DrawRectange with a square top and rounded bottom corners; this one does
    // reach y + h.
    Gdiplus::GraphicsPath path;
    path.AddLine(x, y, x + w, y);
    path.AddLine(x + w, y, x + w, y + h - r);
    path.AddArc(x + w - 2 * r, y + h - 2 * r, 2 * r, 2 * r, 0, 90);
    path.AddLine(x + w - r, y + h, x + r, y + h);
    path.AddArc(x, y + h - 2 * r, 2 * r, 2 * r, 90, 90);
    path.AddLine(x, y + h - r, x, y);
    path.CloseFigure();
    if (bOutline) {
        Gdiplus::Pen pen(Manager::GetSelectColor(), 2.0f);
        g.DrawPath(&pen, &path);
    }
    Gdiplus::SolidBrush brush(color);
    g.FillPath(&brush, &path);
}

void DPIControl::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_bUpdate) {
        UpdateMemDC(hdc, w, h);
        if (!m_hMemDC)
            return;
        // The target's pixels are copied in first, because the gaps between cells and the smoothed
        // corners let them show through.
        MRender::BitBlt(m_hMemDC, 0, 0, w, h, hdc, m_rect.left, m_rect.top);
        ::SetBkMode(m_hMemDC, TRANSPARENT);
        Gdiplus::Graphics g(m_hMemDC);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::FontFamily family(L"Arial");
        // Without the family (no "Arial" installed or mapped) the strip shows no text.
        TitlePainter text(g, family.GetLastStatus() == Gdiplus::Ok ? &family : nullptr, m_nFontWidth,
                          Gdiplus::FontStyleBold, Gdiplus::TextRenderingHintAntiAlias);
        const float fh = static_cast<float>(h);

        Stages(m_items, m_lock).ForEachLocked([&](DPIItem& item, int i) {
            const float c = static_cast<float>(kCellPitch * i);
            item.cellRect = CRect(kCellPitch * i, 0, kCellPitch * i + m_cellWidth, h);
            const Gdiplus::Color band = OpaqueColor(item.color);
            // The hovered cell outlines the part under the pointer in place of the selection
            // border; while m_hoverPart is -1 neither part is outlined.
            if (i == m_hoverIndex) {
                DrawRectange(g, c + 2, 2, 106, 45, 10, band, m_hoverPart == 0);
                DrawRectange2(g, c + 2, 38, 106, fh - 40, 10, kCellFill, m_hoverPart == 1);
            } else {
                // An unselected cell gets its border in the fill colour, which makes it invisible.
                const Gdiplus::Color outline = i == m_selectIndex ? Manager::GetSelectColor() : kCellFill;
                MRender::DrawRoundRectange(g, c + 1, 1, 108, fh - 2, 10, outline, 2.0f, kCellFill);
                DrawRectange(g, c + 2, 2, 106, 45, 10, band, 0);
                DrawRectange2(g, c + 2, 38, 106, fh - 40, 10, kCellFill, 0);
            }
            text.Draw(Decimal(item.dpi), Gdiplus::RectF(c, 35, 110, fh - 30),
                      i == m_selectIndex ? kSelectedValueColor : Gdiplus::Color(0xFFFFFFFF));
            wchar_t caption[24];
            std::swprintf(caption, 24, L"DPI %d", i + 1);
            text.Draw(caption, Gdiplus::RectF(c, 5, 110, 30), kCaptionColor);
            // A 65 by 20 field inside the cell, relative to the control: for stage 2, x runs from
            // 284 to 349.
            item.valueRect = CRect(kCellPitch * i + 24, 51, kCellPitch * i + 89, 71);
        });
    }
    MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0);
}

} // namespace DUI
