#pragma once

#include <windows.h>

#include "MGeometry.h"
#include "MString.h"
#include "VexilExport.h"

namespace DUI {

// Binds one library object to one native window: registers the class ("MWindow", or a super-class of a
// system class), creates the window with the object as creation parameter and routes every message to
// OnWindowMessage. The destructor neither destroys nor unbinds the window: delete the object only after
// its window is gone (or from OnDestroyMessage).
class VEXIL_API MWindow {
public:
    MWindow();
    MWindow(const MWindow&) = delete;
    MWindow& operator=(const MWindow&) = delete;

    // --- virtual operations, in table order ---
    virtual ~MWindow();
    virtual const wchar_t* GetWindowClassName() const;
    virtual const wchar_t* GetSuperClassName() const;
    virtual BOOL ShowWindow(int nCmdShow = SW_SHOW);
    virtual LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnInitDialog();
    virtual void OnDestroyMessage(HWND hWnd);

    BOOL RegisterWindowClass();
    BOOL RegisterSuperClass();

    HWND Create(HWND hParent);
    HWND Create(HWND hParent, CRect rc);
    HWND Create(HWND hParent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rc);
    HWND Create(HWND hParent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rc, HMENU hMenu);

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Shows the window and runs a message loop until it is destroyed. Returns the end code it was closed with
    // (the wParam of its WM_CLOSE: MEC_OK 1 after MDialog::DoOK, MEC_CANCEL 2, MEC_YES 6, MEC_NO 7), 0 when
    // closed otherwise, -1 when there is no window. A WM_QUIT met on the way is posted again.
    UINT ShowModal(int nCmdShow = SW_SHOW);

    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetParentHwnd() const { return m_hWndParent; }
    DWORD GetStyle();
    DWORD GetExStyle();
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyExStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    LRESULT SendMessageW(UINT msg, UINT wParam = 0, LONG lParam = 0);
    BOOL PostMessageW(UINT msg, UINT wParam = 0, LONG lParam = 0);
    BOOL GetClientRect(RECT* prc);
    BOOL GetWindowRect(RECT* prc);
    void SetWindowTextW(const wchar_t* text);
    void GetWindowTextW(CString& text);
    int GetWindowTextLengthW();
    BOOL EnableWindow(BOOL bEnable);
    BOOL IsWindowEnabled();
    BOOL IsWindowVisible();
    BOOL IsIconic();
    void InvalidateRect(CRect rc, BOOL bErase);
    HWND SetCapture();
    HWND SetFocus();
    BOOL ReleaseCapture();
    UINT_PTR SetTimer(UINT id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT id);
    BOOL ClientToScreen(POINT* ppt);
    BOOL ClientToScreen(RECT* prc);
    BOOL ScreenToClient(POINT* ppt);
    BOOL ScreenToClient(RECT* prc);
    BOOL SetWindowPos(HWND hAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint = TRUE);
    BOOL MoveWindow(const RECT* prc, BOOL bRepaint = TRUE);
    BOOL DestroyWindow();
    void SetIcon(HICON hIcon);
    void CenterWindow(MWindow* pCenter = nullptr);
    void BringToTop();

protected:
    HWND m_hWndParent;
    HWND m_hWnd;
    WNDPROC m_pfnOldWndProc;
};

} // namespace DUI
