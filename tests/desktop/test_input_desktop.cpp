// Input with the real cursor and buttons: capture during a press, and the OLE drag of a drag-source
// control (threshold, disarming, release of capture and cursor clip, the pressed control's release).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../unit/test_input_support.h"

using namespace InputTest;

namespace {

// Moves the real cursor to a screen point through the input queue.
void MoveCursor(int x, int y) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    SendInput(1, &input, sizeof(input));
}

void Button(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

POINT ToScreen(HWND hWnd, int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(hWnd, &pt);
    return pt;
}

bool CursorIsFree() {
    RECT clip = {};
    GetClipCursor(&clip);
    RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                   GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                   GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return EqualRect(&clip, &screen) != FALSE;
}

// A solid 40 x 20 bitmap for drag sources.
HBITMAP MakeDragImage() {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 20);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT rc = {0, 0, 40, 20};
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// True when the probe has been released outside itself (the cancelled press that ends a drag).
bool WasCancelled(const Probe* probe) {
    const Event* up = probe->Last(Event::Up);
    return up && up->pt == CPoint(-1, -1);
}

class Input_Desktop : public testing::Test {
protected:
    void SetUp() override {
        MoveCursor(5, 5);
        VexilTest::PumpMessages(50);
    }
    void TearDown() override {
        Button(MOUSEEVENTF_LEFTUP);
        ClipCursor(nullptr);
        VexilTest::PumpMessages(20);
    }
};

} // namespace

TEST_F(Input_Desktop, PressedControlKeepsTheMouseOutsideTheWindowAndGetsTheRelease) {
    Window window(100, 100, 300, 200);
    Probe* pressed = window.Add(1, CRect(10, 10, 100, 100));
    Probe* other = window.Add(2, CRect(150, 10, 250, 100));
    VexilTest::PumpMessages(50);

    const POINT inside = ToScreen(window.hwnd(), 20, 20);
    MoveCursor(inside.x, inside.y);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return window.pm().GetHoverControl() == pressed; }, 2000));
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return pressed->Count(Event::Down) == 1; }, 2000));
    EXPECT_EQ(GetCapture(), window.hwnd());
    EXPECT_TRUE(window.pm().IsCaptured());
    const int otherMoves = other->Count(Event::Move);

    const POINT overOther = ToScreen(window.hwnd(), 200, 50);
    MoveCursor(overOther.x, overOther.y);
    VexilTest::PumpMessages(100);
    MoveCursor(700, 700); // outside the window
    VexilTest::PumpMessages(100);
    EXPECT_EQ(other->Count(Event::Move), otherMoves);

    Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return pressed->Count(Event::Up) == 1; }, 2000));
    const CPoint released = pressed->Last(Event::Up)->pt;
    EXPECT_FALSE(CRect(0, 0, 300, 200).PtInRect(released)) << released.x << "," << released.y;
    EXPECT_FALSE(pressed->pressed);
    EXPECT_EQ(window.parent.notes.size(), 1u); // pressed, not clicked
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(window.pm().IsCaptured());
}

// A move within the system's drag rectangle around the press point is an ordinary move; one beyond it
// starts the drag. The drag loop ends at once here because no button is physically down.
TEST_F(Input_Desktop, DragStartsOnlyBeyondTheSystemDragRectangle) {
    const int cx = GetSystemMetrics(SM_CXDRAG);
    const int cy = GetSystemMetrics(SM_CYDRAG);
    struct Case {
        int dx, dy;
        bool drags;
    };
    const Case cases[] = {{1, 1, false}, {2, 2, false}, {cx, cy, false}, {-cx, 0, false},
                          {cx + 1, 0, true}, {0, -(cy + 1), true}, {30, 30, true}};
    HBITMAP image = MakeDragImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Window window(100, 100, 300, 200);
        Probe* source = window.Add(1, CRect(10, 10, 150, 150));
        source->SetDragDrop(TRUE);
        source->dropBitmap = image;
        window.Move(60, 60);
        window.Down(60, 60);
        window.Move(60 + c.dx, 60 + c.dy, MK_LBUTTON);
        EXPECT_EQ(WasCancelled(source), c.drags);
        if (c.drags) {
            EXPECT_FALSE(source->pressed);
            EXPECT_EQ(window.pm().GetHoverControl(), nullptr);
        } else {
            EXPECT_EQ(source->Last(Event::Move)->pt, CPoint(60 + c.dx, 60 + c.dy));
            EXPECT_TRUE(source->pressed);
        }
        EXPECT_TRUE(CursorIsFree());
        window.Up(60 + c.dx, 60 + c.dy);
        EXPECT_FALSE(window.pm().IsCaptured());
        EXPECT_NE(GetCapture(), window.hwnd());
        // A drag is not a click.
        if (c.drags) {
            EXPECT_EQ(window.parent.notes.size(), 1u);
        }
    }
    DeleteObject(image);
}

