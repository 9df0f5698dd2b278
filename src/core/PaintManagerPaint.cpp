// The paint manager's painting pipeline: repaint requests, WM_PAINT into a 32-bit off-screen bitmap, the
// back image and colours, the loading message box with its timers, and the caret of the windowless rich edit.

#include "PaintManager.h"
#include "ListWalk.h"
#include "ScopedLock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "GdiHandles.h"
#include "MRender.h"
#include "PixelRows.h"
#include "SlotSections.h"
#include "MRichEdit.h"
#include "Manager.h"

namespace DUI {

namespace {

using Lock = ScopedLock;

// A COLORREF (red in the low byte) as the GDI+ colour the manager draws it with: alpha 0xFE.
Gdiplus::Color ManagerColor(COLORREF color) {
    return Gdiplus::Color(0xFE, GetRValue(color), GetGValue(color), GetBValue(color));
}

// A colour laid over a premultiplied 32-bit pixel (source over), rounded to the nearest value: what a GDI+
// fill makes of the pixel.
uint32_t Over(const Gdiplus::Color& src, uint32_t dst) {
    const uint32_t a = src.GetA();
    const uint32_t rest = 255 - a;
    auto channel = [&](uint32_t c, int shift) {
        return ((c * a + ((dst >> shift) & 0xFF) * rest + 127) / 255) << shift;
    };
    return channel(255, 24) | channel(src.GetR(), 16) | channel(src.GetG(), 8) | channel(src.GetB(), 0);
}

// The window's default background in a cx x cy 32-bit bottom-up DIB, written straight into its pixels
// within rc: the frame colour over the whole bitmap, then the back colour over all but a one-pixel border,
// both as GDI+ lays them over a new (transparent black) bitmap. A GDI+ fill of a whole window costs many
// times the rest of a paint.
void FillFrameAndBack(BYTE* bits, int cx, int cy, const CRect& rc, const Gdiplus::Color& frame,
                      const Gdiplus::Color& back) {
    const uint32_t framePixel = Over(frame, 0);
    const uint32_t backPixel = Over(back, framePixel);
    uint32_t* pixels = reinterpret_cast<uint32_t*>(bits);
    const int left = std::max(0, static_cast<int>(rc.left)), right = std::min(cx, static_cast<int>(rc.right));
    if (left >= right)
        return;
    for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(cy, static_cast<int>(rc.bottom)); ++y) {
        uint32_t* row = pixels + static_cast<size_t>(cy - 1 - y) * cx;
        const bool border = y == 0 || y == cy - 1;
        FillPixelRow(row + left, border ? framePixel : backPixel, right - left);
        row[0] = left == 0 ? framePixel : row[0];
        row[cx - 1] = right == cx ? framePixel : row[cx - 1];
    }
}

// Walks one top-level list for OnControlUpdate: once the sender has been passed, every later visible entry
// that overlaps the requested rectangle is united into the dirty rectangle and renders its frames again.
void MarkLaterOverlapping(std::vector<MControl*>& list, MControl* pSender, const CRect& rcRequest,
                          CRect& rcDirty, DWORD dwBack, bool& found) {
    const bool emptyRequest = rcRequest.IsRectEmpty() != FALSE;
    for (MControl* entry : list) {
        if (!found) {
            found = entry == pSender;
            continue;
        }
        // Tested inline: this walk runs once per repaint request, over every later entry.
        const CRect rcEntry = entry->GetRect();
        if (!emptyRequest && entry->IsVisible() && !rcEntry.IsRectEmpty() && rcEntry.left < rcRequest.right &&
            rcRequest.left < rcEntry.right && rcEntry.top < rcRequest.bottom && rcRequest.top < rcEntry.bottom) {
            rcDirty.UnionRect(&rcDirty, &rcEntry);
            entry->SetUpdate(FALSE, dwBack);
        }
    }
}

// The rich edit that owns the caret: its keyboard focus and its text colour (a COLORREF).
BOOL CaretOwnerFocused(MRichEdit* pOwner) {
    return pOwner && pOwner->IsFocused();
}

COLORREF CaretOwnerTextColor(MRichEdit* pOwner) {
    return pOwner ? pOwner->GetTextColor() : RGB(0xFF, 0xFF, 0xFF);
}

} // namespace

// --- repaint requests and invalidation ---

