// Figures of the controls at scale and of the sample application:
// - the four row lists (DListBox, MListBox, MacroList, CRecordList) at 100,000 rows against 100: a wheel
//   step, and for DListBox a mouse move (their paints and the other moves are in bench_lists.cpp,
//   bench_sample.cpp and bench_edits.cpp);
// - 100,000 adds into each list against 100,000 LB_ADDSTRING into the system's list box, and deleting them
//   all against LB_RESETCONTENT;
// - a click on a combo box until its drop-down's first paint, against an empty pop-up of the same size
//   created, shown and painted; 1,000 items against 12;
// - the sample application's page ("Mouse tool", built from the demo's sources) in a dialog of the
//   gallery's size: created, painted once and destroyed, against the core's 100-control dialog.
// Paints are the paint manager's work without the pause after WM_PAINT.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchHarness.h"
#include "BenchHost.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MComboBox.h"
#include "MDialog.h"
#include "MListBox.h"
#include "MPopupWnd.h"
#include "MRecordList.h"
#include "MScroll.h"
#include "VexilResources.h"

namespace {

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "bench_scale: set-up failed: %s\n", what);
    std::exit(2);
}

constexpr int kManyRows = 100000;
constexpr int kFewRows = 100;
constexpr int kListWidth = 400;
constexpr int kListHeight = 400;

// A row the way each list takes it.
void AddRow(DUI::ListBoxBase* list, int i, const wchar_t* text) {
    list->AddString(text, static_cast<LONG>(i), -1);
}
void AddRow(DUI::CRecordList* list, int i, const wchar_t* text) {
    list->AddString(text, 2, 65, i);
}

// A list of 400 x 400 at the origin of the controls' bench window (no fillers), with its rows.
template <class List> struct ListWindow {
    explicit ListWindow(int rows) : host(0) {
        list = host.Add(new List(host.face(), 1, CRect(0, 0, kListWidth, kListHeight)));
        Fill(rows);
        host.Repaint();
    }
    void Fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            wchar_t text[32];
            wsprintfW(text, L"Row %06d", i);
            AddRow(list, i, text);
        }
    }
    DUI::MScroll* Bar() { return static_cast<DUI::MScroll*>(list->GetScrollVertical()); }
    // The view in the middle of the rows, painted.
    void Middle() {
        Bar()->SetScrollCurrentPos(Bar()->GetScrollMaxRange() / 2);
        list->SetUpdate(FALSE, 0);
        host.Repaint();
    }
    // One wheel notch over the list, towards the end or back, and the paint it asks for.
    void Notch(bool down) {
        POINT screen = {60, 60};
        ::ClientToScreen(host.hwnd(), &screen);
        ::SendMessageW(host.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, down ? -WHEEL_DELTA : WHEEL_DELTA),
                       MAKELPARAM(screen.x, screen.y));
        host.PaintDirty();
    }
    // One move to another row (two rows apart, alternating) and the paint it asks for.
    void Move(bool upper) {
        ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(60, upper ? 30 : 110));
        host.PaintDirty();
    }
    VexilBench::BenchHost host;
    List* list;
};

// 100,000 rows against 100, both in the middle of their rows; each call is one step (a wheel notch, a move)
// and its paint, alternating between two directions or places.
template <class List> VexilBench::Pair Alternating(void (ListWindow<List>::*step)(bool)) {
    auto many = std::make_shared<ListWindow<List>>(kManyRows);
    auto few = std::make_shared<ListWindow<List>>(kFewRows);
    many->Middle();
    few->Middle();
    auto flipMany = std::make_shared<bool>(true);
    auto flipFew = std::make_shared<bool>(true);
    return VexilBench::Pair{[many, flipMany, step] {
                                ((*many).*step)(*flipMany);
                                *flipMany = !*flipMany;
                            },
                            [few, flipFew, step] {
                                ((*few).*step)(*flipFew);
                                *flipFew = !*flipFew;
                            }};
}

