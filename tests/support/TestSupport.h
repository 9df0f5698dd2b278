#pragma once

// Helpers for Vexil's tests: real windows, message pumping, 32-bit DIBs, skin images and a watchdog.
// main() lives in TestMain.cpp: it registers the process with DUI::Manager and starts GDI+ around the run.

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VexilTest {

// The folder of the test executable, with a trailing backslash.
std::wstring GetExeFolder();

// --- Windows and messages ---

// A visible top-level window (WS_POPUP by default, so the client area is the whole window) with the given
// client size at the given screen position. Without a window procedure it uses DefWindowProcW. The window
// is destroyed with the object.
class TestWindow {
public:
    TestWindow(int x, int y, int clientWidth, int clientHeight, WNDPROC wndProc = nullptr, DWORD exStyle = 0,
               DWORD style = WS_POPUP);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }
    // Destroys the window now (the destructor then does nothing).
    void Destroy();

private:
    HWND m_hwnd = nullptr;
};

// Dispatches the messages of this thread for the given time.
void PumpMessages(DWORD ms);
// Dispatches messages until the predicate holds or the time is up; returns the predicate's last value.
bool PumpUntil(const std::function<bool()>& predicate, DWORD timeoutMs);

// --- Bitmaps ---

// A 32-bit top-down DIB section selected into its own memory DC. Pixels read and write as 0xAARRGGBB.
class TestDib {
public:
    TestDib(int width, int height);
    ~TestDib();
    TestDib(const TestDib&) = delete;
    TestDib& operator=(const TestDib&) = delete;

    bool IsValid() const { return m_bits != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    uint32_t* Bits() { return m_bits; }

    void Fill(uint32_t argb);
    // Out-of-range coordinates read as 0.
    uint32_t Pixel(int x, int y) const;
    // Pixels of the rectangle (clipped to the bitmap) for which the predicate holds.
    int CountPixels(const RECT& rect, const std::function<bool(uint32_t)>& predicate) const;
    int CountPixels(const std::function<bool(uint32_t)>& predicate) const;

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    uint32_t* m_bits = nullptr;
};

// Whether the red, green and blue channels of two colours differ by at most the tolerance (alpha ignored).
bool NearColor(uint32_t a, uint32_t b, int tolerance = 8);
inline uint32_t Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// --- Skin images ---

enum class StripLayout { Horizontal, Vertical };

// Writes a PNG strip of frames (one solid 0xAARRGGBB colour each, frames side by side or stacked) to
// <exe folder>\skins\theme1\<name>, creating the folders. Returns the full path, or an empty string on
// failure. Parallel test processes may write the same name at once as long as they write the same image.
std::wstring WriteSkinStrip(const std::wstring& name, int frameWidth, int frameHeight,
                            const std::vector<uint32_t>& frameColors,
                            StripLayout layout = StripLayout::Horizontal);

// Writes the bytes as <exe folder>\skins\theme1\<name> (atomically, as WriteSkinStrip does); the full path,
// or an empty string on failure.
std::wstring WriteSkinBytes(const std::wstring& name, const std::vector<char>& bytes);

// Writes an animated GIF89a of solid frames (one 0x00RRGGBB colour each, alpha ignored, at most 256 frames),
// each shown for delayCs hundredths of a second, to the skin folder. Returns the full path, or an empty
// string on failure.
std::wstring WriteSolidGif(const std::wstring& name, int width, int height,
                           const std::vector<uint32_t>& frameColors, int delayCs = 10);

// --- Watchdog ---

// Ends the process with a message naming the running test when Ping() has not been called for the given time,
// so a hung message loop fails quickly instead of waiting for the CTest timeout.
class Watchdog {
public:
    Watchdog(DWORD timeoutMs, std::string what);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Ping();

private:
    void Run();

    const DWORD m_timeoutMs;
    const std::string m_what;
    std::atomic<DWORD> m_lastPing;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace VexilTest
