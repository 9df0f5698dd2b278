#pragma once

// Number boxes: a small drawn field showing a number of at most two digits between two image buttons that
// step it within 0 (NumberEdit) or 1 (NumberEdit2) and 20. NumberEdit has a plus button at its left edge and
// a minus button at its right edge; NumberEdit2 stacks an up and a down button at its right edge. A click on
// the number opens a two-digit native editor over it; focus loss closes it and stores the typed number
// (typed numbers are not clamped). The number is the control's title. Notifications (the box's id):
// MNC_CLICKED after a step, MNC_TEXTCHANGED per typed change, MNC_EDITOPENED, MNC_EDITCLOSED, and the
// buttons' own MNC_PRESSED (ids 20 and 21) passed on. The buttons are made when the box joins a manager;
// before that steps do nothing. Made with new or by the panel factory ("NumberEdit", "NumberEdit2", one
// flag). Everything runs on the host window's thread.

#include <windows.h>

#include "MPanel.h"

namespace DUI {

class CNumberEditWnd;
class CNumberEditWnd2;

// The twins' shared implementation; applications use NumberEdit and NumberEdit2.
class VEXIL_API NumberEditBase : public MPanel {
public:
    // The box shares its buttons and editor with nobody: it is never copied.
    NumberEditBase(const NumberEditBase&) = delete;
    NumberEditBase& operator=(const NumberEditBase&) = delete;

    ~NumberEditBase() override;
    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    BOOL SetControlFocus(BOOL bFocus) override;
    // Steps for the buttons' clicks; every other notification goes on to the parent unchanged.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    // Also enables or disables both buttons.
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;
    // A different, non-null text becomes the number (also in an open editor) and is re-rendered.
    void SetControlTitle(const wchar_t* title) override;
    // Closes an open editor (storing its text) first.
    CString GetControlTitle() override;

public:
    void SetEditFont();
    // The number's and the editor's font: face (31 characters at most), pixel size, FW_BOLD when bold.
    void SetEditFont(const wchar_t* face, int size, int bold, int underline, int italic);
    // Owned by the box.
    HFONT GetDefaultFont();
    DWORD GetEditTextColor() const;
    DWORD GetEditBKColor() const { return m_crEditBk; }
    void SetEditBKColor(DWORD clr) { m_crEditBk = clr; }
    // A rectangle set here holds for the number and the editor until another one is set.
    void SetTextRect(CRect rc);
    CRect GetTextRect();
    // Called by the editor: a different, non-null text becomes the number, without a repaint.
    void SetEditText(const wchar_t* text);
    // The editor's text while it is shown, else the number.
    CString GetEditText();
    CString GetTitleEx() const { return m_strTitle; }
    // Called by the editor (null when its window ends).
    void SetEditWindow(CNumberEditWnd* pEditor) { m_pEditWnd = pEditor; }

protected:
    // kind 0: NumberEdit, 1: NumberEdit2.
    NumberEditBase(MObject* pParent, UINT uID, CRect rc, int bVisible, int nKind);
    CRect CalcTextRect(int nUnused);
    void ShowEdit();
    void HideEdit();
    // Places the buttons for rc; each asks for a repaint of its old and new place.
    void PlaceButtons(const CRect& rc);
    void Rerender();

    DWORD m_crEditBk;
    int m_nCorner;
    CRect m_rcText;
    BOOL m_bTextRectSet;
    int m_state;
    int m_nValue;
    MControl* m_pAddButton;
    MControl* m_pSubButton;
    CNumberEditWnd* m_pEditWnd;

private:
    int m_nKind;
};

class VEXIL_API NumberEdit : public NumberEditBase {
public:
    NumberEdit(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE);
};

class VEXIL_API NumberEdit2 : public NumberEditBase {
public:
    NumberEdit2(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE);
    // Called by the editor (null when its window ends).
    void SetEditWindow(CNumberEditWnd2* pEditor);
};

} // namespace DUI
