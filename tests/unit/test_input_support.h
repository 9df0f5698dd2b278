#pragma once

// A real window with a paint manager, probe controls that record what reaches them, and a parent that
// records notifications: the fixture of the input tests.

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "MControl.h"
#include "MWindow.h"
#include "PaintManager.h"
#include "TestSupport.h"

namespace InputTest {

using ::CPoint;
using ::CRect;

// A notification as the recording parent keeps it.
inline std::pair<UINT, UINT> Note(UINT id, UINT code) {
    return {id, code};
}

// A host window whose messages all go through its paint manager, as a dialog's do.
class Host : public DUI::MWindow {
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
    BOOL PreTranslateMessage(MSG* pMsg) override { return pm.PreTranslateMessage(pMsg); }

    // Client rectangle (0, 0, cx, cy) at screen position (x, y): a pop-up has no frame.
    HWND Open(int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE) {
        return Create(nullptr, L"Vexil input test", style, 0, CRect(x, y, x + cx, y + cy));
    }
};

// One thing that reached a probe's hook.
struct Event {
    enum Kind { Move, Down, Up, DblClk, RDown, RUp, Scroll, Key, Focus, Tick };
    Kind kind;
    CPoint pt;
    UINT a; // flags, direction, key or focus flag
    UINT b; // modifier code
};

// A control that records every hook call. It notifies MNC_PRESSED on a press and MNC_CLICKED on a release
// inside itself after a press, like a push button. Deleting a probe poisons its memory and keeps it
// allocated, so a call through a stale pointer reads garbage instead of a reused object and crashes.
class Probe : public DUI::MControl {
public:
    Probe(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) {}
    ~Probe() override { m_alive = 0; }

    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* p, size_t size) {
        std::memset(p, 0xDD, size);
        // Kept allocated on purpose: the poison stays in place for the rest of the process.
    }

    std::vector<Event> events;
    bool pressed = false;
    BOOL moveAnswer = FALSE;
    BOOL scrollAnswer = TRUE;
    BOOL keyAnswer = TRUE;
    HBITMAP dropBitmap = nullptr; // handed out (a copy) by GetControlDropBitmap

    int Count(Event::Kind kind) const {
        int n = 0;
        for (const Event& e : events)
            n += e.kind == kind;
        return n;
    }
    const Event* Last(Event::Kind kind) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind)
                return &*it;
        return nullptr;
    }
    bool IsAlive() const { return m_alive == kAliveMark; }

    // Protected state, for the tests.
    void SetDblClk(BOOL b) { m_bDblClk = b; }
    void SetFocusedFlag(BOOL b) { m_bFocused = b; }
    void SetAccel(UINT vk, UINT modifier) {
        m_uAccelKey = vk;
        m_uAccelModifier = modifier;
    }
    void SetNotifyKeyDown(BOOL b) { m_bNotifyKeyDown = b; }
    void SetNotifyDblClk(BOOL b) { m_bNotifyDblClk = b; }
    BOOL IsMouseDown() const { return m_bMouseDown; }
    BOOL CallSetControlFocus(BOOL b) { return SetControlFocus(b); }
    BOOL CallOnControlKeyDown(UINT vk, UINT rep, UINT mod) {
        return MControl::OnControlKeyDown(vk, rep, mod);
    }
    BOOL CallOnControlSetCursor(UINT flags, CPoint pt) { return MControl::OnControlSetCursor(flags, pt); }

    // Appends a child probe, owned by this control.
    Probe* AddChild(UINT id, CRect rc) {
        Probe* child = new Probe(this, id, rc);
        child->SetManager(m_pManager);
        m_controls.push_back(child);
        return child;
    }

    // Notifications of children climb on to this probe's parent, as a container passes them on.
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        return m_pParent ? m_pParent->OnBaseMessage(id, code, wParam, lParam) : 0;
    }
    BOOL SetControlFocus(BOOL bFocus) override {
        events.push_back({Event::Focus, CPoint(), static_cast<UINT>(bFocus), 0});
        return MControl::SetControlFocus(bFocus);
    }

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlMouseMove(UINT flags, CPoint pt) override {
        events.push_back({Event::Move, pt, flags, 0});
        return moveAnswer;
    }
    BOOL OnControlLButtonDown(UINT flags, CPoint pt) override {
        events.push_back({Event::Down, pt, flags, 0});
        pressed = true;
        SendMessageW(DUI::MNC_PRESSED, 0, 0);
        return TRUE;
    }
    BOOL OnControlLButtonUp(UINT flags, CPoint pt) override {
        events.push_back({Event::Up, pt, flags, 0});
        const bool click = pressed && m_rect.PtInRect(pt);
        pressed = false;
        if (click)
            SendMessageW(DUI::MNC_CLICKED, 0, 0);
        return TRUE;
    }
    BOOL OnControlLButtonDblClk(UINT flags, CPoint pt) override {
        events.push_back({Event::DblClk, pt, flags, 0});
        return TRUE;
    }
    BOOL OnControlRButtonDown(UINT flags, CPoint pt) override {
        events.push_back({Event::RDown, pt, flags, 0});
        return TRUE;
    }
    BOOL OnControlRButtonUp(UINT flags, CPoint pt) override {
        events.push_back({Event::RUp, pt, flags, 0});
        return TRUE;
    }
    BOOL OnControlScroll(int, UINT direction, CPoint pt) override {
        events.push_back({Event::Scroll, pt, direction, 0});
        return scrollAnswer;
    }
    BOOL OnControlKeyDown(UINT vk, UINT, UINT modifier) override {
        events.push_back({Event::Key, CPoint(), vk, modifier});
        return keyAnswer;
    }
    BOOL OnControlTimer() override {
        events.push_back({Event::Tick, CPoint(), 0, 0});
        return TRUE;
    }
    HBITMAP GetControlDropBitmap() override {
        return dropBitmap ? static_cast<HBITMAP>(CopyImage(dropBitmap, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
    }

private:
    static constexpr unsigned kAliveMark = 0xA11CE;
    unsigned m_alive = kAliveMark;
};

// A probe that moves mouse points down by 100 pixels for its children, as a scrolled panel does.
class ShiftingProbe : public Probe {
public:
    using Probe::Probe;
    BOOL OnMousePointChange(CPoint& pt) override {
        pt.y += 100;
        return TRUE;
    }
};

// The message face of the host: records notifications and passes repaint requests to the manager.
class RecordingParent : public DUI::MObject {
public:
    explicit RecordingParent(DUI::PaintManager* pm = nullptr) : m_pm(pm) {}
    std::vector<std::pair<UINT, UINT>> notes;  // (id, code)
    std::vector<std::pair<UINT, LONG>> params; // (wParam, lParam)

    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        notes.emplace_back(id, code);
        params.emplace_back(wParam, lParam);
        return 0;
    }
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        return m_pm ? m_pm->OnControlUpdate(rc, bRerender, pSender) : 0;
    }

