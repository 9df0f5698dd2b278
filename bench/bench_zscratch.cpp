// TEMPORARY profiling figures (reliability helper), removed before hand-off.
#include <windows.h>
#include <gdiplus.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "BenchHarness.h"
#include "MControl.h"
#include "MWindow.h"
#include "PaintManager.h"
namespace {
// Times single pieces of the paint manager's work and bare Win32 calls, each against a cheaper or
// related operation. Most figures build a window in their set-up and capture it by shared pointer,
// so it outlives the timed calls; the window-life figures build and destroy theirs inside the
// call. Access reaches into the manager to route a move, render a frame or append a control
// without going through window messages.
struct Access : DUI::PaintManager {
    // Naming the member through Access satisfies the protected-access rule, while the pointer
    // keeps the base's type and so applies to a plain PaintManager without a cast.
    static BOOL Move(DUI::PaintManager& pm, CPoint pt) { return (pm.*(&Access::OnMouseMove))(0, pt); }
    static void Render(DUI::PaintManager& pm, HDC hdc, BYTE* bits, const CRect& rc) { (pm.*(&Access::RenderFrame))(hdc, bits, 800, 600, rc); }
    static DUI::PaintSurface& Surf(DUI::PaintManager& pm) { return pm.*(&Access::m_paintSurface); }
    static void Add(DUI::PaintManager& pm, DUI::MControl* c) { c->SetManager(&pm); (pm.*(&Access::m_vecControls)).push_back(c); }
};
// It draws no content of its own: while m_bUpdate is false it calls UpdateMemDC for its size, then
// copies the memory DC to its rectangle.
class C : public DUI::MControl { public: C(DUI::MObject* p, UINT id, CRect rc) : MControl(p, id, rc) {}
 protected: void DrawControl(HDC& hdc, CRect) override { int w=m_rect.Width(), h=m_rect.Height(); if(!m_bUpdate){UpdateMemDC(hdc,w,h);} if(m_hMemDC) ::BitBlt(hdc,m_rect.left,m_rect.top,w,h,m_hMemDC,0,0,SRCCOPY);} };
class Face : public DUI::MObject {};
// Controls fill a grid of 37 columns of 21 px, 777 px wide. With n = 1000 the last index, 999,
// falls in column 0, row 27 and ends at y 588, so all fit in 800x600. Create runs in the
// constructor's body, when pm and face already exist.
class W : public DUI::MWindow { public:
  W(int n) { Create(nullptr, L"s", WS_POPUP|WS_VISIBLE, 0, CRect(0,0,800,600)); for (int i=0;i<n;++i){ int c=i%37,r=i/37; Access::Add(pm, new C(&face, i+1, CRect(c*21, r*21, c*21+21, r*21+21))); } }
  BOOL OnInitDialog() override { pm.Init(m_hWnd, this); return TRUE; }
  // An initialised manager sees each message first; a non-zero result ends the handling, zero
  // passes it on to DefWindowProcW.
  LRESULT OnWindowMessage(UINT m, WPARAM w, LPARAM l) override { if (pm.IsInitialized()) if (LRESULT r = pm.OnWindowMessage(m,w,l)) return r; return DefWindowProcW(m_hWnd,m,w,l);} 
  DUI::PaintManager pm; Face face; };
struct Shared { std::shared_ptr<W> w; };
const VexilBench::Figure a("S move direct 1000 vs msg", 100.0, [] { auto w = std::make_shared<W>(1000);
  auto t = std::make_shared<bool>(false);
  // Both sides flip the same flag, so every move lands away from the previous one, whichever side
  // made it: (5,5) is in the control at index 0, (600,500) in column 28, row 23, index 879.
  return VexilBench::Pair{[w,t]{ *t=!*t; Access::Move(w->pm, *t?CPoint(5,5):CPoint(600,500)); }, [w,t]{ *t=!*t; SendMessageW(w->GetSafeHwnd(), WM_MOUSEMOVE, 0, *t?MAKELPARAM(5,5):MAKELPARAM(600,500)); }}; });
const VexilBench::Figure b("S prepass only 1000 vs WM_NULL plain", 100.0, [] { auto w = std::make_shared<W>(1000);
  return VexilBench::Pair{[w]{ w->pm.OnWindowMessage(WM_NULL, 0, 0); }, [w]{ SendMessageW(w->GetSafeHwnd(), WM_NULL, 0, 0); }}; });
const VexilBench::Figure c("S render frame 10 ctl vs fill_n", 100.0, [] { auto w = std::make_shared<W>(10);
  // The window's DC serves only the Prepare call; rendering uses the DC that Prepare returns.
  HDC wdc = GetDC(w->GetSafeHwnd()); HDC dc = Access::Surf(w->pm).Prepare(wdc, 800, 600); ReleaseDC(w->GetSafeHwnd(), wdc);
  BYTE* bits = Access::Surf(w->pm).GetBits();
  // The reference writes the same buffer, 480,000 pixels of 4 bytes, without GDI.
  return VexilBench::Pair{[w,dc,bits]{ Access::Render(w->pm, dc, bits, CRect(0,0,800,600)); GdiFlush(); }, [bits]{ std::fill_n((DWORD*)bits, 800*600, 0xFE0A0B0Cu); }}; });
const VexilBench::Figure d("S render 1000 vs 10", 100.0, [] { auto w = std::make_shared<W>(1000); auto w2 = std::make_shared<W>(10);
  HDC wdc = GetDC(w->GetSafeHwnd()); HDC dc = Access::Surf(w->pm).Prepare(wdc, 800, 600); ReleaseDC(w->GetSafeHwnd(), wdc);
  HDC wdc2 = GetDC(w2->GetSafeHwnd()); HDC dc2 = Access::Surf(w2->pm).Prepare(wdc2, 800, 600); ReleaseDC(w2->GetSafeHwnd(), wdc2);
  BYTE* bits = Access::Surf(w->pm).GetBits(); BYTE* bits2 = Access::Surf(w2->pm).GetBits();
  // Both sides render the full 800x600 area, so the number of controls is what differs.
  return VexilBench::Pair{[w,dc,bits]{ Access::Render(w->pm, dc, bits, CRect(0,0,800,600)); GdiFlush(); }, [w2,dc2,bits2]{ Access::Render(w2->pm, dc2, bits2, CRect(0,0,800,600)); GdiFlush(); }}; });
const VexilBench::Figure e("S one small blit vs Enter/Leave CS", 100.0, [] {
  auto cs = std::make_shared<CRITICAL_SECTION>(); InitializeCriticalSection(cs.get());
  HDC a = CreateCompatibleDC(nullptr); BITMAPINFO bi={}; bi.bmiHeader.biSize=sizeof(bi.bmiHeader); bi.bmiHeader.biWidth=800; bi.bmiHeader.biHeight=600; bi.bmiHeader.biPlanes=1; bi.bmiHeader.biBitCount=32; void* p; HBITMAP hb=CreateDIBSection(a,&bi,DIB_RGB_COLORS,&p,nullptr,0); SelectObject(a,hb);
  // The small bitmap must be created from a after its DIB is selected: a fresh memory DC holds a
  // monochrome bitmap, and a compatible one would be monochrome too.
  HDC m = CreateCompatibleDC(a); HBITMAP mb = CreateCompatibleBitmap(a, 21, 21); SelectObject(m, mb);
  return VexilBench::Pair{[a,m]{ BitBlt(a, 100, 100, 21, 21, m, 0, 0, SRCCOPY); }, [cs]{ EnterCriticalSection(cs.get()); LeaveCriticalSection(cs.get()); }}; });
const VexilBench::Figure f("S KillTimer vs GetFocus", 100.0, [] { auto w = std::make_shared<W>(1);
  return VexilBench::Pair{[w]{ KillTimer(w->GetSafeHwnd(), 6553); }, [w]{ GetFocus(); }}; });
}
namespace {
const VexilBench::Figure g("S Invalidate+Begin/EndPaint vs GetDC/Rel", 100.0, [] { auto w = std::make_shared<W>(1);
  // BeginPaint empties the update region, so every call has to invalidate again first.
  return VexilBench::Pair{[w]{ InvalidateRect(w->GetSafeHwnd(), nullptr, FALSE); PAINTSTRUCT ps; BeginPaint(w->GetSafeHwnd(), &ps); EndPaint(w->GetSafeHwnd(), &ps);}, [w]{ HDC dc = GetDC(w->GetSafeHwnd()); ReleaseDC(w->GetSafeHwnd(), dc); }}; });
const VexilBench::Figure h2("S InvalidateRect vs SaveDC/RestoreDC", 100.0, [] { auto w = std::make_shared<W>(1);
  HDC wdc = GetDC(w->GetSafeHwnd()); HDC dc = Access::Surf(w->pm).Prepare(wdc, 800, 600); ReleaseDC(w->GetSafeHwnd(), wdc);
  return VexilBench::Pair{[w]{ InvalidateRect(w->GetSafeHwnd(), nullptr, FALSE); }, [dc]{ int s = SaveDC(dc); RestoreDC(dc, s); }}; });
const VexilBench::Figure h3("S GetUpdateRect vs GetClientRect", 100.0, [] { auto w = std::make_shared<W>(1);
  InvalidateRect(w->GetSafeHwnd(), nullptr, FALSE);
  // FALSE asks for no erasing, and the query leaves the update region as the set-up made it.
  return VexilBench::Pair{[w]{ RECT r; GetUpdateRect(w->GetSafeHwnd(), &r, FALSE); }, [w]{ RECT r; GetClientRect(w->GetSafeHwnd(), &r); }}; });
}
namespace {
// m_init is set before the constructor's body calls Create, because OnInitDialog reads it to
// decide whether the manager takes part.
class W0 : public DUI::MWindow { public:
  explicit W0(bool init) : m_init(init) { Create(nullptr, L"s", WS_POPUP|WS_VISIBLE, 0, CRect(0,0,800,600)); }
  // The window goes while pm and these overrides still exist, so its destroy message can reach the
  // manager.
  ~W0() override { ::DestroyWindow(m_hWnd); }
  BOOL OnInitDialog() override { if (m_init) pm.Init(m_hWnd, this); return TRUE; }
  LRESULT OnWindowMessage(UINT m, WPARAM w, LPARAM l) override { if (pm.IsInitialized()) if (LRESULT r = pm.OnWindowMessage(m,w,l)) return r; return DefWindowProcW(m_hWnd,m,w,l);}
  void OnDestroyMessage(HWND h) override { pm.OnDestroyMessage(h); }
  bool m_init; DUI::PaintManager pm; };
const VexilBench::Figure i1("S window+Init vs window", 100.0, [] {
  return VexilBench::Pair{[]{ W0 w(true); }, []{ W0 w(false); }}; });
const VexilBench::Figure i2("S 100 ctl window vs window", 100.0, [] {
  // W declares no destructor, so its window is destroyed explicitly here; W0 does that in its own.
  return VexilBench::Pair{[]{ W w(100); ::DestroyWindow(w.GetSafeHwnd()); }, []{ W0 w(false); }}; });
const VexilBench::Figure i3("S AddTempFont vs AddGDITempFont", 100.0, [] {
  auto w = std::make_shared<W0>(false);
  // Clearing within each call keeps fonts from piling up over repetitions, and both sides bear its
  // cost.
  return VexilBench::Pair{[w]{ w->pm.AddTempFont(L"X", L"font\\OpenSans-Regular.ttf"); w->pm.ClearTempFont(); }, [w]{ w->pm.AddGDITempFont(106, CString(L"TTF")); w->pm.ClearTempFont(); }}; });
}
