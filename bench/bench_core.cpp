// Figures of the framework core, measured on real dialogs (MDialog with its paint manager, areas, a panel
// and custom controls):
// - steady repaint from retained frames with 10 and 1,000 controls, and of a dialog with areas and a panel
//   (the 100-control window is bench_paint.cpp's); the pause after WM_PAINT is excluded (bench_paint.cpp
//   reports it on its own line);
// - a hover change between two controls: frames rendered again, and its time against a full repaint;
// - hit-testing a mouse move among 1,000 top-level controls and 1,000 children of a panel, against 10;
// - a layered dialog's repaint against one UpdateLayeredWindow; the drop shadow's recomputation;
// - a dialog's creation, first paint and destruction; Manager::InitGdiplus.
#include <windows.h>

#include <objbase.h>
#include <ole2.h>

#include <gdiplus.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "BenchHarness.h"
#include "BenchHost.h"
#include "MArea.h"
#include "MControl.h"
#include "MRender.h"
#include "MDialog.h"
#include "MPanel.h"
#include "Manager.h"
#include "PaintManager.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The manager's paint work without a window message around it: WM_PAINT always ends in a 15 ms pause,
// which would hide everything else.
struct ManagerAccess : DUI::PaintManager {
    static void Paint(DUI::PaintManager& pm, const CRect& rc) { (pm.*(&ManagerAccess::PaintWindow))(rc); }
    // The drawing alone: the window's picture into the manager's off-screen surface.
    static void Render(DUI::PaintManager& pm, HDC hdc, BYTE* bits, const CRect& rc) {
        (pm.*(&ManagerAccess::RenderFrame))(hdc, bits, rc.Width(), rc.Height(), rc);
    }
    static DUI::PaintSurface& Surface(DUI::PaintManager& pm) { return pm.*(&ManagerAccess::m_paintSurface); }
};

// Stops the bench with a message: a figure whose set-up did not do what it measures means nothing.
void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "bench_core: set-up failed: %s\n", what);
    std::exit(2);
}

