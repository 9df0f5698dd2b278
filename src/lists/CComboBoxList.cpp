/*
 * Shows the scrollable rows of a combo's drop-down and reports the clicked one. DrawControl turns
 * the scroll bar's position into a pixel offset, works out which rows are visible and stores their
 * rectangles in window coordinates. Mouse moves test those rectangles to find the hot row, a press
 * makes it the selected row, and a release sends its index. The row list is guarded by m_csItems.
 */
#include "MComboBox.h"

#include <algorithm>
#include <memory>

#include "DrawnFace.h"
#include "MRender.h"
#include "MScroll.h"
#include "ScopedLock.h"

namespace DUI {

namespace {

constexpr int kBarFromRow = 9; // rows added from this count on update the bar

} // namespace

CComboBoxList::CComboBoxList(MObject* pParent, UINT uID, CRect rc, int bVisible, int)
    : MPanel(pParent, uID, rc, bVisible), m_nHotItem(-1), m_nSelItem(-1), m_nItemHeight(30),
      m_nFirstVisible(-1), m_nLastVisible(-1), m_nTopOffset(0),
      m_pStringFormat(new Gdiplus::StringFormat(Gdiplus::StringFormatFlagsNoWrap |
                                                Gdiplus::StringFormatFlagsMeasureTrailingSpaces)),
      m_clrItemText(0xFF191919) {
    m_pStringFormat->SetAlignment(Gdiplus::StringAlignmentNear);
    m_pStringFormat->SetLineAlignment(Gdiplus::StringAlignmentCenter);
    ::InitializeCriticalSection(&m_csItems);
}

CComboBoxList::~CComboBoxList() {
    for (ComboItem* item : m_items)
        delete item;
    m_items.clear();
    ::DeleteCriticalSection(&m_csItems);
    delete m_pStringFormat;
}

// ---- rows ----

int CComboBoxList::AddItem(const wchar_t* text, long data, const wchar_t* extra, Gdiplus::Color color) {
    int count = 0;
    {
        ScopedLock lock(m_csItems);
        auto* item = new ComboItem;
        // Null strings are stored as empty ones.
        item->text = text ? text : L"";
        item->extra = extra ? extra : L"";
        item->color = color;
        item->data = data;
        m_items.push_back(item);
        count = static_cast<int>(m_items.size());
    }
    // Runs after the lock is released. Shorter lists don't touch the bar here; a changed rectangle
    // in SetControlRect updates it as well.
    if (count >= kBarFromRow)
        UpdateScrollBar();
    return count - 1;
}

int CComboBoxList::GetItemCount() {
    ScopedLock lock(m_csItems);
    return static_cast<int>(m_items.size());
}

int CComboBoxList::GetListHeight() {
    return GetItemCount() * m_nItemHeight;
}

int CComboBoxList::DelAllItems() {
    std::vector<ComboItem*> gone;
    {
        ScopedLock lock(m_csItems);
        if (m_items.empty())
            return 0;
        // The rows are moved out under the lock and deleted after it, so other threads see either
        // the full list or an empty one. Both indices are reset in the same step, as they would
        // otherwise point past the end.
        gone.swap(m_items);
        m_nHotItem = -1;
        m_nSelItem = -1;
    }
    SetControlTitle(L"");
    for (ComboItem* item : gone)
        delete item;
    UpdateControl(TRUE, FALSE);
    return 0;
}

ComboItem CComboBoxList::GetItem(int index) {
    ScopedLock lock(m_csItems);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return ComboItem();
    // Returns a copy, which stays valid after the row itself is deleted. An index out of range
    // yields a default item.
    return *m_items[index];
}

void CComboBoxList::SetTextColor(Gdiplus::Color color) {
    m_clrItemText = color;
}

void CComboBoxList::SetAlignment(UINT horizontal, UINT vertical) {
    if (horizontal == m_uAlign && vertical == m_uVAlign)
        return;
    m_uAlign = horizontal;
    m_uVAlign = vertical;
    // Values outside the accepted ones are remembered in the members but leave the string format
    // unchanged.
    if (horizontal <= 2)
        m_pStringFormat->SetAlignment(AlignmentOf(horizontal, false, Gdiplus::StringAlignmentNear));
    if (vertical == 0 || vertical == DT_VCENTER || vertical == DT_BOTTOM)
        m_pStringFormat->SetLineAlignment(AlignmentOf(vertical, true, Gdiplus::StringAlignmentNear));
    UpdateControl(TRUE, FALSE);
}

// ---- layout ----

void CComboBoxList::UpdateScrollBar() {
    CScrollVertical* bar = m_pScrollVertical;
    // The bar is used only while it is still among the child controls.
    if (!bar || std::find(m_controls.begin(), m_controls.end(), bar) == m_controls.end())
        return;
    const int rowsHeight = GetItemCount() * m_nItemHeight;
    const BOOL show = m_rect.Height() < rowsHeight;
    if (!bar->IsVisible() != !show)
        bar->SetVisible(show);
    // The range is the height of all the rows, not just the part that doesn't fit; DrawControl
    // scales the position to match.
    bar->SetScrollMaxRange(rowsHeight);
}

void CComboBoxList::SetControlRect(CRect rc) {
    if (rc == m_rect)
        return;
    m_rect = rc;
    // SetRect asks for a re-render of the union of the old and new rectangles while the bar is visible.
    PlaceScrollBars(rc);
    UpdateScrollBar();
}

// ---- drawing ----

void CComboBoxList::DrawControl(HDC& hdc, CRect) {
    const int R = m_nItemHeight;
    const int n = GetItemCount();
    const int H = m_rect.Height();
    CScrollVertical* bar = m_pScrollVertical;
    const bool barShown = bar && bar->IsVisible();
    const int W = m_rect.Width() - (barShown ? m_nScrollWidth : 0);
    const int max = bar ? bar->GetScrollMaxRange() : 0;
    const int pos = bar ? bar->GetScrollCurrentPos() : 0;

    // Maps the position so that its maximum shows the last row at the bottom. With 10 rows of 30,
    // a height of 100, max 300 and pos 150, the offset is 200 * 150 / 300 = 100. That makes row 3
    // the first visible, row 6 the last and m_nTopOffset 10, the hidden part of row 3. The 64-bit
    // type keeps the product from overflowing.
    const LONGLONG offset =
        max <= 0 ? 0 : (static_cast<LONGLONG>(n) * R - H) * static_cast<LONGLONG>(pos) / max;
    m_nScrollOffset = offset;
    m_nFirstVisible = static_cast<int>(std::max<LONGLONG>(0, offset / R));
    m_nLastVisible = static_cast<int>((offset + H) / R);
    if (m_nLastVisible > n - 1)
        m_nLastVisible = n - 1;
    if (m_nLastVisible < 0)
        m_nLastVisible = 0;
    m_nTopOffset =
        static_cast<int>(std::max<LONGLONG>(0, offset - static_cast<LONGLONG>(m_nFirstVisible) * R));
    if (W <= 0 || H <= 0)
        return;

    if (!m_bUpdate) {
        // The bitmap holds whole rows, so one cut off at the top or bottom is still drawn in full.
        // In the example above, four rows need 120 pixels for a view of 100.
        const int BH = std::max(H, R * (m_nLastVisible - m_nFirstVisible + 1));
        UpdateMemDC(hdc, W, BH);
        HDC memory = GetMemDC();
        if (!memory)
            return;
        {
            // The scope ends the GDI+ object, so its fill is finished before the GDI copy into the
            // same bitmap. That copy goes in at m_nTopOffset because the final blit reads from
            // there.
            Gdiplus::Graphics white(memory);
            Gdiplus::SolidBrush brush(Gdiplus::Color(0xFFFFFFFF));
            white.FillRectangle(&brush, 0, 0, W, BH);
        }
        // The drop-down's back under the list, opaque.
        MRender::BitBlt(memory, 0, m_nTopOffset, W, H, hdc, m_rect.left, m_rect.top);
        if (n >= 1) {
            Gdiplus::Graphics g(memory);
            g.SetTextRenderingHint(m_nRenderingHint);
            Gdiplus::FontFamily* family = GetFontFamily(m_strFontName);
            std::unique_ptr<Gdiplus::Font> font;
            if (family)
                font.reset(new Gdiplus::Font(family, static_cast<float>(m_nFontWidth), m_nFontStyle,
                                             Gdiplus::UnitPixel));
            Gdiplus::SolidBrush brush(m_clrText);
            ScopedLock lock(m_csItems);
            // The size is checked again under the lock, since rows may have gone after n was read.
            for (int i = m_nFirstVisible; i <= m_nLastVisible && i < static_cast<int>(m_items.size()); ++i) {
                ComboItem* item = m_items[i];
                const int y = R * (i - m_nFirstVisible);
                // The first row can start above the control: its top is moved up by m_nTopOffset,
                // just as it appears on screen.
                item->rowRect = CRect(m_rect.left, m_rect.top + y - m_nTopOffset,
                                      m_rect.right - m_nScrollWidth, m_rect.top + y + R - m_nTopOffset);
                // The highlight is the second frame of the strip, drawn one pixel short of the
                // row's height.
                if ((i == m_nSelItem || i == m_nHotItem) && m_pImage)
                    g.DrawImage(m_pImage, Gdiplus::Rect(0, y, W, R - 1), m_nFrameWidth, 0, m_nFrameWidth,
                                m_nFrameHeight, Gdiplus::UnitPixel);
                if (!item->text.IsEmpty() && font)
                    g.DrawString(item->text, item->text.GetLength(), font.get(),
                                 Gdiplus::RectF(2.0f, static_cast<float>(y), static_cast<float>(W),
                                                static_cast<float>(R)),
                                 m_pStringFormat, &brush);
            }
        }
    }
    // This part also runs when the rendering above was skipped, and then shows the existing
    // bitmap.
    HDC memory = GetMemDC();
    if (memory)
        MRender::BitBlt(hdc, m_rect.left, m_rect.top, W, H, memory, 0, m_nTopOffset);
}

// ---- mouse ----

BOOL CComboBoxList::OnControlMouseMove(UINT, CPoint pt) {
    if (GetItemCount() == 0)
        return FALSE;
    const int old = m_nHotItem;
    if (m_rect.PtInRect(pt)) {
        ScopedLock lock(m_csItems);
        // While the pointer stays on the hot row, neither a search nor a repaint is needed.
        if (m_nHotItem >= 0 && m_nHotItem < static_cast<int>(m_items.size()) &&
            m_items[m_nHotItem]->rowRect.PtInRect(pt))
            return TRUE;
        m_nHotItem = -1;
        // Only the rows between the last computed first and last visible index are searched;
        // others may still hold rectangles from an earlier scroll position.
        for (int i = std::max(m_nFirstVisible, 0);
             i <= m_nLastVisible && i < static_cast<int>(m_items.size()); ++i) {
            if (m_items[i]->rowRect.PtInRect(pt)) {
                m_nHotItem = i;
                break;
            }
        }
    } else {
        m_nHotItem = -1;
    }
    if (m_nHotItem != old)
        UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CComboBoxList::OnControlLButtonDown(UINT, CPoint) {
    if (GetItemCount() == 0)
        return FALSE;
    // The point isn't tested here: the hot row from the last move counts. With no hot row the
    // selection becomes -1, and the release then sends nothing.
    if (m_nSelItem != m_nHotItem) {
        m_nSelItem = m_nHotItem;
        UpdateControl(TRUE, FALSE);
    }
    return FALSE;
}

BOOL CComboBoxList::OnControlLButtonUp(UINT, CPoint) {
    if (m_nSelItem != -1)
        SendMessageW(MNC_CLICKED, static_cast<UINT>(m_nSelItem), static_cast<LONG>(MNC_FROM_DROPLIST));
    return FALSE;
}

LONG CComboBoxList::OnMessage(UINT id, UINT code, UINT, LONG) {
    // A repaint is enough, because DrawControl reads the bar's new position itself.
    if (id == MID_VSCROLL && code == MNC_POSCHANGED)
        UpdateControl(TRUE, FALSE);
    return 1;
}

BOOL CComboBoxList::OnControlScroll(int, UINT nDirection, CPoint) {
    if (GetItemCount() * m_nItemHeight <= m_rect.Height())
        return FALSE;
    CScrollVertical* bar = m_pScrollVertical;
    if (!bar)
        return FALSE;
    const int old = bar->GetScrollCurrentPos();
    // One wheel step moves six line sizes, forward for direction 1 and back otherwise, and is then
    // held between 0 and the range. With a line size of 5, going back from 20 gives -10 and ends
    // at 0.
    const LONGLONG step = static_cast<LONGLONG>(nDirection == 1 ? 6 : -6) * bar->GetScrollLineSize();
    const LONGLONG pos =
        std::min<LONGLONG>(std::max<LONGLONG>(old + step, 0), std::max(bar->GetScrollMaxRange(), 0));
    bar->SetScrollCurrentPos(static_cast<int>(pos));
    bar->SetRange();
    // The position is read back from the bar, so the repaint depends on what it actually holds.
    if (bar->GetScrollCurrentPos() != old)
        UpdateControl(TRUE, FALSE);
    return TRUE;
}

} // namespace DUI
