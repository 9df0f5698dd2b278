// Rows of the sample application's controls that the family benches do not have: the icon and macro lists
// at 100,000 rows against 100 (a paint, a mouse move), a dragged slider's move and a colour-field drag move
// against a retained repaint of the same dialog.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchHarness.h"
#include "MColorFields.h"
#include "MDialog.h"
#include "MListBox.h"
#include "MSlider.h"
#include "PaintManager.h"

namespace {

struct ManagerAccess : DUI::PaintManager {
    static void Paint(DUI::PaintManager& pm, const CRect& rc) { (pm.*(&ManagerAccess::PaintWindow))(rc); }
};

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "bench_sample: set-up failed: %s\n", what);
    std::exit(2);
}

constexpr int kWidth = 400;
constexpr int kHeight = 400;

// A dialog holding one control; Paint is the paint work of one WM_PAINT of the whole window.
class Host : public DUI::MDialog {
public:
    explicit Host(DUI::MControl* (*make)(DUI::MDialog*)) : m_make(make) {
        Create(nullptr, L"bench sample", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, kWidth, kHeight));
        Require(m_hWnd != nullptr, "window");
        Paint();
    }
    ~Host() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    void Paint() {
        ManagerAccess::Paint(GetPaintManager(), CRect(0, 0, kWidth, kHeight));
        ::GdiFlush();
        ::ValidateRect(m_hWnd, nullptr);
    }
    void Send(UINT msg, WPARAM wParam, int x, int y) { ::SendMessageW(m_hWnd, msg, wParam, MAKELPARAM(x, y)); }
    DUI::MControl* control = nullptr;

protected:
    void InitUI(CRect) override {
        SetCaptionRect(CRect(0, 0, 0, 0)); // presses reach the controls, not the window's move loop
        control = m_make(this);
        AddControl(control);
    }

private:
    DUI::MControl* (*m_make)(DUI::MDialog*);
};

template <class List> std::shared_ptr<Host> ListHost(int rows) {
    static int count; // read by the maker below, which takes no state
    count = rows;
    auto host = std::make_shared<Host>([](DUI::MDialog* parent) -> DUI::MControl* {
        auto* list = new List(parent, 1, CRect(0, 0, kWidth, kHeight));
        for (int i = 0; i < count; ++i) {
            wchar_t text[32];
            wsprintfW(text, L"Row %06d", i);
            list->AddString(text, static_cast<LONG>(i), -1);
        }
        return list;
    });
    host->Paint();
    return host;
}

// One move over the rows, alternating between two rows, and the paint it asks for.
void MoveOverRows(Host& host, bool& flip) {
    flip = !flip;
    host.Send(WM_MOUSEMOVE, 0, 60, flip ? 30 : 90);
    host.Paint();
}

template <class List> VexilBench::Pair ListPaint() {
    auto many = ListHost<List>(100000);
    auto few = ListHost<List>(100);
    return VexilBench::Pair{[many] { many->Paint(); }, [few] { few->Paint(); }};
}

template <class List> VexilBench::Pair ListMove() {
    auto many = ListHost<List>(100000);
    auto few = ListHost<List>(100);
    auto flipMany = std::make_shared<bool>(false);
    auto flipFew = std::make_shared<bool>(false);
    return VexilBench::Pair{[many, flipMany] { MoveOverRows(*many, *flipMany); },
                            [few, flipFew] { MoveOverRows(*few, *flipFew); }};
}

const VexilBench::Figure iconPaint("MListBox 400x400 repaint, 100000 vs 100 rows", 1.5, [] { return ListPaint<DUI::MListBox>(); });
const VexilBench::Figure iconMove("MListBox mouse move + paint, 100000 vs 100 rows", 1.5, [] { return ListMove<DUI::MListBox>(); });
const VexilBench::Figure macroPaint("MacroList 400x400 repaint, 100000 vs 100 rows", 1.5, [] { return ListPaint<DUI::MacroList>(); });
const VexilBench::Figure macroMove("MacroList mouse move + paint, 100000 vs 100 rows", 1.5, [] { return ListMove<DUI::MacroList>(); });

// A press held on the control, then moves back and forth between two points, each followed by a repaint of
// the whole dialog from its retained pictures; the reference is the same repaint with nothing changed. Both
// sides invalidate the whole window first, so both copy the same pixels to it: they differ by the move alone.
void RepaintWhole(Host& host) {
    ::InvalidateRect(host.GetSafeHwnd(), nullptr, FALSE);
    host.Paint();
}

VexilBench::Pair DragPair(std::shared_ptr<Host> host, POINT a, POINT b) {
    host->Send(WM_MOUSEMOVE, 0, a.x, a.y);
    host->Send(WM_LBUTTONDOWN, MK_LBUTTON, a.x, a.y);
    auto flip = std::make_shared<bool>(false);
    return VexilBench::Pair{[host, flip, a, b] {
                                *flip = !*flip;
                                const POINT p = *flip ? b : a;
                                host->Send(WM_MOUSEMOVE, MK_LBUTTON, p.x, p.y);
                                RepaintWhole(*host);
                            },
                            [host] { RepaintWhole(*host); }};
}

const VexilBench::Figure sliderDrag("MSlider drag move (value, re-render, repaint) vs retained repaint", 2.0, [] {
    auto host = std::make_shared<Host>([](DUI::MDialog* parent) -> DUI::MControl* {
        auto* slider = new DUI::MSlider(parent, 1, CRect(20, 180, 380, 220));
        slider->SetMaxProgress(100);
        slider->SetProgress(10);
        return slider;
    });
    return DragPair(host, POINT{60, 200}, POINT{300, 200});
});

const VexilBench::Figure paletteDrag("MPalette field drag move vs retained repaint", 3.0, [] {
    auto host = std::make_shared<Host>([](DUI::MDialog* parent) -> DUI::MControl* {
        auto* palette = new DUI::MPalette(parent, 1, CRect(20, 20, 380, 380));
        palette->SetPalletHeight(300);
        return palette;
    });
    static_cast<DUI::MPalette*>(host->control)->SetRect(host->control->GetRect());
    host->Paint();
    return DragPair(host, POINT{80, 80}, POINT{300, 250});
});

} // namespace
