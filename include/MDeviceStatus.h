#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"

namespace DUI {

// Small controls that show a device's state:
//  - BatteryCtrl: a battery gauge: the shell (the control's skin image), one to four level segments cut
//    from a segment image, a red bar when the battery is low, and a charging icon beside the shell. While
//    charging it animates its segments on multimedia ticks once the application registers it with
//    AddMTimer (PaintManager::SetMTimer must run). Its animation repaints are then asked for on the timer
//    thread (it sends no notifications there); SetBatteryInfo may be called from any thread.
//  - CDeviceCtrl: a device tile (picture above the name) or row (picture left, name right on a tinted
//    band) that reacts to the mouse only while the device is connected: MNC_PRESSED and MNC_CLICKED.
//  - CDeviceState: a state badge: the skin image stretched over the control with the title on it; in
//    GDI-text mode it fits its width to the title (measured + 30 px) in one extra paint.

class VEXIL_API BatteryCtrl : public MControlFont {
public:
    BatteryCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~BatteryCtrl() override;

    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // Runs on the multimedia-timer thread: one animation step every fifth tick while charging and visible.
    BOOL OnControlTimer() override;

public:
    // The shell from the skin folder at its natural size (the frame count is not used); FALSE when it does
    // not load. No repaint.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    using MControlFont::SetImage;
    // The level-segment and charging images from the skin folder; returns 1 whether or not they load.
    int SetBatteryIcon(CString segmentFile, CString chargeFile);
    // Level in percent and charge state (1: charging); repaints only when either changed.
    void SetBatteryInfo(int level, int chargeState);

protected:
    Gdiplus::Image* m_levelImage;
    int m_levelImageWidth;
    int m_levelImageHeight;
    Gdiplus::Image* m_chargeImage;
    int m_chargeImageWidth;
    int m_chargeImageHeight;
    // Shared with the timer thread: read and written with interlocked operations only.
    volatile LONG m_level;
    volatile LONG m_chargeState;
    volatile LONG m_animLevel;
    volatile LONG m_tickCount;
    const int m_ticksPerStep;

private:
    Gdiplus::Image* m_ownedShell; // the shell this gauge loaded itself (m_pImage may be a cached one)
};

class VEXIL_API CDeviceCtrl : public MControlFont {
public:
    CDeviceCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~CDeviceCtrl() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    // The picture from the path itself (not the skin folder), nFrames frames side by side. FALSE, with the
    // old picture kept, for a frame count below 1; FALSE without a picture when the file does not load.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    using MControlFont::SetImage;
    void SetBackColor(Gdiplus::Color color); // no repaint
    // 0: not connected (inert, grey name); other values: connected.
    void SetDeviceStatus(int status);
    // 0: tile, 1: row.
    void SetShowMode(int mode);

protected:
    Gdiplus::Color m_backColor;
    int m_deviceStatus;
    int m_showMode;
    int m_mouseState; // 0 normal, 1 hovered, 2 pressed

private:
    void DrawFrame(Gdiplus::Graphics& g, int x0, int offset);
    Gdiplus::Image* m_ownedPicture;
};

class VEXIL_API CDeviceState : public MControlFont {
public:
    CDeviceState(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                 BOOL bEnabled = TRUE);
    ~CDeviceState() override;

    // GDI-text mode: the title is drawn with GDI and the badge fits its width to it.
    void SetGDIText(BOOL bGDIText) { m_bGDIText = bGDIText; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
};

} // namespace DUI
