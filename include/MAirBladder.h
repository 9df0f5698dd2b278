#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MEnums.h"
#include "MGeometry.h"
#include "MString.h"
#include "MWindow.h"
#include "VexilExport.h"

namespace DUI {

// The window layout shared by the small stand-alone tip windows (the speech bubble, the keyboard tip and
// the loading window): a tool window without caption or frame, dispatching its messages to the handlers
// below and letting the saved window procedure answer each one afterwards.
class VEXIL_API MTipWindow : public MWindow {
public:
    MTipWindow();
    ~MTipWindow() override;

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    virtual LONG OnUserCloseWindow(UINT wParam, LONG lParam);
    virtual void CloseWindow();
    virtual BOOL OnCreate(CREATESTRUCTW* pCreate);
    virtual BOOL OnSize(UINT nType, int cx, int cy);
    virtual BOOL OnMouseMove(UINT nFlags, CPoint pt);
    virtual BOOL OnMouseLeave(UINT nFlags, LONG lParam);
    virtual BOOL OnMouseHover(UINT nFlags, LONG lParam);
    virtual BOOL OnMouseWheel(UINT nFlags, short nDelta, CPoint pt);
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint pt);
    virtual BOOL OnLButtonUp(UINT nFlags, CPoint pt);
    virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint pt);
    virtual BOOL OnRButtonDown(UINT nFlags, CPoint pt);
    virtual BOOL OnRButtonUp(UINT nFlags, CPoint pt);
    virtual BOOL OnRButtonDblClk(UINT nFlags, CPoint pt);
    virtual BOOL OnKeyDown(UINT vk, UINT nRepeat, UINT nFlags);
    virtual BOOL OnNcHitTest(CPoint pt);
    virtual BOOL OnGetMinMaxInfo(MINMAXINFO* pInfo);
    virtual BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* pParams);
    virtual BOOL OnNcActivate(BOOL bActive);
    virtual BOOL OnSetFocus(MWindow* pOld);
    virtual BOOL OnKillFocus(MWindow* pNew);
    virtual BOOL OnWindowPosChanging(WINDOWPOS* pPos);
    virtual BOOL OnWindowPosChanged(WINDOWPOS* pPos);
    virtual BOOL OnPaint();
    virtual void OnTimer(UINT id);
    virtual BOOL OnNcPaint();
    virtual BOOL OnClose();
    virtual BOOL PostNcDestroy();
    virtual BOOL OnDestroy();

protected:
    // Gives the window a rounded-rectangle region of its own size (corner ellipses nRadius x nRadius).
    void SetupRegion(int nRadius);
    // Stops the hide timer and hides a visible window (the shared answer to TID_TIP_HIDE and focus loss).
    void HideTip();
    // Puts a loaded image (or none) into an image field with its size, releasing the image held before.
    static BOOL StoreImage(Gdiplus::Image*& field, int& width, int& height, Gdiplus::Image* image);
    // The first family of the library's TrueType resource, loaded into a private collection of its own;
    // both stay null without the resource. The family is valid only while the collection lives.
    static void LoadLibraryFont(Gdiplus::PrivateFontCollection*& collection, Gdiplus::FontFamily*& family);
};

// The speech bubble: a per-pixel-alpha layered window showing a nine-grid skin image and a text of one or
// more lines in the library's own TrueType font, placed around an anchor point.
class VEXIL_API MAirBladder : public MTipWindow {
public:
    MAirBladder();
    ~MAirBladder() override;

    BOOL OnInitDialog() override;
    BOOL OnKillFocus(MWindow* pNew) override;
    BOOL OnPaint() override;
    void OnTimer(UINT id) override;

    BOOL LoadBKImage(CString file);
    BOOL LoadArrowLImage(CString file);
    BOOL LoadArrowRImage(CString file);
    BOOL LoadArrowTImage(CString file);
    BOOL LoadBKImage(UINT resID, CString type);
    BOOL LoadArrowLImage(UINT resID, CString type);
    BOOL LoadArrowRImage(UINT resID, CString type);
    BOOL LoadArrowTImage(UINT resID, CString type);
    void SetBackMode(enumBackMode mode, int nValue);
    int SetAirBladderMsg(const wchar_t* text, POINT pt, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode);

