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
    // One opening of an edit: a copy of font, the text, shown with the caret after the text, the focus.
    void BeginEdit(HFONT font, const CString& text);
    // TRUE while the window exists and is visible.
    BOOL IsShown();
    // The window text.
    CString GetText();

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
    // The settings of the numbers-only value editors: centred, limit characters, the owner's font and text.
    static OpenSettings NumericSettings(const CRect& rc, HFONT font, int limit, const CString& text);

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

// A GDI font of the face with lfHeight height (negative: a pixel size) and the bold, italic and underline
// bits of a GDI+ font style; the caller deletes it.
HFONT CreateStyledFont(const wchar_t* face, int height, Gdiplus::FontStyle style);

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

// The owner's side of an edit, shared by the owners:

// Makes the owner's editor ready over rc: an open one is moved there; otherwise open(slot) makes and opens
// a new one in the slot (an editor that cannot be opened is ended and the slot cleared). Returns the slot.
template <class Editor, class OpenNew> Editor* PlaceOrOpenEditor(Editor*& slot, const CRect& rc, OpenNew open) {
    if (slot && slot->IsOpen()) {
        slot->Place(rc);
        return slot;
    }
    EndInPlaceEditor(slot, FALSE);
    if (!open(slot))
        EndInPlaceEditor(slot, TRUE);
    return slot;
}

// Ends an edit whose typed text goes into text (the owner's title): a different text is stored and
// changed() runs; the window is hidden, kept for the next edit. FALSE, doing nothing, when the editor is not
// shown.
template <class Changed> bool CloseEditorInto(InPlaceEditor* editor, CString& text, Changed changed) {
    if (!editor || !editor->IsShown())
        return false;
    const CString typed = editor->GetText();
    if (typed != text) {
        text = typed;
        changed();
    }
    editor->ShowWindow(SW_HIDE);
    return true;
}

// The editor's text while it is shown, else fallback.
inline CString ShownTextOr(InPlaceEditor* editor, const CString& fallback) {
    return editor && editor->IsShown() ? editor->GetText() : fallback;
}

// The owner calls of the kinds whose owner offers GetTitleEx, SetEditText, GetEditBKColor, GetEditTextColor
// and SetEditWindow (every kind but CEditWindow).
template <class Owner> class OwnedEditor : public InPlaceEditor {
protected:
    explicit OwnedEditor(EditorKindId kind) : InPlaceEditor(kind) {}
    Owner* GetOwner() const { return static_cast<Owner*>(m_pOwner); }
    CString GetOwnerText() override { return GetOwner()->GetTitleEx(); }
    void StoreOwnerText(const wchar_t* text) override { GetOwner()->SetEditText(text); }
    COLORREF GetBkColor() override { return GetOwner()->GetEditBKColor(); }
    COLORREF GetTextColor() override { return GetOwner()->GetEditTextColor(); }
    void ClearOwnerPointer() override { GetOwner()->SetEditWindow(nullptr); }
};

// The editor of MEdit.
class CEditWnd : public OwnedEditor<MEdit> {
public:
    CEditWnd();
    BOOL Init(MEdit* pOwner);

protected:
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
class CNumberEditWnd : public OwnedEditor<NumberEditBase> {
public:
    CNumberEditWnd();
    BOOL Init(NumberEditBase* pOwner);

protected:
    explicit CNumberEditWnd(EditorKindId kind);
};

class CNumberEditWnd2 : public CNumberEditWnd {
public:
    CNumberEditWnd2();
};

// The value editors of the colour value button and the DPI strip.
class ValueEditWnd : public OwnedEditor<ColorButtonEx> {
public:
    ValueEditWnd();
    BOOL Init(ColorButtonEx* pOwner);
};

class ValueEditWnd2 : public OwnedEditor<DPIControl> {
public:
    ValueEditWnd2();
    BOOL Init(DPIControl* pOwner, CRect rc);

protected:
    // Always its own colours.
    COLORREF GetBkColor() override;
    COLORREF GetTextColor() override;
};

} // namespace DUI
