#pragma once

#include <windows.h>

#include "MControlFont.h"
#include "MScroll.h"

namespace DUI {

// The container control. It owns a vertical and a horizontal scroll bar as its children MID_VSCROLL (1) and
// MID_HSCROLL (2), takes its content extent from its other children, translates mouse points for those
// children by the content offset that the bars select (the bars themselves get untranslated points),
// scrolls with the wheel, passes its children's notifications on to its parent and builds children from
// class names. It draws nothing itself and neither moves nor clips its children when drawing: classes that
// draw scrolled content of their own read the offset with GetVerticalContentOffset and
// GetHorizontalContentOffset.
class VEXIL_API MPanel : public MControlFont {
public:
    MPanel(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~MPanel() override;

    // --- MObject / MControl operations overridden ---
    // Calls the panel's own OnMessage with the same values.
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;
    // A child's repaint request: re-renders the sender (and the later children it overlaps) and
    // invalidates the panel's whole rectangle. Nothing is passed to the parent.
    LONG OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) override;
    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    BOOL OnMousePointChange(CPoint& pt) override;
    BOOL OnCheckMouseResponse(UINT nFlags, CPoint pt) override;
    // Offers a raw window message to the children while the panel is visible; TRUE when one took it.
    LONG OnWindowMessage(UINT msg, UINT wParam, LONG lParam) override;
    // Passes the notification unchanged to the parent's OnBaseMessage and returns its answer.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlVisible(BOOL bVisible) override;
    void SetControlWndVisible(BOOL bVisible) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlTimer() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDblClk(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;
    BOOL OnControlRButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlRButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlRButtonDblClk(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

public:
    // --- virtual operations added to MControlFont's, in table order ---
    // CreateControl with kind 0 (the panel's areas) and the panel as parent.
    virtual MControl* CreateArea(const wchar_t* name, UINT id, CRect rc, const wchar_t* text = nullptr,
                                 int nFirst = TRUE, int nSecond = TRUE);
    // The panel's class-name factory: kind 0 appends the new control to the panel's areas, kind 1 to its
    // children, any other kind nowhere (the caller then owns it). Null for an empty or unknown name.
    virtual MControl* CreateControl(UINT nKind, MObject* pParent, const wchar_t* name, UINT id, CRect rc,
                                    const wchar_t* text = nullptr, int nFirst = TRUE, int nSecond = TRUE);
    // CreateControl with kind 1 and the panel as parent.
    virtual MControl* CreateControl(const wchar_t* name, UINT id, CRect rc, const wchar_t* text = nullptr,
                                    int nFirst = TRUE, int nSecond = TRUE);

protected:
    virtual BOOL OnControlKeyUp(UINT vk, UINT nRepeat, UINT nModifier);

public:
    MControl* GetScrollVertical() const { return m_pScrollVertical; }
    MControl* GetScrollHorizontal() const { return m_pScrollHorizontal; }
    // The content extent; the bars follow at the next SetRect.
    void SetVirtualHeight(int height) { m_nVirtualHeight = height; }
    void SetVirtualWidth(int width) { m_nVirtualWidth = width; }
    int GetVirtualHeight() const { return m_nVirtualHeight; }
    int GetVirtualWidth() const { return m_nVirtualWidth; }
    void SetEnableScroll(BOOL bEnable) { m_bEnableScroll = bEnable; }
    BOOL GetEnableScroll() const { return m_bEnableScroll; }
    // Depth first over the children (each child, then its own descendants), then over the areas.
    MControl* GetControl(UINT id);

    // The content offset that the bars select: (content extent - panel extent) x position / range, 0 when
    // the content fits inside the panel in that direction or the bar's range is not positive.
    LONGLONG GetVerticalContentOffset() const;
    LONGLONG GetHorizontalContentOffset() const;

protected:
    // Places a bar child in rc: MID_VSCROLL along the right edge, MID_HSCROLL along the bottom, each
    // m_nScrollWidth thick (its repaint request climbs back here). FALSE for any other child.
    BOOL PlaceScrollBar(MControl* child, const CRect& rc);
    // PlaceScrollBar for each child, walked outside the child lock.
    void PlaceScrollBars(const CRect& rc);

    BOOL m_bInitialized;                    // the panel has a manager
    int m_nVirtualHeight;                   // content height in pixels
    int m_nVirtualWidth;                    // content width in pixels
    CScrollVertical* m_pScrollVertical;     // child MID_VSCROLL, owned through the child list
    CScrollHorizontal* m_pScrollHorizontal; // child MID_HSCROLL, owned through the child list
    int m_nScrollWidth;                     // thickness of both bars
    LONGLONG m_nScrollOffset; // vertical content offset kept by classes that draw their own rows
    BOOL m_bEnableScroll;     // wheel scrolling and point translation are on
};

} // namespace DUI
