// Figures of the item lists and the tab control. Lists keep one bitmap the size of their view, so their
// paints, re-renders and wheel steps should not depend on the number of rows; insertion and memory are
// measured against the system's "LISTBOX" of the same size (under Wine that is Wine's own list box).
// Paints are the paint manager's work without the 15 ms pause of WM_PAINT.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "BenchHarness.h"
#include "MListBox.h"
#include "MTabCtrl.h"
#include "MWindow.h"
#include "PaintManager.h"

namespace {

constexpr int kListWidth = 300;
constexpr int kListHeight = 400;
constexpr int kManyRows = 100000;
constexpr int kFewRows = 100;

struct ManagerAccess : DUI::PaintManager {
    static void Paint(DUI::PaintManager& pm, const CRect& rc) { (pm.*(&ManagerAccess::PaintWindow))(rc); }
};

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "bench_lists: set-up failed: %s\n", what);
    std::exit(2);
}

class Face : public DUI::MObject {
public:
    explicit Face(DUI::PaintManager* pm) : m_pm(pm) {}
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        return m_pm->OnControlUpdate(rc, bRerender, pSender);
    }

private:
    DUI::PaintManager* m_pm;
};

// A window of the list's size whose paint manager holds the controls given to Add.
class Host : public DUI::MWindow {
public:
    Host(int width, int height) : m_face(&m_pm), m_width(width), m_height(height) {
        Create(nullptr, L"bench lists", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, width, height));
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
            if (LRESULT result = m_pm.OnWindowMessage(msg, wParam, lParam))
                return result;
        }
        return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override { m_pm.OnDestroyMessage(hWnd); }

    template <class T> T* Add(T* control) {
        m_pm.AddControl(control);
        return control;
    }
    void Paint() {
        ManagerAccess::Paint(m_pm, CRect(0, 0, m_width, m_height));
        ::GdiFlush();
    }
    // Messages that the work queued (invalidations) are dropped, so that nothing paints meanwhile.
    void Validate() { ::ValidateRect(m_hWnd, nullptr); }
    DUI::MObject* face() { return &m_face; }
    HWND hwnd() const { return m_hWnd; }

private:
    DUI::PaintManager m_pm;
    Face m_face;
    int m_width;
    int m_height;
};

struct ListWindow {
    explicit ListWindow(int rows) : host(kListWidth, kListHeight) {
        list = host.Add(new DUI::DListBox(host.face(), 1, CRect(0, 0, kListWidth, kListHeight)));
        for (int i = 0; i < rows; ++i) {
            wchar_t text[32];
            wsprintfW(text, L"Row %06d", i);
            list->AddString(text);
        }
        host.Paint();
    }
    DUI::MScroll* Bar() { return static_cast<DUI::MScroll*>(list->GetScrollVertical()); }
    // The view in the middle of the rows.
    void Middle() {
        Bar()->SetScrollCurrentPos(Bar()->GetScrollMaxRange() / 2);
        list->SetUpdate(FALSE, 0);
        host.Paint();
    }
    // One wheel notch, towards the end or back, and its paint.
    void Notch(bool down) {
        POINT screen = {50, 50};
        ::ClientToScreen(host.hwnd(), &screen);
        ::SendMessageW(host.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, down ? -WHEEL_DELTA : WHEEL_DELTA),
                       MAKELPARAM(screen.x, screen.y));
        host.Paint();
        host.Validate();
    }
    Host host;
    DUI::DListBox* list;
};

// The system's list box, a child of a plain window of the same size.
struct NativeList {
    explicit NativeList(DWORD extraStyle = 0, bool visible = true) {
        parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, kListWidth,
                                   kListHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        box = ::CreateWindowExW(
            0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | extraStyle, 0, 0,
            kListWidth, kListHeight, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        Require(parent && box, "the LISTBOX window");
    }
    ~NativeList() { ::DestroyWindow(parent); }
    NativeList(const NativeList&) = delete;
    NativeList& operator=(const NativeList&) = delete;
    void Fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            wchar_t text[32];
            wsprintfW(text, L"Row %06d", i);
            ::SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
    }
    void Drain() { ::ValidateRect(parent, nullptr), ::ValidateRect(box, nullptr); }
    HWND parent;
    HWND box;
};

