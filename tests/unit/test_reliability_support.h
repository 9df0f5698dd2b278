#pragma once

// Pieces shared by the reliability tests: access to the paint manager's locks and lists (read through
// member pointers formed in a derived class, which the language allows for protected members), and a
// control with four state frames drawn with GDI, GDI+ text and a skin strip from the image cache.

#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HandleCounter.h"
#include "MControlFont.h"
#include "MRender.h"
#include "PaintManager.h"

namespace reliability_test {

struct ManagerAccess : DUI::PaintManager {
    // The paint work of one WM_PAINT without the pause that follows it.
    static void Paint(DUI::PaintManager& pm, const CRect& rc) { (pm.*(&ManagerAccess::PaintWindow))(rc); }
    static CRITICAL_SECTION& MTimerLock(DUI::PaintManager& pm) {
        return pm.*(&ManagerAccess::m_csMTimerList);
    }
    static CRITICAL_SECTION& AreaLock(DUI::PaintManager& pm) { return pm.*(&ManagerAccess::m_csAreaList); }
    static CRITICAL_SECTION& ControlLock(DUI::PaintManager& pm) {
        return pm.*(&ManagerAccess::m_csControlList);
    }
    // Draws the window's picture into a cx x cy bottom-up 32-bit DIB selected into hdc.
    static void Render(DUI::PaintManager& pm, HDC hdc, BYTE* bits, int cx, int cy, const CRect& rc) {
        (pm.*(&ManagerAccess::RenderFrame))(hdc, bits, cx, cy, rc);
    }
    static const std::map<CString, Gdiplus::FontFamily*>& FontFamilies(DUI::PaintManager& pm) {
        return pm.*(&ManagerAccess::m_fontFamilies);
    }
};

struct ControlAccess : DUI::MControl {
    static CRITICAL_SECTION& ChildLock(DUI::MControl& c) { return c.*(&ControlAccess::m_csControls); }
};

// A control with four state frames (normal, hover, pressed, disabled) rendered into its retained bitmap:
// its background, the frame of its skin strip when it has one, a GDI+ title in its font family and a GDI
// label in its GDI font. It shows the hover frame while the pointer is over it.
class SkinCell : public DUI::MControlFont {
public:
    SkinCell(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* title = L"Cell")
        : MControlFont(parent, id, rc, title) {}

    int renders = 0;

protected:
    void DrawControl(HDC& hdc, CRect) override {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        if (!m_bUpdate) {
            ++renders;
            UpdateMemDC(hdc, w * 4, h);
            if (!m_hMemDC)
                return;
            ::BitBlt(m_hMemDC, 0, 0, w, h, hdc, m_rect.left, m_rect.top, SRCCOPY);
            for (int i = 1; i < 4; ++i)
                ::BitBlt(m_hMemDC, i * w, 0, w, h, m_hMemDC, 0, 0, SRCCOPY);
            Gdiplus::Graphics g(m_hMemDC);
            // Frame i of the strip, at its own size, at the left of retained frame i.
            for (int i = 0; m_pImage && m_nFrameWidth > 0 && i < 4; ++i)
                g.DrawImage(m_pImage, i * w, 0, i * m_nFrameWidth, 0, m_nFrameWidth, m_nFrameHeight,
                            Gdiplus::UnitPixel);
            Gdiplus::FontFamily* family = GetFontFamily(m_strFontName);
            if (family && m_pTextBrush) {
                Gdiplus::Font font(family, static_cast<Gdiplus::REAL>(m_nFontWidth), m_nFontStyle,
                                   Gdiplus::UnitPixel);
                for (int i = 0; i < 4; ++i)
                    g.DrawString(m_strTitle, -1, &font, Gdiplus::PointF(Gdiplus::REAL(i * w + 2), 2.0f),
                                 m_pTextBrush);
            }
            for (int i = 0; i < 4; ++i) {
                CRect label(i * w, h / 2, (i + 1) * w, h);
                DUI::MRender::DrawTextW(m_hMemDC, label, m_strTitle, RGB(200, 200, 200), GetGDIFont(),
                                        DT_SINGLELINE | DT_CENTER);
            }
        }
        if (m_hMemDC)
            ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, m_bHover ? w : 0, 0, SRCCOPY);
    }

    BOOL OnControlMouseMove(UINT, CPoint pt) override {
        const bool hover = m_rect.PtInRect(pt) != FALSE;
        if (hover != m_bHover) {
            m_bHover = hover;
            UpdateControl(FALSE, FALSE);
        }
        return hover ? TRUE : FALSE;
    }

private:
    bool m_bHover = false;
};

// What the window's thread and the timer thread were last doing, for the stall report.
struct ThreadActivity {
    std::atomic<const char*> window{"starting"};
    std::atomic<const char*> timer{"no tick yet"};
    std::atomic<DWORD> windowThread{0};
    std::atomic<DWORD> timerThread{0};
    std::atomic<long> ticks{0};
    std::atomic<long> tickRepaints{0};
};