LPARAM PointParam(CPoint pt) {
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

CPoint Centre(const CRect& rc) {
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

// A control with four state frames (normal, hover, pressed, disabled), each its background with a filled,
// framed rectangle, rendered with GDI into its retained bitmap. With hover feedback it shows the hover
// frame while the pointer is over it and asks for a repaint (no re-render) when that changes.
class Cell : public DUI::MControl {
public:
    Cell(DUI::MObject* parent, UINT id, CRect rc, bool hoverFeedback)
        : MControl(parent, id, rc), m_hoverFeedback(hoverFeedback) {}

    static int s_renders; // frame sets rendered since the last reset

protected:
    void DrawControl(HDC& hdc, CRect) override {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        if (!m_bUpdate) {
            ++s_renders;
            UpdateMemDC(hdc, w * 4, h);
            if (!m_hMemDC)
                return;
            for (int i = 0; i < 4; ++i) {
                DUI::MRender::BitBlt(m_hMemDC, i * w, 0, w, h, hdc, m_rect.left, m_rect.top);
                HBRUSH fill = ::CreateSolidBrush(RGB(40 + 50 * i, 90, 160));
                HBRUSH edge = ::CreateSolidBrush(RGB(230, 230, 230));
                RECT rc = {i * w + 1, 1, (i + 1) * w - 1, h - 1};
                ::FillRect(m_hMemDC, &rc, fill);
                ::FrameRect(m_hMemDC, &rc, edge);
                ::DeleteObject(fill);
                ::DeleteObject(edge);
            }
        }
        if (m_hMemDC)
            DUI::MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, m_bHover ? w : 0, 0);
    }

    BOOL OnControlMouseMove(UINT, CPoint pt) override {
        const bool hover = m_rect.PtInRect(pt) != FALSE;
        if (m_hoverFeedback && hover != m_bHover) {
            m_bHover = hover;
            UpdateControl(FALSE, FALSE);
        }
        return hover ? TRUE : FALSE;
    }

private:
    bool m_hoverFeedback;
    bool m_bHover = false;
};

int Cell::s_renders = 0;

// The cells of a grid of `count` cells over rc, row by row.
std::vector<CRect> GridCells(const CRect& rc, int count) {
    if (count <= 0)
        return {};
    const int columns = static_cast<int>(std::ceil(std::sqrt(count * double(rc.Width()) / rc.Height())));
    const int rows = (count + columns - 1) / columns;
    const int w = rc.Width() / columns;
    const int h = rc.Height() / rows;
    std::vector<CRect> cells;
    for (int i = 0; i < count; ++i) {
        const int x = rc.left + (i % columns) * w;
        const int y = rc.top + (i / columns) * h;
        cells.emplace_back(x, y, x + w, y + h);
    }
    return cells;
}

struct Layout {
    int controls = 100;
    bool inPanel = false;       // the cells are children of one panel that fills the client area
    bool hoverFeedback = false; // the cells show a hover frame
    bool withAreas = false;     // a back area, a caption strip and a panel holding a tenth of the cells
    bool layered = false;
    int shadowSize = 0; // > 0: a drop shadow of that size around a rounded window region
};

// An 800x600 dialog at the screen origin whose InitUI builds the layout.
class BenchDialog : public DUI::MDialog {
public:
    explicit BenchDialog(const Layout& layout) : m_layout(layout) {
        SetLayeredWindow(layout.layered ? TRUE : FALSE);
        Create(nullptr, L"Vexil bench", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, kWidth, kHeight));
        Require(m_hWnd != nullptr, "dialog window");
    }
    ~BenchDialog() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }

    void InitUI(CRect rc) override {
        CRect rcCells = rc;
        if (m_layout.withAreas) {
            auto* back = static_cast<DUI::CArea*>(CreateArea(L"CArea", 8000, rc));
            Require(back != nullptr, "back area");
            back->SetTransparent(0, 0, RGB(24, 26, 30));
            auto* caption = static_cast<DUI::CArea*>(CreateArea(L"CArea", 8001, CRect(0, 0, rc.right, 40)));
            Require(caption != nullptr, "caption area");
            caption->SetTransparent(20, 60, RGB(200, 80, 25));
            rcCells.top = 40;
        }
        DUI::MPanel* panel = nullptr;
        if (m_layout.inPanel || m_layout.withAreas) {
            panel =
                new DUI::MPanel(this, 9000, m_layout.inPanel ? rcCells : CRect(600, 40, rc.right, rc.bottom));
            AddControl(panel);
            if (!m_layout.inPanel)
                rcCells.right = 600;
        }
        const int inPanel = m_layout.inPanel ? m_layout.controls : (panel ? m_layout.controls / 10 : 0);
        const std::vector<CRect> topRects = GridCells(rcCells, m_layout.controls - inPanel);
        const std::vector<CRect> panelRects =
            panel ? GridCells(panel->GetRect(), inPanel) : std::vector<CRect>();
        UINT id = 1000;
        for (const CRect& cell : topRects) {
            auto* control = new Cell(this, id++, cell, m_layout.hoverFeedback);
            AddControl(control);
            cells.push_back(control);
        }
        for (const CRect& cell : panelRects) {
            auto* control = new Cell(panel, id++, cell, m_layout.hoverFeedback);
            panel->AddControl(control);
            cells.push_back(control);
        }
        if (m_layout.shadowSize > 0) {
            ::SetWindowRgn(m_hWnd, ::CreateRoundRectRgn(0, 0, rc.right + 1, rc.bottom + 1, 12, 12), FALSE);
            SetSize(m_layout.shadowSize);
            SetSharpness(5);
            SetDarkness(120);
            CreateShadow(TRUE, false);
        }
    }

    HWND hwnd() const { return m_hWnd; }

    // The paint work of one WM_PAINT over the whole client area, without the pause that follows it.
    void Repaint() {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ManagerAccess::Paint(m_pm, CRect(0, 0, kWidth, kHeight));
        ::GdiFlush();
    }
    // The paint work of one WM_PAINT over what is invalid now; nothing when nothing is.
    void PaintInvalid() {
        CRect rc;
        if (!::GetUpdateRect(m_hWnd, &rc, FALSE))
            return;
        ManagerAccess::Paint(m_pm, rc);
        ::GdiFlush();
    }
    void MouseMove(CPoint pt) { ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, PointParam(pt)); }
    DUI::MControl* Hover() { return m_pm.GetHoverControl(); }

    std::vector<DUI::MControl*> cells;

