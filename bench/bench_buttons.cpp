// Figures of the button, picture and progress families, on an 800x600 window of the paint manager:
// - a hover change between two MButtons: frames rendered again, and its time against a full repaint of
//   the window of 100 buttons;
// - a click in a group of 200 CRadioButtons: frames rendered again, and its time against one full repaint;
// - 100 CGifPictures on a tick against 100 registered controls whose tick does nothing; the re-renders of
//   a GIF frame change;
// - a CSliderPicture run: frames rendered again after its first paint;
// - a running CTimerButton on 10 ms ticks: re-render requests in a second.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tools/SolidGif.h"
#include "BenchHarness.h"
#include "BenchHost.h"
#include "MButton.h"
#include "MPicture.h"
#include "MPushButton.h"
#include "MRadioButton.h"
#include "MWindow.h"
#include "Manager.h"
#include "PaintManager.h"

namespace {

constexpr int kWidth = VexilBench::BenchHost::kWidth;
constexpr int kHeight = VexilBench::BenchHost::kHeight;

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "bench_buttons: set-up failed: %s\n", what);
    std::exit(2);
}

int g_renders = 0;

// T with a count of its renders into the retained bitmap.
template <class T> class Counted : public T {
public:
    using T::T;
    BOOL Tick() { return this->OnControlTimer(); }

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override {
        if (!this->m_bUpdate)
            ++g_renders;
        T::DrawControl(hdc, rcPaint);
    }
};

// An idle control registered for ticks: the reference of the tick figure.
class Idle : public DUI::MControl {
public:
    Idle(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) { m_bRunTimer = TRUE; }

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlTimer() override { return FALSE; }
};

using Window = VexilBench::BenchHost;

