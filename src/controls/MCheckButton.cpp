/*
 * Three controls that hold a check mark and turn mouse, key and focus events into one of a few
 * pictures rendered in advance. The input handlers change the state, check and pressed members and
 * call UpdateControl only when something changed; DrawControl renders the pictures while m_bUpdate
 * is clear and then shows the one m_state selects. The first two controls let CheckStates and
 * BoxInput work on their members and have slots for both check values. The switch holds two image
 * strips and renders only the side that is current, so each toggle needs a new rendering.
 */
#include "MCheckButton.h"

#include "MImageList.h"
#include "PaintManager.h"
#include "controls/BoxSlots.h"
#include "controls/CheckStates.h"
#include "controls/RetainedSlots.h"
#include "controls/SkinImages.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

// An accelerator hit counts whatever the focus is. Space counts only with focus and no modifier:
// with modifier 2 and no accelerator the result is false.
bool IsCheckKey(BOOL accelerator, UINT vk, UINT modifier, BOOL focus) {
    return accelerator || (vk == VK_SPACE && modifier == 0 && focus);
}

} // namespace

// ---- CCheckButton ----

CCheckButton::CCheckButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                           BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE), m_checkTextColor(0xFFFFFFFF),
      m_state(CheckStates::ForEnabled(bEnabled, FALSE, true)), m_bCheck(FALSE), m_bPressed(FALSE),
      m_bFocus(FALSE) {
    m_bTabStop = TRUE;
    SetTextColor(Gdiplus::Color(0xFFC8C8C8));
    m_uVAlign = DT_VCENTER;
    m_nImageCount = 8;
}

// The base class hears of the focus change even when the control is hidden or disabled; m_bFocus
// then keeps its value and the caller gets FALSE.
BOOL CCheckButton::SetControlFocus(BOOL bFocus) {
    MControlFont::SetControlFocus(bFocus);
    if (!m_bVisible || !m_bEnabled)
        return FALSE;
    // The focus flag only lets Space act; nothing drawn shows it, so no frame is rendered again.
    m_bFocus = bFocus;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

// The strip comes from the cache reached through m_pManager, so it is a shared image, unlike the
// two that CSwitchButton owns. The frame size and count members are handed over for
// TakeCachedStrip to fill.
BOOL CCheckButton::SetImage(UINT resId, CString type, int nFrames) {
    return TakeCachedStrip(FindCachedStrip(m_pManager, resId, type, nFrames), nFrames, m_pImage,
                           m_nFrameWidth, m_nFrameHeight, m_nImageCount);
}

BOOL CCheckButton::SetImage(const wchar_t* file, int nFrames) {
    return TakeCachedStrip(FindCachedStrip(m_pManager, file, nFrames), nFrames, m_pImage, m_nFrameWidth,
                           m_nFrameHeight, m_nImageCount);
}

// Returns the check now held, not the one asked for: a disabled control ignores the call and
// reports its old value.
int CCheckButton::SetCheck(int check) {
    if (!m_bEnabled)
        return m_bCheck;
    // Store works on both members at once and reports each change separately, since the check and
    // the picture state can change independently. Either one is reason enough to repaint.
    const CheckStates::Change change = CheckStates::Store(m_bCheck, m_state, check, true);
    if (change.check || change.state)
        UpdateControl(FALSE, FALSE);
    return m_bCheck;
}

void CCheckButton::DrawControl(HDC& hdc, CRect) {
    BoxLook look{m_pImage,     m_nFrameWidth, m_nFrameHeight,   m_strTitle,          nullptr,
                 m_nFontWidth, m_nFontStyle,  m_nRenderingHint, m_bGDIText != FALSE, nullptr,
                 m_uAlign,     m_uVAlign,     m_clrText,        m_checkTextColor};
    // A font is fetched only when the slots are about to be rendered and there is a title to draw,
    // so a plain change of state costs no font lookup. m_bGDIText decides which of the two font
    // fields is set; the other stays null.
    if (!m_bUpdate && !m_strTitle.IsEmpty()) {
        if (m_bGDIText)
            look.gdiFont = GetGDIFont();
        else
            look.family = GetFontFamily(m_strFontName);
    }
    DrawBoxSlots(*this, hdc, look, m_state);
}

void CCheckButton::SetControlEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    MControlFont::SetControlEnabled(bEnabled);
    // BoxInput is a temporary built around the control's members, and no result is used here, so
    // the new state reaches the control only through those members.
    BoxInput{m_state, m_bCheck, m_bPressed, m_bFocus}.Enable(bEnabled);
    UpdateControl(FALSE, FALSE);
}

