// Core threads and lifetimes: re-render walks from the multimedia tick while the window's thread
// changes child lists, managers for whole subtrees, painting without list locks while a DrawControl starts
// and stops multimedia ticks, and the pop-up's drop target and second Create.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "MControlFont.h"
#include "MDialog.h"
#include "MPanel.h"
#include "MPopupWnd.h"
#include "HandleCounter.h"
#include "MTimer.h"
#include "TestSupport.h"
#include "test_reliability_support.h"

namespace {

using reliability_test::ManagerAccess;

// Dispatches this thread's messages until none is left or the time is up (ticks keep WM_PAINT pending).
void PumpAtMost(DWORD ms) {
    const DWORD start = ::GetTickCount();
    MSG msg;
    while (::GetTickCount() - start < ms && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps (boundedly) until the predicate holds or the time is up.
bool PumpBoundedUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        PumpAtMost(5);
        ::Sleep(1);
    }
    return true;
}

// A ticking control that asks for a new picture of itself on every tick (`burst` times per tick).
class Rerenderer : public DUI::MControl {
public:
    Rerenderer(DUI::MObject* parent, UINT id, CRect rc, int burst = 1)
        : MControl(parent, id, rc), m_burst(burst) {
        SetRunTimer(TRUE);
    }
    std::atomic<long> ticks{0};

protected:
    void DrawControl(HDC& hdc, CRect) override {
        const int w = m_rect.Width(), h = m_rect.Height();
        if (!m_bUpdate) {
            UpdateMemDC(hdc, w, h);
            if (!m_hMemDC)
                return;
            RECT rc = {0, 0, w, h};
            ::FillRect(m_hMemDC, &rc,
                       static_cast<HBRUSH>(::GetStockObject((ticks & 1) ? GRAY_BRUSH : WHITE_BRUSH)));
        }
        if (m_hMemDC)
            ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0, SRCCOPY);
    }
    BOOL OnControlTimer() override {
        ++ticks;
        for (int i = 0; i < m_burst; ++i)
            UpdateControl(TRUE, FALSE);
        return TRUE;
    }

private:
    const int m_burst;
};

class ThreadsDialog : public DUI::MDialog {
public:
    HWND Open(int cx = 600, int cy = 400) {
        return Create(nullptr, L"Vexil core threads", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, cx, cy));
    }
    DUI::PaintManager& pm() { return m_pm; }
};

struct DialogCloser {
    ThreadsDialog* dialog;
    ~DialogCloser() {
        dialog->GetPaintManager().KillMTimer();
        if (HWND hWnd = dialog->GetSafeHwnd())
            ::DestroyWindow(hWnd);
        delete dialog;
    }
};

} // namespace

// ---- 1. re-render walks on the timer thread while the window's thread fills and empties a panel ----

// A control asks for a new picture on every tick; a panel after it, over it, is marked for a new picture
// too, and walks its children from the timer thread while the window's thread adds and removes thousands.
TEST(Core_Threads, RerenderWalkWhileAPanelIsFilledAndEmptied) {
    auto* dialog = new ThreadsDialog;
    DialogCloser closer{dialog};
    ASSERT_NE(dialog->Open(), nullptr);
    // Many requests per tick keep the timer thread inside the panel's walk most of the time.
    auto* ticker = new Rerenderer(dialog, 10, CRect(0, 0, 300, 300), 40);
    dialog->pm().AddControl(ticker);
    ticker->AddMTimer();
    auto* panel = new DUI::MPanel(dialog, 11, CRect(0, 0, 300, 300));
    dialog->pm().AddControl(panel);
    VexilTest::Watchdog watchdog(15000, "filling a panel while the tick re-renders");
    dialog->SetMTimer(1);
    std::vector<DUI::MControl*> areas;
    const DWORD start = ::GetTickCount();
    int rounds = 0;
    while (::GetTickCount() - start < 3000 || rounds < 1) {
        for (int i = 0; i < 2500; ++i)
            areas.push_back(panel->CreateControl(L"CArea", 1000 + i, CRect(i % 300, 0, i % 300 + 10, 10)));
        watchdog.Ping();
        for (DUI::MControl* area : areas) // from the front: every removal moves the rest of the list
            panel->RemoveControl(area);
        areas.clear();
        PumpAtMost(5);
        watchdog.Ping();
        ++rounds;
    }
    dialog->pm().KillMTimer();
    EXPECT_GT(ticker->ticks.load(), 0);
    EXPECT_GE(rounds, 1);
}

