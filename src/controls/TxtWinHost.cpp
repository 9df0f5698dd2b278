/*
 * Hosts the windowless rich edit services inside an MRichEdit control. Init prepares styles and
 * default formats, then creates the services from Msftedit.dll; from then on the services call
 * back through the ITextHost methods for a DC, caret, timers, scroll bars and properties. The
 * owner's setters change the state kept here first and then notify the services, which read it
 * back through the TxGet methods. Painting, timers and the caret of a layered window go through
 * the owner's PaintManager, so most callbacks must cope with a missing owner or manager.
 */
#include "TxtWinHost.h"

#include <cwchar>

#include "GdiHandles.h"
#include "MRichEdit.h"
#include "MScroll.h"
#include "PaintManager.h"
#include "core/SystemCursors.h"

namespace DUI {

const IID kIID_ITextHost = {0x13E670F4, 0x1A5A, 0x11CF, {0xAB, 0xEB, 0x00, 0xAA, 0x00, 0xB6, 0x5E, 0xA1}};
const IID kIID_ITextHostAlternate = {
    0xC5BDD8D0, 0xD26E, 0x11CE, {0xA8, 0x9E, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};

namespace {

const IID kIID_ITextServicesFallback = {
    0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};

// The character format's mask: bold, italic, underline, size, colour, face, offset and charset.
constexpr DWORD kCharFormatMask = 0xF8000007;
constexpr DWORD kParaFormatMask = PFM_ALL | PFM_RTLPARA;

using CreateTextServicesProc = HRESULT(WINAPI*)(IUnknown*, ITextHost*, IUnknown**);

// Msftedit.dll from the system folder, loaded once for the process (a bare name would be searched for
// beside the application first). It stays loaded: services may outlive any one control.
HMODULE RichEditModule() {
    // The static is filled on the first call and kept, so a failed load is remembered as well and
    // later calls return null without another try.
    static HMODULE module = [] {
        wchar_t path[MAX_PATH];
        UINT n = ::GetSystemDirectoryW(path, MAX_PATH);
        // The appended name has 13 characters with its backslash, 14 with the terminator; a folder
        // path too long for the buffer is refused before wcscat could write past it.
        if (n == 0 || n + 14 >= MAX_PATH)
            return static_cast<HMODULE>(nullptr);
        wcscat(path, L"\\Msftedit.dll");
        return ::LoadLibraryW(path);
    }();
    return module;
}

// Changes exact black to the nearest dark red and leaves other colours as they are. SetTextColor
// and TxGetSysColor apply it for any window, the initial text colour just for a layered one.
COLORREF NonBlack(COLORREF color) {
    return color == 0 ? RGB(1, 0, 0) : color;
}

} // namespace

BOOL CTxtWinHost::CreateHost(MRichEdit* owner, const CREATESTRUCTW* cs, CTxtWinHost** out) {
    if (!out)
        return FALSE;
    *out = nullptr;
    // Init sets the count to 1, so a host that is handed out carries one reference for the caller
    // to give back through Release. A host whose Init failed is deleted directly, whatever its
    // count.
    CTxtWinHost* host = new CTxtWinHost;
    if (!host->Init(owner, cs)) {
        host->Detach();
        delete host;
        return FALSE;
    }
    *out = host;
    return TRUE;
}

CTxtWinHost::CTxtWinHost()
    : m_pOwner(nullptr), m_nRefCount(0), m_pTextServices(nullptr), m_dwStyle(ES_MULTILINE), m_dwHostFlags(0),
      m_nCaretWidth(0), m_nCaretHeight(0), m_nSelBarWidth(0),
      m_nMaxLength(0x7FFF), m_rcClient{0, 0, 0, 0}, m_sizeExtent{0, 0}, m_charFormat{}, m_paraFormat{},
      m_nAccelPos(-1), m_chPassword(0), m_nVertRange(0), m_nHorzRange(0), m_bReapplying(false) {}

CTxtWinHost::~CTxtWinHost() {
    // The owner is cleared first because deactivating and releasing the services can call back
    // into this host; those callbacks then find no control to touch. The services pointer is
    // likewise cleared before the Release, so that nothing here calls into services that are going
    // away.
    m_pOwner = nullptr;
    if (m_pTextServices) {
        ITextServices* services = m_pTextServices;
        services->OnTxInPlaceDeactivate();
        m_pTextServices = nullptr;
        services->Release();
    }
}

BOOL CTxtWinHost::Init(MRichEdit* owner, const CREATESTRUCTW* cs) {
    m_pOwner = owner;
    m_nRefCount = 1;
    InitDefaultCharFormat();
    InitDefaultParaFormat();
    m_dwStyle = ES_MULTILINE;
    if (owner && owner->m_bRich)
        m_dwHostFlags |= kRichText;
    if (owner)
        m_nMaxLength = owner->m_nLimitText > 0 ? owner->m_nLimitText : 0x7FFF;
    if (cs) {
        // The given style replaces ES_MULTILINE rather than adding to it, so a caller that wants
        // several lines must include that bit. Text wraps unless the style scrolls horizontally;
        // without a CREATESTRUCTW no wrapping is set.
        m_dwStyle = static_cast<DWORD>(cs->style);
        if (!(m_dwStyle & (ES_AUTOHSCROLL | WS_HSCROLL)))
            m_dwHostFlags |= kWordWrap;
    }
    if (m_dwStyle & ES_CENTER)
        m_paraFormat.wAlignment = PFA_CENTER;
    else if (m_dwStyle & ES_RIGHT)
        m_paraFormat.wAlignment = PFA_RIGHT;
    m_dwHostFlags |= kInPlaceActive;
    // The owner draws its own background: the services are transparent from the start (some read the
    // back style only when they are created).
    m_dwHostFlags |= kTransparent;

    // Styles, flags, formats and the length limit must be complete by this point, because the
    // services query the host while they are being created.
    HMODULE module = RichEditModule();
    if (!module)
        return FALSE;
    auto create = reinterpret_cast<CreateTextServicesProc>(
        reinterpret_cast<void*>(::GetProcAddress(module, "CreateTextServices")));
    if (!create)
        return FALSE;
    const IID* serviceId =
        reinterpret_cast<const IID*>(reinterpret_cast<void*>(::GetProcAddress(module, "IID_ITextServices")));
    if (!serviceId)
        serviceId = &kIID_ITextServicesFallback;
    IUnknown* unknown = nullptr;
    if (FAILED(create(nullptr, this, &unknown)) || !unknown)
        return FALSE;
    void* services = nullptr;
    const HRESULT hr = unknown->QueryInterface(*serviceId, &services);
    // QueryInterface has taken its own reference, so the first interface can go; on failure this
    // releases the services altogether.
    unknown->Release();
    if (FAILED(hr) || !services)
        return FALSE;
    m_pTextServices = static_cast<ITextServices*>(services);

    if (cs && cs->lpszName && *cs->lpszName) {
        if (FAILED(m_pTextServices->TxSetText(cs->lpszName)))
            return FALSE;
    }
    return TRUE;
}

void CTxtWinHost::InitDefaultCharFormat() {
    m_charFormat = CHARFORMAT2W{};
    m_charFormat.cbSize = sizeof(CHARFORMAT2W);
    m_charFormat.dwMask = kCharFormatMask;
    if (m_pOwner) {
        if (HFONT font = m_pOwner->GetDefaultFont()) {
            // The font is needed just for its LOGFONTW and is deleted here, so GetDefaultFont must
            // return a handle that this code may destroy.
            LOGFONTW lf = {};
            ::GetObjectW(font, sizeof(lf), &lf);
            ::DeleteObject(font);
            TakeFont(lf);
        }
        COLORREF color = m_pOwner->m_crTextColor;
        if (IsLayered())
            color = NonBlack(color);
        m_charFormat.crTextColor = color;
    }
    m_charFormat.yOffset = 0;
}

void CTxtWinHost::InitDefaultParaFormat() {
    m_paraFormat = PARAFORMAT2{};
    m_paraFormat.cbSize = sizeof(PARAFORMAT2);
    m_paraFormat.dwMask = kParaFormatMask;
    m_paraFormat.wAlignment = PFA_LEFT;
    m_paraFormat.cTabCount = 1;
    // Tab stops are in twips, 1440 to the inch, so this is one stop at half an inch.
    m_paraFormat.rgxTabs[0] = 720;
}

void CTxtWinHost::TakeFont(const LOGFONTW& lf) {
    // Pixels become twips: an lfHeight of -16 at 96 pixels per inch gives -16 * -1440 / 96 = 240
    // twips, which is 12 points. The minus sign turns the negative character height of a LOGFONTW
    // into the positive height a CHARFORMAT2W needs.
    m_charFormat.yHeight = lf.lfHeight * -1440 / PixelsPerInch(true);
    // SetFont runs this over the format of an earlier font, so the old effects are cleared first;
    // otherwise a bold font followed by a regular one would stay bold.
    m_charFormat.dwEffects &= ~static_cast<DWORD>(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE);
    if (lf.lfWeight >= FW_BOLD)
        m_charFormat.dwEffects |= CFE_BOLD;
    if (lf.lfItalic)
        m_charFormat.dwEffects |= CFE_ITALIC;
    if (lf.lfUnderline)
        m_charFormat.dwEffects |= CFE_UNDERLINE;
    m_charFormat.bCharSet = lf.lfCharSet;
    m_charFormat.bPitchAndFamily = lf.lfPitchAndFamily;
    wcsncpy(m_charFormat.szFaceName, lf.lfFaceName, LF_FACESIZE - 1);
    m_charFormat.szFaceName[LF_FACESIZE - 1] = L'\0';
}

// Asks the manager's paint DC first, then the screen, and falls back to 96, so the result is above
// 0 and can be divided by.
int CTxtWinHost::PixelsPerInch(bool vertical) const {
    const int index = vertical ? LOGPIXELSY : LOGPIXELSX;
    PaintManager* manager = m_pOwner ? m_pOwner->GetManager() : nullptr;
    if (manager && manager->GetPaintDC()) {
        const int ppi = ::GetDeviceCaps(manager->GetPaintDC(), index);
        if (ppi > 0)
            return ppi;
    }
    WindowDC screen(nullptr);
    const int ppi = screen.get() ? ::GetDeviceCaps(screen.get(), index) : 0;
    return ppi > 0 ? ppi : 96;
}

HWND CTxtWinHost::Window() const {
    PaintManager* manager = m_pOwner ? m_pOwner->GetManager() : nullptr;
    HWND hwnd = manager ? manager->GetPaintWnd() : nullptr;
    return hwnd && ::IsWindow(hwnd) ? hwnd : nullptr;
}

// True implies that both the owner and its manager exist. The caret callbacks rely on this and use
// the manager without a further check once the window is layered.
bool CTxtWinHost::IsLayered() const {
    PaintManager* manager = m_pOwner ? m_pOwner->GetManager() : nullptr;
    return manager && manager->IsLayeredWindow();
}

MScroll* CTxtWinHost::Bar(int fnBar) const {
    if (!m_pOwner)
        return nullptr;
    if (fnBar == SB_VERT)
        return m_pOwner->m_pScrollVertical;
    if (fnBar == SB_HORZ)
        return m_pOwner->m_pScrollHorizontal;
    return nullptr;
}

// Returns TRUE just when the visibility really changed, which callers use to decide whether the
// owner must be laid out again. The negations make any nonzero BOOL equal to TRUE.
BOOL CTxtWinHost::SetBarVisible(MScroll* bar, BOOL bShow) {
    if (!bar || !bar->IsVisible() == !bShow)
        return FALSE;
    bar->SetVisible(bShow, TRUE);
    return TRUE;
}

// Setting the owner's rectangle again makes it divide its space between text and bars anew. That
// can lead the services to show or hide a bar and so come back here; the flag ends such a loop
// after one round.
void CTxtWinHost::ReapplyOwnerRect() {
    if (!m_pOwner || m_bReapplying)
        return;
    m_bReapplying = true;
    m_pOwner->SetRect(m_pOwner->GetRect());
    m_bReapplying = false;
}

// The matching field must be changed before this call, since the services may answer it at once by
// asking for the new value. Before the services exist it does nothing, and they read the fields on
// creation instead.
void CTxtWinHost::NotifyBits(DWORD mask, DWORD bits) {
    if (m_pTextServices)
        m_pTextServices->OnTxPropertyBitsChange(mask, bits);
}

// ---- operations of the owner ----

void CTxtWinHost::SetRichText(BOOL bRich) {
    if (bRich)
        m_dwHostFlags |= kRichText;
    else
        m_dwHostFlags &= ~kRichText;
    NotifyBits(TXTBIT_RICHTEXT, bRich ? TXTBIT_RICHTEXT : 0);
}

void CTxtWinHost::SetReadOnly(BOOL bReadOnly) {
    if (bReadOnly)
        m_dwStyle |= ES_READONLY;
    else
        m_dwStyle &= ~static_cast<DWORD>(ES_READONLY);
    NotifyBits(TXTBIT_READONLY, bReadOnly ? TXTBIT_READONLY : 0);
}

void CTxtWinHost::SetPasswordMode(BOOL bPassword) {
    if (bPassword)
        m_dwStyle |= ES_PASSWORD;
    else
        m_dwStyle &= ~static_cast<DWORD>(ES_PASSWORD);
    NotifyBits(TXTBIT_USEPASSWORD, bPassword ? TXTBIT_USEPASSWORD : 0);
}

void CTxtWinHost::SetWordWrap(BOOL bWordWrap) {
    if (bWordWrap)
        m_dwHostFlags |= kWordWrap;
    else
        m_dwHostFlags &= ~kWordWrap;
    NotifyBits(TXTBIT_WORDWRAP, bWordWrap ? TXTBIT_WORDWRAP : 0);
}

void CTxtWinHost::SetMaxLength(LONG n) {
    // Zero or a negative number does not mean no text but the default limit of 32767, as in Init.
    m_nMaxLength = n > 0 ? n : 0x7FFF;
    NotifyBits(TXTBIT_MAXLENGTHCHANGE, TXTBIT_MAXLENGTHCHANGE);
    // Services that read the maximum only when they are created take it as a message too.
    if (m_pTextServices)
        m_pTextServices->TxSendMessage(EM_EXLIMITTEXT, 0, m_nMaxLength, nullptr);
}

void CTxtWinHost::SetTransparent() {
    m_dwHostFlags |= kTransparent;
    NotifyBits(TXTBIT_BACKSTYLECHANGE, 0);
}

void CTxtWinHost::SetFont(HFONT font) {
    if (!font)
        return;
    LOGFONTW lf = {};
    if (!::GetObjectW(font, sizeof(lf), &lf))
        return;
    TakeFont(lf);
    NotifyBits(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
    // The colour is left out of the mask, so text coloured by SetTextColor or by its own
    // formatting keeps its colour when the font changes.
    ApplyToText(CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_CHARSET);
}

void CTxtWinHost::SetTextColor(COLORREF color) {
    m_charFormat.crTextColor = NonBlack(color);
    NotifyBits(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
    ApplyToText(CFM_COLOR);
}

// Services that read the default character format only when they are created get the changed fields as
// a format for the whole text and what is typed next.
void CTxtWinHost::ApplyToText(DWORD mask) {
    if (!m_pTextServices)
        return;
    // A copy is narrowed to the mask, because the services may hold the pointer to m_charFormat
    // that TxGetCharFormat gave them and must keep seeing the full default format.
    CHARFORMAT2W cf = m_charFormat;
    cf.dwMask = mask;
    m_pTextServices->TxSendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf), nullptr);
}

// The services re-wrap at once for a new client rectangle; the view inset bit alone they may keep.
void CTxtWinHost::SetClientRect(const RECT& rc) {
    m_rcClient = rc;
    // The extent is in hundredths of a millimetre, 2540 to the inch: 480 pixels at 96 per inch are
    // 5 inches, or 12700.
    m_sizeExtent.cx = ::MulDiv(rc.right - rc.left, 2540, PixelsPerInch(false));
    m_sizeExtent.cy = ::MulDiv(rc.bottom - rc.top, 2540, PixelsPerInch(true));
    NotifyBits(TXTBIT_VIEWINSETCHANGE | TXTBIT_CLIENTRECTCHANGE,
               TXTBIT_VIEWINSETCHANGE | TXTBIT_CLIENTRECTCHANGE);
}

void CTxtWinHost::HideUnneededBars() {
    const LONG height = m_rcClient.bottom - m_rcClient.top;
    const LONG width = m_rcClient.right - m_rcClient.left;
    // A range equal to the view already fits, so the bar goes at 300 of 300. SetBarVisible runs
    // just when the text fits, and the new layout waits until both bars are settled.
    const BOOL vertChanged = m_nVertRange <= height && SetBarVisible(Bar(SB_VERT), FALSE);
    if (m_nHorzRange <= width)
        SetBarVisible(Bar(SB_HORZ), FALSE);
    if (vertChanged)
        ReapplyOwnerRect();
}

void CTxtWinHost::Activate() {
    if (!m_pTextServices)
        return;
    // The flag is set before the call and taken back if the services refuse, so it already holds
    // during callbacks made while activating.
    m_dwHostFlags |= kInPlaceActive;
    if (FAILED(m_pTextServices->OnTxInPlaceActivate(nullptr)))
        m_dwHostFlags &= ~kInPlaceActive;
}

// ---- IUnknown ----

HRESULT STDMETHODCALLTYPE CTxtWinHost::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kIID_ITextHost) ||
        IsEqualIID(riid, kIID_ITextHostAlternate)) {
        *ppv = static_cast<ITextHost*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CTxtWinHost::AddRef() {
    return static_cast<ULONG>(++m_nRefCount);
}

ULONG STDMETHODCALLTYPE CTxtWinHost::Release() {
    // The count is kept in a local because the member no longer exists after the delete. Once the
    // last reference is gone the host must not be touched.
    const LONG count = --m_nRefCount;
    if (count <= 0)
        delete this;
    return static_cast<ULONG>(count > 0 ? count : 0);
}

// ---- ITextHost ----

HDC CTxtWinHost::TxGetDC() {
    PaintManager* manager = m_pOwner ? m_pOwner->GetManager() : nullptr;
    return manager ? manager->GetPaintDC() : nullptr;
}

// The DC belongs to the manager and was merely lent by TxGetDC, so there is nothing to release.
INT CTxtWinHost::TxReleaseDC(HDC) {
    return 1;
}

WINBOOL CTxtWinHost::TxShowScrollBar(INT fnBar, WINBOOL fShow) {
    // Only the vertical bar takes room from the text: its coming or going lays the owner out again.
    BOOL vertChanged = FALSE;
    if (fnBar == SB_VERT || fnBar == SB_BOTH)
        vertChanged = SetBarVisible(Bar(SB_VERT), fShow);
    if (fnBar == SB_HORZ || fnBar == SB_BOTH)
        SetBarVisible(Bar(SB_HORZ), fShow);
    if (vertChanged)
        ReapplyOwnerRect();
    return TRUE;
}

WINBOOL CTxtWinHost::TxEnableScrollBar(INT fuSBFlags, INT fuArrowflags) {
    // Disabling both arrows hides the bar, and any other setting shows it; a bar with a single
    // disabled arrow is not told apart.
    const BOOL show = fuArrowflags != ESB_DISABLE_BOTH;
    BOOL vertChanged = FALSE;
    if (fuSBFlags == SB_VERT || fuSBFlags == SB_BOTH)
        vertChanged = SetBarVisible(Bar(SB_VERT), show);
    if (fuSBFlags == SB_HORZ || fuSBFlags == SB_BOTH)
        SetBarVisible(Bar(SB_HORZ), show);
    if (vertChanged)
        ReapplyOwnerRect();
    return TRUE;
}

WINBOOL CTxtWinHost::TxSetScrollRange(INT fnBar, LONG nMinPos, INT nMaxPos, WINBOOL) {
    MScroll* bar = Bar(fnBar);
    if (!bar)
        return TRUE;
    // Taken in 64 bits, since a negative minimum can push the difference past a LONG: from -10 to
    // 2147483647 is 2147483657, cut to 0x7FFFFFFF. The stored range is what TxSetScrollPos and
    // HideUnneededBars later compare with the view.
    const LONGLONG range = static_cast<LONGLONG>(nMaxPos) - nMinPos;
    const LONG view =
        fnBar == SB_VERT ? m_rcClient.bottom - m_rcClient.top : m_rcClient.right - m_rcClient.left;
    (fnBar == SB_VERT ? m_nVertRange : m_nHorzRange) =
        range > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(range);
    BOOL changed = FALSE;
    // A range of 500 in a view of 300 shows the bar, while 300 in 300 hides it.
    if (range > view) {
        bar->SetScrollMaxRange(static_cast<int>(range > 0x7FFFFFFF ? 0x7FFFFFFF : range));
        bar->SetRange();
        if (!bar->IsVisible()) {
            bar->SetVisible(TRUE, FALSE);
            changed = TRUE;
        }
        bar->UpdateControl(TRUE, FALSE);
    } else if (bar->IsVisible()) {
        bar->SetVisible(FALSE, TRUE);
        changed = TRUE;
    }
    // The vertical bar takes room from the text whenever it comes or goes, whoever shows it.
    if (changed && fnBar == SB_VERT)
        ReapplyOwnerRect();
    return TRUE;
}

WINBOOL CTxtWinHost::TxSetScrollPos(INT fnBar, INT nPos, WINBOOL) {
    MScroll* bar = Bar(fnBar);
    // While the bar reports a change of its own, the position is not written back to it, so the
    // two do not drive each other.
    if (!bar || bar->IsChangeing())
        return TRUE;
    bar->SetScrollCurrentPos(nPos);
    if (fnBar == SB_VERT) {
        bar->SetRangeEx();
        if (bar->IsVisible()) {
            bar->UpdateControl(TRUE, FALSE);
        } else if (m_nVertRange > m_rcClient.bottom - m_rcClient.top) {
            // A bar hidden while the text still needs it comes back; one hidden because the text fits
            // stays hidden.
            bar->SetVisible(TRUE, TRUE);
            ReapplyOwnerRect();
        }
    } else {
        bar->SetRange();
        if (bar->IsVisible())
            bar->UpdateControl(TRUE, FALSE);
    }
    return TRUE;
}

void CTxtWinHost::TxInvalidateRect(LPCRECT prc, WINBOOL) {
    HWND hwnd = Window();
    if (!hwnd)
        return;
    // A layered window is invalidated as a whole; any other just in the given rectangle, or the
    // text's client area when none is given, without erasing.
    if (IsLayered())
        ::InvalidateRect(hwnd, nullptr, TRUE);
    else
        ::InvalidateRect(hwnd, prc ? prc : &m_rcClient, FALSE);
}

void CTxtWinHost::TxViewChange(WINBOOL fUpdate) {
    // The owner is told first and can decline the redraw by returning false.
    if (!m_pOwner || !m_pOwner->OnTxViewChanged(fUpdate))
        return;
    TxInvalidateRect(nullptr, FALSE);
}

WINBOOL CTxtWinHost::TxCreateCaret(HBITMAP hbmp, INT xWidth, INT yHeight) {
    m_nCaretWidth = xWidth;
    m_nCaretHeight = yHeight;
    HWND hwnd = Window();
    if (IsLayered()) {
        // The drawn caret: a width of 0 means the system's border width, as for a window's caret.
        const int width = xWidth > 0 ? xWidth : ::GetSystemMetrics(SM_CXBORDER);
        m_pOwner->GetManager()->CreateCaret(hbmp, width, yHeight);
        return TRUE;
    }
    return hwnd ? ::CreateCaret(hwnd, hbmp, xWidth, yHeight) : FALSE;
}

WINBOOL CTxtWinHost::TxShowCaret(WINBOOL fShow) {
    if (fShow)
        m_dwHostFlags |= kCaretShown;
    else
        m_dwHostFlags &= ~kCaretShown;
    if (!m_pOwner)
        return TRUE;
    PaintManager* manager = m_pOwner->GetManager();
    if (!IsLayered()) {
        if (HWND hwnd = Window())
            fShow ? ::ShowCaret(hwnd) : ::HideCaret(hwnd);
        return TRUE;
    }
    // The caret is one per manager. The owner's own state can suppress it just while the owner
    // holds it; when another control does, the request is passed on unchanged.
    const bool owner = manager->GetCurrentCaretObject() == m_pOwner;
    const bool writable = !m_pOwner->IsReadOnly() && m_pOwner->IsVisible() && m_pOwner->IsEnabled();
    if (!owner || writable)
        manager->ShowCaret(fShow ? TRUE : FALSE);
    else
        manager->ShowCaret(FALSE); // a read-only, hidden or disabled owner shows no caret
    return TRUE;
}

WINBOOL CTxtWinHost::TxSetCaretPos(INT x, INT y) {
    if (!m_pOwner)
        return TRUE;
    if (IsLayered())
        m_pOwner->GetManager()->SetCaretPos(m_pOwner, x, y);
    else
        ::SetCaretPos(x, y);
    return TRUE;
}

WINBOOL CTxtWinHost::TxSetTimer(UINT idTimer, UINT uTimeout) {
    if (!m_pOwner || !m_pOwner->GetManager())
        return FALSE;
    m_dwHostFlags |= kTimerRunning;
    const BOOL started = m_pOwner->GetManager()->SetTimer(m_pOwner, idTimer, uTimeout) == 1;
    // Setting a running timer again must not add its key a second time, because TxKillTimer
    // removes one entry.
    bool known = false;
    for (UINT key : m_timerKeys)
        known = known || key == idTimer;
    if (started && !known)
        m_timerKeys.push_back(idTimer);
    return started;
}

void CTxtWinHost::TxKillTimer(UINT idTimer) {
    if (m_pOwner && m_pOwner->GetManager())
        m_pOwner->GetManager()->KillTimer(m_pOwner, idTimer);
    for (auto it = m_timerKeys.begin(); it != m_timerKeys.end(); ++it) {
        if (*it == idTimer) {
            m_timerKeys.erase(it);
            // Leaving at once is needed as well as enough: erase has made the iterator invalid,
            // and a key is stored at most once.
            break;
        }
    }
    m_dwHostFlags &= ~kTimerRunning;
}

void CTxtWinHost::TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) {}