void FillList(DUI::DListBox* list, int rows) {
    for (int i = 0; i < rows; ++i) {
        wchar_t text[32];
        wsprintfW(text, L"Row %06d", i);
        list->AddString(text);
    }
}

const VexilBench::Figure repaint("DListBox 300x400 repaint, 100000 vs 100 rows", 1.5, [] {
    auto many = std::make_shared<ListWindow>(kManyRows);
    auto few = std::make_shared<ListWindow>(kFewRows);
    many->Middle();
    few->Middle();
    return VexilBench::Pair{[many] { many->host.Paint(); }, [few] { few->host.Paint(); }};
});

const VexilBench::Figure rerender("DListBox 300x400 re-render, 100000 vs 100 rows", 1.5, [] {
    auto many = std::make_shared<ListWindow>(kManyRows);
    auto few = std::make_shared<ListWindow>(kFewRows);
    many->Middle();
    few->Middle();
    return VexilBench::Pair{[many] {
                                many->list->SetUpdate(FALSE, 0);
                                many->host.Paint();
                            },
                            [few] {
                                few->list->SetUpdate(FALSE, 0);
                                few->host.Paint();
                            }};
});

double Seconds(const std::function<void()>& work) {
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    work();
    ::QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// Into visible boxes, one pass each, 10,000 rows: Wine's visible list box repaints its scroll bar at every
// insertion (about 33 s for 10,000 rows, growing with the count), which rules out 100,000 rows and repeated
// samples.
const VexilBench::Count addVisible("AddString x10000 visible / LB_ADDSTRING, Wine LISTBOX", 1.0, [] {
    ListWindow window(0);
    const double list = Seconds([&] {
        FillList(window.list, 10000);
        window.list->DeleteAllItems();
    });
    window.host.Validate();
    NativeList native;
    const double box = Seconds([&] {
        native.Fill(10000);
        ::SendMessageW(native.box, LB_RESETCONTENT, 0, 0);
    });
    std::printf("  (DListBox %.3f s, LISTBOX %.3f s)\n", list, box);
    return list / box;
});

const VexilBench::Figure addHidden("AddString x100000 hidden vs LISTBOX, WM_SETREDRAW off", 1.0, [] {
    auto window = std::make_shared<ListWindow>(0);
    window->list->SetVisible(FALSE);
    auto native = std::make_shared<NativeList>();
    ::SendMessageW(native->box, WM_SETREDRAW, FALSE, 0);
    return VexilBench::Pair{[window] {
                                FillList(window->list, kManyRows);
                                window->list->DeleteAllItems();
                                window->host.Validate();
                            },
                            [native] {
                                native->Fill(kManyRows);
                                ::SendMessageW(native->box, LB_RESETCONTENT, 0, 0);
                                native->Drain();
                            }};
});

const VexilBench::Figure setCount("LB_SETCOUNT(100000) NODATA vs hidden AddString", 1e9, [] {
    auto native = std::make_shared<NativeList>(LBS_NODATA | LBS_OWNERDRAWFIXED);
    auto window = std::make_shared<ListWindow>(0);
    window->list->SetVisible(FALSE);
    return VexilBench::Pair{[native] {
                                ::SendMessageW(native->box, LB_SETCOUNT, kManyRows, 0);
                                ::SendMessageW(native->box, LB_RESETCONTENT, 0, 0);
                                native->Drain();
                            },
                            [window] {
                                FillList(window->list, kManyRows);
                                window->list->DeleteAllItems();
                                window->host.Validate();
                            }};
});

const VexilBench::Figure wheel("wheel notch + paint mid-list, 100000 vs 100 rows", 1.5, [] {
    auto many = std::make_shared<ListWindow>(kManyRows);
    auto few = std::make_shared<ListWindow>(kFewRows);
    many->Middle();
    few->Middle();
    auto down = std::make_shared<bool>(true);
    auto downFew = std::make_shared<bool>(true);
    return VexilBench::Pair{[many, down] {
                                many->Notch(*down);
                                *down = !*down;
                            },
                            [few, downFew] {
                                few->Notch(*downFew);
                                *downFew = !*downFew;
                            }};
});

// Not a goal: how long a user's wheel takes through all of 100,000 rows, one paint per notch: 500 notches
// timed, scaled to the notches from the top to the end.
const VexilBench::Count wheelToEnd("wheel top to end, 100000 rows, seconds", 1e9, [] {
    ListWindow window(kManyRows);
    const int step = 10 * window.Bar()->GetScrollLineSize();
    const int notches = (window.Bar()->GetScrollMaxRange() + step - 1) / step;
    const int timed = 500;
    const double seconds = Seconds([&] {
        for (int i = 0; i < timed; ++i)
            window.Notch(true);
    });
    std::printf("  (%d notches to the end, %.3f ms each)\n", notches, seconds / timed * 1e3);
    return seconds / timed * notches;
});

// Busy bytes of every heap of the process.
SIZE_T HeapBytes() {
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    SIZE_T total = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!::HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                total += entry.cbData + entry.cbOverhead;
        }
        ::HeapUnlock(heaps[i]);
    }
    return total;
}

