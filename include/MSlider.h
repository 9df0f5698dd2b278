#pragma once

// The sliders: a thumb dragged along a horizontal track picks an integer between a minimum and a maximum.
// MSlider is the general slider (accent fill up to the thumb, optional value text), LightSlider divides its
// track into one bucket per value and draws tick marks, DPISlider is the resolution slider with a fixed
// 756-pixel track from x 80, a scale of lines, two end labels and a skin background.
//
// An application creates one with `new` or the factories ("MSlider", "LightSlider", "DPISlider"), adds it
// to a window and calls SetImage once it has joined, which also registers it for multimedia ticks: while
// the thumb is dragged, the slider follows the cursor on the tick even when no mouse message arrives. The
// window must run a multimedia timer (PaintManager::SetMTimer); the library never starts one.
//
// Threads. MNC_POSCHANGED comes from the window's thread (mouse moves, presses) or from the multimedia-timer
// thread (the drag poll). A handler reached on the timer thread holds up the window's thread while it runs
// (removing any control waits for the tick): it must not wait for the window's thread (no SendMessage to the
// window, no modal loop), must not create windows and must not add or remove controls. It posts a message
// to the window instead and does the work there. MNC_CLICKED (the release) always comes from the window's
// thread, after the last move: GetProgress then gives the final value.

#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "MControlFont.h"

namespace DUI {

class RetainedSprite;

class VEXIL_API MSlider : public MControlFont {
public:
    MSlider(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~MSlider() override;

protected:
    void SetControlRect(CRect rc) override;
    // The drag poll, on the multimedia-timer thread: at most every 60 ms the thumb moves to the cursor.
    BOOL OnControlTimer() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    using MControlFont::SetImage;
    // Registers the slider for multimedia ticks (once more at every call); FALSE without a manager or image.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    // The thumb image's frame width insets the track at the next SetRect; the image itself is not drawn.
    BOOL SetThumbImage(const wchar_t* file);
    // Returns the offset from the minimum; a value below the minimum changes nothing. No notification.
    int SetProgress(int value);
    // Moves the thumb under the point, notifying MNC_POSCHANGED when the value changes; returns the offset
    // from the minimum (0 for an empty range or track).
    int MoveThumbPos(CPoint pt);
    int GetProgress();
    void SetMinProgress(int value);
    void SetMaxProgress(int value);
    int GetMinProgress() const { return m_minProgress; }
    int GetMaxProgress() const { return m_maxProgress; }
    // The divisor of the shown value.
    void SetScale(int scale) { m_nScale = scale; }
    void SetShowText(BOOL bShow) { m_bShowText = bShow; }
    // A re-render that does not come from a thumb move renders the still part (what does not move with
    // the thumb) again too.
    void SetUpdate(BOOL bUpdate, DWORD dwParam) override;

protected:
    // --- the geometry each form defines (client coordinates) ---
    // The track's left end and width.
    virtual void GetTrack(int& left, int& width) const;
    // The value the x position picks on the track, before clamping.
    virtual LONGLONG PickValue(int x, int left, int width, int range) const;
    // Places m_thumbRect for m_value.
    virtual void PlaceThumb();

    // The re-render request after the thumb moved (any thread): a change of the thumb alone.
    virtual void RenderMovedThumb();
    // Runs change (which asks for a re-render) as a change of the thumb alone: the still part is kept.
    template <class Change> void AsThumbChange(Change change) {
        SetThumbMover(::GetCurrentThreadId());
        change();
        SetThumbMover(0);
    }
    void SetThumbMover(DWORD thread);
    // Computes and stores the value for pt under the slider's lock; TRUE when it changed.
    bool StoreThumbValue(CPoint pt, int& value, int& reported);
    // The thumb's distance from the track's start for value: 0 for an empty range or track.
    static int ThumbOffset(int width, int value, int range);
    // The value text: "%s%d%s" of the title, the scaled value and "%" for a maximum of exactly 100.
    CString GetValueText() const;
    // The still part into slot 1 of the retained bitmap (w x h slots): the dark track and the ticks; into
    // slot 2 the same with the accent fill over the whole track.
    void DrawStillTrack(Gdiplus::Graphics& g, int w, int h);
    // Slot 0 made from the still slots for the thumb (relative to the control): the filled track up to
    // the thumb's centre, the empty one after it, and the thumb laid over them.
    void ComposeThumb(int w, int h, const CRect& thumb, bool validRange);
    // How much earlier than the far end the dark track stops.
    virtual int TrackEndInset() const;
    // Marks drawn in the track's colour after the track.
    virtual void DrawTicks(Gdiplus::Graphics& g, const Gdiplus::Color& color, int w, int h);

    int m_state;
    int m_value;
    int m_minProgress;
    int m_maxProgress;
    int m_thumbWidth;
    int m_thumbHeight;
    int m_nScale;
    CRect m_trackRect;
    CRect m_thumbRect;
    BOOL m_bShowText;
    Gdiplus::Image* m_thumbImage;
    int m_thumbImageWidth;
    int m_thumbImageHeight;
    DWORD m_lastTick;
    // Taken by the drag poll, the mouse handlers and the drawing for the value and the geometry; a leaf:
    // nothing else is taken, no other control runs and nothing is notified while it is held.
    mutable CRITICAL_SECTION m_csSlider;
    // The still part is kept while only the thumb moves; its key names what it was drawn with.
    BOOL m_bStillStale;
    CString m_strStillKey;
    DWORD m_dwThumbMover; // the thread whose thumb move asks for the current re-render, else 0
    std::unique_ptr<RetainedSprite> m_thumbSprite; // the round thumb, drawn once per size and colour
};

// The slider whose track falls into one bucket per value, with a tick mark for each.
class VEXIL_API LightSlider : public MSlider {
public:
    LightSlider(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~LightSlider() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    LONGLONG PickValue(int x, int left, int width, int range) const override;
    int TrackEndInset() const override;
    void DrawTicks(Gdiplus::Graphics& g, const Gdiplus::Color& color, int w, int h) override;
};

// The resolution slider: range 1 to 520, a fixed track 756 px long from x 80 (the control needs about
// 910 px), a scale, the labels "100" and "26000" at its ends and a skin background; its thumb is the image
// given to SetImage. The wheel over it scrolls nothing.
class VEXIL_API DPISlider : public MSlider {
public:
    DPISlider(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, BOOL bEnabled = TRUE);
    ~DPISlider() override;

protected:
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void GetTrack(int& left, int& width) const override;
    void PlaceThumb() override;

public:
    // The thumb, one frame. Registers for ticks as MSlider's does.
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    // The background from the skin folder, drawn as a nine-grid; FALSE (and no background) on failure.
    BOOL SetBkgImage(const wchar_t* file);
    void SetDPIDesc(CString minText, CString maxText);
    // Moves the scale lines and labels at the next placement and drawing.
    void SetScaleValue(float scale);

protected:
    // Renders the still part (background, scale, labels) into the control's second retained bitmap.
    void RenderStillPart(HDC& hdc, int w, int h);

    float m_scale;
    CString m_strMinDesc;
    CString m_strMaxDesc;
    Gdiplus::Image* m_pBkgImage;
    int m_bkgWidth;
    int m_bkgHeight;
};

} // namespace DUI
