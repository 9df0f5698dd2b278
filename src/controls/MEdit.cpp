/*
 * Paints an edit field as a picture with text and puts a real edit window over it while the user
 * types. While that window is closed, m_strTitle holds the text; HideEdit brings typed text back
 * into it, so code that needs the final text goes through HideEdit first. Mouse and focus events
 * move m_state between 0 idle, 1 hover, 2 active and 3 disabled, which is also the number of the
 * slot shown. One text rectangle serves both the painted text and the placement of the window.
 */
#include "MEdit.h"

#include "InPlaceEditor.h"
#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "controls/RetainedSlots.h"
#include "controls/SkinImages.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

constexpr COLORREF kTipColor = RGB(180, 180, 180);
constexpr COLORREF kDisabledTextColor = RGB(128, 128, 128);

} // namespace

// szTip is the hint shown while the field is empty, not its text; the base class gets a null
// title.
MEdit::MEdit(MObject* pParent, UINT uID, CRect rc, const wchar_t* szTip, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, nullptr, bVisible, bEnabled), m_strTip(szTip), m_bPassword(FALSE),
      m_bMultiLine(FALSE), m_bReadOnly(FALSE), m_bNumberOnly(FALSE), m_bCharMessage(TRUE), m_nLimitText(120),
      m_chPassword(static_cast<wchar_t>(0xA1F1)), m_crEditBk(RGB(39, 37, 34)), m_state(0), m_frameSize(10),
      m_pIconImage(nullptr), m_iconWidth(0), m_iconHeight(0), m_iconFrames(4), m_bCustomTextRect(FALSE),
      m_iconState(0), m_editWindow(nullptr), m_editorSettings() {
    m_bResponse = TRUE;
    m_bTabStop = TRUE;
    SetTextColor(Gdiplus::Color(0xFE050505));
}

MEdit::~MEdit() {
    // The window got a pointer to this control through Init, so it has to end before the control's
    // members are gone.
    EndInPlaceEditor(m_editWindow, TRUE);
    delete m_pIconImage;
}

// ---- text ----

void MEdit::SetTipInfo(const wchar_t* text) {
    m_strTip = text;
}

void MEdit::SetEditText(const wchar_t* text) {
    // Null is ignored, while an empty string clears the text. Only the stored text changes;
    // SetControlTitle also writes to an open window.
    if (text && m_strTitle != text)
        m_strTitle = text;
}

// Reads the text without ending the edit, with the stored title as the fallback; GetControlTitle
// closes the editor instead.
CString MEdit::GetEditText() {
    return ShownTextOr(m_editWindow, m_strTitle);
}

void MEdit::SetControlTitle(const wchar_t* title) {
    if (!title || m_strTitle == title)
        return;
    m_strTitle = title;
    if (m_editWindow && m_editWindow->IsOpen())
        m_editWindow->SetWindowTextW(m_strTitle);
}

CString MEdit::GetControlTitle() {
    // Closing first brings typed text into m_strTitle. As a side effect the getter ends a running
    // edit and sends MNC_EDITCLOSED.
    HideEdit();
    return m_strTitle;
}

BOOL MEdit::IsEditFocused() {
    // An open but hidden window does not count. GetFocus knows only windows of the calling thread,
    // so this must be asked on the window's own thread.
    return m_editWindow && m_editWindow->IsOpen() && m_editWindow->IsWindowVisible() &&
           ::GetFocus() == m_editWindow->GetSafeHwnd();
}

DWORD MEdit::GetEditTextColor() const {
    return ArgbToColorRef(m_clrText);
}

// ---- geometry ----

void MEdit::SetTextRect(CRect rc) {
    // The rectangle uses the same coordinates as m_rect; DrawControl subtracts the control's
    // origin before it paints into a slot.
    m_rcText = rc;
    m_bCustomTextRect = TRUE;
}

CRect MEdit::GetTextRect() {
    return m_bCustomTextRect ? m_rcText : CalcTextRect(TRUE);
}

CRect MEdit::CalcTextRect(BOOL bRecompute) {
    if (!m_rcText.IsRectEmpty() && !bRecompute)
        return m_rcText;
    CRect rc(m_rect.left + 6, 0, m_rect.right - 6, 0);
    if (m_bMultiLine) {
        rc.top = m_rect.top + 5;
        rc.bottom = m_rect.bottom - 5;
    } else {
        // Height of one text line by font size: 10 gives 14, 12 gives 18, and 16 gives 22. In a
        // control 30 high, font size 12 puts the line from 6 to 24 below the top edge.
        const int h = m_nFontWidth == 10 ? 14 : m_nFontWidth == 12 ? 18 : m_nFontWidth + 6;
        rc.top = m_rect.top + (m_rect.Height() - h) / 2;
        rc.bottom = rc.top + h;
    }
    if (m_pIconImage)
        rc.right = m_rect.right - 6 - 6 - m_iconWidth;
    m_rcText = rc;
    return rc;
}