LONG PaintManager::OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) {
    if (!pSender)
        return 0;
    CRect rcDirty = rc;
    if (bRerender) {
        pSender->SetUpdate(FALSE, m_clrBack);
        // The sender renders its whole picture again over what lies under it: all of it must be painted
        // afresh, or it would take its own old picture, outside rc, for its background.
        const CRect rcSender = pSender->GetRect();
        rcDirty.UnionRect(&rcDirty, &rcSender);
    }
    if (m_bInitialized) {
        // Controls drawn after the sender over the requested area are drawn again over its new picture.
        // May run on the multimedia-timer thread: the two list locks are taken one after the other.
        bool found = false;
        {
            Lock lock(m_csAreaList);
            MarkLaterOverlapping(m_vecAreas, pSender, rc, rcDirty, m_clrBack, found);
        }
        {
            Lock lock(m_csControlList);
            MarkLaterOverlapping(m_vecControls, pSender, rc, rcDirty, m_clrBack, found);
        }
    }
    if (!m_hWndPaint)
        return 0;
    // While a paint is pending the request only joins it: a burst of requests (a hundred GIFs on one tick)
    // costs one invalidation, not one round trip to the window system each.
    {
        Lock lock(m_csPendingPaint);
        if (m_bPaintPending) {
            m_rcPendingPaint.UnionRect(&m_rcPendingPaint, &rcDirty);
            return 0;
        }
        m_bPaintPending = TRUE;
        m_rcPendingPaint = rcDirty;
    }
    if (::IsWindow(m_hWndPaint)) {
        if (m_bLayered)
            ::InvalidateRect(m_hWndPaint, nullptr, TRUE);
        else
            ::InvalidateRect(m_hWndPaint, &rcDirty, FALSE);
    }
    return 0;
}

void PaintManager::Invalidate() {
    if (m_hWndPaint && ::IsWindow(m_hWndPaint))
        ::InvalidateRect(m_hWndPaint, nullptr, FALSE);
}

void PaintManager::InvalidateRect(CRect rc, BOOL bErase) {
    if (!m_hWndPaint || !::IsWindow(m_hWndPaint))
        return;
    if (m_bLayered)
        ::InvalidateRect(m_hWndPaint, nullptr, TRUE);
    else
        ::InvalidateRect(m_hWndPaint, &rc, bErase);
}

// --- WM_PAINT ---

BOOL PaintManager::OnPaint() {
    if (::IsIconic(m_hWndPaint)) {
        // Nothing is drawn, but the update region is validated: otherwise WM_PAINT would come back at once.
        // (The restored window is painted whole: requests pending meanwhile are dropped.)
        {
            Lock lock(m_csPendingPaint);
            m_bPaintPending = FALSE;
        }
        PAINTSTRUCT ps = {};
        ::BeginPaint(m_hWndPaint, &ps);
        ::EndPaint(m_hWndPaint, &ps);
        return TRUE;
    }
    CRect rcUpdate;
    if (!::GetUpdateRect(m_hWndPaint, &rcUpdate, FALSE))
        return FALSE;
    PaintWindow(rcUpdate);
    ::Sleep(15);
    return TRUE;
}

