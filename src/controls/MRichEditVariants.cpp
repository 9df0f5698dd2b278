// The one-line forms of the rich edit: MEditEx and the login field CLogonEdit.

#include "MRichEdit.h"
#include "RetainedGraphics.h"
#include "RetainedSlots.h"
#include "TitlePainter.h"

namespace DUI {

namespace {

// ES_MULTILINE is absent, and ES_AUTOHSCROLL lets a long line scroll sideways as the caret moves.
constexpr LONG kOneLineStyle = WS_HSCROLL | ES_AUTOHSCROLL;
constexpr DWORD kLogonGrey = 0xFE898989;

} // namespace

// ---- MEditEx ----

MEditEx::MEditEx(MObject* pParent, UINT uID, CRect rc, const wchar_t* tipText, int bVisible, int bEnabled)
    : MRichEdit(pParent, uID, rc, tipText, bVisible, bEnabled) {
    // Set after the base constructor has run, so the style counts only for what reads it later.
    m_lWinStyle = kOneLineStyle;
}

MEditEx::~MEditEx() = default;

void MEditEx::SetControlRect(CRect rc) {
    // The rectangle is kept even without a host; the text rectangle is worked out only when there
    // is one to receive it.
    m_rect = rc;
    if (!m_pHost)
        return;
    const int inset = CentreOneLine(rc);
    // The same inset above and below centres the line: with an inset of 6, a field 30 high leaves
    // 18 for the text. Only the left and right paddings are added here.
    ApplyTextRect(CRect(rc.left + m_rcTextPadding.left, rc.top + inset, rc.right - m_rcTextPadding.right,
                        rc.bottom - inset),
                  TRUE, 0);
}

void MEditEx::DrawControl(HDC& hdc, CRect rcPaint) {
    DrawBackgroundAndText(hdc, rcPaint, m_rect.Width(), TRUE, 2, TRUE);
}

// ---- CLogonEdit ----

CLogonEdit::CLogonEdit(MObject* pParent, UINT uID, CRect rc, const wchar_t* tipText, int bVisible,
                       int bEnabled)
    : MRichEdit(pParent, uID, rc, tipText, bVisible, bEnabled) {
    m_lWinStyle = kOneLineStyle;
    m_nFontWidth = 16;
    // The left padding of 50 keeps the text clear of the icon, which Decorate draws from x 5.
    m_rcTextPadding = RECT{50, 16, 5, 5};
}

CLogonEdit::~CLogonEdit() = default;

void CLogonEdit::SetControlRect(CRect rc) {
    m_rect = rc;
    if (!m_pHost)
        return;
    // The paddings are stored as well as applied because Decorate places the label by them. A
    // field at (100, 200, 400, 250) with left 50 and right 5 gets the text rectangle (150, 214,
    // 395, 245).
    m_rcTextPadding.top = 14;
    m_rcTextPadding.bottom = 5;
    ApplyTextRect(
        CRect(rc.left + m_rcTextPadding.left, rc.top + 14, rc.right - m_rcTextPadding.right, rc.bottom - 5),
        TRUE, 0);
}

BOOL CLogonEdit::OnControlMouseMove(UINT, CPoint) {
    return FALSE;
}

// Icon, underline and label over the copy of what lies beneath the field.
void CLogonEdit::Decorate(Gdiplus::Graphics& g, int width, int height) {
    // The icon: the strip's first frame only.
    if (m_pIconImage && m_pIconImage->GetLastStatus() == Gdiplus::Ok && m_nIconFrameWidth > 0)
        g.DrawImage(m_pIconImage, Gdiplus::Rect(5, 16, m_nIconFrameWidth, m_nIconFrameHeight), 0, 0,
                    m_nIconFrameWidth, m_nIconFrameHeight, Gdiplus::UnitPixel);
    Gdiplus::Pen line{Gdiplus::Color(kLogonGrey), 1.0f};
    g.DrawLine(&line, 0, height - 1, width, height - 1);
    if (m_strTipText.IsEmpty())
        return;
    // An empty field shows the label at size 14 where the text would stand; once there is a title
    // it shrinks to 9 and moves to the top left corner.
    const bool filled = !m_strTitle.IsEmpty();
    TitlePainter painter(g, GetFontFamily(m_strFontName), filled ? 9 : 14, m_nFontStyle,
                         Gdiplus::TextRenderingHintClearTypeGridFit);
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    const int top = m_rcTextPadding.top;
    const int bottom = height - m_rcTextPadding.bottom;
    const float x = filled ? 2.0f : static_cast<float>(m_rcTextPadding.left);
    // Centres the 16 pixel label between the paddings: with height 50, top 14 and bottom padding
    // 5, bottom is 45 and y is 14 + 7 + 1 = 22.
    const float y = filled ? 0.0f : static_cast<float>(top + (bottom - top - 16) / 2 + 1);
    painter.Draw(m_strTipText, Gdiplus::RectF(x, y, static_cast<float>(width - 60), 16.0f),
                 Gdiplus::Color(kLogonGrey), Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
}

void CLogonEdit::DrawControl(HDC& hdc, CRect rcPaint) {
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    // The decoration is drawn again only when the picture is stale or missing. The services' text
    // is not part of it: it is painted straight onto hdc at each call, over the slot.
    if ((!m_bUpdate || !GetMemDC()) && PrepareSlots(*this, hdc, 1)) {
        RetainedGraphics canvas(GetMemDC(), m_hMemBitmap);
        Decorate(canvas.get(), width, height);
    }
    ShowSlot(*this, hdc, 0);
    DrawServicesText(hdc, rcPaint);
}

} // namespace DUI
