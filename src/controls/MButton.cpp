/*
 * Draws push buttons and turns mouse input into button states, notices and repaints. While
 * m_bUpdate is FALSE, DrawControl renders four frames, one per slot, and then shows the slot that
 * m_state selects, so a state change needs no new rendering. The mouse steps change m_state
 * through PushStates and return TRUE when the button has to look different. Variants build on this
 * with image faces and hover tips, a repeating press, a radio check shared by a group, and a
 * toggling check; a set check overrides the slot chosen by m_state.
 */
#include "MButton.h"

#include "MRender.h"
#include "PaintManager.h"
#include "controls/ButtonFace.h"
#include "controls/GroupRule.h"
#include "controls/SkinImages.h"
#include "controls/PushStates.h"
#include "controls/RetainedSlots.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

constexpr DWORD kRepeatInterval = 300;
const Gdiplus::Color kDisabledInk(0xFF808080);
const Gdiplus::Color kPressedInk(0xFF050505);

// Values outside the strip fall back to slot 0. With four slots, state 3 stays 3, while 4 and -1
// both give 0.
int ClampSlot(int slot, int count) {
    return slot < 0 || slot >= count ? 0 : slot;
}

} // namespace

// ---- MButton ----

MButton::MButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE),
      m_state(PushStates::ForEnabled(bEnabled)), m_frameSize(8), m_pIconImage(nullptr), m_iconWidth(0),
      m_iconHeight(0), m_iconFrames(4) {
    m_uAlign = DT_CENTER;
}

MButton::~MButton() {
    delete m_pIconImage;
}

BOOL MButton::SetIconImage(const wchar_t* file, int frames) {
    return LoadOwnedStrip(file, frames, m_pIconImage, m_iconWidth, m_iconHeight, m_iconFrames);
}

int MButton::GetState() const {
    return LoadShared(m_state);
}

// Collects the button's fields into one ButtonFace for the shared renderer. Entry i of both colour
// arrays belongs to slot i; one array serves GDI+ text and the other GDI text, so callers must
// fill both.
void MButton::RenderSkinnedSlots(HDC& hdc, int margin, const Gdiplus::Color plusColors[4],
                                 const COLORREF gdiColors[4], bool useTextRect) {
    ButtonFace face;
    face.skin = m_pImage;
    face.frameWidth = m_nFrameWidth;
    face.frameHeight = m_nFrameHeight;
    face.margin = margin;
    face.title = m_strTitle;
    face.fontSize = static_cast<Gdiplus::REAL>(m_nFontWidth);
    face.fontStyle = m_nFontStyle;
    face.hint = m_nRenderingHint;
    for (int i = 0; i < 4; ++i) {
        face.inks[i] = plusColors[i];
        face.gdiInks[i] = gdiColors[i];
    }
    // Without this the face keeps its own default text rectangle; MButton2 and MButton3 draw that
    // way.
    if (useTextRect)
        face.textRect = m_rcText;
    // A font is fetched only when there is a title to draw, and only the kind that m_bGDIText
    // selects.
    if (!m_strTitle.IsEmpty()) {
        if (m_bGDIText)
            face.gdiFont = GetGDIFont();
        else
            face.family = GetFontFamily(m_strFontName);
    }
    RenderButtonFace(*this, hdc, face);
}

// The image face: the skin strip fills the four slots and the optional icon is laid over each of
// them. Nothing is drawn when the slots cannot be prepared.
void MButton::RenderImageSlots(HDC& hdc) {
    if (!PrepareSlots(*this, hdc, 4))
        return;
    Gdiplus::Graphics g(m_hMemDC);
    DrawStripSlots(g, *this, m_pImage, m_nFrameWidth, m_nFrameHeight, 4, -1);
    if (!m_pIconImage)
        return;
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    for (int i = 0; i < 4; ++i) {
        const CRect slot = SlotRect(*this, i);
        // Frame 0 of the icon goes into every slot, centred and then shifted 2 right and 4 up. A
        // 16 x 16 icon on a 100 x 40 button lands at slot.left + 2 + 42 = slot.left + 44 and at 12
        // - 4 = 8 from the top.
        DrawStripFrame(g, m_pIconImage, m_iconWidth, m_iconHeight, 0, slot.left + 2 + (w - m_iconWidth) / 2,
                       (h - m_iconHeight) / 2 - 4);
    }
}

void MButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate) {
        const Gdiplus::Color ink = m_clrText;
        // Slots 0 to 2 share the text colour and slot 3 gets the grey one. The GDI array repeats
        // this as COLORREF, whose red and blue bytes are swapped against ARGB; for a grey both
        // read the same.
        const Gdiplus::Color plus[4] = {ink, ink, ink, kDisabledInk};
        const COLORREF gdi = ArgbToColorRef(ink);
        const COLORREF gdiColors[4] = {gdi, gdi, gdi, 0x808080};
        RenderSkinnedSlots(hdc, m_frameSize, plus, gdiColors, true);
    }
    ShowSlot(*this, hdc, ClampSlot(m_state, 4));
}

void MButton::SetControlEnabled(BOOL bEnabled) {
    // Enabling a button that is already enabled must not go on, because the state would be reset
    // and a current hover or press lost.
    if (bEnabled == m_bEnabled)
        return;
    MControlFont::SetControlEnabled(bEnabled);
    PushStates::Set(m_state, PushStates::ForEnabled(bEnabled));
    UpdateControl(FALSE, FALSE);
}

// The hover step shared by the mouse-move handlers. It returns TRUE only when the state changed,
// so further moves inside the button cause no repaint.
BOOL MButton::MoveButton(CPoint pt) {
    // A pressed button keeps its pressed state while the mouse moves, even outside its rectangle;
    // the release decides what follows.
    if (!m_bEnabled || m_state == kPushPressed)
        return FALSE;
    const bool inside = m_rect.PtInRect(pt) != FALSE;
    PushStates::ShowCursor(m_hCursor, inside ? IDC_HAND : IDC_ARROW);
    if (!PushStates::Move(m_state, m_bEnabled, inside))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL MButton::PressButton(CPoint pt) {
    bool changed = false;
    if (!PushStates::Press(m_state, m_bEnabled, m_rect.PtInRect(pt) != FALSE, changed))
        return FALSE;
    PushStates::ShowCursor(m_hCursor, IDC_HAND);
    // The notice is sent for every accepted press, before the repaint and even when the state was
    // already the pressed one. The return value tells only whether the state changed.
    SendMessageW(MNC_PRESSED, 0, 0);
    if (!changed)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL MButton::OnControlMouseMove(UINT, CPoint pt) {
    return MoveButton(pt);
}

BOOL MButton::OnControlSetCursor(UINT, CPoint pt) {
    // TRUE only while the cursor on screen is the one this button stored. The last test rules out
    // the case where both handles are null and would compare equal.
    return m_bEnabled && m_rect.PtInRect(pt) && ::GetCursor() == m_hCursor && m_hCursor;
}

BOOL MButton::OnControlLButtonDown(UINT, CPoint pt) {
    return PressButton(pt);
}

BOOL MButton::OnControlLButtonUp(UINT, CPoint pt) {
    return PushButtonSteps::Release(*this, m_state, pt);
}

BOOL MButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    return MControlFont::OnControlKeyDown(vk, nRepeat, nModifier);
}

// ---- CImageButton ----

CImageButton::CImageButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                           BOOL bEnabled)
    : MButton(pParent, uID, rc, title, bVisible, bEnabled), m_airBladderMode(AIRBLADDER_MODE_NONE) {}

void CImageButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate)
        RenderImageSlots(hdc);
    ShowSlot(*this, hdc, ClampSlot(m_state, 4));
}

