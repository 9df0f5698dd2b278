#pragma once

// The rich edit family: text fields whose text is held, edited and painted by the system's windowless
// rich-text services (Msftedit.dll), hosted by the library. MRichEdit is the multi-line field with a skin
// background strip, a grey hint while empty, scroll bars, an edit menu on the right button and rich-text
// files; MEditEx is its one-line form; CLogonEdit is a one-line login field with an underline, an icon and
// a label that moves up once the field holds text.
//
// An application creates one with `new` (or the factories, "MRichEdit" and "MEditEx"), adds it to a
// dialog or panel and reads its text with GetTitle. The text services exist from the moment the control
// joins a window (InitControl); without them (Msftedit.dll missing) the control draws its background only
// and the text operations answer 0, FALSE or "". Everything runs on the window's thread.

#include <windows.h>
#include <richedit.h>

#include "MPanel.h"

struct IDropTarget;

namespace DUI {

class CTxtWinHost;

class VEXIL_API MRichEdit : public MPanel {
public:
    // tipText is the hint shown while the field is empty; a control built disabled starts disabled.
    MRichEdit(MObject* pParent, UINT uID, CRect rc, const wchar_t* tipText = nullptr, int bVisible = TRUE,
              int bEnabled = TRUE);
    ~MRichEdit() override;

    void InitControl(PaintManager* pManager) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    BOOL SetControlFocus(BOOL bFocus) override;
    // The host window's raw messages: mouse, keys (while focused), the IME, the edit menu's commands.
    LONG OnWindowMessage(UINT msg, UINT wParam, LONG lParam) override;
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlEnabled(BOOL bEnabled) override;
    // A window-timer tick: the services' own timers get their WM_TIMER (window's thread only).
    BOOL OnControlTimer() override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

public:
    void SetTextFont(CString face) override;
    void SetTextColor(Gdiplus::Color color) override;

protected:
    // The title is the text: setting it replaces the services' text, reading it reads theirs.
    void SetControlTitle(const wchar_t* title) override;
    CString GetControlTitle() override;

public:
    // --- virtual operations added to MPanel's, in table order ---
    // Without services S_FALSE, and *result is left alone.
    virtual HRESULT TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) const;
    // Whether the services' view change repaints the text rectangle.
    virtual BOOL OnTxViewChanged(BOOL bUpdate);
    // The services' notifications; EN_CHANGE copies the text into the title. Nothing reaches the parent.
    virtual void OnTxNotify(DWORD code, void* data);

    // --- appearance and modes ---
    void SetTipInfo(const wchar_t* text);
    CString GetTipInfo() const { return m_strTipText; }
    // An icon strip from the skin folder (drawn by CLogonEdit). FALSE without a manager or image.
    BOOL SetIconImage(const wchar_t* file, int nFrames);
    // The text colour as a COLORREF (red in the low byte).
    DWORD GetTextColor() const { return m_crTextColor; }
    using MControlFont::SetFont;
    void SetFont();
    void SetFont(const wchar_t* face, int size, int bold, int underline, int italic);
    // A new font the caller deletes: the control's face and size.
    HFONT GetDefaultFont();
    void SetTextPadding(RECT rc);
    RECT GetTextPadding() const { return m_rcTextPadding; }
    // The style is read when the services are created; the layout reads ES_MULTILINE at every SetRect.
    void SetMultiLine(BOOL bMultiLine);
    BOOL IsMultiLine() const;
    void SetWinStyle(LONG style) { m_lWinStyle = style; }
    LONG GetWinStyle() const { return m_lWinStyle; }
    void SetWantTab(BOOL b) { m_bWantTab = b; }
    BOOL IsWantTab() const { return m_bWantTab; }
    void SetWantReturn(BOOL b) { m_bWantReturn = b; }
    BOOL IsWantReturn() const { return m_bWantReturn; }
    void SetWantCtrlReturn(BOOL b) { m_bWantCtrlReturn = b; }
    BOOL IsWantCtrlReturn() const { return m_bWantCtrlReturn; }
    void SetAccumulateDBCMode(BOOL b) { m_bAccumulateDBCMode = b; }
    BOOL IsAccumulateDBCMode() const { return m_bAccumulateDBCMode; }
    void SetRich(BOOL bRich);
    BOOL IsRich() const { return m_bRich; }
    void SetReadOnly(BOOL bReadOnly);
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetWordWrap(BOOL bWordWrap);
    BOOL GetWordWrap() const { return m_bWordWrap; }
    void SetPassword(BOOL bPassword);
    BOOL GetPassword() const { return m_bPassword; }
    // The character the services draw for each hidden character; 0 means the default, 0xA1F1.
    void SetPassWordChar(wchar_t ch);
    wchar_t GetPassWordChar() const;
    // 0 or less means 0x7FFF.
    void SetLimitText(int nLimit);
    int GetLimitText() const { return m_nLimitText; }
    // TRUE asks the services for dropped files and links only (the text no longer follows into the title);
    // FALSE asks for change notifications alone. TRUE when the previous mask was 0.
    BOOL SetDropAcceptFile(BOOL bAccept);
    // The services' drop target (a reference the caller releases); null without one.
    IDropTarget* GetTxDropTarget();

