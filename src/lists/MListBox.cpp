// The three item lists: each overrides the operations it handles and hands them to the shared body.
#include "MListBox.h"

namespace DUI {

// ---- DListBox ----

DListBox::DListBox(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : ListBoxBase(pParent, uID, rc, bVisible, kDListBox) {}

DListBox::~DListBox() = default;

BOOL DListBox::PtInRect(CPoint pt) {
    return RowsPtInRect(pt);
}

// The update rectangle is dropped, so DrawRows is not told which part needs painting and has to be
// ready to draw the whole list.
void DListBox::DrawControl(HDC& hdc, CRect) {
    DrawRows(hdc);
}

BOOL DListBox::SetControlFocus(BOOL bFocus) {
    return RowsFocus(bFocus);
}

LONG DListBox::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return RowsMessage(id, code, wParam, lParam);
}

void DListBox::SetControlRect(CRect rc) {
    LayoutRows(rc);
}

HBITMAP DListBox::GetControlDropBitmap() {
    return RowsDropBitmap();
}

// The key flags stop here, so TrackHotRow cannot tell from its arguments a plain move from one
// made with a button held down.
BOOL DListBox::OnControlMouseMove(UINT, CPoint pt) {
    return TrackHotRow(pt);
}

BOOL DListBox::OnControlLButtonDown(UINT, CPoint pt) {
    return LeftPress(pt);
}

// The flags are dropped here as well; LeftRelease gets the point alone, and its result goes back
// unchanged as the answer to the mouse event.
BOOL DListBox::OnControlLButtonUp(UINT, CPoint pt) {
    return LeftRelease(pt);
}

BOOL DListBox::OnControlLButtonDblClk(UINT, CPoint pt) {
    return LeftDoubleClick(pt);
}

// Only the direction goes on. The count and the point are dropped, so a turn of three notches
// delivered in one call reaches WheelRows exactly like a turn of one.
BOOL DListBox::OnControlScroll(int, UINT nDirection, CPoint) {
    return WheelRows(nDirection);
}

// Of the three lists here, only this one forwards the right press; the other two forward just the
// release.
BOOL DListBox::OnControlRButtonDown(UINT, CPoint pt) {
    return RightPress(pt);
}

BOOL DListBox::OnControlRButtonUp(UINT, CPoint pt) {
    return RightRelease(pt);
}

BOOL DListBox::SetImage(const wchar_t* file, int nFrames) {
    return LoadRowImage(file, nFrames);
}

// Edit images have their own loader beside LoadRowImage, so setting one kind does not pass through
// the other's code.
BOOL DListBox::SetEditImage(const wchar_t* file, int nFrames) {
    return LoadEditImage(file, nFrames);
}

LONG DListBox::GetCurData() {
    return RowsCurData();
}

// ---- MListBox ----

MListBox::MListBox(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : ListBoxBase(pParent, uID, rc, bVisible, kMListBox) {}

MListBox::~MListBox() = default;

BOOL MListBox::PtInRect(CPoint pt) {
    return RowsPtInRect(pt);
}

void MListBox::DrawControl(HDC& hdc, CRect) {
    DrawRows(hdc);
}

BOOL MListBox::SetControlFocus(BOOL bFocus) {
    return RowsFocus(bFocus);
}

// All four values and the result pass through untouched, so a change to RowsMessage alters the
// replies of all three lists at once.
LONG MListBox::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return RowsMessage(id, code, wParam, lParam);
}

void MListBox::SetControlRect(CRect rc) {
    LayoutRows(rc);
}

HBITMAP MListBox::GetControlDropBitmap() {
    return RowsDropBitmap();
}

BOOL MListBox::OnControlMouseMove(UINT, CPoint pt) {
    return TrackHotRow(pt);
}

BOOL MListBox::OnControlLButtonDown(UINT, CPoint pt) {
    return LeftPress(pt);
}

BOOL MListBox::OnControlLButtonUp(UINT, CPoint pt) {
    return LeftRelease(pt);
}

BOOL MListBox::OnControlLButtonDblClk(UINT, CPoint pt) {
    return LeftDoubleClick(pt);
}

BOOL MListBox::OnControlScroll(int, UINT nDirection, CPoint) {
    return WheelRows(nDirection);
}

// The release is forwarded without a matching press, so making RightRelease depend on state set in
// RightPress would break this list and MacroList.
BOOL MListBox::OnControlRButtonUp(UINT, CPoint pt) {
    return RightRelease(pt);
}

// ---- MacroList ----

MacroList::MacroList(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : ListBoxBase(pParent, uID, rc, bVisible, kMacroList) {}

MacroList::~MacroList() = default;

BOOL MacroList::PtInRect(CPoint pt) {
    return RowsPtInRect(pt);
}

void MacroList::DrawControl(HDC& hdc, CRect) {
    DrawRows(hdc);
}

BOOL MacroList::SetControlFocus(BOOL bFocus) {
    return RowsFocus(bFocus);
}

LONG MacroList::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return RowsMessage(id, code, wParam, lParam);
}

// Resizing goes through the same LayoutRows as in the other lists; a special case for this one has
// to be told apart by the kMacroList kind given to the base constructor.
void MacroList::SetControlRect(CRect rc) {
    LayoutRows(rc);
}

HBITMAP MacroList::GetControlDropBitmap() {
    return RowsDropBitmap();
}

BOOL MacroList::OnControlMouseMove(UINT, CPoint pt) {
    return TrackHotRow(pt);
}

BOOL MacroList::OnControlLButtonDown(UINT, CPoint pt) {
    return LeftPress(pt);
}

BOOL MacroList::OnControlLButtonUp(UINT, CPoint pt) {
    return LeftRelease(pt);
}

BOOL MacroList::OnControlLButtonDblClk(UINT, CPoint pt) {
    return LeftDoubleClick(pt);
}

BOOL MacroList::OnControlScroll(int, UINT nDirection, CPoint) {
    return WheelRows(nDirection);
}

BOOL MacroList::OnControlRButtonUp(UINT, CPoint pt) {
    return RightRelease(pt);
}

BOOL MacroList::SetImage(const wchar_t* file, int nFrames) {
    return LoadRowImage(file, nFrames);
}

BOOL MacroList::SetEditImage(const wchar_t* file, int nFrames) {
    return LoadEditImage(file, nFrames);
}

LONG MacroList::GetCurData() {
    return RowsCurData();
}

} // namespace DUI
