// MRichEdit: construction, modes, layout, drawing, focus, mouse and the title that mirrors the text.

#include "MRichEdit.h"

#include "MRender.h"
#include "PaintManager.h"
#include "RetainedGraphics.h"
#include "RetainedSlots.h"
#include "TitlePainter.h"
#include "TxtWinHost.h"

namespace DUI {

namespace {

// All three bytes are equal, so the value reads the same in COLORREF and in RGB byte order.
constexpr COLORREF kDefaultTextColor = 0x141414;
constexpr DWORD kHintColor = 0xFF808080;
// Slot and state number for a disabled field. The others used here are 0 for idle, 1 for pointer
// inside and 2 for pressed or focused.
constexpr int kStateDisabled = 3;

COLORREF NonBlack(COLORREF color) {
    // Pure black, 0, becomes RGB(1, 0, 0), which looks the same on screen; any other colour passes
    // through unchanged.
    return color == 0 ? RGB(1, 0, 0) : color;
}

} // namespace

MRichEdit::MRichEdit(MObject* pParent, UINT uID, CRect rc, const wchar_t* tipText, int bVisible, int bEnabled)
    : MPanel(pParent, uID, rc, bVisible), m_state(0), m_pHost(nullptr), m_bWantTab(TRUE), m_bWantReturn(TRUE),
      m_bWantCtrlReturn(TRUE), m_bRich(TRUE), m_bReadOnly(FALSE), m_bPassword(FALSE), m_bWordWrap(FALSE),
      m_crTextColor(kDefaultTextColor), m_nLimitText(256),
      m_lWinStyle(WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE), m_bInited(FALSE), m_bAccumulateDBCMode(FALSE),
      m_strTipText(tipText), m_rcTextPadding{5, 5, 5, 5}, m_chPassword(static_cast<wchar_t>(0xA1F1)),
      m_pIconImage(nullptr), m_nIconFrameWidth(0), m_nIconFrameHeight(0), m_nIconFrames(1) {
    m_strTitle.Empty();
    m_bTabStop = TRUE;
    m_clrText = Gdiplus::Color(255, GetRValue(kDefaultTextColor), GetGValue(kDefaultTextColor),
                               GetBValue(kDefaultTextColor));
    // A control built disabled starts disabled.
    m_bEnabled = bEnabled ? TRUE : FALSE;
    // m_state has to follow m_bEnabled from the start, because SetControlEnabled returns early
    // when asked for the value already held.
    if (!m_bEnabled)
        m_state = kStateDisabled;
}

MRichEdit::~MRichEdit() {
    if (m_pHost) {
        // The services may call back while they shut down: they find no owner from here on.
        CTxtWinHost* host = m_pHost;
        m_pHost = nullptr;
        // Detach has to come before Release, since the pointer may no longer be valid afterwards.
        host->Detach();
        host->Release();
    }
}

void MRichEdit::InitControl(PaintManager* pManager) {
    // Creation is tried once: m_bInited is set at the end even if no host could be made. The
    // control then lives on without m_pHost, which is why the other methods test it.
    if (m_bInited)
        return;
    MPanel::InitControl(pManager);
    CREATESTRUCTW cs = {};
    // The style and title gathered so far are handed to the host here, so SetMultiLine and the
    // ES_PASSWORD bit count at this moment.
    cs.style = m_lWinStyle;
    cs.lpszName = m_strTitle;
    if (CTxtWinHost::CreateHost(this, &cs, &m_pHost)) {
        m_pHost->SetTransparent();
        // Clears all language options, among them the automatic font switching that rich edit does
        // by default.
        TxSendMessage(EM_SETLANGOPTIONS, 0, 0, nullptr);
        // ENM_CHANGE is what makes the services send EN_CHANGE, and OnTxNotify needs that to keep
        // m_strTitle equal to the text.
        TxSendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_DROPFILES | ENM_LINK, nullptr);
        // Modes set before the services existed.
        if (m_bReadOnly)
            m_pHost->SetReadOnly(TRUE);
        if (!m_bEnabled)
            m_pHost->SetTextColor(NonBlack(m_pManager ? m_pManager->GetDefaultEnabledColor() : 0x808080));
        m_pHost->Activate();
        // Repeated with the stored rectangle because earlier calls found no host and could not
        // pass on the text area.
        SetControlRect(m_rect);
        m_pHost->HideUnneededBars();
    }
    m_bInited = TRUE;
}

