#pragma once

// MEdit: the drawn single- or multi-line text field. It paints a four-frame skin strip (normal, hover,
// editing, disabled) as a nine-grid, its text or a grey tip when it is empty, and an optional icon at its
// right end that acts as a button of its own. Typing happens in a native edit window laid over the text
// area while the box has the focus; the text typed there reaches the box at every change (MNC_TEXTCHANGED
// to the parent). An application creates it with new or by the factories ("MEdit", tip text and two
// flags), sets a skin with SetImage and reads the text with GetTitle.

#include <windows.h>
#include <gdiplus.h>

#include "MControlFont.h"

namespace DUI {

class CEditWnd;

class VEXIL_API MEdit : public MControlFont {
public:
    // szTip: the grey text shown while the box is empty.
    MEdit(MObject* pParent, UINT uID, CRect rc, const wchar_t* szTip = nullptr, BOOL bVisible = TRUE,
          BOOL bEnabled = TRUE);
    // The box shares its editor and icon with nobody: it is never copied.
    MEdit(const MEdit&) = delete;
    MEdit& operator=(const MEdit&) = delete;

    // --- virtual operations overridden, in table order ---
    ~MEdit() override;
    BOOL SetControlFocus(BOOL bFocus) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // Stores a different text, puts it into an existing editor and re-renders; null changes nothing.
    void SetControlTitle(const wchar_t* title) override;
    // Commits an open edit (HideEdit) and returns the content.
    CString GetControlTitle() override;

public:
    void SetTipInfo(const wchar_t* text);
    // Stores the content without touching the editor and without a repaint; null changes nothing.
    void SetEditText(const wchar_t* text);
    // The editor's text while it is shown, else the content.
    CString GetEditText();
    // The content, without closing the editor.
    CString GetTitleEx() const { return m_strTitle; }
    BOOL IsEditFocused();
    void SetTextRect(CRect rc);
    CRect GetTextRect();
    // Loads an icon strip of nFrames frames from the skin folder. FALSE (no icon held) when it cannot be
    // loaded; FALSE with the held icon kept when nFrames is below 1.
    BOOL SetIconImage(const wchar_t* file, int nFrames);
    void SetPassWordChar(wchar_t ch) { m_chPassword = ch; }
    wchar_t GetPassWordChar() const { return m_chPassword; }
    void SetLimitText(int n) { m_nLimitText = n; }
    int GetLimitText() const { return m_nLimitText; }
    // 0xFFFFFFFF: the editor uses the system's colours.
    void SetEditBKColor(DWORD clr) { m_crEditBk = clr; }
    DWORD GetEditBKColor() const { return m_crEditBk; }
    void EnablePassWord(BOOL b) { m_bPassword = b; }
    BOOL IsPassWordMode() const { return m_bPassword; }
    void EnableMultLine(BOOL b) { m_bMultiLine = b; }
    BOOL IsMultLineMode() const { return m_bMultiLine; }
    void SetReadOnly(BOOL b) { m_bReadOnly = b; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetNumberOnly(BOOL b) { m_bNumberOnly = b; }
    BOOL IsNumberOnly() const { return m_bNumberOnly; }
    // FALSE: typed characters are dropped (keys such as Delete and the arrows still act).
    void EnableCharMessage(BOOL b) { m_bCharMessage = b; }
    BOOL GetCharMessage() const { return m_bCharMessage; }
    // Called by the editor (null when its window ends).
    void SetEditWindow(CEditWnd* pEditor) { m_editWindow = pEditor; }
    // The text colour as a COLORREF.
    DWORD GetEditTextColor() const;

protected:
    void ShowEdit();
    void HideEdit();
    CRect CalcTextRect(BOOL bRecompute);

    CString m_strTip;
    BOOL m_bPassword;
    BOOL m_bMultiLine;
    BOOL m_bReadOnly;
    BOOL m_bNumberOnly;
    BOOL m_bCharMessage;
    int m_nLimitText;
    wchar_t m_chPassword;
    DWORD m_crEditBk;
    int m_state;
    int m_frameSize;
    Gdiplus::Image* m_pIconImage;
    int m_iconWidth;
    int m_iconHeight;
    int m_iconFrames;
    CRect m_rcIcon;
    CRect m_rcText;
    BOOL m_bCustomTextRect;
    int m_iconState;
    CEditWnd* m_editWindow;

private:
    void PlaceIcon();
    // The settings the open editor was made with; a change makes it anew at the next opening.
    struct EditorSettings {
        BOOL password, multiLine, readOnly, numberOnly;
        wchar_t passwordChar;
        UINT align;
        bool operator==(const EditorSettings& o) const {
            return password == o.password && multiLine == o.multiLine && readOnly == o.readOnly &&
                   numberOnly == o.numberOnly && passwordChar == o.passwordChar && align == o.align;
        }
    };
    EditorSettings CurrentEditorSettings() const;
    EditorSettings m_editorSettings;
};

} // namespace DUI
