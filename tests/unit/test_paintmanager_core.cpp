/*
 * Exercises a paint manager's life with its window, its message dispatch, its geometry settings
 * and the way it lets go of controls. A host window passes its messages to its manager and falls
 * back to MWindow when the answer is 0, while probe controls log what they are offered and count
 * their deaths. Many tests call the manager's OnWindowMessage directly, so that its own answer can
 * be checked. Controls belong to the manager once they are in its lists. The reflection recorder
 * works through one global pointer, so one recorder at a time may be alive.
 */
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <vector>

#include "MAirBladder.h"
#include "MControl.h"
#include "MWindow.h"
#include "PaintManager.h"
#include "TestSupport.h"

using DUI::MControl;
using DUI::MObject;
using DUI::MWindow;
using DUI::PaintManager;

namespace {

// A manager whose protected state the tests may look at.
class ProbeManager : public PaintManager {
public:
    using PaintManager::m_bDragArmed;
    using PaintManager::m_hWndTooltip;
    using PaintManager::m_nTooltipCtrlID;
    using PaintManager::m_pAirBladder;
    using PaintManager::m_pCaretObject;
    using PaintManager::m_pFocusControl;
    using PaintManager::m_pHoverControl;
    using PaintManager::m_timerRecords;
    using PaintManager::m_vecMTimerControls;
    using PaintManager::OnWindowPosChanged;
    using PaintManager::PostNcDestroy;
};

// A control that records the raw messages offered to it and counts its destruction. Its memory is poisoned
// and kept when it is deleted, so a stale pointer to it fails loudly on its next virtual call.
class ProbeControl : public MControl {
public:
    ProbeControl(MObject* parent, UINT id, CRect rc, int* deaths = nullptr)
        : MControl(parent, id, rc), m_deaths(deaths) {}
    ~ProbeControl() override {
        if (m_deaths)
            ++*m_deaths;
    }
    static void* operator new(size_t size) { return ::operator new(size); }
    // The destructor is virtual, so size is that of the object's real class and the fill covers
    // the whole block, including the pointer its virtual calls go through.
    static void operator delete(void* p, size_t size) {
        std::memset(p, 0xDD, size); // never freed: a later use reads the poison
    }

    LONG OnWindowMessage(UINT msg, UINT, LONG) override {
        offered.push_back(msg);
        // The answer is read before the callback runs: once the callback has deleted this control,
        // no member may be touched. With the defaults the control answers 0 to everything and so
        // takes no message.
        LONG result = msg == answerTo ? answer : 0;
        if (onMessage)
            onMessage(msg); // may delete this control
        return result;
    }
    BOOL OnControlTimer() override {
        ++ticks;
        return TRUE;
    }
    // Puts the child into this control's own list and nothing more. A test that needs the child to
    // know its manager calls SetManager itself.
    void AddChild(MControl* child) { m_controls.push_back(child); }
    void AddArea(MControl* area) { m_areas.push_back(area); }

    std::vector<UINT> offered;
    std::function<void(UINT)> onMessage;
    UINT answerTo = 0;
    LONG answer = 0;
    // Atomic because a test polls the count while the multimedia timer may be raising it on
    // another thread.
    std::atomic<int> ticks{0};

protected:
    void DrawControl(HDC&, CRect) override {}

private:
    // Not owned, and null switches the counting off. The counter must outlive the control, since
    // the destructor writes to it.
    int* m_deaths;
};

// A message of the host's own, answered with 42 before the manager sees it. That value coming back
// shows that a message made the full round trip.
const UINT kAskAnswer = WM_APP + 40;

// A host window: binds its manager in OnInitDialog and hands it every message. Its MObject face is the
// parent of its top-level controls, as a dialog's is.
class Host : public MWindow, public MObject {
public:
    BOOL OnInitDialog() override {
        pm.Init(m_hWnd, this);
        return TRUE;
    }
    // The manager gets the message before the base class, and a nonzero answer from it ends the
    // handling. An answer of 0 hands the message on to MWindow.
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kAskAnswer) {
            ++asked;
            return 42;
        }
        if (msg == WM_MOVE)
            moveParam = lParam;
        if (msg == WM_SIZE)
            sizeParam = lParam;
        LRESULT result = pm.OnWindowMessage(msg, wParam, lParam);
        // Recorded before the test for 0, so that commands the manager did not answer are kept in
        // the list as well.
        if (msg == WM_COMMAND)
            commandAnswers.push_back(result);
        if (result)
            return result;
        return MWindow::OnWindowMessage(msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override {
        ++destroyCalls;
        pm.OnDestroyMessage(hWnd);
    }
    // Returns null if the window could not be created, so callers assert the handle first. The
    // short pumping lets the messages of creation and showing pass before a test starts to count.
    HWND Open(int width = 200, int height = 150) {
        HWND hWnd = Create(nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, width, height));
        VexilTest::PumpMessages(20);
        return hWnd;
    }

