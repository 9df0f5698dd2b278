#pragma once

// Fixtures of the rich edit tests: a window whose message face records notifications and hands repaint
// requests to its paint manager, a rich edit that shows its host, and helpers that click and type with real
// window messages.

#include <windows.h>
#include <richedit.h>
#include <textserv.h>

#include <string>
#include <utility>
#include <vector>

#include "MRichEdit.h"
#include "test_paint_support.h"
#include "../../src/controls/TxtWinHost.h"

namespace RichTest {

// The message face of the test window.
class Face : public DUI::MObject {
public:
    explicit Face(DUI::PaintManager* pm) : m_pm(pm) {}
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG) override {
        notes.push_back({id, code});
        values.push_back(wParam);
        return 0;
    }
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        if (bRerender)
            ++rerenders;
        return m_pm->OnControlUpdate(rc, bRerender, pSender);
    }
    int Count(UINT code) const {
        int n = 0;
        for (const auto& note : notes)
            n += note.second == code ? 1 : 0;
        return n;
    }

    std::vector<std::pair<UINT, UINT>> notes;
    std::vector<UINT> values;
    int rerenders = 0;

private:
    DUI::PaintManager* m_pm;
};

// A visible pop-up whose messages all go through its manager first, as a dialog's do.
class Host : public DUI::MWindow {
public:
    Host(int width, int height, bool layered = false, int x = 60, int y = 60) : face(&m_pm) {
        m_pm.SetLayeredWindow(layered ? TRUE : FALSE);
        Create(nullptr, L"rich edit test", WS_POPUP | WS_VISIBLE, 0, CRect(x, y, x + width, y + height));
    }
    ~Host() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    BOOL OnInitDialog() override {
        m_pm.Init(m_hWnd, this);
        return TRUE;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (m_pm.IsInitialized()) {
            if (LRESULT answer = m_pm.OnWindowMessage(msg, wParam, lParam))
                return answer;
        }
        return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override { m_pm.OnDestroyMessage(hWnd); }

    HWND hwnd() const { return m_hWnd; }
    PaintTest::TestManager& pm() { return m_pm; }
    // The manager takes the control over; it joins the window (its services are created).
    template <class T> T* Add(T* control) {
        m_pm.AddControl(control);
        return control;
    }

    Face face;

private:
    PaintTest::TestManager m_pm;
};

// A rich edit whose host and fields the tests reach.
template <class Base = DUI::MRichEdit> class Exposed : public Base {
public:
    using Base::Base;
    using Base::m_pHost;
    using Base::m_rcTextPadding;
    using Base::m_state;

    ITextHost* TextHost() const { return static_cast<ITextHost*>(m_pHost); }
    DUI::CTxtWinHost* HostObject() const { return m_pHost; }
    CRect ClientRect() const {
        RECT rc = {0, 0, 0, 0};
        if (m_pHost)
            m_pHost->GetClientRect(rc);
        return CRect(rc);
    }
    DWORD PropertyBits() const {
        DWORD bits = 0;
        TextHost()->TxGetPropertyBits(0xFFFFFFFF, &bits);
        return bits;
    }
    DUI::MScroll* VBar() const { return static_cast<DUI::MScroll*>(this->GetScrollVertical()); }
};

using Edit = Exposed<DUI::MRichEdit>;

// Renders the whole client area into a fresh frame DIB, as one paint does.
inline void Render(Host& host, PaintTest::FrameDib& dib) {
    dib.Clear();
    host.pm().RenderFrame(dib.dc(), dib.bits(), dib.width(), dib.height(),
                          CRect(0, 0, dib.width(), dib.height()));
    ::GdiFlush();
}

inline LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

// A left click at (x, y) with the messages a real click sends.
inline void Click(HWND hwnd, int x, int y) {
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(x, y));
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, At(x, y));
}

inline void Type(HWND hwnd, const std::wstring& text) {
    for (wchar_t ch : text)
        ::SendMessageW(hwnd, WM_CHAR, ch, 1);
}

// Pixels whose three channels are equal within tolerance and darker than light: grey ink.
inline bool IsNeutralInk(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    const int hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int lo = r < g ? (r < b ? r : b) : (g < b ? g : b);
    return hi - lo <= 8 && hi < 0xE0;
}

// Grey ink of a mid tone (hint and label text), neither the dark window background nor the white skin.
inline bool IsMidGrey(uint32_t argb) {
    const int v = (argb >> 8) & 0xFF;
    return IsNeutralInk(argb) && v >= 0x40 && v <= 0xD0;
}

inline bool IsReddish(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r > 0x80 && r - g > 0x40 && r - b > 0x40;
}

inline bool IsDark(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r + g + b < 3 * 0xA0;
}

} // namespace RichTest
