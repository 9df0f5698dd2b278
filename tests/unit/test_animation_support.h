#pragma once

// Pieces of the animation stress tests (the unit test of every animated control, and its desktop form with
// real input): a ledger of the live controls and of every notification, the animated controls opened up
// for their state, a tick counter, the skins, and a pump for window timers.

#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MDeviceList.h"
#include "MDeviceStatus.h"
#include "MPushButton.h"
#include "MSlider.h"
#include "TestSupport.h"
#include "test_reliability_support.h"

namespace animation_test {

constexpr DWORD kCountdownLeadMs = 9700; // a new count-down starts this close to its end
constexpr int kPressedState = 2;         // the buttons' and the slider's state while pressed

// Every control of the dialog that may notify, by id, with a record of every notification that reached
// the dialog from an id no live control has. Read by the timer thread: everything under one mutex, which
// is never held while the library runs.
class Ledger {
public:
    // c and every control below it.
    static std::vector<DUI::MControl*> Tree(DUI::MControl* c) {
        std::vector<DUI::MControl*> out{c};
        for (size_t i = 0; i < out.size(); ++i) {
            for (DUI::MControl* child : out[i]->GetControlsSnapshot())
                out.push_back(child);
        }
        return out;
    }
    void Track(const std::vector<DUI::MControl*>& controls) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (DUI::MControl* c : controls)
            m_live[c->GetControlID()].insert(c);
    }
    // Called once the controls are deleted.
    void Forget(const std::vector<DUI::MControl*>& controls) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (DUI::MControl* c : controls) {
            auto it = m_live.find(c->GetControlID());
            if (it == m_live.end())
                continue;
            it->second.erase(c);
            if (it->second.empty())
                m_live.erase(it);
        }
    }
    bool IsLive(const DUI::MControl* c) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_live) {
            if (entry.second.count(const_cast<DUI::MControl*>(c)))
                return true;
        }
        return false;
    }
    void Note(UINT id, UINT code, bool timerThread) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_counts[{code, timerThread}];
        if (m_live.count(id))
            return;
        m_strays.push_back("code " + std::to_string(code) + " from id " + std::to_string(id) +
                           (timerThread ? " on the timer thread" : " on the window's thread"));
    }
    int Count(UINT code, bool timerThread) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_counts.find({code, timerThread});
        return it == m_counts.end() ? 0 : it->second;
    }
    std::vector<std::string> Strays() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_strays;
    }

private:
    std::mutex m_mutex;
    std::map<UINT, std::set<DUI::MControl*>> m_live;
    std::map<std::pair<UINT, bool>, int> m_counts;
    std::vector<std::string> m_strays;
};

// A count-down that can be started close to its end.
class Countdown : public DUI::CTimerButton {
public:
    using CTimerButton::CTimerButton;
    void Age(DWORD ms) {
        ::InterlockedExchangeAdd(reinterpret_cast<volatile LONG*>(&m_startTick), -static_cast<LONG>(ms));
    }
};

class Battery : public DUI::BatteryCtrl {
public:
    using BatteryCtrl::BatteryCtrl;
    LONG AnimLevel() { return ::InterlockedCompareExchange(&m_animLevel, 0, 0); }
};

class Slider : public DUI::MSlider {
public:
    using MSlider::MSlider;
    CRect ThumbRect() const {
        ::EnterCriticalSection(&m_csSlider);
        const CRect rc = m_thumbRect;
        ::LeaveCriticalSection(&m_csSlider);
        return rc;
    }
    int State() const {
        ::EnterCriticalSection(&m_csSlider);
        const int state = m_state;
        ::LeaveCriticalSection(&m_csSlider);
        return state;
    }
    CRITICAL_SECTION* Lock() { return &m_csSlider; }
};

class Devices : public DUI::CDeviceList {
public:
    using CDeviceList::CDeviceList;
    CRITICAL_SECTION* Lock() { return &m_lock; }
};

// Counts the ticks that reach it: the proof that the timer thread still runs.
class TickProbe : public DUI::MControl {
public:
    TickProbe(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) { SetRunTimer(TRUE); }
    std::atomic<long> ticks{0};
    reliability_test::ThreadActivity* activity = nullptr; // told the timer thread's id and ticks

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlTimer() override {
        if (activity) {
            activity->timerThread = ::GetCurrentThreadId();
            ++activity->ticks;
        }
        ++ticks;
        return TRUE;
    }
};

// The skin images of the animation tests, in the skin folder; false when one cannot be written.
inline bool WriteAnimationSkins() {
    const std::vector<uint32_t> face = {0xFF404040, 0xFF506050, 0xFF303070, 0xFF606060};
    return !VexilTest::WriteSolidGif(L"anim_gif.gif", 24, 24, {0xC00000, 0x00C000, 0x0000C0, 0xC0C000}, 4)
                .empty() &&
           !VexilTest::WriteSolidGif(L"anim_loading.gif", 40, 20, {0x2060C0, 0x60C020, 0xC02060}, 4)
                .empty() &&
           !VexilTest::WriteSkinStrip(L"anim_button.png", 40, 30, face).empty() &&
           !VexilTest::WriteSkinStrip(L"anim_edit.png", 40, 30, face).empty() &&
           !VexilTest::WriteSkinStrip(L"anim_knob.png", 20, 20, face).empty() &&
           !VexilTest::WriteSkinStrip(L"anim_tab.png", 30, 30, {0xFF802020, 0xFF208020, 0xFF202080})
                .empty() &&
           !VexilTest::WriteSkinStrip(L"anim_slide.png", 200, 60, {0xFF8040C0}).empty() &&
           !VexilTest::WriteSkinStrip(L"anim_battery.png", 40, 20, {0xFF808080}).empty() &&
           !VexilTest::WriteSkinStrip(L"anim_battery_level.png", 8, 12, {0xFF20C020}).empty() &&
           !VexilTest::WriteSkinStrip(L"anim_battery_charge.png", 10, 16, {0xFFE0E020}).empty() &&
           !VexilTest::WriteSkinStrip(L"anim_device.png", 60, 40, {0xFF305080}).empty();
}

// Dispatches this thread's due window timers. The ticks keep the window invalid, and a queue hands out
// WM_PAINT before WM_TIMER: under a fast multimedia timer a plain message loop never sees a window timer,
// so the loop takes them by a filtered peek, as an application with such a timer has to.
inline void PumpTimers() {
    MSG msg;
    for (int i = 0; i < 16 && ::PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE); ++i)
        ::DispatchMessageW(&msg);
}

// Pumps messages, window timers included, and pings, until the condition holds; false when it did not
// within the time.
inline bool PumpWhilePinging(const std::function<bool()>& done, DWORD timeoutMs,
                             const std::function<void()>& ping) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        reliability_test::PumpAtMost(20);
        PumpTimers();
        ping();
        ::Sleep(1);
    }
    return true;
}

} // namespace animation_test
