// MRichEdit's text operations: each sends one edit message to the services.

#include <vector>

#include "MRichEdit.h"
#include "TxtWinHost.h"

namespace DUI {

namespace {

// The answer of a message, 0 when there are no services.
LRESULT Ask(const MRichEdit& edit, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    // The starting 0 is what callers see when nothing answers, so a method for which 0 means
    // success cannot use this helper.
    LRESULT result = 0;
    edit.TxSendMessage(msg, wParam, lParam, &result);
    return result;
}

// Edit messages carry pointers as integers. The calls are synchronous, so callers may pass the
// address of a local variable.
template <class T> LPARAM Ptr(T* p) {
    return reinterpret_cast<LPARAM>(p);
}

} // namespace

LONG MRichEdit::GetTextLength(DWORD flags) const {
    GETTEXTLENGTHEX length = {flags, 1200};
    return static_cast<LONG>(Ask(*this, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length)));
}

BOOL MRichEdit::GetModify() const {
    return m_pHost && Ask(*this, EM_GETMODIFY) == 1;
}

void MRichEdit::SetModify(BOOL bModified) {
    Ask(*this, EM_SETMODIFY, bModified);
}

void MRichEdit::GetSel(CHARRANGE& cr) const {
    Ask(*this, EM_EXGETSEL, 0, Ptr(&cr));
}

void MRichEdit::GetSel(LONG& start, LONG& end) const {
    // The caller's values seed the range, so they come back unchanged when no services answer.
    CHARRANGE cr = {start, end};
    GetSel(cr);
    start = cr.cpMin;
    end = cr.cpMax;
}

int MRichEdit::SetSel(CHARRANGE& cr) {
    // The answer is the selection actually set, which can differ from the one asked for.
    return static_cast<int>(Ask(*this, EM_EXSETSEL, 0, Ptr(&cr)));
}

int MRichEdit::SetSel(LONG start, LONG end) {
    CHARRANGE cr = {start, end};
    return SetSel(cr);
}

int MRichEdit::SetSelAll() {
    return SetSel(0, -1);
}

int MRichEdit::SetSelNone() {
    return SetSel(-1, 0);
}

// Replaces the current selection; with an empty one the text goes in at the caret. InsertText and
// AppendText rely on that by setting an empty selection first.
void MRichEdit::ReplaceSel(const wchar_t* text, BOOL bCanUndo) {
    Ask(*this, EM_REPLACESEL, bCanUndo, Ptr(text));
}

void MRichEdit::ReplaceSelW(const wchar_t* text, BOOL bCanUndo) {
    ReplaceSel(text, bCanUndo);
}

CString MRichEdit::GetSelText() const {
    if (!m_pHost)
        return CString();
    // An empty range to start with means that an unanswered EM_EXGETSEL ends in an empty string
    // below.
    CHARRANGE cr = {0, 0};
    GetSel(cr);
    if (cr.cpMax <= cr.cpMin)
        return CString();
    // One element more than the selection for the terminator: a selection from 5 to 9 needs 4
    // characters, so the buffer has 5.
    std::vector<wchar_t> buffer(static_cast<size_t>(cr.cpMax - cr.cpMin) + 1, L'\0');
    Ask(*this, EM_GETSELTEXT, 0, Ptr(buffer.data()));
    buffer.back() = L'\0';
    return CString(buffer.data());
}

// The range [start, end); end -1 is the end of the text.
CString MRichEdit::GetTextRange(LONG start, LONG end) const {
    if (!m_pHost)
        return CString();
    if (end == -1)
        end = GetTextLength(GTL_DEFAULT);
    // Tested after -1 has been replaced by the length. With a text of 12, start 8 and end -1 give
    // 8 to 12 and a buffer of 5, while start 13 gives an empty string.
    if (start < 0 || start > end)
        return CString();
    std::vector<wchar_t> buffer(static_cast<size_t>(end - start) + 1, L'\0');
    TEXTRANGEW range = {{start, end}, buffer.data()};
    Ask(*this, EM_GETTEXTRANGE, 0, Ptr(&range));
    buffer.back() = L'\0';
    return CString(buffer.data());
}

