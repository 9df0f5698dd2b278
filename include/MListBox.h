#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MImageList.h"
#include "MPanel.h"

// Item list boxes: single-column, owner-drawn lists of text rows that scroll with the panel's vertical bar,
// track the row under the pointer, keep one selected row and edit a row's text in place.
//   DListBox   rows from a two-frame skin strip (SetImage), centred text; a right press opens the editor.
//   MListBox   the hot and the selected row filled with the accent colour, optional icons from an
//              MImageList; a left press notifies MNC_PRESSED at once; a double click opens the editor.
//   MacroList  rows like DListBox with left-aligned text and an edit-icon area at the right end of each
//              row (a release there notifies MNC_PARTCLICKED); every insertion scrolls to the end.
// An application adds rows with AddString / InsertString, enables editing with EnableShowEdit and receives
// MNC_CLICKED, MNC_PRESSED, MNC_RCLICKED, MNC_PARTCLICKED, MNC_TEXTCHANGED and MNC_EDITCLOSED (wParam 0,
// lParam the edited row) with the list's id. The lists run on their window's thread only: their row lock is
// held while the rows are painted and while all rows are deleted, and no timer tick reaches them.
namespace DUI {

class CEditWindow;

// One row. A value record owning only its text.
struct VEXIL_API ListItem {
    CString text;
    int imageIndex; // index into the list's MImageList, -1 for none (MListBox draws it)
    LONG data;
    RECT rowRect; // as last painted: left 0, top measured from the first painted row; empty until painted
};

// The body shared by the three lists: rows, scrolling, painting, hot tracking, the mouse tables and the
// in-place editor. Each list overrides the virtual operations it handles and calls these helpers.
class VEXIL_API ListBoxBase : public MPanel {
public:
    ~ListBoxBase() override;

    // Appends a row; returns the index of the last row.
    int AddString(const wchar_t* text, int imageIndex = -1);
    int AddString(const wchar_t* text, LONG data, int imageIndex);
    // index -1 appends, 0 .. count-1 inserts before that row; any other index returns -1 and changes
    // nothing. Returns count-1 (the index of the last row, also after an insertion in the middle).
    int InsertString(int index, const wchar_t* text, int imageIndex, LONG data);
    int SetItemData(int index, LONG data);
    LONG GetItemData(int index);
    int ModifyItemString(int index, const wchar_t* text);
    // Exact, case-sensitive; -1 when none.
    int FindString(const wchar_t* text);
    int FindItemData(LONG data);
    int GetItemCount();
    // Accepts -1 .. count-1 (returns 1), else 0; never notifies.
    int SetCurSel(int index);
    int GetCurSel() const { return m_selectIndex; }
    // The index selected, or -1 when no row has the data.
    int SetCurData(LONG data);
    // Takes effect at the next layout, insertion or deletion.
    void SetItemHeight(int height) { m_itemHeight = height; }
    int GetItemHeight() const { return m_itemHeight; }
    int DeleteItem(int index);
    int DeleteAllItems();
    // Always an empty rectangle.
    CRect GetItemRect(int index);
    CString GetItemText(int index);
    // The list does not own the image list.
    int SetImageList(MImageList* pImageList);
    void EnableShowEdit(BOOL bEnable) { m_bShowEdit = bEnable; }
    // Opens the editor over the selected row (editing enabled, list enabled, a row selected).
    void ShowEdit();
    // Exchanges two rows; no repaint.
    void SwapItem(int a, int b);

    int GetHoverIndex() const { return m_hoverIndex; }
    int GetFirstVisible() const { return m_firstVisible; }
    int GetLastVisible() const { return m_lastVisible; }
    int GetRowOffset() const { return m_rowOffset; }
    int GetEditIndex() const { return m_editIndex; }
    // The in-place editor's window, null before the first edit.
    HWND GetEditHwnd() const;
    // The size of the retained bitmap.
    CSize GetRetainedSize() const { return CSize(m_nMemWidth, m_nMemHeight); }

protected:
    enum ListKind { kDListBox, kMListBox, kMacroList };

    ListBoxBase(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, ListKind kind);