template <class List> VexilBench::Pair WheelStep() {
    return Alternating<List>(&ListWindow<List>::Notch);
}

template <class List> VexilBench::Pair MouseMove() {
    return Alternating<List>(&ListWindow<List>::Move);
}

// The system's list box takes the rows with its redrawing off (WM_SETREDRAW FALSE, the documented way of
// filling one): under Wine a visible box repaints its scroll bar at every insertion, some 3 ms a row.
std::shared_ptr<VexilBench::NativeListBox> QuietNativeList() {
    auto native = std::make_shared<VexilBench::NativeListBox>(kListWidth, kListHeight);
    Require(native->box() != nullptr, "the LISTBOX window");
    ::SendMessageW(native->box(), WM_SETREDRAW, FALSE, 0);
    return native;
}

// 100,000 adds into a visible list against 100,000 LB_ADDSTRING; both start empty (emptied untimed).
template <class List> VexilBench::Pair Adds() {
    auto window = std::make_shared<ListWindow<List>>(0);
    auto native = QuietNativeList();
    return VexilBench::Pair{[window] { window->Fill(kManyRows); }, [native] { native->Fill(kManyRows); },
                            [window, native] {
                                if (window->list->GetItemCount() > 0)
                                    window->list->DeleteAllItems();
                                if (native->Count() > 0)
                                    native->Reset();
                                window->host.Repaint();
                                native->Drain();
                            }};
}

// Deleting 100,000 rows of a visible list against LB_RESETCONTENT; both are filled again untimed.
template <class List> VexilBench::Pair DeleteAll() {
    auto window = std::make_shared<ListWindow<List>>(0);
    auto native = QuietNativeList();
    return VexilBench::Pair{[window] { window->list->DeleteAllItems(); }, [native] { native->Reset(); },
                            [window, native] {
                                if (window->list->GetItemCount() == 0)
                                    window->Fill(kManyRows);
                                if (native->Count() == 0)
                                    native->Fill(kManyRows);
                                window->host.Repaint();
                                native->Drain();
                            }};
}

const VexilBench::Figure dlistMove("DListBox mouse move + paint, 100000 vs 100 rows", 1.5,
                                   [] { return MouseMove<DUI::DListBox>(); });
const VexilBench::Figure mlistWheel("MListBox wheel step + paint, 100000 vs 100 rows", 1.5,
                                    [] { return WheelStep<DUI::MListBox>(); });
const VexilBench::Figure macroWheel("MacroList wheel step + paint, 100000 vs 100 rows", 1.5,
                                    [] { return WheelStep<DUI::MacroList>(); });
const VexilBench::Figure recordWheel("CRecordList wheel step + paint, 100000 vs 100 rows", 1.5,
                                     [] { return WheelStep<DUI::CRecordList>(); });

const VexilBench::Figure dlistAdds("DListBox 100000 AddString vs LB_ADDSTRING", 1.0,
                                   [] { return Adds<DUI::DListBox>(); });
const VexilBench::Figure mlistAdds("MListBox 100000 AddString vs LB_ADDSTRING", 1.0,
                                   [] { return Adds<DUI::MListBox>(); });
const VexilBench::Figure macroAdds("MacroList 100000 AddString vs LB_ADDSTRING", 1.0,
                                   [] { return Adds<DUI::MacroList>(); });
const VexilBench::Figure recordAdds("CRecordList 100000 AddString vs LB_ADDSTRING", 1.0,
                                    [] { return Adds<DUI::CRecordList>(); });

const VexilBench::Figure dlistClear("DListBox DeleteAllItems (100000) vs LB_RESETCONTENT", 2.0,
                                    [] { return DeleteAll<DUI::DListBox>(); });
const VexilBench::Figure mlistClear("MListBox DeleteAllItems (100000) vs LB_RESETCONTENT", 2.0,
                                    [] { return DeleteAll<DUI::MListBox>(); });