    ProbeManager pm;
    int asked = 0;
    int destroyCalls = 0;
    LPARAM moveParam = 0;
    LPARAM sizeParam = 0;
    std::vector<LRESULT> commandAnswers;
};

// The manager owns the control from here on and deletes it when it is removed, when the window
// goes or when the manager itself is destroyed. The returned pointer is borrowed and ends with the
// control. This works for a manager without a window too.
ProbeControl* AddTopLevel(ProbeManager& pm, MObject* parent, UINT id, CRect rc, int* deaths = nullptr) {
    auto* control = new ProbeControl(parent, id, rc, deaths);
    control->SetManager(&pm);
    pm.GetControls()->push_back(control);
    return control;
}

// Records the reflected messages a native window receives.
struct ReflectionLog {
    std::vector<UINT> messages;
    std::vector<WPARAM> wParams;
    std::vector<LPARAM> lParams;
    WNDPROC original = nullptr;
};
// A window procedure receives no context argument, so the log is reached through this pointer. It
// is null while no recorder is alive.
ReflectionLog* g_reflection = nullptr;

// Takes the reflected range for itself and passes the rest to the original procedure, so that a
// subclassed edit control keeps working. The two different answers, 77 for a command and 0x1234
// otherwise, let a test see that the recorder's own value came back through the manager.
LRESULT CALLBACK RecordReflection(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= DUI::OCM_BASE && msg < DUI::OCM_BASE + 0x1000) {
        g_reflection->messages.push_back(msg);
        g_reflection->wParams.push_back(wParam);
        g_reflection->lParams.push_back(lParam);
        if (msg == DUI::OCM_BASE + WM_COMMAND)
            return 77;
        return 0x1234;
    }
    return CallWindowProcW(g_reflection->original, hWnd, msg, wParam, lParam);
}

struct ReflectionRecorder {
    explicit ReflectionRecorder(HWND hWnd) : m_hWnd(hWnd) {
        // The pointer has to be set before the procedure is installed, because the procedure reads
        // it for any message that arrives.
        g_reflection = &log;
        log.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordReflection)));
    }
    ~ReflectionRecorder() {
        // A test may destroy the window while it is still subclassed. Only a window that still
        // exists gets its procedure back, and this must happen before the pointer is cleared.
        if (IsWindow(m_hWnd))
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(log.original));
        g_reflection = nullptr;
    }
    ReflectionLog log;
    HWND m_hWnd;
};

} // namespace

// ---- construction, liveness, binding ----

TEST(PaintCore_Lifecycle, NewManagerIsLiveUnboundAndHasItsDefaults) {
    PaintManager* raw = nullptr;
    {
        ProbeManager pm;
        raw = &pm;
        EXPECT_TRUE(PaintManager::IsLiveManager(&pm));
        EXPECT_FALSE(pm.IsInitialized());
        EXPECT_EQ(pm.GetPaintWnd(), nullptr);
        EXPECT_EQ(pm.GetPaintDC(), nullptr);
        EXPECT_EQ(pm.GetMDialog(), nullptr);
        EXPECT_EQ(pm.GetScrollVID(), 0u);
        EXPECT_EQ(pm.GetScrollHID(), 0u);
        EXPECT_EQ(pm.GetDefaultEnabledColor(), COLORREF(0x808080));
        EXPECT_FALSE(pm.IsLayeredWindow());
        EXPECT_FALSE(pm.IsCaptured());
        EXPECT_EQ(pm.GetFocusControl(), nullptr);
        EXPECT_EQ(pm.GetHoverControl(), nullptr);
        EXPECT_TRUE(pm.GetControls()->empty());
        // Starting from -1 makes sure that the zeros below were written by the call.
        int cx = -1, cy = -1;
        pm.GetWindowMinSize(cx, cy);
        EXPECT_EQ(cx, 0);
        EXPECT_EQ(cy, 0);
        // Without a window the window operations do nothing.
        EXPECT_EQ(pm.SendMessageW(WM_USER, 0, 0), 0);
        EXPECT_EQ(pm.PostMessageW(WM_USER, 0, 0), 0);
        EXPECT_EQ(pm.SetCapture(), nullptr);
        EXPECT_FALSE(pm.ReleaseCapture());
        pm.DestroyData(); // never initialised: nothing to do
        EXPECT_FALSE(pm.IsInitialized());
    }
    // Only the address has outlived the block. It must stop counting as live once the destructor
    // has run.
    EXPECT_FALSE(PaintManager::IsLiveManager(raw));
    EXPECT_FALSE(PaintManager::IsLiveManager(nullptr));
}