private:
    Layout m_layout;
};

std::shared_ptr<BenchDialog> MakeDialog(const Layout& layout) {
    auto dialog = std::make_shared<BenchDialog>(layout);
    dialog->Repaint(); // the first paint renders every frame
    return dialog;
}

// An 800x600 32-bit DIB in its own DC, filled with the dialog's back colour: the reference operations put it
// on a window.
class Surface {
public:
    Surface(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        Require(m_bitmap != nullptr, "reference surface");
        m_old = ::SelectObject(m_dc, m_bitmap);
        auto* pixels = static_cast<DWORD*>(bits);
        for (int i = 0; i < width * height; ++i)
            pixels[i] = 0xFE0A0B0C;
    }
    ~Surface() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return m_dc; }

    void BlitTo(HWND hWnd) const {
        HDC dc = ::GetDC(hWnd);
        ::BitBlt(dc, 0, 0, m_width, m_height, m_dc, 0, 0, SRCCOPY);
        ::ReleaseDC(hWnd, dc);
        ::GdiFlush();
    }
    void UpdateLayered(HWND hWnd, POINT* position) const {
        SIZE size = {m_width, m_height};
        POINT source = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::UpdateLayeredWindow(hWnd, nullptr, position, &size, m_dc, &source, 0, &blend, ULW_ALPHA);
        ::GdiFlush();
    }

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// A plain window of the system's default procedure, the reference for what the library adds to one.
class PlainWindow {
public:
    PlainWindow(int width, int height, DWORD exStyle = 0) {
        static const ATOM atom = [] {
            WNDCLASSEXW wc = {};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"VexilBenchPlain";
            return ::RegisterClassExW(&wc);
        }();
        Require(atom != 0, "plain window class");
        m_hWnd = ::CreateWindowExW(exStyle, L"VexilBenchPlain", L"plain", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                   height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        Require(m_hWnd != nullptr, "plain window");
    }
    ~PlainWindow() { ::DestroyWindow(m_hWnd); }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    HWND hwnd() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

// --- steady repaint ---

VexilBench::Pair RepaintAgainstBlit(const Layout& layout) {
    auto dialog = MakeDialog(layout);
    auto surface = std::make_shared<Surface>(kWidth, kHeight);
    return VexilBench::Pair{[dialog] { dialog->Repaint(); },
                            [dialog, surface] { surface->BlitTo(dialog->hwnd()); }};
}

// The same repaint against the least a back-buffered WM_PAINT does (BeginPaint, one 800x600 copy, EndPaint),
// both sides settled before each call (see IdleBriefly).
VexilBench::Pair RepaintLikeForLike(const Layout& layout) {
    auto dialog = MakeDialog(layout);
    auto surface = std::make_shared<Surface>(kWidth, kHeight);
    return VexilBench::Pair{[dialog] { dialog->Repaint(); },
                            [dialog, surface] {
                                VexilBench::MinimalBackBufferPaint(dialog->hwnd(), surface->dc(), kWidth, kHeight);
                            },
                            &VexilBench::IdleBriefly};
}

// `controls` cells over the client area, with the back area, caption strip and panel when withAreas.
Layout Cells(int controls, bool withAreas = false) {
    Layout layout;
    layout.controls = controls;
    layout.withAreas = withAreas;
    return layout;
}

const VexilBench::Figure repaint10Like("repaint 10 ctl vs min WM_PAINT", 2.0,
                                       [] { return RepaintLikeForLike(Cells(10)); });
const VexilBench::Figure repaint1000Like("repaint 1000 ctl vs min WM_PAINT", 6.0,
                                         [] { return RepaintLikeForLike(Cells(1000)); });
const VexilBench::Figure repaintDialogLike("repaint dialog 100 ctl vs min WM_PAINT", 2.0,
                                           [] { return RepaintLikeForLike(Cells(100, true)); });

const VexilBench::Figure repaint10("repaint 800x600, 10 retained controls", 3.0,
                                   [] { return RepaintAgainstBlit(Cells(10)); });
const VexilBench::Figure repaint1000("repaint 800x600, 1000 retained controls", 10.0,
                                     [] { return RepaintAgainstBlit(Cells(1000)); });

// The same paint without the WM_PAINT protocol around it (invalidation, BeginPaint, EndPaint, each a
// wineserver round trip under Wine): the library's drawing and the copy to the window.
const VexilBench::Figure drawingOnly("repaint 100 ctl: drawing + copy only", 3.0, [] {
    Layout layout;
    layout.controls = 100;
    auto dialog = MakeDialog(layout);
    auto surface = std::make_shared<Surface>(kWidth, kHeight);
    DUI::PaintSurface& target = ManagerAccess::Surface(dialog->GetPaintManager());
    HDC windowDC = ::GetDC(dialog->hwnd());
    HDC dc = target.Prepare(windowDC, kWidth, kHeight);
    ::ReleaseDC(dialog->hwnd(), windowDC);
    Require(dc != nullptr && target.GetBits() != nullptr, "paint surface");
    return VexilBench::Pair{[dialog, dc, &target] {
                                ManagerAccess::Render(dialog->GetPaintManager(), dc, target.GetBits(),
                                                      CRect(0, 0, kWidth, kHeight));
                                HDC window = ::GetDC(dialog->hwnd());
                                ::BitBlt(window, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
                                ::ReleaseDC(dialog->hwnd(), window);
                                ::GdiFlush();
                            },
                            [dialog, surface] { surface->BlitTo(dialog->hwnd()); }};
});

const VexilBench::Figure repaintDialog("repaint dialog: areas, panel, 100 ctl", 3.0, [] {
    Layout layout;
    layout.controls = 100;
    layout.withAreas = true;
    return RepaintAgainstBlit(layout);
});

// --- hover change ---

Layout HoverLayout() {
    Layout layout;
    layout.controls = 100;
    layout.withAreas = true;
    layout.hoverFeedback = true;
    return layout;
}

// Moves the pointer from one cell to another and paints what that invalidated: one hover change.
struct HoverChange {
    std::shared_ptr<BenchDialog> dialog;
    CPoint a;
    CPoint b;
    bool atA = false;
    void operator()() {
        atA = !atA;
        dialog->MouseMove(atA ? a : b);
        dialog->PaintInvalid();
    }
};

HoverChange MakeHoverChange() {
    HoverChange change;
    change.dialog = MakeDialog(HoverLayout());
    const auto& cells = change.dialog->cells;
    change.a = Centre(cells[11]->GetRect());
    change.b = Centre(cells[12]->GetRect());
    change.dialog->MouseMove(change.b);
    Require(change.dialog->Hover() == cells[12], "hover control follows the pointer");
    change.dialog->PaintInvalid();
    return change;
}

const VexilBench::Count hoverFrames("hover change: frames rendered again", 0, [] {
    HoverChange change = MakeHoverChange();
    Cell::s_renders = 0;
    for (int i = 0; i < 10; ++i)
        change();
    return double(Cell::s_renders);
});

const VexilBench::Figure hoverTime("hover change vs full repaint, 100 ctl", 0.5, [] {
    auto change = std::make_shared<HoverChange>(MakeHoverChange());
    return VexilBench::Pair{[change] { (*change)(); }, [change] { change->dialog->Repaint(); }};
});

// --- hit-testing ---

// Mouse moves that alternate between the first and the last cell: every move changes the hover control,
// so the whole list is searched.
std::function<void()> AlternatingMoves(std::shared_ptr<BenchDialog> dialog) {
    DUI::MControl* firstCell = dialog->cells.front();
    const CPoint first = Centre(firstCell->GetRect());
    const CPoint last = Centre(dialog->cells.back()->GetRect());
    dialog->MouseMove(last);
    dialog->MouseMove(first);
    // The hover control is the cell itself, or the panel whose hot child it is.
    DUI::MControl* hover = dialog->Hover();
    Require(hover == firstCell || (hover && hover->GetHotControl() == firstCell),
            "the pointer finds its cell");
    auto toLast = std::make_shared<bool>(true);
    return [dialog, first, last, toLast] {
        dialog->MouseMove(*toLast ? last : first);
        *toLast = !*toLast;
    };
}

VexilBench::Pair HitTest(bool inPanel) {
    Layout many;
    many.controls = 1000;
    many.inPanel = inPanel;
    Layout few = many;
    few.controls = 10;
    return VexilBench::Pair{AlternatingMoves(MakeDialog(many)), AlternatingMoves(MakeDialog(few))};
}

const VexilBench::Figure hitTopLevel("mouse move, 1000 top-level (vs 10)", VexilBench::TimeGoal{20e-6},
                                     [] { return HitTest(false); });

const VexilBench::Figure hitPanel("mouse move, 1000 panel children (vs 10)", VexilBench::TimeGoal{20e-6},
                                  [] { return HitTest(true); });

// --- layered output and the drop shadow ---

const VexilBench::Figure layeredDialog("layered dialog repaint vs ULW, 100 ctl", 3.0, [] {
    Layout layout;
    layout.controls = 100;
    layout.withAreas = true;
    layout.layered = true;
    auto dialog = MakeDialog(layout);
    auto surface = std::make_shared<Surface>(kWidth, kHeight);
    auto target = std::make_shared<PlainWindow>(kWidth, kHeight, WS_EX_LAYERED);
    return VexilBench::Pair{[dialog] { dialog->Repaint(); },
                            [surface, target] { surface->UpdateLayered(target->hwnd(), nullptr); }};
});

// The end of a resize drag recomputes the shadow bitmap from the window's region and puts it on the
// shadow window; the reference puts a bitmap of the same size on a layered window.
const VexilBench::Figure shadow("shadow recompute 800x600 vs ULW", 2.0, [] {
    Layout layout;
    layout.controls = 10;
    layout.shadowSize = 10;
    auto dialog = MakeDialog(layout);
    HWND hShadow = dialog->GetPaintManager().GetShadow().GetShadowWnd();
    Require(hShadow != nullptr && ::IsWindowVisible(hShadow), "shadow window shown");
    RECT rc;
    ::GetWindowRect(hShadow, &rc);
    Require(rc.right - rc.left == kWidth + 20 && rc.bottom - rc.top == kHeight + 20, "shadow bitmap size");
    auto surface = std::make_shared<Surface>(kWidth + 20, kHeight + 20);
    auto target = std::make_shared<PlainWindow>(kWidth + 20, kHeight + 20, WS_EX_LAYERED);
    return VexilBench::Pair{[dialog] { ::SendMessageW(dialog->hwnd(), WM_EXITSIZEMOVE, 0, 0); },
                            [surface, target] {
                                POINT at = {0, 0};
                                surface->UpdateLayered(target->hwnd(), &at);
                            }};
});

// --- life cycle ---

const VexilBench::Figure lifecycle("dialog create+paint+destroy, 100 ctl", 5.0, [] {
    auto surface = std::make_shared<Surface>(kWidth, kHeight);
    return VexilBench::Pair{[] { VexilBench::CoreDialogLife(); },
                            [surface] {
                                PlainWindow window(kWidth, kHeight);
                                surface->BlitTo(window.hwnd());
                            }};
});

// Start-up on a new thread (COM and OLE are set up per thread; GDI+ is already running in this process, as in
// any application that opens a second UI thread), against the three system calls it makes.
void OnNewThread(void (*work)()) {
    std::thread thread(work);
    thread.join();
}

const VexilBench::Figure startup("Manager::InitGdiplus+UnInit (thread)", 1.5, [] {
    return VexilBench::Pair{[] {
                                OnNewThread([] {
                                    const ULONG_PTR token = DUI::Manager::m_gdiplusToken;
                                    DUI::Manager::InitGdiplus();
                                    DUI::Manager::UnInitGdiplus();
                                    DUI::Manager::m_gdiplusToken = token; // the process's own start-up stays
                                });
                            },
                            [] {
                                OnNewThread([] {
                                    ULONG_PTR token = 0;
                                    Gdiplus::GdiplusStartupInput input;
                                    Gdiplus::GdiplusStartup(&token, &input, nullptr);
                                    ::CoInitialize(nullptr);
                                    ::OleInitialize(nullptr);
                                    Gdiplus::GdiplusShutdown(token);
                                    ::CoUninitialize();
                                    ::OleUninitialize();
                                });
                            }};
});

} // namespace

void VexilBench::CoreDialogLife() {
    Layout layout;
    layout.controls = 100;
    layout.withAreas = true;
    BenchDialog dialog(layout);
    dialog.Repaint();
    ::DestroyWindow(dialog.hwnd());
}
