/*
 * Shows a button with a colour bar at the left and an editable number beside it, which acts as one
 * choice within a named group. Its eight looks are drawn side by side into a memory picture, and
 * m_state picks the one to copy, so most input changes a state without new drawing. The title text
 * holds the number: the editor starts from it and writes back to it, and GetValue parses it.
 * Checking a button by mouse or key clears the others of its group and closes their editors.
 */
#include "MColorButtonEx.h"

#include <cwchar>

#include "MRender.h"
#include "PaintManager.h"
#include "controls/CheckStates.h"
#include "controls/GroupRule.h"
#include "controls/InPlaceEditor.h"
#include "controls/RetainedSlots.h"

namespace DUI {

namespace {

constexpr int kBarWidth = 15;
constexpr int kSlots = 8;

// Slots are indexed by m_state: 0 is the resting unchecked look, 3 the disabled one and 4 the
// checked one. Slots 3 and 7 share the grey, which DrawControl matches with dimmer text.
DWORD SlotFill(int slot) {
    if (slot == 0)
        return 0xFF0F1620;
    if (slot == 3 || slot == 7)
        return 0xFF808080;
    return 0xFF3F556D;
}

} // namespace

ColorButtonEx::ColorButtonEx(MObject* pParent, UINT uID, CRect rc, const wchar_t* szTitle, BOOL bVisible,
                             BOOL bEnabled)
    : MControlFont(pParent, uID, rc, szTitle, bVisible, bEnabled), m_state(0), m_bCheck(FALSE), m_bPressed(FALSE),
      m_bFocus(FALSE), m_barColor(0xFFFF0000), m_value(0), m_editBkColor(0x6D553F), m_bShowEdit(FALSE),
      m_editWnd(nullptr) {
    m_bTabStop = TRUE;
}

ColorButtonEx::~ColorButtonEx() {
    EndInPlaceEditor(m_editWnd, TRUE);
}

const wchar_t* ColorButtonEx::GetClassNameW() const {
    return L"ColorButtonEx";
}

// Callers pass TRUE if the bar or the text changed and the slots are out of date, FALSE if another
// finished slot is enough.
void ColorButtonEx::Repaint(BOOL bRerender) {
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, bRerender, this);
}

// ---- value, colour, check ----

void ColorButtonEx::SetColor(Gdiplus::Color color) {
    m_barColor = color;
    Repaint(TRUE);
}

void ColorButtonEx::SetValue(int value) {
    if (value == m_value)
        return;
    m_value = value;
    wchar_t text[16];
    std::swprintf(text, 16, L"%d", value);
    m_strTitle = text;
    // A visible editor would otherwise keep the old number and later write it back over the new
    // title.
    if (m_editWnd && m_editWnd->IsOpen() && m_editWnd->IsWindowVisible())
        m_editWnd->SetWindowTextW(m_strTitle);
    Repaint(TRUE);
}

int ColorButtonEx::GetValue() {
    // Parsed anew on each call, because closing the editor changes the title without touching
    // m_value.
    m_value = LeadingInteger(m_strTitle);
    return m_value;
}

BOOL ColorButtonEx::SetCheck(BOOL bCheck) {
    if (!m_bEnabled)
        return m_bCheck;
    // Reduced to TRUE or FALSE first, so that a value such as 2 on a checked button is no change
    // and the group is left alone.
    const BOOL changed = (bCheck ? TRUE : FALSE) != m_bCheck;
    m_bCheck = bCheck ? TRUE : FALSE;
    m_state = m_bCheck ? 4 : 0;
    if (changed) {
        ResetGroupCheck();
        Repaint(FALSE);
    }
    return m_bCheck;
}

// Sets the state without regard to the group or to disabling. Unchecking closes the editor first,
// so its text reaches the title.
void ColorButtonEx::SetControlCheck(BOOL bCheck) {
    if (!bCheck)
        HideEdit();
    m_bCheck = bCheck ? TRUE : FALSE;
    m_state = m_bCheck ? 4 : 0;
    Repaint(FALSE);
}