// The result tells whether the picture state changed. Moves that change nothing return FALSE and
// ask for no repaint, which keeps a pointer wandering inside the box cheap.
BOOL CCheckButton::OnControlMouseMove(UINT, CPoint pt) {
    if (!BoxInput{m_state, m_bCheck, m_bPressed, m_bFocus}.Move(m_bEnabled, m_rect.PtInRect(pt) != FALSE))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CCheckButton::OnControlLButtonDown(UINT, CPoint pt) {
    if (!BoxInput{m_state, m_bCheck, m_bPressed, m_bFocus}.Press(m_bEnabled, m_rect.PtInRect(pt) != FALSE))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CCheckButton::OnControlLButtonUp(UINT, CPoint pt) {
    // Release decides whether this counts as a click and runs the lambda if so. The lambda
    // therefore runs inside Release, before the repaint is requested below.
    const bool changed = BoxInput{m_state, m_bCheck, m_bPressed, m_bFocus}.Release(
        m_bEnabled, m_rect.PtInRect(pt) != FALSE, [this] {
            // Toggle before notifying: a MNC_CLICKED handler that reads the check must find the
            // new value, because the message itself carries only zeros.
            m_bCheck = !m_bCheck;
            SendMessageW(MNC_CLICKED, 0, 0);
        });
    if (!changed)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CCheckButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    // The base handler runs first, as an argument, so the accelerator is tested for every key and
    // not just for Space.
    if (!IsCheckKey(MControlFont::OnControlKeyDown(vk, nRepeat, nModifier), vk, nModifier, m_bFocus))
        return FALSE;
    SetCheck(!m_bCheck);
    // m_bCheck is read again after SetCheck, so the message carries the value actually held; an
    // enabled box going from 0 to 1 sends 1.
    SendMessageW(MNC_KEYCHECKED, 0, m_bCheck);
    return TRUE;
}

// ---- TextCheckButton ----

TextCheckButton::TextCheckButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                                 BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE),
      m_state(CheckStates::ForEnabled(bEnabled, FALSE, true)), m_bCheck(FALSE), m_bPressed(FALSE),
      m_bFocus(FALSE), m_hoverTextColor(0xFEC95100), m_pressedTextColor(0xFEC95100),
      m_disabledTextColor(0xFE808080) {
    m_bTabStop = TRUE;
    SetTextColor(Gdiplus::Color(0xFEFFFFFF));
    m_uVAlign = DT_VCENTER;
    // Matches the eight slots DrawControl prepares: 0 to 3 for the unchecked box, 4 to 7 for the
    // checked one.
    m_nImageCount = 8;
}

BOOL TextCheckButton::SetControlFocus(BOOL bFocus) {
    MControlFont::SetControlFocus(bFocus);
    if (!m_bVisible || !m_bEnabled)
        return FALSE;
    // The focus flag only lets Space act; nothing drawn shows it, so no frame is rendered again.
    m_bFocus = bFocus;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

int TextCheckButton::SetCheck(int check) {
    if (!m_bEnabled)
        return m_bCheck;
    const CheckStates::Change change = CheckStates::Store(m_bCheck, m_state, check, true);
    // UpdateControl(FALSE, FALSE) is enough here because both check values already have their
    // slots; the change only selects another one.
    if (change.check || change.state)
        UpdateControl(FALSE, FALSE);
    return m_bCheck;
}

// The colours are used while DrawControl renders the titles, so they show from the next rendering
// on. The normal colour also serves slot 6, and the pressed colour slot 4.
void TextCheckButton::SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                                         Gdiplus::Color disabled) {
    SetTextColor(normal);
    m_hoverTextColor = hover;
    m_pressedTextColor = pressed;
    m_disabledTextColor = disabled;
}

void TextCheckButton::DrawControl(HDC& hdc, CRect) {
    // PrepareSlots is reached only while m_bUpdate is clear. If it fails, nothing is rendered and
    // only the ShowSlot call at the end runs.
    if (!m_bUpdate && PrepareSlots(*this, hdc, 8)) {
        const int h = m_rect.Height();
        Gdiplus::Graphics g(m_hMemDC);
        // Frame i goes to the left edge of slot i, unscaled and centred in height: a 16 pixel
        // frame in a 20 pixel control starts at y = 2. A frame taller than the control gets a
        // negative y and loses equal parts at top and bottom.
        for (int i = 0; i < 8; ++i)
            DrawStripFrame(g, m_pImage, m_nFrameWidth, m_nFrameHeight, i, SlotRect(*this, i).left,
                           (h - m_nFrameHeight) / 2);
        if (!m_strTitle.IsEmpty()) {
            // Checked, the title takes the pressed colour; pressed again, the normal one.
            const Gdiplus::Color inks[8] = {m_clrText,           m_hoverTextColor,   m_pressedTextColor,
                                            m_disabledTextColor, m_pressedTextColor, m_hoverTextColor,
                                            m_clrText,           m_disabledTextColor};
            TitlePainter title(g, GetFontFamily(m_strFontName), m_nFontWidth, m_nFontStyle, m_nRenderingHint);
            for (int i = 0; i < 8; ++i) {
                // Only the unchecked pressed slot moves its title, by one pixel right and down.
                // The checked pressed slot, 6, is told apart by colour alone.
                const int shift = i == kPushPressed ? 1 : 0;
                title.Draw(m_strTitle, SlotRect(*this, i), inks[i], shift, shift);
            }
        }
    }
    // A state outside 0 to 7 falls back to slot 0, so ShowSlot is not asked for a slot that was
    // never rendered.
    ShowSlot(*this, hdc, m_state < 0 || m_state > 7 ? 0 : m_state);
}

void TextCheckButton::SetControlEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    MControlFont::SetControlEnabled(bEnabled);
    BoxInput{m_state, m_bCheck, m_bPressed, m_bFocus}.Enable(bEnabled);
    UpdateControl(FALSE, FALSE);
}

