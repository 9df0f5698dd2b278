// MTabCtrl: the retained strip (three looks of every tab, rendered once) and the page slide.
#include <algorithm>

#include "GdiHandles.h"
#include "MRender.h"
#include "MTabCtrl.h"
#include "TabSlide.h"
#include "controls/RetainedSlots.h"

namespace DUI {

namespace {

// Comparing with 0 and storing 0 never changes the value, so the call serves as an atomic read
// with a full memory barrier.
LONG ReadShared(volatile LONG* value) {
    return InterlockedCompareExchange(value, 0, 0);
}

// The slide flag is the control's BOOL run flag, shared with the timer thread.
volatile LONG* SharedFlag(const BOOL* flag) {
    // The interlocked calls work on a whole LONG, so a smaller BOOL would let them write into the
    // field beside it.
    static_assert(sizeof(BOOL) == sizeof(LONG), "BOOL and LONG share their size");
    return reinterpret_cast<volatile LONG*>(const_cast<BOOL*>(flag));
}

} // namespace

BOOL MTabCtrl::IsSliding() const {
    return ReadShared(SharedFlag(&m_bTimerActive)) != 0;
}

void MTabCtrl::DropSlideFrames() {
    delete m_pSlide;
    m_pSlide = nullptr;
}

void MTabCtrl::StartSlide() {
    InterlockedExchange(SharedFlag(&m_bTimerActive), TRUE);
}

// Only the flag is cleared. The frames stay until the next DrawSubControls, because a tick may
// stop the slide while a paint is still copying from them.
void MTabCtrl::StopSlide() {
    InterlockedExchange(SharedFlag(&m_bTimerActive), FALSE);
}

void MTabCtrl::DrawControl(HDC& hdc, CRect rcPaint) {
    if (m_tabType == TAB_HORIZONTAL)
        DrawControlHorizontal(hdc, rcPaint);
    else if (m_tabType == TAB_VERTICAL)
        DrawControlVertical(hdc, rcPaint);
}

// Rows 0 to 2 of the bitmap: normal, hover/selected, pressed looks of the strip; rows 3 to 5 the same
// without tab buttons, so that button states are drawn on a clean copy at each paint.
void MTabCtrl::DrawControlHorizontal(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_nCtrlHeight;
    if (w <= 0 || h <= 0)
        return;
    if (!m_bUpdate) {
        // Six bands are stacked in one bitmap: a strip of 420 by 40 needs 420 by 240. While
        // m_bUpdate is set the bands still hold, and only the button pass and the copies to hdc
        // run.
        UpdateMemDC(hdc, w, 6 * h);
        if (!m_hMemDC)
            return;
        // Each band starts as a copy of what hdc shows under the strip, so that translucent icon
        // pixels blend with the real background.
        for (int r = 0; r < 3; ++r)
            MRender::BitBlt(m_hMemDC, 0, r * h, w, h, hdc, m_rect.left, m_rect.top);
        {
            // The inner scope ends the Graphics before GDI copies from the same DC, so that no
            // GDI+ drawing is left pending.
            Gdiplus::Graphics g(m_hMemDC);
            for (int r = 0; r < 3; ++r) {
                int x = m_nLeftSpace;
                for (const TabItemInfo& item : m_items) {
                    if (!item.bVisible)
                        continue;
                    const int tabWidth = item.rcItem.Width();
                    if (item.pIcon) {
                        // Only band 1 takes icon frame 1, and an icon with a single frame repeats
                        // frame 0 there. Band 2 uses frame 0, as band 0 does.
                        const int frame = item.nFrameCount == 1 ? 0 : (r == 1 ? 1 : 0);
                        // The icon is centred across its tab: a frame 24 wide in a tab 80 wide
                        // starts 28 to the right of x.
                        DrawStripFrame(g, item.pIcon, item.nFrameWidth, item.nFrameHeight, frame,
                                       x + (tabWidth - item.nFrameWidth) / 2, r * h + m_nTopSpace + 10);
                    }
                    x += tabWidth;
                }
            }
        }
        MRender::BitBlt(m_hMemDC, 0, 3 * h, w, 3 * h, m_hMemDC, 0, 0);
    }
    if (!m_hMemDC)
        return;
    if (m_pButtonImage) {
        // nButtonState is read at every paint, so the bands are restored first. Drawing over the
        // last paint's buttons would pile up translucent pixels and let old states show through.
        MRender::BitBlt(m_hMemDC, 0, 0, w, 3 * h, m_hMemDC, 0, 3 * h);
        Gdiplus::Graphics g(m_hMemDC);
        for (int r = 0; r < 3; ++r) {
            for (const TabItemInfo& item : m_items) {
                if (!item.bVisible) // a hidden tab shows no button
                    continue;
                DrawStripFrame(g, m_pButtonImage, m_nButtonWidth, m_nButtonHeight, item.nButtonState,
                               item.rcButton.left, item.rcButton.top + r * h);
            }
        }
    }
    MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0);
    // Both tabs are copied from band 1, hence the h added to the source row: with h 40, a tab at
    // the control's top is read from row 40.
    for (int index : {m_nHoverItem, m_nSelectItem}) {
        if (index < 0 || index >= GetItemCount())
            continue;
        const CRect& rc = m_items[index].rcItem;
        if (rc.IsRectEmpty())
            continue;
        MRender::BitBlt(hdc, rc.left, rc.top, rc.Width(), rc.Height(), m_hMemDC, rc.left - m_rect.left,
                        h + rc.top - m_rect.top);
    }
}