const VexilBench::Figure macroClear("MacroList DeleteAllItems (100000) vs LB_RESETCONTENT", 2.0,
                                    [] { return DeleteAll<DUI::MacroList>(); });
const VexilBench::Figure recordClear("CRecordList DeleteAllItems (100000) vs LB_RESETCONTENT", 2.0,
                                     [] { return DeleteAll<DUI::CRecordList>(); });

// The gallery's skins, written beside the bench once: the sample's page needs them, and the combo rows
// measure the drop-down with the back image and row strip the gallery gives it (the library's default file
// names), whichever row runs first. Rows that run later see these files too.
void EnsureGallerySkins() {
    static const bool written = Gallery::WriteGallerySkins();
    Require(written, "the gallery's skins");
}

// ---- the combo's drop-down ----

// The drop-down's window: a tool window with the drop-down's style, layered as the drop-down is.
constexpr DWORD kDropStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
const CRect kComboRect(10, 10, 210, 40);

class EmptyPopup : public DUI::MPopupWnd {
protected:
    void InitUI(CRect) override { m_pm.SetLayeredWindow(TRUE); }
};

// A dialog away from the pointer (a release over the combo just after a drop-down closed does not reopen
// it) holding one combo of n items.
class ComboDialog : public DUI::MDialog {
public:
    explicit ComboDialog(int items) : m_items(items) {
        Create(nullptr, L"bench combo", WS_POPUP | WS_VISIBLE, 0, CRect(300, 300, 600, 700));
        Require(m_hWnd != nullptr, "combo dialog");
        Require(combo != nullptr, "combo");
    }
    ~ComboDialog() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    // A click on the combo, then the first paint of the drop-down it opened.
    void ClickAndPaint() {
        const CPoint centre = kComboRect.CenterPoint();
        const LPARAM at = MAKELPARAM(centre.x, centre.y);
        ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, at);
        ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, at);
        HWND drop = ::FindWindowW(L"MWindow", L"ComboWnd");
        Require(drop != nullptr, "drop-down window");
        auto* popup = reinterpret_cast<DUI::MWindow*>(::GetWindowLongPtrW(drop, GWLP_USERDATA));
        auto* dropDown = dynamic_cast<DUI::MPopupWnd*>(popup);
        Require(dropDown != nullptr, "drop-down object");
        RECT rc;
        ::GetClientRect(drop, &rc);
        VexilBench::PaintManagerNow(dropDown->GetPaintManager(), CRect(rc));
    }
    // The drop-down's window goes, as when it loses the activation.
    static void CloseDropDown() {
        if (HWND drop = ::FindWindowW(L"MWindow", L"ComboWnd"))
            ::DestroyWindow(drop);
    }
    DUI::MComboBox* combo = nullptr;

protected:
    void InitUI(CRect) override {
        SetCaptionRect(CRect(0, 0, 0, 0)); // presses reach the combo, not the window's move loop
        combo = dynamic_cast<DUI::MComboBox*>(CreateControl(L"MComboBox", 7, kComboRect));
        if (!combo)
            return;
        for (int i = 0; i < m_items; ++i)
            combo->AddItem(L"A row of the drop-down list", i);
    }

private:
    int m_items;
};

// Where and how large the drop-down of a 12-item combo opens (the rows it shows, its margins).
CRect DropDownRect(ComboDialog& dialog) {
    dialog.ClickAndPaint();
    HWND drop = ::FindWindowW(L"MWindow", L"ComboWnd");
    RECT rc;
    ::GetWindowRect(drop, &rc);
    ComboDialog::CloseDropDown();
    return CRect(rc);
}

