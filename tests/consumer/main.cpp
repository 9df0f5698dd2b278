// A small application built against Vexil the way a user builds one: it opens a dialog with one drawn
// control, clicks the control with SendInput, and exits with the dialog's end code (MEC_YES, 6), or with
// MEC_CANCEL (2) when the click never arrives.
#include <Vexil.h>

namespace {

constexpr UINT kSwatchId = 7;
constexpr UINT_PTR kClickTimer = 100;
constexpr UINT_PTR kGiveUpTimer = 101;

// A control that paints itself and reports a click.
class Swatch : public DUI::MControl {
public:
    using DUI::MControl::MControl;

protected:
    void DrawControl(HDC& hdc, CRect) override {
        HBRUSH brush = CreateSolidBrush(RGB(0x30, 0x6E, 0xE0));
        FillRect(hdc, &m_rect, brush);
        DeleteObject(brush);
    }
    BOOL OnControlLButtonUp(UINT, CPoint) override { return SendMessageW(DUI::MNC_CLICKED, 0, 0), TRUE; }
};

class ConsumerDialog : public DUI::MDialog {
public:
    void InitUI(CRect rc) override {
        SetCaptionRect(CRect(0, 0, rc.Width(), 30));
        AddControl(new Swatch(this, kSwatchId, CRect(20, 40, 120, 120))); // the dialog owns it from here
        ::SetTimer(m_hWnd, kClickTimer, 300, nullptr);
        ::SetTimer(m_hWnd, kGiveUpTimer, 20000, nullptr);
    }
    LONG OnMessage(UINT id, UINT code, UINT, LONG) override {
        if (id == kSwatchId && code == DUI::MNC_CLICKED)
            DoYes(); // ShowModal returns MEC_YES
        return 0;
    }
    void OnTimer(UINT id) override {
        if (id == kGiveUpTimer) {
            DoCancel();
        } else if (id == kClickTimer) {
            ::KillTimer(m_hWnd, kClickTimer);
            ClickTheSwatch();
        }
    }

private:
    void ClickTheSwatch() {
        ::SetForegroundWindow(m_hWnd);
        POINT pt = {70, 80}; // the swatch's centre, client coordinates
        ::ClientToScreen(m_hWnd, &pt);
        ::SetCursorPos(pt.x, pt.y);
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_MOUSE;
        input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, input, sizeof(INPUT));
    }
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    DUI::Manager::SetInstance(instance);
    DUI::Manager::InitGdiplus();
    auto* dialog = new ConsumerDialog;
    dialog->Create(nullptr, L"Vexil consumer " VEXIL_VERSION_STRING, WS_POPUP, 0, CRect(200, 200, 520, 400));
    const UINT code = dialog->ShowModal();
    delete dialog; // after its window is gone
    DUI::Manager::UnInitGdiplus();
    return static_cast<int>(code);
}