// "held by the window's thread (owner 1c, lock count -2, recursion 1)", or "free (...)".
inline std::string OwnerName(const CRITICAL_SECTION& cs, const ThreadActivity& activity) {
    const DWORD owner = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(cs.OwningThread));
    char raw[64];
    std::snprintf(raw, sizeof(raw), " (owner %lx, lock count %ld, recursion %ld)",
                  static_cast<unsigned long>(owner), static_cast<long>(cs.LockCount),
                  static_cast<long>(cs.RecursionCount));
    if (owner == 0)
        return std::string("free") + raw;
    if (owner == activity.windowThread)
        return std::string("held by the window's thread") + raw;
    if (owner == activity.timerThread)
        return std::string("held by the timer thread") + raw;
    return std::string("held by another thread") + raw;
}

// Prints, once, who holds the manager's locks, the child lock of each container and the other named locks,
// and what each thread was last doing, when the window's thread has not pinged for the given time. The
// Watchdog of tests/support (a longer time) then ends the process.
class StallReport {
public:
    using NamedLock = std::pair<std::string, CRITICAL_SECTION*>;

    StallReport(const ThreadActivity& activity, DUI::PaintManager& pm, std::vector<DUI::MControl*> containers,
                DWORD afterMs, std::vector<NamedLock> locks = {})
        : m_activity(activity), m_pm(pm), m_containers(std::move(containers)), m_locks(std::move(locks)),
          m_afterMs(afterMs), m_lastPing(::GetTickCount()), m_thread([this] { Run(); }) {}
    ~StallReport() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    StallReport(const StallReport&) = delete;
    StallReport& operator=(const StallReport&) = delete;

    void Ping() { m_lastPing = ::GetTickCount(); }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; })) {
            if (::GetTickCount() - m_lastPing <= m_afterMs)
                continue;
            std::fprintf(
                stderr,
                "[ STALL ] window's thread: %s\n[ STALL ] timer thread: %s (%ld ticks)\n"
                "[ STALL ] m_csMTimerList %s\n[ STALL ] m_csAreaList %s\n[ STALL ] m_csControlList %s\n",
                m_activity.window.load(), m_activity.timer.load(), m_activity.ticks.load(),
                OwnerName(ManagerAccess::MTimerLock(m_pm), m_activity).c_str(),
                OwnerName(ManagerAccess::AreaLock(m_pm), m_activity).c_str(),
                OwnerName(ManagerAccess::ControlLock(m_pm), m_activity).c_str());
            for (DUI::MControl* container : m_containers)
                std::fprintf(stderr, "[ STALL ] child lock of control %u %s\n", container->GetControlID(),
                             OwnerName(ControlAccess::ChildLock(*container), m_activity).c_str());
            for (const NamedLock& named : m_locks)
                std::fprintf(stderr, "[ STALL ] %s %s\n", named.first.c_str(),
                             OwnerName(*named.second, m_activity).c_str());
            std::fflush(stderr);
            return;
        }
    }

    const ThreadActivity& m_activity;
    DUI::PaintManager& m_pm;
    std::vector<DUI::MControl*> m_containers;
    std::vector<NamedLock> m_locks;
    const DWORD m_afterMs;
    std::atomic<DWORD> m_lastPing;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

// Dispatches this thread's messages until none is left or the time is up: ticks invalidate the window
// all the time, so WM_PAINT may never stop being pending.
inline void PumpAtMost(DWORD ms) {
    const DWORD start = ::GetTickCount();
    MSG msg;
    while (::GetTickCount() - start < ms && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// An off-screen picture of a manager's window: the bottom-up 32-bit DIB the manager paints into.
class Picture {
public:
    Picture(int cx, int cy) : m_cx(cx), m_cy(cy) {
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = DUI::MRender::CreateARGB32Bitmap(m_dc, cx, cy, &m_bits);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~Picture() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    void Render(DUI::PaintManager& pm) {
        ManagerAccess::Render(pm, m_dc, m_bits, m_cx, m_cy, CRect(0, 0, m_cx, m_cy));
        ::GdiFlush();
    }
    // 0xAARRGGBB at client point (x, y).
    uint32_t Pixel(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(m_bits)[static_cast<size_t>(m_cy - 1 - y) * m_cx + x];
    }

private:
    int m_cx;
    int m_cy;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    BYTE* m_bits = nullptr;
};

// Runs a table twice, the first run warming up fonts, window classes and the image cache, and expects the
// second to leave the window count where it was and the GDI count within the system's slack: under load
// Wine now and then keeps a cached window DC with its clip region (and a brush) a while longer, as the
// core's handle test allows; a leak of the controls would leave objects per row and per run.
inline void ExpectTableLeavesNoHandles(const std::function<void()>& runTable) {
    ASSERT_NO_FATAL_FAILURE(runTable());
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    ASSERT_NO_FATAL_FAILURE(runTable());
    const VexilTest::HandleCounts after = VexilTest::CountHandlesSettled(before);
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
    constexpr int kSystemSlack = 4;
    EXPECT_LE(after.gdiObjects, before.gdiObjects + kSystemSlack) << VexilTest::DescribeChange(before, after);
}

inline LPARAM PointParam(CPoint pt) {
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

inline CPoint Centre(const CRect& rc) {
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

} // namespace reliability_test