void CTxtWinHost::TxSetCapture(WINBOOL fCapture) {
    if (HWND hwnd = Window()) {
        if (fCapture)
            ::SetCapture(hwnd);
        else
            ::ReleaseCapture();
    }
    // The flag records what the services asked for, even when there was no window to capture the
    // mouse.
    if (fCapture)
        m_dwHostFlags |= kCaptured;
    else
        m_dwHostFlags &= ~kCaptured;
}

void CTxtWinHost::TxSetFocus() {
    if (m_pOwner)
        m_pOwner->SetControlFocus(TRUE);
}

void CTxtWinHost::TxSetCursor(HCURSOR hcur, WINBOOL) {
    ShowCursorShape(hcur);
}

WINBOOL CTxtWinHost::TxScreenToClient(LPPOINT lppt) {
    HWND hwnd = Window();
    return hwnd && lppt ? ::ScreenToClient(hwnd, lppt) : FALSE;
}

WINBOOL CTxtWinHost::TxClientToScreen(LPPOINT lppt) {
    HWND hwnd = Window();
    return hwnd && lppt ? ::ClientToScreen(hwnd, lppt) : FALSE;
}

HRESULT CTxtWinHost::TxActivate(LONG*) {
    return S_OK;
}

HRESULT CTxtWinHost::TxDeactivate(LONG) {
    return S_OK;
}