TEST(PaintCore_Lifecycle, InitRejectsMissingWindows) {
    ProbeManager pm;
    pm.Init(nullptr, nullptr);
    EXPECT_FALSE(pm.IsInitialized());
    VexilTest::TestWindow gone(0, 0, 10, 10);
    // This handle is not null but no longer names a window, so Init has to test the window itself
    // and not just compare the handle with null.
    HWND dead = gone.hwnd();
    gone.Destroy();
    pm.Init(dead, nullptr);
    EXPECT_FALSE(pm.IsInitialized());
    EXPECT_EQ(pm.GetPaintWnd(), nullptr);
    EXPECT_EQ(pm.GetPaintDC(), nullptr);
}

TEST(PaintCore_Lifecycle, InitBindsOnceAndTakesTheDcOnce) {
    Host host;
    HWND hWnd = host.Open();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(host.pm.IsInitialized());
    EXPECT_EQ(host.pm.GetPaintWnd(), hWnd);
    EXPECT_EQ(host.pm.GetToolTipWnd(), hWnd);
    EXPECT_EQ(host.pm.GetMDialog(), &host);
    // Both scroll ids are 0 in a new manager, so 102 for the vertical and 101 for the horizontal
    // bar come from the binding.
    EXPECT_EQ(host.pm.GetScrollVID(), 102u);
    EXPECT_EQ(host.pm.GetScrollHID(), 101u);
    HDC dc = host.pm.GetPaintDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), hWnd);
    // A second Init on the bound window must keep the device context it already holds; taking
    // another would leave two to release.
    host.pm.Init(hWnd, &host);
    EXPECT_EQ(host.pm.GetPaintDC(), dc);
    host.DestroyWindow();
}

TEST(PaintCore_Lifecycle, InitRegistersTheFontFolder) {
    std::wstring folder = VexilTest::GetExeFolder() + L"font\\OpenSans-Semibold.ttf";
    // The test relies on a font folder laid out beside the executable. Where it is missing there
    // is nothing to register, so the test is skipped instead of failing.
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "font folder missing beside the test executable";
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    EXPECT_NE(host.pm.FindTempFont(L"Open Sans"), nullptr);
    EXPECT_NE(host.pm.FindTempFont(L"Open Sans Semibold"), nullptr);
    host.DestroyWindow();
}

TEST(PaintCore_Lifecycle, DropTargetIsRegisteredAndRevokedWithTheWindow) {
    Host host;
    HWND hWnd = host.Open();
    ASSERT_NE(hWnd, nullptr);
    // Registered by Init: a second registration is refused.
    ProbeManager other;
    EXPECT_EQ(RegisterDragDrop(hWnd, static_cast<IDropTarget*>(&other)), DRAGDROP_E_ALREADYREGISTERED);
    // WM_NCDESTROY revokes it while the window still exists; the embedded target survives its last Release.
    host.pm.OnWindowMessage(WM_NCDESTROY, 0, 0);
    EXPECT_FALSE(host.pm.IsInitialized());
    // The window still exists, so success here shows that the manager's registration is gone. The
    // new one must be revoked before the second manager leaves scope, since OLE holds a pointer to
    // it.
    EXPECT_EQ(RegisterDragDrop(hWnd, static_cast<IDropTarget*>(&other)), S_OK);
    EXPECT_EQ(RevokeDragDrop(hWnd), S_OK);
    EXPECT_TRUE(PaintManager::IsLiveManager(&host.pm));
    host.DestroyWindow();
}

TEST(PaintCore_Lifecycle, NcDestroyThenDestructorReleasesControlsOnce) {
    int deaths = 0;
    // Allocated on the heap so that the destructor runs at a chosen point and the death count can
    // be checked after it.
    auto* host = new Host;
    HWND hWnd = host->Open();
    ASSERT_NE(hWnd, nullptr);
    AddTopLevel(host->pm, host, 1, CRect(0, 0, 10, 10), &deaths);
    AddTopLevel(host->pm, host, 2, CRect(10, 0, 20, 10), &deaths);
    // The message is handed in while the window still exists. The clean-up therefore runs three
    // times in all: here, on the real destruction and in the destructor, and the count must stay
    // at 2.
    EXPECT_EQ(host->pm.OnWindowMessage(WM_NCDESTROY, 0, 0), 1);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(host->pm.GetControls()->empty());
    EXPECT_EQ(host->pm.GetPaintDC(), nullptr);
    host->DestroyWindow(); // OnDestroyMessage -> DestroyData again: nothing left to do
    EXPECT_EQ(host->destroyCalls, 1);
    PaintManager* raw = &host->pm;
    delete host;
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(PaintManager::IsLiveManager(raw));
}

