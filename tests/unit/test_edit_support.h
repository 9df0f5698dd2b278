#pragma once

// Fixtures for the edit-box tests: a host window (ordinary or layered) with a paint manager and a parent
// that records notifications, and helpers that find the native editor a box lays over its text.

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MCodes.h"
#include "MControl.h"
#include "MWindow.h"
#include "PaintManager.h"
#include "TestSupport.h"

namespace EditTest {

using ::CPoint;
using ::CRect;

// The message face of the host: records notifications, passes repaint requests on to the manager.
class Recorder : public DUI::MObject {
public:
    explicit Recorder(DUI::PaintManager* pm) : m_pm(pm) {}
    std::vector<std::pair<UINT, UINT>> notes; // (id, code)
    std::vector<UINT> wparams;
    std::vector<LONG> lparams;
    int rerenders = 0;
    // Runs for each notification after it is recorded (to look at the sender at that moment).
    std::function<void(UINT id, UINT code)> onNote;

    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        notes.emplace_back(id, code);
        wparams.push_back(wParam);
        lparams.push_back(lParam);
        if (onNote)
            onNote(id, code);
        return 0;
    }
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        rerenders += bRerender ? 1 : 0;
        return m_pm ? m_pm->OnControlUpdate(rc, bRerender, pSender) : 0;
    }
    int Count(UINT code) const {
        int n = 0;
        for (const auto& note : notes)
            n += note.second == code;
        return n;
    }
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const auto& note : notes)
            codes.push_back(note.second);
        return codes;
    }

private:
    DUI::PaintManager* m_pm;
};

class HostWindow : public DUI::MWindow {
public:
    DUI::PaintManager pm;
    BOOL OnInitDialog() override {
        pm.Init(m_hWnd, this);
        return TRUE;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (LRESULT answer = pm.OnWindowMessage(msg, wParam, lParam))
            return answer;
        return DUI::MWindow::OnWindowMessage(msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override { pm.OnDestroyMessage(hWnd); }
};

// A visible host at screen (x, y) with a client area of cx x cy; layered hosts are WS_EX_LAYERED windows
// whose manager knows it.
class Host {
public:
    explicit Host(bool layered = false, int x = 120, int y = 90, int cx = 320, int cy = 200)
        : parent(&window.pm) {
        window.Create(nullptr, L"Vexil edit test", WS_POPUP | WS_VISIBLE, layered ? WS_EX_LAYERED : 0,
                      CRect(x, y, x + cx, y + cy));
        window.pm.SetLayeredWindow(layered ? TRUE : FALSE);
    }
    ~Host() { Destroy(); }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    void Destroy() {
        if (HWND hWnd = window.GetSafeHwnd(); hWnd && ::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
    HWND hwnd() const { return window.GetSafeHwnd(); }
    DUI::PaintManager& pm() { return window.pm; }

    // A control of the test's making as a top-level control of the manager, reporting to the recorder.
    template <class T> T* Add(T* control) {
        control->SetParent(&parent);
        return static_cast<T*>(window.pm.AddControl(control));
    }

    void Send(UINT msg, int x, int y, WPARAM flags = 0) {
        ::SendMessageW(hwnd(), msg, flags, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    // A press and a release at a client point, with the move that makes the control the hover control.
    void Click(int x, int y) {
        Send(WM_MOUSEMOVE, x, y);
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, y);
    }

    Recorder parent; // outlives the window: the manager deletes its controls with it
    HostWindow window;
};

// The editor of a window class over host: a child of it, or a pop-up it owns. Null when there is none.
inline HWND FindEditor(HWND host, const wchar_t* className) {
    if (HWND child = ::FindWindowExW(host, nullptr, className, nullptr))
        return child;
    struct Search {
        HWND host;
        const wchar_t* className;
        HWND found;
    } search = {host, className, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = {};
            ::GetClassNameW(hWnd, name, 64);
            if (std::wstring(name) == s->className && ::GetWindow(hWnd, GW_OWNER) == s->host) {
                s->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline std::wstring WindowText(HWND hWnd) {
    wchar_t buffer[512] = {};
    ::GetWindowTextW(hWnd, buffer, 512);
    return buffer;
}

// The window's rectangle in screen coordinates, or in client coordinates of its parent for a child.
inline CRect PlacedRect(HWND hWnd) {
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)
        ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return CRect(rc);
}

// Types a character into an edit window as the message loop would deliver it.
inline void TypeChar(HWND edit, wchar_t ch) {
    ::SendMessageW(edit, WM_CHAR, ch, 1);
}

} // namespace EditTest