BOOL ColorButtonEx::ResetGroupCheck() {
    const CString group = m_strGroupName;
    return ResetGroupMembers(
        this,
        [&](MControl* sibling) {
            // Filters by class and group name. The second callback can use static_cast because it
            // receives siblings that passed this test.
            auto* member = sibling->IsClass(L"ColorButtonEx") ? dynamic_cast<ColorButtonEx*>(sibling) : nullptr;
            return member && member->m_strGroupName == group;
        },
        [](MControl* sibling) {
            auto* member = static_cast<ColorButtonEx*>(sibling);
            member->HideEdit();
            member->m_bCheck = FALSE;
            member->m_state = 0;
            member->Repaint(FALSE);
        });
}

// ---- the editor ----

void ColorButtonEx::SetShowEdit(BOOL bShow) {
    m_bShowEdit = bShow;
    if (bShow)
        SetFontName(L"Arial");
}

void ColorButtonEx::SetEditText(const wchar_t* text) {
    if (text && m_strTitle != text)
        m_strTitle = text;
}

CString ColorButtonEx::GetEditText() {
    return ShownTextOr(m_editWnd, m_strTitle);
}

void ColorButtonEx::SetTextRect(CRect rc) {
    m_rcCustomText = rc;
    if (!rc.IsRectEmpty())
        m_rcText = rc;
}

// A rectangle set through SetTextRect wins; an empty one brings back the computed box. With font
// size 14 and a control 30 px high at top 100, the box runs from 107 to 127. It starts 22 px from
// the left, clear of the bar.
CRect ColorButtonEx::CalcTextRect() {
    if (!m_rcCustomText.IsRectEmpty()) {
        m_rcText = m_rcCustomText;
        return m_rcText;
    }
    const int s = m_nFontWidth;
    const int top = m_rect.top + (m_rect.Height() - s - 6) / 2;
    m_rcText = CRect(m_rect.left + 22, top + 2, m_rect.right - 2, top + s + 6 + 2);
    return m_rcText;
}

CRect ColorButtonEx::GetTextRect() {
    return CalcTextRect();
}

HFONT ColorButtonEx::GetDefaultFont() {
    // Created on first use and then kept. The negative size asks GDI for the character height
    // instead of the cell height.
    if (!m_hFont)
        m_hFont = CreateStyledFont(L"Arial", -m_nFontWidth, m_nFontStyle);
    return m_hFont;
}

void ColorButtonEx::ShowEdit() {
    if (!m_bShowEdit || !m_bEnabled)
        return;
    if (!PlaceOrOpenEditor(m_editWnd, GetTextRect(), [this](ValueEditWnd*& slot) {
            slot = new ValueEditWnd;
            return slot->Init(this);
        }))
        return;
    m_editWnd->BeginEdit(GetDefaultFont(), m_strTitle);
    m_bFocus = TRUE;
    SendMessageW(MNC_EDITOPENED, 0, 0);
}

void ColorButtonEx::HideEdit() {
    if (!m_bShowEdit)
        return;
    m_bFocus = FALSE;
    // The closing message goes out only if an editor was really closed, so repeated calls stay
    // silent.
    if (CloseEditorInto(m_editWnd, m_strTitle, [this] { Repaint(TRUE); }))
        SendMessageW(MNC_EDITCLOSED, 0, 0);
}

// ---- focus, enabling, mouse, keys ----

BOOL ColorButtonEx::SetControlFocus(BOOL bFocus) {
    MControl::SetControlFocus(bFocus);
    if (!m_bVisible || !m_bEnabled)
        return FALSE;
    if (!bFocus)
        HideEdit();
    else if (!m_pManager || !m_pManager->IsLButtonPressed())
        ShowEdit(); // a press opens the editor only right of the bar
    // Follows the branches above, because HideEdit and ShowEdit set this flag as well.
    m_bFocus = bFocus;
    Repaint(FALSE);
    return TRUE;
}

void ColorButtonEx::SetControlEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    // Disabling leaves m_bCheck alone, so enabling can restore the checked look.
    m_state = bEnabled ? (m_bCheck ? 4 : 0) : 3;
    Repaint(FALSE);
}

BOOL ColorButtonEx::OnControlMouseMove(UINT, CPoint pt) {
    if (!CheckStates::Move(m_state, m_bEnabled, m_bPressed, m_bCheck, m_rect.PtInRect(pt) != FALSE, true))
        return FALSE;
    Repaint(FALSE);
    return TRUE;
}

