/*
 * Implements three buttons that can be checked as one of a group: a radio button drawn from an
 * image strip, a select button with four retained slots, and a colour swatch. Input handlers work
 * out a new m_state through the CheckStates or PushStates helpers and ask for a repaint, and
 * DrawControl then shows the slot for that state. Checking a button goes through ResetGroupCheck,
 * which reaches siblings of the same class and group name and clears them with SetControlCheck.
 * The user's click, press or key is reported to the parent side with SendMessageW after the group
 * has been reset.
 */
#include "MRadioButton.h"

#include "MImageList.h"
#include "PaintManager.h"
#include "controls/BoxSlots.h"
#include "controls/ButtonFace.h"
#include "controls/CheckStates.h"
#include "controls/GroupRule.h"
#include "controls/RetainedSlots.h"
#include "controls/SkinImages.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

// The members of a group of class T: same class name as self, same group name, and for the selectable
// buttons visible and enabled.
template <class T> BOOL ResetGroupOf(T* self, bool onlyActive) {
    // Class name and group are read once, before the walk, and both lambdas work on siblings
    // judged against these values. SetControlCheck is the right call for a member because it does
    // not reset the group itself; a call that did would start another walk from inside this one.
    const wchar_t* className = self->GetClassNameW();
    const CString group = self->GetGroupName();
    return ResetGroupMembers(
        self,
        [&](MControl* sibling) {
            // The class name is compared before the cast, so a sibling whose class derives from T
            // but reports another name is left out.
            if (!sibling->IsClass(className))
                return false;
            // The static_cast in the second lambda relies on this check having accepted the
            // sibling first.
            T* member = dynamic_cast<T*>(sibling);
            if (!member || (onlyActive && (!member->IsVisible() || !member->IsEnabled())))
                return false;
            // CString compares case-sensitively, so "Tools" and "tools" are two groups.
            return member->GetGroupName() == group;
        },
        [](MControl* sibling) { static_cast<T*>(sibling)->SetControlCheck(FALSE); });
}

// An accelerator match acts without focus, while Space needs the focus flag and no modifier, so
// Ctrl+Space is not a check key. Callers run the base key handler first and pass its answer as
// accelerator.
bool IsCheckKey(bool accelerator, UINT vk, UINT modifier, BOOL focus) {
    return accelerator || (vk == VK_SPACE && modifier == 0 && focus);
}

} // namespace

// ---- CRadioButton ----

CRadioButton::CRadioButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                           BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE), m_checkTextColor(0xFFFFFFFF),
      m_state(CheckStates::ForEnabled(bEnabled, FALSE, true)), m_bCheck(FALSE), m_bPressed(FALSE),
      m_bFocus(FALSE) {
    m_bTabStop = TRUE;
    SetTextColor(Gdiplus::Color(0xFFC8C8C8));
    m_uVAlign = DT_VCENTER;
    // This class starts with eight frames and passes true as the flag to the CheckStates calls;
    // CSelectButton starts with four and passes false. Keep the flag the same throughout a class,
    // since every handler writes the one m_state that drawing reads.
    m_nImageCount = 8;
}

const wchar_t* CRadioButton::GetClassNameW() const {
    return L"RadioButton";
}

