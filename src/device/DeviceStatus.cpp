/*
 * Draws a battery gauge, a clickable device picture and a title badge, each from a retained
 * picture that is remade when stale and otherwise just copied. The gauge's level, charge state and
 * animation counters go through interlocked calls, so setter, timer and paint may run on different
 * threads. The device picture keeps a normal and a shifted frame side by side, and the mouse state
 * chooses which one is shown. The badge may change its own width while painting and then waits for
 * the next paint.
 */
#include "MDeviceStatus.h"

#include <memory>

#include "DeviceDrawing.h"
#include "lists/DrawnFace.h"
#include "MRender.h"
#include "PaintManager.h"

namespace DUI {

namespace {

// Exchanging 0 for 0 never changes the value, so this is an atomic read with a full memory
// barrier. The const_cast is there because the API takes a non-const pointer.
LONG Read(const volatile LONG& value) {
    return ::InterlockedCompareExchange(const_cast<volatile LONG*>(&value), 0, 0);
}

} // namespace

// ---- BatteryCtrl ----

BatteryCtrl::BatteryCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_levelImage(nullptr), m_levelImageWidth(0),
      m_levelImageHeight(0), m_chargeImage(nullptr), m_chargeImageWidth(0), m_chargeImageHeight(0), m_level(100),
      m_chargeState(0), m_animLevel(0), m_tickCount(0), m_ticksPerStep(5), m_ownedShell(nullptr) {
    // The timer flags are on from the start; OnControlTimer itself does nothing until the device
    // is charging.
    m_bRunTimer = TRUE;
    m_bTimerActive = TRUE;
    m_nFontWidth = 14;
}

BatteryCtrl::~BatteryCtrl() {
    // m_pImage is a second pointer to the owned shell, so it is cleared before the delete and the
    // base class is not left with a dangling one. An image set from elsewhere is left alone.
    if (m_pImage == m_ownedShell)
        m_pImage = nullptr;
    delete m_ownedShell;
    delete m_levelImage;
    delete m_chargeImage;
}

void BatteryCtrl::InitControl(PaintManager*) {}

// The frame count is ignored, as the shell is one picture. A failed load still drops the old
// shell: the size becomes (0, 0) and DrawControl leaves the shell out.
BOOL BatteryCtrl::SetImage(const wchar_t* file, int) {
    Gdiplus::Image* shell = LoadSkinImage(file);
    if (m_pImage == m_ownedShell)
        m_pImage = nullptr;
    delete m_ownedShell;
    m_ownedShell = shell;
    m_pImage = shell;
    const CSize size = ImageSize(shell);
    m_nFrameWidth = size.cx;
    m_nFrameHeight = size.cy;
    m_nImageCount = 1;
    return shell != nullptr;
}

// Either image may end up null; the paint then leaves that part out.
int BatteryCtrl::SetBatteryIcon(CString segmentFile, CString chargeFile) {
    ReplaceImage(m_levelImage, m_levelImageWidth, m_levelImageHeight, LoadSkinImage(segmentFile));
    ReplaceImage(m_chargeImage, m_chargeImageWidth, m_chargeImageHeight, LoadSkinImage(chargeFile));
    return 1;
}

void BatteryCtrl::SetBatteryInfo(int level, int chargeState) {
    // Repeated reports of the same values cause no redraw.
    if (Read(m_level) == level && Read(m_chargeState) == chargeState)
        return;
    ::InterlockedExchange(&m_level, level);
    ::InterlockedExchange(&m_chargeState, chargeState);
    UpdateControl(TRUE, FALSE);
}

void BatteryCtrl::DrawControl(HDC& hdc, CRect) {
    DrawRetained(*this, hdc, [this](HDC memory) {
        Gdiplus::Graphics g(memory);
        if (m_pImage && m_nFrameWidth > 0 && m_nFrameHeight > 0)
            g.DrawImage(m_pImage, Gdiplus::Rect(0, 0, m_nFrameWidth, m_nFrameHeight), 0, 0, m_nFrameWidth,
                        m_nFrameHeight, Gdiplus::UnitPixel);
        // While charging the segments follow the animation, otherwise the level.
        const bool charging = Read(m_chargeState) == 1;
        DrawLevelSegments(g, m_levelImage, charging ? Read(m_animLevel) : Read(m_level), Gdiplus::PointF(0, 0));
        // The icon stands 1 px right of the shell, centred in height: 12 px high in a 20 px
        // control, it starts at y = 4.
        if (charging && m_chargeImage)
            g.DrawImage(m_chargeImage, m_nFrameWidth + 1,
                        static_cast<int>((m_rect.Height() - m_chargeImageHeight) * 0.5), m_chargeImageWidth,
                        m_chargeImageHeight);
    });
}

BOOL BatteryCtrl::OnControlTimer() {
    if (!m_bTimerActive || !m_bVisible || Read(m_chargeState) != 1)
        return FALSE;
    // With m_ticksPerStep at 5, four ticks just count and the fifth moves the animation.
    if (::InterlockedIncrement(&m_tickCount) < m_ticksPerStep)
        return TRUE;
    ::InterlockedExchange(&m_tickCount, 0);
    // The animation climbs by 2 and restarts before reaching the level: at level 50 it runs 0, 2,
    // up to 48, then 0 again. On screen that is the red bar up to 24, then two segments.
    LONG next = Read(m_animLevel) + 2;
    if (next >= Read(m_level))
        next = 0;
    ::InterlockedExchange(&m_animLevel, next);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

// ---- CDeviceCtrl ----

CDeviceCtrl::CDeviceCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, BOOL bEnabled)
    : MControlFont(pParent, uID, rc, L"", bVisible, bEnabled, TRUE), m_backColor(0x3CFFFFFF), m_deviceStatus(0),
      m_showMode(0), m_mouseState(0), m_ownedPicture(nullptr) {
    SetTextColor(Gdiplus::Color(0xFFFFFFFF));
}

CDeviceCtrl::~CDeviceCtrl() {
    if (m_pImage == m_ownedPicture)
        m_pImage = nullptr;
    delete m_ownedPicture;
}

BOOL CDeviceCtrl::SetImage(const wchar_t* file, int nFrames) {
    // Checked before anything is released, since the frame width is divided by this count below.
    if (nFrames < 1)
        return FALSE;
    if (m_pImage == m_ownedPicture)
        m_pImage = nullptr;
    delete m_ownedPicture;
    m_ownedPicture = LoadImageFile(file);
    // The old picture is already gone here. The frame size keeps its old values, which does no
    // harm because DrawFrame tests m_pImage first.
    if (!m_ownedPicture)
        return FALSE;
    m_pImage = m_ownedPicture;
    const CSize size = ImageSize(m_pImage);
    m_nImageCount = nFrames;
    m_nFrameWidth = size.cx / nFrames;
    m_nFrameHeight = size.cy;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void CDeviceCtrl::SetBackColor(Gdiplus::Color color) {
    m_backColor = color;
}

void CDeviceCtrl::SetDeviceStatus(int status) {
    m_deviceStatus = status;
    UpdateControl(TRUE, FALSE);
}

void CDeviceCtrl::SetShowMode(int mode) {
    if (mode == m_showMode)
        return;
    m_showMode = mode;
    UpdateControl(TRUE, FALSE);
}

// Draws one complete state into the slot that starts at x0. The offset moves picture and title but
// not the background, which gives the pressed look.
void CDeviceCtrl::DrawFrame(Gdiplus::Graphics& g, int x0, int offset) {
    const int W = m_rect.Width();
    const int H = m_rect.Height();
    if (m_showMode == 1) {
        Gdiplus::SolidBrush back(m_backColor);
        g.FillRectangle(&back, x0, 0, W, H);
    }
    const int pw = m_nFrameWidth;
    const int ph = m_nFrameHeight;
    auto picture = [&](int x, int y) {
        if (m_pImage && pw > 0 && ph > 0)
            g.DrawImage(m_pImage, Gdiplus::Rect(x0 + x + offset, y + offset, pw, ph), 0, 0, pw, ph,
                        Gdiplus::UnitPixel);
    };
    // Without a title no room is reserved for text, and the picture is centred in either mode.
    if (m_strTitle.IsEmpty()) {
        picture((W - pw) / 2, (H - ph) / 2);
        return;
    }
    const bool connected = m_deviceStatus != 0;
    const Gdiplus::Color grey(m_showMode == 1 ? 0xFFC8C8C8 : 0xFF808080);
    const Gdiplus::Color color = connected ? m_clrText : grey;
    Gdiplus::FontFamily* family = GetFontFamily(m_strFontName);
    g.SetTextRenderingHint(m_nRenderingHint);
    if (m_showMode == 1) {
        picture(5, 0);
        DrawBoxText(g, m_strTitle, family, static_cast<float>(m_nFontWidth), m_nFontStyle,
                    Gdiplus::RectF(static_cast<float>(x0 + 238 + offset), static_cast<float>(60 + offset), 190, 30),
                    Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter, color);
    } else {
        // The title's 30 px are taken off before centring: with H = 200 and a picture 100 high,
        // the picture starts at y = 35 and the title box at 165.
        picture((W - pw) / 2, (H - ph - 30) / 2);
        DrawBoxText(g, m_strTitle, family, static_cast<float>(m_nFontWidth), m_nFontStyle,
                    Gdiplus::RectF(static_cast<float>(x0 + offset), static_cast<float>(H - 35 + offset),
                                   static_cast<float>(W), 30),
                    Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter, color);
    }
}

void CDeviceCtrl::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate) {
        // Two frames side by side: normal at 0, hovered or pressed (1 px right and down) at W.
        if (!PrepareSlots(*this, hdc, 2))
            return;
        HDC memory = GetMemDC();
        Gdiplus::Graphics g(memory);
        DrawFrame(g, 0, 0);
        DrawFrame(g, m_rect.Width(), 1);
    }
    ShowSlot(*this, hdc, m_mouseState != 0 ? 1 : 0);
}

