// Host windows with real input: a click travels from the system to a control in a panel and back up to
// the dialog; a pop-up closes when another window takes the activation.
#include <gtest/gtest.h>

#include "MPanel.h"
#include "TestSupport.h"
#include "../unit/test_dialog_support.h"

using namespace dialog_test;
using VexilTest::PumpMessages;
using VexilTest::PumpUntil;

namespace {

void SendClick(int x, int y) {
    ::SetCursorPos(x, y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void Activate(HWND hWnd) {
    ::SetForegroundWindow(hWnd);
    ::SetActiveWindow(hWnd);
    PumpMessages(50);
}

// The dialog at (200, 150) holds a panel at (20, 20, 220, 160) with a probe at (40, 40, 120, 80).
class PanelDialog : public RecordingDialog {
public:
    void InitUI(CRect rc) override {
        RecordingDialog::InitUI(rc);
        panel = new DUI::MPanel(this, 50, CRect(20, 20, 220, 160));
        Adopt(GetPaintManager(), GetControls(), panel);
        probe = new NotifyProbe(panel, 51, CRect(40, 40, 120, 80));
        Adopt(GetPaintManager(), panel->GetControls(), probe);
    }

    DUI::MPanel* panel = nullptr;
    NotifyProbe* probe = nullptr;
};

TEST(Dialog_Desktop, ClickOnAControlInAPanelReachesOnMessage) {
    PanelDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(200, 150, 300, 200));
    Activate(dialog.GetSafeHwnd());
    dialog.notes.clear();

    SendClick(200 + 80, 150 + 60);
    ASSERT_TRUE(PumpUntil([&] { return dialog.notes.size() >= 2; }, 10000));
    EXPECT_EQ(dialog.notes[0], (Notification{51, DUI::MNC_PRESSED, 0, 0}));
    EXPECT_EQ(dialog.notes[1], (Notification{51, DUI::MNC_CLICKED, 0, 0}));
    // The press was the control's: the window did not move.
    RECT rc;
    ::GetWindowRect(dialog.GetSafeHwnd(), &rc);
    EXPECT_EQ(rc.left, 200);
    EXPECT_EQ(rc.top, 150);
}

TEST(Dialog_Desktop, PopupClosesWhenAnotherWindowIsClickedAndTellsItsOwner) {
    PanelDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(200, 150, 300, 200));
    Activate(dialog.GetSafeHwnd());

    RecordingPopup popup;
    popup.SetParent(dialog.probe);
    ASSERT_TRUE(popup.CreateAt(dialog.GetSafeHwnd(), 600, 150, 120, 100));
    const HWND hPopup = popup.GetSafeHwnd();
    Activate(hPopup);
    ASSERT_EQ(::GetForegroundWindow(), hPopup);
    PumpMessages(100);
    ASSERT_TRUE(::IsWindow(hPopup));

    VexilTest::TestWindow other(150, 500, 200, 100);
    PumpMessages(50);
    SendClick(150 + 100, 500 + 50);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hPopup); }, 10000));
    ASSERT_EQ(dialog.probe->received.size(), 1u);
    EXPECT_EQ(dialog.probe->received[0], (Notification{0, DUI::MNC_DROPCLOSED, 0, 0}));
}

} // namespace