BOOL CImageButton::OnControlMouseMove(UINT, CPoint pt) {
    // Continues only on a state change, so the tip is set once on entering and hidden once on
    // leaving, not on each move. The later returns are TRUE because the button itself has already
    // changed.
    if (!MoveButton(pt))
        return FALSE;
    if (m_airBladderMode == AIRBLADDER_MODE_NONE || m_strTitle.IsEmpty() || !m_pManager)
        return TRUE;
    if (m_state != kPushHover) {
        m_pManager->ShowAirBladder(FALSE, 0);
        return TRUE;
    }
    // The anchor lies at half height on the edge the mode names, in client coordinates until it is
    // converted for the screen. A button at (10, 20, 110, 50) gives (110, 35) for the right-below
    // mode and (10, 35) for the left one.
    POINT anchor = {0, (m_rect.top + m_rect.bottom) / 2};
    if (m_airBladderMode == AIRBLADDER_MODE_RIGHT_BELOW)
        anchor.x = m_rect.right;
    else if (m_airBladderMode == AIRBLADDER_MODE_LEFT)
        anchor.x = m_rect.left;
    ::ClientToScreen(m_pManager->GetPaintWnd(), &anchor);
    m_pManager->SetAirBladderMsg(m_strTitle, anchor, AIRBLADDER_TYPE_BUTTON, m_airBladderMode);
    m_pManager->ShowAirBladder(TRUE, 0);
    return TRUE;
}

// ---- LongPressButton ----

LongPressButton::LongPressButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                                 BOOL bEnabled)
    : MButton(pParent, uID, rc, title, bVisible, bEnabled), m_lastTick(0) {
    m_bRunTimer = TRUE;
}

void LongPressButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate)
        RenderImageSlots(hdc);
    ShowSlot(*this, hdc, ClampSlot(LoadShared(m_state), 4));
}

// Sends MNC_REPEAT while the button is held. The result tells whether the timer is still in use:
// FALSE when it is not armed or the button is hidden, TRUE otherwise, even if nothing was sent.
BOOL LongPressButton::OnControlTimer() {
    if (!LoadShared(m_bTimerActive) || !LoadShared(m_bVisible))
        return FALSE;
    if (LoadShared(m_state) != kPushPressed)
        return TRUE;
    const DWORD now = ::GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to
    // 0x00000040 it gives 320, which is above 300 and repeats. Exactly 300 does not.
    if (now - LoadShared(m_lastTick) > kRepeatInterval) {
        StoreShared(m_lastTick, now);
        SendMessageW(MNC_REPEAT, 0, 0);
    }
    return TRUE;
}

BOOL LongPressButton::OnControlMouseMove(UINT, CPoint pt) {
    return MoveButton(pt);
}

BOOL LongPressButton::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    // The tick is stored before the timer is armed, so a timer call that sees the flag measures
    // from this press and not from an earlier one. The first repeat therefore also waits the full
    // interval.
    StoreShared(m_lastTick, ::GetTickCount());
    StoreShared(m_bTimerActive, TRUE);
    return PressButton(pt);
}

BOOL LongPressButton::OnControlLButtonUp(UINT nFlags, CPoint pt) {
    // Disarmed before the release is handled, so repeats end even when the mouse is let go outside
    // the button.
    StoreShared(m_bTimerActive, FALSE);
    return MButton::OnControlLButtonUp(nFlags, pt);
}

// ---- MButton2 ----

