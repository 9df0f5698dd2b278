#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MPanel.h"

namespace DUI {

// Three panels that let the user pick one entry from a small set the application supplies:
//  - ReporteCtrl: a row of rounded value buttons (report rates), each with a key value the application
//    selects by;
//  - MouseKeyCtrl: a list of key assignments (key name and what it does), the description also shown as the
//    row's tooltip; the control's skin strip (frame 0 normal, 1 hot or selected) draws the row backgrounds;
//  - MouseCtrl: call-out labels over a mouse picture that the parent draws behind it, each a leader line
//    from a button to a framed label (the skin strip's frames 0 and 1 as nine-grids).
// The application adds entries with AddItem and hears MNC_PRESSED and MNC_CLICKED with the entry index in
// wParam. Item rectangles are those of the last re-rendering paint. Entries may be added from another
// thread; notifications and repaint requests are made outside the item lock.

struct VEXIL_API ReportItem {
    CString name;
    int key = 0;
    int data = 0; // stored for the application
    CRect buttonRect;
};

struct VEXIL_API MouseKeyItem {
    CString name;
    CString description; // also the row's tooltip
    int key = 0;
    CRect rowRect;
};

struct VEXIL_API MouseCallout {
    CString label;
    int key = 0;
    int side = 0; // 1: label right of the end point; others: left of the start point
    CPoint start; // unscaled control coordinates
    CPoint end;
    CRect labelRect; // the only part that takes the mouse
};

class VEXIL_API ReporteCtrl : public MPanel {
public:
    ReporteCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~ReporteCtrl() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    // Returns the new entry's index.
    int AddItem(CString name, int key, int data);
    int DeleteAllItems();
    // The index is stored as given.
    void SetSelectItem(int index);
    int GetSelectItem();
    void SetItemText(int index, CString text);
    int GetItemKeyValue(int index);  // 0 for an invalid index
    CString GetItemKeyName(int index); // empty for an invalid index
    // Selects the first entry with the key; without one the selection stays. Repaints in every case.
    void SetSelectItemValue(int key);
    void SetScaleValue(float scale); // stored only

private:
    // A rectangle with rounded left corners; the buttons do not use it.
    void DrawRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r, Gdiplus::Color color);

protected:
    std::vector<ReportItem*> m_items;
    CRITICAL_SECTION m_lock;
    int m_hoverIndex;
    int m_selectIndex;
    float m_scale;
};

class VEXIL_API MouseKeyCtrl : public MPanel {
public:
    MouseKeyCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~MouseKeyCtrl() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    // A press beside every row selects none and reports -1.
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    int AddItem(CString name, CString description, int key);
    int DeleteAllItems();
    void SetSelectItem(int index);
    int GetSelectItem();
    void SetItemText(int index, CString text);
    int GetItemKeyValue(int index);
    CString GetItemKeyName(int index);
    // Replaces the description of the first row with the key; returns 1.
    int SetItemKeyDesc(int key, CString description);
    // Multiplies the row sizes from the next paint on.
    void SetScaleValue(float scale);

protected:
    std::vector<MouseKeyItem*> m_items;
    CRITICAL_SECTION m_lock;
    int m_hoverIndex;
    int m_selectIndex;
    float m_scale;
};

class VEXIL_API MouseCtrl : public MPanel {
public:
    MouseCtrl(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE);
    ~MouseCtrl() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // Stores the rectangle without a repaint.
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    int AddItem(CString label, int key, int side, CPoint start, CPoint end);
    int DeleteAllItems();
    void SetSelectItem(int index);
    int GetSelectItem();
    void SetItemText(int index, CString text);
    int GetItemKeyValue(int index);
    int GetItemCount();
    // Multiplies the call-out coordinates and sizes from the next paint on.
    void SetScaleValue(float scale);

protected:
    std::vector<MouseCallout*> m_items;
    CRITICAL_SECTION m_lock;
    int m_hoverIndex;
    int m_selectIndex;
    float m_scale;
};

} // namespace DUI