// ---- appearance and modes ----

void MRichEdit::SetTipInfo(const wchar_t* text) {
    m_strTipText = text ? text : L"";
}

BOOL MRichEdit::SetIconImage(const wchar_t* file, int nFrames) {
    // The icon fields are written together and only after all checks have passed, so a failed call
    // leaves the previous icon in use.
    if (!m_pManager || nFrames < 1)
        return FALSE;
    ImgResInfo* info = m_pManager->AddImgResInfo(file, nFrames);
    if (!info || !info->pImage)
        return FALSE;
    // The image belongs to the manager's entry; this class keeps just the pointer and does not
    // delete it.
    m_pIconImage = info->pImage;
    m_nIconFrameWidth = info->nFrameWidth;
    m_nIconFrameHeight = info->nHeight;
    m_nIconFrames = nFrames;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void MRichEdit::SetTextColor(Gdiplus::Color color) {
    MPanel::SetTextColor(color);
    // The colour is kept as a COLORREF too, so that SetControlEnabled can bring it back after the
    // disabled colour was shown.
    m_crTextColor = ArgbToColorRef(color);
    if (m_pHost)
        m_pHost->SetTextColor(m_crTextColor);
}

void MRichEdit::SetTextFont(CString face) {
    m_strFontName = face;
    // The face name is stored first, as SetFont reads it back from the member. Without a host
    // nothing more happens, but GetDefaultFont still builds from the stored name.
    SetFont();
}

void MRichEdit::SetFont() {
    const int style = static_cast<int>(m_nFontStyle);
    SetFont(m_strFontName, m_nFontWidth, (style & Gdiplus::FontStyleBold) != 0,
            (style & Gdiplus::FontStyleUnderline) != 0, (style & Gdiplus::FontStyleItalic) != 0);
}

void MRichEdit::SetFont(const wchar_t* face, int size, int bold, int underline, int italic) {
    // The arguments are used for the host alone and not stored, so a later SetFont() without
    // arguments goes back to the member values.
    if (!m_pHost)
        return;
    HFONT font = MRender::CreateGDIFont(face, -size, bold, underline, italic);
    if (!font)
        return;
    // The handle is deleted right after this call, so the host must take what it needs from the
    // font and not keep the handle.
    m_pHost->SetFont(font);
    ::DeleteObject(font);
}

HFONT MRichEdit::GetDefaultFont() {
    // Builds a new font on each call from the same members as SetFont(); the caller receives the
    // handle and has to delete it.
    const int style = static_cast<int>(m_nFontStyle);
    return MRender::CreateGDIFont(m_strFontName, -m_nFontWidth, (style & Gdiplus::FontStyleBold) != 0,
                                  (style & Gdiplus::FontStyleUnderline) != 0,
                                  (style & Gdiplus::FontStyleItalic) != 0);
}

void MRichEdit::SetTextPadding(RECT rc) {
    m_rcTextPadding = rc;
    // Rendering again moves the hint at once, since DrawHint reads the padding. The host's text
    // rectangle is worked out from it in SetControlRect.
    UpdateControl(TRUE, FALSE);
}

void MRichEdit::SetMultiLine(BOOL bMultiLine) {
    // Just the style bit changes and the host is not told. InitControl passes the style on at
    // creation, and ApplyTextRect tests the bit at each layout to decide about the vertical bar.
    if (bMultiLine)
        m_lWinStyle |= ES_MULTILINE;
    else
        m_lWinStyle &= ~static_cast<LONG>(ES_MULTILINE);
}

BOOL MRichEdit::IsMultiLine() const {
    return (m_lWinStyle & ES_MULTILINE) != 0;
}

void MRichEdit::SetRich(BOOL bRich) {
    // The setters from here on store the value whether or not a host exists, and pass it on at
    // once if there is one.
    m_bRich = bRich;
    if (m_pHost)
        m_pHost->SetRichText(bRich);
}

void MRichEdit::SetReadOnly(BOOL bReadOnly) {
    m_bReadOnly = bReadOnly;
    if (m_pHost)
        m_pHost->SetReadOnly(bReadOnly);
}

void MRichEdit::SetWordWrap(BOOL bWordWrap) {
    m_bWordWrap = bWordWrap;
    if (m_pHost)
        m_pHost->SetWordWrap(bWordWrap);
}

void MRichEdit::SetPassword(BOOL bPassword) {
    // The style bit and m_bPassword are kept in step: the first goes into the creation data, the
    // second is what SetPassWordChar looks at.
    if (bPassword)
        m_lWinStyle |= ES_PASSWORD;
    else
        m_lWinStyle &= ~static_cast<LONG>(ES_PASSWORD);
    m_bPassword = bPassword;
    if (m_pHost)
        m_pHost->SetPasswordMode(bPassword);
}

void MRichEdit::SetPassWordChar(wchar_t ch) {
    m_chPassword = ch;
    // The services read the character when password mode is announced: announce it again.
    if (m_pHost && m_bPassword)
        m_pHost->SetPasswordMode(TRUE);
}

wchar_t MRichEdit::GetPassWordChar() const {
    // Zero counts as no character chosen and gives the constructor's default, so callers always
    // get a character other than zero.
    return m_chPassword ? m_chPassword : static_cast<wchar_t>(0xA1F1);
}

void MRichEdit::SetLimitText(int nLimit) {
    m_nLimitText = nLimit;
    if (m_pHost)
        m_pHost->SetMaxLength(nLimit);
}

BOOL MRichEdit::SetDropAcceptFile(BOOL bAccept) {
    const DWORD mask = bAccept ? (ENM_DROPFILES | ENM_LINK) : ENM_CHANGE;
    LRESULT previous = 0;
    TxSendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask), &previous);
    return previous == 0;
}