MButton2::MButton2(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MButton(pParent, uID, rc, L"", bVisible, bEnabled), m_bCheck(FALSE), m_strGroupName(L"MouseFunction"),
      m_bFocus(FALSE) {}

const wchar_t* MButton2::GetClassNameW() const {
    return kClassNameMButton2;
}

// A disabled button ignores the request and returns the check it has. The group is reset only when
// the value changed; setting the same check again leaves the siblings alone.
int MButton2::SetCheck(int check) {
    if (!m_bEnabled)
        return m_bCheck;
    const BOOL value = check ? TRUE : FALSE;
    const bool changed = value != m_bCheck;
    m_bCheck = value;
    // State 4 lies outside the four slots and ClampSlot alone would show slot 0. DrawControl tests
    // m_bCheck first, so the checked button shows the pressed slot.
    PushStates::Set(m_state, value ? 4 : kPushNormal);
    if (changed) {
        ResetGroupCheck();
        UpdateControl(FALSE, FALSE);
    }
    return m_bCheck;
}

// The form a group reset uses. It does not test m_bEnabled, so a disabled member loses its check
// too, and it never calls ResetGroupCheck, so one reset cannot set off another.
void MButton2::SetControlCheck(int check) {
    const BOOL value = check ? TRUE : FALSE;
    const bool changed = value != m_bCheck;
    m_bCheck = value;
    // Only a change asks for a repaint: a group reset reaches every member.
    if (PushStates::Set(m_state, m_bCheck ? 4 : kPushNormal) || changed)
        UpdateControl(FALSE, FALSE);
}

BOOL MButton2::ResetGroupCheck() {
    return ResetMouseFunctionGroup(this, m_strGroupName);
}

// Changes only the name; the checks in the old and the new group stay as they are until the next
// reset. Null is stored as an empty name.
void MButton2::SetGroupName(const wchar_t* name) {
    m_strGroupName = name ? name : L"";
}

BOOL MButton2::SetControlFocus(BOOL bFocus) {
    if (!m_bVisible || !m_bEnabled)
        return FALSE;
    // The focus flag only lets Space act; nothing drawn shows it, so no frame is rendered again.
    m_bFocus = bFocus;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

void MButton2::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate) {
        const Gdiplus::Color ink = m_clrText;
        const Gdiplus::Color plus[4] = {ink, ink, kPressedInk, ink};
        const COLORREF gdi = ArgbToColorRef(ink);
        const COLORREF gdiColors[4] = {gdi, gdi, 0xEFD3B8, 0xEFD3B8};
        RenderSkinnedSlots(hdc, 10, plus, gdiColors, false);
    }
    ShowSlot(*this, hdc, m_bCheck ? kPushPressed : ClampSlot(m_state, 4));
}

BOOL MButton2::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    bool changed = false;
    if (m_rect.PtInRect(pt)) {
        changed = PushStates::Set(m_state, kPushHover);
        // A newly set check shows the pressed frame even when the state stayed.
        changed = !m_bCheck || changed;
        // Set only after the comparison above, which needs the old value. The group is reset
        // before the click notice, so its receiver finds this member checked and the others
        // already cleared.
        m_bCheck = TRUE;
        ResetGroupCheck();
        SendMessageW(MNC_CLICKED, 0, 0);
    } else {
        changed = PushStates::Set(m_state, kPushNormal);
    }
    if (!changed)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

// ---- MButton3 ----

MButton3::MButton3(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MButton(pParent, uID, rc, L"", bVisible, bEnabled), m_bCheck(FALSE) {}

// Unlike MButton2 there is no group and m_state is left alone, since DrawControl reads m_bCheck
// directly. A disabled button keeps its check, and the result is the check in force afterwards.
int MButton3::SetCheck(int check) {
    const BOOL value = check ? TRUE : FALSE;
    if (m_bEnabled && value != m_bCheck) {
        m_bCheck = value;
        UpdateControl(FALSE, FALSE);
    }
    return m_bCheck;
}

void MButton3::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate) {
        const Gdiplus::Color ink = m_clrText;
        const Gdiplus::Color plus[4] = {ink, ink, kPressedInk, ink};
        const COLORREF gdi = ArgbToColorRef(ink);
        const COLORREF gdiColors[4] = {gdi, gdi, 0x050505, 0x808080};
        RenderSkinnedSlots(hdc, m_frameSize, plus, gdiColors, false);
    }
    ShowSlot(*this, hdc, m_bCheck ? kPushPressed : ClampSlot(m_state, 4));
}

BOOL MButton3::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    bool changed = false;
    if (m_rect.PtInRect(pt)) {
        // The inverted check changes the frame shown even when the state stayed.
        PushStates::Set(m_state, kPushHover);
        changed = true;
        // Each release inside the button flips the check, and the notice follows the flip, so its
        // receiver reads the new value. A release outside changes only the state.
        m_bCheck = !m_bCheck;
        SendMessageW(MNC_CLICKED, 0, 0);
    } else {
        changed = PushStates::Set(m_state, kPushNormal);
    }
    if (!changed)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

} // namespace DUI
