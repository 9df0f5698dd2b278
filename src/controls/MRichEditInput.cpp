// MRichEdit: the host window's raw messages, the edit menu, the input-method window and rich-text files.

#include <windows.h>

#include <imm.h>

#include <cstdio>
#include <string>

#include "MRichEdit.h"
#include "PaintManager.h"
#include "TxtWinHost.h"

namespace DUI {

namespace {

// ShowEditMenu gives these ids to its items, and the chosen one comes back to the host window as
// WM_COMMAND, where OnWindowMessage matches the low word of wParam. A new id needs both an item
// and a case there.
enum : UINT {
    kCmdUndo = 101,
    kCmdCut = 102,
    kCmdCopy = 103,
    kCmdPaste = 104,
    kCmdClear = 105,
    kCmdSelectAll = 106,
    kCmdRedo = 107,
};

bool IsMouseMessage(UINT msg) {
    return msg >= WM_MOUSEFIRST && msg <= 0x20D;
}

// The casts to short keep the sign: a low word of 0xFFF6 becomes -10, a point left of the origin,
// not 65526.
CPoint PointOf(LPARAM lParam) {
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// Reads an open file for EM_STREAMIN.
DWORD CALLBACK ReadFileChunk(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    *done = static_cast<LONG>(fread(buffer, 1, static_cast<size_t>(count), reinterpret_cast<FILE*>(cookie)));
    // Zero tells the services to go on; a count of 0 in *done ends the stream.
    return 0;
}

// Collects EM_STREAMOUT's bytes in memory: the file is written only once the whole text is there.
DWORD CALLBACK CollectChunk(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                   static_cast<size_t>(count));
    *done = count;
    return 0;
}

} // namespace

// Decides which raw messages reach the services. A message filtered out returns 0; one that passes
// goes to TxSendMessage, whose result is the answer. Keys and commands need the focus, and mouse
// messages must pass position tests unless the host holds the capture.
LONG MRichEdit::OnWindowMessage(UINT msg, UINT wParam, LONG lParam) {
    if (!m_bVisible || !m_bEnabled)
        return 0;
    const bool mouse = IsMouseMessage(msg);
    if (mouse && !m_bResponse)
        return 0;

    HWND hwnd = HostWindow();
    CPoint pt = PointOf(lParam);
    switch (msg) {
    case WM_MOUSEWHEEL:
        // The wheel goes on to the services only while Ctrl is held.
        if (!(GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL))
            return 0;
        // The wheel reports screen coordinates, while the position tests below work on client
        // ones.
        if (hwnd)
            ::ScreenToClient(hwnd, &pt);
        break;
    case WM_IME_COMPOSITION:
        if (hwnd) {
            if (HIMC context = ::ImmGetContext(hwnd)) {
                POINT caret = {0, 0};
                ::GetCaretPos(&caret);
                COMPOSITIONFORM form = {};
                // CFS_POINT places the composition window at ptCurrentPos in client coordinates,
                // which is what GetCaretPos delivers.
                form.dwStyle = CFS_POINT;
                form.ptCurrentPos = caret;
                ::ImmSetCompositionWindow(context, &form);
                ::ImmReleaseContext(hwnd, context);
            }
        }
        return 0;
    case WM_SETCURSOR: {
        // Its lParam holds a hit-test code, not a point: the cursor's position is what counts.
        POINT cursor = {0, 0};
        ::GetCursorPos(&cursor);
        if (hwnd)
            ::ScreenToClient(hwnd, &cursor);
        pt = CPoint(cursor.x, cursor.y);
        break;
    }
    case WM_HELP:
        break;
    case WM_CONTEXTMENU: {
        // Two points are needed: the client one for the hit test, the screen one for placing the
        // menu.
        CPoint client = pt;
        if (hwnd)
            ::ScreenToClient(hwnd, &client);
        if (!m_rect.PtInRect(client))
            return 0;
        ShowEditMenu(pt);
        LRESULT result = 0;
        TxSendMessage(msg, wParam, lParam, &result);
        return static_cast<LONG>(result);
    }
    case WM_COMMAND:
        if (!m_bFocused)
            return 0;
        switch (LOWORD(wParam)) {
        case kCmdUndo:
            Undo();
            break;
        case kCmdCut:
            Cut();
            break;
        case kCmdCopy:
            Copy();
            break;
        case kCmdPaste:
            Paste();
            break;
        case kCmdClear:
            Clear();
            break;
        case kCmdSelectAll:
            SetSelAll();
            break;
        case kCmdRedo:
            Redo();
            break;
        default:
            break;
        }
        // The command message still goes on to the services after its action has run.
        break;
    default:
        if (msg >= WM_KEYFIRST && msg <= 0x109) {
            if (!m_bFocused)
                return 0;
            break;
        }
        if (!mouse)
            return 0;
        break;
    }

    if (mouse || msg == WM_SETCURSOR) {
        // While the host holds the capture, as when a selection is dragged out of the field, the
        // position tests are skipped so that moves and the release still arrive.
        if (!m_pHost || !m_pHost->IsCaptured()) {
            const bool inside = m_rect.PtInRect(pt) != FALSE;
            if (msg >= WM_LBUTTONDOWN && msg <= WM_RBUTTONUP && !inside)
                return 0;
            if (msg == WM_RBUTTONUP)
                return 1; // the edit menu follows; the services never see the release
            // Without a host this rectangle stays empty, so no point lies in it and the message
            // stops here.
            RECT client = {0, 0, 0, 0};
            if (m_pHost)
                m_pHost->GetClientRect(client);
            if (!::PtInRect(&client, pt) || (m_pManager && m_pManager->IsCaptured()))
                return 0;
        }
        // The focus is taken before the press is passed on, so the services receive it as the
        // focused control.
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN)
            SetControlFocus(TRUE);
    }

