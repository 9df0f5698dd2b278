// Timer-thread stress: a 1 ms multimedia timer ticks some 200 controls (top-level ones and children of a
// panel) that ask for repaints from the timer thread, while the window's thread adds, removes, hides and
// repaints controls and clicks a button whose handler removes ticking controls. Further cases remove
// ticking controls from inside the routing walks (a mouse-move handler, a raw-message handler inside a
// panel) and tick controls inside a container that passes repaint requests on. Nothing may crash and
// neither thread may stop: a watchdog ends the process with a message when the window's thread stops
// answering, after a report of who holds which of the manager's locks and what each thread was doing.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "MCodes.h"
#include "MDialog.h"
#include "MPanel.h"
#include "TestSupport.h"
#include "test_reliability_support.h"

namespace {

using reliability_test::Centre;
using reliability_test::ControlAccess;
using reliability_test::ManagerAccess;
using reliability_test::PointParam;
using reliability_test::PumpAtMost;
using reliability_test::StallReport;
using Activity = reliability_test::ThreadActivity;

Activity* g_activity = nullptr;

void WindowDoes(const char* what) {
    g_activity->window = what;
}

// A cheap control with two state frames that counts its ticks and asks for a repaint on every eighth:
// alternately a state change (no re-render) and a new picture (re-render).
class TickCell : public DUI::MControl {
public:
    TickCell(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) { SetRunTimer(TRUE); }

protected:
    void DrawControl(HDC& hdc, CRect) override {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        if (!m_bUpdate) {
            UpdateMemDC(hdc, w * 2, h);
            if (!m_hMemDC)
                return;
            RECT rc = {0, 0, w * 2, h};
            ::FillRect(m_hMemDC, &rc,
                       static_cast<HBRUSH>(::GetStockObject(m_phase ? GRAY_BRUSH : DKGRAY_BRUSH)));
        }
        if (m_hMemDC)
            ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, (m_ticks & 8) ? w : 0, 0, SRCCOPY);
    }

    BOOL OnControlTimer() override {
        g_activity->timerThread = ::GetCurrentThreadId();
        ++g_activity->ticks;
        if ((++m_ticks & 7) == 0) {
            g_activity->timer = "tick: asking for a repaint";
            ++g_activity->tickRepaints;
            const bool phase = !m_phase;
            m_phase = phase;
            UpdateControl(phase ? TRUE : FALSE, FALSE);
            g_activity->timer = "tick: done";
        }
        return TRUE;
    }

private:
    std::atomic<int> m_ticks{0};
    std::atomic<bool> m_phase{false};
};

// Sends MNC_CLICKED to its parent when a press on it is released.
class ClickButton : public DUI::MControl {
public:
    ClickButton(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) {}

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlLButtonDown(UINT, CPoint) override { return TRUE; }
    BOOL OnControlLButtonUp(UINT, CPoint pt) override {
        if (m_rect.PtInRect(pt))
            SendMessageW(DUI::MNC_CLICKED, 0, 0);
        return TRUE;
    }
};

// Calls its handler when the pointer comes onto it (a hover effect that changes the window's content).
class HoverTrigger : public DUI::MControl {
public:
    HoverTrigger(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) {}
    std::function<void()> onEnter;

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlMouseMove(UINT, CPoint pt) override {
        const bool inside = m_rect.PtInRect(pt) != FALSE;
        if (inside && !m_inside && onEnter)
            onEnter();
        m_inside = inside;
        return inside ? TRUE : FALSE;
    }

private:
    bool m_inside = false;
};

// Calls its handler for one raw window message (the dispatcher offers every message to the controls first).
class MessageTrigger : public DUI::MControl {
public:
    MessageTrigger(DUI::MObject* parent, UINT id, CRect rc, UINT message)
        : MControl(parent, id, rc), m_message(message) {}
    std::function<void()> onMessage;

    LONG OnWindowMessage(UINT msg, UINT, LONG) override {
        if (msg == m_message && onMessage)
            onMessage();
        return 0;
    }

protected:
    void DrawControl(HDC&, CRect) override {}

private:
    UINT m_message;
};

// A container that passes its children's repaint requests and notifications on to its parent, as the
// containers of composite controls do.
class ForwardingBox : public DUI::MControl {
public:
    ForwardingBox(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) { SetRunTimer(TRUE); }
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        if (bRerender)
            pSender->SetUpdate(FALSE, 0);
        return m_pParent ? m_pParent->OnControlUpdate(rc, FALSE, this) : 0;
    }
    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        return m_pParent ? m_pParent->OnBaseMessage(id, code, wParam, lParam) : 0;
    }

