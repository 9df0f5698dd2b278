/*
 * Runs the native edit window that lies over a drawn control. Open creates and fills the window
 * and then sets m_bInit; from there on, change notices reach SynchroniseText, which stores the
 * text in the owner, notifies and repaints. Colours are asked of the owner whenever the window is
 * about to be painted. Destruction of the window ends the object too, through OnDestroyMessage.
 * m_pOwner is shared by all these steps and can become null between them, so each step tests it.
 */
#include "InPlaceEditor.h"

#include <olectl.h>

#include <climits>

#include "MCodes.h"
#include "MRender.h"
#include "PaintManager.h"
#include "WindowHandles.h"

namespace DUI {

// The constructor indexes this table with the EditorKindId value, so the rows must stay in the
// order of that enum; a row moved or inserted in one place only would give a kind another kind's
// class name and focus rule.
const InPlaceEditorKind kEditorKinds[6] = {
    {L"EditWindow", TRUE},      // CEditWnd (MEdit)
    {L"EditWindow", FALSE},     // CEditWindow (the item lists, the macro event list)
    {L"ValueEditWnd", TRUE},    // ValueEditWnd (the colour value button)
    {L"ValueEditWnd2", FALSE},  // ValueEditWnd2 (the DPI strip)
    {L"CNumberEditWnd", TRUE},  // CNumberEditWnd (NumberEdit)
    {L"CNumberEditWnd2", TRUE}, // CNumberEditWnd2 (NumberEdit2)
};

InPlaceEditor::InPlaceEditor(EditorKindId kind)
    : m_pOwner(nullptr), m_hBkBrush(nullptr), m_bInit(FALSE), m_kind(kEditorKinds[static_cast<int>(kind)]) {}

InPlaceEditor::~InPlaceEditor() {
    if (m_hBkBrush)
        ::DeleteObject(m_hBkBrush);
}

const wchar_t* InPlaceEditor::GetWindowClassName() const {
    return m_kind.className;
}

const wchar_t* InPlaceEditor::GetSuperClassName() const {
    return L"Edit";
}

BOOL InPlaceEditor::IsOpen() const {
    return IsLiveWindow(m_hWnd) ? TRUE : FALSE;
}

// Null without an owner or a manager. After DetachOwner there is therefore no host, and
// IsHostLayered answers FALSE.
HWND InPlaceEditor::GetHostWindow() const {
    PaintManager* pm = m_pOwner ? m_pOwner->GetManager() : nullptr;
    return pm ? pm->GetPaintWnd() : nullptr;
}

BOOL InPlaceEditor::IsHostLayered() const {
    PaintManager* pm = m_pOwner ? m_pOwner->GetManager() : nullptr;
    return pm && pm->IsLayeredWindow() ? TRUE : FALSE;
}

namespace {

// rc, in client coordinates of the host, where the window goes: the same over an ordinary host, moved by
// the host's screen origin over a layered one (the editor is a pop-up there).
CRect WindowRect(HWND hHost, BOOL bLayered, const CRect& rc) {
    CRect placed = rc;
    if (bLayered && IsLiveWindow(hHost)) {
        RECT host = {};
        ::GetWindowRect(hHost, &host);
        // Example: a host at (200, 100) and rc (10, 20, 60, 40) give the pop-up the screen
        // rectangle (210, 120, 260, 140).
        placed.OffsetRect(host.left, host.top);
    }
    return placed;
}

} // namespace

BOOL InPlaceEditor::Open(MControl* pOwner, const OpenSettings& s) {
    // Stored before the checks because GetHostWindow and IsHostLayered find the host through it.
    // It stays set when opening fails.
    m_pOwner = pOwner;
    const HWND hHost = GetHostWindow();
    if (!pOwner || !IsLiveWindow(hHost))
        return FALSE;
    const BOOL layered = IsHostLayered();
    // The child window is created hidden and appears only at the ShowWindow below, once it is
    // filled; the pop-up is visible from its creation.
    DWORD style = (layered ? WS_POPUP | WS_VISIBLE : WS_CHILD) | s.editStyle;
    if (s.passwordChar)
        style |= ES_PASSWORD;
    if (!Create(hHost, L"", style, 0, WindowRect(hHost, layered, s.rect)))
        return FALSE;
    SetFontCopy(s.font);
    // The limit restricts what the user types, not the text set by the program two steps further
    // down.
    SendMessageW(EM_LIMITTEXT, static_cast<UINT>(s.limit), 0);
    if (s.passwordChar)
        SendMessageW(EM_SETPASSWORDCHAR, s.passwordChar, 0);
    // m_bInit is still FALSE here, so a change notice caused by this first text is not stored back
    // into the owner or reported as typing.
    SetWindowTextW(s.text);
    SendMessageW(EM_SETMODIFY, FALSE, 0);
    SendMessageW(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    EnableWindow(pOwner->IsEnabled() == TRUE);
    if (s.readOnly >= 0)
        SendMessageW(EM_SETREADONLY, s.readOnly ? TRUE : FALSE, 0);
    if (s.numberOnly && IsOpen())
        ::SetWindowLongW(m_hWnd, GWL_STYLE, ::GetWindowLongW(m_hWnd, GWL_STYLE) | ES_NUMBER);
    ShowWindow(SW_SHOWNOACTIVATE);
    SetFocus();
    SendMessageW(EM_SETSEL, 0, -1);
    m_bInit = TRUE;
    return IsOpen();
}

void InPlaceEditor::Place(const CRect& rc, BOOL bRepaint) {
    if (!IsOpen())
        return;
    const CRect placed = WindowRect(GetHostWindow(), IsHostLayered(), rc);
    MoveWindow(&placed, bRepaint);
}

// A null font or a failed GDI call leaves the current font in place. The order matters: the window
// gets the new copy first, and only then does m_font release the old one, which the window would
// otherwise still be drawing with.
void InPlaceEditor::SetFontCopy(HFONT hFont) {
    if (!hFont)
        return;
    LOGFONTW lf = {};
    if (!::GetObjectW(hFont, sizeof(lf), &lf))
        return;
    HFONT copy = ::CreateFontIndirectW(&lf);
    if (!copy)
        return;
    if (IsOpen()) {
        SendMessageW(WM_SETFONT, reinterpret_cast<UINT>(copy), TRUE);
        // A new font brings the font's default margins back.
        SendMessageW(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    }
    m_font.reset(copy); // the window no longer uses the previous one
}

void InPlaceEditor::ShowWithCaret(int nFrom) {
    if (!IsOpen())
        return;
    ShowWindow(SW_SHOW);
    // The end value -1 means the end of the text. With nFrom equal to the text length the
    // selection is empty and only the caret shows: for "120", BeginEdit passes 3 and the caret
    // stands after the 0. With nFrom 0 the whole text is selected.
    SendMessageW(EM_SETSEL, static_cast<UINT>(nFrom), -1);
    SetFocus();
}

HFONT CreateStyledFont(const wchar_t* face, int height, Gdiplus::FontStyle style) {
    const int bits = static_cast<int>(style);
    // The arguments go in the order bold, underline, italic, which is not the bit order of the
    // GDI+ style. FontStyleBoldItalic (3) passes true, false, true.
    return MRender::CreateGDIFont(face, height, (bits & Gdiplus::FontStyleBold) != 0,
                                  (bits & Gdiplus::FontStyleUnderline) != 0, (bits & Gdiplus::FontStyleItalic) != 0);
}

// Reads blanks, at most one sign, then digits up to the first other character: " -12px" gives -12,
// while "+-5" gives 0 because the second sign is no digit.
int LeadingInteger(const wchar_t* text) {
    if (!text)
        return 0;
    while (*text == L' ' || *text == L'\t')
        ++text;
    const bool negative = *text == L'-';
    if (*text == L'-' || *text == L'+')
        ++text;
    long long value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        value = value * 10 + (*text - L'0');
        // 2147483648 itself may pass, since negated it is INT_MIN. Stopping above it keeps the
        // next multiplication far inside long long, however many digits follow: "3000000000" stops
        // after its tenth digit and is clamped to INT_MAX.
        if (value > 2147483648LL)
            break; // already beyond the range either way
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void InPlaceEditor::BeginEdit(HFONT font, const CString& text) {
    SetFontCopy(font);
    // On an opened editor m_bInit is already TRUE, so this can run SynchroniseText; a text equal
    // to the owner's ends there at the comparison, without a notice.
    SetWindowTextW(text);
    ShowWithCaret(text.GetLength());
}

BOOL InPlaceEditor::IsShown() {
    return IsOpen() && IsWindowVisible();
}

CString InPlaceEditor::GetText() {
    CString text;
    GetWindowTextW(text);
    return text;
}

InPlaceEditor::OpenSettings InPlaceEditor::NumericSettings(const CRect& rc, HFONT font, int limit,
                                                           const CString& text) {
    OpenSettings s;
    s.rect = rc;
    s.editStyle = ES_CENTER | ES_AUTOHSCROLL;
    s.font = font;
    s.limit = limit;
    s.numberOnly = TRUE;
    s.text = text;
    return s;
}

// ---- messages ----

LRESULT InPlaceEditor::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // The notice goes out first, then the break lets the system edit procedure do its own focus
    // handling.
    case WM_KILLFOCUS:
        if (m_kind.notifyFocusLoss && m_pOwner)
            m_pOwner->SendMessageW(MNC_EDITCLOSED, 0, 0);
        break;
    case WM_CHAR:
        // Returning here keeps the character from the edit procedure, so a refused one never
        // enters the text.
        if (m_pOwner && !AcceptsCharacters())
            return 1;
        break;
    case WM_TIMER:
        if (wParam == TID_CARET_BLINK) {
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_PRINT:
        if (IsHostLayered())
            return 0;
        break;
    // The OCM_ messages are the parent's WM_COMMAND and WM_CTLCOLOR notices reflected back to the
    // control that caused them.
    case OCM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE)
            SynchroniseText();
        else if (HIWORD(wParam) == EN_UPDATE)
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    case OCM_CTLCOLOREDIT:
    // A read-only or disabled edit control asks for its colours with the static message instead of
    // the edit one.
    case OCM_CTLCOLORSTATIC:
        return AnswerColour(reinterpret_cast<HDC>(wParam));
    default:
        break;
    }
    return ::CallWindowProcW(m_pfnOldWndProc, m_hWnd, msg, wParam, lParam);
}

void InPlaceEditor::SynchroniseText() {
    if (!m_bInit || !m_pOwner)
        return;
    CString text;
    GetWindowTextW(text);
    // Text the owner already has is neither stored nor announced, so setting the owner's own text
    // into the window starts no round of notices.
    if (text == GetOwnerText())
        return;
    StoreOwnerText(text);
    // The owner may have been detached by what its parent did with the text so far.
    if (!m_pOwner)
        return;
    m_pOwner->SendMessageW(MNC_TEXTCHANGED, 0, 0);
    RepaintOwner();
}

LRESULT InPlaceEditor::AnswerColour(HDC hdc) {
    if (!m_pOwner)
        return 0;
    const COLORREF back = GetBkColor();
    if (back == 0xFFFFFFFF)
        return 0;
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, GetTextColor());
    // Windows paints with the brush after this returns, so it cannot be a local one. It is made
    // once and reused, and it belongs to the editor, which deletes it.
    if (!m_hBkBrush)
        m_hBkBrush = ::CreateSolidBrush(back);
    return reinterpret_cast<LRESULT>(m_hBkBrush);
}

void InPlaceEditor::RepaintOwner() {
    if (!m_pOwner || !m_pOwner->IsVisible())
        return;
    if (MObject* parent = m_pOwner->GetParantObject())
        parent->OnControlUpdate(m_pOwner->GetRect(), TRUE, m_pOwner);
}

// The repaint comes first because it needs the owner. The owner's pointer is cleared before the
// object goes, so the owner is not left holding a deleted editor; a detached editor skips both
// steps.
void InPlaceEditor::OnDestroyMessage(HWND) {
    RepaintOwner();
    if (m_hBkBrush) {
        ::DeleteObject(m_hBkBrush);
        // The destructor runs below and tests this handle again; null keeps it from deleting the
        // brush twice.
        m_hBkBrush = nullptr;
    }
    if (m_pOwner)
        ClearOwnerPointer();
    // Must stay the last statement, as no member may be touched afterwards. It also means that
    // editors have to be created with new.
    delete this;
}

} // namespace DUI
