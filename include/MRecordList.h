#pragma once

// CRecordList: the scrolling list of a macro's recorded events. Each row is one event (a press, a release
// or a delay) with its number, an icon chosen by the event type, its text and a value (a delay for type 1,
// a time stamp otherwise). An application records rows with AddString, edits values by code and type
// (UpdateTimeStamp, SetRecordInfo), reorders and deletes rows and reads them back with GetRecordInfo.
// Notifications (the list's id): MNC_PRESSED (wParam the new selection, -1 for none), MNC_CLICKED,
// MNC_RCLICKED (wParam the selection), and with editing switched on (EnableShowEdit) a double click opens a
// native editor over the row: MNC_EDITOPENED, MNC_TEXTCHANGED per typed change, MNC_EDITCLOSED (lParam the
// edited row) while GetEditText still holds the typed text; the application stores it (SetRecordInfo).
// An edit is closed before any call that changes the rows or scrolls. Made with new or by the panel
// factory ("CRecordList", one flag). Everything runs on the host window's thread.

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MImageList.h"
#include "MPanel.h"

namespace DUI {

class CEditWindow;

// One row; rowRect is that of the last paint, in the list's bitmap coordinates (first visible row at 0).
struct VEXIL_API RecordItem {
    CString text;
    int type; // 1 delay; 3 releases 2, 5 releases 4; others further event kinds
    int code;
    int value;
    CRect rowRect;
};

// An image strip the list loads and owns.
struct VEXIL_API RecordListImage {
    Gdiplus::Image* pImage = nullptr;
    int nFrameWidth = 0;
    int nFrameHeight = 0;
};

class VEXIL_API CRecordList : public MPanel {
public:
    CRecordList(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE);
    // The rows and the editor belong to one list: it is never copied.
    CRecordList(const CRecordList&) = delete;
    CRecordList& operator=(const CRecordList&) = delete;
    ~CRecordList() override;

    BOOL SetControlFocus(BOOL bFocus) override;
    // Repaints when a scroll bar moved; passes every notification on to the parent.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    // Loads the icon strip from the skin folder; FALSE (no icon) when it does not load, FALSE with the held
    // strip kept when nFrames is below 1.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    using MPanel::SetImage;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDblClk(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;
    BOOL OnControlRButtonUp(UINT nFlags, CPoint pt) override;

public:
    // Each returns the index of the last row.
    int AddString(CString text, int type, int code, int value);
    // Inserts before index (appends for -1, the count or an index outside the rows); resets the mark.
    int InsertString(int index, CString text, int type, int code, int value);
    // 0 for an index outside the rows, else 1.
    int DeleteItem(int index);
    int DeleteAllItems();
    int GetItemCount();
    // Rows whose type is not 1.
    int GetEventCount();
    // 0 (nothing changes) for an index below -1 or beyond the last row.
    int SetCurSel(int index);
    int GetCurSel() const { return m_selectIndex; }
    // The first delay row at or after the selection; -1 when there is none.
    int GetSelectEvent();
    // Heights below 1 are ignored.
    void SetItemHeight(int height);
    // The last row's value; false for an empty list.
    bool UpdateDelayTime(int value);
    // From the last row back: rows of this type and code take the value; a row of the partner type (2 for 3,
    // 4 for 5) with the code takes it and ends the walk.
    void UpdateTimeStamp(int type, int code, int value);
    // 0 for an index outside the rows.
    int GetRecrodTimeStamp(int index);
    // Rows whose value equals the mark are drawn as marked.
    void SetTimeStampSelect(int value);
    void DeleteTimeStamp(int value);
    // Every row of this value and type takes the text and the code.
    void SetRecordInfo(int value, int type, CString text, int code);
    void SetRecordInfo(int index, CString text, int type, int code, int value);
    // Leaves the outputs unchanged for an index outside the rows.
    void GetRecordInfo(int index, CString& text, int& type, int& code, int& value);
    // The list's own row pointers, valid until the next change of the rows; the list keeps owning them.
    std::vector<RecordItem*> GetRecordItems();
    void MoveTop(int index);
    void MoveBottom(int index);
    void SwapItem(int first, int second);
    // Row backgrounds (two frames: normal, highlighted) and the "more" image: FALSE (no image) when the file
    // does not load, FALSE with the held image kept when nFrames is below 1.
    BOOL SetItemImage(const wchar_t* file, int nFrames);
    BOOL SetMoreImage(const wchar_t* file, int nFrames);
    // Kept, not used; the list does not own it.
    int SetImageList(MImageList* pList);
    void SetScaleValue(float scale) { m_scale = scale; }
    // In-place editing by double click; off at construction.
    void EnableShowEdit(BOOL bEnable) { m_bShowEdit = bEnable; }
    void ShowEdit();
    void SetEditText(CString text);
    // The editor's text while it is shown, else empty.
    CString GetEditText();

protected:
    std::vector<RecordItem*> m_items;
    CRITICAL_SECTION m_lock;
    int m_itemHeight;
    int m_hoverIndex;
    int m_selectIndex;
    int m_stampSelect;
    int m_firstVisible;
    int m_lastVisible;
    int m_rowOffset;
    float m_scale;
    RecordListImage m_rowImage;
    RecordListImage m_moreImage;
    CRect m_rcMore;
    CRect m_iconRect;
    MImageList* m_imageList;
    BOOL m_bShowEdit;
    int m_editIndex;
    CEditWindow* m_editWnd;

private:
    // Closes the editor; unless bForce, not when it edits the selection.
    void HideEdit(BOOL bForce);
    CRect GetTextRect();
    // A change of the rows or of the view is coming: an open editor closes first.
    void CloseEditForChange();
    void UpdateScrollBar();
    void Repaint();
    // The visible row under pt (window coordinates); -1 when none.
    int HitRow(CPoint pt);
    Gdiplus::Image* m_pIconImage; // the icon strip the list loaded (also in m_pImage)
    BOOL m_bRepaintAsked;         // a re-render was asked for and has not been drawn yet
};

} // namespace DUI