protected:
    void DrawControl(HDC&, CRect) override {}
};

constexpr UINT kRemoverId = 5;
constexpr UINT kPanelId = 6;
constexpr UINT kBoxId = 7;
constexpr int kTopLevelCells = 150;
constexpr int kPanelCells = 50;

class StressDialog : public DUI::MDialog {
public:
    HWND Open() {
        return Create(nullptr, L"Vexil timer stress", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, 600, 400));
    }

    void InitUI(CRect) override {
        remover = new ClickButton(this, kRemoverId, CRect(560, 0, 600, 40));
        m_pm.AddControl(remover);
        hover = new HoverTrigger(this, 4, CRect(560, 40, 600, 80));
        m_pm.AddControl(hover);
        for (int i = 0; i < kTopLevelCells; ++i)
            AddCell();
        panel = new DUI::MPanel(this, kPanelId, CRect(0, 300, 600, 400));
        m_pm.AddControl(panel);
        panel->SetRunTimer(TRUE);
        panel->AddMTimer();
        for (int i = 0; i < kPanelCells; ++i)
            AddPanelCell();
    }

    LONG OnMessage(UINT id, UINT code, UINT, LONG) override {
        if (id == kRemoverId && code == DUI::MNC_CLICKED) {
            WindowDoes("removing controls from a click handler");
            RemoveCell();
            RemovePanelCell();
            ++clickRemovals;
            WindowDoes("click handled");
        }
        return 0;
    }

    void AddCell() {
        const int i = nextId++;
        const int x = (i % 28) * 20;
        const int y = ((i / 28) % 15) * 20;
        auto* cell = new TickCell(this, 100 + i, CRect(x, y, x + 20, y + 20));
        m_pm.AddControl(cell);
        cell->AddMTimer();
        cells.push_back(cell);
    }
    void AddPanelCell() {
        const int i = nextId++;
        const int x = (i % 30) * 20;
        auto* cell = new TickCell(panel, 100 + i, CRect(x, 300, x + 20, 320));
        panel->AddControl(cell);
        panelCells.push_back(cell);
    }
    void RemoveCell() {
        if (cells.empty())
            return;
        const size_t index = random() % cells.size();
        DUI::MControl* cell = cells[index];
        cells.erase(cells.begin() + static_cast<long>(index));
        m_pm.RemoveControl(cell);
    }
    void RemovePanelCell() {
        if (panelCells.empty())
            return;
        const size_t index = random() % panelCells.size();
        DUI::MControl* cell = panelCells[index];
        panelCells.erase(panelCells.begin() + static_cast<long>(index));
        panel->RemoveControl(cell);
    }
    DUI::MControl* AnyCell() { return cells.empty() ? nullptr : cells[random() % cells.size()]; }

    void Click(DUI::MControl* target) {
        const LPARAM at = PointParam(Centre(target->GetRect()));
        ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, at);
        ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, at);
    }

    std::mt19937 random{12345};
    std::vector<DUI::MControl*> cells;
    std::vector<DUI::MControl*> panelCells;
    ClickButton* remover = nullptr;
    HoverTrigger* hover = nullptr;
    DUI::MPanel* panel = nullptr;
    int nextId = 0;
    int clickRemovals = 0;
};

class Reliability_TimerStress : public testing::Test {
protected:
    void SetUp() override {
        g_activity = &m_activity;
        m_activity.windowThread = ::GetCurrentThreadId();
        m_dialog = new StressDialog;
        ASSERT_NE(m_dialog->Open(), nullptr);
    }
    void TearDown() override {
        if (m_dialog) {
            if (!m_watchdog) // the clean-up must not hang either
                m_watchdog.reset(new VexilTest::Watchdog(4000, "clean-up after the timer stress"));
            m_watchdog->Ping();
            WindowDoes("stopping the multimedia timer and destroying the window");
            m_dialog->GetPaintManager().KillMTimer();
            if (HWND hWnd = m_dialog->GetSafeHwnd())
                ::DestroyWindow(hWnd);
            delete m_dialog;
        }
        m_watchdog.reset();
        g_activity = nullptr;
    }

