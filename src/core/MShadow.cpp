#include "MShadow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "GdiHandles.h"
#include "MRender.h"
#include "NineGrid.h"
#include "Manager.h"
#include "PaintManager.h"

namespace DUI {

namespace {

const wchar_t kShadowClass[] = L"ShadowWnd";

enum : BYTE {
    kCreated = 1,       // the shadow window has been made
    kShown = 2,         // the shadow window is visible
    kParentVisible = 4, // the shadowed window is visible
};

const int kLimit = 35; // the largest size, sharpness and offset

// A span of columns [first, last); empty when first >= last.
struct Span {
    int first;
    int last;
};

} // namespace

int MShadow::s_bHasInit = FALSE;

MShadow::MShadow()
    : m_pManager(nullptr), m_hWnd(nullptr), m_pfnParentProc(nullptr), m_nStatus(0), m_bImageMode(FALSE),
      m_bShow(FALSE), m_bDisabled(FALSE), m_pImage(nullptr), m_nImageWidth(0), m_nImageHeight(0),
      m_nDarkness(150), m_nSharpness(5), m_nSize(0), m_nxOffset(5), m_nyOffset(5), m_szLast(0),
      m_bUpdatePending(FALSE), m_clrShadow(0), m_uImageID(0), m_rcCorner{0, 0, 0, 0},
      m_pfnBitmapObserver(nullptr), m_pBitmapObserverContext(nullptr) {}

// A shadow that goes before its window would leave the window's procedure calling into freed memory: the
// window is handed back to its own procedure (when nothing subclassed it after us) and loses its shadow.
MShadow::~MShadow() {
    if (m_pfnParentProc)
        ForgetParent();
    DestroyShadowWindow();
    delete m_pImage;
}

// Unhooks every window this shadow follows. Only called while hooked (the map outlives every hooked
// window: entries go at WM_NCDESTROY).
void MShadow::ForgetParent() {
    auto& map = GetShadowMap();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second != this) {
            ++it;
            continue;
        }
        HWND hParent = it->first;
        if (::IsWindow(hParent) && m_pfnParentProc &&
            ::GetWindowLongPtrW(hParent, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MShadow::ParentProc))
            ::SetWindowLongPtrW(hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnParentProc));
        it = map.erase(it);
    }
    m_pfnParentProc = nullptr;
}

BOOL MShadow::Initialize(HINSTANCE hInstance, bool bForce) {
    if (s_bHasInit && !bForce)
        return FALSE;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kShadowClass;
    ::RegisterClassExW(&wc); // a class registered before stays as it is
    s_bHasInit = TRUE;
    return TRUE;
}

std::map<HWND, MShadow*>& MShadow::GetShadowMap() {
    // Initialised once, thread-safe, and never destroyed: a shadow taken apart during the process's exit
    // (after this file's statics) still finds its map.
    static std::map<HWND, MShadow*>* shadows = new std::map<HWND, MShadow*>;
    return *shadows;
}

// ---- the shadow window ----

BYTE MShadow::StatusFromStyle(HWND hParent) {
    const LONG style = ::GetWindowLongW(hParent, GWL_STYLE);
    if (!(style & WS_VISIBLE))
        return kCreated;
    if (style & (WS_MINIMIZE | WS_MAXIMIZE))
        return kCreated | kParentVisible;
    return kCreated | kShown | kParentVisible;
}

HWND MShadow::ShadowedWindow() const {
    return m_hWnd ? ::GetWindow(m_hWnd, GW_OWNER) : nullptr;
}

void MShadow::DestroyShadowWindow() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

