#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MControlFont.h"
#include "MPanel.h"
#include "VexilExport.h"

// Combo boxes. An MComboBox is a skinned face showing the selected item's text; a click opens a drop-down
// window below it listing every item, and a pick there selects the item and notifies the parent once:
// OnBaseMessage(id, MNC_CLICKED, index, 0). The application fills the combo with AddItem or InsertItem and
// reads or sets the selection; it never sees the drop-down, which is rebuilt with fresh copies of the items
// at every opening. The face image (SetImage) is a strip of four frames: normal, hover, pressed, disabled.
//
// MComboBox2 is a combo that is also a radio member of a named group shared with MButton2: clicking it
// checks it and unchecks the other members before it opens. CColorCombo is a colour swatch with combo-like
// press states that only reports MNC_PRESSED and MNC_CLICKED, so that the application opens its own
// colour chooser.
//
// Everything here runs on the window's thread.
namespace DUI {

class CComboBoxWnd;

// One item of a combo box or of its drop-down list.
struct VEXIL_API ComboItem {
    CString text;                                      // shown in the list and, when selected, as the title
    CString extra;                                     // stored and copied, never drawn
    Gdiplus::Color color = Gdiplus::Color(0xFF000000); // stored and copied, never drawn
    LONG data = 0;                                     // application data
    CRect rowRect; // the row in the drop-down window, written by each paint
};

class VEXIL_API MComboBox : public MControlFont {
public:
    MComboBox(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE, int bEnabled = TRUE);
    MComboBox(const MComboBox&) = delete;
    MComboBox& operator=(const MComboBox&) = delete;

    // --- MControlFont operations overridden, in table order ---
    // Closes and releases an open drop-down (the combo is told nothing more), then deletes the items.
    ~MComboBox() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    // The owner channel of the drop-down: (MID_DROPDOWN, MNC_CLICKED) opens it, (any, MNC_CLICKED, index,
    // MNC_FROM_DROPLIST) is a pick, (any, MNC_DROPCLOSED) reports that it closed. Returns 0.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    // A release inside opens the drop-down.
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) override;

public:
    // Appends; returns the index of the last item.
    int AddItem(const wchar_t* text, long data = 0, const wchar_t* extra = nullptr,
                Gdiplus::Color color = Gdiplus::Color(0xFF000000));
    // index -1 appends, 0 .. count-1 inserts before that item; returns the index of the last item, or -1
    // (nothing added) for any other index. The selection index and the title stay as they were.
    int InsertItem(int index, const wchar_t* text, long data = 0, const wchar_t* extra = nullptr,
                   Gdiplus::Color color = Gdiplus::Color(0xFF000000));
    // -1 .. count-1: selects (title follows, no notification) and returns TRUE; FALSE otherwise.
    int SetCurSel(int index);
    int GetCurSel() const { return m_nCurSel; }
    // Data of the selected item; 0 with no selection or a selection past the last item.
    long GetCurData();
    // Selects the first item carrying data; FALSE when none does.
    int SelectData(long data);
    // Index of the first item carrying data, or -1.
    int FindData(long data);
    int SetItemData(int index, long data);
    long GetItemData(int index);
    int SetItemText(int index, CString text);
    // "" outside 0 .. count-1.
    CString GetItemText(int index);
    // Deletes one item (-1 deletes nothing and answers TRUE); the selection index and title stay.
    int DeleteItem(int index);
    int DelAllItems();
    int GetItemCount();
    // The title colour becomes normal; other is the hover and pressed title colour of MComboBox2.
    void SetTextColorEx(Gdiplus::Color normal, Gdiplus::Color other);
    // The drop-down's back image: a skin file (null stores ""), or, while the file name is "", a resource
    // of the application's module.
    int SetBackImage(const wchar_t* file);
    int SetBackImage(UINT resId, CString type);
    // Ids handed to each new drop-down's manager; that manager replaces them with the library's own bars.
    void SetScrollResID(UINT vertical, UINT horizontal);
    // Records the margins; the face keeps its fixed nine-grid margins.
    int SetShowModeMID(int left, int top, int right, int bottom);
    // The title rectangle relative to the control's top-left corner, until the next SetRect.
    void SetTextRect(CRect rc) { m_rcText = rc; }
    CRect GetTextRect() const { return m_rcText; }
    int GetFaceState() const { return m_state; }

protected:
    void ResetTextRect();
    // Renders the four face frames with the given right nine-grid margin and title colours (frames 0 to 3),
    // then shows frame k.
    void DrawFace(HDC& hdc, int rightMargin, const Gdiplus::Color (&colors)[4], COLORREF gdiColor012, int k);
    // Opens the drop-down below the control (the opening step of a release inside).
    void OpenDropDown();
    // Takes the pick of a drop-down row: selection, flag, repaint, the posted close, then the parent is
    // told last; nothing of the combo is touched after that.
    void TakePick(int index);
    // Closes the drop-down of the last opening and lets it go: deleted now when its window procedure is
    // not running, else told to delete itself once its window is gone.
    void ReleaseDropDown();