    // The window rectangle of a bubble anchored at pt whose text is cx wide and nLines lines of cy each
    // (empty for an unknown mode).
    static CRect PlaceBubble(AIRBLADDER_MODE mode, POINT pt, int cx, int cy, int nLines);

    const CString& GetText() const { return m_strText; }
    AIRBLADDER_TYPE GetType() const { return m_type; }
    AIRBLADDER_MODE GetMode() const { return m_mode; }
    int GetLineCount() const { return m_nLines; }
    Gdiplus::FontFamily* GetFontFamily() const { return m_pFontFamily; }
    Gdiplus::StringFormat* GetFormat() const { return m_pFormat; }
    Gdiplus::Image* GetBKImage() const { return m_pBkImage; }

protected:
    void AutoFit();
    void LoadTempFont();
    // Draws the bubble into a w x h 32-bit bitmap selected into dc (cleared to transparent by the caller).
    void DrawBubble(HDC dc, int w, int h);

    CString m_strText;
    POINT m_ptAnchor;
    AIRBLADDER_TYPE m_type;
    AIRBLADDER_MODE m_mode;
    Gdiplus::FontFamily* m_pFontFamily;
    Gdiplus::StringFormat* m_pFormat;
    Gdiplus::Image* m_pBkImage;
    int m_nBkWidth;
    int m_nBkHeight;
    Gdiplus::Image* m_pArrowTImage;
    int m_nArrowTWidth;
    int m_nArrowTHeight;
    Gdiplus::Image* m_pArrowLImage;
    int m_nArrowLWidth;
    int m_nArrowLHeight;
    Gdiplus::Image* m_pArrowRImage;
    int m_nArrowRWidth;
    int m_nArrowRHeight;
    enumBackMode m_backMode;
    int m_backValue;
    int m_nLines;

private:
    // The collection that holds m_pFontFamily: a family taken from it is valid only while it lives.
    Gdiplus::PrivateFontCollection* m_pFontCollection;
};

// A fixed 190 x 100 dark tip with a title and two lines, centred above its anchor point.
class VEXIL_API CKeyboardTips : public MTipWindow {
public:
    CKeyboardTips();
    ~CKeyboardTips() override;

    BOOL OnInitDialog() override;
    BOOL OnKillFocus(MWindow* pNew) override;
    BOOL OnPaint() override;
    void OnTimer(UINT id) override;

    BOOL LoadBKImage(CString file);
    BOOL LoadBKImage(UINT resID, CString type);
    void SetBackMode(enumBackMode mode, int nValue);
    int SetAirBladderMsg(const wchar_t* title, const wchar_t* line1, const wchar_t* line2, POINT pt);

    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetLine1() const { return m_strLine1; }
    const CString& GetLine2() const { return m_strLine2; }
    AIRBLADDER_TYPE GetType() const { return m_type; }
    AIRBLADDER_MODE GetMode() const { return m_mode; }

protected:
    HFONT GetGDIFont11();
    HFONT GetGDIFont2();
    void AutoFit();
    void LoadTempFont();
    // Draws the tip into a w x h bitmap selected into dc.
    void DrawTip(HDC dc, int w, int h);

    CString m_strTitle;
    CString m_strLine1;
    CString m_strLine2;
    POINT m_ptAnchor;
    AIRBLADDER_TYPE m_type;
    AIRBLADDER_MODE m_mode;
    Gdiplus::FontFamily* m_pFontFamily;
    Gdiplus::StringFormat* m_pFormat;
    Gdiplus::Image* m_pBkImage;
    int m_nBkWidth;
    int m_nBkHeight;
    enumBackMode m_backMode;
    int m_backValue;
    HFONT m_hFont14;
    HFONT m_hFont18;

private:
    Gdiplus::PrivateFontCollection* m_pFontCollection;
};

} // namespace DUI