void MShadow::Create(PaintManager* pManager) {
    if (!m_bShow || !pManager)
        return;
    HWND hParent = pManager->GetPaintWnd();
    if (!hParent || !::IsWindow(hParent))
        return;

    // The window's procedure is subclassed once, whatever the number of Create calls: a window already in
    // the map has ParentProc in its chain, and subclassing it again would make the chain call itself.
    auto& map = GetShadowMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second != this || it->first == hParent)
            continue;
        // This shadow still follows another window: hand that one back to its own procedure first.
        if (::IsWindow(it->first)) {
            if (::GetWindowLongPtrW(it->first, GWLP_WNDPROC) !=
                reinterpret_cast<LONG_PTR>(&MShadow::ParentProc))
                return; // something subclassed it after us: it must keep reaching this shadow
            ::SetWindowLongPtrW(it->first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnParentProc));
        }
        map.erase(it);
        m_pfnParentProc = nullptr;
        break;
    }
    DestroyShadowWindow();
    WNDPROC pfnSaved = nullptr;
    const auto found = map.find(hParent);
    if (found != map.end()) {
        MShadow* previous = found->second;
        pfnSaved = previous->m_pfnParentProc;
        if (previous != this) {
            previous->DestroyShadowWindow();
            previous->m_nStatus = 0;
            previous->m_pfnParentProc = nullptr;
        }
    }

    m_pManager = pManager;
    map[hParent] = this;

    const LONG style = ::GetWindowLongW(hParent, GWL_STYLE);
    m_hWnd = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT, kShadowClass, nullptr,
                               WS_POPUP | WS_BORDER | WS_SYSMENU | (style & WS_DLGFRAME), CW_USEDEFAULT, 0, 0,
                               0, hParent, nullptr, Manager::m_hInstance, nullptr);
    m_nStatus = StatusFromStyle(hParent);
    if (m_nStatus & kShown) {
        if (m_hWnd)
            ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        Update(hParent);
    }

    if (pfnSaved) {
        m_pfnParentProc = pfnSaved;
        return;
    }
    m_pfnParentProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MShadow::ParentProc)));
    if (!m_pfnParentProc ||
        ::GetWindowLongPtrW(hParent, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&MShadow::ParentProc)) {
        // Not subclassed: no WM_NCDESTROY will remove the entry, so it must not stay.
        map.erase(hParent);
        m_pfnParentProc = nullptr;
    }
}

void MShadow::DisableShadow(BOOL bDisable) {
    m_bDisabled = bDisable;
    if (!m_hWnd)
        return;
    if (bDisable) {
        ::ShowWindow(m_hWnd, SW_HIDE);
        return;
    }
    HWND hParent = ShadowedWindow();
    m_nStatus = StatusFromStyle(hParent);
    if (m_nStatus & kShown) {
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        Update(hParent);
    }
}

// ---- following the shadowed window ----

POINT MShadow::PlacementOf(const RECT& rcParent) const {
    if (m_bImageMode)
        return POINT{rcParent.left - m_rcCorner.left, rcParent.top - m_rcCorner.top};
    return POINT{rcParent.left + m_nxOffset - m_nSize, rcParent.top + m_nyOffset - m_nSize};
}