IDropTarget* MRichEdit::GetTxDropTarget() {
    if (!m_pHost)
        return nullptr;
    // On success the caller holds a COM reference to the returned target and has to release it.
    IDropTarget* target = nullptr;
    if (FAILED(m_pHost->GetTextServices()->TxGetDropTarget(&target)))
        return nullptr;
    return target;
}

// ---- services ----

HRESULT MRichEdit::TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) const {
    // S_FALSE passes a SUCCEEDED test, and *result is left untouched here. Callers that read the
    // result therefore set it to a fallback beforehand, as GetControlTitle does with n = 0.
    if (!m_pHost)
        return S_FALSE;
    // The answer goes into a local first, so callers with no interest in it may pass nullptr.
    LRESULT answer = 0;
    const HRESULT hr = m_pHost->GetTextServices()->TxSendMessage(msg, wParam, lParam, &answer);
    if (result)
        *result = answer;
    return hr;
}

BOOL MRichEdit::OnTxViewChanged(BOOL) {
    return TRUE;
}

void MRichEdit::OnTxNotify(DWORD code, void*) {
    if (code != EN_CHANGE)
        return;
    // The text is read back from the services, which makes m_strTitle a copy that follows each
    // reported change.
    const CString text = GetControlTitle();
    // The hint is part of the retained slots and shows only for an empty field, so they need
    // rendering just when emptiness flips. Typing "a" into an empty field renders again; going
    // from "a" to "ab" does not.
    const bool emptinessChanged = text.IsEmpty() != m_strTitle.IsEmpty();
    m_strTitle = text;
    if (!m_strTipText.IsEmpty() && emptinessChanged)
        UpdateControl(TRUE, FALSE);
}

// ---- title ----

void MRichEdit::SetControlTitle(const wchar_t* title) {
    const CString text(title);
    const bool emptinessChanged = text.IsEmpty() != m_strTitle.IsEmpty();
    // Stored before the services get the text: if the replacement raises EN_CHANGE, OnTxNotify
    // finds emptiness already up to date and does not ask for a second rendering.
    m_strTitle = text;
    if (!m_strTipText.IsEmpty() && emptinessChanged)
        UpdateControl(TRUE, FALSE);
    if (m_pHost) {
        // The range 0 to -1 selects the whole text, so the replacement below overwrites everything
        // rather than inserting at the caret.
        CHARRANGE all = {0, -1};
        TxSendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all), nullptr);
        // FALSE means that the replacement cannot be undone by the user.
        TxSendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.GetString()), nullptr);
    }
}

