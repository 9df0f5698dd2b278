// The rich edit: a typed character painted against a full repaint, a long text against a short one, and
// how often the background strip is rendered again while typing.
#include <windows.h>

#include <memory>

#include "BenchHarness.h"
#include "BenchHost.h"
#include "MRichEdit.h"

namespace {

using VexilBench::BenchHost;

// Counts the renders of its background strip.
class CountingEdit : public DUI::MRichEdit {
public:
    using MRichEdit::MRichEdit;
    int renders = 0;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override {
        if (!m_bUpdate)
            ++renders;
        MRichEdit::DrawControl(hdc, rcPaint);
    }
};

CountingEdit* AddFocusedEdit(BenchHost& host, CRect rc) {
    VexilBench::WriteBenchSkin(L"bench_rich_back.png", 20, 20,
                               {0xFFFFFFFF, 0xFFF0F0F0, 0xFFE0E8FF, 0xFFD0D0D0});
    auto* edit = host.Add(new CountingEdit(host.face(), 1, rc, L"hint"));
    edit->SetImage(L"bench_rich_back.png", 4);
    const CPoint pt = rc.CenterPoint();
    ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    ::SendMessageW(host.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::SendMessageW(host.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    return edit;
}

// One keystroke into the field and the paint of what it dirtied; the text is emptied now and then.
void TypeAndPaint(BenchHost& host, CountingEdit& edit) {
    if (edit.GetTextLength() > 60) {
        edit.SetTitle(L"x");
        host.Repaint();
    }
    ::SendMessageW(host.hwnd(), WM_CHAR, L'a', 1);
    host.PaintDirty();
}

const VexilBench::Figure typed("rich edit: typed character to painted vs full repaint", 1.0, [] {
    auto host = std::make_shared<BenchHost>();
    CountingEdit* edit = AddFocusedEdit(*host, CRect(100, 100, 500, 300));
    edit->SetTitle(L"x");
    host->Repaint();
    return VexilBench::Pair{[host, edit] { TypeAndPaint(*host, *edit); }, [host] { host->Repaint(); }};
});

// A four-line field among the 100 controls holding `lines` lines, scrolled to the top.
std::shared_ptr<BenchHost> LinesHost(int lines) {
    auto host = std::make_shared<BenchHost>();
    auto* edit = host->Add(new DUI::MRichEdit(host->face(), 1, CRect(100, 100, 500, 180)));
    edit->SetLimitText(0x7FFFFFF);
    CString text;
    for (int i = 0; i < lines; ++i)
        text.AppendFormat(L"Line %d of the text%s", i, i + 1 < lines ? L"\r" : L"");
    edit->SetTitle(text);
    edit->HomeUp();
    host->Repaint();
    return host;
}

const VexilBench::Figure longText("rich edit: repaint with 1,000 lines vs 1 line", 1.5, [] {
    auto many = LinesHost(1000);
    auto one = LinesHost(1);
    return VexilBench::Pair{[many] { many->Repaint(); }, [one] { one->Repaint(); }};
});

const VexilBench::Count frames("rich edit: background renders per keystroke (non-empty text)", 0, [] {
    BenchHost host;
    CountingEdit* edit = AddFocusedEdit(host, CRect(100, 100, 500, 300));
    edit->SetTitle(L"x");
    host.Repaint();
    const int before = edit->renders;
    for (int i = 0; i < 20; ++i) {
        ::SendMessageW(host.hwnd(), WM_CHAR, L'a', 1);
        host.PaintDirty();
    }
    return double(edit->renders - before) / 20.0;
});

} // namespace
