/*
 * Implements three custom-drawn panels: a row of buttons, a list of named rows with descriptions,
 * and call-out lines with labels over a picture area. Items live on the heap behind a critical
 * section, and most calls go to a temporary KeyPanelLogic made over the panel's own members.
 * Drawing has to come first, because it stores in each item the rectangle that the hover search
 * later tests. A mouse move then sets the hover index, and a press or release takes that index as
 * the selection and reports it. Stored rectangles are relative to the panel, while mouse points
 * are in window client coordinates.
 */
#include "MKeyPanels.h"

#include "DeviceDrawing.h"
#include "KeyPanelLogic.h"
#include "Manager.h"
#include "MRender.h"

namespace DUI {

namespace {

// The values are ARGB with alpha FF, so the colours are opaque.
const Gdiplus::Color kButtonFill(0xFF231C14);
const Gdiplus::Color kWhite(0xFFFFFFFF);
const Gdiplus::Color kHighlightedText(0xFF050505);

Gdiplus::RectF ToRectF(const CRect& rc) {
    return Gdiplus::RectF(static_cast<float>(rc.left), static_cast<float>(rc.top), static_cast<float>(rc.Width()),
                          static_cast<float>(rc.Height()));
}

// Cuts towards zero instead of rounding: a 30-pixel row at scale 1.25 gives 37.5 and becomes 37.
int Trunc(float value) {
    return static_cast<int>(value);
}

// Frame index of the control's skin strip as a source rectangle; FALSE without such a frame.
BOOL SkinFrame(const MControlFont& control, int index, CRect& src) {
    return MRender::GetFrameRect(control.GetImage(), control.GetImageCount(), index, src);
}

} // namespace

// ---- ReporteCtrl ----

ReporteCtrl::ReporteCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MPanel(pParent, uID, rc, bVisible), m_hoverIndex(-1), m_selectIndex(-1), m_scale(1.0f) {
    InitializeCriticalSection(&m_lock);
}

ReporteCtrl::~ReporteCtrl() {
    // The items must go before the critical section is deleted, since the clearing helper works
    // with that lock.
    ItemPanelItems<ReportItem>(m_items, m_lock).Clear();
    DeleteCriticalSection(&m_lock);
}

// Each use builds a new logic object. The two indices are passed by reference, so what it changes
// lands in this panel's members and outlasts the temporary.
#define REPORT_LOGIC KeyPanelLogic<ReportItem>(*this, m_items, m_lock, m_hoverIndex, m_selectIndex)

int ReporteCtrl::AddItem(CString name, int key, int data) {
    // The item is handed over to the list and not freed here. Its buttonRect is left for
    // DrawControl to fill in.
    ReportItem* item = new ReportItem;
    item->name = name;
    item->key = key;
    item->data = data;
    return REPORT_LOGIC.Add(item);
}

int ReporteCtrl::DeleteAllItems() {
    return REPORT_LOGIC.DeleteAll();
}

void ReporteCtrl::SetSelectItem(int index) {
    REPORT_LOGIC.SetSelect(index);
}

int ReporteCtrl::GetSelectItem() {
    return REPORT_LOGIC.GetSelect();
}

void ReporteCtrl::SetItemText(int index, CString text) {
    REPORT_LOGIC.SetText(index, text, &ReportItem::name);
}

int ReporteCtrl::GetItemKeyValue(int index) {
    return REPORT_LOGIC.KeyOf(index);
}

CString ReporteCtrl::GetItemKeyName(int index) {
    return REPORT_LOGIC.NameOf(index);
}

// Selects by key instead of by index. A key that no item has leaves the selection as it was, but
// the repaint still follows.
void ReporteCtrl::SetSelectItemValue(int key) {
    {
        ItemPanelItems<ReportItem> items(m_items, m_lock);
        // Held across both the search and the assignment, so the found index can't go stale in
        // between. A critical section may be entered again by the thread that owns it, so helpers
        // that lock inside this scope don't block.
        ScopedLock lock(m_lock);
        const int found = items.Find([key](const ReportItem& item) { return item.key == key; });
        if (found >= 0)
            m_selectIndex = found;
    }
    UpdateControl(TRUE, FALSE);
}

void ReporteCtrl::SetScaleValue(float scale) {
    m_scale = scale;
}

// Fills a shape with rounded left corners and square right ones. Two quarter arcs of radius r,
// joined by straight lines, form the left end, and the rectangle carries on to x + w - 1.
void ReporteCtrl::DrawRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                               Gdiplus::Color color) {
    Gdiplus::GraphicsPath path;
    path.AddArc(x, y, 2 * r, 2 * r, 180, 90);
    path.AddArc(x, y + h - 2 * r, 2 * r, 2 * r, 90, 90);
    path.AddRectangle(Gdiplus::RectF(x + r - 1, y, w - r, h));
    Gdiplus::SolidBrush brush(color);
    g.FillPath(&brush, &path);
}

