// The item lists' in-place editor: opening it over the selected row, committing its text, and closing it.
#include "MListBox.h"
#include "ScopedLock.h"
#include "controls/InPlaceEditor.h"
#include "controls/TitlePainter.h"

namespace DUI {

HWND ListBoxBase::GetEditHwnd() const {
    return m_editWnd ? m_editWnd->GetSafeHwnd() : nullptr;
}

void ListBoxBase::GetTextRect(CRect& rc) {
    // The rectangle stays empty when no valid row is being edited.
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
    // The box is the font size plus 6, centred in the row: a row 36 high with size 14 gives a box
    // 20 high, 8 pixels below the row's top.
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
        // Two font sizes have their own box here. Size 8 gets 12 pixels instead of 14; size 14
        // keeps 20 but sits one pixel higher, at 4 instead of 5 in a row of 30.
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
    // Set before GetTextRect, which measures the row named by this index.
    m_editIndex = m_selectIndex;
    CRect rc;
    GetTextRect(rc);
    const CString text = GetItemText(m_editIndex);
    // The title holds the row's text before the editor shows it, so opening reports no change.
    SetControlTitle(text);
    // An open editor is moved and refilled rather than created anew.
    if (m_editWnd && m_editWnd->IsOpen()) {
        m_editWnd->Place(rc, TRUE);
        ::SetWindowTextW(m_editWnd->GetSafeHwnd(), text);
    } else {
        EndInPlaceEditor(m_editWnd, TRUE); // one that never got its window
        CEditWindow* editor = new CEditWindow;
        switch (m_kind) {
        case kMListBox:
            editor->SetBkColor(RGB(0xF7, 0xF8, 0xF8));
            editor->SetTextColor(ArgbToColorRef(m_clrText));
            break;
        case kMacroList:
            editor->SetLimitText(30);
            [[fallthrough]]; // the colours of DListBox
        case kDListBox:
            editor->SetBkColor(RGB(0xFF, 0xFF, 0xFF));
            editor->SetTextColor(RGB(0x05, 0x05, 0x05));
            break;
        }
        m_editWnd = editor;
        editor->SetOwnerSlot(&m_editWnd);
        if (!editor->Init(this, rc)) {
            EndInPlaceEditor(m_editWnd, TRUE);
            // With no editor window the index must not stay set, or PaintRow would treat the row
            // as being edited and leave out its text.
            m_editIndex = -1;
            return;
        }
    }
    m_editWnd->ShowWithCaret(text.GetLength());
    m_bFocused = TRUE;
}

void ListBoxBase::HideEdit(BOOL bForce) {
    // Without force the editor stays open as long as its row is still the selected one.
    if (!m_bShowEdit || (m_editIndex == m_selectIndex && !bForce))
        return;
    m_bFocused = FALSE;
    if (m_editWnd && m_editWnd->IsOpen()) {
        const CString text = m_editWnd->GetText();
        bool changed = false;
        {
            ScopedLock lock(m_lock);
            // The index is checked again under the lock, and only a real difference is stored, so
            // closing an unchanged editor sends no message.
            if (ValidIndex(m_editIndex) && m_items[m_editIndex]->text != text) {
                m_items[m_editIndex]->text = text;
                changed = true;
            }
        }
        ::ShowWindow(m_editWnd->GetSafeHwnd(), SW_HIDE);
        if (changed) {
            // The message carries the row in its last argument, so the index is reset only after
            // this.
            SendMessageW(MNC_EDITCLOSED, 0, m_editIndex);
            Repaint();
        }
    }
    m_editIndex = -1;
}

// Closes the editor without saving, for rows that are being deleted. The window is only hidden, so
// ShowEdit can use it again.
void ListBoxBase::DropEdit() {
    if (m_editIndex == -1)
        return;
    m_bFocused = FALSE;
    m_editIndex = -1;
    if (m_editWnd && m_editWnd->IsOpen())
        ::ShowWindow(m_editWnd->GetSafeHwnd(), SW_HIDE);
}

void ListBoxBase::DestroyEditor() {
    EndInPlaceEditor(m_editWnd, TRUE);
}

} // namespace DUI
