// No handle leaks: dialogs with everything the core offers them (areas, a panel, custom controls with
// skin images and fonts, a tooltip, a back image, a loading message, window and multimedia timers and a
// drop shadow) are created, painted, hovered and destroyed 1,000 times; the process's GDI objects and the
// thread's windows must then be where they were after a short warm-up (caches such as GDI+'s and Wine's
// fill on first use).
#include <gtest/gtest.h>

#include <windows.h>

#include "HandleCounter.h"
#include "MArea.h"
#include "MDialog.h"
#include "MPanel.h"
#include "TestSupport.h"
#include "test_reliability_support.h"

namespace {

using reliability_test::Centre;
using reliability_test::PointParam;
using reliability_test::SkinCell;

const wchar_t kCellSkin[] = L"reliability_cell.png";
const wchar_t kBackSkin[] = L"reliability_back.png";

class LeakDialog : public DUI::MDialog {
public:
    HWND Open() {
        return Create(nullptr, L"Vexil leak check", WS_POPUP | WS_VISIBLE, 0, CRect(40, 40, 360, 280));
    }

    void InitUI(CRect rc) override {
        LoadBKImage(kBackSkin);
        SetMessage(L"Loading", CRect(10, 200, 200, 230), 14);

        auto* back = static_cast<DUI::CArea*>(CreateArea(L"CArea", 1, rc));
        back->SetTransparent(0, 0, RGB(30, 30, 36));
        auto* fade = static_cast<DUI::CArea*>(CreateArea(L"CArea", 2, CRect(0, 0, rc.right, 30)));
        fade->SetTransparent(10, 70, RGB(220, 90, 30));

        for (int i = 0; i < 3; ++i) {
            auto* cell = new SkinCell(this, 10 + i, CRect(10 + i * 60, 40, 60 + i * 60, 80));
            AddControl(cell);
            cell->SetImage(kCellSkin, 4);
            cells.push_back(cell);
        }
        cells[0]->SetTooltip(L"first cell");
        m_pm.SetTimer(cells[1], 7, 40);

        panel = new DUI::MPanel(this, 20, CRect(10, 90, 310, 190));
        AddControl(panel);
        panel->CreateArea(L"CArea", 21, CRect(10, 90, 310, 190));
        panel->CreateControl(L"CRoundArea", 22, CRect(20, 100, 60, 140));
        auto* child = new SkinCell(panel, 23, CRect(70, 100, 150, 140), L"Child");
        panel->AddControl(child);
        child->SetImage(kCellSkin, 4);
        child->SetTooltip(L"panel child");
        cells.push_back(child);

        SetMTimer(10);
        cells[2]->SetRunTimer(TRUE);
        cells[2]->AddMTimer();

        ::SetWindowRgn(m_hWnd, ::CreateRoundRectRgn(0, 0, rc.right + 1, rc.bottom + 1, 10, 10), FALSE);
        SetSize(6);
        SetSharpness(4);
        CreateShadow(TRUE, false);
    }

    std::vector<SkinCell*> cells;
    DUI::MPanel* panel = nullptr;
};

// One life: create, paint, hover over the cells (tooltips included), paint again, destroy.
// One life: create, paint, hover over the cells (tooltips included), paint what the hover invalidated, end a
// resize (the shadow is computed again), destroy. Every tenth life paints through WM_PAINT; the others call
// the same paint work directly, without the 15 ms pause that follows every WM_PAINT.
void LiveOnce(bool wmPaint) {
    auto* dialog = new LeakDialog;
    HWND hWnd = dialog->Open();
    ASSERT_NE(hWnd, nullptr);
    auto paint = [&] {
        CRect rc;
        if (wmPaint)
            ::UpdateWindow(hWnd);
        else if (::GetUpdateRect(hWnd, &rc, FALSE))
            reliability_test::ManagerAccess::Paint(dialog->GetPaintManager(), rc);
    };
    paint();
    for (SkinCell* cell : dialog->cells)
        ::SendMessageW(hWnd, WM_MOUSEMOVE, 0, PointParam(Centre(cell->GetRect())));
    paint();
    ::SendMessageW(hWnd, WM_EXITSIZEMOVE, 0, 0);
    VexilTest::PumpMessages(0);
    ::DestroyWindow(hWnd);
    delete dialog;
    VexilTest::PumpMessages(0);
}

int Of(const VexilTest::HandleCounts& counts, DWORD type) {
    auto it = counts.gdiByType.find(type);
    return it == counts.gdiByType.end() ? 0 : it->second;
}

class Reliability_Handles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(
            VexilTest::WriteSkinStrip(kCellSkin, 24, 24, {0xFF2060A0, 0xFF3070B0, 0xFF4080C0, 0xFF808080})
                .empty());
        ASSERT_FALSE(VexilTest::WriteSkinStrip(kBackSkin, 64, 64, {0xFF101418}).empty());
    }
};

TEST_F(Reliability_Handles, CountsSeeWhatIsCreatedAndDestroyed) {
    { // the first window and DC of a process set up objects that stay
        VexilTest::TestWindow warmUp(0, 0, 50, 50);
        ::DeleteDC(::CreateCompatibleDC(nullptr));
    }
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, 4, 4);
    VexilTest::TestWindow window(0, 0, 50, 50);
    const VexilTest::HandleCounts during = VexilTest::CountHandles();
    auto grown = [&](DWORD type) { return Of(during, type) - Of(before, type); };
    EXPECT_EQ(grown(OBJ_BRUSH), 1);
    EXPECT_EQ(grown(OBJ_MEMDC), 1);
    EXPECT_EQ(grown(OBJ_BITMAP), 1);
    // The window, and the IME window the system may give it.
    EXPECT_GE(during.windows - before.windows, 1) << VexilTest::DescribeChange(before, during);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::DeleteObject(brush);
    window.Destroy();
    const VexilTest::HandleCounts after = VexilTest::CountHandles();
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects) << VexilTest::DescribeChange(before, after);
}

TEST_F(Reliability_Handles, ThousandDialogLivesLeaveTheCountsWhereTheyWere) {
    VexilTest::Watchdog watchdog(20000, "dialog life cycles");
    for (int i = 0; i < 5; ++i) // one-time set-up of GDI+, the fonts, OLE, the window classes
        ASSERT_NO_FATAL_FAILURE(LiveOnce(i == 0));
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NO_FATAL_FAILURE(LiveOnce(i % 10 == 0));
        watchdog.Ping();
    }
    // The system keeps a few objects of its own that come and go with timing (under load a cached window DC
    // with its clip region and a brush were seen to stay): a handful is allowed, after letting things
    // settle. A leak of the library grows with the lives: a thousand lives would leave hundreds.
    constexpr int kSystemSlack = 4;
    const VexilTest::HandleCounts after = VexilTest::CountHandlesSettled(before);
    EXPECT_LE(after.gdiObjects, before.gdiObjects + kSystemSlack) << VexilTest::DescribeChange(before, after);
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
}

} // namespace