namespace {

// Counts the marks it gets for a new picture.
class MarkProbe : public DUI::MControl {
public:
    MarkProbe(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) {}
    std::atomic<long> marks{0};
    void SetUpdate(BOOL bUpdate, DWORD dwParam) override {
        ++marks;
        MControl::SetUpdate(bUpdate, dwParam);
    }

protected:
    void DrawControl(HDC&, CRect) override {}
};

} // namespace

// The tick's walk over a panel's children takes the panel's child lock: while the window's thread holds
// it (as it does while it changes the list), no child is reached.
TEST(Core_Threads, RerenderWalkTakesTheChildLock) {
    auto* dialog = new ThreadsDialog;
    DialogCloser closer{dialog};
    ASSERT_NE(dialog->Open(), nullptr);
    auto* ticker = new Rerenderer(dialog, 10, CRect(0, 0, 300, 300));
    dialog->pm().AddControl(ticker);
    ticker->AddMTimer();
    auto* panel = new DUI::MPanel(dialog, 11, CRect(0, 0, 300, 300));
    dialog->pm().AddControl(panel);
    auto* probe = new MarkProbe(panel, 12, CRect(0, 0, 50, 50));
    panel->AddControl(probe);
    VexilTest::Watchdog watchdog(20000, "holding a panel's child lock while the tick re-renders");
    dialog->SetMTimer(1);
    ASSERT_TRUE(PumpBoundedUntil([&] { return probe->marks > 0; }, 10000)) << "the walk never came";
    long marksWhileLocked = 0;
    {
        CRITICAL_SECTION& childLock = reliability_test::ControlAccess::ChildLock(*panel);
        ::EnterCriticalSection(&childLock);
        const long before = probe->marks;
        ::Sleep(300);
        marksWhileLocked = probe->marks - before;
        ::LeaveCriticalSection(&childLock);
    }
    const long after = probe->marks;
    EXPECT_TRUE(PumpBoundedUntil([&] { return probe->marks > after; }, 10000));
    dialog->pm().KillMTimer();
    EXPECT_EQ(marksWhileLocked, 0) << "the walk read the child list without its lock";
}

// ---- 2. managers for whole subtrees ----

namespace {

// Counts its InitControl calls; a skin, when named, is loaded there (it needs the manager).
class Part : public DUI::MControlFont {
public:
    Part(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* skin = nullptr)
        : MControlFont(parent, id, rc), m_skin(skin) {}
    int inits = 0;
    BOOL skinLoaded = FALSE;
    DUI::PaintManager* initManager = nullptr;

    void InitControl(DUI::PaintManager* pManager) override {
        ++inits;
        initManager = pManager;
        if (m_skin)
            skinLoaded = SetImage(m_skin, 1);
    }

protected:
    void DrawControl(HDC& hdc, CRect) override {
        if (!m_pImage)
            return;
        Gdiplus::Graphics g(hdc);
        g.DrawImage(m_pImage, Gdiplus::Rect(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height()), 0, 0,
                    m_nFrameWidth, m_nFrameHeight, Gdiplus::UnitPixel);
    }

private:
    const wchar_t* m_skin;
};

// A compound control that builds its parts (and a part of a part) in its constructor, before it has a
// manager.
class Compound : public DUI::MControl {
public:
    Compound(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* skin) : MControl(parent, id, rc) {
        first = static_cast<Part*>(
            AddControl(new Part(this, id + 1, CRect(rc.left, rc.top, rc.left + 20, rc.top + 20), skin)));
        second = static_cast<Part*>(
            AddControl(new Part(this, id + 2, CRect(rc.left + 20, rc.top, rc.left + 40, rc.top + 20))));
        nested = static_cast<Part*>(second->AddControl(
            new Part(second, id + 3, CRect(rc.left + 20, rc.top, rc.left + 30, rc.top + 10))));
    }
    int inits = 0;
    Part* first;
    Part* second;
    Part* nested;
    void InitControl(DUI::PaintManager*) override { ++inits; }

protected:
    void DrawControl(HDC&, CRect) override {}
};

} // namespace

