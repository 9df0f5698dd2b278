/*
 * Turns a position within a range into a draggable thumb on a vertical or horizontal bar, and
 * thumb movement back into a position. The base holds range, page, position and thumb rectangle,
 * while the two bars supply the axis and the drawing. SetScrollInfo, for one, goes through
 * SetRange to RecalcThumb, which derives m_rcThumb and m_bActive. Mouse input runs the other way:
 * the Track methods call MoveRange, and MoveThumb shifts m_rcThumb, computes the position from it
 * and sends MNC_POSCHANGED. Clearing m_bUpdate makes the next DrawControl render the retained
 * bitmap again.
 */
#include "MScroll.h"

#include <algorithm>

#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "VexilResources.h"

namespace DUI {

namespace {

// Child ids of optional end buttons laid out by a bar: left, right, top, bottom.
enum : UINT { kEndButtonLeft = 4, kEndButtonRight = 5, kEndButtonTop = 6, kEndButtonBottom = 7 };

// Edge pieces of the skin that the bars keep unstretched.
constexpr int kSkinEdge = 6;

constexpr DWORD kTrackColor = 0xFF141414;
constexpr DWORD kHorizontalLineColor = 0xC8141414;

// The thumb arithmetic is one-dimensional: Start, End and Along pick the y coordinate for a
// vertical bar and x for a horizontal one, and Span turns a pair of results back into a rectangle.
int Start(const CRect& rc, bool vertical) {
    return vertical ? rc.top : rc.left;
}

int End(const CRect& rc, bool vertical) {
    return vertical ? rc.bottom : rc.right;
}

int Along(CPoint pt, bool vertical) {
    return vertical ? pt.y : pt.x;
}

// The part of rc between a and b along the axis, full width across it.
CRect Span(const CRect& rc, bool vertical, int a, int b) {
    return vertical ? CRect(rc.left, a, rc.right, b) : CRect(a, rc.top, b, rc.bottom);
}

} // namespace

// ---- MScroll ----

MScroll::MScroll(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MControlFont(pParent, uID, rc, L"", bVisible, TRUE, TRUE), m_nThumbState(0), m_bMouseIn(FALSE),
      m_bActive(FALSE), m_nArrowSize(0), m_nMaxRange(1000), m_nCurrentPos(0), m_nPageSize(0), m_nLineSize(10),
      m_rcThumb(), m_bAutoPage(FALSE), m_bChangeing(FALSE) {}

MScroll::~MScroll() = default;

void MScroll::DrawControl(HDC&, CRect) {}

LONG MScroll::OnMessage(UINT id, UINT code, UINT, LONG) {
    if (code != MNC_CLICKED)
        return 0;
    // MoveRange takes pixels of thumb travel, so one click on an end button shifts the thumb by
    // m_nLineSize pixels, 10 by default, or by less when the track ends sooner.
    if (id == kEndButtonLeft || id == kEndButtonTop)
        MoveRange(-m_nLineSize);
    else if (id == kEndButtonRight || id == kEndButtonBottom)
        MoveRange(m_nLineSize);
    return 0;
}

void MScroll::SetControlRect(CRect rc) {
    MControlFont::SetControlRect(rc);
    // Must come before the loop: it recomputes m_bActive for the new size, and the end buttons are
    // shown or hidden by that flag.
    SetRange();
    const int a = m_nArrowSize;
    EnterCriticalSection(&m_csControls);
    for (MControl* child : m_controls) {
        CRect place;
        switch (child->GetControlID()) {
        case kEndButtonLeft:
            place = CRect(rc.left, rc.top, rc.left + a, rc.bottom);
            break;
        case kEndButtonRight:
            place = CRect(rc.right - a, rc.top, rc.right, rc.bottom);
            break;
        case kEndButtonTop:
            place = CRect(rc.left, rc.top, rc.right, rc.top + a);
            break;
        case kEndButtonBottom:
            place = CRect(rc.left, rc.bottom - a, rc.right, rc.bottom);
            break;
        default:
            continue;
        }
        child->SetRect(place);
        child->SetVisible(m_bActive);
    }
    LeaveCriticalSection(&m_csControls);
}

// The base has no axis, so moving and recalculating do nothing here. The bars override these
// methods and pass their axis to MoveThumb and RecalcThumb.
int MScroll::MoveRange(int) {
    return 0;
}

int MScroll::SetRange() {
    return 0;
}

int MScroll::SetRangeEx() {
    return 0;
}

// Recomputes the thumb but neither repaints nor sends MNC_POSCHANGED; a caller that needs either
// has to do it. The stored position may differ from pos afterwards, because RecalcThumb corrects
// one that lies beyond the end.
int MScroll::SetScrollCurrentPos(int pos) {
    m_nCurrentPos = pos;
    SetRange();
    return 1;
}

// Differs from SetScrollCurrentPos in the scale: on the vertical bar SetRangeEx measures the
// position against the range less the bar's length, not against the whole range.
int MScroll::SetScrollCurrentPosEx(int pos) {
    m_nCurrentPos = pos;
    SetRangeEx();
    return 1;
}

int MScroll::SetScrollMaxRange(int range) {
    m_nMaxRange = range;
    // A page that was chosen automatically depends on the range, so it is reset to 0 for
    // RecalcThumb to choose again. A page set by the caller is kept.
    if (m_bAutoPage)
        m_nPageSize = 0;
    SetRange();
    return 1;
}

// A page of 0 returns the bar to an automatic page, while a line of 0 keeps the current line size.
int MScroll::SetScrollSize(int page, int line) {
    m_nPageSize = page;
    if (page != 0)
        m_bAutoPage = FALSE;
    if (line != 0)
        m_nLineSize = line;
    SetRange();
    return 1;
}

int MScroll::SetScrollInfo(int range, int pos, int page, int line) {
    m_nMaxRange = range;
    m_nCurrentPos = pos;
    // Unlike in SetScrollSize, a page of 0 here means "leave the page as it is".
    if (page != 0) {
        m_nPageSize = page;
        m_bAutoPage = FALSE;
    }
    if (line != 0)
        m_nLineSize = line;
    SetRange();
    return 1;
}

// Changes only the position; m_rcThumb follows at the next recalculation. With no arrow size the
// result is the full range: length 300, thumb 100 and range 1000 give 200 * 1000 / 200 = 1000.
// Content that fits in one page gives 0.
int MScroll::SetScrollFinalPos() {
    const bool vertical = dynamic_cast<const CScrollHorizontal*>(this) == nullptr;
    const int length = End(m_rect, vertical) - Start(m_rect, vertical);
    const int track = std::max(0, length - 2 * m_nArrowSize);
    const int thumb = ThumbLength(vertical);
    if (m_nPageSize < m_nMaxRange && track - thumb > 0)
        m_nCurrentPos =
            static_cast<int>(static_cast<LONGLONG>(length - thumb) * m_nMaxRange / (track - thumb));
    else
        m_nCurrentPos = 0;
    return 1;
}

BOOL MScroll::ScrollRow(int rows) {
    const int old = m_nCurrentPos;
    // The sum is made in 64 bits so that a large row count cannot overflow before it is limited to
    // 0 .. range. At position 995 with a line size of 10, three rows give 1025, which becomes
    // 1000.
    LONGLONG pos = static_cast<LONGLONG>(m_nCurrentPos) + static_cast<LONGLONG>(rows) * m_nLineSize;
    pos = std::min<LONGLONG>(std::max<LONGLONG>(pos, 0), std::max(m_nMaxRange, 0));
    m_nCurrentPos = static_cast<int>(pos);
    SetRange();
    // Compared after SetRange, which may have corrected the position, so a bar already at its end
    // reports FALSE for further rows in that direction.
    return m_nCurrentPos != old;
}

// The thumb takes the page's share of the track, but below 100 pixels it becomes 100, or the track
// less 50 if that is smaller. With no arrows, page 300 and range 1000, a track of 300 gives 90,
// raised to 100; a track of 120 gives 36, raised to 70.
int MScroll::ThumbLength(bool vertical) const {
    const int length = End(m_rect, vertical) - Start(m_rect, vertical);
    const int track = std::max(0, length - 2 * m_nArrowSize);
    if (m_nMaxRange <= 0)
        return 0;
    const double proportional = static_cast<double>(m_nPageSize) / m_nMaxRange * track;
    const double larger = std::max(static_cast<double>(m_nArrowSize / 2), proportional);
    int thumb = static_cast<int>(std::min(larger, static_cast<double>(track)));
    if (thumb < 100)
        thumb = std::min(100, track - 50);
    // A bar shorter than the minimum thumb gets no thumb length below zero.
    return std::max(thumb, 0);
}

// Derives the page if it is unset, then m_bActive, m_rcThumb and, where needed, a corrected
// position. measureAgainstEnd selects the position scale, and clampToEnd pulls back a thumb that
// runs past the end of the bar. Returns the resulting position.
int MScroll::RecalcThumb(bool vertical, bool measureAgainstEnd, bool clampToEnd) {
    const int start = Start(m_rect, vertical);
    const int end = End(m_rect, vertical);
    const int length = end - start;
    const int a = m_nArrowSize;
    // An automatic page is one bar length, or a tenth of the range when the range exceeds ten
    // lengths: for length 200, range 1000 gives 200 and range 5000 gives 500. It is stored, so a
    // later resize alone does not choose it again.
    if (m_nPageSize == 0) {
        m_nPageSize = static_cast<LONGLONG>(m_nMaxRange) > 10LL * length ? m_nMaxRange / 10 : length;
        m_bAutoPage = TRUE;
    }

    if (m_nMaxRange <= 0 || m_nPageSize >= m_nMaxRange) {
        // Nothing to scroll: no thumb, and the position stays where it is within 0 .. range (it is not
        // pushed to the end, so a bar whose content later grows starts from where it was).
        m_bActive = FALSE;
        m_rcThumb = Span(m_rect, vertical, start + a, start + a);
        m_nCurrentPos = std::min(std::max(m_nCurrentPos, 0), std::max(m_nMaxRange, 0));
        return m_nCurrentPos;
    }

    const int track = std::max(0, length - 2 * a);
    const int thumb = ThumbLength(vertical);
    // With length 300, thumb 100, no arrows and range 1000, the thumb starts halfway down its 200
    // pixels of travel at position 500 on the plain scale, but at 350 when measured against the
    // end, as 1000 - 300 = 700.
    const double denominator =
        measureAgainstEnd ? static_cast<double>(m_nMaxRange) - length : static_cast<double>(m_nMaxRange);
    const double fraction = denominator > 0 ? m_nCurrentPos / denominator : 0.0;
    double top = fraction * (track - thumb) + start + a;
    top = std::max(top, static_cast<double>(start + a));
    // Limited while still a double, so that a position far beyond the range cannot overflow the
    // conversion to int.
    top = std::min(top, static_cast<double>(end - a / 2 - a));
    int thumbStart = static_cast<int>(top);
    m_rcThumb = Span(m_rect, vertical, thumbStart, thumbStart + thumb);

    // The position has to be rewritten with the thumb, or the two would disagree. With length 300,
    // thumb 100, no arrows and range 1000, position 1200 puts the thumb at 240 .. 340; it is
    // pulled back to 200 .. 300 and the position becomes 1000.
    if (clampToEnd && thumbStart + thumb > end) {
        thumbStart -= thumbStart + thumb - end;
        m_rcThumb = Span(m_rect, vertical, thumbStart, thumbStart + thumb);
        m_nCurrentPos = track - thumb > 0 ? static_cast<int>(static_cast<LONGLONG>(thumbStart - start - a) *
                                                             m_nMaxRange / (track - thumb))
                                          : m_nMaxRange;
    }
    m_bActive = TRUE;
    return m_nCurrentPos;
}

// Moves the thumb by at most delta pixels and returns the distance it really moved, which
// TrackMouseMove needs to keep its anchor on the thumb. Returns 0, with no repaint or message,
// when the thumb cannot move.
int MScroll::MoveThumb(bool vertical, int delta) {
    if (delta == 0 || !m_bActive)
        return 0;
    const int start = Start(m_rect, vertical);
    const int end = End(m_rect, vertical);
    const int a = m_nArrowSize;
    // The inner min and max with 0 keep the limit from changing sign: a thumb already beyond its
    // stop stays put and is not pushed the opposite way.
    if (delta < 0)
        delta = std::max(delta, std::min(0, start + a - Start(m_rcThumb, vertical)));
    else
        delta = std::min(delta, std::max(0, end - a - End(m_rcThumb, vertical)));
    if (delta == 0)
        return 0;

    if (vertical)
        m_rcThumb.OffsetRect(0, delta);
    else
        m_rcThumb.OffsetRect(delta, 0);
    const int track = std::max(0, end - start - 2 * a);
    const int thumb = ThumbLength(vertical);
    m_bChangeing = TRUE;
    // The position comes from the thumb's pixels, not the reverse, so SetRange is not called and
    // the thumb stays exactly where it was dragged. A thumb 50 pixels into 200 of travel gives 250
    // in a range of 1000.
    m_nCurrentPos = track - thumb > 0
                        ? static_cast<int>(static_cast<LONGLONG>(Start(m_rcThumb, vertical) - start - a) *
                                           m_nMaxRange / (track - thumb))
                        : 0;
    if (m_bVisible)
        UpdateControl(TRUE, FALSE);
    // Sent after the position is stored, so a receiver that asks the bar reads the new value.
    // m_bChangeing stays TRUE throughout the repaint and this call.
    SendMessageW(MNC_POSCHANGED, static_cast<UINT>(m_nCurrentPos), 0);
    m_bChangeing = FALSE;
    return delta;
}

// m_nThumbState is 0 at rest, 1 with the mouse over the thumb and 2 during a drag.
BOOL MScroll::TrackMouseMove(bool vertical, int& dragAnchor, CPoint pt) {
    if (!m_bActive || !m_bEnabled)
        return FALSE;
    if (m_nThumbState == 2) {
        // The anchor advances only by the distance moved. With the anchor at 50, the mouse at 80
        // and 10 pixels of room, it stops at 60, and the thumb moves back only once the mouse has
        // returned past 60.
        dragAnchor += MoveRange(Along(pt, vertical) - dragAnchor);
        return TRUE;
    }
    const int oldState = m_nThumbState;
    const BOOL oldMouseIn = m_bMouseIn;
    if (!m_bMouseDown) {
        m_bMouseIn = m_rect.PtInRect(pt);
        m_nThumbState = m_bMouseIn && m_rcThumb.PtInRect(pt) ? 1 : 0;
    }
    // An unchanged state still goes on to the repaint when the retained frame is out of date.
    if (oldState == m_nThumbState && oldMouseIn == m_bMouseIn && m_bUpdate)
        return FALSE;
    m_bUpdate = FALSE;
    if (m_bVisible)
        UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL MScroll::TrackLButtonDown(bool vertical, int& dragAnchor, CPoint pt) {
    if (!m_bActive || !m_bEnabled)
        return FALSE;
    // A press beside the thumb pages towards the mouse and starts no drag. The page is converted
    // to thumb pixels: track 300, page 300 and range 1000 give 90. Dividing is possible because
    // RecalcThumb sets m_bActive only for a range above 0.
    if (!m_rcThumb.PtInRect(pt)) {
        const int length = End(m_rect, vertical) - Start(m_rect, vertical);
        const int page =
            static_cast<int>(static_cast<LONGLONG>(length - 2 * m_nArrowSize) * m_nPageSize / m_nMaxRange);
        const int moved =
            Along(pt, vertical) < Start(m_rcThumb, vertical) ? MoveRange(-page) : MoveRange(page);
        return moved != 0;
    }
    const int oldState = m_nThumbState;
    m_nThumbState = 2;
    dragAnchor = Along(pt, vertical);
    if (oldState == m_nThumbState)
        return FALSE;
    // The state picks the skin row, so the retained frame is rendered again.
    m_bUpdate = FALSE;
    if (m_bVisible)
        UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL MScroll::TrackLButtonUp(int& dragAnchor, CPoint pt) {
    // A release always ends a drag, also on a bar that became inactive or disabled while it was held.
    dragAnchor = -1;
    if (!m_bActive || !m_bEnabled) {
        if (m_nThumbState == 2) {
            m_nThumbState = 0;
            // Only marks the retained frame as out of date; the resting state shows at the next
            // draw.
            m_bUpdate = FALSE;
        }
        return FALSE;
    }
    const int oldState = m_nThumbState;
    m_nThumbState = m_rcThumb.PtInRect(pt) ? 1 : 0;
    if (oldState == m_nThumbState)
        return FALSE;
    m_bUpdate = FALSE;
    if (m_bVisible)
        UpdateControl(FALSE, FALSE);
    return TRUE;
}

// The divisors say how many cells the skin image has across and down; nFrames is stored but does
// not affect the cell size. Without an image the cell size is zeroed, and DrawRange then draws
// nothing.
BOOL MScroll::LoadSkin(ImgResInfo* info, int nFrames, int widthDivisor, int heightDivisor) {
    if (!info || !info->pImage) {
        m_pImage = nullptr;
        m_nFrameWidth = 0;
        m_nFrameHeight = 0;
        return FALSE;
    }
    m_pImage = info->pImage;
    m_nImageCount = nFrames;
    m_nFrameWidth = static_cast<int>(m_pImage->GetWidth()) / widthDivisor;
    m_nFrameHeight = static_cast<int>(m_pImage->GetHeight()) / heightDivisor;
    if (m_bVisible)
        UpdateControl(TRUE, FALSE);
    return TRUE;
}

namespace {

// Copies the pixels under the bar into its retained bitmap; FALSE when there is no bitmap to draw into.
bool BeginRender(HDC& target, HDC memDC, const CRect& rc) {
    if (!memDC)
        return false;
    MRender::BitBlt(memDC, 0, 0, rc.Width(), rc.Height(), target, rc.left, rc.top);
    return true;
}

} // namespace

// ---- CScrollVertical ----

CScrollVertical::CScrollVertical(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MScroll(pParent, uID, rc, bVisible), m_nDragAnchor(-1) {
    // Called here because, during the base constructor, a virtual call would reach
    // MScroll::SetRange, which does nothing.
    SetRange();
}

CScrollVertical::~CScrollVertical() = default;

// An id of 0, or no manager, selects the image file instead of a resource. SetImage loads through
// m_pManager, not pManager, so without that member no skin is loaded.
void CScrollVertical::InitControl(PaintManager* pManager) {
    const UINT id = pManager ? pManager->GetScrollVID() : 0;
    if (id != 0)
        SetImage(id, kResTypePng, 4);
    else
        SetImage(L"img_scroll_v.png", 1);
}

void CScrollVertical::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_bUpdate) {
        UpdateMemDC(hdc, w, h);
        // The background is copied even for an inactive bar, which therefore shows just what lies
        // beneath it. Rectangles are shifted by the bar's corner because the memory DC starts at
        // 0,0.
        if (BeginRender(hdc, m_hMemDC, m_rect) && m_bActive) {
            CRect column(m_rcThumb.left - m_rect.left, 0, m_rcThumb.right - m_rect.left, h);
            MRender::DrawColor(m_hMemDC, column, kTrackColor);
            CRect thumb = m_rcThumb;
            thumb.OffsetRect(-m_rect.left, -m_rect.top);
            MRender::DrawColor(m_hMemDC, thumb, Manager::m_select_color.GetValue());
        }
    }
    if (m_hMemDC)
        MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0);
}

BOOL CScrollVertical::OnControlMouseMove(UINT, CPoint pt) {
    return TrackMouseMove(true, m_nDragAnchor, pt);
}

BOOL CScrollVertical::OnControlLButtonDown(UINT, CPoint pt) {
    return TrackLButtonDown(true, m_nDragAnchor, pt);
}

BOOL CScrollVertical::OnControlLButtonUp(UINT, CPoint pt) {
    return TrackLButtonUp(m_nDragAnchor, pt);
}

BOOL CScrollVertical::SetImage(UINT resId, CString type, int nFrames) {
    ImgResInfo* info = m_pManager ? m_pManager->AddImgResInfo(resId, type, nFrames, FALSE) : nullptr;
    return LoadSkin(info, nFrames, 3, 1);
}

BOOL CScrollVertical::SetImage(const wchar_t* file, int nFrames) {
    ImgResInfo* info = m_pManager ? m_pManager->AddImgResInfo(file, nFrames) : nullptr;
    return LoadSkin(info, nFrames, 3, 1);
}

int CScrollVertical::MoveRange(int delta) {
    return MoveThumb(true, delta);
}

int CScrollVertical::SetRange() {
    return RecalcThumb(true, false, true);
}

int CScrollVertical::SetRangeEx() {
    return RecalcThumb(true, true, true);
}

// Draws one skin column, whose left edge is src, with end pieces kept at 6 pixels and the middle
// stretched. A cell 20 high has a middle of 8, which fills 88 pixels of a 100 pixel rectangle. At
// 12 pixels or less the middle is left out.
void CScrollVertical::DrawRange(HDC& hdc, CRect rc, int src) {
    if (!m_pImage || m_nFrameHeight <= 0)
        return;
    Gdiplus::Graphics g(hdc);
    const int fw = m_nFrameWidth;
    const int fh = m_nFrameHeight;
    const int middle = fh - 2 * kSkinEdge;
    g.DrawImage(m_pImage, Gdiplus::Rect(rc.left, rc.top, rc.Width(), kSkinEdge), src, 0, fw, kSkinEdge,
                Gdiplus::UnitPixel);
    if (middle > 0 && rc.Height() > 2 * kSkinEdge)
        g.DrawImage(m_pImage,
                    Gdiplus::Rect(rc.left, rc.top + kSkinEdge, rc.Width(), rc.Height() - 2 * kSkinEdge), src,
                    kSkinEdge, fw, middle, Gdiplus::UnitPixel);
    g.DrawImage(m_pImage, Gdiplus::Rect(rc.left, rc.bottom - kSkinEdge, rc.Width(), kSkinEdge), src,
                fh - kSkinEdge, fw, kSkinEdge, Gdiplus::UnitPixel);
}

// ---- CScrollHorizontal ----

CScrollHorizontal::CScrollHorizontal(MObject* pParent, UINT uID, CRect rc, BOOL bVisible)
    : MScroll(pParent, uID, rc, bVisible), m_nDragAnchor(-1) {
    SetRange();
}

CScrollHorizontal::~CScrollHorizontal() = default;

void CScrollHorizontal::InitControl(PaintManager* pManager) {
    const UINT id = pManager ? pManager->GetScrollHID() : 0;
    if (id != 0)
        SetImage(id, kResTypePng, 4);
    else
        SetImage(L"img_scroll_h.png", 1);
}

void CScrollHorizontal::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_bUpdate) {
        UpdateMemDC(hdc, w, h);
        if (BeginRender(hdc, m_hMemDC, m_rect) && m_bActive) {
            MRender::DrawColor(m_hMemDC, CRect(0, h / 2, w, h / 2 + 1), kHorizontalLineColor);
            // The thumb uses skin rows 1 to 3 for rest, hover and drag. With cells 10 high, a
            // hovered thumb is read from y = 20.
            const int row = m_nThumbState == 2 ? 3 : (m_nThumbState == 1 ? 2 : 1);
            CRect thumb = m_rcThumb;
            thumb.OffsetRect(-m_rect.left, -m_rect.top);
            DrawRange(m_hMemDC, thumb, row * m_nFrameHeight);
        }
    }
    if (m_hMemDC)
        MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0);
}