HRESULT CTxtWinHost::TxGetClientRect(LPRECT prc) {
    if (!prc)
        return E_INVALIDARG;
    *prc = m_rcClient;
    return S_OK;
}

HRESULT CTxtWinHost::TxGetViewInset(LPRECT prc) {
    if (!prc)
        return E_INVALIDARG;
    *prc = RECT{0, 0, 0, 0};
    return S_OK;
}

// Hands out a pointer into this host, so it is valid as long as the host lives and shows later
// changes. The cast works because CHARFORMAT2W begins with the fields of CHARFORMATW, and cbSize
// tells the services that the longer form is there.
HRESULT CTxtWinHost::TxGetCharFormat(const CHARFORMATW** ppCF) {
    if (!ppCF)
        return E_INVALIDARG;
    *ppCF = reinterpret_cast<const CHARFORMATW*>(&m_charFormat);
    return S_OK;
}

HRESULT CTxtWinHost::TxGetParaFormat(const PARAFORMAT** ppPF) {
    if (!ppPF)
        return E_INVALIDARG;
    *ppPF = reinterpret_cast<const PARAFORMAT*>(&m_paraFormat);
    return S_OK;
}

COLORREF CTxtWinHost::TxGetSysColor(int nIndex) {
    return NonBlack(::GetSysColor(nIndex));
}