TEST(PaintCore_Lifecycle, WindowDestructionReleasesEverything) {
    int deaths = 0;
    Host host;
    HWND hWnd = host.Open();
    ASSERT_NE(hWnd, nullptr);
    ProbeControl* parent = AddTopLevel(host.pm, &host, 1, CRect(0, 0, 50, 50), &deaths);
    parent->AddChild(new ProbeControl(parent, 2, CRect(0, 0, 10, 10), &deaths));
    auto* area = new ProbeControl(&host, 3, CRect(0, 0, 50, 50), &deaths);
    area->SetManager(&host.pm);
    host.pm.GetAreas()->push_back(area);
    host.DestroyWindow();
    // The three deaths are the top-level control, the child deleted through its parent and the
    // area, which sits in a list of its own.
    EXPECT_EQ(deaths, 3);
    EXPECT_FALSE(host.pm.IsInitialized());
    EXPECT_TRUE(host.pm.GetAreas()->empty());
    // Liveness belongs to the manager object and not to its window, so it outlasts the binding.
    EXPECT_TRUE(PaintManager::IsLiveManager(&host.pm));
}

TEST(PaintCore_Lifecycle, DestructorReleasesControlsOfAnUnboundManager) {
    int deaths = 0;
    {
        ProbeManager pm;
        // The manager never had a window, so no destroy message can release the control; the
        // destructor has to do it.
        AddTopLevel(pm, nullptr, 1, CRect(0, 0, 10, 10), &deaths);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(PaintCore_Lifecycle, DestructorTakesTheTooltipAndTheBubbleWithIt) {
    VexilTest::TestWindow window(0, 0, 200, 100);
    auto* pm = new ProbeManager;
    pm->Init(window, nullptr);
    ASSERT_TRUE(pm->IsInitialized());
    pm->SetTooltip(L"tip", CRect(0, 0, 10, 10));
    HWND hTooltip = pm->GetTooltipWindow();
    ASSERT_NE(hTooltip, nullptr);
    // The bubble is planted straight into the protected member. The manager owns it from then on,
    // and deleting the manager must take the bubble's window down as well.
    pm->m_pAirBladder = new DUI::MAirBladder;
    HWND hBubble = pm->m_pAirBladder->Create(window, L"bubble", WS_POPUP, 0, CRect(0, 0, 40, 20));
    ASSERT_NE(hBubble, nullptr);
    delete pm;
    EXPECT_FALSE(IsWindow(hBubble));
    EXPECT_FALSE(IsWindow(hTooltip));
    EXPECT_TRUE(IsWindow(window)); // the manager's own window is not its to destroy
}

TEST(PaintCore_Lifecycle, MultimediaTicksStopBeforeTheControlsGo) {
    int deaths = 0;
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    ProbeControl* ticking = AddTopLevel(host.pm, &host, 1, CRect(0, 0, 10, 10), &deaths);
    ticking->SetRunTimer(TRUE);
    ticking->AddMTimer();
    host.pm.SetMTimer(1);
    // Waiting for three ticks makes sure that the timer is really running when the window is
    // destroyed; otherwise the test would pass without meeting the race it is about.
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return ticking->ticks.load() >= 3; }, 2000))
        << "the multimedia timer never ticked";
    host.DestroyWindow(); // a tick arriving now would call a deleted control
    EXPECT_EQ(deaths, 1);
    // Gives a late tick time to arrive and run into the poisoned control.
    Sleep(30);
    EXPECT_TRUE(host.pm.m_vecMTimerControls.empty());
}

// ---- dispatch ----

TEST(PaintCore_Dispatch, ControlThatTakesTheMessageStopsTheManager) {
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    ProbeControl* first = AddTopLevel(host.pm, &host, 1, CRect(0, 0, 10, 10));
    ProbeControl* taker = AddTopLevel(host.pm, &host, 2, CRect(0, 0, 10, 10));
    ProbeControl* last = AddTopLevel(host.pm, &host, 3, CRect(0, 0, 10, 10));
    auto* area = new ProbeControl(&host, 4, CRect(0, 0, 10, 10));
    host.pm.GetAreas()->push_back(area);
    taker->answerTo = WM_CHAR;
    taker->answer = 9;

    // The manager answers 0 and not the control's 9: a taken message ends the walk, but the
    // control's value is not passed on. The walk follows list order and reaches the areas after
    // the controls, so the third control and the area see nothing.
    EXPECT_EQ(host.pm.OnWindowMessage(WM_CHAR, 'a', 0), 0); // 1 without the taker
    EXPECT_EQ(first->offered, std::vector<UINT>{WM_CHAR});
    EXPECT_EQ(taker->offered, std::vector<UINT>{WM_CHAR});
    EXPECT_TRUE(last->offered.empty());
    EXPECT_TRUE(area->offered.empty());

    taker->answer = 0;
    EXPECT_EQ(host.pm.OnWindowMessage(WM_CHAR, 'a', 0), 1);
    // One entry, because the first message never got this far.
    EXPECT_EQ(last->offered.size(), 1u);
    host.DestroyWindow();
}

