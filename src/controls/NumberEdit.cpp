/*
 * Shows a number box with two step buttons and opens an editor window over it for typing. The text
 * in m_strTitle is what the parts share: a step parses and rewrites it, the editor is filled from
 * it and closed into it, and painting draws it into four frames, of which m_state picks one. The
 * two variants run the same code and differ by an index into a table of colours, images, lowest
 * value and button places, and by their editor class. InitControl creates the buttons; the editor
 * comes with focus or a mouse press.
 */
#include "NumberEdit.h"

#include <algorithm>
#include <cwchar>

#include "InPlaceEditor.h"
#include "MRender.h"
#include "PaintManager.h"
#include "controls/RetainedSlots.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

// The ids tie the buttons made in InitControl to the clicks OnMessage recognises.
constexpr UINT kAddButtonId = 20;
constexpr UINT kSubButtonId = 21;
constexpr int kHighest = 20;

// What sets the twins apart.
struct NumberBoxKind {
    DWORD editBk;
    const wchar_t* addImage;
    const wchar_t* subImage;
    int lowest;
    // The buttons' places for the box's rectangle (m: its vertical middle).
    CRect (*addPlace)(const CRect& rc, int m);
    CRect (*subPlace)(const CRect& rc, int m);
};

// Indexed by m_nKind. For a box from x 0 to 100 with its middle at 12, kind 0 puts its buttons at
// 2 to 17 and 83 to 98, one at each end; kind 1 stacks them at 87 to 97, from 2 to 12 and from 12
// to 22.
const NumberBoxKind kKinds[2] = {
    {0x604E3A, L"img_btn_addvalue.png", L"img_btn_subtract.png", 0,
     [](const CRect& rc, int m) { return CRect(rc.left + 2, m - 7, rc.left + 17, m + 8); },
     [](const CRect& rc, int m) { return CRect(rc.right - 17, m - 7, rc.right - 2, m + 8); }},
    {0x535837, L"img_btn_value_up.png", L"img_btn_value_down.png", 1,
     [](const CRect& rc, int m) { return CRect(rc.right - 13, m - 10, rc.right - 3, m); },
     [](const CRect& rc, int m) { return CRect(rc.right - 13, m, rc.right - 3, m + 10); }},
};

} // namespace

// nKind indexes kKinds without a check, so it must be 0 or 1.
NumberEditBase::NumberEditBase(MObject* pParent, UINT uID, CRect rc, int bVisible, int nKind)
    : MPanel(pParent, uID, rc, bVisible), m_crEditBk(kKinds[nKind].editBk), m_nCorner(6),
      m_bTextRectSet(FALSE), m_state(0), m_nValue(0), m_pAddButton(nullptr), m_pSubButton(nullptr),
      m_pEditWnd(nullptr), m_nKind(nKind) {
    m_bTabStop = TRUE;
    SetTextColor(Gdiplus::Color(0xFF050505));
    SetAlignment(0);
}

NumberEditBase::~NumberEditBase() {
    // The editor was opened with this box as its owner, so it must not outlive the box.
    EndInPlaceEditor(m_pEditWnd, TRUE);
}

NumberEdit::NumberEdit(MObject* pParent, UINT uID, CRect rc, int bVisible)
    : NumberEditBase(pParent, uID, rc, bVisible, 0) {}

NumberEdit2::NumberEdit2(MObject* pParent, UINT uID, CRect rc, int bVisible)
    : NumberEditBase(pParent, uID, rc, bVisible, 1) {}

// From here on the box treats this window as its own: HideEdit and the destructor act on it.
void NumberEdit2::SetEditWindow(CNumberEditWnd2* pEditor) {
    m_pEditWnd = pEditor;
}

// Used when the content changed. Changes of m_state alone call the parent with FALSE instead, as
// the finished frames can stay. A hidden box or one without a parent asks for nothing.
void NumberEditBase::Rerender() {
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
}

// ---- buttons and layout ----

void NumberEditBase::InitControl(PaintManager* pManager) {
    MPanel::InitControl(pManager);
    const NumberBoxKind& kind = kKinds[m_nKind];
    auto make = [this](UINT id, const wchar_t* image) -> MControl* {
        MControl* button = CreateControl(L"CImageButton", id, CRect(), nullptr, TRUE, TRUE);
        // The image is set only if the created control really is a MControlFont; otherwise the
        // button stays without one.
        if (auto* skinned = dynamic_cast<MControlFont*>(button))
            skinned->SetImage(image, 4);
        if (button && !m_bEnabled)
            button->SetEnabled(FALSE);
        return button;
    };
    // Buttons that exist are kept, so calling this again only places them anew.
    if (!m_pAddButton)
        m_pAddButton = make(kAddButtonId, kind.addImage);
    if (!m_pSubButton)
        m_pSubButton = make(kSubButtonId, kind.subImage);
    PlaceButtons(m_rect);
}

