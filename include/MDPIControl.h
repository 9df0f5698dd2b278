#pragma once

// DPIControl: the row of a mouse's resolution stages. Each stage is a cell 110 px wide (cells 130 px apart)
// with a colour band on top, captioned "DPI n", and its resolution below. A click on a cell selects the
// stage (MNC_CLICKED), a click on its band also makes it the colour stage (MNC_PARTCLICKED), and a press on
// the value opens a numbers-only editor over it: MNC_EDITOPENED, MNC_TEXTCHANGED at each typed change,
// MNC_EDITCLOSED while the typed text is still readable with GetEditText, after which the stage holds the
// typed value. An application fills the strip with AddItem and reads stages with GetDPIValue. Made with new
// or by the panel factory ("DPIControl", two flags). Everything runs on the host window's thread.

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MPanel.h"

namespace DUI {

class ValueEditWnd2;

// One stage; rectangles are those of the last paint, in control coordinates.
struct VEXIL_API DPIItem {
    int dpi;
    int color; // COLORREF, drawn opaque
    CRect cellRect;
    CRect valueRect;
};

class VEXIL_API DPIControl : public MPanel {
public:
    // The last argument is not used.
    DPIControl(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE, int nUnused = TRUE);
    // The stages and the editor belong to one strip: it is never copied.
    DPIControl(const DPIControl&) = delete;
    DPIControl& operator=(const DPIControl&) = delete;
    ~DPIControl() override;

    BOOL SetControlFocus(BOOL bFocus) override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    // A different text becomes the title and goes into the editor; the strip repaints.
    void SetControlTitle(const wchar_t* title) override;

public:
    // Returns the new stage's index.
    int AddItem(int dpi, int color);
    // Also cancels an open edit: MNC_EDITCLOSED is sent and nothing is stored.
    void ClearList();
    int GetItemCount();
    void SetDPIValue(int index, int dpi);
    void SetDPIColorValue(int index, int color);
    // 50 below the first stage, 26000 beyond the last.
    int GetDPIValue(int index);
    // 0 for an index outside the stages.
    int GetDPIColorValue(int index);
    // Closes the editor (committing) and selects index, unchecked.
    void SetSelectItem(int index);
    int GetSelectItem() const { return m_selectIndex; }
    int GetColorItem() const { return m_colorIndex; }
    void ShowEdit();
    void HideEdit();
    // Called by the editor: a different text becomes the title, without a repaint; null changes nothing.
    void SetEditText(const wchar_t* text);
    // The editor's text while it is shown, else the title.
    CString GetEditText();
    CString GetTitleEx() const { return m_strTitle; }
    // Called by the editor (null when its window ends).
    void SetEditWindow(ValueEditWnd2* pEditor) { m_editWnd = pEditor; }
    // The editor's font, owned by the strip (bold "Arial" at the strip's pixel size and style).
    HFONT GetDefaultFont();
    DWORD GetEditBKColor() const { return 0xFFFFFF; }
    DWORD GetEditTextColor() const { return 0xFFFFFF; }
    // A rectangle with rounded top corners (DrawRectange) or bottom corners (DrawRectange2), outlined 2 px
    // in the selection colour when bOutline.
    void DrawRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r, Gdiplus::Color color,
                      int bOutline);
    void DrawRectange2(Gdiplus::Graphics& g, float x, float y, float w, float h, float r, Gdiplus::Color color,
                       int bOutline);

protected:
    std::vector<DPIItem*> m_items;
    CRITICAL_SECTION m_lock;
    int m_hoverIndex;
    int m_hoverPart;
    int m_selectIndex;
    int m_colorIndex;
    int m_cellWidth;
    ValueEditWnd2* m_editWnd;
    // The stage the open editor commits into (the selection when it opened); -1 when there is none.
    int m_editIndex;

private:
    void Repaint();
    // The stage's rectangles, valid ones only (FALSE otherwise).
    BOOL GetStageRects(int index, CRect& cell, CRect& value);
};

} // namespace DUI
