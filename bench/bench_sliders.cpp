// Slider drag steps: a move through the manager, the re-render it asks for and the paint of what it dirtied,
// against a full repaint of the 800x600 window with 100 retained controls.
#include <windows.h>

#include <memory>

#include "BenchHarness.h"
#include "BenchHost.h"
#include "MSlider.h"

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
