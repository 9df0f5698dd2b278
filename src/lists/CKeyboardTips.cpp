/*
 * Shows a tip window with a title and two lines of text above an anchor point. SetAirBladderMsg
 * keeps the texts and the anchor, AutoFit places the window there and paints it at once, and
 * OnPaint has DrawTip fill a memory bitmap that is then copied to the window. AutoFit, OnPaint and
 * OnKillFocus check the window handle first, so a message can be stored before the window exists.
 * The two fonts are made on first use and live until the destructor.
 */
#include "MAirBladder.h"

#include "GdiHandles.h"
#include "MCodes.h"
#include "MRender.h"
#include "Manager.h"

namespace DUI {

namespace {

bool IsLiveHandle(HWND hWnd) {
    return hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1) && ::IsWindow(hWnd);
}

constexpr int kTipWidth = 190;
constexpr int kTipHeight = 100;
constexpr UINT kTipTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;

} // namespace

CKeyboardTips::CKeyboardTips()
    : m_ptAnchor{0, 0}, m_type(AIRBLADDER_TYPE_DEFAULT), m_mode(AIRBLADDER_MODE_BELOW),
      m_pFontFamily(nullptr),
      m_pFormat(new Gdiplus::StringFormat(Gdiplus::StringFormatFlagsNoWrap |
                                          Gdiplus::StringFormatFlagsMeasureTrailingSpaces)),
      m_pBkImage(nullptr), m_nBkWidth(0), m_nBkHeight(0), m_backMode(BACK_MODE_FRAME), m_backValue(18),
      m_hFont14(nullptr), m_hFont18(nullptr), m_pFontCollection(nullptr) {
    m_pFormat->SetAlignment(Gdiplus::StringAlignmentCenter);
    m_pFormat->SetLineAlignment(Gdiplus::StringAlignmentCenter);
}

CKeyboardTips::~CKeyboardTips() {
    delete m_pBkImage;
    // The family goes before the collection, since LoadLibraryFont fills the two together.
    delete m_pFontFamily;
    delete m_pFontCollection;
    delete m_pFormat;
    if (m_hFont14)
        ::DeleteObject(m_hFont14);
    if (m_hFont18)
        ::DeleteObject(m_hFont18);
}

BOOL CKeyboardTips::OnInitDialog() {
    LoadTempFont();
    return TRUE;
}

void CKeyboardTips::LoadTempFont() {
    // While the family is still null, each call tries the load again; once it is set, the call
    // does nothing.
    if (!m_pFontFamily)
        LoadLibraryFont(m_pFontCollection, m_pFontFamily);
}

BOOL CKeyboardTips::LoadBKImage(CString file) {
    return StoreImage(m_pBkImage, m_nBkWidth, m_nBkHeight,
                      MRender::LoadImageFromFile(GetSkinFolder() + file));
}

BOOL CKeyboardTips::LoadBKImage(UINT resID, CString type) {
    return StoreImage(m_pBkImage, m_nBkWidth, m_nBkHeight,
                      MRender::LoadImageFromIDResource(resID, type, Manager::GetInstance()));
}

void CKeyboardTips::SetBackMode(enumBackMode mode, int nValue) {
    m_backMode = mode;
    m_backValue = nValue;
}

HFONT CKeyboardTips::GetGDIFont11() {
    // The font is created with size -14 on the first call and cached; a failed creation leaves
    // null, so the next call tries again.
    if (!m_hFont14)
        m_hFont14 = MRender::CreateGDIFont(Manager::GetFontName(), -14, FALSE, FALSE, FALSE);
    return m_hFont14;
}

HFONT CKeyboardTips::GetGDIFont2() {
    if (!m_hFont18)
        m_hFont18 = MRender::CreateGDIFont(Manager::GetFontName(), -18, FALSE, FALSE, FALSE);
    return m_hFont18;
}