TEST(Core_Managers, AContainerBuiltBeforeItHasAManagerHandsItToEveryPart) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"core_threads_part.png", 20, 20, {0xFF20C040}).empty());
    auto* dialog = new ThreadsDialog;
    DialogCloser closer{dialog};
    ASSERT_NE(dialog->Open(200, 100), nullptr);
    auto* compound = new Compound(dialog, 20, CRect(10, 10, 60, 40), L"core_threads_part.png");
    EXPECT_EQ(compound->first->GetManager(), nullptr);
    dialog->pm().AddControl(compound);
    for (Part* part : {compound->first, compound->second, compound->nested}) {
        EXPECT_EQ(part->GetManager(), &dialog->pm()) << "part " << part->GetControlID();
        EXPECT_EQ(part->inits, 1) << "part " << part->GetControlID();
        EXPECT_EQ(part->initManager, &dialog->pm());
    }
    EXPECT_EQ(compound->inits, 1);
    EXPECT_TRUE(compound->first->skinLoaded) << "the skinned part could not load its skin";

    // Setting the same manager again initialises nobody a second time.
    compound->SetManager(&dialog->pm());
    EXPECT_EQ(compound->inits, 1);
    EXPECT_EQ(compound->nested->inits, 1);

    // A part added later to a container that has a manager gets it at once, with its own subtree.
    auto* late = new Part(compound, 30, CRect(40, 10, 50, 20));
    auto* lateChild = new Part(late, 31, CRect(40, 10, 45, 15));
    late->AddControl(lateChild);
    compound->AddControl(late);
    EXPECT_EQ(lateChild->GetManager(), &dialog->pm());
    EXPECT_EQ(lateChild->inits, 1);

    // The skin shows: the window's picture holds the skin's colour where the part is.
    const int cx = 200, cy = 100;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy; // bottom-up, as the manager paints
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ManagerAccess::Render(dialog->pm(), dc, static_cast<BYTE*>(bits), cx, cy, CRect(0, 0, cx, cy));
    ::GdiFlush();
    const uint32_t pixel = static_cast<const uint32_t*>(bits)[(cy - 1 - 20) * cx + 20];
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    EXPECT_TRUE(VexilTest::NearColor(pixel, 0xFF20C040)) << std::hex << pixel;
}

namespace {

// A ticking part that stays a while inside its tick, and tells when it is inside.
class SlowTicker : public DUI::MControl {
public:
    SlowTicker(DUI::MObject* parent, UINT id, CRect rc, HANDLE entered, std::atomic<int>* insideAtDeath)
        : MControl(parent, id, rc), m_entered(entered), m_insideAtDeath(insideAtDeath) {
        SetRunTimer(TRUE);
    }
    ~SlowTicker() override { *m_insideAtDeath += m_inside.load(); }

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlTimer() override {
        m_inside = 1;
        ::SetEvent(m_entered);
        ::Sleep(100);
        m_inside = 0;
        return TRUE;
    }

private:
    HANDLE m_entered;
    std::atomic<int>* m_insideAtDeath;
    std::atomic<int> m_inside{0};
};

class TickingBox : public DUI::MControl {
public:
    TickingBox(DUI::MObject* parent, UINT id, CRect rc, HANDLE entered, std::atomic<int>* insideAtDeath)
        : MControl(parent, id, rc) {
        SetRunTimer(TRUE);
        part = static_cast<SlowTicker*>(AddControl(new SlowTicker(
            this, id + 1, CRect(rc.left, rc.top, rc.left + 10, rc.top + 10), entered, insideAtDeath)));
    }
    SlowTicker* part;

protected:
    void DrawControl(HDC&, CRect) override {}
};

} // namespace

// A part made before its container had a manager is removed on the window's thread while its tick runs:
// the removal waits for the tick (it goes through the manager), so the part is never deleted under it.
TEST(Core_Managers, APartRemovedWhileItsTickRunsIsNotDeletedUnderTheTick) {
    auto* dialog = new ThreadsDialog;
    DialogCloser closer{dialog};
    ASSERT_NE(dialog->Open(200, 100), nullptr);
    HANDLE entered = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> insideAtDeath{0};
    auto* box = new TickingBox(dialog, 40, CRect(0, 0, 100, 100), entered, &insideAtDeath);
    dialog->pm().AddControl(box);
    box->AddMTimer();
    dialog->SetMTimer(5);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(::WaitForSingleObject(entered, 10000), WAIT_OBJECT_0) << "the part never ticked";
        box->RemoveControl(box->part);
        box->part = static_cast<SlowTicker*>(
            box->AddControl(new SlowTicker(box, 41, CRect(0, 0, 10, 10), entered, &insideAtDeath)));
    }
    dialog->pm().KillMTimer();
    EXPECT_EQ(insideAtDeath.load(), 0) << "a part was deleted while its tick ran inside it";
    ::CloseHandle(entered);
}

// ---- 3. painting calls controls outside the list locks ----

namespace {

// On every paint its DrawControl registers itself for the multimedia tick and drops the registration, as
// animated controls start and stop their animation.
class AnimatingControl : public DUI::MControl {
public:
    AnimatingControl(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) {}
    std::atomic<long> paints{0};

protected:
    void DrawControl(HDC&, CRect) override {
        ++paints;
        if (m_pManager) {
            m_pManager->AddMTimer(this);
            m_pManager->DeleteTimer(this);
        }
    }
};

} // namespace