// Uses the rectangle it is given, and skips buttons not created yet, so it can run before
// InitControl.
void NumberEditBase::PlaceButtons(const CRect& rc) {
    const NumberBoxKind& kind = kKinds[m_nKind];
    const int m = rc.top + rc.Height() / 2;
    const std::pair<MControl*, CRect> places[] = {{m_pAddButton, kind.addPlace(rc, m)},
                                                  {m_pSubButton, kind.subPlace(rc, m)}};
    for (const auto& place : places) {
        MControl* button = place.first;
        if (!button)
            continue;
        CRect dirty = button->GetRect();
        button->SetRect(place.second);
        // The old and the new place are repainted together, otherwise the button would leave its
        // image behind. UnionRect ignores an empty rectangle, so a new button does not stretch the
        // area to the origin.
        dirty.UnionRect(&dirty, &place.second);
        if (button->IsVisible())
            OnControlUpdate(dirty, TRUE, button);
    }
}

void NumberEditBase::SetControlRect(CRect rc) {
    if (rc == m_rect)
        return;
    m_rect = rc;
    PlaceButtons(rc);
}

void NumberEditBase::SetControlEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    m_state = bEnabled ? 0 : 3;
    // A disabled box must not step: its buttons follow it.
    for (MControl* button : {m_pAddButton, m_pSubButton})
        if (button)
            button->SetEnabled(bEnabled);
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, FALSE, this);
}

// ---- steps ----

LONG NumberEditBase::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if ((id == kAddButtonId || id == kSubButtonId) && code == MNC_CLICKED) {
        // The click counts as handled even though a disabled box ignores it, so it does not travel
        // on to the parent.
        if (!m_bEnabled)
            return 1;
        // In 64-bit: the largest typed number still steps without overflowing.
        const long long current = LeadingInteger(m_strTitle);
        // A step starts from the text, not from m_nValue, so typed numbers count. Adding at 20
        // gives 21, cut back to 20; subtracting at the lowest value (0 or 1 by kind) stays there.
        const long long next = id == kAddButtonId ? std::min<long long>(current + 1, kHighest)
                                                  : std::max<long long>(current - 1, kKinds[m_nKind].lowest);
        m_nValue = static_cast<int>(next);
        wchar_t text[16];
        std::swprintf(text, 16, L"%d", m_nValue);
        // At a limit the text comes out the same and nothing is sent: "20" plus one is "20" again.
        // The title is stored before the message, so a handler already finds the new number.
        if (m_strTitle != text) {
            m_strTitle = text;
            SendMessageW(MNC_CLICKED, 0, 0);
            Rerender();
        }
        return 1;
    }
    // Whatever is not a click on one of the two buttons is passed up to the parent.
    return m_pParent ? m_pParent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

// ---- text ----

void NumberEditBase::SetControlTitle(const wchar_t* title) {
    // Null and unchanged text are ignored, which also spares an open editor from being rewritten
    // for nothing.
    if (!title || m_strTitle == title)
        return;
    m_strTitle = title;
    // An open editor has text of its own, which would otherwise still be the old one.
    if (m_pEditWnd && m_pEditWnd->IsOpen())
        m_pEditWnd->SetWindowTextW(m_strTitle);
    Rerender();
}

// Reading the title this way ends the editing: HideEdit brings typed text into m_strTitle first
// and may send MNC_EDITCLOSED. GetEditText does not go through HideEdit.
CString NumberEditBase::GetControlTitle() {
    HideEdit();
    return m_strTitle;
}

// Only stores the text; neither a repaint nor a notification follows.
void NumberEditBase::SetEditText(const wchar_t* text) {
    if (text && m_strTitle != text)
        m_strTitle = text;
}

CString NumberEditBase::GetEditText() {
    return ShownTextOr(m_pEditWnd, m_strTitle);
}

DWORD NumberEditBase::GetEditTextColor() const {
    return ArgbToColorRef(m_clrText);
}

void NumberEditBase::SetEditFont() {
    // An open editor keeps its own copy of the font.
    ClearGDIFont();
    m_hFont = CreateStyledFont(m_strFontName, -m_nFontWidth, m_nFontStyle);
}

void NumberEditBase::SetEditFont(const wchar_t* face, int size, int bold, int underline, int italic) {
    // An open editor keeps its own copy of the font.
    ClearGDIFont();
    m_hFont = MRender::CreateGDIFont(face, -size, bold, underline, italic);
}

HFONT NumberEditBase::GetDefaultFont() {
    // Made at first use. A font set through the other SetEditFont is kept, since m_hFont is then
    // no longer null.
    if (!m_hFont)
        SetEditFont();
    return m_hFont;
}

// ---- text rectangle and editor ----

CRect NumberEditBase::CalcTextRect(int) {
    const int size = m_nFontWidth;
    // Centres a line of the font size plus 6: with top 10, height 30 and size 12, t is 10 + (30 -
    // 18) / 2 = 16 and the rectangle ends at 34. The 17 pixels at each side are where the buttons
    // of kind 0 end.
    const int t = m_rect.top + (m_rect.Height() - size - 6) / 2;
    m_rcText = CRect(m_rect.left + 17, t, m_rect.right - 17, t + size + 6);
    return m_rcText;
}