BOOL TextCheckButton::OnControlMouseMove(UINT, CPoint pt) {
    if (!BoxInput{m_state, m_bCheck, m_bPressed, m_bFocus}.Move(m_bEnabled, m_rect.PtInRect(pt) != FALSE))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL TextCheckButton::OnControlLButtonDown(UINT, CPoint pt) {
    if (!BoxInput{m_state, m_bCheck, m_bPressed, m_bFocus}.Press(m_bEnabled, m_rect.PtInRect(pt) != FALSE))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL TextCheckButton::OnControlLButtonUp(UINT, CPoint pt) {
    // Same order as in CCheckButton: the check flips first, then the click is reported, then the
    // repaint is requested.
    const bool changed = BoxInput{m_state, m_bCheck, m_bPressed, m_bFocus}.Release(
        m_bEnabled, m_rect.PtInRect(pt) != FALSE, [this] {
            m_bCheck = !m_bCheck;
            SendMessageW(MNC_CLICKED, 0, 0);
        });
    if (!changed)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL TextCheckButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    if (!IsCheckKey(MControlFont::OnControlKeyDown(vk, nRepeat, nModifier), vk, nModifier, m_bFocus))
        return FALSE;
    SetCheck(!m_bCheck);
    SendMessageW(MNC_KEYCHECKED, 0, m_bCheck);
    return TRUE;
}

// ---- CSwitchButton ----

CSwitchButton::CSwitchButton(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_pOnImage(nullptr), m_onFrameWidth(0),
      m_onHeight(0), m_pOffImage(nullptr), m_offFrameWidth(0), m_offHeight(0),
      m_state(PushStates::ForEnabled(bEnabled)), m_bCheck(FALSE), m_bPressed(FALSE) {
    m_bTabStop = TRUE;
    m_uVAlign = DT_VCENTER;
}

// Both strips were loaded for this control alone, so it frees them; deleting a null pointer does
// nothing.
CSwitchButton::~CSwitchButton() {
    delete m_pOnImage;
    delete m_pOffImage;
}

// A frame count below 1 leaves both strips as they were. Otherwise both are replaced, even if one
// fails to load, and the result is TRUE only when both are present.
BOOL CSwitchButton::SetImage(const wchar_t* onFile, const wchar_t* offFile, int frames) {
    if (frames < 1)
        return FALSE;
    ReplaceOwnedImage(m_pOnImage, LoadSkinImage(onFile));
    ReplaceOwnedImage(m_pOffImage, LoadSkinImage(offFile));
    m_onFrameWidth = ImageFrameWidth(m_pOnImage, frames);
    m_onHeight = m_pOnImage ? static_cast<int>(m_pOnImage->GetHeight()) : 0;
    m_offFrameWidth = ImageFrameWidth(m_pOffImage, frames);
    m_offHeight = m_pOffImage ? static_cast<int>(m_pOffImage->GetHeight()) : 0;
    m_nImageCount = frames;
    return m_pOnImage && m_pOffImage;
}

int CSwitchButton::SetCheck(int check) {
    // Any nonzero input becomes TRUE before the comparison. Without this, SetCheck(5) on a switch
    // that is already on would count as a change.
    const BOOL value = check ? TRUE : FALSE;
    const bool changed = value != m_bCheck;
    m_bCheck = value;
    PushStates::Set(m_state, static_cast<int>(kPushNormal));
    // The slots show one side only, so a new check value makes all four stale and they must be
    // rendered again.
    if (changed)
        UpdateControl(TRUE, FALSE);
    return m_bCheck;
}

void CSwitchButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        Gdiplus::Graphics g(m_hMemDC);
        // All four slots come from the strip of the current side, each frame stretched to fill its
        // slot, so the strips need not match the control's size.
        for (int i = 0; i < 4; ++i) {
            if (m_bCheck)
                DrawStripFrameStretched(g, m_pOnImage, m_onFrameWidth, m_onHeight, i, SlotRect(*this, i));
            else
                DrawStripFrameStretched(g, m_pOffImage, m_offFrameWidth, m_offHeight, i, SlotRect(*this, i));
        }
    }
    ShowSlot(*this, hdc, m_state < 0 || m_state > 3 ? 0 : m_state);
}

void CSwitchButton::SetControlEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    MControlFont::SetControlEnabled(bEnabled);
    PushStates::Set(m_state, PushStates::ForEnabled(bEnabled));
    UpdateControl(FALSE, FALSE);
}