void MShadow::FollowParent(HWND hParent) {
    if (!m_hWnd)
        return;
    RECT rc;
    if (!::GetWindowRect(hParent, &rc))
        return;
    const POINT pt = PlacementOf(rc);
    ::SetWindowPos(m_hWnd, hParent, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK MShadow::ParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    auto& map = GetShadowMap();
    const auto it = map.find(hWnd);
    if (it == map.end())
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    MShadow* self = it->second;
    const WNDPROC pfnNext = self->m_pfnParentProc;

    if (uMsg == WM_NCDESTROY) {
        // Also for a disabled shadow: the handle may be reused by a new window. The procedure below may
        // delete the object (a window deleted with its window), so nothing of it is touched after the call.
        map.erase(it);
        self->DestroyShadowWindow();
        self->m_nStatus = 0;
        self->m_pfnParentProc = nullptr;
    } else if (!self->m_bDisabled) {
        self->OnParentMessage(hWnd, uMsg, wParam, lParam);
    }
    if (!pfnNext)
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    return ::CallWindowProcW(pfnNext, hWnd, uMsg, wParam, lParam);
}

void MShadow::OnParentMessage(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_DESTROY:
        DestroyShadowWindow();
        m_nStatus = 0;
        break;
    case WM_MOVE:
        if (m_nStatus & kShown)
            FollowParent(hParent);
        break;
    case WM_SIZE:
        if (!(m_nStatus & kCreated))
            break;
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXIMIZED) {
            if (m_hWnd)
                ::ShowWindow(m_hWnd, SW_HIDE);
            m_nStatus &= ~kShown;
        } else if (m_nStatus & kParentVisible) {
            // Shown first, so that the redraw below is not skipped as for a hidden shadow.
            if (!(m_nStatus & kShown)) {
                if (m_hWnd)
                    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
                m_nStatus |= kShown;
            }
            if (LOWORD(lParam) > LOWORD(m_szLast) || HIWORD(lParam) > HIWORD(m_szLast))
                m_bUpdatePending = TRUE; // the window paints its new area first
            else
                Update(hParent);
        }
        m_szLast = static_cast<LPARAM>(MAKELONG(LOWORD(lParam), HIWORD(lParam)));
        break;
    case WM_PAINT:
        if (m_bUpdatePending) {
            Update(hParent);
            m_bUpdatePending = FALSE;
        }
        break;
    case WM_SHOWWINDOW:
        if (!(m_nStatus & kCreated))
            break;
        if (!wParam) {
            if (m_hWnd)
                ::ShowWindow(m_hWnd, SW_HIDE);
            m_nStatus &= ~(kShown | kParentVisible);
        } else if (!(m_nStatus & kParentVisible)) {
            m_bUpdatePending = TRUE;
            if (m_hWnd)
                ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
            m_nStatus |= kShown | kParentVisible;
        }
        break;
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, hParent, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
        break;
    case WM_WINDOWPOSCHANGED:
        FollowParent(hParent);
        break;
    case WM_EXITSIZEMOVE:
        if (m_nStatus & kShown)
            Update(hParent);
        break;
    default:
        break;
    }
}

// ---- drawing ----

DWORD MShadow::PreMultiply(DWORD clr, BYTE nAlpha) {
    const DWORD red = ((clr >> 16) & 0xFF) * nAlpha / 255;
    const DWORD green = ((clr >> 8) & 0xFF) * nAlpha / 255;
    const DWORD blue = (clr & 0xFF) * nAlpha / 255;
    return (red << 16) | (green << 8) | blue;
}

