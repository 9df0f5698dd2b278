/*
 * Provides a base for tip windows and, on top of it, a speech bubble that sizes itself to its
 * text. The base routes window messages to virtual handlers, most of them plain defaults, and
 * supplies image storage, font loading and hiding. SetAirBladderMsg drives the bubble: it stores
 * text and anchor, AutoFit measures and moves the window, and OnPaint draws it as a layered
 * window. The font must be loaded by OnInitDialog before text can be measured or drawn. A timer or
 * the loss of focus hides the bubble again.
 */
#include "MAirBladder.h"

#include <algorithm>

#include <windowsx.h>

#include "HostMessages.h"
#include "GdiHandles.h"
#include "MCodes.h"
#include "MRender.h"
#include "Manager.h"
#include "PopupSteps.h"
#include "VexilResources.h"
#include "WindowHandles.h"

namespace DUI {

// ---- the tip window skeleton ----

MTipWindow::MTipWindow() = default;

MTipWindow::~MTipWindow() = default;

// Messages pass through two stages. Focus and destruction messages first call their virtual
// handler directly, with the result dropped, and then go on like the others: CallHostHandler may
// answer them, and what it leaves goes to the previous window procedure.
LRESULT MTipWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFOCUS:
        OnSetFocus(nullptr);
        break;
    case WM_KILLFOCUS:
        OnKillFocus(nullptr);
        break;
    case WM_NCDESTROY:
        PostNcDestroy();
        break;
    default:
        break;
    }
    LRESULT answer = 0;
    if (CallHostHandler(*this, msg, wParam, lParam, answer))
        return answer;
    return ::CallWindowProcW(m_pfnOldWndProc, m_hWnd, msg, wParam, lParam);
}

BOOL MTipWindow::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL MTipWindow::OnInitDialog() {
    return TRUE;
}

LONG MTipWindow::OnUserCloseWindow(UINT wParam, LONG lParam) {
    // Posting lets the current handler finish before WM_CLOSE is processed.
    if (IsHandleSet(m_hWnd))
        ::PostMessageW(m_hWnd, WM_CLOSE, wParam, lParam);
    return 1;
}

