#pragma once

// Progress bars and the level meter. MProgress is a horizontal bar (an image bar from two cached images, a
// 14-pixel two-frame strip through SetImage, or a plain line and fill) that can run by itself as a busy
// indicator, looping from 0 to its maximum; MProgress2 runs once from its construction and stops full.
// MLevelCtrl shows a level as a row of segments and lets a click pick one (MNC_CLICKED, wParam = the level).
//
// Ticks. A running bar steps on the multimedia-timer thread (the application registers it with AddMTimer
// and starts the manager's SetMTimer), one step every three ticks, and asks for its re-render from there.
#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"

namespace DUI {

class VEXIL_API MProgress : public MControlFont {
public:
    MProgress(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~MProgress() override;

    // The image bar's images from the manager's cache (not owned); false without a manager or when the
    // image does not load (the previous one stays).
    bool SetBackGroundImage(CString file);
    bool SetBackGroundImage(UINT resId);
    bool SetForeGroundImage(CString file);
    bool SetForeGroundImage(UINT resId);
    // While enabled: values above the maximum are the maximum, negative values are ignored. Returns the
    // value.
    int SetProgress(int value);
    // While enabled: runs or stops, from value when it lies in 0..maximum. Returns the run flag.
    int SetRun(int run, int value);
    int GetProgress() const;
    int GetMaxProgress() const { return m_maxProgress; }
    // A maximum of 0 or less draws no fill. A running bar under a lowered maximum is taken as reached.
    void SetMaxProgress(int maximum) { m_maxProgress = maximum; }
    void EnableShowText(BOOL show) { m_bShowText = show; }
    BOOL IsRunning() const;

protected:
    // Runs on the multimedia-timer thread.
    BOOL OnControlTimer() override;
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // At the maximum a looping bar starts again at 0; MProgress2 stops full.
    virtual bool LoopsAtMaximum() const { return true; }

    int m_progress;
    int m_maxProgress;
    int m_tickCount;
    int m_ticksPerStep;
    int m_imageMargin;
    BOOL m_bShowText;
    int m_barHeight;
    Gdiplus::Color m_crLine;
    Gdiplus::Color m_crFill;
    Gdiplus::Image* m_pBackImage;
    int m_backWidth;
    int m_backHeight;
    Gdiplus::Image* m_pForeImage;
    int m_foreWidth;
    int m_foreHeight;
};

// The bar that runs once: running from construction, it stops at its maximum with its run flag clear.
class VEXIL_API MProgress2 : public MProgress {
public:
    MProgress2(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~MProgress2() override;

protected:
    bool LoopsAtMaximum() const override { return false; }
};

class VEXIL_API MLevelCtrl : public MControlFont {
public:
    MLevelCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~MLevelCtrl() override;

    // Clamped into the range; a change re-renders.
    void SetLevelValue(int value);
    // Stored as given (the level is not clamped again); a range with max below min, or more segments than
    // an int holds, draws no segments and takes no clicks.
    void SetRangeValue(int minimum, int maximum);
    int GetLevelValue() const { return m_level; }

protected:
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    void DrawControl(HDC& hdc, CRect rcPaint) override;

    int m_level;
    int m_minLevel;
    int m_maxLevel;
    int m_segmentHeight;
    BOOL m_bShowText;
};

} // namespace DUI
