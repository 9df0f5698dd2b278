/*
 * Draws and drives push buttons: plain text, icon, countdown, upgrade badge and download progress,
 * plus a help picture that pops up a bubble. The push buttons keep their look as an index in
 * m_state, which the mouse handlers and SetControlEnabled hand to PushButtonSteps. DrawControl
 * renders one picture per state side by side in memory and shows the one m_state selects; a
 * download in progress uses a single picture instead. Rendering is skipped while m_bUpdate is set,
 * so whatever alters the pictures themselves has to go through UpdateControl. The countdown button
 * also shares its start time and running flag between SetRun, painting, the timer and the mouse.
 */
#include "MPushButton.h"

#include <algorithm>

#include "MAirBladder.h"
#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "controls/ButtonFace.h"
#include "controls/PushStates.h"
#include "controls/RetainedSlots.h"
#include "controls/SharedFields.h"
#include "controls/SkinImages.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

// SecondsLeft counts down from its own literal 10, so the two must be changed together.
constexpr DWORD kCountdownMs = 10000;
const Gdiplus::Color kGreyInk(0xFF808080);

// An index outside 0 to 3 falls back to the first slot rather than the nearest one: 4 gives 0, not
// 3.
int ClampSlot(int slot) {
    return slot < 0 || slot > 3 ? 0 : slot;
}

// The face of a skinned button with a centred GDI+ title, grey while disabled (as MButton's).
ButtonFace CentredFace(Gdiplus::Image* skin, int fw, int fh, int margin, const CString& title,
                       Gdiplus::FontFamily* family, int size, Gdiplus::FontStyle style,
                       Gdiplus::TextRenderingHint hint, Gdiplus::Color ink) {
    ButtonFace face;
    face.skin = skin;
    face.frameWidth = fw;
    face.frameHeight = fh;
    face.margin = margin;
    face.title = title;
    face.family = family;
    face.fontSize = static_cast<Gdiplus::REAL>(size);
    face.fontStyle = style;
    face.hint = hint;
    for (int i = 0; i < 4; ++i) {
        face.inks[i] = i == kPushDisabled ? kGreyInk : ink;
        // Both ink tables are filled, so the face can be drawn with GDI+ or GDI text. The grey has
        // three equal bytes and therefore needs no conversion to the COLORREF byte order.
        face.gdiInks[i] = i == kPushDisabled ? 0x808080 : ArgbToColorRef(ink);
    }
    return face;
}

} // namespace

// ---- CTextButton ----

CTextButton::CTextButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                         BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE),
      m_state(PushStates::ForEnabled(bEnabled)), m_hoverTextColor(Manager::m_select_color),
      m_pressedTextColor(Manager::m_select_color), m_disabledTextColor(0xFF808080) {}

void CTextButton::SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                                     Gdiplus::Color disabled) {
    SetTextColor(normal);
    m_hoverTextColor = hover;
    m_pressedTextColor = pressed;
    m_disabledTextColor = disabled;
}

void CTextButton::DrawControl(HDC& hdc, CRect) {
    // The title is tested last, so the slots are prepared even for an empty title and simply
    // receive no text.
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4) && !m_strTitle.IsEmpty()) {
        // The order must follow the state index, because slot i is drawn with ink i and later
        // picked by m_state.
        const Gdiplus::Color inks[4] = {m_clrText, m_hoverTextColor, m_pressedTextColor, m_disabledTextColor};
        HFONT font = GetGDIFont();
        for (int i = 0; i < 4; ++i) {
            CRect box = SlotRect(*this, i);
            MRender::DrawTextW(m_hMemDC, box, m_strTitle, ArgbToColorRef(inks[i]), font, kTitleGdiCentred);
        }
    }
    ShowSlot(*this, hdc, ClampSlot(m_state));
}

// DrawControl chooses the slot by m_state alone, so the state has to follow the enabled flag; the
// base class call by itself is not relied on for that. The other push buttons below do the same.
void CTextButton::SetControlEnabled(BOOL bEnabled) {
    MControlFont::SetControlEnabled(bEnabled);
    PushButtonSteps::Enable(*this, m_state, bEnabled);
}

BOOL CTextButton::OnControlMouseMove(UINT, CPoint pt) {
    return PushButtonSteps::Move(*this, m_state, pt);
}