TEST(Core_Threads, DrawControlStartsAndStopsTicksWhileTheTickRerendersTwoHundredControls) {
    auto* dialog = new ThreadsDialog;
    DialogCloser closer{dialog};
    ASSERT_NE(dialog->Open(), nullptr);
    std::vector<Rerenderer*> cells;
    for (int i = 0; i < 100; ++i) { // top-level cells
        auto* cell = new Rerenderer(
            dialog, 100 + i, CRect((i % 20) * 25, (i / 20) * 25, (i % 20) * 25 + 20, (i / 20) * 25 + 20));
        dialog->pm().AddControl(cell);
        cell->AddMTimer();
        cells.push_back(cell);
    }
    auto* panel = new DUI::MPanel(dialog, 50, CRect(0, 200, 600, 400));
    dialog->pm().AddControl(panel);
    panel->SetRunTimer(TRUE);
    panel->AddMTimer();
    for (int i = 0; i < 100; ++i) { // children of a panel
        auto* cell = new Rerenderer(
            panel, 300 + i,
            CRect((i % 20) * 25, 200 + (i / 20) * 25, (i % 20) * 25 + 20, 220 + (i / 20) * 25));
        panel->AddControl(cell);
        cells.push_back(cell);
    }
    auto* animator = new AnimatingControl(dialog, 60, CRect(0, 0, 600, 400));
    dialog->pm().AddControl(animator);
    VexilTest::Watchdog watchdog(10000, "painting while DrawControl starts and stops ticks");
    dialog->SetMTimer(1);
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 5000) {
        ::InvalidateRect(dialog->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(dialog->GetSafeHwnd());
        PumpAtMost(10);
        watchdog.Ping();
    }
    dialog->pm().KillMTimer();
    watchdog.Ping();
    EXPECT_GT(animator->paints.load(), 0);
    long ticks = 0;
    for (Rerenderer* cell : cells)
        ticks += cell->ticks;
    EXPECT_GT(ticks, 0);
}

// ---- 4. pop-ups: drop target and second Create ----

namespace {

class CountingPopup : public DUI::MPopupWnd {
public:
    int builds = 0;
    void InitUI(CRect) override {
        ++builds;
        m_pm.CreateControl(this, L"CArea", 70 + builds, CRect(0, 0, 10, 10));
    }
    HWND Open() { return Create(nullptr, L"Vexil pop-up", WS_POPUP, 0, CRect(10, 10, 110, 110)); }
    size_t Controls() { return m_pm.GetControls()->size(); }
};

// The reference count of the pop-up's drop target, read without changing it.
ULONG References(DUI::PaintManager& pm) {
    IDropTarget* target = static_cast<IDropTarget*>(&pm);
    target->AddRef();
    return target->Release();
}

} // namespace

TEST(Core_Popup, DestroyingTheWindowRevokesTheDropTargetAndKeepsTheControls) {
    CountingPopup popup;
    const ULONG unregistered = References(popup.GetPaintManager());
    ASSERT_NE(popup.Open(), nullptr);
    EXPECT_GT(References(popup.GetPaintManager()), unregistered) << "the pop-up has no drop target";
    ::DestroyWindow(popup.GetSafeHwnd());
    EXPECT_EQ(References(popup.GetPaintManager()), unregistered) << "OLE still holds the drop target";
    EXPECT_EQ(popup.Controls(), 1u) << "the controls live until the object goes";
}

TEST(Core_Popup, ASecondCreateIsRefusedAndMakesNothing) {
    CountingPopup popup;
    ASSERT_NE(popup.Open(), nullptr);
    ::DestroyWindow(popup.GetSafeHwnd());
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    EXPECT_EQ(popup.Open(), nullptr);
    EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
    EXPECT_EQ(popup.builds, 1) << "InitUI ran again";
    EXPECT_EQ(popup.Controls(), 1u);
    const VexilTest::HandleCounts after = VexilTest::CountHandles();
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
}

// ---- 5. the handle counts see the library's and the test's windows only ----

TEST(Core_Handles, OlesOwnWindowIsNotCounted) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OleMainThreadWndClass"; // the class of OLE's apartment window
    ::RegisterClassExW(&wc);
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    HWND ole = ::CreateWindowExW(0, L"OleMainThreadWndClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(ole, nullptr);
    const VexilTest::HandleCounts during = VexilTest::CountHandles();
    ::DestroyWindow(ole);
    EXPECT_EQ(during.windows, before.windows) << VexilTest::DescribeChange(before, during);
    VexilTest::TestWindow own(0, 0, 10, 10);
    EXPECT_GE(VexilTest::CountHandles().windows, before.windows + 1) << "the test's own window is counted";
}
