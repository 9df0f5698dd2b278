// Mouse and keyboard routing of the manager: capture, hover, focus and the Tab walk, the tooltip window,
// caption drag, the OLE drag start and the speech bubble.
//
// The hover control is the top-level control under the pointer that takes input; presses, releases, the
// wheel and keys go to it first. Walks over the top-level list go by index: a control may change the list
// from its handler (the lock is re-entrant), and the clean-up path may clear the hover or focus control
// while a handler runs, so both are read again after every call into a control.
#include "PaintManager.h"

#include <commctrl.h>

#include <cstdlib>
#include <new>

#include "ListWalk.h"
#include "MAirBladder.h"
#include "WindowHandles.h"

namespace DUI {

namespace {

using Lock = ScopedLock;

// The manager whose drag loop runs on this thread. A button release that the loop lets through to the
// window belongs to the drag, not to the pressed control.
thread_local PaintManager* t_pDragging = nullptr;

// Where a cancelled press is released: outside every control.
const CPoint kNowhere(-1, -1);

// The one tool of the tooltip window, covering the client area of the manager's window.
constexpr UINT_PTR kToolId = 1313;
constexpr UINT kToolAddFlags = TTF_PARSELINKS;
constexpr UINT kToolUpdateFlags = TTF_PARSELINKS | TTF_ABSOLUTE | TTF_TRACK;

// comctl32 version 5 refuses the larger record of newer headers.
TOOLINFOW MakeTool(HWND hOwner, UINT flags, const wchar_t* text) {
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = flags;
    tool.hwnd = hOwner;
    tool.uId = kToolId;
    tool.lpszText = const_cast<wchar_t*>(text);
    return tool;
}

void UpdateToolText(HWND hTooltip, HWND hOwner, const wchar_t* text) {
    TOOLINFOW tool = MakeTool(hOwner, kToolUpdateFlags, text);
    ::SendMessageW(hTooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace

UINT PaintManager::GetModifierCode() {
    UINT code = 0;
    if (::GetKeyState(VK_SHIFT) & 0x8000)
        code |= MKM_SHIFT;
    if (::GetKeyState(VK_CONTROL) & 0x8000)
        code |= MKM_CTRL;
    if (::GetKeyState(VK_MENU) & 0x8000)
        code |= MKM_ALT;
    return code;
}

// ---- mouse ----

BOOL PaintManager::OnMouseMove(UINT nFlags, CPoint pt) {
    std::vector<MControl*> snapshot;
    {
        Lock lock(m_csControlList);
        snapshot = m_vecControls;
    }
    return RouteMouseMove(nFlags, pt, snapshot);
}

BOOL PaintManager::RouteMouseMove(UINT nFlags, CPoint pt, const std::vector<MControl*>& snapshot) {
    if (!m_bMouseTracking && IsLiveWindow(m_hWndPaint)) {
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = m_hWndPaint;
        track.dwHoverTime = 400;
        m_bMouseTracking = ::TrackMouseEvent(&track);
    }

    // An armed drag starts once the pointer leaves the system's drag rectangle around the press point.
    if (m_bDragArmed && (nFlags & MK_LBUTTON)) {
        const int dx = std::abs(pt.x - m_ptDragLast.x);
        const int dy = std::abs(pt.y - m_ptDragLast.y);
        if (dx > ::GetSystemMetrics(SM_CXDRAG) || dy > ::GetSystemMetrics(SM_CYDRAG)) {
            StartDrag();
            return TRUE;
        }
    }

    if (MControl* hover = m_pHoverControl) {
        if (hover->PtInRect(pt) && hover->OnCheckMouseResponse(nFlags, pt) && m_bMouseTracking) {
            hover->OnMouseMove(nFlags, pt);
            return TRUE;
        }
        ClearTooltip();
    }
    // While a left press is held the hover control does not change and nobody else sees the mouse.
    if (m_bLButtonPressed)
        return TRUE;
    if (!m_bMouseTracking) {
        m_pHoverControl = nullptr;
        return TRUE;
    }

    // Every top-level control sees the move so that each keeps its own hover state; the last one under
    // the pointer that takes input becomes the hover control.
    m_pHoverControl = nullptr;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        MControl* control = snapshot[i];
        if (!IsListed(m_vecControls, control, i))
            continue; // removed by a handler meanwhile
        control->OnMouseMove(nFlags, pt);
        if (IsListed(m_vecControls, control, i) && control->PtInRect(pt) && control->m_bResponse)
            m_pHoverControl = control;
    }
    return TRUE;
}

BOOL PaintManager::OnMouseLeave(UINT, LONG) {
    ClearTooltip();
    m_bMouseTracking = FALSE;
    if (m_bLButtonPressed)
        return TRUE;
    if (MControl* hover = m_pHoverControl)
        hover->OnMouseMove(0, kNowhere);
    m_pHoverControl = nullptr;
    return TRUE;
}

void PaintManager::CaptureMouse() {
    if (!IsLiveWindow(m_hWndPaint))
        return;
    ::SetCapture(m_hWndPaint);
    m_bCaptured = TRUE;
}

void PaintManager::ReleasePress() {
    if (m_bCaptured) {
        ReleaseCapture();
        m_bCaptured = FALSE;
    }
    m_bDragArmed = FALSE;
}

void PaintManager::CancelPress() {
    ReleasePress();
    if (!m_bLButtonPressed)
        return;
    m_bLButtonPressed = FALSE;
    // The system consumed the release: the pressed control gets one outside itself, so it leaves its
    // pressed state without taking the press as a click.
    if (MControl* hover = m_pHoverControl)
        hover->OnLButtonUp(0, kNowhere);
    m_pHoverControl = nullptr;
}

BOOL PaintManager::OnLButtonDown(UINT nFlags, CPoint pt) {
    m_bDblClick = FALSE;
    if (m_pFocusControl && m_pFocusControl != m_pHoverControl) {
        MControl* focus = m_pFocusControl;
        m_pFocusControl = nullptr;
        focus->SetControlFocus(FALSE);
    }

    MControl* hover = m_pHoverControl;
    if (hover && hover->m_bVisible && hover->m_bResponse && hover->PtInRect(pt) &&
        hover->OnCheckMouseResponse(nFlags, pt)) {
        m_bDragArmed = FALSE;
        if (hover->m_bDragDrop && hover->m_bEnabled) {
            if (m_hDragBitmap) {
                ::DeleteObject(m_hDragBitmap);
                m_hDragBitmap = nullptr;
            }
            m_hDragBitmap = hover->GetControlDropBitmap();
            // A control that gives no image has nothing to drag.
            m_bDragArmed = m_hDragBitmap ? TRUE : FALSE;
            m_ptDragLast = pt;
        }
        m_bLButtonPressed = TRUE;
        m_pFocusControl = hover;
        const BOOL taken = hover->OnLButtonDown(nFlags, pt);
        if (!m_bCaptured && (!m_pHoverControl || m_pHoverControl->OnCheckMouseResponse(nFlags, pt))) {
            CaptureMouse();
            return TRUE;
        }
        if (taken)
            return TRUE;
    }

    // A press in the caption moves the window; the system's move loop takes the release.
    if (m_bWndDrag && m_rcCaption.PtInRect(pt) && IsLiveWindow(m_hWndPaint)) {
        CancelPress();
        ::ReleaseCapture();
        ::SendMessageW(m_hWndPaint, WM_NCLBUTTONDOWN, HTCAPTION,
                       MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }
    return TRUE;
}

BOOL PaintManager::OnLButtonUp(UINT nFlags, CPoint pt) {
    if (t_pDragging == this)
        return TRUE; // the pressed control is released when the drag loop ends
    ReleasePress();
    m_bLButtonPressed = FALSE;
    if (MControl* hover = m_pHoverControl) {
        if (hover->m_bVisible && hover->m_bResponse) {
            const CRect rc = hover->GetRect();
            hover->OnLButtonUp(nFlags, pt);
            if (!rc.PtInRect(pt))
                m_pHoverControl = nullptr;
        } else {
            m_pHoverControl = nullptr;
        }
    }
    m_bDblClick = FALSE;
    return TRUE;
}

BOOL PaintManager::OnLButtonDblClk(UINT nFlags, CPoint pt) {
    m_bDblClick = TRUE;
    if (MControl* hover = m_pHoverControl) {
        if (hover->m_bVisible && hover->m_bResponse) {
            const CRect rc = hover->GetRect();
            hover->OnLButtonDblClk(nFlags, pt);
            if (rc.PtInRect(pt))
                return TRUE;
        }
    }
    m_pHoverControl = nullptr;
    return TRUE;
}

BOOL PaintManager::OnRButtonDown(UINT nFlags, CPoint pt) {
    if (m_pFocusControl && m_pFocusControl != m_pHoverControl) {
        MControl* focus = m_pFocusControl;
        m_pFocusControl = nullptr;
        focus->SetControlFocus(FALSE);
    }
    MControl* hover = m_pHoverControl;
    if (hover && hover->m_bVisible && hover->m_bResponse && hover->PtInRect(pt) &&
        hover->OnCheckMouseResponse(nFlags, pt)) {
        m_bRButtonPressed = TRUE;
        m_pFocusControl = hover;
        hover->OnRButtonDown(nFlags, pt);
        if (!m_bCaptured && (!m_pHoverControl || m_pHoverControl->OnCheckMouseResponse(nFlags, pt)))
            CaptureMouse();
    }
    return TRUE;
}

BOOL PaintManager::OnRButtonUp(UINT nFlags, CPoint pt) {
    if (m_bCaptured) {
        ReleaseCapture();
        m_bCaptured = FALSE;
    }
    m_bRButtonPressed = FALSE;
    if (MControl* hover = m_pHoverControl) {
        if (hover->m_bVisible && hover->m_bResponse) {
            const CRect rc = hover->GetRect();
            hover->OnRButtonUp(nFlags, pt);
            if (!rc.PtInRect(pt))
                m_pHoverControl = nullptr;
        } else {
            m_pHoverControl = nullptr;
        }
    }
    m_bDblClick = FALSE;
    return TRUE;
}

BOOL PaintManager::OnMouseWheel(UINT, short nDelta, CPoint pt) {
    if (IsLiveWindow(m_hWndPaint))
        ::ScreenToClient(m_hWndPaint, &pt);
    const int notches = nDelta / WHEEL_DELTA;
    const UINT direction = notches <= 0 ? 1 : 0; // 1: towards the user, scrolling down
    BOOL consumed = FALSE;
    for (int step = 0; step < std::abs(notches); ++step) {
        if (m_pHoverControl && m_pHoverControl->OnScroll(1, direction, pt)) {
            consumed = TRUE;
            continue;
        }
        ForEachListed(m_vecControls, m_csControlList, [&](MControl* control, size_t) {
            if (!control->OnScroll(1, direction, pt))
                return false;
            consumed = TRUE;
            return true;
        });
    }
    return consumed;
}

// ---- keys ----

BOOL PaintManager::OnKeyDown(UINT vk, LONG) {
    const UINT code = GetModifierCode();
    if (m_pHoverControl && m_pHoverControl->OnKeyDown(vk, 1, code))
        return TRUE;
    ForEachListed(m_vecControls, m_csControlList,
                  [&](MControl* control, size_t) { return control->OnKeyDown(vk, 1, code) != FALSE; });
    return TRUE;
}

BOOL PaintManager::OnKeyUp(UINT, LONG) {
    GetModifierCode();
    return FALSE;
}

BOOL PaintManager::OnNcActivate(BOOL bActive) {
    m_bActive = bActive;
    if (bActive)
        return TRUE;
    m_bMouseTracking = FALSE;
    m_bDblClick = FALSE;
    ReleasePress();
    if (m_bLButtonPressed) {
        m_bLButtonPressed = FALSE;
        if (MControl* hover = m_pHoverControl)
            hover->OnLButtonUp(0, kNowhere);
    } else if (MControl* hover = m_pHoverControl) {
        hover->OnMouseMove(0, kNowhere);
    }
    m_pHoverControl = nullptr;
    if (IsLiveWindow(m_hWndPaint))
        ::InvalidateRect(m_hWndPaint, nullptr, m_bLayered ? TRUE : FALSE);
    return TRUE;
}

// ---- OLE drag of the pressed control's image ----

void PaintManager::StartDrag() {
    // Disarmed first: the drag loop dispatches moves with the button down to this window.
    m_bDragArmed = FALSE;
    if (!IsLiveWindow(m_hWndPaint) || !m_hDragBitmap) {
        CancelPress();
        return;
    }
    // The drag loop captures the mouse itself; the cursor stays inside the window meanwhile.
    RECT rcWindow = {};
    ::GetWindowRect(m_hWndPaint, &rcWindow);
    ::ClipCursor(&rcWindow);
    ::ReleaseCapture();
    m_bCaptured = FALSE;

    CIDropSource* source = new (std::nothrow) CIDropSource();
    CIDataObject* data = source ? new (std::nothrow) CIDataObject(source) : nullptr;
    HBITMAP image = static_cast<HBITMAP>(::OleDuplicateData(m_hDragBitmap, CF_BITMAP, 0));
    if (source && data && image) {
        source->AddRef();
        data->AddRef();

        FORMATETC bitmapFormat = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
        STGMEDIUM bitmapMedium = {};
        bitmapMedium.tymed = TYMED_GDI;
        bitmapMedium.hBitmap = image;
        data->SetData(&bitmapFormat, &bitmapMedium, FALSE); // the data object keeps its own copy

        BITMAP info = {};
        ::GetObjectW(image, sizeof(info), &info);
        const int width = info.bmWidth;
        const int height = info.bmHeight;
        if (HDC recorder = ::CreateEnhMetaFileW(m_hDcPaint, nullptr, nullptr, nullptr)) {
            if (HDC sourceDc = ::CreateCompatibleDC(m_hDcPaint)) {
                HGDIOBJ old = ::SelectObject(sourceDc, image);
                ::BitBlt(recorder, 0, 0, width, height, sourceDc, 0, 0, SRCCOPY);
                ::SelectObject(sourceDc, old);
                ::DeleteDC(sourceDc);
            }
            if (HENHMETAFILE metafile = ::CloseEnhMetaFile(recorder)) {
                FORMATETC metafileFormat = {CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
                STGMEDIUM metafileMedium = {};
                metafileMedium.tymed = TYMED_ENHMF;
                metafileMedium.hEnhMetaFile = metafile;
                if (FAILED(data->SetData(&metafileFormat, &metafileMedium, TRUE)))
                    ::DeleteEnhMetaFile(metafile);
            }
        }

        {
            CDragSourceHelper imageHelper;
            POINT offset = {width / 2, height / 2};
            RECT rcImage = {0, 0, width, height};
            // The shell owns the image once it accepted it.
            if (FAILED(imageHelper.InitializeFromBitmap(image, offset, rcImage, data,
                                                        ::GetSysColor(COLOR_WINDOW))))
                ::DeleteObject(image);
            image = nullptr;

            DWORD effect = DROPEFFECT_NONE;
            t_pDragging = this;
            ::DoDragDrop(data, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
            t_pDragging = nullptr;

            source->Release();
            data->Release();
        }
    } else {
        delete data;
        delete source;
        if (image)
            ::DeleteObject(image);
    }
    ::ClipCursor(nullptr);
    // The drag loop took the button's release: the pressed control is released outside itself.
    CancelPress();
}

// ---- focus ----

void PaintManager::SetFocusControl(MControl* p) {
    if (p == m_pFocusControl)
        return;
    MControl* old = m_pFocusControl;
    m_pFocusControl = p;
    if (old)
        old->SetControlFocus(FALSE);
    if (p && m_pFocusControl == p)
        p->SetControlFocus(TRUE);
}

namespace {

bool IsFocusable(const MControl* p) {
    return p && p->IsVisible() && p->IsEnabled() && p->IsTabStop();
}

// The next focusable control after the focus control in walk order, wrapping around once; null when the
// focus control is not in the list or nothing is focusable. The list is walked backwards when bBackward.
MControl* FindFocusable(const std::vector<MControl*>& list, MControl* focus, bool bBackward) {
    const size_t count = list.size();
    auto at = [&](size_t k) { return list[bBackward ? count - 1 - k : k]; };
    bool metFocus = false;
    for (size_t k = 0; k < count; ++k) {
        MControl* control = at(k);
        if (metFocus && IsFocusable(control))
            return control;
        if (control == focus)
            metFocus = true;
    }
    if (focus && !metFocus)
        return nullptr;
    for (size_t k = 0; k < count; ++k) {
        if (IsFocusable(at(k)))
            return at(k);
    }
    return nullptr;
}

} // namespace

MControl* PaintManager::GetNextFocusableControl() {
    Lock lock(m_csControlList);
    return FindFocusable(m_vecControls, m_pFocusControl, false);
}

MControl* PaintManager::GetPrevFocusableControl() {
    Lock lock(m_csControlList);
    return FindFocusable(m_vecControls, m_pFocusControl, true);
}

BOOL PaintManager::PreTranslateMessage(MSG* pMsg) {
    if (!pMsg)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        if (pMsg->wParam != VK_TAB)
            break;
        const UINT code = GetModifierCode();
        MControl* target = nullptr;
        if (code == 0)
            target = GetNextFocusableControl();
        else if (code == MKM_SHIFT)
            target = GetPrevFocusableControl();
        else
            break;
        if (target != m_pFocusControl) {
            SetFocusControl(target);
            return TRUE;
        }
        break;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        if (IsLiveWindow(m_hWndTooltip))
            ::SendMessageW(m_hWndTooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
        break;
    default:
        break;
    }
    return FALSE;
}

// ---- tooltip ----

void PaintManager::SetTooltip(const wchar_t* text, CRect) {
    const bool live = IsLiveWindow(m_hWndTooltip);
    if (!text || !*text) {
        if (live) {
            UpdateToolText(m_hWndTooltip, m_hWndPaint, L"");
            ::SendMessageW(m_hWndTooltip, TTM_ACTIVATE, FALSE, 0);
        }
        return;
    }
    if (live) {
        UpdateToolText(m_hWndTooltip, m_hWndPaint, text);
        ::SendMessageW(m_hWndTooltip, TTM_ACTIVATE, TRUE, 0);
        return;
    }
    if (!IsLiveWindow(m_hWndPaint))
        return;

    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);
    m_hWndTooltip = ::CreateWindowExW(WS_EX_TOPMOST, L"tooltips_class32", L"tooltips_class32",
                                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, m_hWndPaint, nullptr,
                                      ::GetModuleHandleW(nullptr), nullptr);
    if (!m_hWndTooltip)
        return; // a later call tries again

    ::SendMessageW(m_hWndTooltip, TTM_SETMAXTIPWIDTH, 0, 256);
    ::SendMessageW(m_hWndTooltip, TTM_SETTIPBKCOLOR, RGB(0xF5, 0xF5, 0xF5), 0);
    TOOLINFOW tool = MakeTool(m_hWndPaint, kToolAddFlags, L"");
    ::GetClientRect(m_hWndPaint, &tool.rect);
    ::SendMessageW(m_hWndTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    UpdateToolText(m_hWndTooltip, m_hWndPaint, text);
    if (::GetACP() == 936) {
        RECT margin = {2, 3, 0, 0};
        ::SendMessageW(m_hWndTooltip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    }
    ::SendMessageW(m_hWndTooltip, TTM_ACTIVATE, TRUE, 0);
}

void PaintManager::ClearTooltip() {
    if (!IsLiveWindow(m_hWndTooltip))
        return;
    UpdateToolText(m_hWndTooltip, m_hWndPaint, L"");
    ::SendMessageW(m_hWndTooltip, TTM_ACTIVATE, FALSE, 0);
    m_nTooltipCtrlID = 0;
}

// ---- speech bubble ----
//
// The bubble is made on first use and kept until the manager is deleted.
// The owner is kept as a control id, never as a pointer.

int PaintManager::SetAirBladderMsg(const wchar_t* text, POINT pt, AIRBLADDER_TYPE type,
                                   AIRBLADDER_MODE mode) {
    if (!m_pAirBladder) {
        MAirBladder* bubble = new (std::nothrow) MAirBladder();
        if (!bubble)
            return 0;
        if (!bubble->Create(m_hWndPaint, L"AirBladder Window", 0x96000080, 0, CRect(), nullptr)) {
            delete bubble; // a later call tries again
            return 0;
        }
        bubble->LoadBKImage(L"img_tip_bk.png");
        bubble->LoadArrowLImage(L"img_tip_arrow_left.png");
        bubble->LoadArrowRImage(L"img_tip_arrow_right.png");
        bubble->LoadArrowTImage(L"img_tip_arrow_top.png");
        m_pAirBladder = bubble;
    }
    return m_pAirBladder->SetAirBladderMsg(text, pt, type, mode);
}

BOOL PaintManager::ShowAirBladder(BOOL bShow, int nOwner) {
    if (!m_pAirBladder)
        return FALSE;
    if (nOwner != 0) {
        // A control may hide the bubble only when it showed it last.
        if (!bShow && nOwner != m_nAirBladderOwner)
            return FALSE;
        m_nAirBladderOwner = nOwner;
    }
    return m_pAirBladder->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

} // namespace DUI
