// The whole gallery, the sample application first, with an empty skin folder: every image a control asks
// for is missing, and the window still builds, draws what it can (its colours and texts), answers clicks
// and closes. The skin folder is fixed beside the executable, so the test runs a copy of this program from
// a folder of its own whose skins\theme1\ is empty, and checks that the copy's run passed.
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <set>
#include <string>

#include "SampleDriver.h"
#include "TestSupport.h"

namespace {

using namespace sample_test;

constexpr wchar_t kChildVariable[] = L"VEXIL_SAMPLE_NOSKINS_RUN";
constexpr DWORD kChildTimeoutMs = 240000;

bool InChildRun() {
    wchar_t value[8] = {};
    return ::GetEnvironmentVariableW(kChildVariable, value, 8) > 0;
}

bool CopyInto(const std::wstring& from, const std::wstring& to) {
    return ::CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

// <exe folder>noskins\ with this program, Vexil.dll, font\ and an empty skins\theme1\; false on failure.
bool PrepareFolder(const std::wstring& folder, std::wstring& exe) {
    const std::wstring source = VexilTest::GetExeFolder();
    for (const std::wstring& sub :
         {folder, folder + L"font\\", folder + L"skins\\", folder + L"skins\\theme1\\"})
        ::CreateDirectoryW(sub.c_str(), nullptr);
    // Empty the skin folder of an earlier run's leftovers (the gallery writes no skins in this run).
    WIN32_FIND_DATAW found;
    const std::wstring skins = folder + L"skins\\theme1\\";
    HANDLE search = ::FindFirstFileW((skins + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileW((skins + found.cFileName).c_str());
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    search = ::FindFirstFileW((source + L"font\\*.ttf").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            CopyInto(source + L"font\\" + found.cFileName, folder + L"font\\" + found.cFileName);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    exe = folder + L"vexil_sample_noskins.exe";
    return CopyInto(self, exe) && CopyInto(source + L"Vexil.dll", folder + L"Vexil.dll");
}

// Pixels of a PNG the gallery saved that are neither transparent nor the window's back colour: text and
// the controls' own drawing. Counts distinct colours, up to a few.
int DistinctColours(const std::wstring& png) {
    Gdiplus::Bitmap bitmap(png.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return 0;
    std::set<Gdiplus::ARGB> colours;
    for (UINT y = 0; y < bitmap.GetHeight() && colours.size() < 8; y += 3) {
        for (UINT x = 0; x < bitmap.GetWidth() && colours.size() < 8; x += 3) {
            Gdiplus::Color c;
            bitmap.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
            if (c.GetA() != 0)
                colours.insert(c.GetValue());
        }
    }
    return static_cast<int>(colours.size());
}

// The run in the copy: build, paint, click, close.
void RunWithoutSkins() {
    const std::wstring folder = VexilTest::GetExeFolder();
    ASSERT_EQ(::GetFileAttributesW((folder + L"skins\\theme1\\sample_tab0.png").c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "the skin folder must be empty";
    auto* gallery = new TestGallery;
    HWND hwnd = gallery->CreateGallery();
    ASSERT_NE(hwnd, nullptr) << "the gallery was not built";
    gallery->ShowWindow(SW_SHOW);
    ::UpdateWindow(hwnd);
    VexilTest::PumpMessages(20);

    // It draws: the sample page and the others, as the library paints them.
    const std::wstring shots = folder + L"shots\\";
    EXPECT_TRUE(gallery->SaveShots(shots.c_str()));
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((shots + L"01-*.png").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << "no picture of the first page";
    ::FindClose(search);
    EXPECT_GE(DistinctColours(shots + found.cFileName), 3) << "the sample page drew only its back colour";

    // It answers clicks: a tab of the gallery shows its page (the gallery's handler), a tab of the sample
    // shows its page, a press on a DPI stage reaches the sample.
    gallery->ShowPage(0);
    DUI::MControl* secondTab = gallery->GetControl(101);
    DUI::MControl* secondPage = gallery->GetControl(201);
    ASSERT_TRUE(secondTab && secondPage);
    ClickCentre(hwnd, secondTab);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return secondPage->IsVisible() != FALSE; }, 5000))
        << "a click on a tab did not reach the gallery";
    gallery->ShowPage(0);
    ASSERT_TRUE(ShowSampleTab(*gallery, 0));
    DUI::MControl* stages = SampleControl(*gallery, 0, kIdStages);
    ASSERT_NE(stages, nullptr);
    Click(hwnd, POINT{stages->GetRect().left + 185, stages->GetRect().top + 20}); // the second stage's band
    ::UpdateWindow(hwnd);
    ASSERT_TRUE(ShowSampleTab(*gallery, 4));
    ASSERT_TRUE(ShowSampleTab(*gallery, 0));

    // It closes.
    ::DestroyWindow(hwnd);
    VexilTest::PumpMessages(5);
    EXPECT_FALSE(::IsWindow(hwnd));
    delete gallery;
}

TEST(Sample_NoSkins, TheGalleryBuildsDrawsAnswersClicksAndClosesWithAnEmptySkinFolder) {
    if (InChildRun()) {
        ASSERT_NO_FATAL_FAILURE(RunWithoutSkins());
        return;
    }
    const std::wstring folder = VexilTest::GetExeFolder() + L"noskins\\";
    std::wstring exe;
    ASSERT_TRUE(PrepareFolder(folder, exe)) << "the copy of the test program could not be made";
    std::wstring command = L"\"" + exe + L"\" --gtest_filter=Sample_NoSkins.*";
    ::SetEnvironmentVariableW(kChildVariable, L"1");
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    const BOOL started = ::CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                          folder.c_str(), &startup, &process);
    ::SetEnvironmentVariableW(kChildVariable, nullptr);
    ASSERT_TRUE(started) << "the copy did not start: error " << ::GetLastError();
    const DWORD waited = ::WaitForSingleObject(process.hProcess, kChildTimeoutMs);
    if (waited != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 99);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the run without skins did not end";
    EXPECT_EQ(code, 0u) << "the run without skins failed or crashed (its output is above)";
}

} // namespace
