#pragma once

// The spin boxes: an integer changed with an up and a down arrow at the right edge, wrapping around at the
// ends of the range. CSpinButton is a numeric rich edit whose text may be typed freely (it is read back,
// clamped and rewritten); MSpinButton draws its number itself and takes digits, Backspace and the arrow keys
// while it has the focus. Both tell their parent MNC_SPINCHANGED after every change made with the arrows
// (and MSpinButton's keys); the parent reads GetCurValue then.
//
// An application creates one with `new` or the factories ("CSpinButton", "MSpinButton") and adds it to a
// window: the arrows (CImageButton children 30 and 31 with the skins "img_spin_up.png" and
// "img_spin_down.png", four frames each) are made when the spin box joins the window. Window's thread only.

#include <windows.h>

#include "MPanel.h"
#include "MRichEdit.h"

namespace DUI {

class VEXIL_API CSpinButton : public MRichEdit {
public:
    CSpinButton(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE, int bEnabled = TRUE);
    ~CSpinButton() override;

    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    // The arrows' clicks step the value and notify; nothing else goes to the parent.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlEnabled(BOOL bEnabled) override;

public:
    // Typed text is read back, clamped into the range and written again as the number. No notification.
    void OnTxNotify(DWORD code, void* data) override;

    // Rewrites the text; no notification and no range check.
    void SetCurValue(int value);
    int GetCurValue() const { return m_nCurValue; }
    // The range only steers the wrap-around and the clamping of typed text.
    void SetRange(int minValue, int maxValue);
    int GetMinValue() const { return m_nMinValue; }
    int GetMaxValue() const { return m_nMaxValue; }

protected:
    int m_nCurValue;
    int m_nMinValue;
    int m_nMaxValue;
    MControl* m_pUpButton;
    MControl* m_pDownButton;
};

class VEXIL_API MSpinButton : public MPanel {
public:
    MSpinButton(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE, int bEnabled = TRUE);
    ~MSpinButton() override;

    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    BOOL SetControlFocus(BOOL bFocus) override;
    // A re-render that does not come from a change of the number renders the frames again too.
    void SetUpdate(BOOL bUpdate, DWORD dwParam) override;
    // The arrows' clicks step the value and notify; nothing else goes to the parent.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    // While focused: digits, Backspace, Up, Down, numeric-pad plus and minus; Left and Right are taken.
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

public:
    // No notification and no range check.
    void SetCurValue(int value);
    int GetCurValue() const { return m_nCurValue; }
    void SetRange(int minValue, int maxValue);
    // The most digits a typed number may have; a longer one starts again from the typed digit.
    void SetLimitLength(int length) { m_nLimitLength = length; }

protected:
    // Appends a typed digit to the value (wrapping at the range's ends) and notifies.
    void CalcValue(int digit);
    // Stores a new value, re-rendering when it changed; TRUE when it changed.
    BOOL ChangeValue(int value);
    BOOL ChangeState(int state);
    // The four frames without the number (skin, focus mark) into the control's second retained bitmap.
    void RenderStillFrames(HDC& hdc, int w, int h);

    int m_state;
    int m_nCurValue;
    int m_nMinValue;
    int m_nMaxValue;
    int m_nLimitLength;
    MControl* m_pUpButton;
    MControl* m_pDownButton;
    BOOL m_bStillStale; // the frames without the number must be drawn again
    BOOL m_bNumberOnly; // the re-render under way is for a new number only
};

} // namespace DUI
