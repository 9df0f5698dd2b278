#pragma once

// Shared pieces of the host-window tests: a dialog and a pop-up that record what the library calls on
// them, and a plain control that notifies its parent the way a push button does.

#include <windows.h>

#include <ostream>
#include <vector>

#include "MCodes.h"
#include "MControl.h"
#include "MDialog.h"
#include "MPopupWnd.h"

// Readable failure messages for the geometry types.
static inline void PrintTo(const CRect& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}
static inline void PrintTo(const CPoint& pt, std::ostream* os) {
    *os << "(" << pt.x << ", " << pt.y << ")";
}

namespace dialog_test {

struct Notification {
    UINT id;
    UINT code;
    UINT wParam;
    LONG lParam;
};

inline bool operator==(const Notification& a, const Notification& b) {
    return a.id == b.id && a.code == b.code && a.wParam == b.wParam && a.lParam == b.lParam;
}

// A control that sends MNC_PRESSED when pressed and MNC_CLICKED when released, and records what reaches
// its own OnMessage (the owner channel of a pop-up).
class NotifyProbe : public DUI::MControl {
public:
    NotifyProbe(DUI::MObject* parent, UINT id, CRect rc) : DUI::MControl(parent, id, rc) {}

    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        received.push_back({id, code, wParam, lParam});
        return answer;
    }

    BOOL SetControlFocus(BOOL bFocus) override {
        focusCalls.push_back(bFocus);
        return DUI::MControl::SetControlFocus(bFocus);
    }

    std::vector<Notification> received;
    std::vector<BOOL> focusCalls;
    LONG answer = 42;

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlLButtonDown(UINT, CPoint) override {
        SendMessageW(DUI::MNC_PRESSED, 0, 0);
        return TRUE;
    }
    BOOL OnControlLButtonUp(UINT, CPoint) override {
        SendMessageW(DUI::MNC_CLICKED, 0, 0);
        return TRUE;
    }
};

// Puts a control the application made itself into a manager's or a control's child list.
inline void Adopt(DUI::PaintManager& pm, std::vector<DUI::MControl*>* list, DUI::MControl* control) {
    control->SetManager(&pm);
    list->push_back(control);
}

class RecordingDialog : public DUI::MDialog {
public:
    ~RecordingDialog() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }

    HWND CreatePopup(int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE) {
        return Create(nullptr, L"Vexil dialog test", style, 0, CRect(x, y, x + cx, y + cy));
    }

    void InitUI(CRect rc) override {
        initRects.push_back(rc);
        if (captionInInit)
            SetCaptionRect(CRect(0, 0, 10, 10));
    }
    void UISize(CRect rc) override { sizeRects.push_back(rc); }
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        notes.push_back({id, code, wParam, lParam});
        return 77;
    }
    BOOL OnClose() override {
        ++closes;
        return closeAnswer;
    }
    BOOL PostNcDestroy() override {
        ++ncDestroys;
        return 0;
    }

    CRect Caption() {
        CRect rc;
        GetPaintManager().GetCaptionRect(rc);
        return rc;
    }

    std::vector<CRect> initRects;
    std::vector<CRect> sizeRects;
    std::vector<Notification> notes;
    bool captionInInit = false;
    BOOL closeAnswer = TRUE;
    int closes = 0;
    int ncDestroys = 0;
};

class RecordingPopup : public DUI::MPopupWnd {
public:
    ~RecordingPopup() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }

    // Without WS_VISIBLE the window is shown without taking the activation: a pop-up closes as soon as it
    // loses it, and windows of tests running beside this one would take it at any time.
    HWND CreateAt(HWND parent, int x, int y, int cx, int cy, DWORD style = WS_POPUP, DWORD exStyle = 0) {
        HWND hWnd = Create(parent, L"Vexil pop-up test", style, exStyle, CRect(x, y, x + cx, y + cy));
        if (hWnd && !(style & WS_VISIBLE))
            ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        return hWnd;
    }

    void InitUI(CRect rc) override { initRects.push_back(rc); }
    void UISize(CRect rc) override { sizeRects.push_back(rc); }
    BOOL OnDestroy() override {
        // A drop-down tells its owner that it closed.
        SendMessageToParent(DUI::MNC_DROPCLOSED, 0, 0);
        return 0;
    }
    using DUI::MPopupWnd::SetupRegion;

    std::vector<CRect> initRects;
    std::vector<CRect> sizeRects;
};

} // namespace dialog_test