int MRichEdit::InsertText(LONG pos, const wchar_t* text, BOOL bCanUndo) {
    // The returned value is SetSel's, taken before the text goes in. The selection the user had is
    // not restored.
    const int result = SetSel(pos, pos);
    ReplaceSel(text, bCanUndo);
    return result;
}

int MRichEdit::AppendText(const wchar_t* text, BOOL bCanUndo) {
    const int result = SetSel(-1, -1);
    ReplaceSel(text, bCanUndo);
    return result;
}

BOOL MRichEdit::GetZoom(int& num, int& den) const {
    return Ask(*this, EM_GETZOOM, reinterpret_cast<WPARAM>(&num), Ptr(&den)) == 1;
}

BOOL MRichEdit::SetZoom(int num, int den) {
    // Zero is let through because 0/0 is the message's way to turn zoom off. This checks each
    // number alone; whether the ratio is acceptable is left to the services. For example, 3/2 asks
    // for 150 percent.
    if (num < 0 || num > 64 || den < 0 || den > 64)
        return FALSE;
    return Ask(*this, EM_SETZOOM, static_cast<WPARAM>(num), static_cast<LPARAM>(den)) == 1;
}

BOOL MRichEdit::SetZoomOff() {
    return Ask(*this, EM_SETZOOM, 0, 0) == 1;
}

WORD MRichEdit::GetSelectionType() const {
    // SEL_EMPTY is 0, so without services the selection counts as empty and ShowEditMenu greys
    // Cut, Copy and Clear.
    return static_cast<WORD>(Ask(*this, EM_SELECTIONTYPE));
}

BOOL MRichEdit::GetAutoURLDetect() const {
    return Ask(*this, EM_GETAUTOURLDETECT) == 1;
}

BOOL MRichEdit::SetAutoURLDetect(BOOL bAuto) {
    // EM_AUTOURLDETECT answers 0 for success. Starting from 1 makes a missing answer count as
    // failure, which Ask, starting from 0, would report as success.
    LRESULT result = 1;
    TxSendMessage(EM_AUTOURLDETECT, bAuto, 0, &result);
    return result == 0;
}

DWORD MRichEdit::GetEventMask() const {
    return static_cast<DWORD>(Ask(*this, EM_GETEVENTMASK));
}

