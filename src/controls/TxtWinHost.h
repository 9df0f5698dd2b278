#pragma once

// The host that the windowless rich-text services of an MRichEdit talk to: it answers their questions
// (device context, text rectangle, formats, property bits) and carries out their requests (scroll bars,
// caret, timers, capture, repaints) on the owning control, its paint manager and its panel scroll bars.
// One host belongs to one rich edit; it is not exported. Window's thread only.

#include <windows.h>
#include <richedit.h>
#include <textserv.h>

#include <vector>

namespace DUI {

class MRichEdit;
class MScroll;

static_assert(sizeof(CHARFORMAT2W) == 116, "the services read a 116-byte character format");
static_assert(sizeof(PARAFORMAT2) == 188, "the services read a 188-byte paragraph format");

// The platform's ITextHost and the id under which this host answers as well.
extern const IID kIID_ITextHost;
extern const IID kIID_ITextHostAlternate;

class CTxtWinHost : public ITextHost {
public:
    // A host for owner with the style and text of cs (either may be null), in *out; FALSE (and *out null)
    // when the services cannot be created.
    static BOOL CreateHost(MRichEdit* owner, const CREATESTRUCTW* cs, CTxtWinHost** out);

    CTxtWinHost();
    CTxtWinHost(const CTxtWinHost&) = delete;
    CTxtWinHost& operator=(const CTxtWinHost&) = delete;

    // --- IUnknown ---
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // --- ITextHost, in the interface's order (thiscall, as the services call them) ---
    HDC TxGetDC() override;
    INT TxReleaseDC(HDC hdc) override;
    WINBOOL TxShowScrollBar(INT fnBar, WINBOOL fShow) override;
    WINBOOL TxEnableScrollBar(INT fuSBFlags, INT fuArrowflags) override;
    WINBOOL TxSetScrollRange(INT fnBar, LONG nMinPos, INT nMaxPos, WINBOOL fRedraw) override;
    WINBOOL TxSetScrollPos(INT fnBar, INT nPos, WINBOOL fRedraw) override;
    void TxInvalidateRect(LPCRECT prc, WINBOOL fMode) override;
    void TxViewChange(WINBOOL fUpdate) override;
    WINBOOL TxCreateCaret(HBITMAP hbmp, INT xWidth, INT yHeight) override;
    WINBOOL TxShowCaret(WINBOOL fShow) override;
    WINBOOL TxSetCaretPos(INT x, INT y) override;
    WINBOOL TxSetTimer(UINT idTimer, UINT uTimeout) override;
    void TxKillTimer(UINT idTimer) override;
    void TxScrollWindowEx(INT dx, INT dy, LPCRECT lprcScroll, LPCRECT lprcClip, HRGN hrgnUpdate,
                          LPRECT lprcUpdate, UINT fuScroll) override;
    void TxSetCapture(WINBOOL fCapture) override;
    void TxSetFocus() override;
    void TxSetCursor(HCURSOR hcur, WINBOOL fText) override;
    WINBOOL TxScreenToClient(LPPOINT lppt) override;
    WINBOOL TxClientToScreen(LPPOINT lppt) override;
    HRESULT TxActivate(LONG* plOldState) override;
    HRESULT TxDeactivate(LONG lNewState) override;
    HRESULT TxGetClientRect(LPRECT prc) override;
    HRESULT TxGetViewInset(LPRECT prc) override;
    HRESULT TxGetCharFormat(const CHARFORMATW** ppCF) override;
    HRESULT TxGetParaFormat(const PARAFORMAT** ppPF) override;
    COLORREF TxGetSysColor(int nIndex) override;
    HRESULT TxGetBackStyle(TXTBACKSTYLE* pstyle) override;
    HRESULT TxGetMaxLength(DWORD* plength) override;
    HRESULT TxGetScrollBars(DWORD* pdwScrollBar) override;
    HRESULT TxGetPasswordChar(TCHAR* pch) override;
    HRESULT TxGetAcceleratorPos(LONG* pcp) override;
    HRESULT TxGetExtent(LPSIZEL lpExtent) override;
    HRESULT OnTxCharFormatChange(const CHARFORMATW* pcf) override;
    HRESULT OnTxParaFormatChange(const PARAFORMAT* ppf) override;
    HRESULT TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) override;
    HRESULT TxNotify(DWORD iNotify, void* pv) override;
    HIMC TxImmGetContext() override;
    void TxImmReleaseContext(HIMC himc) override;
    HRESULT TxGetSelectionBarWidth(LONG* lSelBarWidth) override;