TEST(PaintCore_Dispatch, HandlerMayRemoveTopLevelControls) {
    int deaths = 0;
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    ProbeControl* remover = AddTopLevel(host.pm, &host, 1, CRect(0, 0, 10, 10), &deaths);
    ProbeControl* doomed = AddTopLevel(host.pm, &host, 2, CRect(0, 0, 10, 10), &deaths);
    ProbeControl* survivor = AddTopLevel(host.pm, &host, 3, CRect(0, 0, 10, 10), &deaths);
    // Registering the doomed control for multimedia ticks gives the removal a second list to
    // clean, which is checked at the end.
    doomed->SetRunTimer(TRUE);
    doomed->AddMTimer();
    host.pm.SetMTimer(1);
    remover->onMessage = [&](UINT) {
        // The remover is offered later messages too, those of the window's destruction among them.
        // The guard keeps it from removing a control that is already deleted.
        if (deaths == 0)
            host.pm.RemoveControl(doomed); // a later control: never offered, never touched again
    };
    EXPECT_EQ(host.pm.OnWindowMessage(WM_CHAR, 'x', 0), 1);
    EXPECT_EQ(deaths, 1);
    // Exactly one entry: the list shrinks during the walk, and the control that moves up must be
    // neither skipped nor offered the message twice.
    EXPECT_EQ(survivor->offered, std::vector<UINT>{WM_CHAR});
    EXPECT_EQ(*host.pm.GetControls(), (std::vector<MControl*>{remover, survivor}));
    EXPECT_TRUE(host.pm.m_vecMTimerControls.empty());
    host.DestroyWindow();
}

TEST(PaintCore_Dispatch, ControlThatTakesPaintSuppressesPainting) {
    Host host;
    HWND hWnd = host.Open();
    ASSERT_NE(hWnd, nullptr);
    ProbeControl* taker = AddTopLevel(host.pm, &host, 1, CRect(0, 0, 10, 10));
    taker->answerTo = WM_PAINT;
    taker->answer = 1;
    InvalidateRect(hWnd, nullptr, FALSE);
    EXPECT_EQ(host.pm.OnWindowMessage(WM_PAINT, 0, 0), 0);
    EXPECT_TRUE(GetUpdateRect(hWnd, nullptr, FALSE)); // nothing painted, nothing validated
    taker->answer = 0;
    // The same message with no taker: the manager answers 1 and the update region is empty
    // afterwards.
    EXPECT_EQ(host.pm.OnWindowMessage(WM_PAINT, 0, 0), 1);
    EXPECT_FALSE(GetUpdateRect(hWnd, nullptr, FALSE));
    host.DestroyWindow();
}

TEST(PaintCore_Dispatch, FixedAnswers) {
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    struct Case {
        UINT msg;
        WPARAM wParam;
        LRESULT expected;
    } cases[] = {
        {WM_KEYUP, 'A', 0},       {WM_SYSKEYUP, VK_MENU, 0}, {WM_CHAR, 'a', 1},    {WM_SIZE, 0, 1},
        {WM_RBUTTONDBLCLK, 0, 1}, {WM_CREATE, 0, 1},         {WM_DESTROY, 0, 1},   {WM_MOUSEHOVER, 0, 1},
        {WM_TIMER, 0x7FFF, 0},    {WM_USER + 1234, 0, 0},    {WM_SETCURSOR, 0, 0}, {WM_NCHITTEST, 0, 0},
    };
    // The messages go straight to the manager, so WM_CREATE and WM_DESTROY are answered without a
    // window being created or destroyed, and the host is still there for the rows that follow.
    for (const Case& c : cases)
        EXPECT_EQ(host.pm.OnWindowMessage(c.msg, c.wParam, 0), c.expected)
            << "message 0x" << std::hex << c.msg;
    host.DestroyWindow();
}

