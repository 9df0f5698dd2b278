/*
 * Draws the gallery's controls into retained memory bitmaps and turns mouse input into
 * notifications. While m_bUpdate is false, a control's DrawControl renders its state frames side
 * by side; later calls just copy one frame to the window. Mouse handlers change the hot and
 * pressed flags and ask for a repaint, so a hover or a press selects another frame instead of
 * rendering text again. Rows pass the wheel on to their ScrollingPanel, which draws its children
 * through a shifted viewport and its scroll bars unshifted on top.
 */
#include "GalleryControls.h"

#include "GallerySkins.h"
#include "MCodes.h"
#include "MRender.h"
#include "PaintManager.h"

namespace Gallery {

namespace {

// The retained bitmap starts as a copy of what lies under the control, so that its edges blend in.
void CopyBackground(HDC target, HDC memory, const CRect& rect, int frames) {
    // Frame i starts at x = i * width, so a control 100 pixels wide with 4 frames gets copies at
    // 0, 100, 200 and 300. The memory bitmap must already be frames * width wide.
    for (int i = 0; i < frames; ++i)
        ::BitBlt(memory, i * rect.Width(), 0, rect.Width(), rect.Height(), target, rect.left, rect.top,
                 SRCCOPY);
}

void DrawText(Gdiplus::Graphics& g, Gdiplus::FontFamily* family, int size, Gdiplus::FontStyle style,
              const CString& text, const Gdiplus::RectF& box, Gdiplus::Color color,
              Gdiplus::StringAlignment align) {
    // A missing font family or an empty text draws nothing. A button titled L"" therefore shows
    // its skin alone.
    if (!family || text.IsEmpty())
        return;
    // UnitPixel makes the size a pixel height, so the text keeps its proportion to boxes that are
    // laid out in pixels.
    Gdiplus::Font font(family, static_cast<Gdiplus::REAL>(size), style, Gdiplus::UnitPixel);
    // Without wrapping, a text too long for its box stays on one line and ends in an ellipsis.
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
    format.SetAlignment(align);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    Gdiplus::SolidBrush brush(color);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g.DrawString(text, text.GetLength(), &font, box, &format, &brush);
}

// The whole value is compared, not a bit: DT_CENTER | DT_VCENTER is neither constant and would
// give Near, as DT_LEFT does.
Gdiplus::StringAlignment ToStringAlignment(UINT align) {
    if (align == DT_CENTER)
        return Gdiplus::StringAlignmentCenter;
    if (align == DT_RIGHT)
        return Gdiplus::StringAlignmentFar;
    return Gdiplus::StringAlignmentNear;
}

} // namespace

// ---- Label ----

Label::Label(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* text, const wchar_t* face, int size,
             Gdiplus::Color color, UINT align)
    : DUI::MControlFont(parent, id, rc, text, TRUE, TRUE, FALSE) {
    // The face is only a name here. DrawControl looks the family up by it when m_pFontFamily is
    // null, and DrawText takes m_nFontWidth as the font's pixel size.
    m_strFontName = face;
    m_nFontWidth = size;
    m_clrText = color;
    m_uAlign = align;
}

void Label::SetText(const wchar_t* text) {
    // The text is part of the rendered bitmap, hence the TRUE below; hover and press changes pass
    // FALSE because their frames exist already.
    SetTitle(text);
    UpdateControl(TRUE, FALSE);
}

void Label::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (!m_bUpdate) {
        UpdateMemDC(hdc, w, h);
        if (!m_hMemDC)
            return;
        CopyBackground(hdc, m_hMemDC, m_rect, 1);
        Gdiplus::Graphics g(m_hMemDC);
        DrawText(g, m_pFontFamily ? m_pFontFamily : GetFontFamily(m_strFontName), m_nFontWidth,
                 Gdiplus::FontStyleRegular, m_strTitle, Gdiplus::RectF(0, 0, float(w), float(h)), m_clrText,
                 ToStringAlignment(m_uAlign));
    }
    // The copy runs on every call, also when the rendering above was skipped.
    if (m_hMemDC)
        ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0, SRCCOPY);
}