BOOL CTextButton::OnControlLButtonDown(UINT, CPoint pt) {
    return PushButtonSteps::Press(*this, m_state, pt);
}

BOOL CTextButton::OnControlLButtonUp(UINT, CPoint pt) {
    return PushButtonSteps::Release(*this, m_state, pt, true);
}

// ---- CIconButton ----

CIconButton::CIconButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                         BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE),
      m_state(PushStates::ForEnabled(bEnabled)), m_frameSize(8), m_pIconImage(nullptr), m_iconWidth(0),
      m_iconHeight(0), m_iconFrames(4), m_hoverTextColor(0xFFFFFFFF), m_pressedTextColor(0xFFFFFFFF),
      m_disabledTextColor(0xFF323232) {
    m_uAlign = DT_CENTER;
    SetTextColor(Gdiplus::Color(0xFFFFFFFF));
}

CIconButton::~CIconButton() {
    // The icon belongs to this button, unlike the skin in m_pImage, which is not deleted here.
    delete m_pIconImage;
}

void CIconButton::SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                                     Gdiplus::Color disabled) {
    SetTextColor(normal);
    m_hoverTextColor = hover;
    m_pressedTextColor = pressed;
    m_disabledTextColor = disabled;
}

BOOL CIconButton::SetIconImage(const wchar_t* file, int frames) {
    return LoadOwnedStrip(file, frames, m_pIconImage, m_iconWidth, m_iconHeight, m_iconFrames);
}

// Both rectangles are relative to the left edge of a slot. Of the icon rectangle only the left
// side is used, as the icon is centred vertically by its own height. The text rectangle applies to
// GDI+ text; GDI text is laid out over the whole slot.
void CIconButton::SetTextRect(CRect text, CRect icon) {
    m_rcText = text;
    m_rcIcon = icon;
}

void CIconButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        const int h = m_rect.Height();
        const Gdiplus::Color inks[4] = {m_clrText, m_hoverTextColor, m_pressedTextColor, m_disabledTextColor};
        HDC mem = m_hMemDC;
        {
            // The Graphics object lives in its own block so that it is destroyed before GDI draws
            // text on the same device context; GDI+ may hold back output until then, and the two
            // must not be mixed on one context.
            Gdiplus::Graphics g(mem);
            DrawStripSlots(g, *this, m_pImage, m_nFrameWidth, m_nFrameHeight, 4, m_frameSize);
            // Icon and text both depend on the title: a button without one shows only its skin.
            if (!m_strTitle.IsEmpty()) {
                // An icon strip with a single frame serves all four states; otherwise state i
                // takes frame i.
                for (int i = 0; i < 4; ++i)
                    DrawStripFrame(g, m_pIconImage, m_iconWidth, m_iconHeight, m_iconFrames == 1 ? 0 : i,
                                   SlotRect(*this, i).left + m_rcIcon.left, (h - m_iconHeight) / 2);
                if (!m_bGDIText) {
                    TitlePainter title(g, GetFontFamily(m_strFontName),
                                       static_cast<Gdiplus::REAL>(m_nFontWidth), m_nFontStyle,
                                       m_nRenderingHint);
                    for (int i = 0; i < 4; ++i) {
                        // The text is moved one pixel right and down from the given rectangle. For
                        // a slot starting at 100 and a text rectangle from 30 to 90, the box runs
                        // from 131 to 191.
                        const CRect box(SlotRect(*this, i).left + m_rcText.left + 1, m_rcText.top + 1,
                                        SlotRect(*this, i).left + m_rcText.left + 1 + m_rcText.Width(),
                                        m_rcText.top + 1 + m_rcText.Height());
                        title.Draw(m_strTitle, box, inks[i]);
                    }
                }
            }
        }
        if (!m_strTitle.IsEmpty() && m_bGDIText) {
            HFONT font = GetGDIFont();
            for (int i = 0; i < 4; ++i) {
                CRect box = SlotRect(*this, i);
                MRender::DrawTextW(mem, box, m_strTitle, ArgbToColorRef(inks[i]), font,
                                   m_uVAlign | DT_CENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
            }
        }
    }
    ShowSlot(*this, hdc, ClampSlot(m_state));
}