double ListBytesPerRow() {
    ListWindow window(0);
    const SIZE_T before = HeapBytes();
    FillList(window.list, kManyRows);
    const SIZE_T after = HeapBytes();
    return double(after - before) / kManyRows;
}

double NativeBytesPerRow() {
    NativeList native;
    ::SendMessageW(native.box, WM_SETREDRAW, FALSE, 0); // a visible box would take minutes to fill
    const SIZE_T before = HeapBytes();
    native.Fill(kManyRows);
    const SIZE_T after = HeapBytes();
    return double(after - before) / kManyRows;
}

const VexilBench::Count listBytes("heap bytes per row, DListBox", 1e9, [] { return ListBytesPerRow(); });
const VexilBench::Count nativeBytes("heap bytes per row, Wine LISTBOX", 1e9,
                                    [] { return NativeBytesPerRow(); });
const VexilBench::Count bytesRatio("heap bytes per row, DListBox / LISTBOX", 3.0,
                                   [] { return ListBytesPerRow() / NativeBytesPerRow(); });

// A tab control whose slides take many ticks, so that a frame is measured apart from the slide's start.
class LongSlideTabs : public DUI::MTabCtrl {
public:
    LongSlideTabs(DUI::MObject* parent, UINT id, CRect rc, int steps) : MTabCtrl(parent, id, rc) {
        m_nSlideSteps = steps;
    }
};

// A window with a tab control whose two pages each hold a list.
struct TabWindow {
    explicit TabWindow(int steps = 10) : host(500, 460) {
        tabs = host.Add(new LongSlideTabs(host.face(), 1, CRect(0, 0, 500, 460), steps));
        tabs->SetTabCtrlHeight(40);
        for (int i = 0; i < 2; ++i) {
            DUI::MControl* page = tabs->CreatePanel(L"MTabLayout", 10 + i, CRect(0, 40, 500, 460));
            auto* list = new DUI::DListBox(page, 20 + i, CRect(10, 50, 490, 450));
            page->AddControl(list);
            FillList(list, 50);
            tabs->InsertItem(i, L"tab", nullptr, page, -1, 100);
        }
        tabs->SetSelectItem(0);
        tabs->EnableAnimateChangeTab(TRUE);
        host.Paint();
    }
    void Toggle() { tabs->SetSelectItem(1 - tabs->GetSelectItem()); }
    // One tick of a running slide and its paint; a slide that ended starts again the other way.
    void SlideFrame() {
        if (!tabs->IsSliding())
            Toggle();
        tabs->OnTimer();
        host.Paint();
        host.Validate();
    }
    Host host;
    DUI::MTabCtrl* tabs;
};

// A frame of a running slide: the two pages drawn at its start are pushed across (500 steps of 1 px).
const VexilBench::Figure slide("tab slide frame vs steady paint", 2.0, [] {
    auto sliding = std::make_shared<TabWindow>(500);
    sliding->SlideFrame(); // the pages are drawn at the first frame
    auto steady = std::make_shared<TabWindow>();
    return VexilBench::Pair{[sliding] { sliding->SlideFrame(); }, [steady] { steady->host.Paint(); }};
});

// Not a goal: a slide's first frame, which shows the new page and hides the old one (both render again)
// and draws each into its own bitmap.
const VexilBench::Figure slideStart("tab slide first frame vs steady paint", 1e9, [] {
    auto sliding = std::make_shared<TabWindow>();
    auto steady = std::make_shared<TabWindow>();
    return VexilBench::Pair{[sliding] {
                                sliding->Toggle();
                                sliding->SlideFrame();
                            },
                            [steady] { steady->host.Paint(); }};
});

} // namespace
