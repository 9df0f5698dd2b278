#pragma once

// Stand-alone push buttons with the four states of MButton (normal, hover, pressed, disabled), each its own
// kind: CTextButton (text only, a colour per state), CIconButton (skin, icon and title in rectangles of
// their own), CTimerButton (counts ten seconds down in its title, then clicks itself), CHelpButton (a
// picture that shows its title in the speech bubble while hovered), UpgradeButton (an upgrade badge) and
// DownloadButton (a percentage bar while a download runs).
//
// Notifications (the parent's OnBaseMessage with the button's id, zero parameters): MNC_PRESSED on a press,
// MNC_CLICKED on a release over the button after its press (CTextButton before its repaint, the others
// after). CHelpButton sends nothing.
//
// Ticks. A running CTimerButton asks for its repaints and sends its last MNC_CLICKED on the multimedia-timer
// thread (the application registers it with AddMTimer and starts the manager's SetMTimer). A handler of that
// code must not wait for the window's thread (no SendMessage to the window, no modal loop), which may be
// waiting for the lock the tick holds, nor create windows or add or remove controls: it posts to the window
// instead (MDialog::DoOK posts). It may call SetRun(TRUE) to start a new count.
#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"

namespace DUI {

class VEXIL_API CTextButton : public MControlFont {
public:
    CTextButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                BOOL bEnabled = TRUE);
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

    int m_state;
    Gdiplus::Color m_hoverTextColor;
    Gdiplus::Color m_pressedTextColor;
    Gdiplus::Color m_disabledTextColor;
};

class VEXIL_API CIconButton : public MControlFont {
public:
    CIconButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                BOOL bEnabled = TRUE);
    ~CIconButton() override;

    void SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                            Gdiplus::Color disabled);
    // As MButton::SetIconImage: the button owns the icon.
    BOOL SetIconImage(const wchar_t* file, int frames);
    // Where the title and the icon go inside each frame; no repaint.
    void SetTextRect(CRect text, CRect icon);
    void SetFrameSize(int size) { m_frameSize = size; }
    int GetState() const { return m_state; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlSetCursor(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    int m_state;
    int m_frameSize;
    Gdiplus::Image* m_pIconImage;
    int m_iconWidth;
    int m_iconHeight;
    int m_iconFrames;
    CRect m_rcText;
    CRect m_rcIcon;
    Gdiplus::Color m_hoverTextColor;
    Gdiplus::Color m_pressedTextColor;
    Gdiplus::Color m_disabledTextColor;
};

// Shows "title(Ns)" while running, N counting 10 down to 0; on the first tick after ten seconds it clicks
// itself once (MNC_CLICKED on the timer thread, see above) and stops. A click or SetRun(FALSE) stops it.
class VEXIL_API CTimerButton : public MControlFont {
public:
    CTimerButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                 BOOL bEnabled = TRUE);

    BOOL SetControlFocus(BOOL bFocus) override;
    // Starts (TRUE) or stops the count; changes nothing while disabled. Returns the run flag.
    BOOL SetRun(BOOL bRun);
    BOOL IsRunning() const;
    void SetFrameSize(int size) { m_frameSize = size; }
    int GetState() const { return m_state; }
    // The title as shown now ("Retry(9s)" while running).
    CString GetShownText() const;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    // Runs on the multimedia-timer thread; re-renders when the shown count changes.
    BOOL OnControlTimer() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    int m_state;
    int m_frameSize;
    DWORD m_startTick;
    DWORD m_refreshTick;
};

class VEXIL_API CHelpButton : public MControlFont {
public:
    CHelpButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                BOOL bEnabled = TRUE);

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // Inside: the bubble with the title, owned by this id. Outside: hides the bubble this id showed (any
    // bubble for id 0).
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
};

class VEXIL_API UpgradeButton : public MControlFont {
public:
    UpgradeButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                  BOOL bEnabled = TRUE);
    // Not 0: the badge "1" shows in the top-right corner in every state. A change re-renders.
    void SetUpgradeStatus(int status);
    int GetUpgradeStatus() const { return m_upgradeStatus; }
    int GetState() const { return m_state; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    int m_state;
    int m_frameSize;
    int m_upgradeStatus;
};

// A skin button (frame 0 the track, frame 1 the bar in progress mode) that shows a percentage bar and
// "N%" while its progress is above 0; clicks still notify then.
class VEXIL_API DownloadButton : public MControlFont {
public:
    DownloadButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                   BOOL bEnabled = TRUE);
    ~DownloadButton() override;

    BOOL SetIconImage(const wchar_t* file, int frames);
    void SetTextRect(CRect rc) { m_rcText = rc; }
    void SetFrameSize(int size) { m_frameSize = size; }
    // A change re-renders; 0 or below shows the button again. Above 100 the bar is full.
    void SetDownloadProcess(int percent);
    int GetState() const { return m_state; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

    int m_state;
    int m_frameSize;
    Gdiplus::Image* m_pIconImage;
    int m_iconWidth;
    int m_iconHeight;
    int m_iconFrames;
    CRect m_rcText;
    int m_progress;
};

} // namespace DUI