BOOL CScrollHorizontal::OnControlMouseMove(UINT, CPoint pt) {
    return TrackMouseMove(false, m_nDragAnchor, pt);
}

BOOL CScrollHorizontal::OnControlLButtonDown(UINT, CPoint pt) {
    return TrackLButtonDown(false, m_nDragAnchor, pt);
}

BOOL CScrollHorizontal::OnControlLButtonUp(UINT, CPoint pt) {
    return TrackLButtonUp(m_nDragAnchor, pt);
}

BOOL CScrollHorizontal::SetImage(UINT resId, CString type, int nFrames) {
    ImgResInfo* info = m_pManager ? m_pManager->AddImgResInfo(resId, type, nFrames, FALSE) : nullptr;
    return LoadSkin(info, nFrames, 1, 4);
}

BOOL CScrollHorizontal::SetImage(const wchar_t* file, int nFrames) {
    ImgResInfo* info = m_pManager ? m_pManager->AddImgResInfo(file, nFrames) : nullptr;
    // A skin file is also divided by 3 across: an image of 90 by 40 gives a cell of 30 by 10,
    // where the resource overload gives 90 by 10. DrawRange reads from x = 0, so it uses the
    // leftmost cell.
    return LoadSkin(info, nFrames, 3, 4);
}

int CScrollHorizontal::MoveRange(int delta) {
    return MoveThumb(false, delta);
}