void Send(Window& window, UINT msg, CPoint pt) {
    ::SendMessageW(window.hwnd(), msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                   MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

// Writes the skin file once per run (a loaded image keeps its file open).
void WriteSkin(const wchar_t* name, const std::vector<char>& bytes) {
    const CString path = DUI::GetSkinFolder() + name;
    static std::vector<CString> done;
    for (const CString& path0 : done)
        if (path0 == path)
            return;
    done.push_back(path);
    ::CreateDirectoryW(DUI::GetExeFolderString() + L"skins", nullptr);
    ::CreateDirectoryW(DUI::GetSkinFolder(), nullptr);
    HANDLE file =
        ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    Require(file != INVALID_HANDLE_VALUE, "skin file");
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// --- hover between two of 100 buttons ---

struct Buttons {
    std::shared_ptr<Window> window = std::make_shared<Window>(0);
    std::vector<DUI::MControl*> cells;
    bool atA = false;
};

template <class T> std::shared_ptr<Buttons> MakeGrid(int columns, int rows) {
    auto grid = std::make_shared<Buttons>();
    const int w = kWidth / columns;
    const int h = kHeight / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* control = new Counted<T>(grid->window->face(), 1 + r * columns + c,
                                           CRect(c * w, r * h, c * w + w, r * h + h));
            grid->window->pm().Append(control);
            grid->cells.push_back(control);
        }
    grid->window->Repaint();
    return grid;
}

CPoint Centre(DUI::MControl* c) {
    return c->GetRect().CenterPoint();
}

void Hover(Buttons& grid) {
    grid.atA = !grid.atA;
    Send(*grid.window, WM_MOUSEMOVE, Centre(grid.cells[grid.atA ? 11 : 12]));
    grid.window->PaintDirty();
}

const VexilBench::Count hoverFrames("MButton hover change: frames rendered again", 0, [] {
    auto grid = MakeGrid<DUI::MButton>(10, 10);
    Hover(*grid);
    g_renders = 0;
    for (int i = 0; i < 10; ++i)
        Hover(*grid);
    return double(g_renders);
});

const VexilBench::Figure hoverTime("MButton hover change vs full repaint, 100 buttons", 0.5, [] {
    auto grid = MakeGrid<DUI::MButton>(10, 10);
    Hover(*grid);
    return VexilBench::Pair{[grid] { Hover(*grid); }, [grid] { grid->window->Repaint(); }};
});

// --- a click in a group of 200 radio buttons ---

void ClickRadio(Buttons& grid) {
    grid.atA = !grid.atA;
    const CPoint pt = Centre(grid.cells[grid.atA ? 40 : 41]);
    Send(*grid.window, WM_MOUSEMOVE, pt);
    Send(*grid.window, WM_LBUTTONDOWN, pt);
    Send(*grid.window, WM_LBUTTONUP, pt);
    grid.window->PaintDirty();
}

const VexilBench::Count radioFrames("radio click in 200: frames rendered again", 0, [] {
    auto grid = MakeGrid<DUI::CRadioButton>(10, 20);
    ClickRadio(*grid);
    Require(static_cast<DUI::CRadioButton*>(grid->cells[40])->GetCheck(), "the click checks the radio");
    g_renders = 0;
    for (int i = 0; i < 10; ++i)
        ClickRadio(*grid);
    return double(g_renders);
});

const VexilBench::Figure radioTime("radio click in 200 vs one full repaint", 2.0, [] {
    auto grid = MakeGrid<DUI::CRadioButton>(10, 20);
    ClickRadio(*grid);
    return VexilBench::Pair{[grid] { ClickRadio(*grid); }, [grid] { grid->window->Repaint(); }};
});

// --- GIF ticks ---

struct Ticking {
    std::shared_ptr<Window> window = std::make_shared<Window>(0);
    std::vector<DUI::MControl*> controls;
};

std::shared_ptr<Ticking> MakeGifs(bool gifs) {
    WriteSkin(L"bench_anim.gif", SolidGif::Encode(40, 30, {0xE04B4B, 0x239B6A, 0x2D6CDF}, 10));
    auto t = std::make_shared<Ticking>();
    for (int i = 0; i < 100; ++i) {
        const CRect rc((i % 20) * 40, (i / 20) * 30, (i % 20) * 40 + 40, (i / 20) * 30 + 30);
        DUI::MControl* control = nullptr;
        if (gifs) {
            auto* gif = new Counted<DUI::CGifPicture>(t->window->face(), 1 + i, rc);
            t->window->pm().Append(gif);
            Require(gif->SetImage(L"bench_anim.gif", 1), "the GIF loads");
            gif->SetRunState(TRUE, 0);
            control = gif;
        } else {
            control = new Idle(t->window->face(), 1 + i, rc);
            t->window->pm().Append(control);
        }
        t->window->pm().AddMTimer(control);
        t->controls.push_back(control);
    }
    t->window->Repaint();
    return t;
}

const VexilBench::Figure gifTicks("100 CGifPicture ticks vs 100 idle ticking controls", 2.0, [] {
    auto gifs = MakeGifs(true);
    auto idle = MakeGifs(false);
    return VexilBench::Pair{[gifs] { gifs->window->pm().Tick(); }, [idle] { idle->window->pm().Tick(); }};
});

const VexilBench::Count gifFrame("GIF frame change: controls re-rendered", 1, [] {
    auto t = std::make_shared<Ticking>();
    WriteSkin(L"bench_anim.gif", SolidGif::Encode(40, 30, {0xE04B4B, 0x239B6A, 0x2D6CDF}, 10));
    auto* gif = new Counted<DUI::CGifPicture>(t->window->face(), 1, CRect(0, 0, 40, 30));
    auto* other = new Counted<DUI::CGifPicture>(t->window->face(), 2, CRect(40, 0, 80, 30));
    t->window->pm().Append(gif);
    t->window->pm().Append(other);
    Require(gif->SetImage(L"bench_anim.gif", 1) && other->SetImage(L"bench_anim.gif", 1), "the GIF loads");
    gif->SetRunState(TRUE, 0);
    t->window->Repaint();
    g_renders = 0;
    for (int i = 0; i < 5; ++i)
        gif->Tick();
    t->window->PaintDirty();
    return double(g_renders);
});

// --- a slide-in run ---

const VexilBench::Count
    sliderFrames("CSliderPicture run: frames rendered again after the first paint", 0, [] {
        auto t = std::make_shared<Ticking>();
        auto* slider = new Counted<DUI::CSliderPicture>(t->window->face(), 1, CRect(0, 0, 300, 60));
        t->window->pm().Append(slider);
        slider->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT);
        t->window->Repaint();
        g_renders = 0;
        while (slider->IsRunning()) {
            slider->Tick();
            t->window->PaintDirty();
        }
        return double(g_renders);
    });

// --- a count-down on 10 ms ticks ---

const VexilBench::Count timerRenders("CTimerButton on 10 ms ticks: re-renders in a second", 2, [] {
    auto t = std::make_shared<Ticking>();
    auto* timer = new Counted<DUI::CTimerButton>(t->window->face(), 1, CRect(0, 0, 120, 30), L"Retry");
    t->window->pm().Append(timer);
    timer->SetRun(TRUE);
    // The second measured starts half-way into a shown count.
    for (const DWORD begin = ::GetTickCount(); ::GetTickCount() - begin < 500; ::Sleep(10))
        timer->Tick();
    t->window->rerenders() = 0;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 1000) {
        timer->Tick();
        ::Sleep(10);
    }
    return double(t->window->rerenders());
});

} // namespace
