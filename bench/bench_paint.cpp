// The painting pipeline: a full repaint of an 800x600 window with 100 controls from their retained frames,
// the same with every control rendered again, a layered repaint, and the fixed pause after each WM_PAINT.
#include <windows.h>

#include <memory>
#include <vector>

#include "BenchHarness.h"
#include "MControl.h"
#include "MRender.h"
#include "MWindow.h"
#include "PaintManager.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class BenchManager : public DUI::PaintManager {
public:
    using PaintManager::PaintWindow;

    void Add(DUI::MControl* control) {
        control->SetManager(this);
        m_vecControls.push_back(control);
    }
    void RerenderAll() {
        for (DUI::MControl* control : m_vecControls)
            control->SetUpdate(FALSE, m_clrBack);
    }
};

// A control with four state frames, each its background with a filled and outlined rectangle (GDI).
class FrameControl : public DUI::MControl {
public:
    FrameControl(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) {}

protected:
    void DrawControl(HDC& hdc, CRect) override {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        if (!m_bUpdate) {
            UpdateMemDC(hdc, w * 4, h);
            for (int i = 0; i < 4; ++i) {
                DUI::MRender::BitBlt(m_hMemDC, i * w, 0, w, h, hdc, m_rect.left, m_rect.top);
                HBRUSH fill = ::CreateSolidBrush(RGB(40 + 50 * i, 90, 160));
                HBRUSH edge = ::CreateSolidBrush(RGB(230, 230, 230));
                RECT rc = {i * w + 2, 2, (i + 1) * w - 2, h - 2};
                ::FillRect(m_hMemDC, &rc, fill);
                ::FrameRect(m_hMemDC, &rc, edge);
                ::DeleteObject(fill);
                ::DeleteObject(edge);
            }
        }
        DUI::MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0);
    }
};

class Face : public DUI::MObject {
public:
    explicit Face(DUI::PaintManager* pm) : m_pm(pm) {}
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        return m_pm->OnControlUpdate(rc, bRerender, pSender);
    }

private:
    DUI::PaintManager* m_pm;
};

// An 800x600 window holding 100 controls (a 10 x 10 grid of 80 x 60).
class BenchWindow : public DUI::MWindow {
public:
    explicit BenchWindow(bool layered) : m_face(&m_pm) {
        m_pm.SetLayeredWindow(layered ? TRUE : FALSE);
        Create(nullptr, L"bench paint", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, kWidth, kHeight));
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column)
                m_pm.Add(new FrameControl(&m_face, row * 10 + column + 1,
                                          CRect(column * 80, row * 60, column * 80 + 80, row * 60 + 60)));
        Repaint(); // first paint renders every control
    }
    ~BenchWindow() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }

    BOOL OnInitDialog() override {
        m_pm.Init(m_hWnd, this);
        return TRUE;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (m_pm.IsInitialized()) {
            if (LRESULT result = m_pm.OnWindowMessage(msg, wParam, lParam))
                return result;
        }
        return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override { m_pm.OnDestroyMessage(hWnd); }

    // The paint work of one WM_PAINT over the whole client area, without the pause that follows it.
    void Repaint() {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        m_pm.PaintWindow(CRect(0, 0, kWidth, kHeight));
        ::GdiFlush();
    }
    // A whole WM_PAINT, pause included.
    void WmPaint() {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
    }
    BenchManager& pm() { return m_pm; }
    HWND hwnd() const { return m_hWnd; }

private:
    BenchManager m_pm;
    Face m_face;
};

// An 800x600 32-bit DIB in its own DC: the reference operations copy it out.
struct Surface {
    Surface() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = ::SelectObject(dc, bitmap);
        auto* pixels = static_cast<DWORD*>(bits);
        for (int i = 0; i < kWidth * kHeight; ++i)
            pixels[i] = 0xFE0A0B0C;
    }
    ~Surface() {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// One 800x600 block copy to the window, what a paint does at its end.
std::function<void()> BlitToWindow(std::shared_ptr<BenchWindow> window, std::shared_ptr<Surface> surface) {
    return [window, surface] {
        HDC dc = ::GetDC(window->hwnd());
        ::BitBlt(dc, 0, 0, kWidth, kHeight, surface->dc, 0, 0, SRCCOPY);
        ::ReleaseDC(window->hwnd(), dc);
        ::GdiFlush();
    };
}

const VexilBench::Figure retained("paint 800x600, 100 retained controls", 3.0, [] {
    auto window = std::make_shared<BenchWindow>(false);
    auto surface = std::make_shared<Surface>();
    return VexilBench::Pair{[window] { window->Repaint(); }, BlitToWindow(window, surface)};
});

// The same paint against the least a back-buffered WM_PAINT does, both sides settled before each call.
const VexilBench::Figure retainedLike("paint 100 retained vs min WM_PAINT", 2.0, [] {
    auto window = std::make_shared<BenchWindow>(false);
    auto surface = std::make_shared<Surface>();
    return VexilBench::Pair{[window] { window->Repaint(); },
                            [window, surface] {
                                VexilBench::MinimalBackBufferPaint(window->hwnd(), surface->dc, kWidth, kHeight);
                            },
                            &VexilBench::IdleBriefly};
});

const VexilBench::Figure rerendered("paint 800x600, 100 controls re-rendered", 20.0, [] {
    auto window = std::make_shared<BenchWindow>(false);
    auto surface = std::make_shared<Surface>();
    return VexilBench::Pair{[window] {
                                window->pm().RerenderAll();
                                window->Repaint();
                            },
                            BlitToWindow(window, surface)};
});

const VexilBench::Figure layered("layered paint 800x600, 100 controls", 3.0, [] {
    auto window = std::make_shared<BenchWindow>(true);
    auto surface = std::make_shared<Surface>();
    auto update = [window, surface] {
        HDC dc = ::GetDC(window->hwnd());
        SIZE size = {kWidth, kHeight};
        POINT source = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::UpdateLayeredWindow(window->hwnd(), dc, nullptr, &size, surface->dc, &source, 0, &blend, ULW_ALPHA);
        ::ReleaseDC(window->hwnd(), dc);
        ::GdiFlush();
    };
    return VexilBench::Pair{[window] { window->Repaint(); }, update};
});

// The fixed pause: a whole WM_PAINT against the paint work plus a 15 ms sleep. A ratio near 1 means the
// pause is the only thing WM_PAINT adds; the median column shows what one WM_PAINT costs with it.
const VexilBench::Figure pause("paint pause: WM_PAINT vs work+Sleep(15)", 1.2, [] {
    auto window = std::make_shared<BenchWindow>(false);
    return VexilBench::Pair{[window] { window->WmPaint(); },
                            [window] {
                                window->Repaint();
                                ::Sleep(15);
                            }};
});

} // namespace
