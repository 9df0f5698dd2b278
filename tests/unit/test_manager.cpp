/*
 * Checks the process-wide state that Manager keeps in static members, the folder helpers, and what
 * the library exports. Since that state is shared by all tests in the process, tests that change a
 * setting read the old value first and put it back, and the window-set test counts from the number
 * it finds. GDI+ must already be running when the tests start, and the start-up test stops it and
 * starts it again in that order, so it is running for whatever follows. The loop test posts its
 * messages and the quit request beforehand, because MessageLoop returns only on WM_QUIT.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "MWindow.h"
#include "Manager.h"
#include "TestSupport.h"

using DUI::Manager;

namespace {

// The comparison is case-sensitive. A text shorter than the suffix gives false, and an empty
// suffix matches everything.
bool EndsWith(const CString& text, const wchar_t* suffix) {
    int n = static_cast<int>(wcslen(suffix));
    return text.GetLength() >= n && text.Right(n) == suffix;
}

int g_dispatched = 0;
LRESULT CALLBACK CountingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP + 3) {
        ++g_dispatched;
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

} // namespace

// These values hold only while no earlier test in the process has left a setting changed, which is
// why the setter tests restore theirs. The colour is in ARGB order: opaque, red 0xFF, green 0x50,
// blue 0x19.
TEST(Manager_Settings, LoadTimeDefaults) {
    EXPECT_STREQ(Manager::m_fontname.GetString(), L"Open Sans Semibold");
    EXPECT_EQ(Manager::m_fontwidth, 14);
    EXPECT_STREQ(Manager::m_dev_name.GetString(), L"Tarnwick");
    EXPECT_EQ(Manager::m_uControlID, 0u);
    EXPECT_EQ(Manager::m_select_color.GetValue(), 0xFFFF5019u);
    EXPECT_EQ(Manager::GetSelectColor().GetValue(), 0xFFFF5019u);
    EXPECT_EQ(Manager::m_gdiplusStartupInput.GdiplusVersion, 1u);
    EXPECT_EQ(Manager::m_gdiplusStartupInput.DebugEventCallback, nullptr);
    EXPECT_FALSE(Manager::m_gdiplusStartupInput.SuppressBackgroundThread);
    EXPECT_FALSE(Manager::m_gdiplusStartupInput.SuppressExternalCodecs);
    EXPECT_NE(Manager::m_gdiplusToken, 0u); // started by the test main
}

TEST(Manager_Settings, FontAndDeviceSetters) {
    // Copies, not references, so the setter calls below cannot alter the saved values.
    const CString face = Manager::GetFontName();
    const int size = Manager::GetFontWidth();
    const CString device = Manager::GetDeviceName();
    Manager::SetFont(CString(L"Arial"), 18);
    EXPECT_STREQ(Manager::GetFontName().GetString(), L"Arial");
    EXPECT_EQ(Manager::GetFontWidth(), 18);
    Manager::SetFontName(CString(L"Open Sans"));
    EXPECT_STREQ(Manager::GetFontName().GetString(), L"Open Sans");
    // Setting only the name must leave the width of 18 from SetFont alone.
    EXPECT_EQ(Manager::GetFontWidth(), 18);
    Manager::SetDeviceName(CString(L"Mouse"));
    EXPECT_STREQ(Manager::GetDeviceName().GetString(), L"Mouse");
    // The checks above are EXPECT and not ASSERT, so this restore is reached even when one of them
    // fails.
    Manager::SetFont(face, size);
    Manager::SetDeviceName(device);
}

TEST(Manager_Settings, InstanceIsStored) {
    HINSTANCE before = Manager::GetInstance();
    // An arbitrary value that is only stored and compared, never used as a module.
    Manager::SetInstance(reinterpret_cast<HINSTANCE>(0x1234));
    EXPECT_EQ(Manager::GetInstance(), reinterpret_cast<HINSTANCE>(0x1234));
    EXPECT_EQ(Manager::m_hInstance, reinterpret_cast<HINSTANCE>(0x1234));
    Manager::SetInstance(before);
}

TEST(Manager_Paths, ThemeAndSkinFolder) {
    EXPECT_STREQ(Manager::GetTheme().GetString(), L"theme1\\");
    CString skins = DUI::GetSkinFolder();
    EXPECT_TRUE(EndsWith(skins, L"skins\\theme1\\")) << skins.GetString();
    CString exe = DUI::GetExeFolderString();
    EXPECT_TRUE(EndsWith(exe, L"\\"));
    // Both folder parts end in a backslash, so paths are built by plain concatenation; a missing
    // one would join two names.
    EXPECT_EQ(skins, exe + L"skins\\theme1\\");
    EXPECT_STREQ(exe.GetString(), VexilTest::GetExeFolder().c_str());
}

TEST(Manager_Paths, ExeFolderBuffer) {
    EXPECT_EQ(DUI::GetExeFolder(nullptr), nullptr);
    wchar_t buffer[MAX_PATH];
    // Compares pointers: the function returns the caller's own buffer, and null when given null.
    EXPECT_EQ(DUI::GetExeFolder(buffer), buffer);
    EXPECT_STREQ(buffer, DUI::GetExeFolderString().GetString());
}

TEST(Manager_Windows, WindowSetKeepsEachPointerOnce) {
    DUI::MWindow a;
    DUI::MWindow b;
    // Read after both windows are constructed, so anything already in the set is part of the base
    // and only the calls below are measured.
    const int base = Manager::GetWndCount();
    Manager::AddWnd(&a);
    Manager::AddWnd(&a);
    EXPECT_EQ(Manager::GetWndCount(), base + 1);
    Manager::AddWnd(&b);
    EXPECT_EQ(Manager::GetWndCount(), base + 2);
    Manager::DeleteWnd(&b);
    Manager::DeleteWnd(&b); // absent: nothing changes
    EXPECT_EQ(Manager::GetWndCount(), base + 1);
    Manager::DeleteWnd(&a);
    EXPECT_EQ(Manager::GetWndCount(), base);
}

TEST(Manager_Windows, StartUpAndShutDownEmptyTheSet) {
    DUI::MWindow a;
    Manager::AddWnd(&a);
    // Shutting down and starting up each empty the set, so the window is added again in between to
    // test the second call by itself.
    Manager::UnInitGdiplus();
    EXPECT_EQ(Manager::GetWndCount(), 0);
    Manager::AddWnd(&a);
    Manager::InitGdiplus(); // restarts what the test main started
    EXPECT_EQ(Manager::GetWndCount(), 0);
    EXPECT_NE(Manager::m_gdiplusToken, 0u);
}

TEST(Manager_Loop, MessageLoopDispatchesUntilQuit) {
    VexilTest::TestWindow window(0, 0, 20, 20, &CountingProc);
    g_dispatched = 0;
    PostMessageW(window, WM_APP + 3, 0, 0);
    PostMessageW(window, WM_APP + 3, 0, 0);
    // WM_QUIT is handed out only when no posted messages are left, so both counted messages are
    // dispatched before the loop ends.
    PostQuitMessage(0);
    Manager::MessageLoop(); // returns on WM_QUIT
    EXPECT_EQ(g_dispatched, 2);
    MSG msg;
    // A WM_QUIT left in the queue would end the next message loop run on this thread.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)); // consumed, not re-posted
}

TEST(Manager_Loop, PreTranslateIsFalseWithoutAlt) {
    // Any nonzero value skips the test: the high bit means Alt is down now, the low bit that it
    // was pressed since an earlier query.
    if (GetAsyncKeyState(VK_MENU) != 0)
        GTEST_SKIP() << "Alt reported held on this display";
    MSG msg = {};
    EXPECT_FALSE(Manager::PreTranslateMessage(&msg));
    EXPECT_FALSE(Manager::PreTranslateMessage(nullptr));
}

TEST(Manager_Library, ModuleHandleIsTheLibrarys) {
    HMODULE library = GetModuleHandleW(L"Vexil.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(DUI::GetLibraryModule(), library);
    EXPECT_NE(DUI::GetLibraryModule(), GetModuleHandleW(nullptr));
    DUI::M_Trace(L"%d", 1); // takes the message and does nothing
}

TEST(Manager_Library, ExportTableListsTheClasses) {
    HMODULE library = GetModuleHandleW(L"Vexil.dll");
    ASSERT_NE(library, nullptr);
    // GetProcAddress needs the exact decorated name, so a changed parameter type is enough to make
    // an entry fail. The @16 on WndProc is its argument size in bytes, four arguments of 4 bytes
    // each, so this list fits a 32-bit build.
    const char* names[] = {
        "_ZN3DUI8MControlC2EPNS_7MObjectEj5CRectiii", // MControl::MControl(MObject*, UINT, CRect, BOOL
                                                      // x3)
        "_ZN3DUI8MControlD2Ev",                       // MControl::~MControl()
        "_ZN3DUI7Manager11InitGdiplusEv",             // Manager::InitGdiplus()
        "_ZN3DUI7Manager10m_fontnameE",               // Manager::m_fontname
        "_ZN3DUI7MWindow9ShowModalEi",                // MWindow::ShowModal(int)
        "_ZN3DUI7MWindow7WndProcEP6HWND__jjl@16",     // MWindow::WndProc
        "_ZN3DUI12PaintManagerC1Ev",                  // PaintManager::PaintManager()
        "_ZN3DUI12PaintManager15OnWindowMessageEjjl", // PaintManager::OnWindowMessage
        "_ZN3DUI12PaintManager13IsLiveManagerEPS0_",  // PaintManager::IsLiveManager
        "_ZTVN3DUI8MControlE",                        // MControl's virtual table
    };
    for (const char* name : names)
        EXPECT_NE(reinterpret_cast<void*>(GetProcAddress(library, name)), nullptr) << name;
}
