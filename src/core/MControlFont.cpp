/*
 * Holds a control's caption, font choice, text colour, alignment and image strip, and supplies the
 * GDI and GDI+ objects derived from them. The GDI font is built on first request and kept;
 * SetFont, SetFontName and SetFontWidth drop it so that the next GetGDIFont picks up the new
 * values. Title, alignment and image changes ask the parent to repaint if the control is visible,
 * while font and colour changes request no repaint. Loading an image or finding a font family
 * needs a manager.
 */
#include "MControlFont.h"

#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"

namespace DUI {

// Members initialise in their declaration order in the class, so m_clrText must be declared before
// m_pTextBrush, which is built from it. The starting colour is opaque white.
MControlFont::MControlFont(MObject* pParent, UINT uID, CRect rc, const wchar_t* title, BOOL bVisible,
                           BOOL bEnabled, BOOL bResponse)
    : MControl(pParent, uID, rc, bVisible, bEnabled, bResponse), m_strTitle(title),
      m_strFontName(Manager::GetFontName()), m_nFontWidth(Manager::m_fontwidth), m_clrText(0xFFFFFFFF),
      m_pTextBrush(new Gdiplus::SolidBrush(m_clrText)), m_nFontStyle(Gdiplus::FontStyleRegular),
      m_pFontFamily(nullptr), m_uAlign(DT_LEFT), m_uVAlign(DT_VCENTER),
      m_nRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit), m_hFont(nullptr), m_bGDIText(FALSE),
      m_pImage(nullptr), m_nFrameWidth(0), m_nFrameHeight(0), m_nImageCount(4) {}

// m_pImage is left alone because it is only borrowed from the manager's image record.
MControlFont::~MControlFont() {
    ClearGDIFont();
    delete m_pTextBrush;
    delete m_pFontFamily;
}

// --- virtual operations ---

void MControlFont::SetTextFont(CString face) {
    m_strFontName = face;
}

void MControlFont::SetTextColor(Gdiplus::Color color) {
    // The brush is replaced, so a pointer to it taken before this call must not be used
    // afterwards.
    delete m_pTextBrush;
    m_clrText = color;
    m_pTextBrush = new Gdiplus::SolidBrush(m_clrText);
}

namespace {

// Takes the strip of a cache record into the control's fields; FALSE when there is no record.
BOOL TakeStrip(const ImgResInfo* info, int nFrames, Gdiplus::Image*& image, int& frameWidth, int& frameHeight,
               int& count) {
    // Without a record the outputs stay untouched, so a failed SetImage keeps the previous strip
    // and its frame sizes.
    if (!info)
        return FALSE;
    count = nFrames;
    image = info->pImage;
    frameWidth = info->nFrameWidth;
    frameHeight = info->nHeight;
    return TRUE;
}

} // namespace

BOOL MControlFont::SetImage(UINT resId, CString type, int nFrames) {
    if (!m_pManager || nFrames < 1)
        return FALSE;
    ImgResInfo* info = m_pManager->AddImgResInfo(resId, type, nFrames, TRUE);
    if (!TakeStrip(info, nFrames, m_pImage, m_nFrameWidth, m_nFrameHeight, m_nImageCount))
        return FALSE;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
    return TRUE;
}

BOOL MControlFont::SetImage(const wchar_t* file, int nFrames) {
    if (!m_pManager || nFrames < 1)
        return FALSE;
    ImgResInfo* info = m_pManager->AddImgResInfo(file, nFrames);
    if (!TakeStrip(info, nFrames, m_pImage, m_nFrameWidth, m_nFrameHeight, m_nImageCount))
        return FALSE;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
    return TRUE;
}

void MControlFont::SetControlTitle(const wchar_t* title) {
    m_strTitle = title;
}

CString MControlFont::GetControlTitle() {
    return m_strTitle;
}

// --- title and font ---

void MControlFont::SetTitle(const wchar_t* title) {
    ClearGDIFont();
    // Goes through the virtual setter, as GetTitle goes through the virtual getter, so an override
    // of the pair decides where the text lives.
    SetControlTitle(title);
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
}

CString MControlFont::GetTitle() {
    return GetControlTitle();
}

void MControlFont::SetFont(const wchar_t* face, int size, Gdiplus::FontStyle style) {
    m_strFontName = face;
    m_nFontWidth = size;
    m_nFontStyle = style;
    ClearGDIFont();
}

void MControlFont::SetFontName(CString face) {
    m_strFontName = face;
    ClearGDIFont();
}

void MControlFont::SetFontWidth(int size) {
    m_nFontWidth = size;
    ClearGDIFont();
}

// --- alignment ---

void MControlFont::SetAlignment(UINT h) {
    SetAlignment(h, m_uVAlign);
}

void MControlFont::SetVAlignment(UINT v) {
    SetAlignment(m_uAlign, v);
}

void MControlFont::SetAlignment(UINT h, UINT v) {
    if (h == m_uAlign && v == m_uVAlign)
        return;
    m_uAlign = h;
    m_uVAlign = v;
    if (m_bVisible && m_pParent)
        m_pParent->OnControlUpdate(m_rect, TRUE, this);
}

void MControlFont::GetAlignment(UINT& h, UINT& v) const {
    h = m_uAlign;
    v = m_uVAlign;
}

Gdiplus::StringAlignment MControlFont::GetStringAlignment() const {
    // The whole value is compared, not single bits: DT_CENTER | DT_SINGLELINE (0x21) matches no
    // case and gives Near.
    switch (m_uAlign) {
    case DT_CENTER:
        return Gdiplus::StringAlignmentCenter;
    case DT_RIGHT:
        return Gdiplus::StringAlignmentFar;
    default:
        return Gdiplus::StringAlignmentNear;
    }
}

Gdiplus::StringAlignment MControlFont::GetLineAlignment() const {
    switch (m_uVAlign) {
    case DT_VCENTER:
        return Gdiplus::StringAlignmentCenter;
    case DT_BOTTOM:
        return Gdiplus::StringAlignmentFar;
    default:
        return Gdiplus::StringAlignmentNear;
    }
}

// --- cached fonts ---

HFONT MControlFont::GetGDIFont() {
    // The control keeps ownership of the handle: callers must not delete it, nor hold it across a
    // call that clears the font.
    if (m_hFont)
        return m_hFont;
    const int style = static_cast<int>(m_nFontStyle);
    // By GDI convention a negative height means character height, not cell height, so 12 is passed
    // as -12. Bold italic (3) sets those two flags and leaves underline off.
    m_hFont = MRender::CreateGDIFont(m_strFontName, -m_nFontWidth, (style & Gdiplus::FontStyleBold) != 0,
                                     (style & Gdiplus::FontStyleUnderline) != 0,
                                     (style & Gdiplus::FontStyleItalic) != 0);
    return m_hFont;
}

void MControlFont::ClearGDIFont() {
    if (m_hFont) {
        ::DeleteObject(m_hFont);
        // Nulling the handle makes GetGDIFont rebuild it and a repeated clear harmless.
        m_hFont = nullptr;
    }
}

Gdiplus::FontFamily* MControlFont::GetFontFamily(const wchar_t* face) {
    if (!m_pManager)
        return nullptr;
    // The manager's family stays the manager's: the control keeps a copy of its own.
    Gdiplus::FontFamily* found = m_pManager->FindTempFont(face);
    Gdiplus::FontFamily* copy = found ? found->Clone() : nullptr;
    // The previous copy goes even when the face was not found, so a returned family lasts only
    // until the next lookup.
    delete m_pFontFamily;
    m_pFontFamily = copy;
    return m_pFontFamily;
}

} // namespace DUI