BOOL CDeviceCtrl::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled || m_deviceStatus == 0)
        return FALSE;
    // A press outlasts moves: state 2 is not turned back into hover here.
    if (m_mouseState != 2)
        ChangeFaceState(*this, m_mouseState, m_rect.PtInRect(pt) ? 1 : 0);
    return TRUE;
}

BOOL CDeviceCtrl::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || m_deviceStatus == 0)
        return FALSE;
    if (m_rect.PtInRect(pt)) {
        const int before = m_mouseState;
        m_mouseState = 2;
        // The state is set before the parent is told, so its handler sees the control as pressed.
        // The handler must not delete the control, which is still used afterwards.
        SendMessageW(MNC_PRESSED, 0, 0);
        // The mouse handlers pass FALSE where the setters pass TRUE: both frames are already
        // drawn, and only the choice between them changes.
        if (before != 2)
            UpdateControl(FALSE, FALSE);
    }
    return TRUE;
}

BOOL CDeviceCtrl::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled || m_deviceStatus == 0)
        return FALSE;
    if (m_rect.PtInRect(pt)) {
        const int before = m_mouseState;
        m_mouseState = 0;
        SendMessageW(MNC_CLICKED, 0, 0);
        if (before != 0)
            UpdateControl(FALSE, FALSE);
    }
    return TRUE;
}