void MShadow::Update(HWND hParent) {
    if (!m_bShow || !(m_nStatus & kShown) || !m_hWnd)
        return;
    RECT rc;
    if (!::GetWindowRect(hParent, &rc))
        return;
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;

    int extraWidth = 0;
    int extraHeight = 0;
    if (m_bImageMode) {
        if (m_strImage.IsEmpty() && m_uImageID == 0)
            return;
        extraWidth = m_rcCorner.left + m_rcCorner.right;
        extraHeight = m_rcCorner.top + m_rcCorner.bottom;
    } else {
        if (m_nSize == 0)
            return;
        extraWidth = extraHeight = 2 * m_nSize;
    }
    const int cx = width + extraWidth;
    const int cy = height + extraHeight;
    if (cx <= 0 || cy <= 0)
        return;

    MemoryDC surface(nullptr, cx, cy, MemoryDC::Argb32);
    if (!surface || !surface.bits())
        return;
    ::GdiFlush();
    auto* bits = reinterpret_cast<UINT32*>(surface.bits());
    std::memset(bits, 0, static_cast<size_t>(cx) * cy * sizeof(UINT32));

    if (m_bImageMode) {
        // Without an image (a resource that did not load) the shadow stays transparent.
        if (m_pImage) {
            // GDI+ writes the premultiplied pixels straight into the section, bottom row last in memory.
            Gdiplus::Bitmap target(cx, cy, -cx * 4, PixelFormat32bppPARGB,
                                   reinterpret_cast<BYTE*>(bits + static_cast<size_t>(cy - 1) * cx));
            Gdiplus::Graphics g(&target);
            // A shadow image is usually clear in the middle, where its window covers it. A scaled GDI+ draw
            // of that piece, nearly the window's size, costs many times the rest of the shadow (most of a
            // second for a large window under Wine) and changes no pixel: it is left out.
            const CRect whole(0, 0, cx, cy);
            const CRect centre(m_rcCorner.left, m_rcCorner.top, m_nImageWidth - m_rcCorner.right,
                               m_nImageHeight - m_rcCorner.bottom);
            if (IsClearImageRect(m_pImage, centre))
                DrawImageFrameBorder(g, m_pImage, whole, 0, 0, m_nImageWidth, m_nImageHeight, m_rcCorner.left,
                                     m_rcCorner.top, m_rcCorner.right, m_rcCorner.bottom);
            else
                MRender::DrawImageFrameMID(g, m_pImage, whole, 0, 0, m_nImageWidth, m_nImageHeight,
                                           m_rcCorner.left, m_rcCorner.top, m_rcCorner.right,
                                           m_rcCorner.bottom);
        }
    } else {
        MakeShadow(bits, hParent, &rc);
    }

    POINT ptDst = PlacementOf(rc);
    SIZE size = {cx, cy};
    POINT ptSrc = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::MoveWindow(m_hWnd, ptDst.x, ptDst.y, cx, cy, FALSE);
    if (m_pfnBitmapObserver)
        m_pfnBitmapObserver(m_pBitmapObserverContext, bits, cx, cy);
    ::UpdateLayeredWindow(m_hWnd, nullptr, &ptDst, &size, surface.dc(), &ptSrc, 0, &blend, ULW_ALPHA);
}