    // Runs `step` on the window's thread for the given time, pumping messages for at most pumpMs after each
    // step and checking that both threads keep going: the window's thread pings the watchdogs, the timer
    // thread must go on ticking.
    void Run(DWORD ms, const std::function<void(int)>& step, DWORD pumpMs = 50) {
        DUI::PaintManager& pm = m_dialog->GetPaintManager();
        containers.push_back(m_dialog->panel);
        StallReport report(m_activity, pm, containers, 10000);
        m_watchdog.reset(new VexilTest::Watchdog(15000, "window's thread during the timer stress"));
        m_dialog->SetMTimer(1);
        const DWORD start = ::GetTickCount();
        for (int i = 0; ::GetTickCount() - start < ms; ++i) {
            step(i);
            WindowDoes("pumping messages (WM_PAINT included)");
            PumpAtMost(pumpMs);
            report.Ping();
            m_watchdog->Ping();
        }
        // The timer thread must not have stopped: one more tick comes once the window's thread idles (no
        // rate is asserted: a loaded machine may give the timer thread little time).
        bool anyTicking = false;
        for (DUI::MControl* cell : m_dialog->cells)
            anyTicking = anyTicking || cell->IsVisible();
        for (DUI::MControl* cell : m_dialog->panelCells)
            anyTicking = anyTicking || cell->IsVisible();
        if (anyTicking) {
            const long ticksAtEnd = m_activity.ticks;
            const DWORD waitStart = ::GetTickCount();
            while (m_activity.ticks == ticksAtEnd && ::GetTickCount() - waitStart < 20000) {
                PumpAtMost(10);
                ::Sleep(1);
                report.Ping();
                m_watchdog->Ping();
            }
            ASSERT_GT(m_activity.ticks.load(), ticksAtEnd)
                << "no tick any more: the timer thread stopped while " << m_activity.timer.load();
        }
        WindowDoes("stopping the multimedia timer");
        pm.KillMTimer();
    }

    // The dialog's lists hold exactly the cells the test kept, and the manager holds no removed control.
    void ExpectConsistent(StressDialog& d) {
        DUI::PaintManager& pm = d.GetPaintManager();
        for (DUI::MControl* cell : d.cells)
            EXPECT_EQ(pm.GetControl(cell->GetControlID()), cell);
        for (DUI::MControl* cell : d.panelCells)
            EXPECT_EQ(d.panel->GetControl(cell->GetControlID()), cell);
        const std::vector<DUI::MControl*>& top = *pm.GetControls();
        EXPECT_EQ(top.size(), d.cells.size() + 3 + extraTopLevel)
            << "remover, hover trigger, panel and the cells";
        EXPECT_EQ(d.panel->GetControls()->size(), d.panelCells.size() + 2 + extraPanelChildren)
            << "the two scroll bars and the cells";
        if (DUI::MControl* hover = pm.GetHoverControl())
            EXPECT_NE(std::find(top.begin(), top.end(), hover), top.end()) << "the hover control was removed";
        if (DUI::MControl* focus = pm.GetFocusControl())
            EXPECT_NE(pm.GetControl(focus->GetControlID()), nullptr) << "the focus control was removed";
    }

    Activity m_activity;
    int extraTopLevel = 0;
    int extraPanelChildren = 0;
    StressDialog* m_dialog = nullptr;
    std::unique_ptr<VexilTest::Watchdog> m_watchdog;
    std::vector<DUI::MControl*> containers; // their child locks are part of the stall report
};

TEST_F(Reliability_TimerStress, AddRemoveHideAndRepaintWhileTicking) {
    StressDialog& d = *m_dialog;
    int added = 0;
    int removed = 0;
    int toggled = 0;
    int repaints = 0;
    Run(5000, [&](int i) {
        switch (i % 8) {
        case 0:
            WindowDoes("adding a top-level control");
            d.AddCell();
            ++added;
            break;
        case 1:
            WindowDoes("adding a panel child");
            d.AddPanelCell();
            ++added;
            break;
        case 2:
            WindowDoes("removing a top-level control");
            d.RemoveCell();
            ++removed;
            break;
        case 3:
            WindowDoes("removing a panel child");
            d.RemovePanelCell();
            ++removed;
            break;
        case 4:
            if (DUI::MControl* cell = d.AnyCell()) {
                WindowDoes("hiding or showing a control");
                cell->SetVisible(!cell->IsVisible());
                ++toggled;
            }
            break;
        case 5:
            WindowDoes("clicking the button that removes controls");
            d.Click(d.remover);
            break;
        case 6:
            WindowDoes("repainting (WM_PAINT)");
            ::InvalidateRect(d.GetSafeHwnd(), nullptr, FALSE);
            ::UpdateWindow(d.GetSafeHwnd());
            ++repaints;
            break;
        default:
            WindowDoes("moving the mouse over the cells");
            if (DUI::MControl* cell = d.AnyCell())
                ::SendMessageW(d.GetSafeHwnd(), WM_MOUSEMOVE, 0, PointParam(Centre(cell->GetRect())));
            break;
        }
    });
    // What the test is about: every step ran, nothing crashed or stalled, and the end state is consistent.
    // No rate is asserted (each step may pump for up to 50 ms, and a loaded machine runs few rounds).
    EXPECT_GT(m_activity.ticks.load(), 0) << "the multimedia timer never ticked";
    EXPECT_GT(d.clickRemovals, 0) << "the button's click handler never ran";
    EXPECT_GT(added, 0);
    EXPECT_GT(removed, 0);
    EXPECT_GT(toggled, 0);
    EXPECT_GT(repaints, 0);
    ExpectConsistent(d);
}