CString MRichEdit::GetControlTitle() {
    // Before the services exist, the stored title is the text.
    if (!m_pHost)
        return m_strTitle;
    // Code page 1200 is UTF-16, and the same value is used for fetching below, so the length and
    // the copied text are counted in the same units.
    GETTEXTLENGTHEX length = {GTL_DEFAULT, 1200};
    LRESULT n = 0;
    TxSendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0, &n);
    // Covers an empty field as well as a failed message, which leaves n at 0.
    if (n <= 0)
        return CString();
    CString text;
    wchar_t* buffer = text.GetBufferSetLength(static_cast<int>(n) + 1);
    // The zeros guarantee a terminator even if the fetch writes nothing; ReleaseBuffer relies on
    // finding one to set the length.
    ZeroMemory(buffer, (n + 1) * sizeof(wchar_t));
    GETTEXTEX get = {};
    // The size is in bytes and includes the terminator: for n = 5 it is 6 * 2 = 12.
    get.cb = static_cast<DWORD>((n + 1) * sizeof(wchar_t));
    get.flags = GT_DEFAULT;
    get.codepage = 1200;
    TxSendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(buffer), nullptr);
    text.ReleaseBuffer();
    return text;
}

// ---- layout ----

void MRichEdit::SetControlRect(CRect rc) {
    // The rectangle is kept even without a host, because InitControl calls this again with m_rect
    // once there is one.
    m_rect = rc;
    if (!m_pHost)
        return;
    const RECT& p = m_rcTextPadding;
    // FALSE reserves room for the vertical bar only while it is visible, with a gap of 10 between
    // text and bar.
    ApplyTextRect(CRect(rc.left + p.left, rc.top + p.top, rc.right - p.right, rc.bottom - p.bottom), FALSE,
                  10);
}

int MRichEdit::CentreOneLine(const CRect& rc) {
    // Leaves a band of about 16 pixels in the middle: a height of 30 gives 15 - 8 = 7 above and
    // below. Heights under 16 give a negative inset, so the text area then reaches beyond the
    // control.
    const int inset = rc.Height() / 2 - 8;
    m_rcTextPadding.top = inset;
    m_rcTextPadding.bottom = inset;
    return inset;
}

void MRichEdit::ApplyTextRect(CRect rcText, BOOL bBarAlways, int nBarGap) {
    // bBarAlways places the bar and reserves its room even while it is hidden, so the text width
    // does not change when the bar appears.
    if ((m_lWinStyle & ES_MULTILINE) && m_pScrollVertical && (bBarAlways || m_pScrollVertical->IsVisible())) {
        m_pScrollVertical->SetRect(
            CRect(rcText.right - m_nScrollWidth, rcText.top, rcText.right, rcText.bottom));
        // With a right edge of 200, a bar 8 wide and a gap of 10, the bar covers 192 to 200 and
        // the text ends at 182.
        rcText.right -= m_nScrollWidth + nBarGap;
    }
    if ((m_lWinStyle & (WS_HSCROLL | ES_AUTOHSCROLL)) && m_pScrollHorizontal) {
        // Placed after the vertical bar has narrowed rcText, so the horizontal bar ends where the
        // text does and does not run under the other one.
        m_pScrollHorizontal->SetRect(
            CRect(rcText.left, rcText.bottom - m_nScrollWidth, rcText.right, rcText.bottom));
    }
    if (m_pHost)
        m_pHost->SetClientRect(rcText);
}

// ---- drawing ----

void MRichEdit::DrawControl(HDC& hdc, CRect rcPaint) {
    // The plain field uses its full width as frame and draws the hint at the top of the text area,
    // neither dropped nor centred.
    DrawBackgroundAndText(hdc, rcPaint, m_rect.Width(), TRUE, 0, FALSE);
}

void MRichEdit::DrawBackgroundAndText(HDC& hdc, CRect rcPaint, int nFrameWidth, BOOL bHint, int nHintDrop,
                                      BOOL bHintCentred) {
    const int height = m_rect.Height();
    // The strip's frames are nFrameWidth wide: the whole control, or its text part beside buttons.
    if (m_pImage && m_pImage->GetLastStatus() == Gdiplus::Ok && nFrameWidth > 0 && height > 0) {
        // Rendering is due when the slots are out of date or no memory DC exists yet. The hint
        // goes into the same slots as the background, so it is drawn in this branch and costs
        // nothing on later repaints.
        if ((!m_bUpdate || !GetMemDC()) && PrepareSlots(*this, hdc, 4, nFrameWidth)) {
            RetainedGraphics canvas(GetMemDC(), m_hMemBitmap);
            DrawStripSlots(canvas.get(), *this, m_pImage, m_nFrameWidth, m_nFrameHeight, 4, 4, nFrameWidth);
            if (bHint && m_strTitle.IsEmpty() && !m_strTipText.IsEmpty())
                DrawHint(canvas.get(), nFrameWidth, nHintDrop, bHintCentred);
        }
        // A state without a slot of its own falls back to 0.
        ShowSlot(*this, hdc, m_state >= 0 && m_state <= 3 ? m_state : 0, nFrameWidth);
    }
    // The text is not retained: the services draw it over the background at each paint, also when
    // there is no image.
    DrawServicesText(hdc, rcPaint);
}