void MShadow::MakeShadow(UINT32* pBits, HWND hParent, RECT* rcParent) {
    if (!pBits || !rcParent)
        return;
    const int S = m_nSize;
    const int Sh = m_nSharpness;
    const int D = m_nDarkness;
    const int Xo = m_nxOffset;
    const int Yo = m_nyOffset;
    const int W = rcParent->right - rcParent->left;
    const int H = rcParent->bottom - rcParent->top;
    const int shadW = W + 2 * S;
    const int shadH = H + 2 * S;
    if (W <= 0 || H <= 0 || shadW <= 0 || shadH <= 0)
        return;

    const Span empty = {W, 0};

    // 1. The window's outline, one span per window row.
    std::vector<Span> outline(H, empty);
    {
        ScopedRegion region(::CreateRectRgn(0, 0, 0, 0));
        if (region && ::GetWindowRgn(hParent, region.get()) != ERROR) {
            for (int y = 0; y < H; ++y) {
                int first = 0;
                while (first < W && !::PtInRegion(region.get(), first, y))
                    ++first;
                if (first == W)
                    continue;
                int last = W - 1;
                while (last > first && !::PtInRegion(region.get(), last, y))
                    --last;
                outline[y] = Span{first, last + 1};
            }
        }
    }

    // 2. Spans by shadow row. The table starts at shadow row `base` (below 0 for a negative size, where
    // the window rows reach outside the shadow) and has a sentinel at each end.
    const int base = std::min(0, S);
    const int rows = S >= 0 ? shadH : H;
    std::vector<Span> spans(rows + 2, empty);
    auto spanAt = [&](int r) -> Span& { return spans[r - base + 1]; };
    for (int y = 0; y < H; ++y) {
        if (outline[y].first < outline[y].last)
            spanAt(S + y) = Span{outline[y].first + S, outline[y].last + S};
    }

    // 3. Erosion: a sharper edge than the size leaves shrinks the solid part row by row.
    const int passes = std::max(Sh - S, 0);
    std::vector<Span> next(spans.size(), empty);
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 1; i + 1 < spans.size(); ++i) {
            next[i].first = std::max({spans[i - 1].first, spans[i].first, spans[i + 1].first}) + 1;
            next[i].last = std::min({spans[i - 1].last, spans[i].last, spans[i + 1].last}) - 1;
        }
        std::swap(spans, next);
    }

    // 4. The kernel: solid within Rc, fading to the reach R.
    const int R = std::max(S, Sh);
    const int Rc = std::max(S - Sh, 0);
    const int side = 2 * R + 1;
    const UINT32 solid = (static_cast<UINT32>(D) << 24) | PreMultiply(m_clrShadow, static_cast<BYTE>(D));
    std::vector<UINT32> kernel(static_cast<size_t>(side) * side, 0);
    for (int i = -R; i <= R; ++i) {
        for (int j = -R; j <= R; ++j) {
            const double d = std::sqrt(static_cast<double>(i * i + j * j));
            UINT32 pixel = 0;
            if (d < Rc) {
                pixel = solid;
            } else if (d <= R) {
                const int a = static_cast<int>((1.0 - (d - Rc) / (Sh + 1)) * D);
                const BYTE alpha = static_cast<BYTE>(std::min(std::max(a, 0), 255));
                pixel = (static_cast<UINT32>(alpha) << 24) | PreMultiply(m_clrShadow, alpha);
            }
            kernel[static_cast<size_t>(i + R) * side + (j + R)] = pixel;
        }
    }

    auto row = [&](int r) { return pBits + static_cast<size_t>(shadH - 1 - r) * shadW; };
    auto stamp = [&](int x, int r) {
        const int jFrom = std::max(-R, -x);
        const int jTo = std::min(R, shadW - 1 - x);
        for (int i = -R; i <= R; ++i) {
            const int y = r + i;
            if (y < 0 || y >= shadH)
                continue;
            UINT32* line = row(y);
            const UINT32* k = &kernel[static_cast<size_t>(i + R) * side + R];
            for (int j = jFrom; j <= jTo; ++j)
                line[x + j] = std::max(line[x + j], k[j]);
        }
    };

    // 5. The soft edge along the left and right ends of every row's span.
    for (int r = R; r <= shadH - R - 1; ++r) {
        const Span span = spanAt(r);
        const Span above = spanAt(r - 1);
        const Span below = spanAt(r + 1);
        int x = span.first;
        const int leftEnd = std::min(std::max(above.first, below.first) + 1, span.last);
        for (; x < leftEnd; ++x)
            stamp(x, r);
        for (x = std::max(x, std::min(above.last, below.last) - 1); x < span.last; ++x)
            stamp(x, r);
    }

    // 6. The solid core: the outline moved by the offsets, less the part under the window.
    auto fill = [&](UINT32* line, int from, int to, UINT32 value) {
        from = std::max(from, 0);
        to = std::min(to, shadW);
        for (int x = from; x < to; ++x)
            line[x] = value;
    };
    const int coreFrom = std::max(std::min(R, std::max(S - Yo, 0)), 0);
    const int coreTo = std::min(std::max(shadH - R, std::min(S - Yo + H, shadH)), shadH);
    for (int r = coreFrom; r < coreTo; ++r) {
        const Span span = spanAt(r);
        UINT32* line = row(r);
        const int p = r + Yo - S;
        if (p < 0 || p >= H) {
            fill(line, span.first, span.last, solid);
            continue;
        }
        const int xL = outline[p].first + S - Xo;
        const int xR = outline[p].last + S - Xo;
        fill(line, span.first, std::min(xL, span.last), solid);
        fill(line, std::max(xL, 0), std::min(xR, shadW), 0);
        fill(line, std::max(xR, span.first), span.last, solid);
    }
}

