/*
 * Runs MWindow against real Win32 windows and checks creation, the tie between handle and object,
 * superclassing, the modal loop, the thin wrappers and placement. Small subclasses override the
 * virtual hooks and store what they see, and the tests compare those records with what Win32
 * itself reports. Tests that end a modal loop queue the ending message first, because ShowModal
 * blocks the thread until the loop is over. The tests share registered window classes and the
 * thread's message queue, so a message left behind could reach a later test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "MWindow.h"
#include "Manager.h"
#include "TestSupport.h"

using DUI::MWindow;

namespace {

// The WM_APP range is reserved for private application messages, so no system message can trigger
// this. Posting it destroys a window from inside its own modal loop without a WM_CLOSE.
const UINT kDestroyRequest = WM_APP + 17;

// Records what the window procedure hands to the object.
class RecordingWindow : public MWindow {
public:
    // The message is recorded before any branch acts on it, so messages answered here without the
    // base class still appear in the list.
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(msg);
        // WM_CREATE arrives while CreateWindowExW is still running, so a valid handle here means
        // the binding did not wait for that call to return.
        if (msg == WM_CREATE)
            handleAtCreate = m_hWnd;
        if (msg == WM_SETICON)
            iconFlags.push_back(wParam);
        if (msg == kDestroyRequest) {
            ::DestroyWindow(m_hWnd);
            // DestroyWindow delivers its messages synchronously, so the object is already unbound
            // here and the request must not go on to the base class.
            return 0;
        }
        // Answering WM_NCCREATE with FALSE makes CreateWindowExW fail and return null, which gives
        // the tests a reliable creation failure.
        if (msg == WM_NCCREATE && refuseCreation)
            return FALSE;
        return MWindow::OnWindowMessage(msg, wParam, lParam);
    }
    BOOL OnInitDialog() override {
        ++initCalls;
        handleAtInit = m_hWnd;
        return TRUE;
    }
    // The handle comes in as an argument because m_hWnd is already null when this hook runs. The
    // snapshots capture that state for the tests to check afterwards.
    void OnDestroyMessage(HWND hWnd) override {
        ++destroyCalls;
        destroyedHandle = hWnd;
        userDataAtDestroy = ::GetWindowLongPtrW(hWnd, GWLP_USERDATA);
        handleAtDestroy = m_hWnd;
    }
    // The post-increment means only the first message of the loop samples the owner's state; later
    // ones are just counted. Returning FALSE lets the loop dispatch the message normally.
    BOOL PreTranslateMessage(MSG*) override {
        if (pretranslated++ == 0)
            ownerEnabledInLoop = owner && ::IsWindowEnabled(owner);
        return FALSE;
    }
    bool Saw(UINT msg) const {
        for (UINT m : messages)
            if (m == msg)
                return true;
        return false;
    }

    std::vector<UINT> messages;
    std::vector<WPARAM> iconFlags;
    HWND handleAtCreate = nullptr;
    HWND handleAtInit = nullptr;
    // Starts as a non-null dummy, so finding null later proves that the destroy hook ran and
    // really saw a cleared handle. The -1 in userDataAtDestroy works the same way.
    HWND handleAtDestroy = reinterpret_cast<HWND>(1);
    HWND destroyedHandle = nullptr;
    LONG_PTR userDataAtDestroy = -1;
    int initCalls = 0;
    int destroyCalls = 0;
    int pretranslated = 0;
    bool refuseCreation = false;
    HWND owner = nullptr;
    // Starts true, so a test can only read false if the loop pumped a message while the owner was
    // disabled.
    bool ownerEnabledInLoop = true;
};

// A window that deletes itself when its window goes, as the native edit windows do.
class SelfDeletingWindow : public MWindow {
public:
    // The flag belongs to the caller and must outlive the object, since the destructor writes
    // through it.
    explicit SelfDeletingWindow(bool* deleted) : m_deleted(deleted) {}
    ~SelfDeletingWindow() override { *m_deleted = true; }
    // Requires an object made with new. Once this hook returns, no caller may touch the object or
    // its members.
    void OnDestroyMessage(HWND) override { delete this; }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kDestroyRequest) {
            ::DestroyWindow(m_hWnd);
            // The object has been deleted by the time DestroyWindow returns, so only a constant
            // may be used here.
            return 0;
        }
        return MWindow::OnWindowMessage(msg, wParam, lParam);
    }

private:
    bool* m_deleted;
};

// Naming both an own class and "Edit" as super class makes MWindow register a class that wraps the
// system control's procedure. Its destroy hook checks the window property, where such windows keep
// their object.
class SuperEdit : public MWindow {
public:
    const wchar_t* GetWindowClassName() const override { return L"VexilTestSuperEdit"; }
    const wchar_t* GetSuperClassName() const override { return L"Edit"; }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_SETTEXT)
            ++setTextCalls;
        return MWindow::OnWindowMessage(msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override {
        ++destroyCalls;
        propertyAtDestroy = ::GetPropW(hWnd, L"Control");
    }
    // Exposes the wrapped procedure so that a test can compare it with the one Windows reports for
    // "Edit".
    WNDPROC SavedProc() const { return m_pfnOldWndProc; }

    int setTextCalls = 0;
    int destroyCalls = 0;
    HANDLE propertyAtDestroy = reinterpret_cast<HANDLE>(1);
};

// Its super class is registered nowhere, so there is no procedure to wrap and registration has to
// fail.
class UnknownSuperClass : public MWindow {
public:
    const wchar_t* GetWindowClassName() const override { return L"VexilTestNoSuchSuper"; }
    const wchar_t* GetSuperClassName() const override { return L"VexilNoSuchSystemClass"; }
};

// A bare popup has no caption or sizing frame, so Windows keeps the requested rectangle even at
// sizes such as 10 by 10.
const DWORD kPopup = WS_POPUP;

} // namespace

TEST(Window_Create, SecondCreateReturnsTheSameHandle) {
    RecordingWindow window;
    HWND first = window.Create(nullptr, L"first", kPopup, 0, CRect(10, 10, 110, 90));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window.GetSafeHwnd(), first);
    // Both calls ask for something different, yet the live window is left alone: OnInitDialog does
    // not run again and the size stays 110 - 10 = 100 by 90 - 10 = 80.
    EXPECT_EQ(window.Create(nullptr), first);
    EXPECT_EQ(window.Create(nullptr, CRect(0, 0, 5, 5)), first);
    EXPECT_EQ(window.initCalls, 1);
    RECT rc;
    ::GetWindowRect(first, &rc);
    EXPECT_EQ(rc.right - rc.left, 100);
    EXPECT_EQ(rc.bottom - rc.top, 80);
    ::DestroyWindow(first);
}

TEST(Window_Create, BindsBeforeCreateReturnsAndUsesTheMWindowClass) {
    RecordingWindow window;
    HWND hWnd = window.Create(nullptr, L"bound", kPopup, 0, CRect(0, 0, 50, 50));
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(window.Saw(WM_NCCREATE));
    EXPECT_EQ(window.handleAtCreate, hWnd);
    EXPECT_EQ(window.handleAtInit, hWnd);
    // For a class without a super class, the window's user data holds the object pointer, which is
    // how a handle leads back to its object.
    EXPECT_EQ(::GetWindowLongPtrW(hWnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&window));

    wchar_t className[64] = {};
    ::GetClassNameW(hWnd, className, 64);
    EXPECT_STREQ(className, L"MWindow");
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(::GetClassInfoExW(DUI::Manager::m_hInstance, L"MWindow", &wc));
    EXPECT_EQ(wc.style, UINT(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    EXPECT_EQ(wc.lpfnWndProc, &MWindow::WndProc);
    ::DestroyWindow(hWnd);
}

TEST(Window_Create, DefaultOverloadsUseTheirTitleAndRectangle) {
    RecordingWindow window;
    HWND hWnd = window.Create(nullptr, CRect(20, 30, 220, 130));
    ASSERT_NE(hWnd, nullptr);
    CString title;
    window.GetWindowTextW(title);
    EXPECT_STREQ(title.GetString(), L"MWindow");
    // The low 16 bits of a style belong to the window class, while the general WS_ flags lie above
    // them and are masked out here.
    EXPECT_EQ(window.GetStyle() & 0xFFFF, 0x80Bu);
    RECT rc;
    window.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, 20);
    EXPECT_EQ(rc.right - rc.left, 200);
    EXPECT_EQ(rc.bottom - rc.top, 100);
    window.DestroyWindow();
}

TEST(Window_Create, TwoObjectsShareTheRegisteredClass) {
    RecordingWindow a;
    RecordingWindow b;
    EXPECT_TRUE(a.RegisterWindowClass());
    EXPECT_TRUE(b.RegisterWindowClass()); // already exists: still success
    // Both windows are alive at once on one class, so the link to the object has to be stored per
    // window and not per class.
    HWND ha = a.Create(nullptr, L"a", kPopup, 0, CRect(0, 0, 10, 10));
    HWND hb = b.Create(nullptr, L"b", kPopup, 0, CRect(0, 0, 10, 10));
    ASSERT_NE(ha, nullptr);
    ASSERT_NE(hb, nullptr);
    EXPECT_NE(ha, hb);
    ::DestroyWindow(ha);
    ::DestroyWindow(hb);
}

TEST(Window_Create, FailedCreationStillCallsOnInitDialogAndReturnsNull) {
    RecordingWindow window;
    window.refuseCreation = true;
    HWND hWnd = window.Create(nullptr, L"refused", kPopup, 0, CRect(0, 0, 10, 10));
    EXPECT_EQ(hWnd, nullptr);
    // OnInitDialog runs even though no window exists, so an override must cope with a null m_hWnd.
    EXPECT_EQ(window.initCalls, 1);
    EXPECT_EQ(window.handleAtInit, nullptr);
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
}

TEST(Window_Create, UnknownSuperClassFailsWithoutCreating) {
    UnknownSuperClass window;
    EXPECT_FALSE(window.RegisterSuperClass());
    EXPECT_EQ(window.Create(nullptr, L"x", kPopup, 0, CRect(0, 0, 10, 10)), nullptr);
}

TEST(Window_Destroy, UnbindsAndCallsOnDestroyMessageOnce) {
    RecordingWindow window;
    HWND hWnd = window.Create(nullptr, L"gone", kPopup, 0, CRect(0, 0, 40, 40));
    ASSERT_NE(hWnd, nullptr);
    // DestroyWindow returns only after the window has handled its destruction messages, so the
    // results can be checked at once without a message loop.
    ASSERT_TRUE(::DestroyWindow(hWnd));
    EXPECT_EQ(window.destroyCalls, 1);
    EXPECT_EQ(window.destroyedHandle, hWnd);
    EXPECT_EQ(window.userDataAtDestroy, 0);
    EXPECT_EQ(window.handleAtDestroy, nullptr);
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(window.Saw(WM_DESTROY));
    EXPECT_FALSE(window.Saw(WM_NCDESTROY)); // never through OnWindowMessage
    // A second Create makes a new window.
    HWND again = window.Create(nullptr, L"again", kPopup, 0, CRect(0, 0, 40, 40));
    // The new handle is not compared with the old one, because Windows may reuse handle values.
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(::IsWindow(again));
    ::DestroyWindow(again);
    EXPECT_EQ(window.destroyCalls, 2);
}

TEST(Window_SuperClass, EditKeepsItsObjectInTheControlProperty) {
    VexilTest::TestWindow host(0, 0, 200, 100);
    SuperEdit edit;
    HWND hEdit = edit.Create(host, L"hello", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, CRect(5, 5, 150, 30));
    ASSERT_NE(hEdit, nullptr);
    EXPECT_EQ(::GetPropW(hEdit, L"Control"), static_cast<HANDLE>(&edit));
    // A superclassed window keeps its object in the "Control" property instead, and its user data
    // stays untouched.
    EXPECT_EQ(::GetWindowLongPtrW(hEdit, GWLP_USERDATA), 0);
    wchar_t className[64] = {};
    ::GetClassNameW(hEdit, className, 64);
    EXPECT_STREQ(className, L"VexilTestSuperEdit");
    WNDCLASSEXW system = {};
    system.cbSize = sizeof(system);
    // A null instance asks for the class that the system itself registered, not one belonging to
    // this program.
    ASSERT_TRUE(::GetClassInfoExW(nullptr, L"Edit", &system));
    EXPECT_EQ(edit.SavedProc(), system.lpfnWndProc);

    // The "Edit" procedure does the work behind the object.
    edit.SetWindowTextW(L"typed");
    CString text;
    edit.GetWindowTextW(text);
    EXPECT_STREQ(text.GetString(), L"typed");
    EXPECT_EQ(edit.GetWindowTextLengthW(), 5);
    EXPECT_GE(edit.setTextCalls, 1);
    // Only the edit control's own procedure gives a limit above zero here; DefWindowProcW would
    // return 0. This shows that unhandled messages reach the wrapped procedure.
    EXPECT_EQ(::SendMessageW(hEdit, EM_GETLIMITTEXT, 0, 0) > 0, true);

    ::DestroyWindow(hEdit);
    EXPECT_EQ(edit.destroyCalls, 1);
    // The property is removed before the destroy hook runs, just as the user data is cleared for
    // ordinary windows.
    EXPECT_EQ(edit.propertyAtDestroy, nullptr);
    EXPECT_EQ(edit.GetSafeHwnd(), nullptr);
}

TEST(Window_Modal, ReturnsThePostedEndCodeAndReenablesTheOwner) {
    VexilTest::TestWindow owner(0, 0, 100, 100);
    RecordingWindow modal;
    modal.owner = owner;
    HWND hWnd = modal.Create(owner, L"modal", kPopup, 0, CRect(10, 10, 60, 60));
    ASSERT_NE(hWnd, nullptr);
    // For a popup, the window passed to Create becomes its owner rather than its parent, and that
    // is the window ShowModal disables.
    ASSERT_EQ(::GetWindow(hWnd, GW_OWNER), owner.hwnd());
    ::PostMessageW(hWnd, WM_NULL, 0, 0); // seen while the owner is disabled
    ::PostMessageW(hWnd, WM_CLOSE, 6, 0);
    // The loop first takes WM_NULL, which samples the disabled owner, then WM_CLOSE, whose wParam
    // of 6 becomes the result. Closing also destroys the window.
    UINT result = modal.ShowModal();
    EXPECT_EQ(result, 6u);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_GE(modal.pretranslated, 1);
    EXPECT_FALSE(modal.ownerEnabledInLoop);
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST(Window_Modal, DestroyedWithoutCloseReturnsZero) {
    VexilTest::TestWindow owner(0, 0, 100, 100);
    RecordingWindow modal;
    HWND hWnd = modal.Create(owner, L"modal", kPopup, 0, CRect(10, 10, 60, 60));
    ASSERT_NE(hWnd, nullptr);
    ::PostMessageW(hWnd, kDestroyRequest, 0, 0);
    // The window goes without a WM_CLOSE, so no end code was ever given and the result is 0. The
    // loop must notice the loss itself, or this call would never return.
    EXPECT_EQ(modal.ShowModal(), 0u);
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST(Window_Modal, SurvivesAnObjectThatDeletesItself) {
    VexilTest::TestWindow owner(0, 0, 100, 100);
    bool deleted = false;
    auto* modal = new SelfDeletingWindow(&deleted);
    HWND hWnd = modal->Create(owner, L"self", kPopup, 0, CRect(10, 10, 60, 60));
    ASSERT_NE(hWnd, nullptr);
    ::PostMessageW(hWnd, WM_CLOSE, 2, 0);
    ::PostMessageW(owner, WM_NULL, 0, 0); // still queued after the window went
    // The object is deleted while ShowModal is still running on it, so the end code 2 and the
    // owner must be kept somewhere other than in its members. The pointer dangles after this line.
    EXPECT_EQ(modal->ShowModal(), 2u);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST(Window_Modal, WithoutAWindowReturnsMinusOne) {
    RecordingWindow window;
    // The call returns at once without pumping a message. The -1 is converted to UINT, so callers
    // see the largest unsigned value.
    EXPECT_EQ(window.ShowModal(), static_cast<UINT>(-1));
    EXPECT_EQ(window.pretranslated, 0);
}

TEST(Window_Modal, QuitEndsTheLoopAndIsPostedAgain) {
    VexilTest::TestWindow owner(0, 0, 100, 100);
    RecordingWindow modal;
    HWND hWnd = modal.Create(owner, L"modal", kPopup, 0, CRect(10, 10, 60, 60));
    ASSERT_NE(hWnd, nullptr);
    ::PostQuitMessage(3);
    // The quit message is already waiting, so the loop ends at once. The result is 0, not the quit
    // code 3, which is meant for the outer loop.
    EXPECT_EQ(modal.ShowModal(), 0u);
    EXPECT_TRUE(::IsWindow(hWnd)); // the window stays; only the loop ended
    EXPECT_TRUE(::IsWindowEnabled(owner));
    MSG msg;
    bool sawQuit = false;
    // PeekMessageW does not block, so a missing WM_QUIT fails the test instead of hanging it.
    // Removing the message also keeps it from ending a later test's loop.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            sawQuit = true;
            EXPECT_EQ(msg.wParam, 3u);
            break;
        }
        ::DispatchMessageW(&msg);
    }
    EXPECT_TRUE(sawQuit);
    ::DestroyWindow(hWnd);
}

TEST(Window_Wrappers, ModifyStyleReportsOnlyRealChanges) {
    RecordingWindow window;
    HWND hWnd = window.Create(nullptr, L"style", kPopup, 0, CRect(0, 0, 30, 30));
    ASSERT_NE(hWnd, nullptr);
    DWORD before = window.GetStyle();
    // The result tells whether the style bits changed, so an empty request and a bit that is
    // already set both give FALSE.
    EXPECT_FALSE(window.ModifyStyle(0, 0));
    EXPECT_FALSE(window.ModifyStyle(0, WS_POPUP)); // already set
    EXPECT_EQ(window.GetStyle(), before);
    // The third argument carries SetWindowPos flags; SWP_FRAMECHANGED makes Windows recalculate
    // the frame, which a changed border style needs to take effect.
    EXPECT_TRUE(window.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED));
    EXPECT_NE(window.GetStyle() & WS_BORDER, 0u);
    EXPECT_TRUE(window.ModifyStyle(WS_BORDER, 0));
    EXPECT_EQ(window.GetStyle() & WS_BORDER, 0u);
    EXPECT_FALSE(window.ModifyExStyle(0, 0));
    EXPECT_TRUE(window.ModifyExStyle(0, WS_EX_TOOLWINDOW));
    EXPECT_NE(window.GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    ::DestroyWindow(hWnd);
}

TEST(Window_Wrappers, WithoutAWindowReturnTheirDefaults) {
    RecordingWindow window;
    // Recognisable starting values reveal a wrapper that writes to its output although it reports
    // failure.
    RECT rc = {1, 2, 3, 4};
    POINT pt = {5, 6};
    CString text(L"unchanged");
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
    EXPECT_EQ(window.GetParentHwnd(), nullptr);
    EXPECT_FALSE(window.ShowWindow(SW_SHOW));
    EXPECT_EQ(window.GetStyle(), 0u);
    EXPECT_EQ(window.GetExStyle(), 0u);
    EXPECT_FALSE(window.ModifyStyle(0, WS_BORDER));
    EXPECT_FALSE(window.ModifyExStyle(0, WS_EX_TOPMOST));
    EXPECT_EQ(window.SendMessageW(WM_USER), 0);
    EXPECT_FALSE(window.PostMessageW(WM_USER));
    EXPECT_FALSE(window.GetClientRect(&rc));
    EXPECT_FALSE(window.GetWindowRect(&rc));
    window.SetWindowTextW(L"ignored");
    window.GetWindowTextW(text);
    EXPECT_STREQ(text.GetString(), L"unchanged");
    // -1 sets a missing window apart from a window whose text is empty, which would give 0.
    EXPECT_EQ(window.GetWindowTextLengthW(), -1);
    EXPECT_FALSE(window.EnableWindow(TRUE));
    EXPECT_FALSE(window.IsWindowEnabled());
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_FALSE(window.IsIconic());
    window.InvalidateRect(CRect(0, 0, 1, 1), TRUE);
    EXPECT_EQ(window.SetCapture(), nullptr);
    EXPECT_EQ(window.SetFocus(), nullptr);
    EXPECT_FALSE(window.ReleaseCapture());
    EXPECT_EQ(window.SetTimer(1, 10), 0u);
    EXPECT_FALSE(window.KillTimer(1));
    EXPECT_FALSE(window.ClientToScreen(&pt));
    EXPECT_FALSE(window.ClientToScreen(&rc));
    EXPECT_FALSE(window.ScreenToClient(&pt));
    EXPECT_FALSE(window.ScreenToClient(&rc));
    EXPECT_FALSE(window.SetWindowPos(nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(window.MoveWindow(0, 0, 1, 1));
    EXPECT_FALSE(window.MoveWindow(&rc));
    EXPECT_FALSE(window.DestroyWindow());
    window.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    window.CenterWindow();
    window.BringToTop();
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(pt.x, 5);
    // With no window there is no delivery either: none of these calls may short-cut into
    // OnWindowMessage.
    EXPECT_TRUE(window.messages.empty());
}

TEST(Window_Wrappers, PassThroughToTheLiveWindow) {
    VexilTest::TestWindow parent(100, 100, 300, 200);
    RecordingWindow child;
    // The rectangle is in the parent's client coordinates and gives a child of 60 - 10 = 50 by 50
    // - 20 = 30.
    HWND hWnd = child.Create(parent, L"child", WS_CHILD | WS_VISIBLE, 0, CRect(10, 20, 60, 50));
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(child.GetParentHwnd(), parent.hwnd());
    RECT rc;
    ASSERT_TRUE(child.GetClientRect(&rc));
    EXPECT_EQ(rc.right, 50);
    EXPECT_EQ(rc.bottom, 30);
    POINT pt = {0, 0};
    ASSERT_TRUE(child.ClientToScreen(&pt));
    // The child has no border, so its client origin lies at its window corner, (10, 20) in the
    // parent. Converting that point through the parent gives an independent expected value.
    POINT expected = {10, 20};
    ::ClientToScreen(parent, &expected);
    EXPECT_EQ(pt.x, expected.x);
    EXPECT_EQ(pt.y, expected.y);
    // The RECT overloads must convert both corners: the bottom lands 30 below the child's origin
    // on screen and comes back as 30.
    RECT corners = {0, 0, 50, 30};
    ASSERT_TRUE(child.ClientToScreen(&corners));
    EXPECT_EQ(corners.left, expected.x);
    EXPECT_EQ(corners.bottom, expected.y + 30);
    ASSERT_TRUE(child.ScreenToClient(&corners));
    EXPECT_EQ(corners.left, 0);
    EXPECT_EQ(corners.bottom, 30);
    EXPECT_TRUE(child.IsWindowVisible());
    EXPECT_TRUE(child.IsWindowEnabled());
    EXPECT_NE(child.SetTimer(5, 1000), 0u);
    EXPECT_TRUE(child.KillTimer(5));
    EXPECT_TRUE(child.MoveWindow(0, 0, 80, 40));
    child.GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 80);
    // The default procedure answers an unknown message with 0, so the recorded message is what
    // proves delivery.
    EXPECT_EQ(child.SendMessageW(WM_USER + 3, 0, 0), 0);
    EXPECT_TRUE(child.Saw(WM_USER + 3));
    EXPECT_TRUE(child.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST(Window_Wrappers, SetIconSendsBigThenSmallAndNothingForNull) {
    RecordingWindow window;
    ASSERT_NE(window.Create(nullptr, L"icon", kPopup, 0, CRect(0, 0, 30, 30)), nullptr);
    window.SetIcon(nullptr);
    EXPECT_TRUE(window.iconFlags.empty());
    window.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    // One call sends WM_SETICON twice, and wParam tells the two sizes apart. The null call before
    // it must not have added an entry.
    ASSERT_EQ(window.iconFlags.size(), 2u);
    EXPECT_EQ(window.iconFlags[0], WPARAM(ICON_BIG));
    EXPECT_EQ(window.iconFlags[1], WPARAM(ICON_SMALL));
    window.DestroyWindow();
}

TEST(Window_Placement, CenterWindowCentresAChildInItsParent) {
    VexilTest::TestWindow parent(0, 0, 400, 300);
    RecordingWindow child;
    ASSERT_NE(child.Create(parent, L"c", WS_CHILD | WS_VISIBLE, 0, CRect(0, 0, 100, 50)), nullptr);
    child.CenterWindow();
    // GetWindowRect gives screen coordinates, so both corners are mapped into the parent's client
    // area before the check. Centring gives (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
    RECT rc;
    child.GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 150);
    EXPECT_EQ(rc.top, 125);
    EXPECT_EQ(rc.right - rc.left, 100);
    child.DestroyWindow();
}

// The child is 300 wide in a parent of 200, so plain centring would put its left edge at (200 -
// 300) / 2 = -50; it is held at 0. The height fits and centres at (100 - 30) / 2 = 35.
TEST(Window_Placement, CenterWindowKeepsAWideChildInsideTheParent) {
    VexilTest::TestWindow parent(0, 0, 200, 100);
    RecordingWindow child;
    ASSERT_NE(child.Create(parent, L"c", WS_CHILD | WS_VISIBLE, 0, CRect(30, 30, 330, 60)), nullptr);
    child.CenterWindow();
    RECT rc;
    child.GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 0); // wider than the area: pinned to its left edge
    EXPECT_EQ(rc.top, 35);
    child.DestroyWindow();
}

TEST(Window_Placement, CenterWindowWithoutACentreUsesTheWorkArea) {
    RecordingWindow window;
    ASSERT_NE(window.Create(nullptr, L"t", kPopup | WS_VISIBLE, 0, CRect(0, 0, 100, 60)), nullptr);
    RecordingWindow centerObject;
    // An object of the library bound to nothing: the work area is the reference.
    window.CenterWindow(&centerObject);
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The middle is taken from both edges, because a taskbar can move the work area's origin away
    // from 0. Half the window's size, 50 by 30, is then subtracted.
    RECT rc;
    window.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, (work.left + work.right) / 2 - 50);
    EXPECT_EQ(rc.top, (work.top + work.bottom) / 2 - 30);
    window.DestroyWindow();
}

TEST(Window_Placement, BringToTopShowsTheWindow) {
    RecordingWindow window;
    HWND hWnd = window.Create(nullptr, L"top", kPopup, 0, CRect(0, 0, 50, 50));
    ASSERT_NE(hWnd, nullptr);
    // The window was created without WS_VISIBLE, so the later visible state can only come from
    // BringToTop.
    EXPECT_FALSE(::IsWindowVisible(hWnd));
    window.BringToTop();
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    window.DestroyWindow();
}