private:
    DUI::PaintManager* m_pm;
};

// A probe of class T as a top-level control of the manager, reporting to parent.
template <class T = Probe> T* AddTopLevel(DUI::PaintManager& pm, DUI::MObject* parent, UINT id, CRect rc) {
    T* probe = new T(parent, id, rc);
    probe->SetManager(&pm);
    pm.GetControls()->push_back(probe);
    return probe;
}

// A window with a manager and a recording parent; probes are top-level controls of the manager.
class Window {
public:
    Window(int x = 60, int y = 60, int cx = 300, int cy = 200) : parent(&host.pm) { host.Open(x, y, cx, cy); }
    ~Window() {
        if (HWND hWnd = host.GetSafeHwnd(); hWnd && IsWindow(hWnd))
            DestroyWindow(hWnd);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return host.GetSafeHwnd(); }
    DUI::PaintManager& pm() { return host.pm; }

    template <class T = Probe> T* Add(UINT id, CRect rc) { return AddTopLevel<T>(host.pm, &parent, id, rc); }

    // Client-coordinate mouse messages, sent as the system would send them.
    void Send(UINT msg, int x, int y, WPARAM flags = 0) {
        SendMessageW(hwnd(), msg, flags, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    void Move(int x, int y, WPARAM flags = 0) { Send(WM_MOUSEMOVE, x, y, flags); }
    void Down(int x, int y) { Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
    void Up(int x, int y) { Send(WM_LBUTTONUP, x, y, 0); }
    // A wheel turn over the client point (x, y): the message carries screen coordinates.
    LRESULT Wheel(short delta, int x, int y) {
        POINT pt = {x, y};
        ClientToScreen(hwnd(), &pt);
        return SendMessageW(hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                            MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }

    // The parent outlives the host: the manager deletes its controls when the window goes.
    RecordingParent parent;
    Host host;
};

// Sets the calling thread's view of the modifier keys (what GetKeyState answers) for the lifetime.
class HeldKeys {
public:
    explicit HeldKeys(const std::vector<int>& keys) {
        GetKeyboardState(m_saved);
        BYTE state[256];
        std::memcpy(state, m_saved, sizeof(state));
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL,
                       VK_LMENU, VK_RMENU})
            state[vk] = 0;
        for (int vk : keys)
            state[vk] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(m_saved); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE m_saved[256];
};

// The text of the manager's tooltip tool, read back from the tooltip window.
inline std::wstring TooltipText(DUI::PaintManager& pm) {
    HWND tip = pm.GetTooltipWindow();
    if (!tip || !IsWindow(tip))
        return L"<no tooltip window>";
    wchar_t buffer[512] = {};
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = pm.GetPaintWnd();
    tool.uId = 1313;
    tool.lpszText = buffer;
    SendMessageW(tip, TTM_GETTEXTW, sizeof(buffer) / sizeof(buffer[0]), reinterpret_cast<LPARAM>(&tool));
    return tool.lpszText ? std::wstring(tool.lpszText) : std::wstring();
}

} // namespace InputTest
