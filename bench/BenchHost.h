#pragma once

// The window the control benchmarks measure in: 800x600 with 100 retained four-frame controls (a 10 x 10
// grid) under the controls being measured, and the paint work of one WM_PAINT without its pause.

#include <windows.h>

#include <initializer_list>

#include "MControl.h"
#include "MWindow.h"
#include "PaintManager.h"

namespace VexilBench {

// Writes a strip of solid 0xAARRGGBB frames as skins\theme1\<name> beside the executable; false on failure.
bool WriteBenchSkin(const wchar_t* name, int frameWidth, int frameHeight,
                    std::initializer_list<DWORD> colors);

class BenchHostManager : public DUI::PaintManager {
public:
    using PaintManager::PaintWindow;
    // Appends a top-level control without AddControl's set-up (no InitControl): the manager owns it.
    void Append(DUI::MControl* control) {
        control->SetManager(this);
        m_vecControls.push_back(control);
    }
    // One multimedia tick on the calling thread.
    void Tick() { OnMTimer(0); }
};

class BenchHost : public DUI::MWindow {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // With `fillers` background controls; the controls measured are added over them with Add.
    explicit BenchHost(int fillers = 100);
    ~BenchHost() override;

    BOOL OnInitDialog() override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroyMessage(HWND hWnd) override;

    template <class T> T* Add(T* control) {
        m_pm.AddControl(control);
        return control;
    }
    DUI::MObject* face() { return &m_face; }
    // The repaint requests with a re-render that reached the face.
    int& rerenders() { return m_face.rerenders; }
    BenchHostManager& pm() { return m_pm; }
    HWND hwnd() const { return m_hWnd; }

    // A full repaint of the client area.
    void Repaint();
    // Paints what is invalid (what the last changes dirtied), as the next WM_PAINT would.
    void PaintDirty();

private:
    class Face : public DUI::MObject {
    public:
        explicit Face(DUI::PaintManager* pm) : m_pm(pm) {}
        LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
            rerenders += bRerender ? 1 : 0;
            return m_pm->OnControlUpdate(rc, bRerender, pSender);
        }
        int rerenders = 0;

    private:
        DUI::PaintManager* m_pm;
    };

    BenchHostManager m_pm;
    Face m_face;
};

} // namespace VexilBench

namespace VexilBench {

// The paint work of one WM_PAINT of any paint manager over rc, without the pause that follows it.
void PaintManagerNow(DUI::PaintManager& pm, const CRect& rc);

// The system's list box (under Wine, Wine's own), a visible child with a vertical bar of a plain visible
// window of w x h at the screen origin.
class NativeListBox {
public:
    NativeListBox(int w, int h);
    ~NativeListBox();
    NativeListBox(const NativeListBox&) = delete;
    NativeListBox& operator=(const NativeListBox&) = delete;
    // rows LB_ADDSTRING of "Row %06d" texts.
    void Fill(int rows);
    int Count() const;
    void Reset();
    // Drops the invalidations the work queued, so that nothing paints meanwhile.
    void Drain();
    HWND box() const { return m_box; }

private:
    HWND m_parent;
    HWND m_box;
};

// The core's 100-control dialog (areas, a panel, 100 retained controls; bench_core.cpp): created, painted
// once in full and destroyed.
void CoreDialogLife();

} // namespace VexilBench
