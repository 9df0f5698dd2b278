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

// A drop target that counts what a drag does over its window.
class CountingTarget : public IDropTarget {
public:
    int enters = 0;
    int drops = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
            *ppv = this;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; } // lives on the test's stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        ++enters;
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        ++drops;
        FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
        STGMEDIUM medium = {};
        if (data && data->GetData(&format, &medium) == S_OK) {
            BITMAP info = {};
            GetObjectW(medium.hBitmap, sizeof(info), &info);
            droppedSize = {info.bmWidth, info.bmHeight};
            ReleaseStgMedium(&medium);
        }
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    SIZE droppedSize = {0, 0};
};

// A window at (600, 600) that takes drops and counts them.
class DropZone {
public:
    DropZone() : m_window(600, 600, 200, 200) { m_registered = RegisterDragDrop(m_window, &target) == S_OK; }
    ~DropZone() {
        if (m_registered)
            RevokeDragDrop(m_window);
    }
    DropZone(const DropZone&) = delete;
    DropZone& operator=(const DropZone&) = delete;
    bool IsReady() const { return m_registered; }
    CountingTarget target;

private:
    VexilTest::TestWindow m_window;
    bool m_registered = false;
};

// With the left button already down: moves the pointer to the client point `to` of hWnd and, from another
// thread (a drag loop may run inside the move's handler on this one), carries it over the drop zone and
// lets the button go there. Pumps this thread's messages until the button is up.
void DragToDropZone(HWND hWnd, int toX, int toY) {
    std::atomic<bool> done{false};
    std::thread releaser([&] {
        Sleep(300);
        MoveCursor(650, 650);
        Sleep(300);
        MoveCursor(660, 660);
        Sleep(300);
        Button(MOUSEEVENTF_LEFTUP);
        Sleep(100);
        done = true;
    });
    const POINT to = ToScreen(hWnd, toX, toY);
    MoveCursor(to.x, to.y);
    VexilTest::PumpUntil([&] { return done.load(); }, 5000);
    releaser.join();
    VexilTest::PumpMessages(50);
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
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return window.pm().GetHoverControl() == pressed; }, 10000));
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return pressed->Count(Event::Down) == 1; }, 10000));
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
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return pressed->Count(Event::Up) == 1; }, 10000));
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
    const Case cases[] = {{1, 1, false},     {2, 2, false},        {cx, cy, false}, {-cx, 0, false},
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

// A press on a drag source released without moving disarms the drag: a later press elsewhere and a move
// with the button held drag nothing.
TEST_F(Input_Desktop, ReleaseDisarmsTheDrag) {
    DropZone zone;
    ASSERT_TRUE(zone.IsReady());
    HBITMAP image = MakeDragImage();
    Window window(100, 100, 300, 200);
    Probe* source = window.Add(1, CRect(10, 10, 100, 100));
    source->SetDragDrop(TRUE);
    source->dropBitmap = image;
    VexilTest::PumpMessages(50);

    const POINT onSource = ToScreen(window.hwnd(), 20, 20);
    MoveCursor(onSource.x, onSource.y);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return window.pm().GetHoverControl() == source; }, 10000));
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return source->Count(Event::Down) == 1; }, 10000));
    Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return source->Count(Event::Up) == 1; }, 10000));

    const POINT empty = ToScreen(window.hwnd(), 200, 150); // over no control
    MoveCursor(empty.x, empty.y);
    VexilTest::PumpMessages(100);
    Button(MOUSEEVENTF_LEFTDOWN);
    VexilTest::PumpMessages(100);
    DragToDropZone(window.hwnd(), 250, 180);
    EXPECT_EQ(zone.target.enters, 0);
    EXPECT_EQ(zone.target.drops, 0);
    EXPECT_TRUE(CursorIsFree());
    DeleteObject(image);
}

TEST_F(Input_Desktop, LaterPressOnAnotherControlDragsNothing) {
    HBITMAP image = MakeDragImage();
    Window window(100, 100, 300, 200);
    Probe* source = window.Add(1, CRect(10, 10, 100, 100));
    Probe* plain = window.Add(2, CRect(150, 10, 250, 100));
    source->SetDragDrop(TRUE);
    source->dropBitmap = image;

    window.Move(20, 20);
    window.Down(20, 20);
    window.Up(20, 20);
    window.Move(200, 50);
    window.Down(200, 50);
    window.Move(230, 80, MK_LBUTTON);
    EXPECT_FALSE(WasCancelled(plain));
    EXPECT_EQ(plain->Last(Event::Move)->pt, CPoint(230, 80));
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
    DropZone zone;
    ASSERT_TRUE(zone.IsReady());
    HBITMAP image = MakeDragImage();
    Window window(100, 100, 300, 200);
    Probe* source = window.Add(1, CRect(10, 10, 150, 150));
    Probe* other = window.Add(2, CRect(200, 10, 290, 100));
    source->SetDragDrop(TRUE);
    source->dropBitmap = image;
    VexilTest::PumpMessages(50);

    const POINT press = ToScreen(window.hwnd(), 60, 60);
    MoveCursor(press.x, press.y);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return window.pm().GetHoverControl() == source; }, 10000));
    Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return source->Count(Event::Down) == 1; }, 10000));

    DragToDropZone(window.hwnd(), 90, 90);
    EXPECT_TRUE(WasCancelled(source));
    EXPECT_EQ(zone.target.drops, 1);
    EXPECT_EQ(zone.target.droppedSize.cx, 40);
    EXPECT_EQ(zone.target.droppedSize.cy, 20);

    VexilTest::PumpMessages(100);
    EXPECT_FALSE(source->pressed);
    EXPECT_EQ(window.parent.notes.size(), 1u); // pressed, never clicked
    EXPECT_FALSE(window.pm().IsCaptured());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(CursorIsFree());

    // Nothing is left pressed: the next move finds the control under the pointer.
    const POINT over = ToScreen(window.hwnd(), 250, 50);
    MoveCursor(over.x, over.y);
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return window.pm().GetHoverControl() == other; }, 10000));
    DeleteObject(image);
}

