#pragma once

// The skinned push buttons. MButton stretches a four-frame skin strip (normal, hover, pressed, disabled; set
// with MControlFont::SetImage) over itself as a nine-grid and centres its title; CImageButton draws the strip
// unscaled with an icon and shows its title in the speech bubble while hovered; LongPressButton repeats while
// held; MButton2 is a radio member of a named group; MButton3 toggles.
//
// Notifications (OnBaseMessage of the parent, the button's id, zero parameters): MNC_PRESSED on a press,
// MNC_CLICKED on a release over the button after its press, MNC_REPEAT while a LongPressButton is held.
//
// Ticks. MNC_REPEAT is raised on the multimedia-timer thread (the application registers the button with
// AddMTimer and starts the manager's SetMTimer). A handler of a code raised on the tick must not wait for the
// window's thread (no SendMessage to the window, no modal loop), which may be waiting for the lock the tick
// holds, nor create windows or add or remove controls: it posts to the window instead (MDialog::DoOK posts).
#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"
#include "MEnums.h"

namespace DUI {

class VEXIL_API MButton : public MControlFont {
public:
    MButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
            BOOL bEnabled = TRUE);
    ~MButton() override;

    // Loads the icon (the button owns it) from the skin folder; frames below 1 or a file that cannot be
    // loaded give FALSE (a failed load leaves no icon; bad frames change nothing). No repaint.
    BOOL SetIconImage(const wchar_t* file, int frames);
    void SetFrameSize(int size) { m_frameSize = size; }
    // Where the title goes inside each frame (empty: the whole frame). No repaint.
    void SetTextRect(CRect rc) { m_rcText = rc; }
    // 0 normal, 1 hover, 2 pressed, 3 disabled (MButton2: 4 while checked).
    int GetState() const;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    // The move handler sets the cursor; this only keeps the shown hand (no cursor flicker between buttons).
    BOOL OnControlSetCursor(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    // Renders the four slots: the skin as a nine-grid with the margin, the title in the given colours (GDI+
    // and GDI), moved by one pixel in the pressed slot; the text rectangle is used by GDI+ when asked.
    void RenderSkinnedSlots(HDC& hdc, int margin, const Gdiplus::Color plusColors[4],
                            const COLORREF gdiColors[4], bool useTextRect);
    // Renders the four slots of the image buttons: each skin frame unscaled at its slot's top-left corner,
    // the icon's first frame centred on it.
    void RenderImageSlots(HDC& hdc);
    // The hover-and-press steps shared by the subclasses; TRUE when the state changed.
    BOOL MoveButton(CPoint pt);
    BOOL PressButton(CPoint pt);

    int m_state;
    int m_frameSize;
    Gdiplus::Image* m_pIconImage;
    int m_iconWidth;
    int m_iconHeight;
    int m_iconFrames;
    CRect m_rcText;
};

class VEXIL_API CImageButton : public MButton {
public:
    CImageButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                 BOOL bEnabled = TRUE);

    // Where the hover bubble points (1 right of the button, 2 left of it); 0: no bubble.
    void SetAlrBladderMode(AIRBLADDER_MODE mode) { m_airBladderMode = mode; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;

    AIRBLADDER_MODE m_airBladderMode;
};

// An image button that keeps sending MNC_REPEAT while held, each more than 300 ms after the press or the
// previous repeat, on the first multimedia tick after that time (see the tick rules above).
class VEXIL_API LongPressButton : public MButton {
public:
    LongPressButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr,
                    BOOL bVisible = TRUE, BOOL bEnabled = TRUE);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // Runs on the multimedia-timer thread.
    BOOL OnControlTimer() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

    DWORD m_lastTick;
};

// A radio member: a click checks it and unchecks every other "MButton2" or "MComboBox2" of the same group
// name (default "MouseFunction") in its list (its parent's children, or the window's top-level controls).
class VEXIL_API MButton2 : public MButton {
public:
    MButton2(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);

    // The library's own "MButton2" text: the group rule matches members by this pointer.
    const wchar_t* GetClassNameW() const override;
    int GetCheck() const { return m_bCheck; }
    // Only while enabled; a change resets the group and repaints. Returns the check.
    int SetCheck(int check);
    // Sets the check whether enabled or not; resets nobody.
    void SetControlCheck(int check);
    // Unchecks the other members of the group; FALSE without a parent.
    BOOL ResetGroupCheck();
    CString GetGroupName() const { return m_strGroupName; }
    // Null sets the empty name; takes effect at the next reset.
    void SetGroupName(const wchar_t* name);
    BOOL SetControlFocus(BOOL bFocus) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

    BOOL m_bCheck;
    CString m_strGroupName;
    BOOL m_bFocus;
};

// A toggle: each click inverts its check; it shows its pressed frame while checked.
class VEXIL_API MButton3 : public MButton {
public:
    MButton3(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);

    int GetCheck() const { return m_bCheck; }
    // While enabled: stores a different check and repaints. Returns the check.
    int SetCheck(int check);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

    BOOL m_bCheck;
};

} // namespace DUI