// ---- Button ----

Button::Button(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* title)
    : DUI::MControlFont(parent, id, rc, title) {
    m_strFontName = L"Open Sans Semibold";
    m_nFontWidth = 14;
    m_clrText = Gdiplus::Color(255, 255, 255, 255);
}

// Disabled wins over everything else. A held button shows the pressed frame only while the pointer
// is over it: with m_pressed set and m_hot clear the result is 0, the normal frame.
int Button::CurrentFrame() const {
    if (!m_bEnabled)
        return 3;
    if (m_pressed && m_hot)
        return 2;
    return m_hot ? 1 : 0;
}

void Button::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (!m_bUpdate) {
        // One bitmap holds all four frames. For a button 28 pixels wide it is 112 wide, and the
        // frames start at 0, 28, 56 and 84.
        UpdateMemDC(hdc, w * 4, h);
        if (!m_hMemDC)
            return;
        CopyBackground(hdc, m_hMemDC, m_rect, 4);
        Gdiplus::Graphics g(m_hMemDC);
        // Whole source pixels only: a stretched piece must not blend in the neighbouring frame's edge.
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        Gdiplus::FontFamily* family = m_pFontFamily ? m_pFontFamily : GetFontFamily(m_strFontName);
        for (int i = 0; i < 4; ++i) {
            // Stays unused when there is no image or the strip has no frame i; the title is still
            // drawn, over the copied background.
            CRect frameRect;
            if (m_pImage && DUI::MRender::GetFrameRect(m_pImage, m_nImageCount, i, frameRect))
                DUI::MRender::DrawImageFrame(g, m_pImage, CRect(i * w, 0, (i + 1) * w, h), frameRect.left,
                                             frameRect.top, frameRect.Width(), frameRect.Height(), 8);
            // The disabled frame has its own text colour, whatever m_clrText holds.
            const Gdiplus::Color text = i == 3 ? Gdiplus::Color(255, 0xF4, 0xF6, 0xFA) : m_clrText;
            // The pressed frame moves the title down one pixel, which makes the button seem to
            // sink.
            const float dy = i == 2 ? 1.0f : 0.0f;
            DrawText(g, family, m_nFontWidth, Gdiplus::FontStyleRegular, m_strTitle,
                     Gdiplus::RectF(float(i * w), dy, float(w), float(h)), text,
                     Gdiplus::StringAlignmentCenter);
        }
    }
    if (m_hMemDC)
        ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, CurrentFrame() * w, 0, SRCCOPY);
}

void Button::SetControlEnabled(BOOL bEnabled) {
    DUI::MControlFont::SetControlEnabled(bEnabled);
    m_bEnabled = bEnabled;
    // Dropping a press in progress means that the release that follows finds m_pressed false and
    // sends no click, and that a button enabled again starts in its normal frame.
    m_hot = m_pressed = false;
}

void Button::SetHot(bool hot) {
    // Mouse moves arrive in quick succession; only a real change of state may cost a repaint.
    if (hot == m_hot)
        return;
    m_hot = hot;
    UpdateControl(FALSE, FALSE);
}

BOOL Button::OnControlMouseMove(UINT, CPoint pt) {
    // A disabled button is never hot. m_pressed is left alone here, so dragging off and back on
    // during a press returns to the pressed frame.
    SetHot(m_bEnabled && m_rect.PtInRect(pt));
    return m_hot;
}

BOOL Button::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    m_pressed = true;
    // A press can come without a move before it. CurrentFrame needs both flags to choose the
    // pressed frame.
    m_hot = true;
    UpdateControl(FALSE, FALSE);
    SendMessageW(DUI::MNC_PRESSED, 0, 0);
    return TRUE;
}

