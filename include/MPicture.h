#pragma once

// Text and pictures. MText is a label (one line with an ellipsis, or word-wrapped). MPicture draws an image
// it owns in one of the show modes of enumShowMode; CPhotoFrame draws an owned photo with an owned overlay
// strip that follows the mouse; CSliderPicture slides an owned picture into view on multimedia ticks and then
// hides itself; CGifPicture plays a multi-frame image (an animated GIF) from the manager's image cache on
// ticks.
//
// Ticks. The application registers a ticking picture with AddMTimer and starts the manager's SetMTimer; the
// ticks run on the multimedia-timer thread and ask for repaints from there. Image frames of a CGifPicture are
// selected only on the window's thread, right before drawing (the cached image may be shared by several).
#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"
#include "MEnums.h"

namespace DUI {

class VEXIL_API MText : public MControlFont {
public:
    // Created disabled and responding: a label takes no clicks of its own.
    MText(MObject* pParent, UINT uID, CRect rc, const wchar_t* text = nullptr, BOOL bVisible = TRUE);
    ~MText() override;

    // Word-wrapped over several lines (a GDI text block is then centred vertically). No redraw.
    void EnableMultiLine(BOOL bMultiLine) { m_bMultiLine = bMultiLine; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlRect(CRect rc) override;

    BOOL m_bMultiLine;
};

class VEXIL_API MPicture : public MControlFont {
public:
    MPicture(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~MPicture() override;

    // Loads the picture (owned) from the skin folder, replacing the one held, and re-renders. FALSE (nothing
    // changes) for frames below 1; FALSE with no picture left when the file does not load.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    // The same from the application's resources; a failed load leaves the old pixels until the next
    // re-render.
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    // FALSE when nothing changes (the same mode, and for mode 3 the same corner size); else re-renders.
    BOOL SetShowMode(enumShowMode mode, int param);
    // Selects mode 4 with the four margins (left, top, right, bottom) and re-renders.
    BOOL SetShowModeMID(int m1, int m2, int m3, int m4);
    // The source rectangle of mode 5; stored only.
    void SetCustomRect(CRect rc) { m_customRect = rc; }
    enumShowMode GetShowMode() const { return m_showMode; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

    enumShowMode m_showMode;
    int m_cornerSize;
    int m_midMargins[4];
    CRect m_customRect;
};

class VEXIL_API CPhotoFrame : public MControlFont {
public:
    CPhotoFrame(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~CPhotoFrame() override;

    // The overlay strip (owned; frames normal, hover, pressed). No repaint. FALSE for frames below 1 or an
    // image that does not load.
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    // The photo (owned), drawn in the show mode. No repaint.
    BOOL SetPhotoFrame(const wchar_t* file, int nFrames);
    BOOL SetPhotoFrame(UINT resId, CString type, int nFrames);
    BOOL SetShowMode(enumShowMode mode, int param);
    BOOL SetShowModeMID(int m1, int m2, int m3, int m4);
    // 0 normal, 1 hover, 2 pressed.
    int GetState() const { return m_state; }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

    Gdiplus::Image* m_pPhoto;
    int m_photoWidth;
    int m_photoHeight;
    int m_state;
    enumShowMode m_showMode;
    int m_cornerSize;
    int m_midMargins[4];
};

class VEXIL_API CSliderPicture : public MControlFont {
public:
    CSliderPicture(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~CSliderPicture() override;

    void InitControl(PaintManager* pManager) override;
    // The picture that slides in (owned). No repaint.
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    BOOL SetShowMode(enumShowMode mode, int param);
    BOOL SetShowModeMID(int m1, int m2, int m3, int m4);
    // Starts (or stops) a run in the direction of mode; changes nothing while disabled. Returns the run flag.
    // The control shows the picture while running and hides itself at the first paint after the run.
    BOOL SetRun(BOOL bRun, SLIDER_MODE mode);
    BOOL IsRunning() const;
    int GetPosition() const;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // Runs on the multimedia-timer thread: one step per tick, at least 1 pixel, stopping at the end.
    BOOL OnControlTimer() override;

    enumShowMode m_showMode;
    int m_cornerSize;
    int m_midMargins[4];
    SLIDER_MODE m_sliderMode;
    int m_tickCount;
    int m_ticksPerStep;
    int m_position;
    int m_endPosition;
};

class VEXIL_API CGifPicture : public MControlFont {
public:
    CGifPicture(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~CGifPicture() override;

    // The image from the manager's cache (not owned). FALSE without a manager or when it does not load.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    using MControlFont::SetImage;
    // Runs or stops the animation from frame; FALSE (nothing changes) for an image of at most one frame.
    // A frame outside the image selects nothing.
    BOOL SetRunState(BOOL bRun, int frame);
    // Runs while the mouse is over the control, from frame 0 at each move inside.
    void SetMouseMoveActive(bool active) { m_bMouseMoveActive = active; }
    int GetFrameCount() const { return m_frameCount; }
    int GetCurrentFrame() const;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // Runs on the multimedia-timer thread: the frame advances every fifth tick.
    BOOL OnControlTimer() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;

    // Counts the frames of the image's first frame dimension (0 without one, and the image is dropped).
    void OnSetImage(Gdiplus::Image* image);
    BOOL IsAnimate() const { return m_frameCount > 1; }
    // Selects frame index when the image has it; window's thread only.
    void SelectActiveFrame(int index);
    void ActiveNextFrame();

    int m_frameCount;
    int m_nextFrame;
    GUID m_frameDimension;
    int m_curFrame;
    bool m_bMouseMoveActive;
    int m_tickCount;
};

} // namespace DUI