BOOL CRadioButton::SetControlFocus(BOOL bFocus) {
    MControlFont::SetControlFocus(bFocus);
    // The base class has already been told by now; a hidden or disabled button returns FALSE and
    // leaves m_bFocus as it was.
    if (!m_bVisible || !m_bEnabled)
        return FALSE;
    // The focus flag only lets Space act; nothing drawn shows it, so no frame is rendered again.
    m_bFocus = bFocus;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CRadioButton::SetImage(UINT resId, CString type, int nFrames) {
    // The strip is looked up through the manager, and the frame size and count are handed over
    // together with the image so that the helper can set them as one.
    return TakeCachedStrip(FindCachedStrip(m_pManager, resId, type, nFrames), nFrames, m_pImage,
                           m_nFrameWidth, m_nFrameHeight, m_nImageCount);
}

BOOL CRadioButton::SetImage(const wchar_t* file, int nFrames) {
    return TakeCachedStrip(FindCachedStrip(m_pManager, file, nFrames), nFrames, m_pImage, m_nFrameWidth,
                           m_nFrameHeight, m_nImageCount);
}

int CRadioButton::SetCheck(int check) {
    // A disabled button refuses the change and answers with the check it already has, so callers
    // should use the return value rather than assume their argument was taken.
    if (!m_bEnabled)
        return m_bCheck;
    // Group reset and repaint hang on the check itself having changed: setting the same value
    // twice does neither the second time.
    if (CheckStates::Store(m_bCheck, m_state, check, true).check) {
        ResetGroupCheck();
        UpdateControl(FALSE, FALSE);
    }
    return m_bCheck;
}

void CRadioButton::SetControlCheck(int check) {
    // Only a change asks for a repaint: a group reset reaches every member.
    const CheckStates::Change change = CheckStates::Store(m_bCheck, m_state, check, true);
    if (change.check || change.state)
        UpdateControl(FALSE, FALSE);
}

BOOL CRadioButton::ResetGroupCheck() {
    return ResetGroupOf(this, false);
}

void CRadioButton::SetGroupName(const wchar_t* name) {
    // Null is accepted and replaced here, so callers need not test for it. Changing the name does
    // not touch the check of this button or of its new group.
    m_strGroupName = name ? name : L"";
}

void CRadioButton::DrawControl(HDC& hdc, CRect) {
    // The fields are filled by position, so this list must follow the order of the members in
    // BoxLook. The two nullptr entries are the font slots that the block below may fill.
    BoxLook look{m_pImage,     m_nFrameWidth, m_nFrameHeight,   m_strTitle,          nullptr,
                 m_nFontWidth, m_nFontStyle,  m_nRenderingHint, m_bGDIText != FALSE, nullptr,
                 m_uAlign,     m_uVAlign,     m_clrText,        m_checkTextColor};
    // A font is fetched only when the slots are due to be rendered and there is a title to draw;
    // otherwise both font pointers stay null. One of the two is set, depending on whether GDI or
    // GDI+ draws the text.
    if (!m_bUpdate && !m_strTitle.IsEmpty()) {
        if (m_bGDIText)
            look.gdiFont = GetGDIFont();
        else
            look.family = GetFontFamily(m_strFontName);
    }
    DrawBoxSlots(*this, hdc, look, m_state);
}

void CRadioButton::SetControlEnabled(BOOL bEnabled) {
    // Asking for the present value returns early, so m_state is not recomputed and a hover in
    // progress survives.
    if (bEnabled == m_bEnabled)
        return;
    MControlFont::SetControlEnabled(bEnabled);
    // The new state is built from m_bCheck, so a checked button is still checked after being
    // disabled and enabled again.
    PushStates::Set(m_state, CheckStates::ForEnabled(bEnabled, m_bCheck, true));
    UpdateControl(FALSE, FALSE);
}

BOOL CRadioButton::OnControlMouseMove(UINT, CPoint pt) {
    // The return value tells whether the move led to a repaint; moves that leave the state alone
    // are reported as FALSE.
    if (!CheckStates::Move(m_state, m_bEnabled, m_bPressed, m_bCheck, m_rect.PtInRect(pt) != FALSE, true))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CRadioButton::OnControlLButtonDown(UINT, CPoint pt) {
    bool changed = false;
    if (!CheckStates::Press(m_state, m_bEnabled, m_rect.PtInRect(pt) != FALSE, m_bCheck, true, changed))
        return FALSE;
    // The press is recorded even if the frame stays the same, because OnControlLButtonUp accepts a
    // click only with m_bPressed set. A FALSE return below therefore does not mean that the press
    // was ignored.
    m_bPressed = TRUE;
    // Pressing a button that is already checked also sets the focus flag, which lets a later Space
    // through IsCheckKey.
    if (m_bCheck)
        m_bFocus = TRUE;
    if (!changed)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CRadioButton::OnControlLButtonUp(UINT, CPoint pt) {
    // Dropping the press here keeps a button that was disabled while held down from clicking on
    // some later release.
    if (!m_bEnabled) {
        m_bPressed = FALSE;
        return FALSE;
    }
    const bool inside = m_rect.PtInRect(pt) != FALSE;
    // A click needs both ends: pressed on this button and released over it. Dragging out before
    // release, or dragging in from elsewhere, gives none.
    const bool click = inside && m_bPressed;
    // Cleared before the message goes out, so a handler that calls back into this button finds the
    // press finished.
    m_bPressed = FALSE;
    if (click) {
        // A click can only check, never uncheck; another member of the group has to be chosen for
        // that. Check and group are settled before MNC_CLICKED, so the receiver reads the final
        // choice.
        m_bCheck = TRUE;
        ResetGroupCheck();
        SendMessageW(MNC_CLICKED, 0, 0);
    }
    // The result reports a change of frame, not the click: MNC_CLICKED may have been sent even
    // when FALSE is returned.
    if (!PushStates::Set(m_state, CheckStates::AfterRelease(m_bCheck, inside, true)))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CRadioButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    // The base handler is called for its accelerator test whatever the key is, and its answer
    // joins the Space test.
    if (!IsCheckKey(MControlFont::OnControlKeyDown(vk, nRepeat, nModifier) != FALSE, vk, nModifier, m_bFocus))
        return FALSE;
    if (m_bEnabled) {
        // Remembered before m_bCheck is overwritten, so that pressing Space on a checked button
        // does not reset the group again.
        const bool checkChanged = !m_bCheck;
        m_bCheck = TRUE;
        const bool stateChanged = PushStates::Set(m_state, CheckStates::Of(kPushNormal, TRUE, true));
        if (checkChanged)
            ResetGroupCheck();
        if (checkChanged || stateChanged)
            UpdateControl(FALSE, FALSE);
    }
    // The message carries the check as its last argument and goes out after the group reset and
    // the repaint request.
    SendMessageW(MNC_KEYCHECKED, 0, m_bCheck);
    return TRUE;
}

// ---- CSelectButton ----

CSelectButton::CSelectButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                             BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE),
      m_state(CheckStates::ForEnabled(bEnabled, FALSE, false)), m_bCheck(FALSE), m_bPressed(FALSE),
      m_bFocus(FALSE) {
    // The button takes part in tab order, which is how SetControlFocus can come to set the flag
    // that Space needs.
    m_bTabStop = TRUE;
    SetTextColor(Gdiplus::Color(0xFEFFFFFF));
    m_uVAlign = DT_VCENTER;
    m_nImageCount = 4;
}

const wchar_t* CSelectButton::GetClassNameW() const {
    return L"CSelectButton";
}

BOOL CSelectButton::SetControlFocus(BOOL bFocus) {
    MControlFont::SetControlFocus(bFocus);
    if (!m_bVisible || !m_bEnabled)
        return FALSE;
    // The focus flag only lets Space act; nothing drawn shows it, so no frame is rendered again.
    m_bFocus = bFocus;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CSelectButton::SetImage(UINT resId, CString type, int nFrames) {
    return TakeCachedStrip(FindCachedStrip(m_pManager, resId, type, nFrames), nFrames, m_pImage,
                           m_nFrameWidth, m_nFrameHeight, m_nImageCount);
}

BOOL CSelectButton::SetImage(const wchar_t* file, int nFrames) {
    return TakeCachedStrip(FindCachedStrip(m_pManager, file, nFrames), nFrames, m_pImage, m_nFrameWidth,
                           m_nFrameHeight, m_nImageCount);
}

int CSelectButton::SetCheck(int check) {
    if (!m_bEnabled)
        return m_bCheck;
    // Same rule as in CRadioButton::SetCheck, but with the flag false for the four-state layout
    // drawn by DrawControl.
    if (CheckStates::Store(m_bCheck, m_state, check, false).check) {
        ResetGroupCheck();
        UpdateControl(FALSE, FALSE);
    }
    return m_bCheck;
}

void CSelectButton::SetControlCheck(int check) {
    // Only a change asks for a repaint: a group reset reaches every member.
    const CheckStates::Change change = CheckStates::Store(m_bCheck, m_state, check, false);
    if (change.check || change.state)
        UpdateControl(FALSE, FALSE);
}

BOOL CSelectButton::ResetGroupCheck() {
    // Passing true leaves hidden and disabled siblings out of the reset, so they keep their check;
    // CRadioButton passes false and clears those too.
    return ResetGroupOf(this, true);
}

void CSelectButton::SetGroupName(const wchar_t* name) {
    m_strGroupName = name ? name : L"";
}

void CSelectButton::DrawControl(HDC& hdc, CRect) {
    // All four states are rendered once into the memory DC, and later repaints just show one of
    // them. This block is skipped while m_bUpdate says that the slots are still current.
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        Gdiplus::Graphics g(m_hMemDC);
        // Frames are centred vertically: a frame 20 high in a control 40 high starts at 10. A
        // taller frame gets a negative offset, for example (20 - 30) / 2 = -5, and is cut equally
        // at top and bottom.
        for (int i = 0; i < 4; ++i)
            DrawStripFrame(g, m_pImage, m_nFrameWidth, m_nFrameHeight, i, SlotRect(*this, i).left,
                           (h - m_nFrameHeight) / 2);
        if (!m_strTitle.IsEmpty()) {
            TitlePainter title(g, GetFontFamily(m_strFontName), 14, m_nFontStyle, m_nRenderingHint);
            for (int i = 0; i < 4; ++i) {
                // The title starts 35 pixels into its slot, clear of the image, and loses the same
                // 35 from its width: a control 120 wide leaves 85 for text.
                const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(SlotRect(*this, i).left + 35), 0,
                                         static_cast<Gdiplus::REAL>(w - 35), static_cast<Gdiplus::REAL>(h));
                title.Draw(m_strTitle, box, i == kPushDisabled ? Gdiplus::Color(0xFF808080) : m_clrText,
                           Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
            }
        }
    }
    // A state outside 0 to 3 has no slot and falls back to slot 0.
    ShowSlot(*this, hdc, m_state < 0 || m_state > 3 ? 0 : m_state);
}

void CSelectButton::SetControlEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    MControlFont::SetControlEnabled(bEnabled);
    // m_state is recomputed from m_bCheck, so the check outlives a spell of being disabled.
    PushStates::Set(m_state, CheckStates::ForEnabled(bEnabled, m_bCheck, false));
    UpdateControl(FALSE, FALSE);
}

BOOL CSelectButton::OnControlMouseMove(UINT, CPoint pt) {
    if (!CheckStates::Move(m_state, m_bEnabled, m_bPressed, m_bCheck, m_rect.PtInRect(pt) != FALSE, false))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CSelectButton::OnControlLButtonDown(UINT, CPoint pt) {
    bool changed = false;
    if (!CheckStates::Press(m_state, m_bEnabled, m_rect.PtInRect(pt) != FALSE, m_bCheck, false, changed))
        return FALSE;
    // Set before the changed test for the sake of OnControlLButtonUp, which needs it to recognise
    // a click.
    m_bPressed = TRUE;
    if (m_bCheck)
        m_bFocus = TRUE;
    if (!changed)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CSelectButton::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled) {
        m_bPressed = FALSE;
        return FALSE;
    }
    const bool inside = m_rect.PtInRect(pt) != FALSE;
    const bool click = inside && m_bPressed;
    m_bPressed = FALSE;
    if (click) {
        // As with the radio button, check and group are final before the receiver hears of the
        // click.
        m_bCheck = TRUE;
        ResetGroupCheck();
        SendMessageW(MNC_CLICKED, 0, 0);
    }
    if (!PushStates::Set(m_state, CheckStates::AfterRelease(m_bCheck, inside, false)))
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CSelectButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    if (!IsCheckKey(MControlFont::OnControlKeyDown(vk, nRepeat, nModifier) != FALSE, vk, nModifier, m_bFocus))
        return FALSE;
    if (m_bEnabled) {
        // Taken before the assignment, or the group would never be reset from the keyboard.
        const bool checkChanged = !m_bCheck;
        m_bCheck = TRUE;
        const bool stateChanged = PushStates::Set(m_state, CheckStates::Of(kPushNormal, TRUE, false));
        if (checkChanged)
            ResetGroupCheck();
        if (checkChanged || stateChanged)
            UpdateControl(FALSE, FALSE);
    }
    SendMessageW(MNC_KEYCHECKED, 0, m_bCheck);
    return TRUE;
}

// ---- CColorButton ----

CColorButton::CColorButton(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE),
      m_state(PushStates::ForEnabled(bEnabled)), m_swatchColor(0xFFFFFF), m_bCheck(FALSE),
      m_bVisibleBorder(true) {}

const wchar_t* CColorButton::GetClassNameW() const {
    return L"ColorButton";
}

int CColorButton::SetCheck(int check) {
    if (!m_bEnabled)
        return m_bCheck;
    // A swatch shows its pressed frame while checked.
    if (CheckStates::Store(m_bCheck, m_state, check, false).check) {
        ResetGroupCheck();
        UpdateControl(FALSE, FALSE);
    }
    return m_bCheck;
}

void CColorButton::SetControlCheck(int check) {
    // Only a change asks for a repaint: a group reset reaches every member.
    const CheckStates::Change change = CheckStates::Store(m_bCheck, m_state, check, false);
    if (change.check || change.state)
        UpdateControl(FALSE, FALSE);
}

BOOL CColorButton::ResetGroupCheck() {
    return ResetGroupOf(this, true);
}

void CColorButton::SetGroupName(const wchar_t* name) {
    m_strGroupName = name ? name : L"";
}

void CColorButton::SetColor(COLORREF color) {
    if (color == m_swatchColor)
        return;
    m_swatchColor = color;
    // TRUE as first argument makes the slots be rendered again, which is needed because the colour
    // is painted into them. State changes pass FALSE, as they merely pick another slot.
    UpdateControl(TRUE, FALSE);
}

void CColorButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        Gdiplus::Graphics g(m_hMemDC);
        Gdiplus::SolidBrush fill(Gdiplus::Color(255, GetRValue(m_swatchColor), GetGValue(m_swatchColor),
                                                GetBValue(m_swatchColor)));
        for (int i = 0; i < 4; ++i) {
            const int x = SlotRect(*this, i).left;
            g.FillRectangle(&fill, x, 0, w, h);
            // The normal slot is plain colour; the others get a border, grey for disabled and
            // white for the rest.
            if (i == kPushNormal)
                continue;
            Gdiplus::Pen pen(i == kPushDisabled ? Gdiplus::Color(0xFF808080) : Gdiplus::Color(0xFFFFFFFF),
                             2.0f);
            // The pen is 2 wide and centred on its line, so the rectangle is inset by 1 to stay in
            // its slot. With w = 20 the vertical lines lie at 1 and 19 and cover 0 to 2 and 18 to
            // 20.
            g.DrawRectangle(&pen, x + 1, 1, w - 2, h - 2);
        }
    }
    // The check wins over m_state: a checked swatch shows the pressed slot after release and even
    // while disabled.
    ShowSlot(*this, hdc,
             m_bCheck ? static_cast<int>(kPushPressed) : (m_state < 0 || m_state > 3 ? 0 : m_state));
}