TEST(PaintCore_Dispatch, ChildEditNotificationIsReflectedAndItsAnswerReturned) {
    Host host;
    HWND hWnd = host.Open();
    ASSERT_NE(hWnd, nullptr);
    HWND hEdit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 120, 24, hWnd,
                                 reinterpret_cast<HMENU>(101), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hEdit, nullptr);
    ReflectionRecorder recorder(hEdit);
    // Drops answers to commands that arrived during set-up, so that the loop over the answers sees
    // only what the edit control sends next.
    host.commandAnswers.clear();
    // Replacing the selection makes the edit control notify its parent by WM_COMMAND. The call is
    // synchronous, so the log is complete when it returns.
    SendMessageW(hEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"typed"));
    bool sawChange = false;
    for (size_t i = 0; i < recorder.log.messages.size(); ++i) {
        // 0x2111 is WM_COMMAND, 0x0111, raised by 0x2000. The edit control sends other
        // notifications too, such as EN_UPDATE, so the change is searched for in the log instead
        // of being expected at a fixed place.
        if (recorder.log.messages[i] == 0x2111 && HIWORD(recorder.log.wParams[i]) == EN_CHANGE) {
            sawChange = true;
            EXPECT_EQ(LOWORD(recorder.log.wParams[i]), 101);
            EXPECT_EQ(recorder.log.lParams[i], reinterpret_cast<LPARAM>(hEdit));
        }
    }
    EXPECT_TRUE(sawChange);
    ASSERT_FALSE(host.commandAnswers.empty());
    // The recorder's 77 must come back for each of these commands, not just for the change.
    for (LRESULT answer : host.commandAnswers)
        EXPECT_EQ(answer, 77);

    HDC dc = GetDC(hEdit);
    // For the colour messages the answer stands for a brush, so the manager must return it
    // unchanged.
    EXPECT_EQ(host.pm.OnWindowMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(hEdit)),
              0x1234);
    EXPECT_EQ(host.pm.OnWindowMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(hEdit)),
              0x1234);
    ReleaseDC(hEdit, dc);
    // WM_CTLCOLORSTATIC is 0x0138 and becomes 0x2138, so the reflection keeps the message number
    // and does not fold the static case into the edit one.
    EXPECT_EQ(recorder.log.messages.back(), 0x2138u);
    DestroyWindow(hEdit);
    host.DestroyWindow();
}

TEST(PaintCore_Dispatch, CommandsFromNoWindowOrForeignWindowsAreNotReflected) {
    Host host;
    HWND hWnd = host.Open();
    ASSERT_NE(hWnd, nullptr);
    VexilTest::TestWindow stranger(300, 0, 50, 50);
    // The recorder would answer with a nonzero value if a message reached the stranger, so both
    // the zeros and the empty log show that none did.
    ReflectionRecorder recorder(stranger);
    // A command with no window in lParam comes from a menu or an accelerator, so there is nobody
    // to reflect it to.
    EXPECT_EQ(host.pm.OnWindowMessage(WM_COMMAND, MAKEWPARAM(5, 0), 0), 0);
    EXPECT_EQ(host.pm.OnWindowMessage(WM_COMMAND, MAKEWPARAM(5, EN_CHANGE),
                                      reinterpret_cast<LPARAM>(stranger.hwnd())),
              0);
    EXPECT_EQ(host.pm.OnWindowMessage(WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(stranger.hwnd())), 0);
    EXPECT_EQ(host.pm.OnWindowMessage(WM_COMMAND, 0, 0x12345678), 0); // not a window at all
    EXPECT_TRUE(recorder.log.messages.empty());
    host.DestroyWindow();
}

TEST(PaintCore_Dispatch, OwnedPopupEditorsAreReflectedToo) {
    // On a layered host the in-place editor is a pop-up owned by the host rather than a child.
    Host host;
    HWND hWnd = host.Open();
    ASSERT_NE(hWnd, nullptr);
    HWND hPopup = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 80, 20, hWnd, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hPopup, nullptr);
    // Without WS_CHILD the window passed at creation becomes the owner and not the parent. This
    // confirms the set-up, as a parent check alone would not accept such a window.
    ASSERT_EQ(GetWindow(hPopup, GW_OWNER), hWnd);
    ReflectionRecorder recorder(hPopup);
    // The pop-up has no control id, so the low word is 0 and the target can be found only through
    // the handle in lParam.
    EXPECT_EQ(host.pm.OnWindowMessage(WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(hPopup)),
              77);
    DestroyWindow(hPopup);
    host.DestroyWindow();
}

// ---- geometry and accessors ----

TEST(PaintCore_Geometry, ManSizeReadsTheMinimum) {
    ProbeManager pm;
    // The maximum is given other values than the minimum, so that GetWindowManSize could not pass
    // by reading the wrong pair.
    pm.SetWindowMaxSize(800, 600);
    pm.SetWindowMixSize(300, 200);
    int cx = 0, cy = 0;
    pm.GetWindowManSize(cx, cy);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(cy, 200);
    pm.GetWindowMinSize(cx, cy);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(cy, 200);
}

