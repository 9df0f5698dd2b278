// Figures of the combo box and the loading window:
// - opening a drop-down (its window, the copies of the items, its first paint without the pause after
//   WM_PAINT), with 1,000 items against 8: the list draws only the rows in view;
// - one frame of the loading window (its picture rendered afresh and pushed with UpdateLayeredWindow) at
//   400 x 300, against one UpdateLayeredWindow of that size, and against the 18 ms of its frame timer.
#include <windows.h>

#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/GifWriter.h"
#include "BenchHarness.h"
#include "LoadingWnd.h"
#include "Manager.h"
#include "MComboBox.h"
#include "MDialog.h"
#include "MPopupWnd.h"
#include "PaintManager.h"

namespace {

struct PaintAccess : DUI::PaintManager {
    static void Paint(DUI::PaintManager& pm, const CRect& rc) { (pm.*(&PaintAccess::PaintWindow))(rc); }
};

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "bench_combo: set-up failed: %s\n", what);
    std::exit(2);
}

class HostDialog : public DUI::MDialog {
public:
    ~HostDialog() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
};

// A dialog with one combo of n items; Open() opens its drop-down and paints it once.
struct ComboBench {
    explicit ComboBench(int n) {
        dialog.Create(nullptr, L"combo bench", WS_POPUP | WS_VISIBLE, 0, CRect(100, 100, 400, 300));
        combo = dynamic_cast<DUI::MComboBox*>(dialog.CreateControl(L"MComboBox", 7, CRect(10, 10, 210, 40)));
        Require(combo != nullptr, "combo");
        for (int i = 0; i < n; ++i)
            combo->AddItem(L"A row of the drop-down list", i);
    }
    void Open() {
        combo->OnMessage(DUI::MID_DROPDOWN, DUI::MNC_CLICKED, 0, 0); // the previous drop-down goes first
        HWND drop = ::FindWindowW(L"MWindow", L"ComboWnd");
        Require(drop != nullptr, "drop-down window");
        auto* popup = dynamic_cast<DUI::MPopupWnd*>(
            reinterpret_cast<DUI::MWindow*>(::GetWindowLongPtrW(drop, GWLP_USERDATA)));
        Require(popup != nullptr, "drop-down object");
        RECT rc;
        ::GetClientRect(drop, &rc);
        PaintAccess::Paint(popup->GetPaintManager(), CRect(rc));
        // The release that opened it clears the flag that keeps a second click from reopening.
        combo->OnMessage(0, DUI::MNC_DROPCLOSED, 0, 0);
    }
    HostDialog dialog;
    DUI::MComboBox* combo = nullptr;
};

VexilBench::Figure dropDown("combo drop-down open, 1,000 items vs 8", 1.5, [] {
    auto large = std::make_shared<ComboBench>(1000);
    auto small = std::make_shared<ComboBench>(8);
    return VexilBench::Pair{[large] { large->Open(); }, [small] { small->Open(); }};
});

class BenchLoading : public DUI::LoadingWnd {
public:
    ~BenchLoading() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    using DUI::LoadingWnd::DrawWindow;
};

// One UpdateLayeredWindow of a prepared w x h bitmap on a layered window of that size.
struct LayeredReference {
    LayeredReference(int w, int h) : w(w), h(h) {
        window = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP | WS_VISIBLE,
                                   600, 100, w, h, nullptr, nullptr, nullptr, nullptr);
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = ::SelectObject(dc, bitmap);
        ::ReleaseDC(nullptr, screen);
    }
    ~LayeredReference() {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::DestroyWindow(window);
    }
    void Update() {
        HDC screen = ::GetDC(window);
        POINT origin = {0, 0};
        SIZE size = {w, h};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::UpdateLayeredWindow(window, screen, nullptr, &size, dc, &origin, 0, &blend, ULW_ALPHA);
        ::ReleaseDC(window, screen);
    }
    int w, h;
    HWND window = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// The loading window's files, drawn here: an 8-frame GIF at the size the window shows it, a logo and a
// close strip.
void WriteLoadingAssets() {
    const std::wstring folder = std::wstring(DUI::GetSkinFolder().GetString());
    std::vector<uint32_t> colors;
    for (int i = 0; i < 8; ++i)
        colors.push_back(0x204080 + 0x101010 * i);
    Require(VexilGif::WriteFileAtomically(folder + L"loading\\loading.gif",
                                          VexilGif::EncodeSolidGif(232, 58, colors)),
            "GIF");
    const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    auto save = [&](int w, int h, const wchar_t* name) {
        Gdiplus::Bitmap bitmap(w, h, PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(255, 0x2D, 0x6C, 0xDF));
        const std::wstring path = folder + name;
        ::CreateDirectoryW((folder + L"logo").c_str(), nullptr);
        Require(bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok, "PNG");
    };
    save(160, 44, L"logo\\logo_loading.png");
    save(64, 16, L"img_sys_close.png");
}

std::shared_ptr<BenchLoading> MakeLoading() {
    static const bool written = (WriteLoadingAssets(), true);
    (void)written;
    auto loading = std::make_shared<BenchLoading>();
    Require(loading->CreateDlg(nullptr, CRect(100, 400, 500, 700)) != nullptr, "loading window");
    Require(loading->GetGifFrames() == 8, "loading GIF");
    ::KillTimer(loading->GetSafeHwnd(), DUI::TID_LOADING_FRAME); // frames are drawn by the bench alone
    return loading;
}

VexilBench::Figure loadingFrame("loading window frame 400x300 vs one UpdateLayeredWindow", 3.0, [] {
    auto loading = MakeLoading();
    auto reference = std::make_shared<LayeredReference>(400, 300);
    return VexilBench::Pair{[loading] { loading->DrawWindow(); }, [reference] { reference->Update(); }};
});

VexilBench::Figure
    loadingBudget("loading window frame 400x300 within its 18 ms tick", VexilBench::TimeGoal{0.018}, [] {
        auto loading = MakeLoading();
        auto reference = std::make_shared<LayeredReference>(400, 300);
        return VexilBench::Pair{[loading] { loading->DrawWindow(); }, [reference] { reference->Update(); }};
    });

} // namespace
