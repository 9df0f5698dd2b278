#pragma once

// The native edit windows that drawn controls lay over their text while it is typed. Each kind
// super-classes the system "Edit" class under its own window-class name and differs from the others only
// in its row of kEditorKinds (class name, focus-loss notice) and in the calls it makes on its owner.
//
// Owner rules, for every kind:
// - An owner creates an editor with new, calls its Init and keeps the pointer. The editor deletes itself
//   when its window is destroyed and then clears the owner's pointer (each kind through its owner's setter,
//   CEditWindow through the slot it was given). To end an edit for good an owner calls EndInPlaceEditor.
// - An owner's destructor calls EndInPlaceEditor(editor, TRUE): the editor forgets its owner first (it then
//   notifies, repaints and calls nobody), then its window is destroyed.
// - On a layered host the editor is a pop-up owned by the host window, in screen coordinates (a child of a
//   window shown by UpdateLayeredWindow is never drawn); elsewhere a child window in client coordinates.
// - The editor keeps its own copy of the font it is given: an owner may drop or remake its font at any time.
// - Everything runs on the host window's thread.

#include <windows.h>

#include "GdiHandles.h"
#include "MControlFont.h"
#include "MString.h"
#include "MWindow.h"

namespace DUI {

class MEdit;
class NumberEditBase;
class DPIControl;
class ColorButtonEx;

// The parts of an editor kind that are not calls on its owner.
struct InPlaceEditorKind {
    const wchar_t* className;
    BOOL notifyFocusLoss; // MNC_EDITCLOSED to the owner's parent when the window loses the keyboard focus
};

// One row per kind.
enum class EditorKindId { EditWnd, EditWindow, ValueEditWnd, ValueEditWnd2, NumberEditWnd, NumberEditWnd2 };
extern const InPlaceEditorKind kEditorKinds[6];

class InPlaceEditor : public MWindow {
public:
    ~InPlaceEditor() override;
    const wchar_t* GetWindowClassName() const override;
    const wchar_t* GetSuperClassName() const override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroyMessage(HWND hWnd) override;

    // The owner is going away: from now on the editor neither calls, notifies nor repaints it.
    void DetachOwner() { m_pOwner = nullptr; }
    MControl* GetOwnerControl() const { return m_pOwner; }
    // TRUE while the window exists.
    BOOL IsOpen() const;
    // Moves the window over rc, given in client coordinates of the owner's host window.
    void Place(const CRect& rc, BOOL bRepaint = TRUE);
    // A copy of hFont becomes the window's font; the previous copy is released after the switch.
    void SetFontCopy(HFONT hFont);
    // Shows the window, puts the caret from nFrom to the end and gives it the keyboard focus.
    void ShowWithCaret(int nFrom);

protected:
    explicit InPlaceEditor(EditorKindId kind);

    // What one opening sets in the window.
    struct OpenSettings {
        CRect rect;               // client coordinates of the host window
        DWORD editStyle = 0;      // ES_ bits
        HFONT font = nullptr;     // copied (SetFontCopy); null: the window keeps the system font
        int limit = 0;            // EM_LIMITTEXT
        wchar_t passwordChar = 0; // ES_PASSWORD with this character; 0: no masking
        int readOnly = -1;        // EM_SETREADONLY; -1: not sent
        BOOL numberOnly = FALSE;  // ES_NUMBER, set on the created window
        CString text;
    };
    // Creates the window over the owner, fills it, shows it without activating, gives it the keyboard
    // focus and selects all its text. FALSE when the owner has no host window or the window cannot be made.
    BOOL Open(MControl* pOwner, const OpenSettings& settings);

    // --- the owner's side of each kind (called only while an owner is set) ---
    virtual CString GetOwnerText() = 0;
    virtual void StoreOwnerText(const wchar_t* text) = 0;
    // 0xFFFFFFFF: the system's colours.
    virtual COLORREF GetBkColor() = 0;
    virtual COLORREF GetTextColor() = 0;
    virtual void ClearOwnerPointer() = 0;
    virtual BOOL AcceptsCharacters() { return TRUE; }

    // TRUE when the owner's host window is layered.
    BOOL IsHostLayered() const;
    HWND GetHostWindow() const;

    MControl* m_pOwner;
    HBRUSH m_hBkBrush;
    BOOL m_bInit;

private:
    void SynchroniseText();
    LRESULT AnswerColour(HDC hdc);
    void RepaintOwner();