// A press in the caption rectangle (over no control) lets the system move the window with the mouse.
TEST_F(Input_Desktop, PressInTheCaptionMovesTheWindow) {
    Window window(100, 100, 300, 200);
    window.pm().SetCaptionRect(CRect(0, 0, 300, 30));
    Probe* probe = window.Add(1, CRect(10, 60, 100, 150));
    VexilTest::PumpMessages(50);
    RECT before = {};
    GetWindowRect(window.hwnd(), &before);

    const POINT grip = ToScreen(window.hwnd(), 150, 15);
    MoveCursor(grip.x, grip.y);
    VexilTest::PumpMessages(100);
    std::atomic<bool> done{false};
    std::thread mover([&] {
        Sleep(300);
        MoveCursor(grip.x + 20, grip.y + 10);
        Sleep(200);
        MoveCursor(grip.x + 60, grip.y + 40);
        Sleep(300);
        Button(MOUSEEVENTF_LEFTUP);
        Sleep(100);
        done = true;
    });
    Button(MOUSEEVENTF_LEFTDOWN);
    VexilTest::PumpUntil([&] { return done.load(); }, 5000);
    mover.join();
    VexilTest::PumpMessages(100);

    RECT after = {};
    GetWindowRect(window.hwnd(), &after);
    EXPECT_EQ(after.left - before.left, 60);
    EXPECT_EQ(after.top - before.top, 40);
    EXPECT_FALSE(window.pm().IsCaptured());
    EXPECT_NE(GetCapture(), window.hwnd());
    EXPECT_EQ(probe->Count(Event::Down), 0);

    // Without window dragging the same press does nothing.
    window.pm().EnableWndDrag(FALSE);
    const POINT grip2 = ToScreen(window.hwnd(), 150, 15);
    MoveCursor(grip2.x, grip2.y);
    VexilTest::PumpMessages(100);
    Button(MOUSEEVENTF_LEFTDOWN);
    VexilTest::PumpMessages(50);
    MoveCursor(grip2.x + 50, grip2.y + 50);
    VexilTest::PumpMessages(100);
    Button(MOUSEEVENTF_LEFTUP);
    VexilTest::PumpMessages(100);
    RECT still = {};
    GetWindowRect(window.hwnd(), &still);
    EXPECT_EQ(still.left, after.left);
    EXPECT_EQ(still.top, after.top);
}

namespace {

// Pumps like a modal loop: the host sees each message first.
bool PumpThroughHost(Host& host, const std::function<bool()>& until, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!until()) {
        if (GetTickCount64() > end)
            return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (host.PreTranslateMessage(&msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
    return true;
}

} // namespace

// Mouse messages relayed by the pre-translation make the tooltip window pop up over a hovered control.
TEST_F(Input_Desktop, RelayedMouseMessagesPopTheTooltipUp) {
    Window window(100, 100, 300, 200);
    Probe* probe = window.Add(1, CRect(10, 10, 150, 150));
    probe->SetTooltip(L"Relayed tip");
    VexilTest::PumpMessages(50);

    const POINT over = ToScreen(window.hwnd(), 40, 40);
    MoveCursor(over.x, over.y);
    ASSERT_TRUE(PumpThroughHost(
        window.host, [&] { return window.pm().GetTooltipWindow() != nullptr; }, 10000));
    MoveCursor(over.x + 2, over.y + 1);
    HWND tip = window.pm().GetTooltipWindow();
    EXPECT_TRUE(PumpThroughHost(
        window.host, [&] { return IsWindowVisible(tip) != FALSE; }, 4000));
    EXPECT_EQ(TooltipText(window.pm()), L"Relayed tip");

    // Leaving the control clears the tip.
    const POINT away = ToScreen(window.hwnd(), 250, 180);
    MoveCursor(away.x, away.y);
    EXPECT_TRUE(PumpThroughHost(
        window.host, [&] { return window.pm().GetTooltipCtrlID() == 0; }, 10000));
    EXPECT_EQ(TooltipText(window.pm()), L"");
}