void MTipWindow::CloseWindow() {
    if (IsHandleSet(m_hWnd))
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

BOOL MTipWindow::OnCreate(CREATESTRUCTW*) {
    ApplyPopupStyle(m_hWnd);
    return 0;
}

BOOL MTipWindow::OnSize(UINT nType, int, int) {
    if (nType != SIZE_MINIMIZED) {
        // The region depends on the window size, so it is rebuilt after each change: square
        // corners when maximized, radius 3 otherwise. A minimized window keeps the one it has.
        SetupRegion(nType == SIZE_MAXIMIZED ? 0 : 3);
        if (IsHandleSet(m_hWnd))
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    return 1;
}

BOOL MTipWindow::OnMouseMove(UINT, CPoint) {
    return 0;
}
BOOL MTipWindow::OnMouseLeave(UINT, LONG) {
    return 0;
}
BOOL MTipWindow::OnMouseHover(UINT, LONG) {
    return 0;
}
BOOL MTipWindow::OnMouseWheel(UINT, short, CPoint) {
    return 0;
}
BOOL MTipWindow::OnLButtonDown(UINT, CPoint) {
    return 0;
}
BOOL MTipWindow::OnLButtonUp(UINT, CPoint) {
    return 0;
}
BOOL MTipWindow::OnLButtonDblClk(UINT, CPoint) {
    return 0;
}
BOOL MTipWindow::OnRButtonDown(UINT, CPoint) {
    return 0;
}
BOOL MTipWindow::OnRButtonUp(UINT, CPoint) {
    return 0;
}
BOOL MTipWindow::OnRButtonDblClk(UINT, CPoint) {
    return 0;
}
BOOL MTipWindow::OnKeyDown(UINT, UINT, UINT) {
    return 0;
}
BOOL MTipWindow::OnNcHitTest(CPoint) {
    return 0;
}
BOOL MTipWindow::OnGetMinMaxInfo(MINMAXINFO*) {
    return 0;
}
BOOL MTipWindow::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    return 0;
}
BOOL MTipWindow::OnNcActivate(BOOL) {
    return 1;
}
BOOL MTipWindow::OnSetFocus(MWindow*) {
    return 1;
}
BOOL MTipWindow::OnKillFocus(MWindow*) {
    return 0;
}
BOOL MTipWindow::OnWindowPosChanging(WINDOWPOS*) {
    return 0;
}
BOOL MTipWindow::OnWindowPosChanged(WINDOWPOS*) {
    return 1;
}
BOOL MTipWindow::OnPaint() {
    return 0;
}
void MTipWindow::OnTimer(UINT) {}
BOOL MTipWindow::OnNcPaint() {
    return 0;
}
BOOL MTipWindow::OnClose() {
    return 1;
}
BOOL MTipWindow::PostNcDestroy() {
    return 0;
}
BOOL MTipWindow::OnDestroy() {
    return 0;
}

void MTipWindow::SetupRegion(int nRadius) {
    SetRoundRegion(m_hWnd, nRadius);
}

// Stops the hide timer first, so that a tick from an earlier message can't hide the tip after it
// is shown again.
void MTipWindow::HideTip() {
    if (!IsHandleSet(m_hWnd) || !::IsWindow(m_hWnd))
        return;
    ::KillTimer(m_hWnd, TID_TIP_HIDE);
    if (::IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_HIDE);
}

// Takes ownership of the new image and deletes the one it replaces. The old image goes even when
// the new one is null, so after a failed load the field is null and both sizes are zero. Any
// pointer to the old image is invalid after the call.
BOOL MTipWindow::StoreImage(Gdiplus::Image*& field, int& width, int& height, Gdiplus::Image* image) {
    delete field;
    field = image;
    width = image ? static_cast<int>(image->GetWidth()) : 0;
    height = image ? static_cast<int>(image->GetHeight()) : 0;
    return image ? TRUE : FALSE;
}

// Gives the caller either both objects or neither: the outputs are nulled first and filled only
// after the last check. The caller owns both and must delete the family before the collection it
// came from.
void MTipWindow::LoadLibraryFont(Gdiplus::PrivateFontCollection*& collection, Gdiplus::FontFamily*& family) {
    collection = nullptr;
    family = nullptr;
    HMODULE module = GetLibraryModule();
    HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(kResFont), kResTypeTtf);
    if (!info)
        return;
    HGLOBAL data = ::LoadResource(module, info);
    const DWORD size = ::SizeofResource(module, info);
    // A locked resource needs no unlocking or freeing; its bytes stay readable as long as the
    // module is loaded.
    const void* bytes = data ? ::LockResource(data) : nullptr;
    if (!bytes || size == 0)
        return;
    auto* fonts = new Gdiplus::PrivateFontCollection();
    auto* first = new Gdiplus::FontFamily();
    int found = 0;
    // The checks run left to right, so families are requested only after the font was accepted and
    // the collection holds at least one.
    if (fonts->AddMemoryFont(bytes, static_cast<INT>(size)) != Gdiplus::Ok || fonts->GetFamilyCount() < 1 ||
        fonts->GetFamilies(1, first, &found) != Gdiplus::Ok || found < 1) {
        delete first;
        delete fonts;
        return;
    }
    collection = fonts;
    family = first;
}

// ---- the speech bubble ----

MAirBladder::MAirBladder()
    : m_ptAnchor{0, 0}, m_type(AIRBLADDER_TYPE_DEFAULT), m_mode(AIRBLADDER_MODE_BELOW),
      m_pFontFamily(nullptr),
      m_pFormat(new Gdiplus::StringFormat(Gdiplus::StringFormatFlagsNoWrap |
                                          Gdiplus::StringFormatFlagsMeasureTrailingSpaces)),
      m_pBkImage(nullptr), m_nBkWidth(0), m_nBkHeight(0), m_pArrowTImage(nullptr), m_nArrowTWidth(0),
      m_nArrowTHeight(0), m_pArrowLImage(nullptr), m_nArrowLWidth(0), m_nArrowLHeight(0),
      m_pArrowRImage(nullptr), m_nArrowRWidth(0), m_nArrowRHeight(0), m_backMode(BACK_MODE_FRAME),
      m_backValue(18), m_nLines(1), m_pFontCollection(nullptr) {
    // Text starts at the top left by default. AutoFit switches to centring for some messages, and
    // SetAirBladderMsg comes back to this state before each new one.
    m_pFormat->SetAlignment(Gdiplus::StringAlignmentNear);
    m_pFormat->SetLineAlignment(Gdiplus::StringAlignmentNear);
}

