// The item lists' in-place editor: opening it over the selected row, committing its text, and closing it.
#include "MListBox.h"
#include "ScopedLock.h"

namespace DUI {

HWND ListBoxBase::GetEditHwnd() const {
    return nullptr;
}

void ListBoxBase::GetTextRect(CRect& rc) {
    rc.SetRectEmpty();
    CRect row;
    {
        ScopedLock lock(m_lock);
        if (!ValidIndex(m_editIndex))
            return;
        row = RowScreenRect(*m_items[m_editIndex]);
    }
    const int s = m_nFontWidth;
    const int h = row.Height();
    rc = row;
    int top = row.top + (h - s - 6) / 2;
    int boxHeight = s + 6;
    switch (m_kind) {
    case kDListBox:
        rc.DeflateRect(6, 0);
        break;
    case kMacroList:
        rc.left += 15;
        rc.right -= 50;
        break;
    case kMListBox:
        rc.left += 3;
        rc.right -= 1;
        if (m_imageList)
            rc.left += m_iconColumnWidth;
        if (s == 8) {
            top = row.top + (h - 12) / 2;
            boxHeight = 12;
        } else if (s == 14) {
            top = row.top + (h - 20) / 2 - 1;
            boxHeight = 20;
        }
        break;
    }
    rc.top = top;
    rc.bottom = top + boxHeight;
}

void ListBoxBase::ShowEdit() {
    if (!m_bShowEdit || !m_bEnabled || !ValidIndex(m_selectIndex))
        return;
    m_editIndex = m_selectIndex;
    m_bFocused = TRUE;
}

void ListBoxBase::HideEdit(BOOL bForce) {
    if (!m_bShowEdit || (m_editIndex == m_selectIndex && !bForce))
        return;
    m_bFocused = FALSE;
    m_editIndex = -1;
}

void ListBoxBase::DropEdit() {
    if (m_editIndex == -1)
        return;
    m_bFocused = FALSE;
    m_editIndex = -1;
}

void ListBoxBase::DestroyEditor() {}

} // namespace DUI
