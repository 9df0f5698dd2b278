#pragma once

// Shared pieces of the scroll-bar, panel and factory tests: a window that hosts a paint manager, a parent
// object that records what reaches it, and a plain control that records what it receives.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "MControl.h"
#include "MWindow.h"
#include "PaintManager.h"

namespace panel_test {

// The message face of a test window: records notifications and repaint requests.
class Recorder : public DUI::MObject {
public:
    struct Notification {
        UINT id;
        UINT code;
        UINT wParam;
        LONG lParam;
    };

    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        notifications.push_back({id, code, wParam, lParam});
        return 0;
    }
    LONG OnControlUpdate(CRect rc, BOOL, DUI::MControl*) override {
        ++updates;
        lastUpdate = rc;
        return 0;
    }

    // The wParam values of the notifications with this code, in order.
    std::vector<UINT> Values(UINT code) const {
        std::vector<UINT> values;
        for (const Notification& n : notifications) {
            if (n.code == code)
                values.push_back(n.wParam);
        }
        return values;
    }

    std::vector<Notification> notifications;
    int updates = 0;
    CRect lastUpdate;
};

// A plain control that takes the mouse and records what reaches it. Every probe counts itself in
// Probe::Alive(), so a test can tell that a removed probe was destroyed; ticks are counted globally so that
// a tick after destruction would show.
class Probe : public DUI::MControl {
public:
    Probe(DUI::MObject* parent, UINT id, CRect rc) : DUI::MControl(parent, id, rc) { ++Alive(); }
    ~Probe() override { --Alive(); }

    static std::atomic<int>& Alive() {
        static std::atomic<int> alive{0};
        return alive;
    }
    static std::atomic<int>& Ticks() {
        static std::atomic<int> ticks{0};
        return ticks;
    }

    int presses = 0;
    int moves = 0;
    CPoint lastPress{-1, -1};
    CPoint lastMove{-1, -1};

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlLButtonDown(UINT, CPoint pt) override {
        ++presses;
        lastPress = pt;
        return TRUE;
    }
    BOOL OnControlMouseMove(UINT, CPoint pt) override {
        ++moves;
        lastMove = pt;
        return FALSE;
    }
    BOOL OnControlTimer() override {
        ++Ticks();
        return FALSE;
    }
};

// A probe that records the raw window messages the paint manager offers it.
class RawListener : public Probe {
public:
    using Probe::Probe;
    std::vector<UINT> raw;
    LONG OnWindowMessage(UINT msg, UINT, LONG) override {
        raw.push_back(msg);
        return 0;
    }
};

// A popup window at (0, 0) whose messages go to its own paint manager.
class HostWindow : public DUI::MWindow {
public:
    explicit HostWindow(int width = 400, int height = 300) {
        Create(nullptr, L"Vexil panel test", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, width, height));
    }
    ~HostWindow() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }

    BOOL OnInitDialog() override {
        pm.Init(m_hWnd, this);
        return TRUE;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = pm.OnWindowMessage(msg, wParam, lParam);
        if (result)
            return result;
        return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }

    void OnDestroyMessage(HWND hWnd) override { pm.OnDestroyMessage(hWnd); }

    HWND hwnd() const { return m_hWnd; }

    // Appends a control made outside the factory to the manager's controls (it then owns it).
    template <class T> T* Adopt(T* control) {
        pm.GetControls()->push_back(control);
        control->SetManager(&pm);
        return control;
    }

    void Move(int x, int y, WPARAM keys = 0) { ::SendMessageW(m_hWnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y)); }
    void Press(int x, int y) { ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Release(int x, int y) { ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void Click(int x, int y) {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
    // One wheel notch at a client point; towards the user (scrolling down) when down is set.
    void Wheel(int x, int y, bool down) {
        POINT screen = {x, y};
        ::ClientToScreen(m_hWnd, &screen);
        const short delta = down ? -WHEEL_DELTA : WHEEL_DELTA;
        ::SendMessageW(m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
    }

    DUI::PaintManager pm;
};

} // namespace panel_test