MAirBladder::~MAirBladder() {
    delete m_pBkImage;
    delete m_pArrowTImage;
    delete m_pArrowLImage;
    delete m_pArrowRImage;
    // The family goes before the collection that holds its font.
    delete m_pFontFamily;
    delete m_pFontCollection;
    delete m_pFormat;
}

BOOL MAirBladder::OnInitDialog() {
    LoadTempFont();
    return TRUE;
}

void MAirBladder::LoadTempFont() {
    // The family pointer doubles as the loaded flag, so repeated calls neither load the font twice
    // nor leak the first pair.
    if (!m_pFontFamily)
        LoadLibraryFont(m_pFontCollection, m_pFontFamily);
}

BOOL MAirBladder::LoadBKImage(CString file) {
    return StoreImage(m_pBkImage, m_nBkWidth, m_nBkHeight,
                      MRender::LoadImageFromFile(GetSkinFolder() + file));
}

BOOL MAirBladder::LoadArrowLImage(CString file) {
    return StoreImage(m_pArrowLImage, m_nArrowLWidth, m_nArrowLHeight,
                      MRender::LoadImageFromFile(GetSkinFolder() + file));
}

BOOL MAirBladder::LoadArrowRImage(CString file) {
    return StoreImage(m_pArrowRImage, m_nArrowRWidth, m_nArrowRHeight,
                      MRender::LoadImageFromFile(GetSkinFolder() + file));
}

BOOL MAirBladder::LoadArrowTImage(CString file) {
    return StoreImage(m_pArrowTImage, m_nArrowTWidth, m_nArrowTHeight,
                      MRender::LoadImageFromFile(GetSkinFolder() + file));
}

BOOL MAirBladder::LoadBKImage(UINT resID, CString type) {
    return StoreImage(m_pBkImage, m_nBkWidth, m_nBkHeight,
                      MRender::LoadImageFromIDResource(resID, type, Manager::GetInstance()));
}

BOOL MAirBladder::LoadArrowLImage(UINT resID, CString type) {
    return StoreImage(m_pArrowLImage, m_nArrowLWidth, m_nArrowLHeight,
                      MRender::LoadImageFromIDResource(resID, type, Manager::GetInstance()));
}

BOOL MAirBladder::LoadArrowRImage(UINT resID, CString type) {
    return StoreImage(m_pArrowRImage, m_nArrowRWidth, m_nArrowRHeight,
                      MRender::LoadImageFromIDResource(resID, type, Manager::GetInstance()));
}

BOOL MAirBladder::LoadArrowTImage(UINT resID, CString type) {
    return StoreImage(m_pArrowTImage, m_nArrowTWidth, m_nArrowTHeight,
                      MRender::LoadImageFromIDResource(resID, type, Manager::GetInstance()));
}

void MAirBladder::SetBackMode(enumBackMode mode, int nValue) {
    m_backMode = mode;
    m_backValue = nValue;
}