void ReporteCtrl::SetControlRect(CRect rc) {
    m_rect = rc;
    UpdateControl(TRUE, FALSE);
}

void ReporteCtrl::DrawControl(HDC& hdc, CRect) {
    DrawRetained(*this, hdc, [this](HDC memory) {
        Gdiplus::Graphics g(memory);
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        Gdiplus::FontFamily* family = GetFontFamily(m_strFontName);
        const int H = m_rect.Height();
        ItemPanelItems<ReportItem>(m_items, m_lock).ForEachLocked([&](ReportItem& item, int i) {
            // Buttons are 100 wide at a pitch of 120: item 0 covers 10 to 110 and item 1 covers
            // 130 to 230. The 20 pixels between them belong to no item, so the pointer hovers
            // nothing there.
            const int x = 11 + 120 * i;
            item.buttonRect = CRect(x - 1, 0, x + 99, H);
            const bool hot = i == m_hoverIndex || i == m_selectIndex;
            // The visible box runs from x to x + 98, one pixel inside the hit rectangle on each
            // side. Hovered and selected buttons look the same.
            MRender::DrawRoundRectange(g, static_cast<float>(x), 1.0f, 98.0f, static_cast<float>(H - 2), 10.0f,
                                       hot ? Manager::m_select_color : kButtonFill, 2.0f, kButtonFill);
            DrawBoxText(g, item.name, family, static_cast<float>(m_nFontWidth), m_nFontStyle,
                        ToRectF(CRect(x - 1, 0, x + 99, H)), Gdiplus::StringAlignmentCenter,
                        Gdiplus::StringAlignmentCenter, m_clrText);
        });
    });
}

BOOL ReporteCtrl::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    // The search relies on the rectangles of the last drawing and moves them by the panel's corner
    // before testing the point.
    REPORT_LOGIC.Move(pt, [](const ReportItem& item) { return item.buttonRect; });
    return FALSE;
}

BOOL ReporteCtrl::OnControlLButtonDown(UINT, CPoint pt) {
    // A press in a gap between buttons keeps the selection and sends nothing, because reportNone
    // is false.
    if (m_bEnabled)
        REPORT_LOGIC.Pick(pt, MNC_PRESSED, false);
    return TRUE;
}

BOOL ReporteCtrl::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    REPORT_LOGIC.Pick(pt, MNC_CLICKED, false);
    return TRUE;
}

#undef REPORT_LOGIC

// ---- MouseKeyCtrl ----

MouseKeyCtrl::MouseKeyCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MPanel(pParent, uID, rc, bVisible), m_hoverIndex(-1), m_selectIndex(-1), m_scale(1.0f) {
    InitializeCriticalSection(&m_lock);
}

MouseKeyCtrl::~MouseKeyCtrl() {
    ItemPanelItems<MouseKeyItem>(m_items, m_lock).Clear();
    DeleteCriticalSection(&m_lock);
}

#define KEY_LOGIC KeyPanelLogic<MouseKeyItem>(*this, m_items, m_lock, m_hoverIndex, m_selectIndex)

int MouseKeyCtrl::AddItem(CString name, CString description, int key) {
    MouseKeyItem* item = new MouseKeyItem;
    item->name = name;
    item->description = description;
    item->key = key;
    return KEY_LOGIC.Add(item);
}

int MouseKeyCtrl::DeleteAllItems() {
    return KEY_LOGIC.DeleteAll();
}

void MouseKeyCtrl::SetSelectItem(int index) {
    KEY_LOGIC.SetSelect(index);
}

int MouseKeyCtrl::GetSelectItem() {
    return KEY_LOGIC.GetSelect();
}

void MouseKeyCtrl::SetItemText(int index, CString text) {
    KEY_LOGIC.SetText(index, text, &MouseKeyItem::name);
}

int MouseKeyCtrl::GetItemKeyValue(int index) {
    return KEY_LOGIC.KeyOf(index);
}

CString MouseKeyCtrl::GetItemKeyName(int index) {
    return KEY_LOGIC.NameOf(index);
}

// Looks the row up by key, and only the first match gets the new description. The result is 1 and
// a repaint is requested even when no row has the key.
int MouseKeyCtrl::SetItemKeyDesc(int key, CString description) {
    ItemPanelItems<MouseKeyItem>(m_items, m_lock)
        .SetFirst([key](const MouseKeyItem& item) { return item.key == key; },
                  [&description](MouseKeyItem& item) { item.description = description; });
    UpdateControl(TRUE, FALSE);
    return 1;
}

// No repaint is requested here; the new scale counts from the next time the rows are rendered.
void MouseKeyCtrl::SetScaleValue(float scale) {
    m_scale = scale;
}