    const InPlaceEditorKind& m_kind;
    ScopedFont m_font;
};

// The decimal integer a typed value text starts with (after blanks, with an optional sign): 0 when it
// starts with none, clamped to the int range when it is longer.
int LeadingInteger(const wchar_t* text);

// Ends an owner's editor: when bOwnerGoing, the editor forgets its owner first; then its window is
// destroyed (the object deletes itself), or the object is deleted when it never got a window. The caller's
// pointer is cleared either way.
template <class Editor> void EndInPlaceEditor(Editor*& editor, BOOL bOwnerGoing) {
    Editor* doomed = editor;
    if (!doomed)
        return;
    editor = nullptr;
    if (bOwnerGoing)
        doomed->DetachOwner();
    if (doomed->IsOpen())
        doomed->DestroyWindow();
    else
        delete doomed;
}

// The editor of MEdit.
class CEditWnd : public InPlaceEditor {
public:
    CEditWnd();
    BOOL Init(MEdit* pOwner);

protected:
    CString GetOwnerText() override;
    void StoreOwnerText(const wchar_t* text) override;
    COLORREF GetBkColor() override;
    COLORREF GetTextColor() override;
    void ClearOwnerPointer() override;
    BOOL AcceptsCharacters() override;
};

// The editor of the item lists: it carries its own settings (set them between construction and Init) and
// clears the owner's pointer through the slot it is given.
class CEditWindow : public InPlaceEditor {
public:
    CEditWindow();
    ~CEditWindow() override;
    // rc: the owner's text rectangle in client coordinates of the host; empty: a band over the owner.
    BOOL Init(MControlFont* pOwner, CRect rc);

    void SetOwnerSlot(CEditWindow** ppSlot) { m_ppOwnerSlot = ppSlot; }
    void SetPassword(BOOL b) { m_bPassword = b; }
    void SetReadOnly(BOOL b) { m_bReadOnly = b; }
    void SetNumberOnly(BOOL b) { m_bNumberOnly = b; }
    void SetLimitText(int n) { m_nLimitText = n; }
    void SetPasswordChar(wchar_t ch) { m_chPassword = ch; }
    // 0xFFFFFFFF: the system's colours.
    void SetBkColor(COLORREF clr) { m_crBk = clr; }
    void SetTextColor(COLORREF clr) { m_crText = clr; }
    // The window text (the owner's title is updated at each change as well).
    CString GetText();

protected:
    CString GetOwnerText() override;
    void StoreOwnerText(const wchar_t* text) override;
    COLORREF GetBkColor() override;
    COLORREF GetTextColor() override;
    void ClearOwnerPointer() override;

private:
    BOOL m_bPassword;
    BOOL m_bReadOnly;
    BOOL m_bNumberOnly;
    int m_nLimitText;
    wchar_t m_chPassword;
    COLORREF m_crBk;
    COLORREF m_crText;
    HFONT m_hFont;
    CEditWindow** m_ppOwnerSlot;
};

// The two-digit editors of the number boxes (the twins differ only in their row).
class CNumberEditWnd : public InPlaceEditor {
public:
    CNumberEditWnd();
    BOOL Init(NumberEditBase* pOwner);

protected:
    explicit CNumberEditWnd(EditorKindId kind);
    CString GetOwnerText() override;
    void StoreOwnerText(const wchar_t* text) override;
    COLORREF GetBkColor() override;
    COLORREF GetTextColor() override;
    void ClearOwnerPointer() override;
};

class CNumberEditWnd2 : public CNumberEditWnd {
public:
    CNumberEditWnd2();
};

// The value editors of the colour value button and the DPI strip.
class ValueEditWnd : public InPlaceEditor {
public:
    ValueEditWnd();
    BOOL Init(ColorButtonEx* pOwner);

protected:
    CString GetOwnerText() override;
    void StoreOwnerText(const wchar_t* text) override;
    COLORREF GetBkColor() override;
    COLORREF GetTextColor() override;
    void ClearOwnerPointer() override;
};

class ValueEditWnd2 : public InPlaceEditor {
public:
    ValueEditWnd2();
    BOOL Init(DPIControl* pOwner, CRect rc);

protected:
    CString GetOwnerText() override;
    void StoreOwnerText(const wchar_t* text) override;
    COLORREF GetBkColor() override;
    COLORREF GetTextColor() override;
    void ClearOwnerPointer() override;
};

} // namespace DUI
