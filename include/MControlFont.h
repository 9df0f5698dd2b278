#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MControl.h"

namespace DUI {

// Base of every control that shows a title or a skin image: title, font, text colour, alignment,
// rendering hint, a cached GDI font and a skin strip taken from the paint manager's image cache.
class VEXIL_API MControlFont : public MControl {
public:
    MControlFont(MObject* pParent, UINT uID, CRect rc, const wchar_t* title = nullptr, BOOL bVisible = TRUE,
                 BOOL bEnabled = TRUE, BOOL bResponse = TRUE);
    ~MControlFont() override;

    // --- virtual operations added to MControl's, in table order ---
    virtual void SetTextFont(CString face);
    virtual void SetTextColor(Gdiplus::Color color);
    virtual BOOL SetImage(UINT resId, CString type, int nFrames);
    virtual BOOL SetImage(const wchar_t* file, int nFrames);

protected:
    virtual void SetControlTitle(const wchar_t* title);
    virtual CString GetControlTitle();

public:
    void SetTitle(const wchar_t* title);
    CString GetTitle();
    void SetFont(const wchar_t* face, int size, Gdiplus::FontStyle style);
    void SetFontName(CString face);
    CString GetTextFont() const { return m_strFontName; }
    void SetFontWidth(int size);
    int GetFontWidth() const { return m_nFontWidth; }
    void SetFontStyle(Gdiplus::FontStyle style) { m_nFontStyle = style; }
    Gdiplus::FontStyle GetFontStyle() const { return m_nFontStyle; }
    void SetTextRenderingHint(Gdiplus::TextRenderingHint hint) { m_nRenderingHint = hint; }
    void SetAlignment(UINT h);
    void SetVAlignment(UINT v);
    void SetAlignment(UINT h, UINT v);
    void GetAlignment(UINT& h, UINT& v) const;
    HFONT GetGDIFont();
    void ClearGDIFont();
    Gdiplus::FontFamily* GetFontFamily(const wchar_t* face);
    void SetImageCount(int nCount) { m_nImageCount = nCount; }
    CSize GetImageSize() const { return CSize(m_nFrameWidth, m_nFrameHeight); }
    const wchar_t* GetImagePath() const { return m_strImagePath; }
    Gdiplus::Color GetTextColor() const { return m_clrText; }
    Gdiplus::Image* GetImage() const { return m_pImage; }
    int GetImageCount() const { return m_nImageCount; }

protected:
    // GDI+ string alignment for the stored horizontal and vertical DrawText alignment.
    Gdiplus::StringAlignment GetStringAlignment() const;
    Gdiplus::StringAlignment GetLineAlignment() const;

    CString m_strTitle;
    CString m_strFontName;
    CString m_strImagePath;
    int m_nFontWidth;
    Gdiplus::Color m_clrText;
    Gdiplus::SolidBrush* m_pTextBrush;
    Gdiplus::FontStyle m_nFontStyle;
    Gdiplus::FontFamily* m_pFontFamily;
    UINT m_uAlign;
    UINT m_uVAlign;
    Gdiplus::TextRenderingHint m_nRenderingHint;
    HFONT m_hFont;
    BOOL m_bGDIText;
    Gdiplus::Image* m_pImage;
    int m_nFrameWidth;
    int m_nFrameHeight;
    int m_nImageCount;
};

} // namespace DUI