// An empty pop-up at rc, created, shown and painted; the previous one goes first (its window is closed
// untimed, except in the warm-up calls).
struct PopupReference {
    ~PopupReference() { Close(); }
    void CreateShowPaint() {
        Close();
        popup.reset(new EmptyPopup);
        popup->Create(owner, L"EmptyPopup", kDropStyle, WS_EX_TOOLWINDOW, rc);
        popup->ShowWindow(SW_SHOW);
        RECT client;
        ::GetClientRect(popup->GetSafeHwnd(), &client);
        VexilBench::PaintManagerNow(popup->GetPaintManager(), CRect(client));
    }
    void Close() {
        if (popup && ::IsWindow(popup->GetSafeHwnd()))
            ::DestroyWindow(popup->GetSafeHwnd());
    }
    HWND owner = nullptr;
    CRect rc;
    std::unique_ptr<EmptyPopup> popup;
};

void CloseBoth(PopupReference* reference) {
    ComboDialog::CloseDropDown();
    if (reference)
        reference->Close();
    VexilBench::IdleBriefly();
}

const VexilBench::Figure comboClick("combo click to drop-down's first paint, 12 items vs empty MPopupWnd", 2.0, [] {
    EnsureGallerySkins();
    auto dialog = std::make_shared<ComboDialog>(12);
    auto reference = std::make_shared<PopupReference>();
    reference->owner = dialog->GetSafeHwnd();
    reference->rc = DropDownRect(*dialog);
    return VexilBench::Pair{[dialog] { dialog->ClickAndPaint(); }, [reference] { reference->CreateShowPaint(); },
                            [reference] { CloseBoth(reference.get()); }};
});

const VexilBench::Figure comboItems("combo click to drop-down's first paint, 1,000 items vs 12", 2.0, [] {
    EnsureGallerySkins();
    auto large = std::make_shared<ComboDialog>(1000);
    auto small = std::make_shared<ComboDialog>(12);
    return VexilBench::Pair{[large] { large->ClickAndPaint(); }, [small] { small->ClickAndPaint(); },
                            [] { CloseBoth(nullptr); }};
});

// ---- the sample application's life ----

// The sample's page in a dialog of the gallery's size, where the gallery puts its pages, with the
// gallery's scroll bars and its one multimedia timer.
class SampleDialog : public DUI::MDialog {
public:
    SampleDialog() {
        Create(nullptr, L"bench sample", WS_POPUP | WS_VISIBLE, 0,
               CRect(0, 0, Gallery::kWindowWidth, Gallery::kWindowHeight));
        Require(m_hWnd != nullptr, "sample dialog");
    }
    ~SampleDialog() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    void Repaint() {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        VexilBench::PaintManagerNow(m_pm, CRect(0, 0, Gallery::kWindowWidth, Gallery::kWindowHeight));
    }

protected:
    void InitUI(CRect) override {
        SetScrollResID(DUI::kResScrollVertical, DUI::kResScrollHorizontal);
        SetMTimer(10);
        for (const Gallery::PageInfo& info : Gallery::RegisteredPages()) {
            if (wcscmp(info.title, L"Mouse tool") != 0)
                continue;
            const CRect area(16 + Gallery::kButtonFrameWidth + 16, 68, Gallery::kWindowWidth - 16,
                             Gallery::kWindowHeight - 52);
            auto* panel = new DUI::MPanel(this, 200, area);
            AddControl(panel);
            Gallery::Page page;
            page.panel = panel;
            page.area = area;
            page.dialog = this;
            info.build(page);
            built = true;
        }
    }

public:
    bool built = false;
};

void SampleLife() {
    SampleDialog dialog;
    dialog.Repaint();
    ::DestroyWindow(dialog.GetSafeHwnd());
}

const VexilBench::Figure sampleLife("sample dialog create+paint+destroy vs core 100-control dialog", 1e9, [] {
    EnsureGallerySkins();
    {
        SampleDialog probe;
        Require(probe.built, "the sample's page");
    }
    return VexilBench::Pair{[] { SampleLife(); }, [] { VexilBench::CoreDialogLife(); },
                            [] { VexilBench::IdleBriefly(); }};
});

} // namespace
