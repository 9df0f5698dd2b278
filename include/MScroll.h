#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"
#include "MImageList.h"

namespace DUI {

// The scroll-bar model: a range, a position, a page and a line step, and the thumb rectangle computed from
// them. Positions run from 0 to the range; a page of 0 is computed from the bar's length. A bar whose page
// is not smaller than its range is inactive: it draws no thumb and takes no mouse input.
class VEXIL_API MScroll : public MControlFont {
public:
    MScroll(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~MScroll() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    // End buttons (children with ids 4 to 7) report here: a click on the start button (4 or 6) moves the
    // thumb back by the line step, one on the end button (5 or 7) forward. Returns 0.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;

public:
    // --- virtual operations added to MControlFont's, in table order ---
    // Moves the thumb by delta pixels; returns the distance moved.
    virtual int MoveRange(int delta);
    // Recomputes page, thumb and activity from the fields; returns the position.
    virtual int SetRange();
    // The same with the position measured against range minus the bar's length.
    virtual int SetRangeEx();

    // --- public operations (1 unless said otherwise) ---
    int SetScrollCurrentPos(int pos);
    int SetScrollCurrentPosEx(int pos);
    int SetScrollMaxRange(int range);
    int SetScrollSize(int page, int line);
    int SetScrollInfo(int range, int pos, int page, int line);
    // Puts the position where the thumb ends at the end of the track; the thumb is not recomputed.
    int SetScrollFinalPos();
    // Moves the position by rows line steps, clamped to 0 .. range; TRUE when it changed. No notification.
    BOOL ScrollRow(int rows);
    int GetScrollMaxRange() const { return m_nMaxRange; }
    int GetScrollCurrentPos() const { return m_nCurrentPos; }
    int GetScrollPageSize() const { return m_nPageSize; }
    int GetScrollLineSize() const { return m_nLineSize; }
    BOOL IsAutoPage() const { return m_bAutoPage; }
    BOOL IsActive() const { return m_bActive; }
    int GetThumbState() const { return m_nThumbState; }
    CRect GetThumbRect() const { return m_rcThumb; }
    // TRUE while the bar notifies a move that it made itself.
    BOOL IsChangeing() const { return m_bChangeing; }

protected:
    // Shared by both bars; vertical selects the axis (y, top and bottom, or x, left and right).
    int ThumbLength(bool vertical) const;
    int RecalcThumb(bool vertical, bool measureAgainstEnd, bool clampToEnd);
    int MoveThumb(bool vertical, int delta);
    BOOL TrackMouseMove(bool vertical, int& dragAnchor, CPoint pt);
    BOOL TrackLButtonDown(bool vertical, int& dragAnchor, CPoint pt);
    BOOL TrackLButtonUp(int& dragAnchor, CPoint pt);
    // Loads the skin from the manager's cache and sets the frame size from the image.
    BOOL LoadSkin(ImgResInfo* info, int nFrames, int widthDivisor, int heightDivisor);

    int m_nThumbState; // 0 normal, 1 mouse over the thumb, 2 thumb being dragged
    BOOL m_bMouseIn;
    BOOL m_bActive;
    int m_nArrowSize; // length of an end button at each end of the track
    int m_nMaxRange;
    int m_nCurrentPos;
    int m_nPageSize; // in position units; 0 means computed from the bar's length
    int m_nLineSize;
    CRect m_rcThumb; // in the coordinates of the bar's parent
    BOOL m_bAutoPage;
    BOOL m_bChangeing;
};

// The vertical bar: a dark column with the thumb in the accent colour.
class VEXIL_API CScrollVertical : public MScroll {
public:
    CScrollVertical(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~CScrollVertical() override;

    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    // The skin from the library's own module (resource) or from the skin folder (file).
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    int MoveRange(int delta) override;
    int SetRange() override;
    int SetRangeEx() override;

protected:
    // Draws the column of the skin that starts at source x = src into rc: 6 pixels at the top, the
    // stretched middle, 6 pixels at the bottom.
    void DrawRange(HDC& hdc, CRect rc, int src);

    int m_nDragAnchor; // the mouse y at the last drag step; -1 when no drag is under way
};

// The horizontal bar: a thin line with a thumb drawn from the skin.
class VEXIL_API CScrollHorizontal : public MScroll {
public:
    CScrollHorizontal(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~CScrollHorizontal() override;

    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    BOOL SetImage(UINT resId, CString type, int nFrames) override;
    BOOL SetImage(const wchar_t* file, int nFrames) override;
    int MoveRange(int delta) override;
    int SetRange() override;

protected:
    // Draws the skin row that starts at source y = src into rc: 6 pixels at the left, the stretched
    // middle, 6 pixels at the right.
    void DrawRange(HDC& hdc, CRect rc, int src);

    int m_nDragAnchor; // the mouse x at the last drag step; -1 when no drag is under way
};

} // namespace DUI