void NumberEditBase::SetTextRect(CRect rc) {
    m_rcText = rc;
    m_bTextRectSet = TRUE;
}

CRect NumberEditBase::GetTextRect() {
    // Computed anew each time unless one was set, so it follows changes of the box and the font
    // size.
    return m_bTextRectSet ? m_rcText : CalcTextRect(0);
}

void NumberEditBase::ShowEdit() {
    if (!m_bEnabled)
        return;
    // The callback fills the slot by kind and returns whether Init succeeded. On a false result no
    // text is loaded, no focus is marked and no message is sent.
    if (!PlaceOrOpenEditor(m_pEditWnd, GetTextRect(), [this](CNumberEditWnd*& slot) {
            slot = m_nKind == 0 ? new CNumberEditWnd : new CNumberEditWnd2;
            return slot->Init(this);
        }))
        return;
    m_pEditWnd->BeginEdit(GetDefaultFont(), m_strTitle);
    m_bFocused = TRUE;
    SendMessageW(MNC_EDITOPENED, 0, 0);
}

void NumberEditBase::HideEdit() {
    // Focus is cleared even if no editor was open; the message depends on CloseEditorInto
    // reporting one closed.
    m_bFocused = FALSE;
    if (CloseEditorInto(m_pEditWnd, m_strTitle, [this] { Rerender(); }))
        SendMessageW(MNC_EDITCLOSED, 0, 0);
}

// ---- focus, mouse, keys ----

BOOL NumberEditBase::SetControlFocus(BOOL bFocus) {
    if (!m_bEnabled)
        return FALSE;
    if (bFocus)
        ShowEdit();
    else
        HideEdit();
    Rerender();
    return TRUE;
}

BOOL NumberEditBase::OnControlMouseMove(UINT, CPoint) {
    // The disabled check comes first so that a mouse move cannot turn state 3 back into 0.
    if (!m_bEnabled || m_bMouseDown || m_state == 0)
        return FALSE;
    m_state = 0;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, FALSE, this);
    return TRUE;
}

BOOL NumberEditBase::OnControlLButtonDown(UINT, CPoint pt) {
    if (m_bEnabled && m_rect.PtInRect(pt))
        ShowEdit();
    // The press is reported as not handled even when it opened the editor.
    return FALSE;
}

BOOL NumberEditBase::OnControlLButtonUp(UINT, CPoint) {
    if (!m_bEnabled || m_state == 0)
        return FALSE;
    m_state = 0;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, FALSE, this);
    return TRUE;
}

BOOL NumberEditBase::OnControlKeyDown(UINT vk, UINT, UINT nModifier) {
    // A plain space acts as a press followed by a click; with a modifier held it falls through to
    // the accelerator test.
    if (m_bFocused && vk == VK_SPACE && nModifier == 0) {
        SendMessageW(MNC_PRESSED, 0, 0);
        SendMessageW(MNC_CLICKED, 0, 0);
        return TRUE;
    }
    // An accelerator key of 0 means none is set.
    return m_uAccelKey != 0 && vk == m_uAccelKey && nModifier == m_uAccelModifier;
}

// ---- drawing ----

void NumberEditBase::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        {
            // The inner block ends the GDI+ object before GDI draws the text on the same device
            // context.
            Gdiplus::Graphics g(m_hMemDC);
            DrawStripSlots(g, *this, m_pImage, m_nFrameWidth, m_nFrameHeight, 4, m_nCorner);
        }
        if (!m_strTitle.IsEmpty()) {
            // Where the editor opens: a rectangle the application set stays in place.
            CRect rcText = GetTextRect();
            // The text rectangle shares the coordinates of m_rect, while the strip starts at 0.
            // For a box at x 100 and 80 wide, a text left of 117 becomes 17, and 177 in frame 2.
            rcText.OffsetRect(-m_rect.left, -m_rect.top);
            HFONT font = GetDefaultFont();
            for (int i = 0; i < 4; ++i) {
                CRect slot = rcText;
                slot.OffsetRect(i * w, 0);
                MRender::DrawTextW(m_hMemDC, slot, m_strTitle, i == 3 ? 0x808080 : GetEditTextColor(), font,
                                   DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
            }
        }
    }
    ShowSlot(*this, hdc, m_state);
}

// ---- the editors ----

CNumberEditWnd::CNumberEditWnd() : OwnedEditor(EditorKindId::NumberEditWnd) {}

CNumberEditWnd::CNumberEditWnd(EditorKindId kind) : OwnedEditor(kind) {}

CNumberEditWnd2::CNumberEditWnd2() : CNumberEditWnd(EditorKindId::NumberEditWnd2) {}

// Without an owner there is no rectangle, font or title to open with, so the result is FALSE.
BOOL CNumberEditWnd::Init(NumberEditBase* pOwner) {
    return pOwner ? Open(pOwner, NumericSettings(pOwner->GetTextRect(), pOwner->GetDefaultFont(), 2,
                                                 pOwner->GetTitleEx()))
                  : FALSE;
}

} // namespace DUI