void MEdit::PlaceIcon() {
    // The icon is centred in height and ends 9 pixels before the right edge. The rectangle also
    // serves as the hit area for the mouse.
    const int top = m_rect.top + (m_rect.Height() - m_iconHeight) / 2;
    m_rcIcon = CRect(m_rect.right - m_iconWidth - 9, top, m_rect.right - 9, top + m_iconHeight);
}

BOOL MEdit::SetIconImage(const wchar_t* file, int nFrames) {
    if (nFrames < 1)
        return FALSE;
    // The old icon goes before the new one is loaded, so a failed load leaves no icon and an empty
    // hit area. Only a frame count below 1 keeps the old icon.
    delete m_pIconImage;
    m_pIconImage = nullptr;
    m_iconWidth = m_iconHeight = 0;
    m_rcIcon.SetRectEmpty();
    Gdiplus::Image* image = LoadSkinImage(file);
    if (!image)
        return FALSE;
    m_pIconImage = image;
    m_iconFrames = nFrames;
    m_iconWidth = static_cast<int>(image->GetWidth()) / nFrames;
    m_iconHeight = static_cast<int>(image->GetHeight());
    // Without a control rectangle there is nothing to align to; SetControlRect places the icon
    // later.
    if (!m_rect.IsRectEmpty())
        PlaceIcon();
    return TRUE;
}

void MEdit::SetControlRect(CRect rc) {
    if (rc == m_rect)
        return;
    m_rect = rc;
    if (m_pIconImage)
        PlaceIcon();
    // HideEdit must come before EndInPlaceEditor, as it is the step that saves typed text. The
    // next ShowEdit then opens a new window at the new place.
    HideEdit();
    EndInPlaceEditor(m_editWindow, FALSE);
    CalcTextRect(TRUE);
}

// ---- the editor ----

MEdit::EditorSettings MEdit::CurrentEditorSettings() const {
    // ShowEdit compares this snapshot with the one taken at the last opening. The text limit is
    // not part of it because it is sent to the window on every opening.
    return {m_bPassword, m_bMultiLine, m_bReadOnly, m_bNumberOnly, m_chPassword, m_uAlign};
}

void MEdit::ShowEdit() {
    if (m_bReadOnly || !m_bEnabled)
        return;
    // Settings the window was made with and that have changed since: it is made anew.
    if (m_editWindow && !(m_editorSettings == CurrentEditorSettings()))
        EndInPlaceEditor(m_editWindow, FALSE);
    m_editorSettings = CurrentEditorSettings();
    // The lambda supplies a new window when one is needed. If opening fails, the method leaves
    // before m_bFocused is set or MNC_EDITOPENED is sent.
    if (!PlaceOrOpenEditor(m_editWindow, GetTextRect(), [this](CEditWnd*& slot) {
            slot = new CEditWnd;
            return slot->Init(this);
        }))
        return;
    m_editWindow->SendMessageW(EM_LIMITTEXT, static_cast<UINT>(m_nLimitText), 0);
    m_editWindow->BeginEdit(GetGDIFont(), m_strTitle);
    m_bFocused = TRUE;
    SendMessageW(MNC_EDITOPENED, 0, 0);
}

void MEdit::HideEdit() {
    m_bFocused = FALSE;
    // CloseEditorInto takes m_strTitle as the target for the typed text and reports whether it
    // closed anything. MNC_EDITCLOSED follows only then, so calling HideEdit again is harmless.
    const bool closed = CloseEditorInto(m_editWindow, m_strTitle, [this] {
        if (m_bVisible && m_pParent)
            m_pParent->OnControlUpdate(m_rect, TRUE, this);
    });
    if (closed)
        SendMessageW(MNC_EDITCLOSED, 0, 0);
}

// ---- focus, mouse, keys, enabling ----

BOOL MEdit::SetControlFocus(BOOL bFocus) {
    if (!m_bEnabled)
        return FALSE;
    const int old = m_state;
    m_state = bFocus ? 2 : 0;
    if (bFocus)
        ShowEdit();
    else
        HideEdit();
    // A click has already set state 2 by the time focus may arrive; the state is then unchanged
    // and no second repaint is requested.
    if (m_state == old)
        return FALSE;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
    return TRUE;
}

BOOL MEdit::OnControlMouseMove(UINT, CPoint pt) {
    // The active state holds against hovering: moves over the field change neither the frame nor
    // the icon until state 2 ends.
    if (!m_bEnabled || m_state == 2)
        return FALSE;
    const int oldState = m_state;
    const int oldIcon = m_iconState;
    if (m_rect.PtInRect(pt)) {
        m_state = 1;
        m_iconState = m_rcIcon.PtInRect(pt) ? 1 : 0;
    } else {
        m_state = 0;
        m_iconState = 0;
    }
    if (m_state == oldState && m_iconState == oldIcon)
        return FALSE;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, FALSE, this);
    return TRUE;
}