// Columns 0 to 2: normal, hover and selected looks (icon frames 0, 1 and 2).
void MTabCtrl::DrawControlVertical(HDC& hdc, CRect) {
    const int w = m_nCtrlWidth;
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_bUpdate) {
        UpdateMemDC(hdc, 3 * w, h);
        if (!m_hMemDC)
            return;
        for (int c = 0; c < 3; ++c)
            MRender::BitBlt(m_hMemDC, c * w, 0, w, h, hdc, m_rect.left, m_rect.top);
        Gdiplus::Graphics g(m_hMemDC);
        for (int c = 0; c < 3; ++c) {
            for (const TabItemInfo& item : m_items) {
                // An icon is drawn only in the columns it has a frame for; with two frames, column
                // 2 keeps the bare background at that tab.
                if (item.bVisible && item.pIcon && c < item.nFrameCount)
                    DrawStripFrame(g, item.pIcon, item.nFrameWidth, item.nFrameHeight, c,
                                   c * w + m_nLeftSpace, item.rcItem.top - m_rect.top);
            }
        }
    }
    if (!m_hMemDC)
        return;
    MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0);
    // The selected tab is copied last, so its look wins when the cursor is over it too.
    const int looks[2][2] = {{m_nHoverItem, 1}, {m_nSelectItem, 2}};
    for (const auto& look : looks) {
        const int index = look[0];
        if (index < 0 || index >= GetItemCount())
            continue;
        const CRect& rc = m_items[index].rcItem;
        if (rc.IsRectEmpty())
            continue;
        MRender::BitBlt(hdc, rc.left, rc.top, rc.Width(), rc.Height(), m_hMemDC,
                        look[1] * w + rc.left - m_rect.left, rc.top - m_rect.top);
    }
}

// ---- slide ----

BOOL MTabCtrl::OnControlTimer() {
    // Without a previous tab there is no page to slide out, so the tick reports that it did
    // nothing.
    if (!IsSliding() || m_nPrevSelectItem == -1)
        return FALSE;
    const bool vertical = m_tabType == TAB_VERTICAL;
    const int span = vertical ? m_rect.Height() : m_rect.Width();
    // At least one pixel per step: a narrow control would otherwise never finish.
    const int step = std::max(1, span / std::max(1, m_nSlideSteps));
    // A span of 420 in 10 steps moves 42 pixels a tick; a span of 5 divides to 0 and is raised to
    // 1.
    volatile LONG& offset = vertical ? m_nSlideOffsetY : m_nSlideOffsetX;
    if (m_nSelectItem > m_nPrevSelectItem) {
        // InterlockedExchangeAdd returns the value before the addition, so step is added again to
        // get the new offset. Going to a higher index counts up to span, going to a lower one
        // counts down to -span.
        const LONG now = InterlockedExchangeAdd(&offset, step) + step;
        if (now >= span)
            StopSlide();
    } else {
        const LONG now = InterlockedExchangeAdd(&offset, -step) - step;
        if (span + now <= 0)
            StopSlide();
    }
    // The update is requested after the last step too: that paint finds the flag clear, drops the
    // frames and takes the ordinary path.
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rcUpdate.IsRectEmpty() ? m_rect : m_rcUpdate, FALSE, this);
    return TRUE;
}

