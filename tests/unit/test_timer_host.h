#pragma once

// A small window hosting a PaintManager, and test controls, for the timer and drag-and-drop tests.

#include <windows.h>

#include <atomic>
#include <vector>

#include "MControl.h"
#include "MWindow.h"
#include "PaintManager.h"

namespace TimersTest {

// Exposes the manager's protected parts to the tests.
class TestManager : public DUI::PaintManager {
public:
    using DUI::PaintManager::OnMTimer;
    using DUI::PaintManager::OnTimer;

    UINT LastTimerCounter() const { return m_uLastTimerID; }
    UINT MTimerID() const { return m_uMTimerID; }
    size_t TimerRecordCount() const { return m_timerRecords.size(); }
    size_t MTimerControlCount() const { return m_vecMTimerControls.size(); }
    const std::vector<FORMATETC>& AcceptedFormats() const { return m_acceptedFormats; }
    LONG RefCount() const { return m_nRef; }

    // The id of the record of p and key; 0 when there is none.
    UINT TimerIdOf(const DUI::MControl* p, UINT key) const {
        for (const DUI::TimerRecord* record : m_timerRecords) {
            if (record->pControl == p && record->uKey == key)
                return record->uTimerID;
        }
        return 0;
    }
    bool IsTimerKilled(const DUI::MControl* p, UINT key) const {
        for (const DUI::TimerRecord* record : m_timerRecords) {
            if (record->pControl == p && record->uKey == key)
                return record->bKilled != FALSE;
        }
        return false;
    }
    // Makes p a top-level control of the window (the manager then owns and deletes it).
    void AdoptControl(DUI::MControl* p) {
        p->SetManager(this);
        EnterCriticalSection(&m_csControlList);
        m_vecControls.push_back(p);
        LeaveCriticalSection(&m_csControlList);
    }
};

// The parent object of top-level test controls: passes repaint requests to the manager, as a dialog does.
class TestRoot : public DUI::MObject {
public:
    explicit TestRoot(DUI::PaintManager* pm = nullptr) : m_pm(pm) {}
    void SetManager(DUI::PaintManager* pm) { m_pm = pm; }
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        return m_pm ? m_pm->OnControlUpdate(rc, bRerender, pSender) : 0;
    }

private:
    DUI::PaintManager* m_pm;
};

// A control that counts its ticks, remembers the thread of the last one and paints one solid colour (with
// an optional inner rectangle of a second colour).
class TickControl : public DUI::MControl {
public:
    TickControl(DUI::MObject* parent, UINT id, CRect rc) : DUI::MControl(parent, id, rc) {}

    std::atomic<int> ticks{0};
    std::atomic<DWORD> lastThread{0};
    DWORD tickSleepMs = 0;
    bool askRepaint = false;
    COLORREF color = RGB(200, 40, 20);
    COLORREF innerColor = RGB(20, 40, 200);
    CRect inner; // relative to the control; empty for none

    // Makes child one of this control's children (deleted with it).
    void AddChild(DUI::MControl* child) {
        child->SetParent(this);
        EnterCriticalSection(&m_csControls);
        m_controls.push_back(child);
        LeaveCriticalSection(&m_csControls);
    }

protected:
    BOOL OnControlTimer() override {
        lastThread = GetCurrentThreadId();
        ++ticks;
        if (tickSleepMs)
            Sleep(tickSleepMs);
        if (askRepaint)
            UpdateControl(FALSE, FALSE);
        return TRUE;
    }
    void DrawControl(HDC& hdc, CRect) override {
        HBRUSH brush = CreateSolidBrush(color);
        RECT rc = m_rect;
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
        if (!inner.IsRectEmpty()) {
            RECT in = {m_rect.left + inner.left, m_rect.top + inner.top, m_rect.left + inner.right,
                       m_rect.top + inner.bottom};
            HBRUSH innerBrush = CreateSolidBrush(innerColor);
            FillRect(hdc, &in, innerBrush);
            DeleteObject(innerBrush);
        }
    }
};

// A window whose message handler hands every message to its PaintManager. It takes the pictures that drops
// send it with STM_SETIMAGE and records the last WM_LBUTTONUP.
class TestHost : public DUI::MWindow {
public:
    TestManager m_pm;
    TestRoot m_root{&m_pm};
    std::vector<HBITMAP> m_images; // owned
    int m_lButtonUps = 0;
    LPARAM m_lastLButtonUp = 0;

    ~TestHost() override {
        if (m_hWnd && IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        for (HBITMAP image : m_images)
            DeleteObject(image);
    }

    HWND Open(int x = 120, int y = 80, int cx = 200, int cy = 150) {
        return Create(nullptr, L"Vexil timers test", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW,
                      CRect(x, y, x + cx, y + cy));
    }
    void Close() {
        if (m_hWnd && IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    HBITMAP LastImage() const { return m_images.empty() ? nullptr : m_images.back(); }

    BOOL OnInitDialog() override {
        m_pm.Init(m_hWnd, this);
        return TRUE;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == STM_SETIMAGE && wParam == IMAGE_BITMAP) {
            m_images.push_back(reinterpret_cast<HBITMAP>(lParam));
            return 0; // no previous picture
        }
        if (msg == WM_LBUTTONUP) {
            ++m_lButtonUps;
            m_lastLButtonUp = lParam;
        }
        LRESULT result = m_pm.OnWindowMessage(msg, wParam, lParam);
        if (result)
            return result;
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override { m_pm.OnDestroyMessage(hWnd); }
};

// Reads pixel (x, y) of any bitmap as 0x00RRGGBB; 0xFFFFFFFF when it cannot be read.
inline DWORD BitmapPixel(HBITMAP bitmap, int x, int y) {
    BITMAP info = {};
    if (!GetObjectW(bitmap, sizeof(info), &info) || x < 0 || y < 0 || x >= info.bmWidth || y >= info.bmHeight)
        return 0xFFFFFFFF;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = info.bmWidth;
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(size_t(info.bmWidth) * info.bmHeight);
    HDC dc = GetDC(nullptr);
    int lines = GetDIBits(dc, bitmap, 0, info.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (lines != info.bmHeight)
        return 0xFFFFFFFF;
    return pixels[size_t(y) * info.bmWidth + x] & 0x00FFFFFF;
}

inline DWORD Rgb(COLORREF c) {
    return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
}

inline SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    if (!GetObjectW(bitmap, sizeof(info), &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

} // namespace TimersTest