// Computes the window rectangle in screen coordinates from the anchor, the text width cx, the
// height cy of one line and the line count. With anchor (500, 300), cx = 100, cy = 17 and two
// lines, BELOW gives (475, 300, 615, 364) and ABOVE gives (435, 246, 565, 300). The extra pixels
// are room for the frame around the text.
CRect MAirBladder::PlaceBubble(AIRBLADDER_MODE mode, POINT pt, int cx, int cy, int nLines) {
    const int x = pt.x;
    const int y = pt.y;
    const int textHeight = nLines * cy;
    switch (mode) {
    case AIRBLADDER_MODE_RIGHT_BELOW:
        return CRect(x, y, x + cx + 40, y + textHeight + 20);
    case AIRBLADDER_MODE_LEFT:
        return CRect(x - cx - 40, y - 27, x, y + textHeight - 7);
    case AIRBLADDER_MODE_BELOW:
        return CRect(x - 25, y, x + cx + 15, y + textHeight + 30);
    case AIRBLADDER_MODE_ABOVE: {
        const int left = x - (cx + 30) / 2;
        return CRect(left, y - textHeight - 20, left + cx + 30, y);
    }
    case AIRBLADDER_MODE_RIGHT_RAISED: {
        // This placement draws two lines fewer than the text has; a text of fewer than three lines would
        // give a window whose bottom lies above its top, so the window keeps room for the lines it draws.
        const int drawn = nLines - 2 > 1 ? nLines - 2 : 1;
        const int top = y - 10;
        int bottom = y + textHeight - 45;
        // Two lines of height 17 at y = 300 show the need: top is 290 and the plain bottom 289, so
        // the bottom is raised to 290 + 17 + 2 = 309.
        if (bottom < top + drawn * cy + 2)
            bottom = top + drawn * cy + 2;
        return CRect(x, top, x + cx + 40, bottom);
    }
    default:
        // An unknown mode gives an empty rectangle, and OnPaint then draws nothing because the
        // client area has no size.
        return CRect(0, 0, 0, 0);
    }
}