int CScrollHorizontal::SetRange() {
    // Positions above the range are brought back to it as on the vertical bar.
    return RecalcThumb(false, false, true);
}

// The vertical DrawRange turned on its side: src is the top of a skin row, and the left and right
// 6 pixels keep their width while the middle stretches.
void CScrollHorizontal::DrawRange(HDC& hdc, CRect rc, int src) {
    if (!m_pImage || m_nFrameWidth <= 0)
        return;
    Gdiplus::Graphics g(hdc);
    const int fw = m_nFrameWidth;
    const int fh = m_nFrameHeight;
    const int middle = fw - 2 * kSkinEdge;
    g.DrawImage(m_pImage, Gdiplus::Rect(rc.left, rc.top, kSkinEdge, rc.Height()), 0, src, kSkinEdge, fh,
                Gdiplus::UnitPixel);
    if (middle > 0 && rc.Width() > 2 * kSkinEdge)
        g.DrawImage(m_pImage,
                    Gdiplus::Rect(rc.left + kSkinEdge, rc.top, rc.Width() - 2 * kSkinEdge, rc.Height()),
                    kSkinEdge, src, middle, fh, Gdiplus::UnitPixel);
    g.DrawImage(m_pImage, Gdiplus::Rect(rc.right - kSkinEdge, rc.top, kSkinEdge, rc.Height()), fw - kSkinEdge,
                src, kSkinEdge, fh, Gdiplus::UnitPixel);
}

} // namespace DUI