void MouseKeyCtrl::SetControlRect(CRect rc) {
    m_rect = rc;
    UpdateControl(TRUE, FALSE);
}

void MouseKeyCtrl::DrawControl(HDC& hdc, CRect) {
    DrawRetained(*this, hdc, [this](HDC memory) {
        const float s = m_scale;
        const int W = m_rect.Width();
        // Rows are spaced 10 pixels apart whatever the scale: at 1.25 a row is 37 high and the
        // next one starts 47 lower. The gap lies outside every rowRect.
        const int rowHeight = Trunc(30 * s);
        HFONT font = GetGDIFont();
        Gdiplus::Graphics g(memory);
        int y = 0;
        ItemPanelItems<MouseKeyItem>(m_items, m_lock).ForEachLocked([&](MouseKeyItem& item, int i) {
            item.rowRect = CRect(0, y, W, y + rowHeight);
            const bool lit = i == m_hoverIndex || i == m_selectIndex;
            // Frame 1 is for a hovered or selected row and frame 0 for the others. If the strip
            // has only one frame, a lit row gets no background image.
            if (m_nImageCount > (lit ? 1 : 0))
                DrawStripFrameStretched(g, m_pImage, m_nFrameWidth, m_nFrameHeight, lit ? 1 : 0,
                                        CRect(0, y, W, y + rowHeight));
            const UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS;
            CRect nameBox(Trunc(10 * s), y, Trunc(80 * s), Trunc(y + 30 * s));
            CRect descriptionBox(Trunc(80 * s), y, W, Trunc(y + 30 * s));
            // The text is drawn through GDI on the same memory DC. Pending GDI+ output has to be
            // finished first, or the row image could land on top of the text.
            g.Flush();
            MRender::DrawTextW(memory, nameBox, item.name, 0xFFFFFF, font, format);
            MRender::DrawTextW(memory, descriptionBox, item.description, 0xFFFFFF, font, format);
            y += Trunc(30 * s + 10);
        });
    });
}

BOOL MouseKeyCtrl::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    KeyPanelLogic<MouseKeyItem> logic(*this, m_items, m_lock, m_hoverIndex, m_selectIndex);
    // Read before Move, which overwrites the hover index. Entering row 2 from nowhere gives before
    // = -1 and Searched, so nothing is shown yet. The next move inside it gives before = 2 and
    // Stayed, which sets the tooltip. Moving on to row 3 gives Searched with before = 2, which
    // clears it again.
    const int before = logic.GetHover();
    const auto rowOf = [](const MouseKeyItem& item) { return item.rowRect; };
    switch (logic.Move(pt, rowOf)) {
    case KeyPanelLogic<MouseKeyItem>::Hover::Stayed: {
        CString description;
        CRect row;
        // Text and rectangle are copied into locals, so the tooltip call doesn't need the item
        // itself. If the index is no longer valid, both keep their initial values.
        logic.Items().Get(before, false, [&](const MouseKeyItem& item) {
            description = item.description;
            row = item.rowRect;
            return true;
        });
        // Rows are stored relative to the panel, so the rectangle is moved into window coordinates
        // for the tooltip.
        row.OffsetRect(m_rect.left, m_rect.top);
        SetTooltip(description, row);
        break;
    }
    case KeyPanelLogic<MouseKeyItem>::Hover::Outside:
        ClearTooltip();
        break;
    case KeyPanelLogic<MouseKeyItem>::Hover::Searched:
        if (before >= 0)
            ClearTooltip(); // the pointer left the hovered row
        break;
    }
    return FALSE;
}

BOOL MouseKeyCtrl::OnControlLButtonDown(UINT, CPoint pt) {
    if (m_bEnabled)
        KEY_LOGIC.Pick(pt, MNC_PRESSED, true);
    return TRUE;
}

BOOL MouseKeyCtrl::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    KEY_LOGIC.Pick(pt, MNC_CLICKED, true);
    return TRUE;
}

#undef KEY_LOGIC

// ---- MouseCtrl ----

MouseCtrl::MouseCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MPanel(pParent, uID, rc, bVisible), m_hoverIndex(-1), m_selectIndex(-1), m_scale(1.0f) {
    InitializeCriticalSection(&m_lock);
}

MouseCtrl::~MouseCtrl() {
    ItemPanelItems<MouseCallout>(m_items, m_lock).Clear();
    DeleteCriticalSection(&m_lock);
}

#define CALLOUT_LOGIC KeyPanelLogic<MouseCallout>(*this, m_items, m_lock, m_hoverIndex, m_selectIndex)