// A hover effect that removes a ticking control: the removal runs inside the manager's mouse-move walk
// over its top-level controls.
TEST_F(Reliability_TimerStress, RemovalFromAMouseMoveHandlerWhileTicking) {
    StressDialog& d = *m_dialog;
    int removals = 0;
    d.hover->onEnter = [&] {
        WindowDoes("removing a control from a mouse-move handler");
        d.RemoveCell();
        d.AddCell();
        ++removals;
        WindowDoes("mouse-move handler done");
    };
    Run(
        3000,
        [&](int i) {
            WindowDoes("moving the mouse onto and off the hover trigger");
            const CPoint at = (i & 1) ? Centre(d.hover->GetRect()) : Centre(d.remover->GetRect());
            ::SendMessageW(d.GetSafeHwnd(), WM_MOUSEMOVE, 0, PointParam(at));
            if (i % 64 == 0) {
                WindowDoes("repainting and pumping messages");
                ::UpdateWindow(d.GetSafeHwnd());
                PumpAtMost(20);
            }
        },
        0);
    EXPECT_GT(removals, 0);
    EXPECT_GT(m_activity.ticks.load(), 0);
    ExpectConsistent(d);
}

// A control inside a panel that removes ticking controls when it sees a raw window message: the removal
// runs inside the panel's walk over its children.
TEST_F(Reliability_TimerStress, RemovalFromARawMessageHandlerInsideAPanelWhileTicking) {
    StressDialog& d = *m_dialog;
    const UINT kRemoveMessage = WM_APP + 7;
    auto* trigger = new MessageTrigger(d.panel, 3, CRect(580, 300, 600, 320), kRemoveMessage);
    d.panel->AddControl(trigger);
    extraPanelChildren = 1;
    int removals = 0;
    trigger->onMessage = [&] {
        WindowDoes("removing controls from a raw-message handler inside the panel");
        d.RemovePanelCell();
        d.AddPanelCell();
        d.RemoveCell();
        d.AddCell();
        ++removals;
        WindowDoes("raw-message handler done");
    };
    Run(
        3000,
        [&](int i) {
            WindowDoes("sending the message that removes controls");
            ::SendMessageW(d.GetSafeHwnd(), kRemoveMessage, 0, 0);
            if (i % 64 == 0) {
                WindowDoes("repainting and pumping messages");
                ::UpdateWindow(d.GetSafeHwnd());
                PumpAtMost(20);
            }
        },
        0);
    EXPECT_GT(removals, 0);
    EXPECT_GT(m_activity.ticks.load(), 0);
    ExpectConsistent(d);
}

// Ticks that reach controls inside a container which passes their repaint requests on to the window,
// while the window's thread paints.
TEST_F(Reliability_TimerStress, TicksThroughAForwardingContainerWhilePainting) {
    StressDialog& d = *m_dialog;
    auto* box = new ForwardingBox(&d, kBoxId, CRect(0, 0, 300, 300));
    d.GetPaintManager().AddControl(box);
    extraTopLevel = 1;
    for (int i = 0; i < 30; ++i) {
        auto* cell = new TickCell(
            box, 1000 + i, CRect((i % 10) * 20, (i / 10) * 20, (i % 10) * 20 + 20, (i / 10) * 20 + 20));
        box->AddControl(cell);
    }
    box->AddMTimer();
    containers.push_back(box);
    int paints = 0;
    Run(3000, [&](int) {
        WindowDoes("repainting (WM_PAINT)");
        ::InvalidateRect(d.GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(d.GetSafeHwnd());
        ++paints;
    });
    EXPECT_GT(paints, 0);
    EXPECT_GT(m_activity.tickRepaints.load(), 0);
    ExpectConsistent(d);
}

} // namespace
