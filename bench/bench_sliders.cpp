// Slider drag steps: a move through the manager, the re-render it asks for and the paint of what it dirtied,
// against a full repaint of the 800x600 window with 100 retained controls.
#include <windows.h>

#include <memory>

#include "BenchHarness.h"
#include "BenchHost.h"
#include "MSlider.h"
#include "MSpinButton.h"

namespace {

using VexilBench::BenchHost;

struct Drag {
    std::shared_ptr<BenchHost> host;
    int y = 0;
    int left = 0;
    int span = 0;
    int step = 0;
};

// A slider over the fillers, pressed on its thumb (at the start of its track, value 0).
template <class Slider> std::shared_ptr<Drag> StartDrag(CRect rc, int left, int span, int y, int thumbY) {
    auto drag = std::make_shared<Drag>();
    drag->host = std::make_shared<BenchHost>();
    auto* slider = drag->host->Add(new Slider(drag->host->face(), 1, rc));
    slider->SetMaxProgress(slider->GetMinProgress() + 100);
    drag->host->Repaint();
    drag->y = y;
    drag->left = left;
    drag->span = span;
    ::SendMessageW(drag->host->hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(left, thumbY));
    ::SendMessageW(drag->host->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left, thumbY));
    return drag;
}

// One move to a new value and the paint of what it dirtied.
void Step(Drag& drag) {
    drag.step = (drag.step + 7) % 100;
    const int x = drag.left + drag.span * drag.step / 100 + 1;
    ::SendMessageW(drag.host->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, drag.y));
    drag.host->PaintDirty();
}

VexilBench::Pair SliderPair() {
    auto drag = StartDrag<DUI::MSlider>(CRect(100, 500, 500, 560), 100, 400, 530, 530);
    return VexilBench::Pair{[drag] { Step(*drag); }, [drag] { drag->host->Repaint(); }};
}

const VexilBench::Figure sliderStep("MSlider drag step vs full repaint", 0.5, &SliderPair);
const VexilBench::Figure sliderStepTime("MSlider drag step (8 ms: 125 moves a second)",
                                        VexilBench::TimeGoal{8e-3}, &SliderPair);

const VexilBench::Figure dpiStep("DPISlider drag step vs full repaint", 1.0, [] {
    // The thumb of value 1 sits at x 80, its top 50 px below the slider's.
    auto drag = StartDrag<DUI::DPISlider>(CRect(0, 480, 910, 560), 80, 756, 535, 535);
    return VexilBench::Pair{[drag] { Step(*drag); }, [drag] { drag->host->Repaint(); }};
});

} // namespace

namespace {

// A spin box over the fillers: one click on its up arrow and the paint of what it dirtied.
template <class Spin> VexilBench::Pair SpinPair() {
    for (const wchar_t* name : {L"img_spin_up.png", L"img_spin_down.png"})
        VexilBench::WriteBenchSkin(name, 12, 8, {0xFF3060C0, 0xFF4070D0, 0xFF2050B0, 0xFF909090});
    VexilBench::WriteBenchSkin(L"bench_spin_back.png", 24, 24,
                               {0xFFFFFFFF, 0xFFF0F0F0, 0xFFE0E8FF, 0xFFD0D0D0});
    auto host = std::make_shared<BenchHost>();
    auto* spin = host->Add(new Spin(host->face(), 1, CRect(100, 100, 220, 132)));
    spin->SetImage(L"bench_spin_back.png", 4);
    host->Repaint();
    const CPoint up = spin->GetControl(30)->GetRect().CenterPoint();
    const LPARAM at = MAKELPARAM(up.x, up.y);
    return VexilBench::Pair{[host, at] {
                                ::SendMessageW(host->hwnd(), WM_MOUSEMOVE, 0, at);
                                ::SendMessageW(host->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
                                ::SendMessageW(host->hwnd(), WM_LBUTTONUP, 0, at);
                                host->PaintDirty();
                            },
                            [host] { host->Repaint(); }};
}

const VexilBench::Figure richSpinStep("CSpinButton up-arrow click to painted vs full repaint", 1.0,
                                      &SpinPair<DUI::CSpinButton>);
const VexilBench::Figure drawnSpinStep("MSpinButton up-arrow click to painted vs full repaint", 1.0,
                                       &SpinPair<DUI::MSpinButton>);

} // namespace
