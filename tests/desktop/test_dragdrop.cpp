// Real drag loops (DoDragDrop) that end with a drop on a manager's window. They move the real cursor.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "MDragDrop.h"
#include "TestSupport.h"
#include "../unit/test_timer_host.h"

using namespace TimersTest;

namespace {

HBITMAP SolidBitmap(int cx, int cy, COLORREF color) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc = {0, 0, cx, cy};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A drop source that walks the cursor from one screen point to another, a step per call, and then drops.
class WalkingSource : public DUI::CIDropSource {
public:
    WalkingSource(POINT from, POINT to) : m_from(from), m_to(to) {}
    int calls = 0;

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD) override {
        if (fEscapePressed)
            return DRAGDROP_S_CANCEL;
        ++calls;
        if (calls > kSteps + 2) {
            m_bDropped = true;
            return DRAGDROP_S_DROP;
        }
        int step = calls < kSteps ? calls : kSteps;
        SetCursorPos(m_from.x + (m_to.x - m_from.x) * step / kSteps,
                     m_from.y + (m_to.y - m_from.y) * step / kSteps);
        return S_OK;
    }

private:
    static constexpr int kSteps = 8;
    POINT m_from;
    POINT m_to;
};

TEST(DragDrop_DoDragDrop, OwnSourceDropsABitmapOnTheWindow) {
    VexilTest::Watchdog watchdog(15000, "DoDragDrop with the test's source");
    TestHost host;
    ASSERT_TRUE(host.Open(300, 200, 200, 150));
    SetForegroundWindow(host.GetSafeHwnd());
    VexilTest::PumpMessages(50);
    SetCursorPos(100, 100); // outside the window

    auto* source = new WalkingSource(POINT{100, 100}, POINT{300 + 120, 200 + 90});
    source->AddRef();
    auto* data = new DUI::CIDataObject(source);
    data->AddRef();
    FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium = {};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = SolidBitmap(12, 9, RGB(40, 180, 90));
    ASSERT_EQ(data->SetData(&format, &medium, TRUE), S_OK);

    DWORD effect = 0xFFFF;
    HRESULT hr = DoDragDrop(data, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    EXPECT_EQ(hr, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE)) << "the target reports the effect none";
    EXPECT_TRUE(source->IsDropped());
    data->Release();
    source->Release();

    ASSERT_EQ(host.m_images.size(), 1u);
    SIZE size = BitmapSize(host.LastImage());
    EXPECT_EQ(size.cx, 12);
    EXPECT_EQ(size.cy, 9);
    EXPECT_EQ(BitmapPixel(host.LastImage(), 6, 4), 0x28B45Au);
    EXPECT_EQ(host.m_lButtonUps, 1);
    EXPECT_EQ(short(LOWORD(host.m_lastLButtonUp)), 120);
    EXPECT_EQ(short(HIWORD(host.m_lastLButtonUp)), 90);
}

// A control that is a drag source and offers its own picture as the drag image.
class DragSourceControl : public TickControl {
public:
    using TickControl::TickControl;
    int releasesInside = 0; // button releases delivered at a point of the window

protected:
    BOOL OnControlLButtonUp(UINT, CPoint pt) override {
        if (pt.x >= 0 && pt.y >= 0)
            ++releasesInside;
        return FALSE;
    }
    HBITMAP GetControlDropBitmap() override {
        CRect rc = GetRect();
        return GetManager()->GetDropBitmap(this, CRect(0, 0, rc.Width(), rc.Height()), 0);
    }
};

void MouseTo(int x, int y) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

void MouseButton(DWORD flag) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    SendInput(1, &input, sizeof(input));
}

TEST(DragDrop_DoDragDrop, DragFromAControlDeliversItsPicture) {
    VexilTest::Watchdog watchdog(15000, "a drag from a control");
    TestHost host;
    const int left = 300, top = 200;
    ASSERT_TRUE(host.Open(left, top, 200, 150));
    auto* control = new DragSourceControl(&host.m_root, 1, CRect(20, 20, 80, 70));
    control->color = RGB(230, 60, 10);
    control->SetDragDrop(TRUE);
    host.m_pm.AdoptControl(control);
    SetForegroundWindow(host.GetSafeHwnd());
    VexilTest::PumpMessages(50);

    // Press on the control, move past the drag threshold, then (inside the drag loop) move away and release.
    std::atomic<bool> done{false};
    std::thread input([&] {
        MouseTo(left + 50, top + 45);
        Sleep(80);
        MouseTo(left + 52, top + 46);
        Sleep(80);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
        Sleep(80);
        MouseTo(left + 60, top + 50);
        Sleep(80);
        MouseTo(left + 70, top + 56);
        Sleep(200);
        for (int i = 1; i <= 8; ++i) {
            MouseTo(left + 70 + i * 10, top + 56 + i * 5);
            Sleep(40);
        }
        // Back over the control itself: the drop lands on the drag source.
        for (int i = 1; i <= 4; ++i) {
            MouseTo(left + 150 - i * 25, top + 96 - i * 13);
            Sleep(40);
        }
        Sleep(100);
        MouseButton(MOUSEEVENTF_LEFTUP);
        done = true;
    });
    bool dropped = VexilTest::PumpUntil([&] { return done && !host.m_images.empty(); }, 8000);
    input.join();
    VexilTest::PumpMessages(50);
    ASSERT_TRUE(dropped) << "no picture reached the window";
    ASSERT_EQ(host.m_images.size(), 1u);
    SIZE size = BitmapSize(host.LastImage());
    EXPECT_EQ(size.cx, 60);
    EXPECT_EQ(size.cy, 50);
    EXPECT_EQ(BitmapPixel(host.LastImage(), 30, 25), 0xE63C0Au);
    // The drop on the control's own window does not release the press where the cursor is: a drag is no
    // click.
    EXPECT_EQ(control->releasesInside, 0);
}

} // namespace