TEST_F(Input_Desktop, ReleaseDisarmsTheDrag) {
    HBITMAP image = MakeDragImage();
    Window window(100, 100, 300, 200);
    Probe* source = window.Add(1, CRect(10, 10, 100, 100));
    Probe* plain = window.Add(2, CRect(150, 10, 250, 100));
    source->SetDragDrop(TRUE);
    source->dropBitmap = image;

    window.Move(20, 20);
    window.Down(20, 20);
    window.Up(20, 20); // released without moving
    window.Move(60, 60, MK_LBUTTON);
    EXPECT_FALSE(WasCancelled(source));

    // A later press on a control that is no drag source cannot drag the old image.
    window.Move(200, 50);
    window.Down(200, 50);
    window.Move(230, 80, MK_LBUTTON);
    EXPECT_FALSE(WasCancelled(plain));
    EXPECT_FALSE(WasCancelled(source));
    window.Up(230, 80);
    DeleteObject(image);
}

TEST_F(Input_Desktop, DisabledOrImagelessDragSourceDoesNotDrag) {
    HBITMAP image = MakeDragImage();
    for (bool disabled : {true, false}) {
        SCOPED_TRACE(disabled ? "disabled" : "no image");
        Window window(100, 100, 300, 200);
        Probe* source = window.Add(1, CRect(10, 10, 150, 150));
        source->SetDragDrop(TRUE);
        source->dropBitmap = disabled ? image : nullptr;
        if (disabled)
            source->SetEnabled(FALSE);
        window.Move(60, 60);
        window.Down(60, 60);
        window.Move(100, 100, MK_LBUTTON);
        EXPECT_FALSE(WasCancelled(source));
        window.Up(100, 100);
    }
    DeleteObject(image);
}

// The real thing: a press, a drag with the button held, the drop when another thread lets the button go.
TEST_F(Input_Desktop, RealDragReleasesCaptureClipAndThePressedControl) {
    HBITMAP image = MakeDragImage();
    Window window(100, 100, 300, 200);
    Probe* source = window.Add(1, CRect(10, 10, 150, 150));
    Probe* other = window.Add(2, CRect(200, 10, 290, 100));
    source->SetDragDrop(TRUE);
    source->dropBitmap = image;
    VexilTest::PumpMessages(50);

    const POINT press = ToScreen(window.hwnd(), 60, 60);
    MoveCursor(press.x, press.y);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return window.pm().GetHoverControl() == source; }, 2000));
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return source->Count(Event::Down) == 1; }, 2000));

    // The drag loop runs inside the move's handler on this thread: the release comes from another one.
    std::atomic<bool> stop{false};
    std::thread releaser([&] {
        Sleep(400);
        const POINT away = ToScreen(window.hwnd(), 250, 150);
        MoveCursor(away.x, away.y);
        Sleep(200);
        Button(MOUSEEVENTF_LEFTUP);
        while (!stop)
            Sleep(10);
    });
    const POINT beyond = ToScreen(window.hwnd(), 90, 90);
    MoveCursor(beyond.x, beyond.y);
    const bool cancelled = VexilTest::PumpUntil([&] { return WasCancelled(source); }, 5000);
    stop = true;
    releaser.join();
    ASSERT_TRUE(cancelled);

    VexilTest::PumpMessages(100);
    EXPECT_FALSE(source->pressed);
    EXPECT_EQ(window.parent.notes.size(), 1u); // pressed, never clicked
    EXPECT_FALSE(window.pm().IsCaptured());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(CursorIsFree());

    // Nothing is left pressed: the next move finds the control under the pointer.
    const POINT over = ToScreen(window.hwnd(), 250, 50);
    MoveCursor(over.x, over.y);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return window.pm().GetHoverControl() == other; }, 2000));
    DeleteObject(image);
}

namespace {
class CountingTarget : public IDropTarget {
public:
    int enters = 0, overs = 0, drops = 0, leaves = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) { *ppv = this; return S_OK; }
        *ppv = nullptr; return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* e) override { ++enters; *e = DROPEFFECT_COPY; return S_OK; }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* e) override { ++overs; *e = DROPEFFECT_COPY; return S_OK; }
    HRESULT STDMETHODCALLTYPE DragLeave() override { ++leaves; return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* e) override { ++drops; *e = DROPEFFECT_COPY; return S_OK; }
};
}

TEST_F(Input_Desktop, ZZExperiment) {
    HBITMAP image = MakeDragImage();
    VexilTest::TestWindow targetWindow(600, 600, 200, 200);
    CountingTarget target;
    ASSERT_EQ(RegisterDragDrop(targetWindow, &target), S_OK);
    Window window(100, 100, 300, 200);
    Probe* source = window.Add(1, CRect(10, 10, 150, 150));
    source->SetDragDrop(TRUE);
    source->dropBitmap = image;
    VexilTest::PumpMessages(50);
    const POINT press = ToScreen(window.hwnd(), 60, 60);
    MoveCursor(press.x, press.y);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return window.pm().GetHoverControl() == source; }, 2000));
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return source->Count(Event::Down) == 1; }, 2000));
    std::thread releaser([&] {
        Sleep(300);
        MoveCursor(650, 650);
        Sleep(300);
        MoveCursor(660, 660);
        Sleep(300);
        Button(MOUSEEVENTF_LEFTUP);
    });
    const POINT beyond = ToScreen(window.hwnd(), 90, 90);
    MoveCursor(beyond.x, beyond.y);
    VexilTest::PumpUntil([&] { return WasCancelled(source); }, 5000);
    releaser.join();
    fprintf(stderr, "enters %d overs %d drops %d leaves %d\n", target.enters, target.overs, target.drops, target.leaves);
    RevokeDragDrop(targetWindow);
    DeleteObject(image);
}
