#pragma once

// Fixtures for the painting, image-cache and font tests: a host window whose paint manager exposes its
// protected steps, the message face that passes repaint requests to it, a bottom-up frame DIB like the one
// the manager paints into, and a four-state control that counts its renders.

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <map>
#include <string>

#include "MControl.h"
#include "MControlFont.h"
#include "MWindow.h"
#include "PaintManager.h"
#include "TestSupport.h"

namespace PaintTest {

// A paint manager whose protected steps and state the tests reach.
class TestManager : public DUI::PaintManager {
public:
    using PaintManager::DrawControl;
    using PaintManager::OnPaint;
    using PaintManager::PaintWindow;
    using PaintManager::RenderFrame;
    using PaintManager::RepairAlpha;

    using PaintManager::m_bCaretOn;
    using PaintManager::m_bCaretShown;
    using PaintManager::m_clrBack;
    using PaintManager::m_csMTimerList;
    using PaintManager::m_fontCollections;
    using PaintManager::m_fontFamilies;
    using PaintManager::m_imageAppRes;
    using PaintManager::m_imageFiles;
    using PaintManager::m_imageLibRes;
    using PaintManager::m_nLoadingAlpha;
    using PaintManager::m_nLoadingShown;
    using PaintManager::m_nLoadingTarget;
    using PaintManager::m_paintSurface;
    using PaintManager::m_pBackImage;
    using PaintManager::m_rcCaret;
    using PaintManager::m_rcLoading;
    using PaintManager::m_strLoadingText;

    // Appends a top-level control (or area); the manager owns it from here on.
    template <class T> T* Add(T* control) {
        control->SetManager(this);
        ::EnterCriticalSection(&m_csControlList);
        m_vecControls.push_back(control);
        ::LeaveCriticalSection(&m_csControlList);
        return control;
    }
    template <class T> T* AddArea(T* area) {
        area->SetManager(this);
        ::EnterCriticalSection(&m_csAreaList);
        m_vecAreas.push_back(area);
        ::LeaveCriticalSection(&m_csAreaList);
        return area;
    }
};

// The message face of a host window: passes its top-level controls' repaint requests to the manager.
class Face : public DUI::MObject {
public:
    explicit Face(DUI::PaintManager* pm) : m_pm(pm) {}
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        return m_pm->OnControlUpdate(rc, bRerender, pSender);
    }

private:
    DUI::PaintManager* m_pm;
};

// A host window: a visible pop-up whose messages go to its manager. Counts WM_TIMER by id and WM_PAINT.
class Host : public DUI::MWindow {
public:
    Host(int width, int height, DWORD exStyle = 0, bool layered = false, int x = 40, int y = 40)
        : m_face(&m_pm) {
        m_pm.SetLayeredWindow(layered ? TRUE : FALSE);
        Create(nullptr, L"paint test", WS_POPUP | WS_VISIBLE, exStyle, CRect(x, y, x + width, y + height));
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
        if (msg == WM_TIMER)
            ++m_timerTicks[static_cast<UINT>(wParam)];
        if (msg == WM_PAINT)
            ++m_paints;
        if (m_pm.IsInitialized()) {
            LRESULT result = m_pm.OnWindowMessage(msg, wParam, lParam);
            if (result)
                return result;
        }
        return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override { m_pm.OnDestroyMessage(hWnd); }

    HWND hwnd() const { return m_hWnd; }
    TestManager& pm() { return m_pm; }
    DUI::MObject* face() { return &m_face; }
    int Ticks(UINT id) { return m_timerTicks[id]; }
    int Paints() const { return m_paints; }

private:
    TestManager m_pm;
    Face m_face;
    std::map<UINT, int> m_timerTicks;
    int m_paints = 0;
};

// A cx x cy 32-bit bottom-up DIB selected into its own DC, as the manager paints into.
class FrameDib {
public:
    FrameDib(int cx, int cy) : m_cx(cx), m_cy(cy) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = cx;
        info.bmiHeader.biHeight = cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~FrameDib() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    FrameDib(const FrameDib&) = delete;
    FrameDib& operator=(const FrameDib&) = delete;

    HDC dc() const { return m_dc; }
    BYTE* bits() const { return reinterpret_cast<BYTE*>(m_bits); }
    int width() const { return m_cx; }
    int height() const { return m_cy; }
    void Clear(uint32_t argb = 0) {
        for (int i = 0; i < m_cx * m_cy; ++i)
            m_bits[i] = argb;
    }
    // 0xAARRGGBB of client point (x, y); 0 outside.
    uint32_t Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
            return 0;
        ::GdiFlush();
        return m_bits[(m_cy - 1 - y) * m_cx + x];
    }
    void SetPixel(int x, int y, uint32_t argb) { m_bits[(m_cy - 1 - y) * m_cx + x] = argb; }
    template <class Predicate> int Count(const RECT& rc, Predicate predicate) const {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += predicate(Pixel(x, y)) ? 1 : 0;
        return n;
    }

private:
    int m_cx, m_cy;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

inline uint32_t Alpha(uint32_t argb) {
    return argb >> 24;
}

// Renders the whole client area of the host's manager into a fresh frame DIB, as one paint does.
inline void Render(Host& host, FrameDib& dib) {
    dib.Clear();
    host.pm().RenderFrame(dib.dc(), dib.bits(), dib.width(), dib.height(),
                          CRect(0, 0, dib.width(), dib.height()));
    ::GdiFlush();
}

// A control with four state frames of solid colours (drawn with GDI, so alpha 0), rendered all at once into
// its retained bitmap and then copied. Counts renders and copies.
class StateControl : public DUI::MControl {
public:
    static constexpr COLORREF kFrames[4] = {RGB(200, 40, 40), RGB(40, 200, 40), RGB(40, 40, 200),
                                            RGB(120, 120, 120)};

    StateControl(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) {}

    int renders = 0;
    int copies = 0;
    int state = 0;

protected:
    void DrawControl(HDC& hdc, CRect) override {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        if (!m_bUpdate) {
            UpdateMemDC(hdc, w * 4, h);
            ++renders;
            for (int i = 0; i < 4; ++i) {
                HBRUSH brush = ::CreateSolidBrush(kFrames[i]);
                RECT slot = {i * w, 0, (i + 1) * w, h};
                ::FillRect(m_hMemDC, &slot, brush);
                ::DeleteObject(brush);
            }
        }
        ++copies;
        ::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, state * w, 0, SRCCOPY);
    }
};

// A text control drawn the way the library's controls draw GDI+ text: the family from GetFontFamily, a font
// of the control's pixel size, the control's brush.
class TextControl : public DUI::MControlFont {
public:
    TextControl(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* title)
        : MControlFont(parent, id, rc, title) {}

    bool drewText = false;

protected:
    void DrawControl(HDC& hdc, CRect) override {
        drewText = false;
        Gdiplus::FontFamily* family = GetFontFamily(m_strFontName);
        if (!family)
            return;
        Gdiplus::Font font(family, static_cast<Gdiplus::REAL>(m_nFontWidth), m_nFontStyle,
                           Gdiplus::UnitPixel);
        if (font.GetLastStatus() != Gdiplus::Ok)
            return;
        Gdiplus::Graphics g(hdc);
        Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(m_rect.left), static_cast<Gdiplus::REAL>(m_rect.top),
                              static_cast<Gdiplus::REAL>(m_rect.Width()),
                              static_cast<Gdiplus::REAL>(m_rect.Height()));
        drewText = g.DrawString(m_strTitle, -1, &font, layout, nullptr, m_pTextBrush) == Gdiplus::Ok;
    }
};

} // namespace PaintTest