DWORD MRichEdit::SetEventMask(DWORD mask) {
    // The answer is the previous mask, which a caller can keep and set again later.
    return static_cast<DWORD>(Ask(*this, EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
}

void MRichEdit::HideSelection(BOOL bHide, BOOL bChangeStyle) {
    Ask(*this, EM_HIDESELECTION, bHide, bChangeStyle);
}

void MRichEdit::ScrollCaret() {
    Ask(*this, EM_SCROLLCARET);
}

DWORD MRichEdit::GetDefaultCharFormat(CHARFORMAT2W& cf) const {
    // The services tell the structure's version by cbSize, so it must be set before the call; the
    // callers of these format methods need not do it.
    cf.cbSize = sizeof(CHARFORMAT2W);
    return static_cast<DWORD>(Ask(*this, EM_GETCHARFORMAT, SCF_DEFAULT, Ptr(&cf)));
}

DWORD MRichEdit::GetSelectionCharFormat(CHARFORMAT2W& cf) const {
    cf.cbSize = sizeof(CHARFORMAT2W);
    return static_cast<DWORD>(Ask(*this, EM_GETCHARFORMAT, SCF_SELECTION, Ptr(&cf)));
}

BOOL MRichEdit::SetSelectionCharFormat(CHARFORMAT2W& cf) {
    cf.cbSize = sizeof(CHARFORMAT2W);
    return m_pHost && Ask(*this, EM_SETCHARFORMAT, SCF_SELECTION, Ptr(&cf)) == 1;
}

BOOL MRichEdit::SetWordCharFormat(CHARFORMAT2W& cf) {
    cf.cbSize = sizeof(CHARFORMAT2W);
    // SCF_WORD widens the change to whole words: with an empty selection inside a word, that word
    // is formatted.
    return m_pHost && Ask(*this, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, Ptr(&cf)) == 1;
}

BOOL MRichEdit::SetDefaultCharFormat(CHARFORMAT2W& cf) {
    cf.cbSize = sizeof(CHARFORMAT2W);
    if (!m_pHost || Ask(*this, EM_SETCHARFORMAT, SCF_DEFAULT, Ptr(&cf)) != 1)
        return FALSE;
    // The host keeps a format of its own. After the services accept the new default, the
    // selection's resulting format is read back and handed to the host; on a refusal the host's
    // format stays as it was.
    CHARFORMAT2W current = {};
    current.cbSize = sizeof(CHARFORMAT2W);
    Ask(*this, EM_GETCHARFORMAT, SCF_SELECTION, Ptr(&current));
    m_pHost->SetCharFormat(current);
    return TRUE;
}

DWORD MRichEdit::GetParaFormat(PARAFORMAT2& pf) const {
    pf.cbSize = sizeof(PARAFORMAT2);
    return static_cast<DWORD>(Ask(*this, EM_GETPARAFORMAT, 0, Ptr(&pf)));
}

BOOL MRichEdit::SetParaFormat(PARAFORMAT2& pf) {
    pf.cbSize = sizeof(PARAFORMAT2);
    if (!m_pHost || Ask(*this, EM_SETPARAFORMAT, 0, Ptr(&pf)) != 1)
        return FALSE;
    // The host is told only after the services have accepted the format, so a refused one does not
    // reach it.
    m_pHost->SetParaFormat(pf);
    return TRUE;
}

BOOL MRichEdit::CanUndo() {
    return m_pHost && Ask(*this, EM_CANUNDO) == 1;
}

BOOL MRichEdit::CanRedo() {
    return m_pHost && Ask(*this, EM_CANREDO) == 1;
}

BOOL MRichEdit::CanPaste(UINT format) {
    // A format of 0 asks whether anything now on the clipboard can be pasted.
    return m_pHost && Ask(*this, EM_CANPASTE, format) == 1;
}

BOOL MRichEdit::Undo() {
    return m_pHost && Ask(*this, EM_UNDO) == 1;
}

BOOL MRichEdit::Redo() {
    return m_pHost && Ask(*this, EM_REDO) == 1;
}

void MRichEdit::Clear() {
    // WM_CLEAR deletes just the selection, so everything is selected first: this empties the whole
    // text.
    SetSel(0, -1);
    Ask(*this, WM_CLEAR);
}

void MRichEdit::Copy() {
    Ask(*this, WM_COPY);
}

void MRichEdit::Cut() {
    Ask(*this, WM_CUT);
}

void MRichEdit::Paste() {
    Ask(*this, WM_PASTE);
}

int MRichEdit::GetLineCount() const {
    return static_cast<int>(Ask(*this, EM_GETLINECOUNT));
}

CString MRichEdit::GetLine(int line, int maxChars) const {
    if (!m_pHost || maxChars < 1)
        return CString();
    std::vector<wchar_t> buffer(static_cast<size_t>(maxChars) + 1, L'\0');
    // EM_GETLINE reads the buffer's capacity from its first word, which holds 16 bits, hence the
    // cap at 0xFFFF. For maxChars 80 the buffer has 81 elements and the word says 80.
    buffer[0] = static_cast<wchar_t>(maxChars > 0xFFFF ? 0xFFFF : maxChars);
    const LRESULT copied = Ask(*this, EM_GETLINE, static_cast<WPARAM>(line), Ptr(buffer.data()));
    if (copied <= 0)
        return CString();
    // The services add no terminator to the line, so the string is built from the count, held to
    // maxChars.
    return CString(buffer.data(), static_cast<int>(copied < maxChars ? copied : maxChars));
}

int MRichEdit::LineIndex(int line) const {
    return static_cast<int>(Ask(*this, EM_LINEINDEX, static_cast<WPARAM>(line)));
}

int MRichEdit::LineLength(int pos) const {
    // Takes a character position, not a line number: the length of line n is
    // LineLength(LineIndex(n)).
    return static_cast<int>(Ask(*this, EM_LINELENGTH, static_cast<WPARAM>(pos)));
}

BOOL MRichEdit::LineScroll(int lines, int chars) {
    // The message wants the horizontal amount in wParam and the vertical in lParam, the reverse of
    // this method's parameter order.
    return Ask(*this, EM_LINESCROLL, static_cast<WPARAM>(chars), static_cast<LPARAM>(lines)) == 1;
}

LONG MRichEdit::LineFromChar(LONG pos) const {
    return static_cast<LONG>(Ask(*this, EM_EXLINEFROMCHAR, 0, static_cast<LPARAM>(pos)));
}

CPoint MRichEdit::PosFromChar(UINT pos) const {
    POINTL pt = {0, 0};
    // A rich edit writes the point into the structure given in wParam; (0, 0) remains when nothing
    // answers.
    Ask(*this, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), static_cast<LPARAM>(pos));
    return CPoint(pt.x, pt.y);
}

int MRichEdit::CharFromPos(CPoint pt) const {
    POINTL point = {pt.x, pt.y};
    return static_cast<int>(Ask(*this, EM_CHARFROMPOS, 0, Ptr(&point)));
}

void MRichEdit::EmptyUndoBuffer() {
    Ask(*this, EM_EMPTYUNDOBUFFER);
}

UINT MRichEdit::SetUndoLimit(UINT limit) {
    return static_cast<UINT>(Ask(*this, EM_SETUNDOLIMIT, limit));
}

void MRichEdit::LineUp() {
    Ask(*this, WM_VSCROLL, SB_LINEUP);
}

void MRichEdit::LineDown() {
    Ask(*this, WM_VSCROLL, SB_LINEDOWN);
}

void MRichEdit::PageUp() {
    Ask(*this, WM_VSCROLL, SB_PAGEUP);
}

void MRichEdit::PageDown() {
    Ask(*this, WM_VSCROLL, SB_PAGEDOWN);
}

void MRichEdit::HomeUp() {
    Ask(*this, WM_VSCROLL, SB_TOP);
}

void MRichEdit::EndDown() {
    Ask(*this, WM_VSCROLL, SB_BOTTOM);
}

void MRichEdit::LineLeft() {
    // The vertical codes serve here too: SB_LINEUP and SB_LINELEFT have the same value, as do the
    // page, top and bottom codes and their horizontal twins.
    Ask(*this, WM_HSCROLL, SB_LINEUP);
}

void MRichEdit::LineRight() {
    Ask(*this, WM_HSCROLL, SB_LINEDOWN);
}

void MRichEdit::PageLeft() {
    Ask(*this, WM_HSCROLL, SB_PAGEUP);
}

void MRichEdit::PageRight() {
    Ask(*this, WM_HSCROLL, SB_PAGEDOWN);
}

void MRichEdit::HomeLeft() {
    Ask(*this, WM_HSCROLL, SB_TOP);
}

void MRichEdit::EndRight() {
    Ask(*this, WM_HSCROLL, SB_BOTTOM);
}

LONG MRichEdit::StreamIn(int format, EDITSTREAM& es) {
    // The callback runs inside this call, so es and whatever its cookie points to must live until
    // it returns. A failure reported by the callback is left in es.dwError.
    return static_cast<LONG>(Ask(*this, EM_STREAMIN, static_cast<WPARAM>(format), Ptr(&es)));
}

LONG MRichEdit::StreamOut(int format, EDITSTREAM& es) {
    return static_cast<LONG>(Ask(*this, EM_STREAMOUT, static_cast<WPARAM>(format), Ptr(&es)));
}

} // namespace DUI