HRESULT CTxtWinHost::TxGetBackStyle(TXTBACKSTYLE* pstyle) {
    if (!pstyle)
        return E_INVALIDARG;
    *pstyle = (m_dwHostFlags & kTransparent) ? TXTBACK_TRANSPARENT : TXTBACK_OPAQUE;
    return S_OK;
}

HRESULT CTxtWinHost::TxGetMaxLength(DWORD* plength) {
    if (!plength)
        return E_INVALIDARG;
    *plength = static_cast<DWORD>(m_nMaxLength);
    return S_OK;
}

HRESULT CTxtWinHost::TxGetScrollBars(DWORD* pdwScrollBar) {
    if (!pdwScrollBar)
        return E_INVALIDARG;
    *pdwScrollBar =
        m_dwStyle & (WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_DISABLENOSCROLL);
    return S_OK;
}

// The owner's mask character: handing the services 0 would show the text in clear.
HRESULT CTxtWinHost::TxGetPasswordChar(TCHAR* pch) {
    if (!pch)
        return E_INVALIDARG;
    *pch = m_pOwner ? m_pOwner->GetPassWordChar() : static_cast<wchar_t>(0xA1F1);
    return S_OK;
}

HRESULT CTxtWinHost::TxGetAcceleratorPos(LONG* pcp) {
    if (!pcp)
        return E_INVALIDARG;
    *pcp = m_nAccelPos;
    return S_OK;
}