    LRESULT result = 0;
    TxSendMessage(msg, wParam, lParam, &result);
    return static_cast<LONG>(result);
}

// Takes screen coordinates, as TrackPopupMenu does. That call returns once the menu has closed and
// the choice arrives as a posted WM_COMMAND, so the menu can be destroyed straight away.
void MRichEdit::ShowEditMenu(CPoint ptScreen) {
    HWND hwnd = HostWindow();
    if (!hwnd)
        return;
    HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return;
    const bool emptySelection = GetSelectionType() == SEL_EMPTY;
    auto item = [menu](UINT id, const wchar_t* text, bool enabled) {
        ::AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
    };
    item(kCmdUndo, L"Undo(&U)", CanUndo() != FALSE);
    item(kCmdRedo, L"Redo(&R)", CanRedo() != FALSE);
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Cut and Clear need a writable text and a selection, Copy needs only a selection, and Paste
    // does not look at the clipboard.
    item(kCmdCut, L"Cut(&X)", !m_bReadOnly && !emptySelection);
    item(kCmdCopy, L"Copy(&C)", !emptySelection);
    item(kCmdPaste, L"Paste(&V)", !m_bReadOnly);
    item(kCmdClear, L"Clear(&L)", !m_bReadOnly && !emptySelection);
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    item(kCmdSelectAll, L"SelectAll(&A)", true);
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, hwnd, nullptr);
    ::DestroyMenu(menu);
}

// ---- rich-text files ----

DWORD MRichEdit::LoadRtf(const wchar_t* file) {
    if (!file || !*file || !m_pHost)
        return 0;
    FILE* stream = _wfopen(file, L"rb");
    if (!stream)
        return 0;
    EDITSTREAM es = {};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(stream);
    es.pfnCallback = &ReadFileChunk;
    // StreamIn makes its callbacks before it returns, so the file can be closed right after it.
    const LONG read = StreamIn(SF_RTF, es);
    fclose(stream);
    return read > 0 ? static_cast<DWORD>(read) : 0;
}

DWORD MRichEdit::SaveRtf(const wchar_t* file) {
    if (!file || !*file || !m_pHost)
        return 0;
    std::string bytes;
    EDITSTREAM es = {};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&bytes);
    es.pfnCallback = &CollectChunk;
    const LONG written = StreamOut(SF_RTF, es);
    // This test comes before the file is opened: "wb" empties an existing file, which a failed
    // stream must leave as it was.
    if (es.dwError != 0 || written < 0)
        return 0;
    FILE* stream = _wfopen(file, L"wb");
    if (!stream)
        return 0;
    const bool complete = fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It runs even
    // when fwrite fell short.
    const bool closed = fclose(stream) == 0;
    if (!complete || !closed) {
        _wremove(file); // no partial file is left behind
        return 0;
    }
    return static_cast<DWORD>(written);
}

} // namespace DUI