TEST(PaintCore_Geometry, MinMaxInfoLimitsTrackingAndMaximisesToTheWorkArea) {
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    // The expected size and position come from the machine's own primary work area, so the test
    // does not depend on the screen or on where the taskbar is.
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));

    MINMAXINFO info = {};
    info.ptMinTrackSize = {11, 12};
    info.ptMaxTrackSize = {5000, 5000};
    EXPECT_EQ(host.pm.OnWindowMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 1);
    EXPECT_EQ(info.ptMinTrackSize.x, 11); // no limits set: unchanged
    EXPECT_EQ(info.ptMaxTrackSize.y, 5000);
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left);
    EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top);
    EXPECT_EQ(info.ptMaxPosition.x, work.left);
    EXPECT_EQ(info.ptMaxPosition.y, work.top);

    host.pm.SetWindowMaxSize(800, 600);
    // A limit of 0 means no limit in that direction. The structure is reused from the first call,
    // so the height keeps the 12 it started with while the width becomes 300.
    host.pm.SetWindowMixSize(300, 0);
    EXPECT_EQ(host.pm.OnWindowMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 1);
    EXPECT_EQ(info.ptMinTrackSize.x, 300);
    EXPECT_EQ(info.ptMinTrackSize.y, 12);
    EXPECT_EQ(info.ptMaxTrackSize.x, 800);
    EXPECT_EQ(info.ptMaxTrackSize.y, 600);
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left); // the maximum limits only the tracking size
    host.DestroyWindow();
}

TEST(PaintCore_Geometry, PostMessageIsDeliveredBeforeItReturns) {
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    // A real post could report only that the message was queued. Getting the handler's 42 back
    // shows that this method waits for the handling, as SendMessageW does.
    EXPECT_EQ(host.pm.PostMessageW(kAskAnswer, 0, 0), 42);
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(host.pm.SendMessageW(kAskAnswer, 0, 0), 42);
    EXPECT_EQ(host.asked, 2);
    host.DestroyWindow();
    // With the window gone the call answers 0 and the host is not asked again.
    EXPECT_EQ(host.pm.PostMessageW(kAskAnswer, 0, 0), 0);
    EXPECT_EQ(host.asked, 2);
}

TEST(PaintCore_Geometry, ClientSizeCaptionAndSettings) {
    Host host;
    ASSERT_NE(host.Open(240, 130), nullptr);
    int cx = 0, cy = 0;
    host.pm.GetClientSize(cx, cy);
    // The host is a pop-up without border or caption, so its client area is as large as the window
    // that was asked for.
    EXPECT_EQ(cx, 240);
    EXPECT_EQ(cy, 130);
    CRect rc;
    host.pm.GetClientRect(rc);
    EXPECT_EQ(rc, CRect(0, 0, 240, 130));
    host.pm.SetCaptionRect(CRect(0, 0, 240, 30));
    host.pm.GetCaptionRect(rc);
    EXPECT_EQ(rc, CRect(0, 0, 240, 30));
    host.pm.SetScrollResID(7, 8);
    EXPECT_EQ(host.pm.GetScrollVID(), 7u);
    EXPECT_EQ(host.pm.GetScrollHID(), 8u);
    host.pm.SetDefaultEnabledColor(0x123456);
    EXPECT_EQ(host.pm.GetDefaultEnabledColor(), COLORREF(0x123456));
    host.pm.SetLayeredWindow(TRUE);
    EXPECT_TRUE(host.pm.IsLayeredWindow());
    host.DestroyWindow();
}

TEST(PaintCore_Geometry, WindowPosChangedResendsMoveAndSize) {
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    WINDOWPOS pos = {};
    pos.x = 12;
    pos.y = 34;
    pos.cx = 56;
    pos.cy = 78;
    // The structure is made up and the window does not really move. The host must see WM_MOVE and
    // WM_SIZE before the call returns, with x or width in the low word: 12 and 34, then 56 and 78.
    EXPECT_TRUE(host.pm.OnWindowPosChanged(&pos));
    EXPECT_EQ(host.moveParam, MAKELPARAM(12, 34));
    EXPECT_EQ(host.sizeParam, MAKELPARAM(56, 78));
    host.DestroyWindow();
}

// ---- the clean-up path ----