    std::vector<ComboItem*> m_items;
    CRITICAL_SECTION m_csItems;
    int m_nCurSel;
    CComboBoxWnd* m_pDropWnd;
    int m_state; // 0 normal, 1 hover, 2 pressed, 3 disabled (MComboBox2: 4 checked)
    CRect m_rcText;
    int m_nMIDLeft;
    int m_nMIDTop;
    int m_nMIDRight;
    int m_nMIDBottom;
    CString m_strBackImage;
    UINT m_uBackResID;
    CString m_strBackResType;
    UINT m_uScrollVID;
    UINT m_uScrollHID;
    bool m_bDropFlag; // the face shows frame 2 and a click does not open (the click that closed it)
    Gdiplus::Color m_clrHover;
    Gdiplus::Color m_clrPressed;
    Gdiplus::Color m_clrDisabled;
};

// The list inside a combo's drop-down window: rows of 30 pixels, the hot or latched row highlighted with
// frame 1 of its image strip, a vertical bar from the ninth row on. It reports a pick to its parent with
// OnBaseMessage(id, MNC_CLICKED, row, MNC_FROM_DROPLIST).
class VEXIL_API CComboBoxList : public MPanel {
public:
    CComboBoxList(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE, int bEnabled = TRUE);
    CComboBoxList(const CComboBoxList&) = delete;
    CComboBoxList& operator=(const CComboBoxList&) = delete;

    ~CComboBoxList() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    // Consumes every notification of its bars; a bar's move re-renders the rows. Returns 1.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    // Six line steps a notch; FALSE (the wheel goes on) when every row is in view.
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;

public:
    // Stored only: the rows are drawn in MControlFont's text colour.
    void SetTextColor(Gdiplus::Color color) override;

    // --- virtual operations added to MPanel's ---
    virtual void SetAlignment(UINT horizontal, UINT vertical);

    // Appends a row; returns its index. No repaint.
    int AddItem(const wchar_t* text, long data = 0, const wchar_t* extra = nullptr,
                Gdiplus::Color color = Gdiplus::Color(0xFF000000));
    int GetItemCount();
    int GetListHeight();
    int DelAllItems();
    // A copy of a row (an empty record outside 0 .. count-1).
    ComboItem GetItem(int index);
    int GetHotItem() const { return m_nHotItem; }
    int GetSelItem() const { return m_nSelItem; }
    int GetItemHeight() const { return m_nItemHeight; }
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetLastVisible() const { return m_nLastVisible; }

protected:
    // Shows the bar exactly while the rows do not fit, with a range of the rows' height.
    void UpdateScrollBar();

    std::vector<ComboItem*> m_items;
    CRITICAL_SECTION m_csItems;
    int m_nHotItem;
    int m_nSelItem;
    int m_nItemHeight;
    int m_nFirstVisible;
    int m_nLastVisible;
    int m_nTopOffset;
    Gdiplus::StringFormat* m_pStringFormat;
    Gdiplus::Color m_clrItemText;
};

// A combo box that is a radio member of a named group (default "MouseFunction") shared with MButton2:
// a release inside checks it, unchecks the group's other members and opens the drop-down. The face shows
// frame 2 while the check is set. No notification reports the check.
class VEXIL_API MComboBox2 : public MComboBox {
public:
    MComboBox2(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE, int bEnabled = TRUE);

    // The library's one "MComboBox2" text: the group rule compares this pointer.
    const wchar_t* GetClassNameW() const override;
    ~MComboBox2() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    // FALSE while hidden or disabled; otherwise stores the flag and re-renders.
    BOOL SetControlFocus(BOOL bFocus) override;

protected:
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    int GetCheck() const { return m_bCheck; }
    // Only while enabled; a change resets the group. Returns the check.
    int SetCheck(int check);
    // Sets the check, enabled or not, without touching the group.
    void SetControlCheck(int check);
    // Unchecks every other "MButton2" or "MComboBox2" of the parent with the same group name; FALSE
    // without a parent.
    int ResetGroupCheck();
    CString GetGroupName() const { return m_strGroupName; }
    void SetGroupName(const wchar_t* name);
    BOOL GetFocusFlag() const { return m_bFocus; }

protected:
    BOOL m_bCheck;
    BOOL m_bFocus;
    CString m_strGroupName;
};

// A colour swatch in a dark outline; disabled, the outline is grey and a red diagonal crosses it.
// A press inside sends MNC_PRESSED (0, 0), the release inside MNC_CLICKED (0, 0); it opens nothing.
class VEXIL_API CColorCombo : public MControlFont {
public:
    CColorCombo(MObject* pParent, UINT uID, CRect rc, int bVisible = TRUE, int bEnabled = TRUE);
    CColorCombo(const CColorCombo&) = delete;
    CColorCombo& operator=(const CColorCombo&) = delete;

    ~CColorCombo() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;
    // Stores the rectangle only: no repaint.
    void SetControlRect(CRect rc) override;
    void SetControlEnabled(BOOL bEnabled) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;

public:
    using MControlFont::SetImage;
    // Takes the strip from the manager's cache (FALSE without a manager or image); the swatch does not
    // draw it.
    BOOL SetImage(const wchar_t* file, int nFrames) override;

    void SetAreaColor(Gdiplus::Color color);
    Gdiplus::Color GetAreaColor() const { return m_clrArea; }
    void SetIsOpen(bool bOpen) { m_bIsOpen = bOpen; }
    bool GetIsOpen() const { return m_bIsOpen; }
    int GetFaceState() const { return m_state; }

protected:
    Gdiplus::Color m_clrArea;
    int m_state;
    bool m_bIsOpen;
};

} // namespace DUI