    // --- text operations: one edit message each ---
    LONG GetTextLength(DWORD flags = GTL_DEFAULT) const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void GetSel(CHARRANGE& cr) const;
    void GetSel(LONG& start, LONG& end) const;
    int SetSel(CHARRANGE& cr);
    int SetSel(LONG start, LONG end);
    int SetSelAll();
    int SetSelNone();
    void ReplaceSel(const wchar_t* text, BOOL bCanUndo = FALSE);
    void ReplaceSelW(const wchar_t* text, BOOL bCanUndo = FALSE);
    CString GetSelText() const;
    // end -1 means the end of the text; a start below 0 or past end gives "".
    CString GetTextRange(LONG start, LONG end) const;
    int InsertText(LONG pos, const wchar_t* text, BOOL bCanUndo = FALSE);
    int AppendText(const wchar_t* text, BOOL bCanUndo = FALSE);
    BOOL GetZoom(int& num, int& den) const;
    // Both between 0 and 64, else FALSE and nothing is sent.
    BOOL SetZoom(int num, int den);
    BOOL SetZoomOff();
    WORD GetSelectionType() const;
    BOOL GetAutoURLDetect() const;
    BOOL SetAutoURLDetect(BOOL bAuto = TRUE);
    DWORD GetEventMask() const;
    // Returns the previous mask.
    DWORD SetEventMask(DWORD mask);
    void HideSelection(BOOL bHide = TRUE, BOOL bChangeStyle = FALSE);
    void ScrollCaret();
    DWORD GetDefaultCharFormat(CHARFORMAT2W& cf) const;
    DWORD GetSelectionCharFormat(CHARFORMAT2W& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMAT2W& cf);
    BOOL SetWordCharFormat(CHARFORMAT2W& cf);
    // Also becomes the host's default character format.
    BOOL SetDefaultCharFormat(CHARFORMAT2W& cf);
    DWORD GetParaFormat(PARAFORMAT2& pf) const;
    // Also becomes the host's default paragraph format.
    BOOL SetParaFormat(PARAFORMAT2& pf);
    BOOL CanUndo();
    BOOL CanRedo();
    BOOL CanPaste(UINT format = 0);
    BOOL Undo();
    BOOL Redo();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    int GetLineCount() const;
    // At most maxChars characters of the line; "" for maxChars below 1.
    CString GetLine(int line, int maxChars) const;
    int LineIndex(int line = -1) const;
    int LineLength(int pos = -1) const;
    BOOL LineScroll(int lines, int chars = 0);
    LONG LineFromChar(LONG pos) const;
    CPoint PosFromChar(UINT pos) const;
    int CharFromPos(CPoint pt) const;
    void EmptyUndoBuffer();
    UINT SetUndoLimit(UINT limit);
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    void HomeUp();
    void EndDown();
    void LineLeft();
    void LineRight();
    void PageLeft();
    void PageRight();
    void HomeLeft();
    void EndRight();
    LONG StreamIn(int format, EDITSTREAM& es);
    LONG StreamOut(int format, EDITSTREAM& es);
    // Rich Text Format files. Load: the characters read, 0 when the file cannot be read. Save: the
    // characters written, 0 (and no file) when the file cannot be written completely.
    DWORD LoadRtf(const wchar_t* file);
    DWORD SaveRtf(const wchar_t* file);

protected:
    // A line 16 px high centred in rc: the top and bottom padding become the inset, which is returned.
    int CentreOneLine(const CRect& rc);
    // The text rectangle for rc, the vertical bar placed when it shows (the layout shared by the forms).
    void ApplyTextRect(CRect rcText, BOOL bBarAlways, int nBarGap);
    // The background strip over the frames (hint included) and the services' text on top.
    void DrawBackgroundAndText(HDC& hdc, CRect rcPaint, int nFrameWidth, BOOL bHint, int nHintDrop,
                               BOOL bHintCentred);
    // The hint in grey over each of the four frames of the retained bitmap.
    void DrawHint(Gdiplus::Graphics& g, int nFrameWidth, int nHintDrop, BOOL bHintCentred);
    // The services' text over the target, clipped to rcPaint.
    void DrawServicesText(HDC& hdc, CRect rcPaint);
    // The state frame a change of focus, press or hover needs; returns whether it changed.
    BOOL ChangeState(int state, BOOL bRerender);
    void ShowEditMenu(CPoint ptScreen);
    HWND HostWindow() const;

    int m_state;
    CTxtWinHost* m_pHost;
    BOOL m_bWantTab;
    BOOL m_bWantReturn;
    BOOL m_bWantCtrlReturn;
    BOOL m_bRich;
    BOOL m_bReadOnly;
    BOOL m_bPassword;
    BOOL m_bWordWrap;
    COLORREF m_crTextColor;
    int m_nLimitText;
    LONG m_lWinStyle;
    BOOL m_bInited;
    BOOL m_bAccumulateDBCMode;
    CString m_strTipText;
    RECT m_rcTextPadding;
    wchar_t m_chPassword;
    Gdiplus::Image* m_pIconImage;
    int m_nIconFrameWidth;
    int m_nIconFrameHeight;
    int m_nIconFrames;

    friend class CTxtWinHost;
};

// The one-line rich edit: text and hint centred vertically, sideways scrolling, no word wrap.
class VEXIL_API MEditEx : public MRichEdit {
public:
    MEditEx(MObject* pParent, UINT uID, CRect rc, const wchar_t* tipText = nullptr, int bVisible = TRUE,
            int bEnabled = TRUE);
    ~MEditEx() override;

protected:
    void SetControlRect(CRect rc) override;
    void DrawControl(HDC& hdc, CRect rcPaint) override;
};

// The login field: no background strip, a grey underline, an icon at the left (frame 0 of the strip set
// with SetIconImage) and the hint as a label, large while the field is empty, small above the text after.
class VEXIL_API CLogonEdit : public MRichEdit {
public:
    CLogonEdit(MObject* pParent, UINT uID, CRect rc, const wchar_t* tipText = nullptr, int bVisible = TRUE,
               int bEnabled = TRUE);
    ~CLogonEdit() override;

protected:
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    void DrawControl(HDC& hdc, CRect rcPaint) override;

private:
    void Decorate(Gdiplus::Graphics& g, int width, int height);
};

} // namespace DUI
