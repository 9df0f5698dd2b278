// The test helpers themselves: a real window gets painted through the message queue, a DIB reads back what
// GDI drew, skin strips land where the library looks for them.
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace VexilTest;

namespace {

int g_paints = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++g_paints;
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST(TestSupport, WindowHasRequestedClientAreaAndGetsPainted) {
    g_paints = 0;
    TestWindow window(40, 30, 320, 200, CountingProc);
    ASSERT_NE(window.hwnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(window));

    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.x, 40);
    EXPECT_EQ(origin.y, 30);

    const int before = g_paints;
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_TRUE(PumpUntil([&] { return g_paints > before; }, 2000));
}

TEST(TestSupport, PumpUntilReportsTimeout) {
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(PumpUntil([] { return false; }, 50));
    EXPECT_GE(GetTickCount64() - start, 50u);
}

TEST(TestSupport, DibReadsBackGdiDrawing) {
    TestDib dib(64, 32);
    ASSERT_TRUE(dib.IsValid());
    dib.Fill(0xFF000000);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT left = {0, 0, 16, 32};
    FillRect(dib.Dc(), &left, red);
    DeleteObject(red);

    // GDI leaves alpha 0 on the pixels it touches.
    EXPECT_EQ(dib.Pixel(5, 5), 0x00FF0000u);
    EXPECT_EQ(dib.Pixel(40, 5), 0xFF000000u);
    EXPECT_EQ(dib.Pixel(64, 0), 0u);
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return NearColor(p, 0xFF0000); }), 16 * 32);
    EXPECT_EQ(dib.CountPixels(RECT{8, 0, 24, 1}, [](uint32_t p) { return NearColor(p, 0xFF0000); }), 8);
}

TEST(TestSupport, SkinStripIsWrittenBesideTheExecutable) {
    const std::wstring path = WriteSkinStrip(L"support_smoke.png", 4, 3, {0xFFFF0000, 0x8000FF00});
    ASSERT_EQ(path, GetExeFolder() + L"skins\\theme1\\support_smoke.png");
    // Writing the same image again is harmless.
    EXPECT_EQ(WriteSkinStrip(L"support_smoke.png", 4, 3, {0xFFFF0000, 0x8000FF00}), path);

    Gdiplus::Bitmap image(path.c_str());
    ASSERT_EQ(image.GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(image.GetWidth(), 8u);
    ASSERT_EQ(image.GetHeight(), 3u);
    Gdiplus::Color first, second;
    image.GetPixel(1, 1, &first);
    image.GetPixel(6, 2, &second);
    EXPECT_EQ(first.GetValue(), 0xFFFF0000u);
    EXPECT_EQ(second.GetValue(), 0x8000FF00u);
}

TEST(TestSupport, WatchdogLeavesAPingedProcessAlone) {
    Watchdog watchdog(100, "pinged loop");
    for (int i = 0; i < 10; ++i) {
        PumpMessages(30);
        watchdog.Ping();
    }
    SUCCEED();
}

TEST(TestSupportDeathTest, WatchdogEndsAHungProcess) {
    EXPECT_EXIT(
        {
            Watchdog watchdog(50, "hung loop");
            Sleep(5000);
        },
        testing::ExitedWithCode(3), "WATCHDOG.*hung loop: no progress");
}

// The Wine environment the tests run in: the faces the library names resolve, the Open Sans files sit in
// font\, and a crash ends the process instead of waiting in a debugger.
TEST(TestEnvironment, FontFacesTheLibraryNamesResolve) {
    for (const wchar_t* face : {L"Arial", L"\u9ED1\u4F53", L"Tahoma"}) {
        Gdiplus::FontFamily family(face);
        EXPECT_EQ(family.GetLastStatus(), Gdiplus::Ok)
            << "face " << testing::PrintToString(std::wstring(face));
    }
}

TEST(TestEnvironment, OpenSansFilesSitBesideTheExecutable) {
    for (const wchar_t* file : {L"font\\OpenSans-Regular.ttf", L"font\\OpenSans-Semibold.ttf"}) {
        const std::wstring path = GetExeFolder() + file;
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES)
            << testing::PrintToString(path) << " is missing";
    }
}

TEST(TestEnvironmentDeathTest, CrashEndsTheProcess) {
    EXPECT_EXIT(
        {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        },
        [](int code) { return code != 0; }, "");
}