BOOL MEdit::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    const int oldState = m_state;
    const int oldIcon = m_iconState;
    // A press on the icon closes the editor and reports MNC_PARTCLICKED; anywhere else it
    // activates the field and opens the editor.
    if (m_pIconImage && m_rcIcon.PtInRect(pt)) {
        m_iconState = 2;
        HideEdit();
        SendMessageW(MNC_PARTCLICKED, 0, 0);
    } else {
        m_state = 2;
        ShowEdit();
        SendMessageW(MNC_PRESSED, 0, 0);
    }
    if (m_state == oldState && m_iconState == oldIcon)
        return FALSE;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, FALSE, this);
    return TRUE;
}

BOOL MEdit::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    const int oldState = m_state;
    const int oldIcon = m_iconState;
    bool click = false;
    if (m_rect.PtInRect(pt)) {
        if (m_pIconImage && m_rcIcon.PtInRect(pt)) {
            m_iconState = 1;
            HideEdit();
            SendMessageW(MNC_ICONCLICKED, 0, 0);
        } else {
            m_iconState = 0;
        }
        // A click needs the active state before the release, which a press on the text part sets.
        // State 2 always becomes 1 or 0 here, so the early return below cannot swallow a click.
        click = oldState == 2;
        m_state = 1;
    } else {
        m_state = 0;
        m_iconState = 0;
    }
    if (m_state == oldState && m_iconState == oldIcon)
        return FALSE;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, FALSE, this);
    if (click)
        SendMessageW(MNC_CLICKED, 0, 0);
    return TRUE;
}

BOOL MEdit::OnControlKeyDown(UINT vk, UINT, UINT nModifier) {
    // Space in the focused field stands for a full click and sends both messages. Other keys are
    // only compared with the accelerator, where key 0 means none is set.
    if (m_bFocused && vk == VK_SPACE && nModifier == 0) {
        SendMessageW(MNC_PRESSED, 0, 0);
        SendMessageW(MNC_CLICKED, 0, 0);
        return TRUE;
    }
    return m_uAccelKey != 0 && vk == m_uAccelKey && nModifier == m_uAccelModifier;
}

void MEdit::SetControlEnabled(BOOL bEnabled) {
    if (bEnabled == m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    m_state = bEnabled ? 0 : 3;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, FALSE, this);
}

// ---- drawing ----

void MEdit::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        {
            // The inner block ends the GDI+ object before GDI draws text on the same memory DC, so
            // the two do not work on it at once.
            Gdiplus::Graphics g(m_hMemDC);
            DrawStripSlots(g, *this, m_pImage, m_nFrameWidth, m_nFrameHeight, 4, m_frameSize);
        }
        if (!m_strTitle.IsEmpty() || !m_strTip.IsEmpty()) {
            CRect rcText = CalcTextRect(FALSE);
            // The slots start at x = 0 in the memory DC, so the text rectangle is made relative to
            // the control.
            rcText.OffsetRect(-m_rect.left, -m_rect.top);
            // Centred text is drawn on a single line even in a multi-line field, since this case
            // is tested first.
            const UINT format = m_uAlign == 1  ? DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS
                                : m_bMultiLine ? DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL
                                               : DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
            CString text;
            COLORREF color = kTipColor;
            if (!m_strTitle.IsEmpty()) {
                color = GetEditTextColor();
                // One mask character for each character of the text, so the painted length matches
                // what was typed.
                text = m_bPassword ? CString(m_chPassword, m_strTitle.GetLength()) : m_strTitle;
            } else {
                text = m_strTip;
            }
            HFONT font = GetGDIFont();
            for (int i = 0; i < 4; ++i) {
                CRect slot = rcText;
                // Slot i lies i control widths to the right: with a width of 100 and text at 6,
                // slot 2 has its text at 206. Slot 3 alone uses the disabled colour.
                slot.OffsetRect(i * w, 0);
                MRender::DrawTextW(m_hMemDC, slot, text, i == 3 ? kDisabledTextColor : color, font, format);
            }
        }
    }
    ShowSlot(*this, hdc, m_state);
    if (m_pIconImage && m_iconWidth > 0) {
        Gdiplus::Graphics g(hdc);
        // The icon goes straight to the target after the slot, which would cover it otherwise. Its
        // state changes independently of m_state; state 2 of a 16 pixel icon reads from x = 32.
        g.DrawImage(m_pIconImage, Gdiplus::Rect(m_rcIcon.left, m_rcIcon.top, m_iconWidth, m_iconHeight),
                    m_iconState * m_iconWidth, 0, m_iconWidth, m_iconHeight, Gdiplus::UnitPixel);
    }
}

} // namespace DUI
