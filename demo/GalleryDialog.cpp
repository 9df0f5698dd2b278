/*
 * Builds the gallery window, switches between its pages and saves pictures of them as PNG files.
 * InitUI makes a tab button and a panel for each page, lets the page's build function fill the
 * panel, and shows the first page. Notifications from a page's controls go through PagePanel to
 * Deliver, which updates the status line and then calls the observer and the page's own handler;
 * those from another thread are first posted to the window. The dialog's own buttons and tabs
 * report to OnMessage. SaveShots drives ShowPage, pumps messages so that the page settles, and has
 * SavePage render the window off screen.
 */
#include "GalleryDialog.h"

#include <algorithm>
#include <string>

#include "GallerySkins.h"
#include "MArea.h"
#include "MCodes.h"
#include "MScroll.h"
#include "VexilResources.h"

namespace Gallery {

namespace {

constexpr int kWidth = kWindowWidth;
constexpr int kHeight = kWindowHeight;
constexpr int kCaptionHeight = 56;
constexpr int kTabLeft = 16;
constexpr int kTabTop = 72;
constexpr int kTabPitch = 42;
// Pages begin 16 pixels to the right of the tab column, so a wider tab skin moves them along.
constexpr int kPageLeft = kTabLeft + kButtonFrameWidth + 16;
constexpr int kPageTop = 68;
constexpr int kStatusHeight = 44;
constexpr UINT kWelcomeTimer = 0x7A11; // far above the ids the paint manager hands out to controls
// This is 0x8101, inside the WM_APP range that OnWindowMessage offers to the pages. A page must
// not use the same value for a message of its own.
constexpr UINT kPostedNotification = WM_APP + 0x101;

// The tab of page i has id 100 + i and its panel 200 + i, so more than 100 pages would make tab
// ids run into panel ids.
enum : UINT {
    kIdHeader = 10,
    kIdMinimize = 11,
    kIdClose = 12,
    kIdFirstTab = 100,
    kIdFirstPage = 200,
    kIdStatusBack = 20,
    kIdStatus = 21,
};

const Gdiplus::Color kSectionColor(255, 0x5A, 0x66, 0x80);
const Gdiplus::Color kTextColor(255, 0x2A, 0x33, 0x45);

// Codes without a name here get a general word; ShowStatus prints the number beside it, so they
// can still be told apart.
const wchar_t* CodeName(UINT code) {
    switch (code) {
    case DUI::MNC_PRESSED:
        return L"pressed";
    case DUI::MNC_CLICKED:
        return L"clicked";
    case DUI::MNC_DBLCLICKED:
        return L"double-clicked";
    case DUI::MNC_RCLICKED:
        return L"right-clicked";
    case DUI::MNC_POSCHANGED:
        return L"position changed";
    case DUI::MNC_KEYDOWN:
        return L"key down";
    case DUI::MNC_TEXTCHANGED:
        return L"text changed";
    case DUI::MNC_EDITCLOSED:
        return L"edit closed";
    case DUI::MNC_EDITOPENED:
        return L"edit opened";
    default:
        return L"notification";
    }
}

// A notification raised on another thread (the multimedia tick), carried to the window's thread.
struct PostedNotification {
    // Index into m_pages, checked again by Deliver on arrival.
    int page;
    UINT id, code, wParam;
    LONG lParam;
};

bool FindPngEncoder(CLSID* clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
        return false;
    // The size is in bytes and exceeds count * sizeof(ImageCodecInfo), because the strings the
    // entries point to lie in the same block. The buffer must therefore outlive the search.
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        // The class id is copied out, so it stays valid after the buffer is gone. When the search
        // fails, *clsid is left untouched.
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

void PumpFor(DWORD milliseconds) {
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps: a start of
    // 0xFFFFFFF0 and a present value of 0x10 give 32 milliseconds.
    const DWORD start = ::GetTickCount();
    do {
        MSG msg;
        // Bounded by the time too: an animated page keeps a paint pending all the time.
        while (::GetTickCount() - start < milliseconds && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    } while (::GetTickCount() - start < milliseconds);
}

} // namespace

// A page's container: the page's notifications go to the gallery, on the window's thread.
class PagePanel : public DUI::MPanel {
public:
    // The thread that constructs the panel is taken for the window's thread, so panels must be
    // created on the thread that runs the window's messages.
    PagePanel(GalleryDialog* gallery, int index, UINT id, CRect rc)
        : DUI::MPanel(gallery, id, rc, FALSE), m_gallery(gallery), m_index(index),
          m_windowThread(::GetCurrentThreadId()) {}

    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        // On the window's thread the delivery is direct: the page's handler has finished before
        // the control that raised the notification continues.
        if (::GetCurrentThreadId() == m_windowThread) {
            m_gallery->Deliver(m_index, id, code, wParam, lParam);
            return 0;
        }
        // Timer-thread notifications never wait for the window's thread: they are posted to it.
        auto* posted = new PostedNotification{m_index, id, code, wParam, lParam};
        // Once the post succeeds, the message owns the object and OnWindowMessage deletes it. If
        // it fails, for example because the window is gone or its queue is full, the notification
        // is dropped and freed here.
        if (!::PostMessageW(m_gallery->GetSafeHwnd(), kPostedNotification, 0, reinterpret_cast<LPARAM>(posted)))
            delete posted;
        return 0;
    }

private:
    GalleryDialog* m_gallery;
    int m_index;
    DWORD m_windowThread;
};

// Captions and notes all have id 0, so they suit fixed text only: nothing can find one of them by
// its id. The panel member must be set before either is called.
void Page::Caption(const CRect& rc, const wchar_t* text) {
    panel->AddControl(new Label(panel, 0, rc, text, L"Open Sans Semibold", 12, kSectionColor));
}

void Page::Note(const CRect& rc, const wchar_t* text) {
    panel->AddControl(new Label(panel, 0, rc, text, L"Open Sans", 12, kTextColor));
}

GalleryDialog::GalleryDialog() = default;

GalleryDialog::~GalleryDialog() = default;

HWND GalleryDialog::CreateGallery() {
    // Centred on the primary monitor: a window 1000 wide on a screen 1920 wide starts at x = 460.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    // WS_EX_APPWINDOW gives this captionless pop-up its button on the taskbar.
    return Create(nullptr, L"Vexil Gallery", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_APPWINDOW,
                  CRect(x, y, x + kWidth, y + kHeight));
}

// Hands the control back in its own type, so that callers can go on setting it up.
template <class T> T* GalleryDialog::Add(T* control) {
    MDialog::AddControl(control);
    return control;
}

void GalleryDialog::InitUI(CRect) {
    // A layered window: the back image's transparent corners round the window off.
    SetLayeredWindow(TRUE);
    LoadBKImage(CString(L"gallery_bk.png"));
    SetBackMode(BACK_MODE_NORMAL, 0); // drawn at its natural size: the skin is made for this window
    SetScrollResID(DUI::kResScrollVertical, DUI::kResScrollHorizontal);
    // The minimum equals the initial size, since the layout uses fixed coordinates.
    SetWindowMinSize(kWidth, kHeight);
    // One multimedia timer for every animated control of every page; pages register theirs.
    SetMTimer(10);

    CreateShadow(TRUE, false);
    SetShadowImage(L"gallery_shadow.png", CRect(16, 16, 16, 16));
    SetSize(12);
    SetSharpness(16);
    SetDarkness(80);
    SetPosition(0, 4);
    SetShadowColor(0x000000);

    Add(new Header(this, kIdHeader, CRect(0, 0, kWidth, kCaptionHeight), L"Vexil Gallery",
                   L"every control family of the library, drawn on a layered MDialog"));
    Button* minimize = Add(new Button(this, kIdMinimize, CRect(kWidth - 76, 14, kWidth - 48, 42), L""));
    // The strip holds the four frames that Button::CurrentFrame chooses from.
    minimize->SetImage(L"gallery_minimize.png", 4);
    minimize->SetTooltip(L"Minimise");
    Button* close = Add(new Button(this, kIdClose, CRect(kWidth - 44, 14, kWidth - 16, 42), L""));
    close->SetImage(L"gallery_close.png", 4);
    close->SetTooltip(L"Close the gallery");

    const CRect area(kPageLeft, kPageTop, kWidth - 16, kHeight - kStatusHeight - 8);
    std::vector<PageInfo> pages = RegisteredPages();
    if (m_onlyPage) {
        // As a wstring the title is compared by its characters; two wchar_t pointers would be
        // compared by address. If no title matches, no pages remain and ShowPage(0) below returns
        // at once.
        const std::wstring only = m_onlyPage;
        pages.erase(
            std::remove_if(pages.begin(), pages.end(), [&](const PageInfo& p) { return only != p.title; }),
            pages.end());
    }
    // Sized once before any page is built: each build works on an element of this vector, and a
    // later resize could move it.
    m_pages.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        PageSlot& slot = m_pages[i];
        slot.info = pages[i];
        // Tabs are stacked at a fixed pitch: the third one (i = 2) has its top at 72 + 2 * 42 =
        // 156.
        const int top = kTabTop + static_cast<int>(i) * kTabPitch;
        slot.tab = Add(new Button(this, kIdFirstTab + static_cast<UINT>(i),
                                  CRect(kTabLeft, top, kTabLeft + kButtonFrameWidth, top + kButtonFrameHeight),
                                  pages[i].title));
        slot.tab->SetImage(L"gallery_tab.png", 4);
        slot.panel = Add(new PagePanel(this, static_cast<int>(i), kIdFirstPage + static_cast<UINT>(i), area));
        // The page's panel, area and dialog are filled in before build runs, because Caption and
        // Note use the panel straight away.
        slot.page.panel = slot.panel;
        slot.page.area = area;
        slot.page.dialog = this;
        pages[i].build(slot.page);
    }

