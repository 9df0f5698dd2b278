// Figures of the device controls:
// - moves within one card, report-rate button, key row or call-out re-render nothing (counts, goal 0);
// - an MPalette layout (the whole field and the bar generated) against 72,000 bare HslToRgb calls;
// - a drag move in the MPalette field (bar regenerated, control re-rendered, window repainted) against a
//   repaint of the same window from retained frames.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchHarness.h"
#include "MColorConvert.h"
#include "MColorFields.h"
#include "MDeviceList.h"
#include "MKeyPanels.h"
#include "MWindow.h"
#include "PaintManager.h"

namespace {

// The manager's paint work without the pause after WM_PAINT.
struct DeviceBenchAccess : DUI::PaintManager {
    // PaintWindow is not public, so its address is taken through the derived class; the resulting
    // member pointer then works on a plain PaintManager, with no cast.
    static void Paint(DUI::PaintManager& pm, const CRect& rc) { (pm.*(&DeviceBenchAccess::PaintWindow))(rc); }
};

// Set-up errors end the run with exit code 2, because a scene that never responds would also
// report zero re-renders.
void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "bench_device: set-up failed: %s\n", what);
    std::exit(2);
}

// Passes repaint requests to the manager and counts the re-rendering ones.
class CountingFace : public DUI::MObject {
public:
    explicit CountingFace(DUI::PaintManager& pm) : m_pm(pm) {}
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* sender) override {
        if (bRerender)
            ++rerenders;
        return m_pm.OnControlUpdate(rc, bRerender, sender);
    }
    int rerenders = 0;

private:
    DUI::PaintManager& m_pm;
};

class DeviceWindow : public DUI::MWindow {
public:
    // Create runs in the body, when pm and face are built and virtual calls already reach this
    // class, so messages sent during creation find a usable manager.
    DeviceWindow(int width, int height) : face(pm), m_size(width, height) {
        Create(nullptr, L"bench device", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, width, height));
    }
    // The window goes while pm is still alive, since OnDestroyMessage forwards to it; the IsWindow
    // test skips a handle that was destroyed earlier.
    ~DeviceWindow() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    BOOL OnInitDialog() override {
        pm.Init(m_hWnd, this);
        return TRUE;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (pm.IsInitialized()) {
            // A non-zero result ends the handling; zero lets the default window procedure see the
            // message as well.
            if (LRESULT result = pm.OnWindowMessage(msg, wParam, lParam))
                return result;
        }
        return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override { pm.OnDestroyMessage(hWnd); }

    template <class T> T* Add(T* control) {
        pm.AddControl(control);
        return control;
    }
    void Repaint() {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        // Painting is called directly, and the flush after it makes GDI carry out its batched
        // calls before the function returns.
        DeviceBenchAccess::Paint(pm, CRect(0, 0, m_size.cx, m_size.cy));
        ::GdiFlush();
    }
    // SendMessageW returns only after the move is handled, so the counter in face can be read
    // straight afterwards.
    void Move(int x, int y, WPARAM keys = 0) { ::SendMessageW(m_hWnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y)); }
    void Press(int x, int y) { ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }

    DUI::PaintManager pm;
    CountingFace face;

private:
    CSize m_size;
};

// Re-rendering repaint requests during ten moves inside the rectangle, after a first move into it.
double RerendersForMovesWithin(DeviceWindow& window, const CRect& rc) {
    window.Repaint(); // item rectangles come from a paint
    const int entering = window.face.rerenders;
    window.Move(rc.left + 2, rc.top + 2);
    // Proves that the rectangle really lies on a reacting item; without this a misplaced rectangle
    // would pass with a perfect count of 0.
    Require(window.face.rerenders > entering, "the first move did not reach the item");
    // The re-rendering caused by entering is painted before the count starts, so it isn't charged
    // to the ten moves.
    window.Repaint();
    const int before = window.face.rerenders;
    // The points run diagonally and stay inside the rectangle: for the card (343, 35, 656, 465)
    // they go from (346, 38) to (622, 419), as 9 * 307 / 10 = 276 and 9 * 424 / 10 = 381.
    for (int i = 0; i < 10; ++i)
        window.Move(rc.left + 3 + i * (rc.Width() - 6) / 10, rc.top + 3 + i * (rc.Height() - 6) / 10);
    return window.face.rerenders - before;
}

