#pragma once

// Small owners for GDI handles, used throughout the library so that every object made in a function is
// released on every path out of it. None of them can be copied; each releases only what it was given.

#include <windows.h>

namespace DUI {

// Deletes a GDI object (bitmap, brush, pen, font, region, palette) when it goes out of scope.
template <class Handle> class ScopedGdiObject {
public:
    explicit ScopedGdiObject(Handle handle = nullptr) : m_handle(handle) {}
    ~ScopedGdiObject() { reset(); }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

    Handle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // Gives up ownership: the caller deletes the handle.
    Handle release() {
        Handle handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

    void reset(Handle handle = nullptr) {
        if (m_handle)
            ::DeleteObject(m_handle);
        m_handle = handle;
    }

private:
    Handle m_handle;
};

using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedPen = ScopedGdiObject<HPEN>;
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedRegion = ScopedGdiObject<HRGN>;

// Selects an object into a DC and puts the previous object back when it goes out of scope.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_old(dc && object ? ::SelectObject(dc, object) : nullptr) {}
    ~ScopedSelectObject() {
        if (m_dc && m_old)
            ::SelectObject(m_dc, m_old);
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

    // FALSE when nothing was selected (no DC, no object, or the selection failed).
    bool selected() const { return m_old != nullptr; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// A memory DC (CreateCompatibleDC) deleted when it goes out of scope.
class ScopedDC {
public:
    explicit ScopedDC(HDC dc = nullptr) : m_dc(dc) {}
    ~ScopedDC() {
        if (m_dc)
            ::DeleteDC(m_dc);
    }
    ScopedDC(const ScopedDC&) = delete;
    ScopedDC& operator=(const ScopedDC&) = delete;

    HDC get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HDC m_dc;
};

// A window's DC (GetDC), or the screen's for no window, released when it goes out of scope.
class WindowDC {
public:
    explicit WindowDC(HWND hWnd = nullptr) : m_hWnd(hWnd), m_dc(::GetDC(hWnd)) {}
    ~WindowDC() {
        if (m_dc)
            ::ReleaseDC(m_hWnd, m_dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HWND m_hWnd;
    HDC m_dc;
};

using ScreenDC = WindowDC;

// A memory DC with a bitmap of its own selected into it. On destruction the DC's previous bitmap is put
// back, then the DC and the bitmap are deleted.
class MemoryDC {
public:
    enum Kind {
        Compatible, // a bitmap compatible with the reference DC
        Argb32,     // a 32-bit DIB section, rows bottom-up; bits() gives its pixels
    };

    MemoryDC(HDC reference, int cx, int cy, Kind kind = Compatible)
        : m_dc(::CreateCompatibleDC(reference)), m_bitmap(nullptr), m_old(nullptr), m_bits(nullptr) {
        if (!m_dc || cx <= 0 || cy <= 0)
            return;
        if (kind == Argb32) {
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = cx;
            info.bmiHeader.biHeight = cy;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            m_bitmap = ::CreateDIBSection(reference, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
            if (!m_bitmap)
                m_bits = nullptr;
        } else {
            m_bitmap = ::CreateCompatibleBitmap(reference, cx, cy);
        }
        if (m_bitmap)
            m_old = ::SelectObject(m_dc, m_bitmap);
    }

    ~MemoryDC() {
        if (m_dc && m_old)
            ::SelectObject(m_dc, m_old);
        if (m_dc)
            ::DeleteDC(m_dc);
        if (m_bitmap)
            ::DeleteObject(m_bitmap);
    }

    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    // Pixels of an Argb32 surface (blue, green, red, alpha; bottom row first); null otherwise.
    BYTE* bits() const { return static_cast<BYTE*>(m_bits); }
    // TRUE when both the DC and its bitmap exist and the bitmap is selected.
    explicit operator bool() const { return m_dc && m_bitmap && m_old; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    void* m_bits;
};

} // namespace DUI
