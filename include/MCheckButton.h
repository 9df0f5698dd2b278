#pragma once

// Check boxes with an on/off value of their own (no group). CCheckButton: a box image (an eight-frame strip
// through SetImage: normal, hover, pressed, disabled, then the same with the check set) with its title
// beside it. TextCheckButton: the same behaviour with a title whose colour follows the state. CSwitchButton:
// an on/off switch drawn from two owned four-frame strips, one for each value, stretched over the control.
//
// Notifications (the parent's OnBaseMessage with the control's id): MNC_CLICKED on a click that changed the
// value (CSwitchButton: lParam = the new value), MNC_KEYCHECKED (lParam = the value) on the accelerator or
// on Space while focused.
#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"

namespace DUI {

class VEXIL_API CCheckButton : public MControlFont {
public:
    CCheckButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                 BOOL bEnabled = TRUE);

    BOOL SetControlFocus(BOOL bFocus) override;
    // The box strip from the manager's image cache; FALSE without a manager, for frames below 1 or an image
    // that does not load. No repaint.
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    BOOL SetImage(const wchar_t* file, int nFrames) override;

    int GetCheck() const { return m_bCheck; }
    // While disabled returns the check unchanged; otherwise stores it (repainting a change).
    int SetCheck(int check);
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
};

class VEXIL_API TextCheckButton : public MControlFont {
public:
    TextCheckButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr,
                    BOOL bVisible = TRUE, BOOL bEnabled = TRUE);

    BOOL SetControlFocus(BOOL bFocus) override;
    int GetCheck() const { return m_bCheck; }
    int SetCheck(int check);
    // The four title colours (normal is the text colour); no repaint.
    void SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                            Gdiplus::Color disabled);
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
    Gdiplus::Color m_hoverTextColor;
    Gdiplus::Color m_pressedTextColor;
    Gdiplus::Color m_disabledTextColor;
};

class VEXIL_API CSwitchButton : public MControlFont {
public:
    CSwitchButton(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~CSwitchButton() override;

    using MControlFont::SetImage;
    // Loads both strips (owned) from the skin folder, releasing those they replace. FALSE for frames below 1
    // (nothing changes) or when either strip does not load (that one is left empty, the other kept). No
    // repaint.
    BOOL SetImage(const wchar_t* onFile, const wchar_t* offFile, int frames);
    int GetCheck() const { return m_bCheck; }
    // Stores the value, enabled or not, without notifying; re-renders a change.
    int SetCheck(int check);
    // 0 normal, 1 hover or pressed, 3 disabled.
    int GetState() const { return m_state; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    Gdiplus::Image* m_pOnImage;
    int m_onFrameWidth;
    int m_onHeight;
    Gdiplus::Image* m_pOffImage;
    int m_offFrameWidth;
    int m_offHeight;
    int m_state;
    BOOL m_bCheck;
    BOOL m_bPressed;
};

} // namespace DUI