void CIconButton::SetControlEnabled(BOOL bEnabled) {
    MControlFont::SetControlEnabled(bEnabled);
    PushButtonSteps::Enable(*this, m_state, bEnabled);
}

BOOL CIconButton::OnControlMouseMove(UINT, CPoint pt) {
    // While the button is held down the cursor is left as it was, even if the pointer is dragged
    // off the button.
    if (m_bEnabled && m_state != kPushPressed)
        PushStates::ShowCursor(m_hCursor, m_rect.PtInRect(pt) ? IDC_HAND : IDC_ARROW);
    return PushButtonSteps::Move(*this, m_state, pt);
}

BOOL CIconButton::OnControlSetCursor(UINT, CPoint pt) {
    // GetCursor can return null, which would equal a null m_hCursor, so the handle itself is
    // tested as well. TRUE therefore means that the button's own cursor is already the current
    // one.
    return m_bEnabled && m_rect.PtInRect(pt) && ::GetCursor() == m_hCursor && m_hCursor;
}

BOOL CIconButton::OnControlLButtonDown(UINT, CPoint pt) {
    return PushButtonSteps::Press(*this, m_state, pt);
}

BOOL CIconButton::OnControlLButtonUp(UINT, CPoint pt) {
    return PushButtonSteps::Release(*this, m_state, pt);
}

BOOL CIconButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    return MControlFont::OnControlKeyDown(vk, nRepeat, nModifier);
}

// ---- CTimerButton ----

CTimerButton::CTimerButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                           BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE),
      m_state(PushStates::ForEnabled(bEnabled)), m_frameSize(4), m_startTick(0), m_refreshTick(0) {
    m_uAlign = DT_CENTER;
    m_bRunTimer = TRUE;
}

// TRUE means the button accepts the call, not that anything changed. The redraw is needed because
// the focus frame is painted into the stored pictures.
BOOL CTimerButton::SetControlFocus(BOOL bFocus) {
    if (!m_bEnabled)
        return FALSE;
    if (bFocus != m_bFocused) {
        m_bFocused = bFocus;
        UpdateControl(TRUE, FALSE);
    }
    return TRUE;
}

// Calling this with TRUE during a count starts it over at ten seconds. With FALSE it stops the
// count without sending a click. A disabled button ignores the call and reports its current flag.
BOOL CTimerButton::SetRun(BOOL bRun) {
    if (!m_bEnabled)
        return LoadShared(m_bTimerActive);
    // Zero stands for no number drawn yet: the timer compares with SecondsLeft + 1, which is at
    // least 1, so the next comparison finds a difference.
    StoreShared(m_refreshTick, static_cast<DWORD>(0));
    // The start time must be stored before the running flag. In the other order a timer tick in
    // between could measure from the old start, take the count as expired and send a click at
    // once.
    StoreShared(m_startTick, ::GetTickCount());
    StoreShared(m_bTimerActive, bRun ? TRUE : FALSE);
    UpdateControl(TRUE, FALSE);
    return bRun ? TRUE : FALSE;
}

BOOL CTimerButton::IsRunning() const {
    return LoadShared(m_bTimerActive);
}

namespace {
// Seconds left of a count started at `start`, never below 0 (a count with no tick after ten seconds).
int SecondsLeft(DWORD start) {
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 it
    // gives 0x200, that is 512 ms.
    const DWORD elapsed = ::GetTickCount() - start;
    // The number drops at each full second: 10 up to 999 ms, 9 from 1000 ms, 1 at 9999 ms and 0
    // from 10000 ms on. The first test also keeps the unsigned difference from going below zero.
    return elapsed >= kCountdownMs ? 0 : static_cast<int>(10 - elapsed / 1000);
}
} // namespace

CString CTimerButton::GetShownText() const {
    if (!LoadShared(m_bTimerActive))
        return m_strTitle;
    CString text;
    // A title of Send shows as Send(7s) 3200 ms into the count. The cast matters, as Format takes
    // variable arguments and needs a plain string pointer for %s.
    text.Format(L"%s(%ds)", static_cast<const wchar_t*>(m_strTitle), SecondsLeft(LoadShared(m_startTick)));
    return text;
}

void CTimerButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate) {
        const CString shown = GetShownText();
        // Records the number being drawn, so the timer does not ask for another rendering within
        // the same second.
        StoreShared(m_refreshTick, static_cast<DWORD>(SecondsLeft(LoadShared(m_startTick)) + 1));
        ButtonFace face = CentredFace(m_pImage, m_nFrameWidth, m_nFrameHeight, m_frameSize, shown,
                                      shown.IsEmpty() ? nullptr : GetFontFamily(m_strFontName), m_nFontWidth,
                                      m_nFontStyle, m_nRenderingHint, m_clrText);
        if (RenderButtonFace(*this, hdc, face) && m_bFocused) {
            Gdiplus::Graphics g(m_hMemDC);
            Gdiplus::Pen dotted(Gdiplus::Color(0xFE4CFF29), 1.0f);
            dotted.SetDashStyle(Gdiplus::DashStyleDot);
            const int w = m_rect.Width();
            const int h = m_rect.Height();
            // The dotted focus frame goes into all four pictures, so it stays visible when the
            // state changes. On a 100 by 30 button it runs from x = 6 to 94 and from y = 2 to 28.
            for (int i = 0; i < 4; ++i)
                g.DrawRectangle(&dotted, SlotRect(*this, i).left + 6, 2, w - 12, h - 4);
        }
    }
    ShowSlot(*this, hdc, ClampSlot(LoadShared(m_state)));
}

void CTimerButton::SetControlEnabled(BOOL bEnabled) {
    MControlFont::SetControlEnabled(bEnabled);
    PushButtonSteps::Enable(*this, m_state, bEnabled);
}

BOOL CTimerButton::OnControlTimer() {
    // A hidden button leaves before the time is checked: a count that runs out meanwhile ends, and
    // clicks, on the first tick after the button is visible again.
    if (!LoadShared(m_bTimerActive) || !LoadShared(m_bVisible))
        return FALSE;
    const DWORD elapsed = ::GetTickCount() - LoadShared(m_startTick);
    // The comparison is strict while SecondsLeft already reaches 0 at 10000 ms, so at exactly that
    // time the button still shows 0s and the run ends on a later tick.
    if (elapsed > kCountdownMs) {
        // Only the tick that itself ended the run clicks: never after a click or SetRun(FALSE) ended it.
        // The flag is cleared first, so a handler may start a new count.
        if (ExchangeShared(m_bTimerActive, static_cast<BOOL>(FALSE))) {
            // With the flag cleared GetShownText returns the bare title, so this redraw removes
            // the seconds.
            UpdateControl(TRUE, FALSE);
            SendMessageW(MNC_CLICKED, 0, 0);
        }
        return TRUE;
    }
    // The title changes once a second: only then is the button rendered again.
    const DWORD shown = static_cast<DWORD>(SecondsLeft(LoadShared(m_startTick)) + 1);
    // Seven seconds left is stored as 8 and none left as 1, which keeps a drawn 0 apart from the
    // reset value 0.
    if (ExchangeShared(m_refreshTick, shown) != shown)
        UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL CTimerButton::OnControlMouseMove(UINT, CPoint pt) {
    return PushButtonSteps::Move(*this, m_state, pt);
}

BOOL CTimerButton::OnControlLButtonDown(UINT, CPoint pt) {
    return PushButtonSteps::Press(*this, m_state, pt);
}

BOOL CTimerButton::OnControlLButtonUp(UINT, CPoint pt) {
    bool click = false;
    const bool inside = m_rect.PtInRect(pt) != FALSE;
    // A release ends the count only if the press began on this button and the pointer is still
    // inside. The test comes before Release, which is handed m_state and may change it.
    if (m_bEnabled && inside && LoadShared(m_state) == kPushPressed) {
        // The run ends before the click is told, so a handler's SetRun(TRUE) stands.
        if (ExchangeShared(m_bTimerActive, static_cast<BOOL>(FALSE)))
            UpdateControl(TRUE, FALSE);
    }
    return PushButtonSteps::Release(*this, m_state, pt, false, &click);
}

BOOL CTimerButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    return MControlFont::OnControlKeyDown(vk, nRepeat, nModifier);
}

// ---- CHelpButton ----

CHelpButton::CHelpButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                         BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE) {
    m_nImageCount = 1;
}

void CHelpButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate && PrepareSlots(*this, hdc, 1) && m_pImage) {
        Gdiplus::Graphics g(m_hMemDC);
        // The whole picture is the source here, not one frame of a strip, and it is drawn into the
        // single slot with no margin.
        MRender::DrawImageFrame(g, m_pImage, SlotRect(*this, 0), 0, 0, static_cast<int>(m_pImage->GetWidth()),
                                static_cast<int>(m_pImage->GetHeight()), 0);
    }
    ShowSlot(*this, hdc, 0);
}

// Hovering shows the title as a bubble, so a button without a title has nothing to show. TRUE is
// returned only while the pointer is over the button.
BOOL CHelpButton::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled || m_strTitle.IsEmpty() || !m_pManager)
        return FALSE;
    if (m_rect.PtInRect(pt)) {
        // The bubble is placed by screen coordinates, so the point 20 pixels in from the top left
        // corner is converted from the paint window's client area.
        POINT anchor = {m_rect.left + 20, m_rect.top};
        ::ClientToScreen(m_pManager->GetPaintWnd(), &anchor);
        m_pManager->SetAirBladderMsg(m_strTitle, anchor, AIRBLADDER_TYPE_BUTTON, AIRBLADDER_MODE_RIGHT_BELOW);
        m_pManager->ShowAirBladder(TRUE, static_cast<int>(m_uID));
        return TRUE;
    }
    // Id 0 hides any bubble; another id only the bubble it showed last.
    m_pManager->ShowAirBladder(FALSE, static_cast<int>(m_uID));
    return FALSE;
}

// ---- UpgradeButton ----

UpgradeButton::UpgradeButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                             BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE),
      m_state(PushStates::ForEnabled(bEnabled)), m_frameSize(8), m_upgradeStatus(0) {
    m_uAlign = DT_CENTER;
}

// Any status other than 0 shows the same badge; the number itself is not displayed.
void UpgradeButton::SetUpgradeStatus(int status) {
    if (status == m_upgradeStatus)
        return;
    m_upgradeStatus = status;
    UpdateControl(TRUE, FALSE);
}

void UpgradeButton::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate) {
        // A button exactly as large as a skin frame needs no stretching and passes -1 in place of
        // the 8 pixel margin. Both width and height have to match.
        const bool oneFrame = m_rect.Width() == m_nFrameWidth && m_rect.Height() == m_nFrameHeight;
        ButtonFace face = CentredFace(m_pImage, m_nFrameWidth, m_nFrameHeight, oneFrame ? -1 : 8, m_strTitle,
                                      nullptr, m_nFontWidth, m_nFontStyle, m_nRenderingHint, m_clrText);
        // Only one of the two fonts is set, and that choice decides how the title is drawn. With
        // an empty title neither is fetched.
        if (!m_strTitle.IsEmpty()) {
            if (m_bGDIText)
                face.gdiFont = GetGDIFont();
            else
                face.family = GetFontFamily(m_strFontName);
        }
        // The badge shows in both text modes: without it the default mode would never show an upgrade.
        if (RenderButtonFace(*this, hdc, face) && m_upgradeStatus != 0) {
            HFONT font = GetGDIFont();
            for (int i = 0; i < 4; ++i) {
                const CRect slot = SlotRect(*this, i);
                // A 16 by 16 box in the top right corner: for a slot ending at 100 it spans x from
                // 83 to 99. It is drawn after the face, so it lies over the skin, and it uses the
                // GDI font in both text modes.
                CRect badge(slot.right - 17, 1, slot.right - 1, 17);
                MRender::DrawTextW(m_hMemDC, badge, L"1", ArgbToColorRef(m_clrText), font,
                                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        }
    }
    ShowSlot(*this, hdc, ClampSlot(m_state));
}

void UpgradeButton::SetControlEnabled(BOOL bEnabled) {
    MControlFont::SetControlEnabled(bEnabled);
    PushButtonSteps::Enable(*this, m_state, bEnabled);
}

BOOL UpgradeButton::OnControlMouseMove(UINT, CPoint pt) {
    return PushButtonSteps::Move(*this, m_state, pt);
}

BOOL UpgradeButton::OnControlLButtonDown(UINT, CPoint pt) {
    return PushButtonSteps::Press(*this, m_state, pt);
}

BOOL UpgradeButton::OnControlLButtonUp(UINT, CPoint pt) {
    return PushButtonSteps::Release(*this, m_state, pt);
}

BOOL UpgradeButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    return MControlFont::OnControlKeyDown(vk, nRepeat, nModifier);
}

