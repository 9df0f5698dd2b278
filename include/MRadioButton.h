#pragma once

// Radio groups. Checking one member unchecks the others of its group: the members of the same class with
// the same group name (exact, case-sensitive; every member starts with the empty name) in one list, which is
// the parent's children when the parent is a control and the window's top-level controls otherwise.
//
// CRadioButton: a box image (an eight-frame strip: normal, hover, pressed, disabled, then the same with the
// check set, through SetImage) with its title beside it. CSelectButton: a four-frame image button with a
// title that stays highlighted while selected. CColorButton: a colour swatch, selected on the press, framed
// while hovered, pressed or disabled.
//
// Notifications (the parent's OnBaseMessage with the member's id): MNC_CLICKED on a click, MNC_PRESSED on a
// CColorButton's press, MNC_KEYCHECKED (lParam = the check) on the accelerator or on Space while focused.
#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"

namespace DUI {

class VEXIL_API CRadioButton : public MControlFont {
public:
    CRadioButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                 BOOL bEnabled = TRUE);

    // "RadioButton": members are matched by it.
    const wchar_t* GetClassNameW() const override;
    BOOL SetControlFocus(BOOL bFocus) override;
    // The box strip from the manager's image cache; FALSE without a manager, for frames below 1 or an image
    // that does not load. No repaint.
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    BOOL SetImage(const wchar_t* file, int nFrames) override;

    int GetCheck() const { return m_bCheck; }
    // Only while enabled; a change resets the group and repaints. Returns the check.
    int SetCheck(int check);
    // Sets the check whether enabled or not; resets nobody.
    void SetControlCheck(int check);
    // Unchecks the other members of the group (disabled ones too); FALSE without a parent.
    BOOL ResetGroupCheck();
    CString GetGroupName() const { return m_strGroupName; }
    // Null sets the empty name; takes effect at the next reset.
    void SetGroupName(const wchar_t* name);
    // 0 to 3 normal, hover, pressed, disabled; 4 to 7 the same with the check set.
    int GetState() const { return m_state; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    Gdiplus::Color m_checkTextColor;
    int m_state;
    BOOL m_bCheck;
    BOOL m_bPressed;
    BOOL m_bFocus;
    CString m_strGroupName;
};

class VEXIL_API CSelectButton : public MControlFont {
public:
    CSelectButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                  BOOL bEnabled = TRUE);

    const wchar_t* GetClassNameW() const override;
    BOOL SetControlFocus(BOOL bFocus) override;
    // As CRadioButton's (a four-frame strip).
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    BOOL SetImage(const wchar_t* file, int nFrames) override;

    int GetCheck() const { return m_bCheck; }
    int SetCheck(int check);
    void SetControlCheck(int check);
    // Unchecks the other visible and enabled members of the group; FALSE without a parent.
    BOOL ResetGroupCheck();
    CString GetGroupName() const { return m_strGroupName; }
    void SetGroupName(const wchar_t* name);
    int GetState() const { return m_state; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    int m_state;
    BOOL m_bCheck;
    BOOL m_bPressed;
    BOOL m_bFocus;
    CString m_strGroupName;
};

class VEXIL_API CColorButton : public MControlFont {
public:
    CColorButton(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);

    const wchar_t* GetClassNameW() const override;

    int GetCheck() const { return m_bCheck; }
    int SetCheck(int check);
    void SetControlCheck(int check);
    // Unchecks the other visible and enabled members of the group; FALSE without a parent.
    BOOL ResetGroupCheck();
    CString GetGroupName() const { return m_strGroupName; }
    void SetGroupName(const wchar_t* name);
    // The swatch colour (COLORREF); a new colour re-renders.
    COLORREF GetColor() const { return m_swatchColor; }
    void SetColor(COLORREF color);
    // Stored only: the swatch draws its frame by state.
    void SetVisibleBorder(bool visible) { m_bVisibleBorder = visible; }
    int GetState() const { return m_state; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    int m_state;
    COLORREF m_swatchColor;
    BOOL m_bCheck;
    bool m_bVisibleBorder;
    CString m_strGroupName;
};

} // namespace DUI