// start and end are kept unscaled and relative to the panel; DrawControl applies the scale each
// time it renders.
int MouseCtrl::AddItem(CString label, int key, int side, CPoint start, CPoint end) {
    MouseCallout* item = new MouseCallout;
    item->label = label;
    item->key = key;
    item->side = side;
    item->start = start;
    item->end = end;
    return CALLOUT_LOGIC.Add(item);
}

int MouseCtrl::DeleteAllItems() {
    return CALLOUT_LOGIC.DeleteAll();
}

void MouseCtrl::SetSelectItem(int index) {
    CALLOUT_LOGIC.SetSelect(index);
}

int MouseCtrl::GetSelectItem() {
    return CALLOUT_LOGIC.GetSelect();
}

void MouseCtrl::SetItemText(int index, CString text) {
    // The call-outs keep their text in label rather than name, which is why the shared setter
    // takes a member pointer.
    CALLOUT_LOGIC.SetText(index, text, &MouseCallout::label);
}

int MouseCtrl::GetItemKeyValue(int index) {
    return CALLOUT_LOGIC.KeyOf(index);
}

int MouseCtrl::GetItemCount() {
    return ItemPanelItems<MouseCallout>(m_items, m_lock).Count();
}

void MouseCtrl::SetScaleValue(float scale) {
    m_scale = scale;
}

void MouseCtrl::SetControlRect(CRect rc) {
    // Only stores the rectangle. The other two panels also request a repaint here, so a caller
    // that needs one must ask for it separately.
    m_rect = rc;
}

void MouseCtrl::DrawControl(HDC& hdc, CRect) {
    DrawRetained(*this, hdc, [this](HDC memory) {
        const float s = m_scale;
        Gdiplus::Graphics g(memory);
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        Gdiplus::FontFamily* family = GetFontFamily(m_strFontName);
        ItemPanelItems<MouseCallout>(m_items, m_lock).ForEachLocked([&](MouseCallout& item, int i) {
            const bool lit = i == m_hoverIndex || i == m_selectIndex;
            const Gdiplus::Color ink = lit ? Manager::m_select_color : kWhite;
            const CPoint a(Trunc(item.start.x * s), Trunc(item.start.y * s));
            const CPoint b(Trunc(item.end.x * s), Trunc(item.end.y * s));
            Gdiplus::Pen pen(ink, 2.0f);
            g.DrawLine(&pen, static_cast<INT>(a.x), static_cast<INT>(a.y), static_cast<INT>(b.x), static_cast<INT>(b.y));
            // The dot sits at the line's end away from the label: at start for side 1, otherwise
            // at end. With scale 1 and a start of (100, 50), side 1 gives a 6 by 6 circle from
            // (95, 47), which is centred vertically on the line.
            const float dotX = item.side == 1 ? a.x - 5 * s : b.x - s;
            const float dotY = item.side == 1 ? a.y - 3 * s : b.y - 3 * s;
            g.DrawEllipse(&pen, dotX, dotY, 6 * s, 6 * s);
            // Side 1 puts the label to the right of end, any other side to the left of start. At
            // scale 1 it is 26 high and 66 wide, for example from b.x + 1 to b.x + 67. A lit label
            // on the left stops 2 pixels earlier, at a.x - 3. The same rectangle serves as the hit
            // area.
            if (item.side == 1)
                item.labelRect = CRect(Trunc(b.x + s), Trunc(b.y - 13 * s), Trunc(b.x + 67 * s), Trunc(b.y + 13 * s));
            else
                item.labelRect = CRect(Trunc(a.x - 67 * s), Trunc(a.y - 13 * s), Trunc(lit ? a.x - 3 * s : a.x - s),
                                       Trunc(a.y + 13 * s));
            CRect src;
            // Without a matching skin frame the label is drawn as text only.
            if (SkinFrame(*this, lit ? 1 : 0, src))
                MRender::DrawImageFrame(g, m_pImage, item.labelRect, src.left, src.top, src.Width(), src.Height(),
                                        6);
            DrawBoxText(g, item.label, family, static_cast<float>(m_nFontWidth), m_nFontStyle,
                        ToRectF(item.labelRect), Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter,
                        lit ? kHighlightedText : m_clrText);
        });
    });
}

BOOL MouseCtrl::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    // Only the label reacts to the pointer; the line and the dot are not part of the hit area.
    CALLOUT_LOGIC.Move(pt, [](const MouseCallout& item) { return item.labelRect; });
    return FALSE;
}

BOOL MouseCtrl::OnControlLButtonDown(UINT, CPoint pt) {
    // A press that hits no label leaves the selection alone and sends no message.
    if (m_bEnabled)
        CALLOUT_LOGIC.Pick(pt, MNC_PRESSED, false);
    return TRUE;
}

BOOL MouseCtrl::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    CALLOUT_LOGIC.Pick(pt, MNC_CLICKED, false);
    return TRUE;
}

#undef CALLOUT_LOGIC

} // namespace DUI