// ---- DownloadButton ----

DownloadButton::DownloadButton(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                               BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE),
      m_state(PushStates::ForEnabled(bEnabled)), m_frameSize(8), m_pIconImage(nullptr), m_iconWidth(0),
      m_iconHeight(0), m_iconFrames(4), m_progress(0) {
    m_uAlign = DT_CENTER;
}

DownloadButton::~DownloadButton() {
    delete m_pIconImage;
}

BOOL DownloadButton::SetIconImage(const wchar_t* file, int frames) {
    return LoadOwnedStrip(file, frames, m_pIconImage, m_iconWidth, m_iconHeight, m_iconFrames);
}

// The percentage is stored as given. Zero or less brings back the ordinary button, and above 100
// the bar stays full while the text shows the real number, such as 130%.
void DownloadButton::SetDownloadProcess(int percent) {
    if (percent == m_progress)
        return;
    m_progress = percent;
    UpdateControl(TRUE, FALSE);
}

void DownloadButton::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    // Without progress this is a normal four-state button; from 1 percent on, a bar takes its
    // place.
    if (m_progress <= 0) {
        if (!m_bUpdate) {
            ButtonFace face = CentredFace(m_pImage, m_nFrameWidth, m_nFrameHeight, m_frameSize, m_strTitle,
                                          m_strTitle.IsEmpty() ? nullptr : GetFontFamily(m_strFontName),
                                          m_nFontWidth, m_nFontStyle, m_nRenderingHint, m_clrText);
            RenderButtonFace(*this, hdc, face);
        }
        ShowSlot(*this, hdc, ClampSlot(m_state));
        return;
    }
    if (!m_bUpdate && PrepareSlots(*this, hdc, 1)) {
        Gdiplus::Graphics g(m_hMemDC);
        if (m_pImage) {
            MRender::DrawImageFrame(g, m_pImage, CRect(0, 0, w, h), 0, 0, m_nFrameWidth, m_nFrameHeight,
                                    m_frameSize);
            // Computed in 64 bits and capped at the control: any percentage above 100 is a full bar.
            const int bar =
                static_cast<int>(std::min<long long>(w, static_cast<long long>(w) * m_progress / 100));
            // The bar is the second frame of the skin, laid over the first one drawn across the
            // full width. On a 180 pixel button, 45 percent gives 180 * 45 / 100 = 81 pixels.
            MRender::DrawImageFrame(g, m_pImage, CRect(0, 0, bar, h), m_nFrameWidth, 0, m_nFrameWidth,
                                    m_nFrameHeight, m_frameSize);
        }
        CString text;
        // The percentage replaces the title while the bar is shown, and it is drawn even when
        // there is no skin.
        text.Format(L"%d%%", m_progress);
        TitlePainter title(g, GetFontFamily(m_strFontName), static_cast<Gdiplus::REAL>(m_nFontWidth),
                           m_nFontStyle, m_nRenderingHint);
        title.Draw(text, CRect(0, 0, w, h), m_clrText);
    }
    // Only one slot was prepared in this mode, so m_state must not choose the picture, although
    // the mouse handlers still keep it up to date.
    ShowSlot(*this, hdc, 0);
}

void DownloadButton::SetControlEnabled(BOOL bEnabled) {
    MControlFont::SetControlEnabled(bEnabled);
    PushButtonSteps::Enable(*this, m_state, bEnabled);
}

BOOL DownloadButton::OnControlMouseMove(UINT, CPoint pt) {
    return PushButtonSteps::Move(*this, m_state, pt);
}

BOOL DownloadButton::OnControlLButtonDown(UINT, CPoint pt) {
    return PushButtonSteps::Press(*this, m_state, pt);
}

BOOL DownloadButton::OnControlLButtonUp(UINT, CPoint pt) {
    return PushButtonSteps::Release(*this, m_state, pt);
}

BOOL DownloadButton::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    return MControlFont::OnControlKeyDown(vk, nRepeat, nModifier);
}

} // namespace DUI
