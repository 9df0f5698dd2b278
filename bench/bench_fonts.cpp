// Start-up with a font folder whose files are broken: every manager registers the font folder at its first
// Init, so a file that is no font must cost a dialog next to nothing.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "MDialog.h"

namespace {

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

bool WriteBytes(const std::wstring& path, const std::vector<char>& bytes) {
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = bytes.empty() || ::WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    return ok != FALSE;
}

std::vector<char> ReadBytes(const std::wstring& path) {
    std::vector<char> bytes;
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(h, nullptr));
    DWORD read = 0;
    if (!bytes.empty())
        ::ReadFile(h, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    ::CloseHandle(h);
    bytes.resize(read);
    return bytes;
}

// Two broken fonts under the names the library registers: a text file and a font cut after 1,000 bytes.
struct BadFontFolder {
    BadFontFolder() {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"vexil_bench_fonts_" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
        ::CreateDirectoryW(folder.c_str(), nullptr);
        const std::string text = "not a font\n";
        std::vector<char> cut = ReadBytes(ExeFolder() + L"font\\OpenSans-Regular.ttf");
        cut.resize(cut.size() < 1000 ? cut.size() : 1000);
        files = {folder + L"OpenSans-Regular.ttf", folder + L"OpenSans-Semibold.ttf"};
        WriteBytes(files[0], std::vector<char>(text.begin(), text.end()));
        WriteBytes(files[1], cut);
    }
    ~BadFontFolder() {
        for (const std::wstring& file : files)
            ::DeleteFileW(file.c_str());
        ::RemoveDirectoryW(folder.c_str());
    }
    std::wstring folder;
    std::vector<std::wstring> files;
};

// A dialog whose start-up registers the two fonts of a folder, as the manager's first Init does with the
// font folder beside the executable.
class FontFolderDialog : public DUI::MDialog {
public:
    explicit FontFolderDialog(const std::vector<std::wstring>& fonts) : m_fonts(fonts) {
        Create(nullptr, L"Vexil bench fonts", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, 320, 200));
    }
    ~FontFolderDialog() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    void InitUI(CRect) override {
        m_pm.AddTempFont(L"Bench Regular", m_fonts[0].c_str());
        m_pm.AddTempFont(L"Bench Semibold", m_fonts[1].c_str());
    }

private:
    const std::vector<std::wstring>& m_fonts;
};

const VexilBench::Figure badFonts("dialog life, bad font folder vs good", 1.2, [] {
    auto bad = std::make_shared<BadFontFolder>();
    auto good = std::make_shared<std::vector<std::wstring>>(std::vector<std::wstring>{
        ExeFolder() + L"font\\OpenSans-Regular.ttf", ExeFolder() + L"font\\OpenSans-Semibold.ttf"});
    return VexilBench::Pair{[bad] { FontFolderDialog dialog(bad->files); },
                            [good] { FontFolderDialog dialog(*good); }};
});

} // namespace
