// The spin boxes: CSpinButton (a numeric rich edit) and MSpinButton (a drawn number with keys).

#include "MSpinButton.h"

#include <cwchar>
#include <cstdlib>

#include "TitlePainter.h"
#include "MRender.h"
#include "RetainedGraphics.h"
#include "RetainedSlots.h"
#include "SpinArrows.h"
#include "TxtWinHost.h"

namespace DUI {

namespace {

// The colours are written as 0xAARRGGBB, the order Gdiplus::Color takes, so the leading FE is the
// alpha of the text colour.
constexpr DWORD kSpinTextColor = 0xFE050505;
constexpr DWORD kFocusFill = 0xFE3399FF;
constexpr DWORD kDisabledText = 0xFF808080;
constexpr int kArrowColumn = 15; // CSpinButton: the width beside the text that the arrows take

CString NumberText(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

// The step an arrow's click asks for, or none (-1) for any other notification.
int ArrowStep(UINT id, UINT code) {
    // 0 is a real step (down), so callers must test for a negative result, not for zero.
    if (code != MNC_CLICKED)
        return -1;
    return id == kSpinUpId ? 1 : id == kSpinDownId ? 0 : -1;
}

} // namespace

// ---- CSpinButton ----

CSpinButton::CSpinButton(MObject* pParent, UINT uID, CRect rc, int bVisible, int bEnabled)
    : MRichEdit(pParent, uID, rc, L"", bVisible, bEnabled), m_nCurValue(0), m_nMinValue(0), m_nMaxValue(100),
      m_pUpButton(nullptr), m_pDownButton(nullptr) {
    m_clrText = Gdiplus::Color(kSpinTextColor);
    m_lWinStyle = WS_HSCROLL | ES_DISABLENOSCROLL | ES_AUTOHSCROLL;
}

CSpinButton::~CSpinButton() = default;

void CSpinButton::InitControl(PaintManager* pManager) {
    // A second call must not create another pair of arrows.
    if (m_bInited)
        return;
    MRichEdit::InitControl(pManager);
    CreateSpinArrows(*this, m_bEnabled, m_pUpButton, m_pDownButton);
    // The rectangle is applied again because the arrows exist only from here on; an earlier call
    // found null pointers and placed nothing.
    SetControlRect(m_rect);
}

// Takes the value as given; the limits are applied by the callers in this class.
void CSpinButton::SetCurValue(int value) {
    if (value == m_nCurValue)
        return;
    // Stored before the text is written: if the title change comes back as EN_CHANGE, OnTxNotify
    // finds the value already current and the calls end there.
    m_nCurValue = value;
    SetControlTitle(NumberText(value));
    // The number is the services' text, painted over the retained frames at every paint: a repaint shows it.
    UpdateControl(FALSE, FALSE);
}

// The current value is not touched; new limits count from the next step or text change.
void CSpinButton::SetRange(int minValue, int maxValue) {
    m_nMinValue = minValue;
    m_nMaxValue = maxValue;
}

LONG CSpinButton::OnMessage(UINT id, UINT code, UINT, LONG) {
    const int step = ArrowStep(id, code);
    if (step < 0)
        return 0;
    SetCurValue(SpinStep(m_nCurValue, m_nMinValue, m_nMaxValue, step == 1));
    // Sent for each arrow click, even when SpinStep returns the value that was already there.
    SendMessageW(MNC_SPINCHANGED, 0, 0);
    return 1;
}

void CSpinButton::SetControlRect(CRect rc) {
    m_rect = rc;
    // Without a text host only the rectangle is kept; InitControl applies it again later.
    if (!m_pHost)
        return;
    const int inset = CentreOneLine(rc);
    // The inset is taken off above and below alike, so the single line sits in the middle, and the
    // text ends 15 pixels and the right padding before the edge, clear of the arrows.
    m_pHost->SetClientRect(CRect(rc.left + m_rcTextPadding.left, rc.top + inset,
                                 rc.right - m_rcTextPadding.right - kArrowColumn, rc.bottom - inset));
    const CSize arrow = SpinArrowSize(m_pUpButton);
    // The arrows stand one pixel off the middle on either side. With rc.top 0, height 24 and
    // arrows 8 high, mid is 12, the up arrow spans 3 to 11 and the down arrow 13 to 21.
    const int mid = rc.top + rc.Height() / 2;
    if (m_pUpButton)
        m_pUpButton->SetRect(CRect(rc.right - arrow.cx - 4, mid - arrow.cy - 1, rc.right - 4, mid - 1));
    if (m_pDownButton)
        m_pDownButton->SetRect(CRect(rc.right - arrow.cx - 4, mid + 1, rc.right - 4, mid + arrow.cy + 1));
}

void CSpinButton::SetControlEnabled(BOOL bEnabled) {
    m_bEnabled = bEnabled;
    EnableSpinArrows(m_pUpButton, m_pDownButton, bEnabled);
}

void CSpinButton::DrawControl(HDC& hdc, CRect rcPaint) {
    DrawBackgroundAndText(hdc, rcPaint, m_rect.Width() - kArrowColumn, FALSE, 0, FALSE);
}

// Whatever was typed becomes the clamped number it starts with ("" counts as 0), and the text is written
// again whenever it is not exactly that number.
void CSpinButton::OnTxNotify(DWORD code, void* data) {
    MRichEdit::OnTxNotify(code, data);
    if (code != EN_CHANGE)
        return;
    const CString text = m_strTitle;
    // _wtoi stops at the first character that is no digit: "12ab" gives 12 and "abc" gives 0. With
    // the range 0 to 100, "250" becomes 100.
    int value = text.IsEmpty() ? 0 : _wtoi(text);
    if (value > m_nMaxValue)
        value = m_nMaxValue;
    else if (value < m_nMinValue)
        value = m_nMinValue;
    // SetCurValue writes the text itself, so nothing is left to do after it.
    if (value != m_nCurValue) {
        SetCurValue(value);
        return;
    }
    // Same value, perhaps other text: with 7 current, "007" still reads as 7 and is rewritten as
    // "7". The comparison also ends the round, since a second notification finds the text already
    // exact.
    const CString number = NumberText(value);
    if (text != number)
        SetControlTitle(number);
}

// ---- MSpinButton ----

MSpinButton::MSpinButton(MObject* pParent, UINT uID, CRect rc, int bVisible, int bEnabled)
    : MPanel(pParent, uID, rc, bVisible), m_state(0), m_nCurValue(0), m_nMinValue(1), m_nMaxValue(100),
      m_nLimitLength(3), m_pUpButton(nullptr), m_pDownButton(nullptr), m_bStillStale(TRUE),
      m_bNumberOnly(FALSE) {
    m_clrText = Gdiplus::Color(kSpinTextColor);
    // A spin box built disabled starts disabled.
    m_bEnabled = bEnabled ? TRUE : FALSE;
    // m_state picks the frame that is shown: 0 at rest, 1 with the mouse inside, 2 pressed, 3
    // disabled.
    if (!m_bEnabled)
        m_state = 3;
}

MSpinButton::~MSpinButton() = default;

void MSpinButton::InitControl(PaintManager* pManager) {
    MPanel::InitControl(pManager);
    // The base is initialised on each call, the arrows are created only once.
    if (m_pUpButton || m_pDownButton)
        return;
    CreateSpinArrows(*this, m_bEnabled, m_pUpButton, m_pDownButton);
    SetControlRect(m_rect);
}

void MSpinButton::SetCurValue(int value) {
    ChangeValue(value);
}

void MSpinButton::SetRange(int minValue, int maxValue) {
    m_nMinValue = minValue;
    m_nMaxValue = maxValue;
}

// Returns whether the value changed, which the Backspace key uses to decide on its notification.
// The range is the caller's concern.
BOOL MSpinButton::ChangeValue(int value) {
    if (value == m_nCurValue)
        return FALSE;
    m_nCurValue = value;
    // The flag must cover this one UpdateControl call and no more. SetUpdate reads it to keep the
    // frames without the number; left raised, it would make a later change of the background look
    // like a new number and keep outdated frames.
    m_bNumberOnly = TRUE;
    UpdateControl(TRUE, FALSE);
    m_bNumberOnly = FALSE;
    return TRUE;
}

BOOL MSpinButton::ChangeState(int state) {
    if (state == m_state)
        return FALSE;
    m_state = state;
    // All four frames are drawn together, so a new state only needs another one of them shown.
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

LONG MSpinButton::OnMessage(UINT id, UINT code, UINT, LONG) {
    const int step = ArrowStep(id, code);
    if (step < 0)
        return 0;
    ChangeValue(SpinStep(m_nCurValue, m_nMinValue, m_nMaxValue, step == 1));
    SendMessageW(MNC_SPINCHANGED, 0, 0);
    return 1;
}

void MSpinButton::SetControlRect(CRect rc) {
    MPanel::SetControlRect(rc);
    const CSize arrow = SpinArrowSize(m_pUpButton);
    // Here the arrows touch at the middle: with rc.top 0, height 24 and arrows 8 high, they span 4
    // to 12 and 12 to 20.
    const int mid = rc.top + rc.Height() / 2;
    if (m_pUpButton)
        m_pUpButton->SetRect(CRect(rc.right - arrow.cx - 4, mid - arrow.cy, rc.right - 4, mid));
    if (m_pDownButton)
        m_pDownButton->SetRect(CRect(rc.right - arrow.cx - 4, mid, rc.right - 4, mid + arrow.cy));
}

void MSpinButton::SetControlEnabled(BOOL bEnabled) {
    // The arrows are told before the early return, so they follow even when the box itself is
    // already in the wanted state.
    EnableSpinArrows(m_pUpButton, m_pDownButton, bEnabled);
    // The negations compare truth values, so any nonzero BOOL counts as the same "enabled".
    if (!bEnabled == !m_bEnabled)
        return;
    m_bEnabled = bEnabled ? TRUE : FALSE;
    m_state = m_bEnabled ? 0 : 3;
    UpdateControl(FALSE, FALSE);
}

BOOL MSpinButton::SetControlFocus(BOOL bFocus) {
    if (!m_bEnabled)
        return FALSE;
    if (!bFocus == !m_bFocused)
        return TRUE;
    m_bFocused = bFocus ? TRUE : FALSE;
    // The focus fill is part of the frames without the number, so these have to be drawn again and
    // not just the number.
    m_bStillStale = TRUE;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

// A disabled spin box keeps its disabled frame whatever the mouse does.
BOOL MSpinButton::OnControlMouseMove(UINT, CPoint pt) {
    // A pressed box stays pressed while the mouse moves, even outside it; the release decides
    // between 1 and 0.
    if (!m_bEnabled || m_state == 2)
        return FALSE;
    return ChangeState(m_rect.PtInRect(pt) ? 1 : 0);
}

BOOL MSpinButton::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    return ChangeState(2);
}

BOOL MSpinButton::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    return ChangeState(m_rect.PtInRect(pt) ? 1 : 0);
}

BOOL MSpinButton::OnControlKeyDown(UINT vk, UINT, UINT) {
    if (!m_bFocused)
        return FALSE;
    switch (vk) {
    case VK_BACK:
        // Drops the last digit: 123, 12, 1, 0. The range is not applied, so 0 can stand below the
        // minimum while a new number is typed: after 0 the digit 7 makes "07", which is 7.
        if (ChangeValue(m_nCurValue > 9 ? m_nCurValue / 10 : 0))
            SendMessageW(MNC_SPINCHANGED, 0, 0);
        return TRUE;
    // Taken without effect, so the caller sees these keys as handled.
    case VK_LEFT:
    case VK_RIGHT:
        return TRUE;
    case VK_UP:
    case VK_ADD:
    case VK_DOWN:
    case VK_SUBTRACT:
        ChangeValue(SpinStep(m_nCurValue, m_nMinValue, m_nMaxValue, vk == VK_UP || vk == VK_ADD));
        // Unlike Backspace, a step notifies even if the value stayed the same.
        SendMessageW(MNC_SPINCHANGED, 0, 0);
        return TRUE;
    default:
        break;
    }
    // The virtual-key codes of the digit row equal the characters '0' to '9'; the numeric pad has
    // codes of its own and is handled below.
    if (vk >= '0' && vk <= '9') {
        CalcValue(static_cast<int>(vk - '0'));
        return TRUE;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        CalcValue(static_cast<int>(vk - VK_NUMPAD0));
        return TRUE;
    }
    return FALSE;
}

// Appends a digit to the number as text. With the constructor's limit of 3 characters and range 1
// to 100: 1 and 2 give 12; 12 and 5 give 125, which is above the maximum and becomes 1; 100 and 7
// give "1007", too long, so the number starts over as 7.
void MSpinButton::CalcValue(int digit) {
    CString text;
    text.Format(L"%d%d", m_nCurValue, digit);
    int value = text.GetLength() > m_nLimitLength ? digit : _wtoi(text);
    // Leaving the range wraps to the other end instead of clamping: with the range 1 to 100,
    // typing 0 at 0 gives 0, which becomes 100.
    if (value > m_nMaxValue)
        value = m_nMinValue;
    else if (value < m_nMinValue)
        value = m_nMaxValue;
    ChangeValue(value);
    SendMessageW(MNC_SPINCHANGED, 0, 0);
}

// Builds the strip of four frames, side by side and each w wide, that holds everything but the
// number.
void MSpinButton::RenderStillFrames(HDC& hdc, int w, int h) {
    UpdateAnimateDC(hdc, 4 * w, h);
    HDC still = m_hAnimateDC;
    if (!still)
        return;
    // Each frame starts as a copy of what hdc shows under the box, so this must come before the
    // image is laid on top.
    for (int i = 0; i < 4; ++i)
        MRender::BitBlt(still, i * w, 0, w, h, hdc, m_rect.left, m_rect.top);
    RetainedGraphics canvas(still, m_hAnimateBitmap);
    Gdiplus::Graphics& g = canvas.get();
    DrawStripSlots(g, *this, m_pImage, m_nFrameWidth, m_nFrameHeight, 4, 6);
    if (m_bFocused) {
        Gdiplus::SolidBrush fill{Gdiplus::Color(kFocusFill)};
        // With w 60 and h 24, the fill in frame 1 starts at x 65 and y 5 and is 32 wide and 14
        // high.
        for (int i = 0; i < 4; ++i)
            g.FillRectangle(&fill, i * w + 5, h / 2 - 7, w - 28, 14);
    }
}

// Clearing m_bUpdate makes the next paint rebuild the frames with the number; m_bStillStale
// additionally discards the ones without it. A change of the number alone asks for the first only.
void MSpinButton::SetUpdate(BOOL bUpdate, DWORD dwParam) {
    if (!bUpdate && m_bNumberOnly) {
        // A new number: the arrows beside it, and what lies under them, stay as they are.
        m_bUpdate = FALSE;
        return;
    }
    if (!bUpdate)
        m_bStillStale = TRUE; // something beneath or about the box changed
    MPanel::SetUpdate(bUpdate, dwParam);
}

void MSpinButton::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // With valid frames the whole block is skipped and one frame is just copied out, which is what
    // makes a change of state cheap.
    if (!m_bUpdate || !GetMemDC()) {
        // The frames without the number are kept while only the number changes.
        if (m_bStillStale || !m_hAnimateDC || m_nAnimateWidth != 4 * w || m_nAnimateHeight != h) {
            RenderStillFrames(hdc, w, h);
            m_bStillStale = FALSE;
        }
        UpdateMemDC(hdc, 4 * w, h);
        if (!GetMemDC() || !m_hAnimateDC)
            return;
        // Copying the whole strip also wipes the previous number, so the new one is never drawn
        // over the old.
        MRender::BitBlt(GetMemDC(), 0, 0, 4 * w, h, m_hAnimateDC, 0, 0);
        // The title follows the value here without a repaint request: the paint is under way.
        const CString number = NumberText(m_nCurValue);
        MControlFont::SetControlTitle(number);
        // The canvas ends with this block, so its drawing is finished before ShowSlot reads the
        // bitmap.
        RetainedGraphics canvas(GetMemDC(), m_hMemBitmap);
        Gdiplus::Graphics& g = canvas.get();
        TitlePainter painter(g, GetFontFamily(m_strFontName), m_nFontWidth, m_nFontStyle, m_nRenderingHint);
        for (int i = 0; i < 4; ++i) {
            painter.Draw(number,
                         Gdiplus::RectF(static_cast<float>(i * w + 4), 0.0f, static_cast<float>(w - 18),
                                        static_cast<float>(h)),
                         i == 3 ? Gdiplus::Color(kDisabledText) : m_clrText, Gdiplus::StringAlignmentNear,
                         Gdiplus::StringAlignmentCenter);
        }
    }
    // A state outside 0 to 3 would point beyond the strip, so frame 0 stands in for it.
    ShowSlot(*this, hdc, m_state >= 0 && m_state <= 3 ? m_state : 0);
}

} // namespace DUI