void MRichEdit::DrawHint(Gdiplus::Graphics& g, int nFrameWidth, int nHintDrop, BOOL bHintCentred) {
    TitlePainter painter(g, GetFontFamily(m_strFontName), m_nFontWidth, m_nFontStyle, m_nRenderingHint);
    const Gdiplus::StringAlignment lineAlign =
        bHintCentred ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear;
    const RECT& p = m_rcTextPadding;
    const int height = m_rect.Height();
    // The hint is painted into all four slots, so switching state needs no new rendering. With a
    // frame width of 200 and a padding of 5, slot 2 has its hint at x = 405 with a width of 190.
    for (int i = 0; i < 4; ++i) {
        const Gdiplus::RectF layout(static_cast<float>(i * nFrameWidth + p.left),
                                    static_cast<float>(p.top + nHintDrop),
                                    static_cast<float>(nFrameWidth - p.left - p.right),
                                    static_cast<float>(height - p.top - p.bottom));
        painter.Draw(m_strTipText, layout, Gdiplus::Color(kHintColor), Gdiplus::StringAlignmentNear,
                     lineAlign);
    }
}

void MRichEdit::DrawServicesText(HDC& hdc, CRect rcPaint) {
    if (!m_pHost)
        return;
    RECT client;
    m_pHost->GetClientRect(client);
    RECTL bounds = {client.left, client.top, client.right, client.bottom};
    RECT update = rcPaint;
    // The text stays inside its rectangle even where the services draw lines scrolled out of view.
    CRect clip;
    // Nothing of the text lies in the area being painted, so the services need not be called.
    if (!clip.IntersectRect(&client, &rcPaint))
        return;
    // The clip region set next would otherwise stay on the caller's DC and cut off what is drawn
    // after this control.
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, clip.left, clip.top, clip.right, clip.bottom);
    // The services get the full text rectangle as bounds for their layout and the paint rectangle
    // as the part to update; the clip set above does the actual cutting.
    m_pHost->GetTextServices()->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hdc, nullptr, &bounds, nullptr,
                                       &update, nullptr, 0, TXTVIEW_ACTIVE);
    ::RestoreDC(hdc, saved);
}

// ---- focus, enabling, mouse ----

BOOL MRichEdit::ChangeState(int state, BOOL bRerender) {
    // Returns TRUE only for a real change, and the mouse and focus handlers pass that on as their
    // own result. bRerender chooses between rendering the slots anew and merely showing another
    // one.
    if (state == m_state)
        return FALSE;
    m_state = state;
    UpdateControl(bRerender, FALSE);
    return TRUE;
}

BOOL MRichEdit::SetControlFocus(BOOL bFocus) {
    // Only gaining focus is refused; losing it goes through, so a field disabled while focused can
    // still send WM_KILLFOCUS.
    if (bFocus && !m_bEnabled)
        return FALSE; // a disabled field takes no keyboard and keeps its disabled frame
    if (m_pHost) {
        // The host is activated before the focus message, in the same order as in
        // OnControlLButtonDown.
        m_pHost->Activate();
        TxSendMessage(bFocus ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, nullptr);
    }
    m_bFocused = bFocus ? TRUE : FALSE;
    MPanel::SetControlFocus(bFocus);
    // Losing focus leads back to 0 or, for a disabled field, to the disabled frame.
    return ChangeState(bFocus ? 2 : (m_bEnabled ? 0 : kStateDisabled), TRUE);
}

void MRichEdit::SetControlEnabled(BOOL bEnabled) {
    // The negations reduce both values to 0 or 1, so an argument such as 5 counts as the same as
    // TRUE.
    if (!bEnabled == !m_bEnabled)
        return;
    m_bEnabled = bEnabled ? TRUE : FALSE;
    m_state = m_bEnabled ? 0 : kStateDisabled;
    if (m_pHost) {
        // Grey stands in when there is no manager to ask, as in InitControl. m_crTextColor is not
        // overwritten, so enabling restores the field's own colour.
        const COLORREF disabled = m_pManager ? m_pManager->GetDefaultEnabledColor() : 0x808080;
        m_pHost->SetTextColor(NonBlack(m_bEnabled ? m_crTextColor : disabled));
    }
    UpdateControl(FALSE, FALSE);
}

