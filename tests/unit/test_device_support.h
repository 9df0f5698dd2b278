#pragma once

// Shared pieces of the device-control tests: painting one control into a test bitmap, and a parent that
// records notifications and passes repaint requests on to a window's manager.

#include <windows.h>

#include "MControl.h"
#include "PaintManager.h"
#include "TestSupport.h"
#include "test_panel_support.h"

namespace device_test {

// Renders the control afresh over the bitmap's present pixels (a re-rendering paint of its whole area).
inline void Render(DUI::MControl* control, VexilTest::TestDib& dib) {
    HDC dc = dib.Dc();
    control->SetUpdate(FALSE, 0);
    control->Draw(dc, CRect(0, 0, dib.Width(), dib.Height()));
}

// A paint from the retained picture only.
inline void Replay(DUI::MControl* control, VexilTest::TestDib& dib) {
    HDC dc = dib.Dc();
    control->Draw(dc, CRect(0, 0, dib.Width(), dib.Height()));
}

// Records notifications and counts repaint requests (the re-rendering ones apart).
class Parent : public panel_test::Recorder {
public:
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* sender) override {
        if (bRerender)
            ++rerenders;
        rects.push_back(rc);
        return panel_test::Recorder::OnControlUpdate(rc, bRerender, sender);
    }
    int Count(UINT code) const { return static_cast<int>(Values(code).size()); }

    int rerenders = 0;
    std::vector<CRect> rects;
};

// Passes repaint requests on to a window's manager (the real road to the screen); drops notifications.
class ToManager : public DUI::MObject {
public:
    explicit ToManager(DUI::PaintManager& pm) : m_pm(pm) {}
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* sender) override {
        return m_pm.OnControlUpdate(rc, bRerender, sender);
    }

private:
    DUI::PaintManager& m_pm;
};

inline uint32_t Rgb(uint32_t pixel) {
    return pixel & 0xFFFFFF;
}

} // namespace device_test
