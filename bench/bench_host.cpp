// The shared 800x600 window of the control benchmarks.
#include "BenchHost.h"

#include <gdiplus.h>

#include <vector>

#include "MRender.h"
#include "Manager.h"

namespace VexilBench {

namespace {

// A control with four solid state frames, rendered once and then copied.
class Filler : public DUI::MControl {
public:
    Filler(DUI::MObject* parent, UINT id, CRect rc) : MControl(parent, id, rc) {}

protected:
    void DrawControl(HDC& hdc, CRect) override {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        // The four frames are drawn side by side into the memory DC only while m_bUpdate is false;
        // otherwise a paint costs just the copy below.
        if (!m_bUpdate) {
            UpdateMemDC(hdc, w * 4, h);
            for (int i = 0; i < 4; ++i) {
                HBRUSH fill = ::CreateSolidBrush(RGB(40 + 50 * i, 90, 160));
                // Each frame is inset by 2 pixels: with w = 80 and h = 60, frame 1 fills x 82 to
                // 158 and y 2 to 58.
                RECT rc = {i * w + 2, 2, (i + 1) * w - 2, h - 2};
                ::FillRect(m_hMemDC, &rc, fill);
                ::DeleteObject(fill);
            }
        }
        // The source offset is 0, so the first frame is the one shown.
        DUI::MRender::BitBlt(hdc, m_rect.left, m_rect.top, w, h, m_hMemDC, 0, 0);
    }
};

// Needs GDI+ to be started already; otherwise the size query fails and the result is false, with
// clsid untouched.
bool PngEncoder(CLSID& clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
        return false;
    // The size is in bytes and exceeds count * sizeof(ImageCodecInfo), because the strings that
    // the entries point to are stored in the same buffer.
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

} // namespace

bool WriteBenchSkin(const wchar_t* name, int frameWidth, int frameHeight,
                    std::initializer_list<DWORD> colors) {
    const CString folder = DUI::GetSkinFolder();
    // Relies on the folder ending in a backslash: "app\res\skin\" becomes "app\res\skin", then
    // "app\res". The parent is created first because CreateDirectoryW makes one level only.
    CString parent = folder.Left(folder.GetLength() - 1);
    parent = parent.Left(parent.ReverseFind(L'\\'));
    ::CreateDirectoryW(parent, nullptr);
    ::CreateDirectoryW(folder, nullptr);
    Gdiplus::Bitmap bitmap(frameWidth * static_cast<int>(colors.size()), frameHeight, PixelFormat32bppARGB);
    {
        // The inner block destroys the Graphics object before the bitmap is saved.
        Gdiplus::Graphics g(&bitmap);
        int i = 0;
        for (DWORD color : colors) {
            // Braces are needed: with parentheses this would declare a function instead of a
            // brush.
            Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
            g.FillRectangle(&brush, i++ * frameWidth, 0, frameWidth, frameHeight);
        }
    }
    CLSID png;
    // Directory errors are not checked above; a folder that could not be created shows up here as
    // a failed save, returned as false.
    return PngEncoder(png) && bitmap.Save(folder + name, &png, nullptr) == Gdiplus::Ok;
}

BenchHost::BenchHost(int fillers) : m_face(&m_pm) {
    Create(nullptr, L"bench controls", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, kWidth, kHeight));
    // Ten tiles of 80x60 per row: filler 23 gets row 2, column 3, the rectangle (240, 120, 320,
    // 180) and id 1023. A hundred of them cover 800x600; further ones would fall below that.
    for (int i = 0; i < fillers; ++i) {
        const int row = i / 10, column = i % 10;
        m_pm.AddControl(
            new Filler(&m_face, 1000 + i, CRect(column * 80, row * 60, column * 80 + 80, row * 60 + 60)));
    }
}

BenchHost::~BenchHost() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

BOOL BenchHost::OnInitDialog() {
    m_pm.Init(m_hWnd, this);
    return TRUE;
}

LRESULT BenchHost::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_pm.IsInitialized()) {
        if (LRESULT result = m_pm.OnWindowMessage(msg, wParam, lParam))
            return result;
    }
    return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

void BenchHost::OnDestroyMessage(HWND hWnd) {
    m_pm.OnDestroyMessage(hWnd);
}

// Repaints the full area at once; validating afterwards leaves no WM_PAINT pending that would
// repeat the work later.
void BenchHost::Repaint() {
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    m_pm.PaintWindow(CRect(0, 0, kWidth, kHeight));
    ::ValidateRect(m_hWnd, nullptr);
    ::GdiFlush();
}

void BenchHost::PaintDirty() {
    RECT dirty = {0, 0, 0, 0};
    // Returns zero when nothing is invalid, and then no paint happens. Separate invalid areas come
    // back as one bounding rectangle, so the space between them is painted too.
    if (::GetUpdateRect(m_hWnd, &dirty, FALSE))
        m_pm.PaintWindow(CRect(dirty));
    ::ValidateRect(m_hWnd, nullptr);
    ::GdiFlush();
}

} // namespace VexilBench

namespace VexilBench {

namespace {

struct PaintAccess : DUI::PaintManager {
    static void Paint(DUI::PaintManager& pm, const CRect& rc) { (pm.*(&PaintAccess::PaintWindow))(rc); }
};

} // namespace

// Serves managers outside BenchHost; it does not touch the window's update region itself, so the
// caller has to deal with that.
void PaintManagerNow(DUI::PaintManager& pm, const CRect& rc) {
    PaintAccess::Paint(pm, rc);
    ::GdiFlush();
}

NativeListBox::NativeListBox(int w, int h) {
    m_parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    // Without LBS_SORT the rows are appended in order, so filling includes no sorting cost.
    m_box = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, w, h,
                              m_parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// Destroying the parent destroys its child list box as well.
NativeListBox::~NativeListBox() {
    if (m_parent)
        ::DestroyWindow(m_parent);
}

// Rows are added to those already present, so call Reset for a fresh start. The list box keeps its
// own copy of each string, which lets the local buffer be reused; i = 42 gives "Row 000042".
void NativeListBox::Fill(int rows) {
    for (int i = 0; i < rows; ++i) {
        wchar_t text[32];
        wsprintfW(text, L"Row %06d", i);
        ::SendMessageW(m_box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
}

int NativeListBox::Count() const {
    return static_cast<int>(::SendMessageW(m_box, LB_GETCOUNT, 0, 0));
}

void NativeListBox::Reset() {
    ::SendMessageW(m_box, LB_RESETCONTENT, 0, 0);
}

// Discards pending paints without drawing them; parent and box have separate update regions, so
// both are validated.
void NativeListBox::Drain() {
    ::ValidateRect(m_parent, nullptr);
    ::ValidateRect(m_box, nullptr);
}

} // namespace VexilBench
