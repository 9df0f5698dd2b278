/*
 * Opens the in-place text editors over their owner controls. Each Init turns the owner's
 * rectangle, alignment, font and text into an OpenSettings and passes it to Open. CEditWnd takes
 * its modes and limits from its MEdit owner, while CEditWindow uses its own fields for them and
 * reads and writes the owner's title.
 */
#include "InPlaceEditor.h"

#include "MEdit.h"
#include "MRender.h"

namespace DUI {

namespace {

// The owner's rectangle without 6 pixels at the left and the right, as a band px + 2 high centred in it.
CRect CentredBand(const CRect& owner, int px) {
    // For an owner 30 high and px 14, the band starts 7 below the top and is 16 high.
    const int top = owner.top + (owner.Height() - px - 2) / 2;
    return CRect(owner.left + 6, top, owner.right - 6, top + px + 2);
}

// ES_CENTER or ES_RIGHT from a control's horizontal DrawText alignment.
DWORD AlignmentStyle(const MControlFont* owner) {
    UINT h = 0;
    UINT v = 0;
    owner->GetAlignment(h, v);
    if (h & DT_CENTER)
        return ES_CENTER;
    if (h & DT_RIGHT)
        return ES_RIGHT;
    // Zero is ES_LEFT, the edit control's default.
    return 0;
}

} // namespace

// ---- CEditWnd: the editor of MEdit ----

CEditWnd::CEditWnd() : OwnedEditor(EditorKindId::EditWnd) {}

BOOL CEditWnd::Init(MEdit* pOwner) {
    if (!pOwner)
        return FALSE;
    OpenSettings s;
    s.rect = pOwner->GetTextRect();
    // Without a text rectangle, a multi-line editor fills the owner less 6 pixels on each side; a
    // single-line one gets the centred band.
    if (s.rect.IsRectEmpty()) {
        const CRect rc = pOwner->GetRect();
        s.rect = pOwner->IsMultLineMode() ? CRect(rc.left + 6, rc.top + 6, rc.right - 6, rc.bottom - 6)
                                          : CentredBand(rc, pOwner->GetFontWidth());
    }
    s.editStyle =
        (pOwner->IsMultLineMode() ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL) | AlignmentStyle(pOwner);
    s.font = pOwner->GetGDIFont();
    s.limit = pOwner->GetLimitText();
    // Zero stands for no masking.
    s.passwordChar = pOwner->IsPassWordMode() ? pOwner->GetPassWordChar() : 0;
    s.readOnly = pOwner->IsReadOnly() ? 1 : 0;
    s.numberOnly = pOwner->IsNumberOnly();
    s.text = pOwner->GetTitleEx();
    return Open(pOwner, s);
}

BOOL CEditWnd::AcceptsCharacters() {
    // The cast holds because Init accepts only an MEdit as owner.
    return static_cast<MEdit*>(m_pOwner)->GetCharMessage();
}

// ---- CEditWindow: the editor of the item lists ----

CEditWindow::CEditWindow()
    : InPlaceEditor(EditorKindId::EditWindow), m_bPassword(FALSE), m_bReadOnly(FALSE), m_bNumberOnly(FALSE),
      m_nLimitText(120), m_chPassword(static_cast<wchar_t>(0xA1F1)), m_crBk(RGB(62, 59, 54)),
      m_crText(RGB(255, 255, 255)), m_hFont(nullptr), m_ppOwnerSlot(nullptr) {}

CEditWindow::~CEditWindow() {
    // The font is created in Init and owned here, so it has to last as long as the editor uses it.
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

BOOL CEditWindow::Init(MControlFont* pOwner, CRect rc) {
    if (!pOwner)
        return FALSE;
    // A positive height: the cell height of the owner's pixel size plus 6.
    if (!m_hFont)
        m_hFont = CreateStyledFont(pOwner->GetTextFont(), pOwner->GetFontWidth() + 6, pOwner->GetFontStyle());
    OpenSettings s;
    // An empty rc means the caller leaves the placing to the owner's rectangle.
    s.rect = rc.IsRectEmpty() ? CentredBand(pOwner->GetRect(), pOwner->GetFontWidth()) : rc;
    s.editStyle = ES_AUTOHSCROLL | AlignmentStyle(pOwner);
    s.font = m_hFont;
    s.limit = m_nLimitText;
    s.passwordChar = m_bPassword ? m_chPassword : 0;
    s.readOnly = m_bReadOnly ? 1 : 0;
    s.numberOnly = m_bNumberOnly;
    s.text = pOwner->GetTitle();
    return Open(pOwner, s);
}

CString CEditWindow::GetOwnerText() {
    return static_cast<MControlFont*>(m_pOwner)->GetTitle();
}

void CEditWindow::StoreOwnerText(const wchar_t* text) {
    static_cast<MControlFont*>(m_pOwner)->SetTitle(text);
}

COLORREF CEditWindow::GetBkColor() {
    return m_crBk;
}

COLORREF CEditWindow::GetTextColor() {
    return m_crText;
}

void CEditWindow::ClearOwnerPointer() {
    // The slot is cleared only while it still points to this editor, so a pointer to another one
    // stored there since is kept.
    if (m_ppOwnerSlot && *m_ppOwnerSlot == this)
        *m_ppOwnerSlot = nullptr;
}

} // namespace DUI