BOOL ColorButtonEx::OnControlLButtonDown(UINT, CPoint pt) {
    bool changed = false;
    if (!CheckStates::Press(m_state, m_bEnabled, m_rect.PtInRect(pt) != FALSE, m_bCheck, true, changed))
        return FALSE;
    m_bPressed = TRUE;
    if (m_bCheck)
        m_bFocus = TRUE;
    // The bar merely selects, the rest also edits: with the left edge at 10, x = 24 is on the bar
    // and x = 25 opens the editor.
    if (pt.x >= m_rect.left + kBarWidth)
        ShowEdit();
    if (changed)
        Repaint(FALSE);
    return TRUE;
}

BOOL ColorButtonEx::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    const int old = m_state;
    const bool inside = m_rect.PtInRect(pt) != FALSE;
    // The check takes effect on release, and only if press and release were both inside. A second
    // click does not uncheck but still sends the message.
    if (inside && m_bPressed) {
        m_bCheck = TRUE;
        ResetGroupCheck();
        SendMessageW(MNC_CLICKED, 0, 0);
    }
    m_bPressed = FALSE;
    m_state = CheckStates::AfterRelease(m_bCheck, inside, true);
    if (m_state == old)
        return FALSE;
    Repaint(FALSE);
    return TRUE;
}

BOOL ColorButtonEx::OnControlKeyDown(UINT vk, UINT, UINT nModifier) {
    // An accelerator key of 0 means none is set. The accelerator works without the focus, while
    // the space bar needs it and no modifier.
    const bool accelerator = m_uAccelKey != 0 && vk == m_uAccelKey && nModifier == m_uAccelModifier;
    const bool space = vk == VK_SPACE && nModifier == 0 && m_bFocus;
    if (!accelerator && !space)
        return FALSE;
    if (m_bEnabled) {
        const BOOL was = m_bCheck;
        m_bCheck = TRUE;
        m_state = 4;
        if (!was) {
            ResetGroupCheck();
            Repaint(FALSE);
        }
    }
    // Sent for a disabled or already checked button too, with the check state as it stands.
    SendMessageW(MNC_KEYCHECKED, 0, m_bCheck);
    return TRUE;
}

// ---- drawing ----

void ColorButtonEx::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate && PrepareSlots(*this, hdc, kSlots)) {
        const int h = m_rect.Height();
        // The painted value sits in the centred box; the editor opens on it 2 px lower.
        CRect value = CalcTextRect();
        // Moves the box into picture coordinates and undoes the 2 px shift: 107 to 127 at top 100
        // becomes 5 to 25, centred in 30 px.
        value.OffsetRect(-m_rect.left, -m_rect.top - 2);
        const DWORD bar = m_barColor.GetValue();
        HFONT font = m_strTitle.IsEmpty() ? nullptr : GetDefaultFont();
        for (int k = 0; k < kSlots; ++k) {
            const CRect slot = SlotRect(*this, k);
            {
                // The inner scope ends the GDI+ object before GDI draws text on the same device
                // context; the two should not be mixed while it is alive.
                Gdiplus::Graphics g(m_hMemDC);
                Gdiplus::SolidBrush fill{Gdiplus::Color(SlotFill(k))};
                g.FillRectangle(&fill, slot.left, 0, slot.Width(), h);
                Gdiplus::SolidBrush band{Gdiplus::Color(bar)};
                g.FillRectangle(&band, slot.left, 0, kBarWidth, h);
            }
            if (font) {
                CRect text = value;
                text.OffsetRect(slot.left, 0);
                MRender::DrawTextW(m_hMemDC, text, m_strTitle, k == 3 || k == 7 ? 0x969696 : 0xFFFFFF, font,
                                   DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
            }
        }
    }
    // A disabled button shows slot 3 whatever m_state says.
    ShowSlot(*this, hdc, m_bEnabled ? m_state : 3);
}

// ---- ValueEditWnd: the editor of the colour value button ----

ValueEditWnd::ValueEditWnd() : OwnedEditor(EditorKindId::ValueEditWnd) {}

// Takes rectangle, font and title from the owner at the moment of opening. Without an owner it
// fails, and ShowEdit then gives up.
BOOL ValueEditWnd::Init(ColorButtonEx* pOwner) {
    return pOwner ? Open(pOwner, NumericSettings(pOwner->GetTextRect(), pOwner->GetDefaultFont(), 5,
                                                 pOwner->GetTitleEx()))
                  : FALSE;
}

} // namespace DUI