    virtual ~CTxtWinHost();

    BOOL Init(MRichEdit* owner, const CREATESTRUCTW* cs);

    // --- operations of the owner: each changes a field and tells the services ---
    void SetRichText(BOOL bRich);
    void SetReadOnly(BOOL bReadOnly);
    void SetPasswordMode(BOOL bPassword);
    void SetWordWrap(BOOL bWordWrap);
    void SetMaxLength(LONG n);
    void SetTransparent();
    void SetFont(HFONT font);
    void SetTextColor(COLORREF color);
    void SetClientRect(const RECT& rc);
    void SetCharFormat(const CHARFORMAT2W& cf) { m_charFormat = cf; }
    void SetParaFormat(const PARAFORMAT2& pf) { m_paraFormat = pf; }
    void Activate();
    // Hides the bars whose last range fits the text rectangle: services may show a bar while the
    // rectangle is still empty, and they hide it only once they have counted it as shown.
    void HideUnneededBars();
    BOOL IsCaptured() const { return (m_dwHostFlags & kCaptured) != 0; }
    void GetClientRect(RECT& rc) const { rc = m_rcClient; }
    ITextServices* GetTextServices() const { return m_pTextServices; }
    // The owner is going away: callbacks from here on do nothing to it.
    void Detach() { m_pOwner = nullptr; }
    // The services' live timer keys, for the owner's window-timer ticks.
    std::vector<UINT> GetTimerKeys() const { return m_timerKeys; }

    // Host flag bits.
    enum : DWORD {
        kWordWrap = 1u << 1,
        kRichText = 1u << 3,
        kInPlaceActive = 1u << 5,
        kTransparent = 1u << 6,
        kTimerRunning = 1u << 7,
        kCaptured = 1u << 8,
        kCaretShown = 1u << 9,
        kAutoWordSel = 1u << 0,
        kAllowBeep = 1u << 2,
        kSaveSelection = 1u << 4,
    };

private:
    void InitDefaultCharFormat();
    void InitDefaultParaFormat();
    void NotifyBits(DWORD mask, DWORD bits);
    void ApplyToText(DWORD mask);
    // The character format's fields from a font's description.
    void TakeFont(const LOGFONTW& lf);
    // Pixels per inch of the manager's paint DC, else of the screen, else 96.
    int PixelsPerInch(bool vertical) const;
    HWND Window() const;
    bool IsLayered() const;
    MScroll* Bar(int fnBar) const;
    // Shows or hides a bar; TRUE when its visibility changed (its parent re-renders it then).
    BOOL SetBarVisible(MScroll* bar, BOOL bShow);
    // The owner's rectangle applied again after a bar came or went (never from inside itself).
    void ReapplyOwnerRect();

    MRichEdit* m_pOwner;
    LONG m_nRefCount;
    ITextServices* m_pTextServices;
    DWORD m_dwStyle;
    DWORD m_dwHostFlags;
    int m_nCaretWidth;
    int m_nCaretHeight;
    LONG m_nSelBarWidth;
    LONG m_nMaxLength;
    RECT m_rcClient;
    SIZEL m_sizeExtent;
    CHARFORMAT2W m_charFormat;
    PARAFORMAT2 m_paraFormat;
    LONG m_nAccelPos;
    WCHAR m_chPassword;

    // The range the services last set for each bar (max - min), vertical and horizontal.
    LONG m_nVertRange;
    LONG m_nHorzRange;
    std::vector<UINT> m_timerKeys;
    bool m_bReapplying;
};

} // namespace DUI