    // --- helpers behind the virtual operations of the three lists ---
    BOOL RowsPtInRect(CPoint pt);
    void DrawRows(HDC& hdc);
    BOOL RowsFocus(BOOL bFocus);
    LONG RowsMessage(UINT id, UINT code, UINT wParam, LONG lParam);
    void LayoutRows(CRect rc);
    HBITMAP RowsDropBitmap();
    BOOL TrackHotRow(CPoint pt);
    BOOL LeftPress(CPoint pt);
    BOOL LeftRelease(CPoint pt);
    BOOL LeftDoubleClick(CPoint pt);
    BOOL RightPress(CPoint pt);
    BOOL RightRelease(CPoint pt);
    BOOL WheelRows(UINT nDirection);
    // Skin images loaded straight from the skin folder (no manager needed), owned by the list.
    BOOL LoadRowImage(const wchar_t* file, int nFrames);
    BOOL LoadEditImage(const wchar_t* file, int nFrames);
    LONG RowsCurData();

private:
    void HideEdit(BOOL bForce);
    void GetTextRect(CRect& rc);
    // Content height, bar visibility and range after a change of rows or layout.
    void UpdateScrollBar();
    void ComputeView(int& width, int& height);
    void PaintRow(Gdiplus::Graphics& g, ListItem& item, int index, int top, int width, Gdiplus::Font* font);
    CRect RowScreenRect(const ListItem& item) const;
    bool OnHotRow(CPoint pt);
    BOOL SelectHotRow(CPoint pt, bool openEditor);
    void Repaint();
    // The editor is closed without committing (its row went away).
    void DropEdit();
    void DestroyEditor();
    int PaintedRowHeight() const;
    bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_items.size()); }

protected:
    std::vector<ListItem*> m_items;
    CRITICAL_SECTION m_lock;
    int m_itemHeight;
    int m_hoverIndex;
    int m_selectIndex;
    Gdiplus::Color m_hoverFillColor;
    Gdiplus::Color m_selectFillColor;
    Gdiplus::SolidBrush* m_highlightBrush;
    Gdiplus::StringFormat* m_format;
    int m_firstVisible;
    int m_lastVisible;
    int m_iconColumnWidth;
    MImageList* m_imageList;
    BOOL m_bShowEdit;
    int m_editIndex;
    int m_rowOffset;
    Gdiplus::Image* m_editImage;
    int m_editIconWidth;
    int m_editIconHeight;
    RECT m_editIconRect;
    float m_scale;
    CEditWindow* m_editWnd;

private:
    ListKind m_kind;
    Gdiplus::Image* m_pOwnedRowImage; // the strip SetImage loaded, when it is the current one
};

class VEXIL_API DListBox : public ListBoxBase {
public:
    DListBox(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~DListBox() override;

    BOOL PtInRect(CPoint pt) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    BOOL SetControlFocus(BOOL bFocus) override;
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    // The hot row's drag image (the caller owns it); null without a hot row.
    HBITMAP GetControlDropBitmap() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDblClk(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;
    BOOL OnControlRButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlRButtonUp(UINT nFlags, CPoint pt) override;

public:
    using MControlFont::SetImage;
    // The row strip from the skin folder, owned by the list; FALSE (and no row image) when it cannot be
    // loaded, FALSE and no change for frames below 1.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    BOOL SetEditImage(const wchar_t* file, int nFrames);
    // Data of the selected row, 0 without a selection.
    LONG GetCurData();
};

class VEXIL_API MListBox : public ListBoxBase {
public:
    MListBox(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~MListBox() override;

    BOOL PtInRect(CPoint pt) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    BOOL SetControlFocus(BOOL bFocus) override;
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    HBITMAP GetControlDropBitmap() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDblClk(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;
    BOOL OnControlRButtonUp(UINT nFlags, CPoint pt) override;
};

class VEXIL_API MacroList : public ListBoxBase {
public:
    MacroList(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~MacroList() override;

    BOOL PtInRect(CPoint pt) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    BOOL SetControlFocus(BOOL bFocus) override;
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    HBITMAP GetControlDropBitmap() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDblClk(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;
    BOOL OnControlRButtonUp(UINT nFlags, CPoint pt) override;

public:
    using MControlFont::SetImage;
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    BOOL SetEditImage(const wchar_t* file, int nFrames);
    LONG GetCurData();
    // Row-height scale of the painted rows; no repaint.
    void SetScaleValue(float scale) { m_scale = scale; }
    CRect GetEditIconRect() const { return m_editIconRect; }
};

} // namespace DUI