BOOL Button::OnControlLButtonUp(UINT, CPoint pt) {
    // A release without a press that began on this button is not handled and sends nothing.
    if (!m_pressed)
        return FALSE;
    // The flags are settled before the notification goes out, so a handler meets the button at
    // rest. A release outside the button still returns TRUE but does not click.
    m_pressed = false;
    m_hot = m_rect.PtInRect(pt) != FALSE;
    UpdateControl(FALSE, FALSE);
    if (m_hot)
        SendMessageW(DUI::MNC_CLICKED, 0, 0);
    return TRUE;
}

// ---- Header ----

Header::Header(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* title, const wchar_t* subtitle)
    : DUI::MControlFont(parent, id, rc, title, TRUE, TRUE, FALSE), m_subtitle(subtitle) {}

void Header::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (!m_bUpdate) {
        UpdateMemDC(hdc, w, h);
        if (!m_hMemDC)
            return;
        CopyBackground(hdc, m_hMemDC, m_rect, 1);
        Gdiplus::Graphics g(m_hMemDC);
        Gdiplus::LinearGradientBrush band(Gdiplus::Point(0, 0), Gdiplus::Point(w, 0),
                                          Gdiplus::Color(255, 0x1B, 0x26, 0x3E),
                                          Gdiplus::Color(255, 0x2B, 0x4C, 0x86));
        // Rounded top corners that follow the window's back; square bottom corners.
        Gdiplus::GraphicsPath path;
        const float r = 12;
        // Each arc is a quarter of a 24 by 24 box, which gives corners of radius 12. GDI+ joins
        // the arcs and the bottom line with straight edges, and CloseFigure adds the left side.
        path.AddArc(0.0f, 0.0f, 2 * r, 2 * r, 180, 90);
        path.AddArc(w - 2 * r, 0.0f, 2 * r, 2 * r, 270, 90);
        path.AddLine(float(w), float(h), 0.0f, float(h));
        path.CloseFigure();
        // Outside the path the copied background remains visible, which is what rounds the
        // corners.
        g.FillPath(&band, &path);
        // The manager's families, valid while the manager lives.
        Gdiplus::FontFamily* bold = m_pManager ? m_pManager->FindTempFont(L"Open Sans Semibold") : nullptr;
        Gdiplus::FontFamily* light = m_pManager ? m_pManager->FindTempFont(L"Open Sans") : nullptr;
        // The title starts at x = 24 and the subtitle at x = 190, so a title wider than 166 pixels
        // would run into the subtitle. If a family is not found, its text is left out.
        DrawText(g, bold, 20, Gdiplus::FontStyleRegular, m_strTitle, Gdiplus::RectF(24, 0, 300, float(h)),
                 Gdiplus::Color(255, 255, 255, 255), Gdiplus::StringAlignmentNear);
        DrawText(g, light, 13, Gdiplus::FontStyleRegular, m_subtitle, Gdiplus::RectF(190, 2, 420, float(h)),
                 Gdiplus::Color(255, 0xA9, 0xBB, 0xD9), Gdiplus::StringAlignmentNear);
    }
    if (m_hMemDC)
        ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0, SRCCOPY);
}

// ---- Row ----

Row::Row(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* text, Gdiplus::Color swatch)
    : DUI::MControlFont(parent, id, rc, text), m_swatch(swatch) {
    m_strFontName = L"Open Sans";
    m_nFontWidth = 13;
    m_clrText = Gdiplus::Color(255, 0x2A, 0x33, 0x45);
}