void CColorButton::SetControlEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    MControlFont::SetControlEnabled(bEnabled);
    PushStates::Set(m_state, PushStates::ForEnabled(bEnabled));
    UpdateControl(FALSE, FALSE);
}

BOOL CColorButton::OnControlMouseMove(UINT, CPoint pt) {
    // The hover frame shows at the next repaint: a move asks for none.
    return PushStates::Move(m_state, m_bEnabled, m_rect.PtInRect(pt) != FALSE);
}

BOOL CColorButton::OnControlLButtonDown(UINT, CPoint pt) {
    bool changed = false;
    if (!PushStates::Press(m_state, m_bEnabled, m_rect.PtInRect(pt) != FALSE, changed))
        return FALSE;
    // A swatch is checked on the press, not on the release, and on every accepted press, even if
    // its frame does not change. MNC_PRESSED follows the group reset, so the receiver sees the new
    // choice.
    m_bCheck = TRUE;
    ResetGroupCheck();
    SendMessageW(MNC_PRESSED, 0, 0);
    if (!changed)
        return FALSE;
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

BOOL CColorButton::OnControlLButtonUp(UINT, CPoint pt) {
    return PushButtonSteps::Release(*this, m_state, pt);
}

BOOL CColorButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    // No Space handling here, unlike the other two buttons: the base answer is passed on and the
    // check is not touched.
    return MControlFont::OnControlKeyDown(vk, nRepeat, nModifier);
}

} // namespace DUI
