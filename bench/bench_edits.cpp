// The editable controls: typing one character into an open MEdit editor (reflected change, notification,
// re-render and the next paint) against that paint alone; the macro event list with 100,000 rows against
// 100 rows (a paint, a mouse move), and filling it against filling a native list box.
#include <windows.h>

#include <memory>

#include "BenchHarness.h"
#include "MEdit.h"
#include "MRecordList.h"
#include "MWindow.h"
#include "PaintManager.h"

namespace {

// The window of the core's paint figures.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class BenchManager : public DUI::PaintManager {
public:
    using PaintManager::PaintWindow;
};

// The parent of the controls: repaint requests go to the manager, notifications are counted.
class Face : public DUI::MObject {
public:
    explicit Face(DUI::PaintManager* pm) : m_pm(pm) {}
    LONG OnBaseMessage(UINT, UINT, UINT, LONG) override { return ++notes, 0; }
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        return m_pm->OnControlUpdate(rc, bRerender, pSender);
    }
    int notes = 0;

private:
    DUI::PaintManager* m_pm;
};

class BenchWindow : public DUI::MWindow {
public:
    BenchWindow() : face(&m_pm) {
        Create(nullptr, L"bench edits", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, kWidth, kHeight));
    }
    ~BenchWindow() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    BOOL OnInitDialog() override {
        m_pm.Init(m_hWnd, this);
        return TRUE;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (m_pm.IsInitialized()) {
            if (LRESULT result = m_pm.OnWindowMessage(msg, wParam, lParam))
                return result;
        }
        return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    void OnDestroyMessage(HWND hWnd) override { m_pm.OnDestroyMessage(hWnd); }

    template <class T> T* Add(T* control) {
        control->SetParent(&face);
        return static_cast<T*>(m_pm.AddControl(control));
    }
    void Paint() {
        m_pm.PaintWindow(CRect(0, 0, kWidth, kHeight));
        ::GdiFlush();
    }
    DUI::PaintManager& pm() { return m_pm; }
    HWND hwnd() const { return m_hWnd; }

    Face face;

private:
    BenchManager m_pm;
};

class OpenEdit : public DUI::MEdit {
public:
    using MEdit::MEdit;
    void Open() { ShowEdit(); }
};

// A window with an open edit box; typing alternates a letter and a backspace so the text stays short.
struct Typing {
    Typing() {
        edit = window.Add(new OpenEdit(nullptr, 1, CRect(20, 20, 320, 54)));
        edit->SetTitle(L"typing");
        edit->Open();
        editor = ::FindWindowExW(window.hwnd(), nullptr, L"EditWindow", nullptr);
        window.Paint();
    }
    void Type() {
        ::SendMessageW(editor, WM_CHAR, letter ? L'a' : L'\b', 1);
        letter = !letter;
    }
    BenchWindow window;
    OpenEdit* edit = nullptr;
    HWND editor = nullptr;
    bool letter = true;
};

const VexilBench::Figure typing("MEdit: one typed character and the next paint, vs the paint", 2.0, [] {
    auto state = std::make_shared<Typing>();
    return VexilBench::Pair{[state] {
                                state->Type();
                                state->window.Paint();
                            },
                            [state] {
                                state->edit->SetUpdate(FALSE, 0);
                                state->window.Paint();
                            }};
});

// The same without the system edit control's own handling of the character (its text layout is most of
// the figure above under Wine): the box's stored text is made to differ, then the edit control's change
// notification arrives as it does after a keystroke.
const VexilBench::Figure
    typingShare("MEdit: the library's part of a typed character and the paint, vs the paint", 2.0, [] {
        auto state = std::make_shared<Typing>();
        return VexilBench::Pair{[state] {
                                    state->edit->SetEditText(state->letter ? L"typin" : L"typing!");
                                    state->letter = !state->letter;
                                    ::SendMessageW(state->window.hwnd(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE),
                                                   reinterpret_cast<LPARAM>(state->editor));
                                    state->window.Paint();
                                },
                                [state] {
                                    state->edit->SetUpdate(FALSE, 0);
                                    state->window.Paint();
                                }};
    });

// A macro list of n rows, painted once so that its visible range is known.
struct Macro {
    explicit Macro(int rows) {
        list = window.Add(new DUI::CRecordList(nullptr, 1, CRect(10, 10, 410, 350)));
        for (int i = 0; i < rows; ++i)
            list->AddString(L"Key down", 2, 65, i);
        window.Paint();
    }
    void Move() {
        const int y = row ? 30 : 70;
        row = !row;
        ::SendMessageW(window.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(100, y));
    }
    BenchWindow window;
    DUI::CRecordList* list = nullptr;
    bool row = false;
};

const VexilBench::Figure macroPaint("CRecordList paint: 100,000 rows vs 100", 1.5, [] {
    auto large = std::make_shared<Macro>(100000);
    auto small = std::make_shared<Macro>(100);
    auto paint = [](std::shared_ptr<Macro> m) {
        return [m] {
            m->list->SetUpdate(FALSE, 0);
            m->window.Paint();
        };
    };
    return VexilBench::Pair{paint(large), paint(small)};
});

const VexilBench::Figure macroMove("CRecordList mouse move: 100,000 rows vs 100", 1.5, [] {
    auto large = std::make_shared<Macro>(100000);
    auto small = std::make_shared<Macro>(100);
    return VexilBench::Pair{[large] { large->Move(); }, [small] { small->Move(); }};
});

const VexilBench::Figure macroFill("CRecordList: 100,000 AddString vs LB_ADDSTRING", 1.0, [] {
    auto window = std::make_shared<BenchWindow>();
    return VexilBench::Pair{
        [window] {
            auto* list = window->Add(new DUI::CRecordList(nullptr, 1, CRect(10, 10, 410, 350)));
            for (int i = 0; i < 100000; ++i)
                list->AddString(L"Key down", 2, 65, i);
            window->pm().RemoveControl(list);
        },
        [window] {
            HWND box = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 10, 10, 400,
                                         340, window->hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
            for (int i = 0; i < 100000; ++i)
                ::SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Key down"));
            ::DestroyWindow(box);
        }};
});

} // namespace