// ---- CDeviceState ----

CDeviceState::CDeviceState(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                           BOOL bEnabled)
    : MControlFont(pParent, uID, rc, title, bVisible, bEnabled, TRUE) {}

CDeviceState::~CDeviceState() = default;

void CDeviceState::DrawControl(HDC& hdc, CRect) {
    if (!m_bUpdate && m_bGDIText && !m_strTitle.IsEmpty()) {
        // The badge fits its width to the title first; the paint that moves its edge draws nothing.
        CRect measured(0, 0, 200, m_rect.Height());
        MRender::DrawTextW(hdc, measured, m_strTitle, 0, GetGDIFont(),
                           DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
        // The title is drawn centred, so the extra 30 px leave 15 on each side: a 70 px text makes
        // a 100 px badge.
        const int width = measured.Width() + 30;
        if (m_rect.Width() != width) {
            CRect dirty = m_rect;
            m_rect.right = m_rect.left + width;
            // Covers the old and the new rectangle, so a badge that shrinks also has the strip it
            // leaves repainted.
            dirty.UnionRect(&dirty, &m_rect);
            // Keeps the picture stale, so the next paint measures again, finds the width matching
            // and draws.
            m_bUpdate = FALSE;
            if (m_pManager)
                m_pManager->InvalidateRect(dirty, FALSE);
            return;
        }
    }
    DrawRetained(*this, hdc, [this](HDC memory) {
        const int W = m_rect.Width();
        const int H = m_rect.Height();
        {
            // The inner scope destroys the Graphics object before GDI writes to the same DC,
            // because GDI+ may hold back its output until then.
            Gdiplus::Graphics g(memory);
            DrawStripFrameStretched(g, m_pImage, m_nFrameWidth, m_nFrameHeight, 0, CRect(0, 0, W, H));
            if (!m_bGDIText && !m_strTitle.IsEmpty()) {
                g.SetTextRenderingHint(m_nRenderingHint);
                DrawBoxText(g, m_strTitle, GetFontFamily(m_strFontName), static_cast<float>(m_nFontWidth),
                            m_nFontStyle, Gdiplus::RectF(0, 0, static_cast<float>(W), static_cast<float>(H)),
                            Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter, m_clrText);
            }
        }
        if (m_bGDIText && !m_strTitle.IsEmpty()) {
            CRect box(0, 0, W, H);
            // GDI text has no alpha, so just the three colour channels of m_clrText are used.
            const COLORREF color = RGB(m_clrText.GetR(), m_clrText.GetG(), m_clrText.GetB());
            MRender::DrawTextW(memory, box, m_strTitle, color, GetGDIFont(),
                               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
        }
    });
}

} // namespace DUI