BOOL MTabCtrl::DrawSubControls(HDC& hdc, CRect rcPaint) {
    if (!IsSliding()) {
        DropSlideFrames();
        return MControl::DrawSubControls(hdc, rcPaint);
    }
    const int prev = m_nPrevSelectItem;
    const int next = m_nSelectItem;
    if (!HasPage(prev) || !HasPage(next))
        return FALSE;
    MControl* oldPage = m_items[prev].pPage;
    MControl* newPage = m_items[next].pPage;

    if (m_pSlide && (m_pSlide->prevIndex != prev || m_pSlide->nextIndex != next))
        DropSlideFrames();
    if (!m_pSlide) {
        // Each page is drawn once, over what lies under the control, with its visible flag set for the
        // time of its drawing only (no repaint requests: this runs inside a paint).
        m_pSlide = new TabSlideFrames(hdc, m_rect.right, m_rect.bottom);
        m_pSlide->prevIndex = prev;
        m_pSlide->nextIndex = next;
        if (!m_pSlide->oldPage || !m_pSlide->newPage) {
            DropSlideFrames();
            return FALSE;
        }
        // The order matters: the new page is shown last, so the loop leaves it visible and the old
        // one hidden.
        struct Pass {
            HDC dc;
            MControl* shown;
            MControl* hidden;
        } passes[2] = {{m_pSlide->oldPage.dc(), oldPage, newPage},
                       {m_pSlide->newPage.dc(), newPage, oldPage}};
        for (Pass& pass : passes) {
            MRender::BitBlt(pass.dc, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), hdc,
                            m_rect.left, m_rect.top);
            pass.hidden->SetVisible(FALSE, FALSE);
            pass.shown->SetVisible(TRUE, FALSE);
            HDC dc = pass.dc;
            pass.shown->Draw(dc, m_rect);
        }
    }

    HDC oldDC = m_pSlide->oldPage.dc();
    HDC newDC = m_pSlide->newPage.dc();
    const CRect p = oldPage->GetRect();
    const CRect q = newPage->GetRect();
    const int l = m_rect.left, t = m_rect.top, w = m_rect.Width(), h = m_rect.Height();
    const int R = m_rect.right, B = m_rect.bottom;
    if (m_tabType == TAB_VERTICAL) {
        // One read serves both copies, since a tick could move the offset between them. With h 200
        // and o 50, the old page's rows from 50 on fill the top 150 and the new page's first 50
        // fill the rest; with o -50, the old page starts at 50 and the new page's last 50 rows lie
        // above it.
        const int o = ReadShared(&m_nSlideOffsetY);
        if (o > 0) {
            MRender::BitBlt(hdc, p.left, t, R - p.left, h - o, oldDC, p.left, t + o);
            MRender::BitBlt(hdc, q.left, t + h - o, R - q.left, o, newDC, q.left, t);
        } else {
            MRender::BitBlt(hdc, p.left, t - o, R - p.left, h + o, oldDC, p.left, t);
            MRender::BitBlt(hdc, q.left, t, R - q.left, -o, newDC, q.left, t + h + o);
        }
    } else {
        // The same in columns. The copies begin at each page's own top, so whatever lies above the
        // pages is left alone.
        const int o = ReadShared(&m_nSlideOffsetX);
        if (o > 0) {
            MRender::BitBlt(hdc, l, p.top, w - o, B - p.top, oldDC, l + o, p.top);
            MRender::BitBlt(hdc, l + w - o, q.top, o, B - q.top, newDC, l, q.top);
        } else {
            MRender::BitBlt(hdc, l - o, p.top, w + o, B - p.top, oldDC, l, p.top);
            MRender::BitBlt(hdc, l, q.top, -o, B - q.top, newDC, l + w + o, q.top);
        }
    }
    return TRUE;
}

} // namespace DUI