TEST(PaintCore_Forget, DropsEveryReferenceToTheSubtree) {
    Host host;
    ASSERT_NE(host.Open(), nullptr);
    ProbeManager& pm = host.pm;
    // The tree is a parent with a child and an area, and a grandchild under the child. The
    // bystander stands outside it and must keep its registrations.
    ProbeControl* parent = AddTopLevel(pm, &host, 1, CRect(0, 0, 100, 100));
    auto* child = new ProbeControl(parent, 2, CRect(0, 0, 50, 50));
    auto* grandchild = new ProbeControl(child, 3, CRect(0, 0, 10, 10));
    auto* area = new ProbeControl(parent, 4, CRect(0, 0, 100, 100));
    child->SetManager(&pm);
    grandchild->SetManager(&pm);
    area->SetManager(&pm);
    parent->AddChild(child);
    child->AddChild(grandchild);
    parent->AddArea(area);
    ProbeControl* bystander = AddTopLevel(pm, &host, 9, CRect(100, 0, 150, 50));

    // The references are planted directly and spread over the tree, so the clean-up has to look
    // below the control it is given, and no real mouse or focus events are needed.
    pm.m_pHoverControl = parent;
    pm.m_pFocusControl = grandchild;
    // The cast only plants an address for comparison. The area is no MRichEdit, so nothing may
    // call through this pointer before it is cleared.
    pm.m_pCaretObject = reinterpret_cast<DUI::MRichEdit*>(area);
    // The tooltip remembers its control by id instead of by pointer; 3 is the grandchild.
    pm.m_nTooltipCtrlID = 3;
    pm.m_bDragArmed = TRUE;
    // The long period keeps these timers from firing during the test, so records can disappear
    // only through the clean-up.
    ASSERT_TRUE(pm.SetTimer(child, 1, 100000));
    ASSERT_TRUE(pm.SetTimer(grandchild, 2, 100000));
    ASSERT_TRUE(pm.SetTimer(bystander, 1, 100000));
    pm.AddMTimer(area);
    pm.AddMTimer(grandchild);
    // Added twice on purpose: whether or not the list keeps duplicates, no entry for this control
    // may remain.
    pm.AddMTimer(grandchild);
    pm.AddMTimer(bystander);

    pm.ForgetControl(parent);
    EXPECT_EQ(pm.m_pHoverControl, nullptr);
    EXPECT_FALSE(pm.m_bDragArmed);
    EXPECT_EQ(pm.m_pFocusControl, nullptr);
    EXPECT_EQ(pm.m_pCaretObject, nullptr);
    EXPECT_EQ(pm.m_nTooltipCtrlID, 0);
    ASSERT_EQ(pm.m_timerRecords.size(), 1u);
    EXPECT_EQ(pm.m_timerRecords[0]->pControl, bystander);
    EXPECT_EQ(pm.m_vecMTimerControls, std::vector<MControl*>{bystander});
    host.DestroyWindow();
}

TEST(PaintCore_Forget, LeavesOtherControlsAlone) {
    ProbeManager pm;
    ProbeControl* a = AddTopLevel(pm, nullptr, 1, CRect(0, 0, 10, 10));
    ProbeControl* b = AddTopLevel(pm, nullptr, 2, CRect(0, 0, 10, 10));
    pm.m_pHoverControl = a;
    pm.m_pFocusControl = a;
    pm.m_nTooltipCtrlID = 1;
    // Forgetting a control that nothing refers to, and then null, must leave the references to the
    // other control as they are.
    pm.ForgetControl(b);
    pm.ForgetControl(nullptr);
    EXPECT_EQ(pm.m_pHoverControl, a);
    EXPECT_EQ(pm.m_pFocusControl, a);
    EXPECT_EQ(pm.m_nTooltipCtrlID, 1);
}

TEST(PaintCore_Forget, RemovingTheHoveredAndFocusedControlLeavesNoStalePointer) {
    Host host;
    HWND hWnd = host.Open();
    ASSERT_NE(hWnd, nullptr);
    int deaths = 0;
    ProbeControl* target = AddTopLevel(host.pm, &host, 1, CRect(10, 10, 100, 100), &deaths);
    // A second control stays in the manager, so the messages below still have a list to walk after
    // the removal.
    AddTopLevel(host.pm, &host, 2, CRect(120, 10, 190, 100));
    host.pm.OnWindowMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    host.pm.m_pHoverControl = target; // whatever the mouse tracking made of it
    host.pm.SetFocusControl(target);
    // Set directly as well, so that the test holds even if SetFocusControl did not accept the
    // probe.
    host.pm.m_pFocusControl = target;
    host.pm.RemoveControl(target);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(host.pm.GetHoverControl(), nullptr);
    EXPECT_EQ(host.pm.GetFocusControl(), nullptr);
    // A stale pointer would call into the poisoned block here.
    host.pm.OnWindowMessage(WM_KEYDOWN, 'A', 0);
    // The point (50, 50) lies inside the removed control's rectangle, so a leftover entry would be
    // hit by these mouse messages.
    host.pm.OnWindowMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    host.pm.OnWindowMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    host.pm.OnWindowMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(50, 50));
    host.pm.OnWindowMessage(WM_MOUSELEAVE, 0, 0);
    host.pm.OnWindowMessage(WM_NCACTIVATE, FALSE, 0);
    // The Tab key takes another way in, PreTranslateMessage, which must cope with a focus control
    // that has been removed as well.
    MSG msg = {hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    host.pm.PreTranslateMessage(&msg);
    host.DestroyWindow();
}