// Measures the text, places the window and redraws it. Empty text returns at once, leaving the
// position and the picture as they were. Without a font the text size is zero and only the fixed
// margins remain.
void MAirBladder::AutoFit() {
    if (m_strText.IsEmpty())
        return;
    int cx = 0;
    int cy = 0;
    if (m_pFontFamily) {
        Gdiplus::Font font(m_pFontFamily, 14.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        const Gdiplus::Size bounds = MRender::GetTextBounds(font, *m_pFormat, m_strText);
        cx = bounds.Width;
        cy = bounds.Height;
    }
    int lines = 1;
    // Counting line feeds is enough because the format has the no-wrap flag: a long line never
    // breaks by itself.
    for (int i = 0; i < m_strText.GetLength(); ++i) {
        if (m_strText[i] == L'\n')
            ++lines;
    }
    m_nLines = lines;
    if (lines == 1 || m_mode == AIRBLADDER_MODE_ABOVE) {
        m_pFormat->SetAlignment(Gdiplus::StringAlignmentCenter);
        m_pFormat->SetLineAlignment(Gdiplus::StringAlignmentCenter);
    }
    // The bubble never grows past the screen: a longer text is drawn clipped. (A layered surface many
    // screens wide shows nothing more, and a display server may refuse to take it at all.)
    const int maxWidth = std::max(1, ::GetSystemMetrics(SM_CXVIRTUALSCREEN) - 40);
    // The margins subtracted here are those PlaceBubble adds for BELOW, so on a desktop 1080
    // pixels high 1050 remain for text, which is 61 lines of height 17.
    const int maxHeight = std::max(1, ::GetSystemMetrics(SM_CYVIRTUALSCREEN) - 30);
    cx = std::min(cx, maxWidth);
    // Testing cy first avoids a division by zero when there is no font. At least one line is kept
    // even if it is taller than the limit.
    const int placedLines = cy > 0 && lines > maxHeight / cy ? std::max(1, maxHeight / cy) : lines;
    const CRect rc = PlaceBubble(m_mode, m_ptAnchor, cx, cy, placedLines);
    // DrawBubble centres a block of m_nLines lines, so this must follow the same rule as the drawn
    // count in PlaceBubble: five lines give three in both places.
    if (m_mode == AIRBLADDER_MODE_RIGHT_RAISED)
        m_nLines = lines - 2 > 1 ? lines - 2 : 1;
    if (IsHandleSet(m_hWnd) && ::IsWindow(m_hWnd))
        ::MoveWindow(m_hWnd, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
    // Called directly, after the move, so the layered picture is rebuilt at the new size without
    // waiting for WM_PAINT.
    OnPaint();
}

int MAirBladder::SetAirBladderMsg(const wchar_t* text, POINT pt, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode) {
    const CString newText(text);
    // An identical request changes nothing: no new measuring, no redraw and no restart of the hide
    // timer.
    if (newText == m_strText && pt.x == m_ptAnchor.x && pt.y == m_ptAnchor.y && type == m_type &&
        mode == m_mode)
        return 1;
    // The format object is shared by successive messages. Without this reset a multi-line text
    // following a centred one-line text would stay centred.
    m_pFormat->SetAlignment(Gdiplus::StringAlignmentNear);
    m_pFormat->SetLineAlignment(Gdiplus::StringAlignmentNear);
    m_strText = newText;
    m_ptAnchor = pt;
    m_type = type;
    m_mode = mode;
    AutoFit();
    // Setting a timer with the same id replaces the running one, so each new message gets the full
    // five seconds. The STAY type starts none.
    if (type != AIRBLADDER_TYPE_STAY && IsHandleSet(m_hWnd) && ::IsWindow(m_hWnd))
        ::SetTimer(m_hWnd, TID_TIP_HIDE, 5000, nullptr);
    return 1;
}

void MAirBladder::DrawBubble(HDC dc, int w, int h) {
    ::SetBkMode(dc, TRANSPARENT);
    Gdiplus::Graphics g(dc);
    if (m_pBkImage)
        MRender::DrawImageFrame(g, m_pBkImage, CRect(0, 0, w - 1, h - 1), 0, 0, m_nBkWidth, m_nBkHeight, 6);
    // The background is already drawn at this point, so a bubble without text or font still shows
    // its frame.
    if (m_strText.IsEmpty() || !m_pFontFamily)
        return;
    Gdiplus::Font font(m_pFontFamily, 14.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    const int lineHeight = MRender::GetTextBounds(font, *m_pFormat, m_strText).Height;
    Gdiplus::SolidBrush brush(Gdiplus::Color(0xFFFFFFFF));
    const float n = static_cast<float>(m_nLines);
    const float textHeight = n * lineHeight;
    // Centres the text block vertically and shifts it down one pixel for each line after the
    // first. With h = 64, two lines and a line height of 17, the block is 34 high and starts at 15
    // + 2 - 1 = 16.
    Gdiplus::RectF layout(8.0f, (h - textHeight) / 2.0f + n - 1.0f, static_cast<float>(w - 16),
                          textHeight + 2.0f);
    g.DrawString(m_strText, m_strText.GetLength(), &font, layout, m_pFormat, &brush);
}

BOOL MAirBladder::OnPaint() {
    if (!IsHandleSet(m_hWnd) || !::IsWindow(m_hWnd) || ::IsIconic(m_hWnd))
        return 0;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (w > 0 && h > 0) {
        HDC windowDC = ::GetDC(m_hWnd);
        {
            // This inner scope frees the bitmap and the memory DC before the window DC is
            // released.
            ScopedDC memDC(::CreateCompatibleDC(windowDC));
            BYTE* bits = nullptr;
            ScopedBitmap bitmap(MRender::CreateARGB32Bitmap(windowDC, w, h, &bits));
            if (memDC && bitmap && bits) {
                ZeroMemory(bits, static_cast<size_t>(w) * h * 4);
                // Declared after the bitmap and therefore destroyed before it: a bitmap must be
                // deselected before it can be deleted.
                ScopedSelectObject select(memDC.get(), bitmap.get());
                DrawBubble(memDC.get(), w, h);
                ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
                POINT origin = {0, 0};
                SIZE size = {w, h};
                BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
                ::UpdateLayeredWindow(m_hWnd, windowDC, nullptr, &size, memDC.get(), &origin, 0, &blend,
                                      ULW_ALPHA);
            }
        }
        ::ReleaseDC(m_hWnd, windowDC);
    }
    // Validates the update region, also when nothing was drawn, so that WM_PAINT doesn't repeat
    // endlessly.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
    return 1;
}

void MAirBladder::OnTimer(UINT id) {
    if (id == TID_TIP_HIDE)
        HideTip();
}

BOOL MAirBladder::OnKillFocus(MWindow*) {
    if (!IsHandleSet(m_hWnd) || !::IsWindow(m_hWnd))
        return 1;
    ::KillTimer(m_hWnd, TID_TIP_HIDE);
    // A RIGHT_RAISED bubble stays visible without focus, and as its timer has just been stopped,
    // it no longer hides by time either.
    if (m_mode != AIRBLADDER_MODE_RIGHT_RAISED && ::IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_HIDE);
    return 1;
}

} // namespace DUI
