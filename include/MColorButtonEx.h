#pragma once

// ColorButtonEx: a radio button of a lighting panel that shows a colour bar at its left edge and an integer
// value as centred text; with SetShowEdit(TRUE) a press right of the bar opens a numbers-only editor over
// the value (MNC_EDITOPENED, MNC_TEXTCHANGED per typed change, MNC_EDITCLOSED). Checking one button of a
// group (same parent, same group name) unchecks the others and closes their editors; a click sends
// MNC_CLICKED, the accelerator or Space with the focus MNC_KEYCHECKED (lParam the check). The value the
// application reads is GetValue. Made with new or by the panel factory ("ColorButtonEx", title and two
// flags). Everything runs on the host window's thread.

#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"

namespace DUI {

class ValueEditWnd;

class VEXIL_API ColorButtonEx : public MControlFont {
public:
    // szTitle: the value as text.
    ColorButtonEx(MObject* pParent, UINT uID, CRect rc, const wchar_t* szTitle = nullptr, BOOL bVisible = TRUE,
                  BOOL bEnabled = TRUE);
    // The editor belongs to one button: it is never copied.
    ColorButtonEx(const ColorButtonEx&) = delete;
    ColorButtonEx& operator=(const ColorButtonEx&) = delete;
    ~ColorButtonEx() override;

    const wchar_t* GetClassNameW() const override;
    // Gaining the focus opens the editor unless the focus comes with a left press (the press decides).
    BOOL SetControlFocus(BOOL bFocus) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

public:
    void SetColor(Gdiplus::Color color);
    void SetValue(int value);
    // The title's leading decimal integer (0 without one, 2147483647 beyond the int range).
    int GetValue();
    BOOL GetCheck() const { return m_bCheck; }
    // While enabled; a change unchecks the rest of the group. Returns the check.
    BOOL SetCheck(BOOL bCheck);
    // Sets the check without the group rule (unchecking closes the editor).
    void SetControlCheck(BOOL bCheck);
    // Unchecks the other members of the group; FALSE without a parent.
    BOOL ResetGroupCheck();
    void SetGroupName(const wchar_t* name) { m_strGroupName = name ? name : L""; }
    CString GetGroupName() const { return m_strGroupName; }
    // TRUE also makes the value font "Arial".
    void SetShowEdit(BOOL bShow);
    // Called by the editor: a different, non-null text becomes the title, without a repaint.
    void SetEditText(const wchar_t* text);
    // The editor's text while it is shown, else the title.
    CString GetEditText();
    CString GetTitleEx() const { return m_strTitle; }
    DWORD GetEditTextColor() const { return 0xEFD3B8; }
    DWORD GetEditBKColor() const { return m_editBkColor; }
    // Called by the editor (null when its window ends).
    void SetEditWindow(ValueEditWnd* pEditor) { m_editWnd = pEditor; }
    // A non-empty rectangle is kept as the value rectangle until an empty one is set.
    void SetTextRect(CRect rc);
    CRect GetTextRect();
    CRect CalcTextRect();
    // The value font, owned by the button.
    HFONT GetDefaultFont();

protected:
    void ShowEdit();
    void HideEdit();

    int m_state;
    BOOL m_bCheck;
    BOOL m_bPressed;
    BOOL m_bFocus;
    CString m_strGroupName;
    Gdiplus::Color m_barColor;
    int m_value;
    COLORREF m_editBkColor;
    BOOL m_bShowEdit;
    CRect m_rcText;
    ValueEditWnd* m_editWnd;
    CRect m_rcCustomText; // set by SetTextRect; empty: computed

private:
    void Repaint(BOOL bRerender);
};

} // namespace DUI