BOOL MRichEdit::OnControlMouseMove(UINT, CPoint pt) {
    // State 2 is left alone so that moving the pointer does not replace the pressed or focused
    // frame with the hover one.
    if (m_bReadOnly || !m_bEnabled || m_state == 2)
        return FALSE;
    return ChangeState(m_rect.PtInRect(pt) ? 1 : 0, FALSE);
}

BOOL MRichEdit::OnControlLButtonDown(UINT, CPoint pt) {
    if (m_bReadOnly || !m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    // The result is kept for the return value, since the message and the focus step below must
    // happen even if the frame was already 2.
    const BOOL changed = ChangeState(2, FALSE);
    SendMessageW(MNC_PRESSED, 0, 0);
    // A field that already has focus gets no second WM_SETFOCUS. m_bFocused is set after this
    // test, because setting it earlier would skip the message.
    if (m_pHost && !m_bFocused) {
        m_pHost->Activate();
        TxSendMessage(WM_SETFOCUS, 0, 0, nullptr);
    }
    m_bFocused = TRUE;
    return changed;
}

BOOL MRichEdit::OnControlLButtonUp(UINT, CPoint pt) {
    if (m_bReadOnly || !m_bEnabled)
        return FALSE;
    const bool inside = m_rect.PtInRect(pt) != FALSE;
    // Read before ChangeState overwrites m_state. A click needs state 2 and the new state is 0 or
    // 1, so the early return below can never swallow one.
    const bool click = inside && m_state == 2;
    if (!ChangeState(inside ? 1 : 0, FALSE))
        return FALSE;
    if (click)
        SendMessageW(MNC_CLICKED, 0, 0);
    return TRUE;
}

BOOL MRichEdit::OnControlKeyDown(UINT vk, UINT, UINT nModifier) {
    // Zero means that no accelerator is set. The modifier must match exactly, and other keys give
    // FALSE here.
    return m_uAccelKey != 0 && vk == m_uAccelKey && nModifier == m_uAccelModifier;
}

// ---- scrolling ----

LONG MRichEdit::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if (id == MID_VSCROLL && code == MNC_POSCHANGED && m_pScrollVertical) {
        const int pos = m_pScrollVertical->GetScrollCurrentPos();
        // The bar has already moved, so its position is sent to the services as a thumb position
        // to bring the text along. The base class still gets the message afterwards.
        TxSendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos), 0, nullptr);
    }
    return MPanel::OnMessage(id, code, wParam, lParam);
}

BOOL MRichEdit::OnControlScroll(int, UINT nDirection, CPoint) {
    // Without a visible vertical bar nothing is scrolled, and the answer depends on whether a
    // horizontal bar is showing.
    if (!m_pScrollVertical || !m_pScrollVertical->IsVisible())
        return m_pScrollHorizontal && m_pScrollHorizontal->IsVisible();
    // Direction 0 goes one line up and 1 one line down; other values scroll nothing but still
    // count as handled.
    if (nDirection == 0 || nDirection == 1)
        TxSendMessage(WM_VSCROLL, nDirection == 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

// The services' own timers tick with the control's window timers: each live key gets its WM_TIMER.
BOOL MRichEdit::OnControlTimer() {
    if (!m_pHost || !m_pManager)
        return FALSE;
    // The services are used on the thread that owns the paint window, so the owner of the window
    // is compared with the current thread before any key is served.
    HWND hwnd = m_pManager->GetPaintWnd();
    if (!hwnd || ::GetWindowThreadProcessId(hwnd, nullptr) != ::GetCurrentThreadId())
        return FALSE; // never from the multimedia-timer thread
    for (UINT key : m_pHost->GetTimerKeys())
        TxSendMessage(WM_TIMER, key, 0, nullptr);
    return TRUE;
}

HWND MRichEdit::HostWindow() const {
    // The handle is checked with IsWindow as well, so callers get nullptr rather than the handle
    // of a window already destroyed.
    HWND hwnd = m_pManager ? m_pManager->GetPaintWnd() : nullptr;
    return hwnd && ::IsWindow(hwnd) ? hwnd : nullptr;
}

} // namespace DUI