    // An area one pixel high serves as the line that separates the status text from the page.
    auto* line = new DUI::CRoundArea(this, kIdStatusBack,
                                     CRect(1, kHeight - kStatusHeight, kWidth - 1, kHeight - kStatusHeight + 1));
    line->SetColor(Gdiplus::Color(255, 0xD5, 0xDA, 0xE4));
    AddArea(line);
    // The status label comes after the pages; ShowStatus returns early as long as m_status is
    // null.
    m_status = Add(new Label(this, kIdStatus, CRect(24, kHeight - 38, kWidth - 24, kHeight - 10),
                             L"Last notification: none yet", L"Open Sans", 13, kSectionColor));
    // Comes last, when the panels, tabs and the callbacks set by the builds are in place.
    ShowPage(0);
}

void GalleryDialog::ShowPage(int index) {
    // Choosing the current page again does nothing, so its onShow does not run a second time.
    if (index < 0 || index >= GetPageCount() || index == m_current)
        return;
    // A negative m_current means that no page has been shown yet and there is nothing to hide.
    if (m_current >= 0) {
        m_pages[m_current].panel->SetVisible(FALSE);
        m_pages[m_current].tab->SetImage(L"gallery_tab.png", 4);
    }
    m_current = index;
    PageSlot& slot = m_pages[index];
    slot.tab->SetImage(L"gallery_tab_on.png", 4);
    slot.tab->UpdateControl(TRUE, FALSE);
    slot.panel->SetVisible(TRUE);
    // Called with the panel already visible and m_current already changed, so the callback sees
    // the new state.
    if (slot.page.onShow)
        slot.page.onShow();
    // The check matters: InvalidateRect with a null handle would repaint every window on the
    // desktop.
    if (GetSafeHwnd())
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

BOOL GalleryDialog::OnSize(UINT nType, int cx, int cy) {
    MDialog::OnSize(nType, cx, cy);
    // Only the title band drags the window.
    SetCaptionRect(CRect(0, 0, GetClientRectCache().Width(), kCaptionHeight));
    return 0;
}

void GalleryDialog::ShowWelcomeBubble() {
    // Shortly after the window is shown, once its own activation has settled.
    SetTimer(kWelcomeTimer, 250);
}

void GalleryDialog::OnTimer(UINT id) {
    if (id != kWelcomeTimer)
        return;
    // Window timers repeat. Stopping this one at its first tick makes the welcome appear once.
    KillTimer(kWelcomeTimer);
    // The bubble points at the first tab, which does not exist when no page was kept.
    if (!m_pages.empty())
        SetAirBladderMsg(L"Welcome! Each tab shows one family of controls.",
                         GetAirBladderPoint(m_pages[0].tab, 1), AIRBLADDER_TYPE_DEFAULT);
}

void GalleryDialog::ShowStatus(UINT id, UINT code, UINT wParam, LONG lParam) {
    if (!m_status)
        return;
    CString line;
    line.Format(L"Last notification: control %u, code %u (%s), wParam %u, lParam %ld", id, code, CodeName(code),
                wParam, lParam);
    m_status->SetText(line);
}

void GalleryDialog::Deliver(int page, UINT id, UINT code, UINT wParam, LONG lParam) {
    // The status line changes first, then the observer is told, then the page. The observer thus
    // also sees notifications of pages that have no handler.
    ShowStatus(id, code, wParam, lParam);
    if (m_observer)
        m_observer(page, id, code, wParam, lParam);
    if (page >= 0 && page < GetPageCount() && m_pages[page].page.onMessage)
        m_pages[page].page.onMessage(id, code, wParam, lParam);
}

LONG GalleryDialog::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    ShowStatus(id, code, wParam, lParam);
    // Other codes only appear in the status line. A button's press arrives before its click, and
    // acting on both would run the action twice.
    if (code != DUI::MNC_CLICKED)
        return 0;
    if (id == kIdClose)
        DoClose();
    else if (id == kIdMinimize)
        OnMinimize();
    else if (id >= kIdFirstTab && id < kIdFirstTab + static_cast<UINT>(GetPageCount()))
        ShowPage(static_cast<int>(id - kIdFirstTab));
    return 0;
}

LRESULT GalleryDialog::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Must stay ahead of the range test below, which includes this value: otherwise the pages
    // would be offered the message first, and one that claimed it would keep the object from being
    // delivered and freed.
    if (msg == kPostedNotification) {
        auto* posted = reinterpret_cast<PostedNotification*>(lParam);
        if (posted) {
            Deliver(posted->page, posted->id, posted->code, posted->wParam, posted->lParam);
            delete posted;
        }
        return 0;
    }
    // WM_APP to 0xBFFF is the range Windows leaves to applications. Every page is asked, hidden
    // ones too, until one returns true; unclaimed messages go on to the base class.
    if (msg >= WM_APP && msg <= 0xBFFF) {
        for (PageSlot& slot : m_pages) {
            if (slot.page.onWindowMessage && slot.page.onWindowMessage(msg, wParam, lParam))
                return 0;
        }
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

// Renders whatever the window shows at the moment; index only supplies the file name. The caller
// must make that page current first and pass a valid index. A negative view means a page with a
// single picture.
bool GalleryDialog::SavePage(int index, const wchar_t* folder, int view) {
    CRect rc;
    ::GetClientRect(GetSafeHwnd(), &rc);
    const int cx = rc.Width(), cy = rc.Height();
    if (cx <= 0 || cy <= 0)
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy; // bottom-up, as the paint manager draws
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP dib = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    bool saved = false;
    if (memory && dib && bits) {
        // The old bitmap is kept to be selected back later, because a bitmap still selected into a
        // device context cannot be deleted.
        HGDIOBJ old = ::SelectObject(memory, dib);
        GetPaintManager().RenderFrame(memory, static_cast<BYTE*>(bits), cx, cy, rc);
        ::GdiFlush();
        // At 32 bits per pixel each row is a multiple of four bytes already, so no padding is
        // needed.
        const int stride = cx * 4;
        // In a bottom-up bitmap the top row comes last in memory, and the negative stride walks
        // back from there. At 800 by 600 the stride is 3200 and the top row begins at byte 599 *
        // 3200 = 1,916,800.
        BYTE* firstRow = static_cast<BYTE*>(bits) + static_cast<size_t>(cy - 1) * stride;
        // The bitmap object uses these pixels in place without copying them. It goes out of scope
        // at the end of this block, before the section is deleted.
        Gdiplus::Bitmap picture(cx, cy, -stride, PixelFormat32bppPARGB, firstRow);
        CLSID png;
        wchar_t name[MAX_PATH];
        // File numbers start at 1: index 2 with the title "Tabs" gives 03-Tabs.png, and view 0 of
        // it gives 03-Tabs-1.png.
        if (view < 0)
            _snwprintf(name, MAX_PATH, L"%ls\\%02d-%ls.png", folder, index + 1, m_pages[index].info.title);
        else
            _snwprintf(name, MAX_PATH, L"%ls\\%02d-%ls-%d.png", folder, index + 1, m_pages[index].info.title,
                       view + 1);
        // _snwprintf writes no terminator when the text fills the buffer.
        name[MAX_PATH - 1] = 0;
        // Starts behind the folder and its separator, so only the file name changes: "Lists &
        // Trees" becomes "Lists---Trees". A slash left in a title would be read as a folder.
        for (wchar_t* c = name + wcslen(folder) + 1; *c; ++c) {
            if (*c == L' ' || *c == L'&' || *c == L'/')
                *c = L'-';
        }
        saved = FindPngEncoder(&png) && picture.Save(name, &png, nullptr) == Gdiplus::Ok;
        ::SelectObject(memory, old);
    }
    // Each handle is tested by itself, so a creation that failed half way still releases what was
    // made.
    if (dib)
        ::DeleteObject(dib);
    if (memory)
        ::DeleteDC(memory);
    return saved;
}

bool GalleryDialog::SaveShots(const wchar_t* folder) {
    ::CreateDirectoryW(folder, nullptr);
    // With no pages nothing can be saved, which counts as failure.
    bool ok = GetPageCount() > 0;
    for (int i = 0; i < GetPageCount(); ++i) {
        ShowPage(i);
        PumpFor(400); // let the page lay out, load and animate a little, as a user would see it
        const Page& page = m_pages[i].page;
        // A page needs both a shot count and a showShot callback to get several pictures;
        // otherwise it gets one, without a view number.
        if (page.shots <= 0 || !page.showShot) {
            // SavePage stands on the left of && so that it runs even after an earlier failure: one
            // bad page does not stop the others from being saved.
            ok = SavePage(i, folder, -1) && ok;
            continue;
        }
        for (int view = 0; view < page.shots; ++view) {
            page.showShot(view);
            PumpFor(600); // past a tab slide
            ok = SavePage(i, folder, view) && ok;
        }
    }
    return ok;
}

BOOL GalleryDialog::PostNcDestroy() {
    ::PostQuitMessage(0);
    return 0;
}

} // namespace Gallery