// ---- settings ----

void MShadow::RedrawIfShown() {
    if (m_hWnd && ::IsWindow(m_hWnd) && (m_nStatus & kShown))
        Update(ShadowedWindow());
}

BOOL MShadow::SetSize(int nSize) {
    if (nSize < -kLimit || nSize > kLimit)
        return FALSE;
    m_nSize = static_cast<signed char>(nSize);
    RedrawIfShown();
    return TRUE;
}

BOOL MShadow::SetSharpness(UINT nSharpness) {
    if (nSharpness > static_cast<UINT>(kLimit))
        return FALSE;
    m_nSharpness = static_cast<BYTE>(nSharpness);
    RedrawIfShown();
    return TRUE;
}

BOOL MShadow::SetDarkness(UINT nDarkness) {
    if (nDarkness > 255)
        return FALSE;
    m_nDarkness = static_cast<BYTE>(nDarkness);
    RedrawIfShown();
    return TRUE;
}

BOOL MShadow::SetPosition(int x, int y) {
    if (x < -kLimit || x > kLimit || y < -kLimit || y > kLimit)
        return FALSE;
    m_nxOffset = static_cast<signed char>(x);
    m_nyOffset = static_cast<signed char>(y);
    RedrawIfShown();
    return TRUE;
}

BOOL MShadow::SetColor(DWORD clr) {
    m_clrShadow = clr;
    RedrawIfShown();
    return TRUE;
}

BOOL MShadow::SetShadowCorner(RECT rcCorner) {
    if (rcCorner.left < 0 || rcCorner.top < 0 || rcCorner.right < 0 || rcCorner.bottom < 0)
        return FALSE;
    m_rcCorner = rcCorner;
    RedrawIfShown();
    return TRUE;
}

// The image is taken from the skin folder. A file that does not load leaves the image mode without an
// image (a transparent shadow) and returns FALSE.
BOOL MShadow::SetImage(const wchar_t* path) {
    if (!path)
        return FALSE;
    m_bImageMode = TRUE;
    m_strImage = path;
    delete m_pImage;
    m_pImage = MRender::LoadImageFromFile(GetSkinFolder() + m_strImage);
    m_nImageWidth = m_pImage ? static_cast<int>(m_pImage->GetWidth()) : 0;
    m_nImageHeight = m_pImage ? static_cast<int>(m_pImage->GetHeight()) : 0;
    RedrawIfShown();
    return m_pImage != nullptr;
}

// The PNG resource comes from the application's module. The result is FALSE whether or not it loads.
BOOL MShadow::SetImage(UINT uResID) {
    delete m_pImage;
    m_pImage = nullptr;
    m_bImageMode = TRUE;
    m_uImageID = uResID;
    m_pImage = MRender::LoadImageFromIDResource(uResID, CString(L"PNG"), Manager::m_hInstance);
    m_nImageWidth = m_pImage ? static_cast<int>(m_pImage->GetWidth()) : 0;
    m_nImageHeight = m_pImage ? static_cast<int>(m_pImage->GetHeight()) : 0;
    RedrawIfShown();
    return FALSE;
}

// An image taken from a resource id is not carried over: the other shadow loads the stored path.
BOOL MShadow::CopyShadow(MShadow* pShadow) {
    if (!pShadow)
        return FALSE;
    if (m_bImageMode) {
        pShadow->SetImage(m_strImage);
        pShadow->SetShadowCorner(m_rcCorner);
        pShadow->SetSize(m_nSize);
    } else {
        pShadow->SetSize(m_nSize);
        pShadow->SetSharpness(m_nSharpness);
        pShadow->SetDarkness(m_nDarkness);
        pShadow->SetColor(m_clrShadow);
        pShadow->SetPosition(m_nxOffset, m_nyOffset);
    }
    pShadow->m_bShow = m_bShow;
    return TRUE;
}

} // namespace DUI