HRESULT CTxtWinHost::TxGetExtent(LPSIZEL lpExtent) {
    if (!lpExtent)
        return E_INVALIDARG;
    *lpExtent = m_sizeExtent;
    return S_OK;
}

HRESULT CTxtWinHost::OnTxCharFormatChange(const CHARFORMATW*) {
    return S_OK;
}

HRESULT CTxtWinHost::OnTxParaFormatChange(const PARAFORMAT*) {
    return S_OK;
}

HRESULT CTxtWinHost::TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) {
    if (!pdwBits)
        return E_INVALIDARG;
    DWORD bits = 0;
    if (m_dwHostFlags & kRichText)
        bits |= TXTBIT_RICHTEXT;
    if (m_dwStyle & ES_MULTILINE)
        bits |= TXTBIT_MULTILINE;
    if (m_dwStyle & ES_READONLY)
        bits |= TXTBIT_READONLY;
    if (m_dwStyle & ES_PASSWORD)
        bits |= TXTBIT_USEPASSWORD;
    // This style is negative while the property is positive: the selection is hidden without focus
    // unless ES_NOHIDESEL is set.
    if (!(m_dwStyle & ES_NOHIDESEL))
        bits |= TXTBIT_HIDESELECTION;
    if (m_dwHostFlags & kSaveSelection)
        bits |= TXTBIT_SAVESELECTION;
    if (m_dwHostFlags & kAutoWordSel)
        bits |= TXTBIT_AUTOWORDSEL;
    if (m_dwHostFlags & kWordWrap)
        bits |= TXTBIT_WORDWRAP;
    if (m_dwHostFlags & kAllowBeep)
        bits |= TXTBIT_ALLOWBEEP;
    *pdwBits = dwMask & bits;
    return S_OK;
}

HRESULT CTxtWinHost::TxNotify(DWORD iNotify, void* pv) {
    if (iNotify == EN_REQUESTRESIZE && pv) {
        const REQRESIZE* request = static_cast<const REQRESIZE*>(pv);
        // The right and bottom of the request are taken as width and height from the present
        // corner: with left at 10, a request of 200 gives a right edge of 210. The rectangle is
        // updated before the owner is notified, so the owner already finds the new size.
        RECT rc = {m_rcClient.left, m_rcClient.top, m_rcClient.left + request->rc.right,
                   m_rcClient.top + request->rc.bottom};
        SetClientRect(rc);
    }
    if (m_pOwner)
        m_pOwner->OnTxNotify(iNotify, pv);
    return S_OK;
}

HIMC CTxtWinHost::TxImmGetContext() {
    // No input context is offered to the services, and so there is none to release below.
    return nullptr;
}

void CTxtWinHost::TxImmReleaseContext(HIMC) {}

HRESULT CTxtWinHost::TxGetSelectionBarWidth(LONG* lSelBarWidth) {
    if (!lSelBarWidth)
        return E_INVALIDARG;
    *lSelBarWidth = m_nSelBarWidth;
    return S_OK;
}

} // namespace DUI