BOOL CSwitchButton::OnControlMouseMove(UINT, CPoint pt) {
    // While the button is held, moves are ignored, so the picture stays as the press left it until
    // the release.
    if (!m_bEnabled || m_bPressed)
        return FALSE;
    if (!PushStates::Set(m_state,
                         m_rect.PtInRect(pt) ? static_cast<int>(kPushHover) : static_cast<int>(kPushNormal)))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CSwitchButton::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    // Recorded before the state test: with the pointer already hovering, Set finds no change and
    // the method returns FALSE, yet the release must still know of the press.
    m_bPressed = TRUE;
    if (!PushStates::Set(m_state, static_cast<int>(kPushHover)))
        return FALSE;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CSwitchButton::OnControlLButtonUp(UINT, CPoint pt) {
    const bool inside = m_rect.PtInRect(pt) != FALSE;
    bool stateChanged = false;
    bool checkChanged = false;
    if (m_bEnabled && !inside)
        stateChanged = PushStates::Set(m_state, static_cast<int>(kPushNormal));
    // A toggle needs a press that began inside and a release inside. Pressed inside and released
    // outside, the switch only goes back to the normal picture and keeps its check.
    if (m_bEnabled && inside && m_bPressed) {
        m_bCheck = !m_bCheck;
        checkChanged = true;
        SendMessageW(MNC_CLICKED, 0, m_bCheck);
    }
    // Cleared on every release, even outside or while disabled, so that an old press cannot turn a
    // later release into a click.
    m_bPressed = FALSE;
    if (checkChanged)
        UpdateControl(TRUE, FALSE);
    else if (stateChanged)
        UpdateControl(FALSE, FALSE);
    else
        return FALSE;
    return TRUE;
}

// Keys are left unhandled, and the base class is not asked about an accelerator either.
BOOL CSwitchButton::OnControlKeyDown(UINT, UINT, UINT) {
    return FALSE;
}

} // namespace DUI