void PaintManager::PaintWindow(const CRect& rcRequested) {
    // The requests joined to the pending paint are painted with this one, before BeginPaint validates
    // the window: a request after this point invalidates the window again.
    CRect rcClient;
    ::GetClientRect(m_hWndPaint, &rcClient);
    CRect rcPending;
    {
        Lock lock(m_csPendingPaint);
        if (m_bPaintPending)
            rcPending.IntersectRect(&m_rcPendingPaint, &rcClient);
        m_bPaintPending = FALSE;
    }
    CRect rcUpdate = rcRequested;
    if (!rcPending.IsRectEmpty())
        rcUpdate.UnionRect(&rcUpdate, &rcPending);
    const int cx = rcClient.Width();
    const int cy = rcClient.Height();

    PAINTSTRUCT ps = {};
    HDC hdcPaint = ::BeginPaint(m_hWndPaint, &ps);
    // The window DC the manager holds from Init serves as the reference for the surface and the layered
    // update; a DC of its own is taken only without it.
    HDC ownDC = m_hDcPaint ? nullptr : ::GetDC(m_hWndPaint);
    HDC windowDC = m_hDcPaint ? m_hDcPaint : ownDC;
    HDC hdc = m_paintSurface.Prepare(windowDC, cx, cy);
    if (hdc) {
        const int saved = ::SaveDC(hdc);
        RenderFrame(hdc, m_paintSurface.GetBits(), cx, cy, rcUpdate);
        ::RestoreDC(hdc, saved);

        if (m_bLayered) {
            LONG exStyle = ::GetWindowLongW(m_hWndPaint, GWL_EXSTYLE);
            if (!(exStyle & WS_EX_LAYERED))
                ::SetWindowLongW(m_hWndPaint, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
            SIZE size = {cx, cy};
            POINT source = {0, 0};
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            ::UpdateLayeredWindow(m_hWndPaint, windowDC, nullptr, &size, hdc, &source, 0, &blend, ULW_ALPHA);
        } else {
            ::BitBlt(hdcPaint, rcUpdate.left, rcUpdate.top, rcUpdate.Width(), rcUpdate.Height(), hdc,
                     rcUpdate.left, rcUpdate.top, SRCCOPY);
        }
    }
    if (ownDC)
        ::ReleaseDC(m_hWndPaint, ownDC);
    ::EndPaint(m_hWndPaint, &ps);
}

void PaintManager::RenderFrame(HDC hdc, BYTE* bits, int cx, int cy, const CRect& rcUpdate) {
    const CRect rcClient(0, 0, cx, cy);
    CRect rcArea;
    rcArea.IntersectRect(&rcUpdate, &rcClient);
    ::GdiFlush(); // the pixels are written directly below

    // The picture starts from a transparent black bitmap (the surface may hold the last paint); with no
    // back image the colours cover every pixel. Only the update rectangle reaches the window, so only it
    // is filled (a layered window is always painted whole).
    if (m_pBackImage) {
        if (!bits || !CopyRetainedBack(hdc, cx, cy)) {
            if (bits)
                std::memset(bits, 0, static_cast<size_t>(cx) * cy * 4);
            Gdiplus::Graphics g(hdc);
            DrawBackImage(g, rcClient);
        }
    } else if (bits) {
        FillFrameAndBack(bits, cx, cy, m_bLayered ? rcClient : rcArea, ManagerColor(m_clrFrame),
                         ManagerColor(m_clrBack));
    } else {
        Gdiplus::Graphics g(hdc);
        Gdiplus::SolidBrush frame(ManagerColor(m_clrFrame));
        g.FillRectangle(&frame, 0, 0, cx, cy);
        Gdiplus::SolidBrush back(ManagerColor(m_clrBack));
        g.FillRectangle(&back, 1, 1, cx - 2, cy - 2);
    }

    const CRect rcPaint = m_bLayered ? rcClient : rcUpdate;
    DrawControl(hdc, rcPaint);
    DrawCaret(hdc, rcPaint);

    // The loading box is drawn before the alpha repair so that its GDI text is opaque in a layered window.
    if (!m_strLoadingText.IsEmpty()) {
        {
            Gdiplus::Graphics g(hdc);
            Gdiplus::SolidBrush fill(Gdiplus::Color(0xFF141414));
            g.FillRectangle(&fill, m_rcLoading.left, m_rcLoading.top, m_rcLoading.Width(),
                            m_rcLoading.Height());
            Gdiplus::Pen outline(Gdiplus::Color(0xFF6D6D6D), 2.0f);
            g.DrawRectangle(&outline, m_rcLoading.left, m_rcLoading.top, m_rcLoading.Width(),
                            m_rcLoading.Height());
        }
        HFONT font = GetGDIFont();
        CRect rcMeasure = m_rcLoading;
        const int h =
            MRender::DrawTextW(hdc, rcMeasure, m_strLoadingText, RGB(0xFF, 0xFF, 0xFF), font,
                               DT_CALCRECT | DT_EDITCONTROL | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
        CRect rcText(m_rcLoading.left, 0, m_rcLoading.right, 0);
        rcText.top = m_rcLoading.top + (m_rcLoading.Height() - h) / 2;
        rcText.bottom = rcText.top + h;
        MRender::DrawTextW(hdc, rcText, m_strLoadingText, RGB(0xFF, 0xFF, 0xFF), font,
                           DT_EDITCONTROL | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
    }

    if (m_bLayered && bits) {
        ::GdiFlush();
        RepairAlpha(bits, cx, cy, rcArea);
    }
}

void PaintManager::RepairAlpha(BYTE* bits, int cx, int cy, const CRect& rc) {
    if (!bits || cx <= 0 || cy <= 0)
        return;
    CRect area;
    const CRect bounds(0, 0, cx, cy);
    if (!area.IntersectRect(&rc, &bounds))
        return;
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(bits) + static_cast<size_t>(cy - 1 - y) * cx;
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t pixel = row[x];
            if (pixel != 0 && (pixel >> 24) == 0)
                row[x] = pixel | 0xFF000000u;
        }
    }
}

BOOL PaintManager::CopyRetainedBack(HDC hdc, int cx, int cy) {
    if (!m_bBackRetained || m_backSurfaceSize.cx != cx || m_backSurfaceSize.cy != cy) {
        m_bBackRetained = FALSE;
        HDC back = m_backSurface.Prepare(hdc, cx, cy);
        BYTE* backBits = m_backSurface.GetBits();
        if (!back || !backBits)
            return FALSE;
        std::memset(backBits, 0, static_cast<size_t>(cx) * cy * 4);
        {
            Gdiplus::Graphics g(back);
            DrawBackImage(g, CRect(0, 0, cx, cy));
        }
        ::GdiFlush();
        m_backSurfaceSize = CSize(cx, cy);
        m_bBackRetained = TRUE;
    }
    MRender::BitBlt(hdc, 0, 0, cx, cy, m_backSurface.GetDC(), 0, 0);
    return TRUE;
}

void PaintManager::DrawBackImage(Gdiplus::Graphics& g, CRect rcClient) {
    if (!m_pBackImage)
        return;
    switch (static_cast<int>(m_backMode)) {
    case BACK_MODE_NORMAL:
        g.DrawImage(m_pBackImage, Gdiplus::Rect(0, 0, m_nBackImageWidth, m_nBackImageHeight), 0, 0,
                    m_nBackImageWidth, m_nBackImageHeight, Gdiplus::UnitPixel);
        break;
    case BACK_MODE_FRAME:
        MRender::DrawImageFrame(g, m_pBackImage, rcClient, 0, 0, m_nBackImageWidth, m_nBackImageHeight,
                                m_nBackCorner);
        break;
    default:
        break;
    }
}

// No list lock is held while a control draws (see PaintManager.h): a DrawControl may start or stop
// multimedia ticks, whose lock comes before the list locks, or remove controls. The lists are walked as
// copied when the walk began, skipping entries removed meanwhile.
void PaintManager::DrawControl(HDC& hdc, CRect rcPaint) {
    ForEachListed(m_vecAreas, m_csAreaList, [&](MControl* area, size_t) {
        area->Draw(hdc, rcPaint);
        return false;
    });
    ForEachListed(m_vecControls, m_csControlList, [&](MControl* control, size_t) {
        control->Draw(hdc, rcPaint);
        return false;
    });
}

// --- back image and colours ---

namespace {

// Replaces the back image with the one loaded (which may be null); the size follows.
BOOL StoreBackImage(Gdiplus::Image*& slot, int& width, int& height, Gdiplus::Image* image) {
    delete slot;
    slot = image;
    width = image ? static_cast<int>(image->GetWidth()) : 0;
    height = image ? static_cast<int>(image->GetHeight()) : 0;
    return image != nullptr;
}

} // namespace

BOOL PaintManager::LoadBKImage(CString file) {
    m_bBackRetained = FALSE;
    delete m_pBackImage;
    m_pBackImage = nullptr;
    return StoreBackImage(m_pBackImage, m_nBackImageWidth, m_nBackImageHeight,
                          MRender::LoadImageFromFile(GetSkinFolder() + file));
}

BOOL PaintManager::LoadBKImage(UINT id, CString type) {
    m_bBackRetained = FALSE;
    delete m_pBackImage;
    m_pBackImage = nullptr;
    return StoreBackImage(m_pBackImage, m_nBackImageWidth, m_nBackImageHeight,
                          MRender::LoadImageFromIDResource(id, type, Manager::m_hInstance));
}

void PaintManager::SetBackMode(enumBackMode mode, int nCorner) {
    m_backMode = mode;
    m_nBackCorner = nCorner;
    m_bBackRetained = FALSE;
}

void PaintManager::SetBackColor(COLORREF clrBack, COLORREF clrFrame) {
    m_clrBack = clrBack;
    m_clrFrame = clrFrame;
}

// --- loading message box ---

void PaintManager::SetMessage(CString text, CRect rc, int nFontSize) {
    ClearGDIFont();
    m_nLoadingAlpha = 255;
    m_strLoadingText = text;
    m_rcLoading = rc;
    m_nLoadingFontSize = nFontSize;
    m_nLoadingShown = 0;
    Invalidate();
}

void PaintManager::SetProgress(int nProgress, CString text, CRect rc) {
    if (nProgress == m_nLoadingTarget)
        return;
    const bool live = m_hWndPaint && ::IsWindow(m_hWndPaint);
    if (nProgress < 5 && live)
        ::KillTimer(m_hWndPaint, TID_PROGRESS_FADE);
    m_nLoadingAlpha = 255;
    m_strLoadingText = text;
    m_nLoadingTarget = nProgress;
    if (rc.IsRectEmpty()) {
        CRect rcClient;
        if (live)
            ::GetClientRect(m_hWndPaint, &rcClient);
        m_rcLoading = rcClient;
        m_rcLoading.top = rcClient.bottom - 60;
        m_rcLoading.bottom = rcClient.bottom - 2;
    } else {
        m_rcLoading = rc;
    }
    if (m_nLoadingTarget - m_nLoadingShown <= 5) {
        m_nLoadingShown = m_nLoadingTarget;
        InvalidateRect(m_rcLoading, FALSE);
        if (m_nLoadingShown >= 100 && live)
            ::SetTimer(m_hWndPaint, TID_PROGRESS_FADE, 50, nullptr);
    } else if (live) {
        ::SetTimer(m_hWndPaint, TID_PROGRESS_STEP, 10, nullptr);
    }
}

HFONT PaintManager::GetGDIFont() {
    if (!m_hLoadingFont)
        m_hLoadingFont =
            MRender::CreateGDIFont(Manager::GetFontName(), -m_nLoadingFontSize, FALSE, FALSE, FALSE);
    return m_hLoadingFont;
}

void PaintManager::ClearGDIFont() {
    if (m_hLoadingFont) {
        ::DeleteObject(m_hLoadingFont);
        m_hLoadingFont = nullptr;
    }
}

BOOL PaintManager::OnPaintTimer(UINT id) {
    switch (id) {
    case TID_CARET_BLINK:
        InvalidateRect(m_rcCaret, FALSE);
        m_bCaretOn = !m_bCaretOn;
        return TRUE;
    case TID_PROGRESS_STEP:
        m_nLoadingShown += 2;
        if (m_nLoadingShown >= m_nLoadingTarget)
            ::KillTimer(m_hWndPaint, TID_PROGRESS_STEP);
        InvalidateRect(m_rcLoading, FALSE);
        if (m_nLoadingShown >= 100)
            ::SetTimer(m_hWndPaint, TID_PROGRESS_FADE, 50, nullptr);
        return TRUE;
    case TID_PROGRESS_FADE:
        m_nLoadingAlpha -= 10;
        if (m_nLoadingAlpha < 20) {
            m_nLoadingAlpha = 0;
            m_nLoadingShown = 0;
            ::KillTimer(m_hWndPaint, TID_PROGRESS_FADE);
            if (m_bLayered)
                ::InvalidateRect(m_hWndPaint, nullptr, TRUE);
            else
                Invalidate();
        }
        InvalidateRect(m_rcLoading, FALSE);
        return TRUE;
    case TID_PROGRESS_END:
        ::KillTimer(m_hWndPaint, TID_PROGRESS_END);
        ::SetTimer(m_hWndPaint, TID_PROGRESS_FADE, 50, nullptr);
        return TRUE;
    default:
        return FALSE;
    }
}

// --- caret ---

BOOL PaintManager::ShowCaret(BOOL bShow) {
    if (bShow == m_bCaretShown)
        return TRUE;
    m_bCaretShown = bShow;
    const bool live = m_hWndPaint && ::IsWindow(m_hWndPaint);
    if (bShow) {
        if (live) // a timer without a window would be a thread timer with an id of the system's choosing
            ::SetTimer(m_hWndPaint, TID_CARET_BLINK, ::GetCaretBlinkTime(), nullptr);
        if (!m_bCaretOn) {
            InvalidateRect(m_rcCaret, FALSE);
            m_bCaretOn = TRUE;
        }
    } else {
        if (live)
            ::KillTimer(m_hWndPaint, TID_CARET_BLINK);
        if (m_bCaretOn)
            InvalidateRect(m_rcCaret, FALSE);
        m_bCaretOn = FALSE;
    }
    return TRUE;
}

BOOL PaintManager::CreateCaret(HBITMAP hbm, int cx, int cy) {
    ::CreateCaret(m_hWndPaint, hbm, cx, cy);
    m_rcCaret.right = m_rcCaret.left + cx;
    m_rcCaret.bottom = m_rcCaret.top + cy;
    return TRUE;
}

BOOL PaintManager::SetCaretPos(MRichEdit* pEdit, int x, int y) {
    if (!::SetCaretPos(x, y))
        return FALSE;
    const CRect rcOld = m_rcCaret;
    m_pCaretObject = pEdit;
    m_rcCaret.MoveToXY(x, y);
    InvalidateRect(rcOld, FALSE);
    InvalidateRect(m_rcCaret, FALSE);
    return TRUE;
}

void PaintManager::DrawCaret(HDC hdc, const CRect& rcPaint) {
    const BOOL mayShow =
        m_pCaretObject && CaretOwnerFocused(m_pCaretObject) && m_hWndPaint && ::GetFocus() == m_hWndPaint;
    if (!mayShow) {
        if (m_hWndPaint && m_bCaretShown) // the blink timer runs only while the caret is shown
            ::KillTimer(m_hWndPaint, TID_CARET_BLINK);
        if (m_bCaretOn)
            InvalidateRect(m_rcCaret, FALSE);
        m_bCaretOn = FALSE;
        return;
    }
    if (!m_bCaretOn || !m_bCaretShown)
        return;
    CRect rcFill;
    if (!rcFill.IntersectRect(&m_rcCaret, &rcPaint))
        return;
    Gdiplus::Graphics g(hdc);
    Gdiplus::SolidBrush brush(ManagerColor(CaretOwnerTextColor(m_pCaretObject)));
    g.FillRectangle(&brush, rcFill.left, rcFill.top, rcFill.Width(), rcFill.Height());
}

// --- control pictures ---

HBITMAP PaintManager::GenerateBitmap(MControl* p, const CRect& rc, DWORD color) {
    if (!p || rc.IsRectEmpty())
        return nullptr;
    const CRect rcControl = p->GetRect();
    HDC reference = m_hDcPaint;
    ScreenDC screen;
    if (!reference)
        reference = screen.get();

    // The control drawn at its window position into a bitmap that reaches the requested rectangle.
    const int width = rcControl.right > rc.right ? rcControl.right : rc.right;
    const int height = rcControl.bottom > rc.bottom ? rcControl.bottom : rc.bottom;
    MemoryDC picture(reference, width, height);
    if (!picture)
        return nullptr;
    HDC pictureDC = picture.dc();
    p->Draw(pictureDC, rcControl);

    BYTE* bits = nullptr;
    HBITMAP result = MRender::CreateARGB32Bitmap(reference, rc.Width(), rc.Height(), &bits);
    if (!result)
        return nullptr;
    ScopedDC resultDC(::CreateCompatibleDC(reference));
    {
        ScopedSelectObject select(resultDC.get(), result);
        ::BitBlt(resultDC.get(), 0, 0, rc.Width(), rc.Height(), pictureDC, rc.left, rc.top, SRCCOPY);
        if (color > 0xFFFFFF)
            MRender::DrawColor(resultDC.get(), CRect(0, 0, rc.Width(), rc.Height()), color);
    }
    return result;
}

// --- the off-screen surface ---

PaintSurface::~PaintSurface() {
    Release();
}

HDC PaintSurface::Prepare(HDC reference, int cx, int cy) {
    if (m_hDC && cx == m_cx && cy == m_cy)
        return m_hDC;
    Release();
    if (cx <= 0 || cy <= 0)
        return nullptr;
    m_hDC = ::CreateCompatibleDC(reference);
    m_hBitmap = CreateSlotSection(reference, cx, cy, &m_pBits);
    if (!m_hDC || !m_hBitmap) {
        Release();
        return nullptr;
    }
    m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    m_cx = cx;
    m_cy = cy;
    return m_hDC;
}

void PaintSurface::Release() {
    if (m_hDC) {
        if (m_hOldBitmap)
            ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
    }
    if (m_hBitmap) {
        ForgetSlotSection(m_hBitmap);
        ::DeleteObject(m_hBitmap);
    }
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
    m_pBits = nullptr;
    m_cx = 0;
    m_cy = 0;
}

} // namespace DUI