const VexilBench::Count cardMoves("device list: re-renders for 10 moves within a card", 0, [] {
    DeviceWindow window(1000, 500);
    auto* list = window.Add(new DUI::CDeviceList(&window.face, 1, CRect(0, 0, 1000, 500)));
    for (int type = 1; type <= 3; ++type) {
        list->AddDevice(L"Bench", type, L"");
        list->SetDeviceState(type, 0, 1);
    }
    // This lies within the middle third of the 1000-pixel width (333 to 666), about 10 pixels in
    // from either side.
    return RerendersForMovesWithin(window, CRect(343, 35, 656, 465));
});

const VexilBench::Count rateMoves("report rates: re-renders for 10 moves within a button", 0, [] {
    DeviceWindow window(500, 40);
    auto* rates = window.Add(new DUI::ReporteCtrl(&window.face, 1, CRect(0, 0, 500, 40)));
    // The shift doubles the rate: 125, 250, 500, 1000.
    for (int i = 0; i < 4; ++i)
        rates->AddItem(L"Hz", 125 << i, 0);
    // A quarter of the 500-pixel width is 125, so 131 to 229 stays inside the second one.
    return RerendersForMovesWithin(window, CRect(131, 1, 229, 39));
});

const VexilBench::Count rowMoves("key list: re-renders for 10 moves within a row", 0, [] {
    DeviceWindow window(300, 200);
    auto* keys = window.Add(new DUI::MouseKeyCtrl(&window.face, 1, CRect(0, 0, 300, 200)));
    for (int i = 0; i < 3; ++i)
        keys->AddItem(L"Key", L"Action", i);
    return RerendersForMovesWithin(window, CRect(0, 40, 300, 70));
});

const VexilBench::Count calloutMoves("call-outs: re-renders for 10 moves within a label", 0, [] {
    DeviceWindow window(400, 200);
    auto* callouts = window.Add(new DUI::MouseCtrl(&window.face, 1, CRect(0, 0, 400, 200)));
    callouts->AddItem(L"Left", 1, 1, CPoint(100, 50), CPoint(200, 50));
    callouts->AddItem(L"Right", 2, 0, CPoint(100, 150), CPoint(200, 150));
    // The rectangle starts one pixel right of the first item's second point (200, 50) and is
    // centred on its y: (37 + 63) / 2 = 50.
    return RerendersForMovesWithin(window, CRect(201, 37, 267, 63));
});

// The volatile store keeps the compiler from dropping the colour loop as unused work.
volatile COLORREF g_sink;

const VexilBench::Figure paletteLayout("MPalette layout (field + bar) vs 72,000 HslToRgb", 1.5, [] {
    // The closures share ownership of the window, which therefore outlives this set-up function.
    auto window = std::make_shared<DeviceWindow>(400, 300);
    auto* palette = window->Add(new DUI::MPalette(&window->face, 1, CRect(10, 10, 310, 210)));
    return VexilBench::Pair{[window, palette] { palette->SetRect(palette->GetRect()); },
                            [] {
                                COLORREF sum = 0;
                                // 200 * 360 = 72,000 calls; the first argument runs from 0 to
                                // 359/360 and the third from 0 to 0.995.
                                for (int i = 0; i < 200; ++i)
                                    for (int j = 0; j < 360; ++j)
                                        sum += DUI::HslToRgb(j / 360.0f, 1.0f, i / 200.0f);
                                g_sink = sum;
                            }};
});

const VexilBench::Figure paletteDrag("MPalette field drag move + repaint vs retained repaint", 3.0, [] {
    auto window = std::make_shared<DeviceWindow>(400, 300);
    auto* palette = window->Add(new DUI::MPalette(&window->face, 1, CRect(10, 10, 310, 210)));
    window->Repaint();
    window->Move(100, 80);
    window->Press(100, 80);
    // Checked once here, because without a captured press the later moves would measure plain
    // hovering instead of a drag.
    Require(palette->GetHue() > 0, "the press did not reach the field");
    // The counter is on the heap because a value captured by a non-mutable lambda could not be
    // incremented.
    auto step = std::make_shared<int>(0);
    return VexilBench::Pair{[window, step] {
                                // Alternates 140, 100, 140 and so on; the first step already
                                // differs from the press at 100, so no move repeats the previous
                                // position. The button is never released, which keeps the drag
                                // going between runs.
                                const int x = 100 + (++*step % 2) * 40;
                                window->Move(x, 80, MK_LBUTTON);
                                window->Repaint();
                            },
                            [window] { window->Repaint(); }};
});

} // namespace