int CKeyboardTips::SetAirBladderMsg(const wchar_t* title, const wchar_t* line1, const wchar_t* line2,
                                    POINT pt) {
    const CString newTitle(title);
    const CString newLine1(line1);
    const CString newLine2(line2);
    // The same texts at the same anchor return early, which spares the window a move and a
    // repaint.
    if (newTitle == m_strTitle && newLine1 == m_strLine1 && newLine2 == m_strLine2 && pt.x == m_ptAnchor.x &&
        pt.y == m_ptAnchor.y)
        return 1;
    m_strTitle = newTitle;
    m_strLine1 = newLine1;
    m_strLine2 = newLine2;
    m_ptAnchor = pt;
    m_type = AIRBLADDER_TYPE_BUTTON;
    m_mode = AIRBLADDER_MODE_ABOVE;
    AutoFit();
    return 1;
}

// Centres the window on the anchor and puts its bottom edge at the anchor's y: anchor (500, 300)
// gives left 500 - 95 = 405 and top 300 - 100 = 200. An empty title leaves the window where it is.
void CKeyboardTips::AutoFit() {
    if (m_strTitle.IsEmpty() || !IsLiveHandle(m_hWnd))
        return;
    ::MoveWindow(m_hWnd, m_ptAnchor.x - kTipWidth / 2, m_ptAnchor.y - kTipHeight, kTipWidth, kTipHeight,
                 TRUE);
    // New text at an unchanged anchor moves nothing, so the paint is called directly rather than
    // left to the move.
    OnPaint();
}

void CKeyboardTips::DrawTip(HDC dc, int w, int h) {
    MRender::FillSolidRect(dc, 0, 0, w, h, 0x505050);
    // The inner fill starts one pixel in, so the lighter fill under it stays visible as a border.
    MRender::FillSolidRect(dc, 1, 1, w - 3, h - 3, 0x141414);
    if (m_strTitle.IsEmpty())
        return;
    CRect rcTitle(10, 10, w - 20, 23);
    MRender::DrawTextW(dc, rcTitle, m_strTitle, 0xE6E6E6, GetGDIFont11(), kTipTextFormat);
    CRect rcLine1(10, 39, w - 20, 59);
    MRender::DrawTextW(dc, rcLine1, m_strLine1, 0xFFFFFF, GetGDIFont11(), kTipTextFormat);
    CRect rcLine2(10, 67, w - 20, 87);
    MRender::DrawTextW(dc, rcLine2, m_strLine2, 0xFFFFFF, GetGDIFont2(), kTipTextFormat);
}

BOOL CKeyboardTips::OnPaint() {
    if (!IsLiveHandle(m_hWnd) || ::IsIconic(m_hWnd))
        return 0;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // Drawn through the window DC: the call also comes from AutoFit, outside the paint cycle.
    HDC windowDC = ::GetDC(m_hWnd);
    // An empty client area skips the drawing, but the DC release and the paint cycle below still
    // run.
    if (w > 0 && h > 0 && windowDC) {
        ScopedDC memDC(::CreateCompatibleDC(windowDC));
        ScopedBitmap bitmap(MRender::CreateARGB32Bitmap(windowDC, w, h, nullptr));
        if (memDC && bitmap) {
            // Declared last, so it ends first and the bitmap is out of the DC before either is
            // freed.
            ScopedSelectObject select(memDC.get(), bitmap.get());
            DrawTip(memDC.get(), w, h);
            ::BitBlt(windowDC, 0, 0, w, h, memDC.get(), 0, 0, SRCCOPY);
        }
    }
    if (windowDC)
        ::ReleaseDC(m_hWnd, windowDC);
    // The drawing is already done; this empty pair validates the update region, without which
    // Windows would keep sending WM_PAINT.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
    return 1;
}

void CKeyboardTips::OnTimer(UINT id) {
    if (id == TID_TIP_HIDE)
        HideTip();
}

BOOL CKeyboardTips::OnKillFocus(MWindow*) {
    if (!IsLiveHandle(m_hWnd))
        return 1;
    ::KillTimer(m_hWnd, TID_TIP_HIDE);
    // The hide timer is stopped in every mode, but a tip in the AIRBLADDER_MODE_RIGHT_RAISED mode
    // stays visible when the focus goes.
    if (m_mode != AIRBLADDER_MODE_RIGHT_RAISED && ::IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_HIDE);
    return 1;
}

} // namespace DUI