void Row::DrawControl(HDC& hdc, CRect) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (!m_bUpdate) {
        // Two frames: the plain row at x = 0 and the hovered one at x = w.
        UpdateMemDC(hdc, w * 2, h);
        if (!m_hMemDC)
            return;
        // A row may first be drawn outside the visible part of its panel: it paints its own background
        // instead of copying what lies under it there.
        Gdiplus::Graphics g(m_hMemDC);
        Gdiplus::SolidBrush back(Gdiplus::Color(255, 255, 255, 255));
        g.FillRectangle(&back, 0, 0, w * 2, h);
        Gdiplus::FontFamily* family = m_pFontFamily ? m_pFontFamily : GetFontFamily(m_strFontName);
        for (int i = 0; i < 2; ++i) {
            const float x = float(i * w);
            if (i == 1)
                FillRoundRect(g, Gdiplus::Color(255, 0xE3, 0xEA, 0xF7), x + 2, 2, w - 4.0f, h - 4.0f, 5);
            // The 16-pixel swatch is centred vertically: a row 30 high puts it at y = 7.
            FillRoundRect(g, m_swatch, x + 10, (h - 16) / 2.0f, 16, 16, 4);
            // The text box runs from 36 to w - 8, clear of the swatch on the left and with a
            // margin on the right. In a row 200 wide that is 36 to 192.
            DrawText(g, family, m_nFontWidth, Gdiplus::FontStyleRegular, m_strTitle,
                     Gdiplus::RectF(x + 36, 0, w - 44.0f, float(h)), m_clrText, Gdiplus::StringAlignmentNear);
        }
    }
    if (m_hMemDC)
        ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, m_hot ? w : 0, 0, SRCCOPY);
}

BOOL Row::OnControlMouseMove(UINT, CPoint pt) {
    const bool hot = m_rect.PtInRect(pt) != FALSE;
    // Repaints only when the pointer enters or leaves, not on each move inside the row.
    if (hot != m_hot) {
        m_hot = hot;
        UpdateControl(FALSE, FALSE);
    }
    return m_hot;
}

BOOL Row::OnControlLButtonUp(UINT, CPoint pt) {
    // Rows keep no pressed state, so the place of the release alone decides whether a click is
    // sent.
    if (m_rect.PtInRect(pt))
        SendMessageW(DUI::MNC_CLICKED, 0, 0);
    return TRUE;
}

BOOL Row::OnControlScroll(int nCount, UINT nDirection, CPoint pt) {
    // Under any other kind of parent the cast gives null and the wheel is reported as not handled.
    auto* panel = dynamic_cast<ScrollingPanel*>(m_pParent);
    return panel ? panel->ScrollContent(nCount, nDirection, pt) : FALSE;
}

// ---- ScrollingPanel ----

ScrollingPanel::ScrollingPanel(DUI::MObject* parent, UINT id, CRect rc) : DUI::MPanel(parent, id, rc) {}

BOOL ScrollingPanel::DrawSubControls(HDC& hdc, CRect rcPaint) {
    // The offsets are read once, so that all children and the paint rectangle shift by the same
    // amount.
    const int dx = static_cast<int>(GetHorizontalContentOffset());
    const int dy = static_cast<int>(GetVerticalContentOffset());
    std::vector<DUI::MControl*> bars;
    // Saves clip region and viewport origin together. The clip is set before the origin moves
    // because m_rect is in unshifted coordinates.
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    // The offset is applied to the existing origin, which keeps a shift the caller may have set.
    // With dy = 120, a child at y = 300 appears at 180.
    POINT origin;
    ::GetViewportOrgEx(hdc, &origin);
    ::SetViewportOrgEx(hdc, origin.x - dx, origin.y - dy, nullptr);
    // Children compare against their own unscrolled coordinates, so the paint rectangle moves the
    // opposite way: a top of 100 becomes 220 when dy is 120.
    CRect shifted = rcPaint;
    shifted.OffsetRect(dx, dy);
    EnterCriticalSection(&m_csControls);
    for (DUI::MControl* child : m_controls) {
        const UINT id = child->GetControlID();
        // Scroll bars are set aside; drawn in this loop they would scroll away with the content.
        if (id == DUI::MID_VSCROLL || id == DUI::MID_HSCROLL)
            bars.push_back(child);
        else if (child->IsVisible())
            child->Draw(hdc, shifted);
    }
    LeaveCriticalSection(&m_csControls);
    ::RestoreDC(hdc, saved);
    // With the original origin and clip back in place, the bars are drawn at their fixed position
    // and above the children.
    for (DUI::MControl* bar : bars) {
        if (bar->IsVisible())
            bar->Draw(hdc, rcPaint);
    }
    return TRUE;
}

} // namespace Gallery
