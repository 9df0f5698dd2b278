#pragma once

// Shared pieces of the button, check box, radio, text, picture and progress tests: a wrapper that counts a
// control's renders into its retained bitmap, a parent that records notifications and repaint requests in
// one log, and solid skin strips.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "MCodes.h"
#include "MControl.h"
#include "TestSupport.h"

namespace ButtonTest {

// T with a count of the renders into its retained bitmap (draws while the bitmap was stale).
template <class T> class Counted : public T {
public:
    using T::T;
    int renders = 0;
    int draws = 0;
    using T::m_bUpdate;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override {
        ++draws;
        if (!this->m_bUpdate)
            ++renders;
        T::DrawControl(hdc, rcPaint);
    }
};

// One entry of a parent's log: a notification (code) or a repaint request (code 0, rerender flag).
struct Entry {
    UINT id;
    UINT code; // 0: a repaint request
    UINT wParam;
    LONG lParam;
    BOOL rerender;
};

// A parent that logs notifications and repaint requests in order, and passes repaint requests on to a next
// object (a paint manager's face) when given.
class LogParent : public DUI::MObject {
public:
    std::vector<Entry> log;
    DUI::MObject* next = nullptr;

    LONG OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        log.push_back({id, code, wParam, lParam, FALSE});
        return 0;
    }
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        log.push_back({pSender ? pSender->GetControlID() : 0, 0, 0, 0, bRerender});
        return next ? next->OnControlUpdate(rc, bRerender, pSender) : 0;
    }
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Entry& e : log)
            if (e.code)
                codes.push_back(e.code);
        return codes;
    }
    int Repaints(bool rerenderOnly = false) const {
        int n = 0;
        for (const Entry& e : log)
            n += e.code == 0 && (!rerenderOnly || e.rerender);
        return n;
    }
    // The log as text: "1" for a notification of code 1, "r" / "R" for a repaint without / with re-render.
    std::string Trace() const {
        std::string s;
        for (const Entry& e : log)
            s += e.code ? std::to_string(e.code) : (e.rerender ? "R" : "r");
        return s;
    }
    void Clear() { log.clear(); }
};

// Solid colours of the state frames used across the tests (ARGB, opaque).
constexpr uint32_t kNormal = 0xFFC83232;
constexpr uint32_t kHover = 0xFF32C832;
constexpr uint32_t kPressed = 0xFF3232C8;
constexpr uint32_t kDisabled = 0xFF787878;
constexpr uint32_t kCheckedFrames[4] = {0xFFC8C832, 0xFF32C8C8, 0xFFC832C8, 0xFF505050};

// A four-frame strip of the state colours, frameWidth x frameHeight each; the file name (for SetImage).
inline std::wstring FourStateStrip(const std::wstring& name, int frameWidth, int frameHeight) {
    VexilTest::WriteSkinStrip(name, frameWidth, frameHeight, {kNormal, kHover, kPressed, kDisabled});
    return name;
}
inline std::wstring EightStateStrip(const std::wstring& name, int frameWidth, int frameHeight) {
    VexilTest::WriteSkinStrip(name, frameWidth, frameHeight,
                              {kNormal, kHover, kPressed, kDisabled, kCheckedFrames[0], kCheckedFrames[1],
                               kCheckedFrames[2], kCheckedFrames[3]});
    return name;
}

} // namespace ButtonTest
