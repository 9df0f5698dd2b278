#include "GalleryDialog.h"

#include "GallerySkins.h"
#include "MArea.h"
#include "MCodes.h"
#include "VexilResources.h"

namespace Gallery {

namespace {

constexpr int kWidth = kWindowWidth;
constexpr int kHeight = kWindowHeight;
constexpr int kCaptionHeight = 56;
constexpr int kRowCount = 40;
constexpr UINT kWelcomeTimer = 0x7A11; // far above the ids the paint manager hands out to controls

enum : UINT {
    kIdHeader = 10,
    kIdMinimize = 11,
    kIdClose = 12,
    kIdPrimary = 101,
    kIdConfirm = 102,
    kIdWarning = 103,
    kIdDisabled = 104,
    kIdBubble = 105,
    kIdStickyBubble = 106,
    kIdAreaFramed = 201,
    kIdAreaFade = 202,
    kIdAreaRound = 203,
    kIdListBack = 204,
    kIdStatusBack = 205,
    kIdPanel = 300,
    kIdFirstRow = 301,
    kIdStatus = 400,
    kIdLabels = 500,
};

const Gdiplus::Color kSectionColor(255, 0x5A, 0x66, 0x80);
const Gdiplus::Color kTextColor(255, 0x2A, 0x33, 0x45);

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
    default:
        return L"notification";
    }
}

} // namespace

GalleryDialog::GalleryDialog() = default;

HWND GalleryDialog::CreateGallery() {
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    return Create(nullptr, L"Vexil Gallery", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_APPWINDOW,
                  CRect(x, y, x + kWidth, y + kHeight));
}

template <class T> T* GalleryDialog::Add(T* control) {
    MDialog::AddControl(control);
    return control;
}

template <class T> T* GalleryDialog::AddArea(T* area) {
    MDialog::AddArea(area);
    return area;
}

void GalleryDialog::InitUI(CRect) {
    // A layered window: the back image's transparent corners round the window off.
    SetLayeredWindow(TRUE);
    LoadBKImage(CString(L"gallery_bk.png"));
    SetBackMode(BACK_MODE_NORMAL, 0); // drawn at its natural size: the skin is made for this window
    SetScrollResID(DUI::kResScrollVertical, DUI::kResScrollHorizontal);
    SetWindowMinSize(kWidth, kHeight);

    CreateShadow(TRUE, false);
    SetShadowImage(L"gallery_shadow.png", CRect(16, 16, 16, 16));
    SetSize(12);
    SetSharpness(16);
    SetDarkness(80);
    SetPosition(0, 4);
    SetShadowColor(0x000000);

    Add(new Header(this, kIdHeader, CRect(0, 0, kWidth, kCaptionHeight), L"Vexil Gallery",
                   L"drawn controls on a layered MDialog"));
    Button* minimize = Add(new Button(this, kIdMinimize, CRect(kWidth - 76, 14, kWidth - 48, 42), L""));
    minimize->SetImage(L"gallery_minimize.png", 4);
    minimize->SetTooltip(L"Minimise");
    Button* close = Add(new Button(this, kIdClose, CRect(kWidth - 44, 14, kWidth - 16, 42), L""));
    close->SetImage(L"gallery_close.png", 4);
    close->SetTooltip(L"Close the gallery");

    BuildButtons();
    BuildAreas();
    BuildFonts();
    BuildList();

    AddArea(new DUI::CRoundArea(this, kIdStatusBack, CRect(1, kHeight - 44, kWidth - 1, kHeight - 43)))
        ->SetColor(Gdiplus::Color(255, 0xD5, 0xDA, 0xE4));
    m_status = Add(new Label(this, kIdStatus, CRect(24, kHeight - 38, kWidth - 24, kHeight - 10),
                             L"Last notification: none yet", L"Open Sans", 13, kSectionColor));
}

void GalleryDialog::BuildButtons() {
    Add(new Label(this, kIdLabels + 1, CRect(24, 72, 400, 96), L"SKINNED BUTTONS", L"Open Sans Semibold", 12,
                  kSectionColor));
    struct ButtonLook {
        UINT id;
        const wchar_t* title;
        const wchar_t* skin;
        const wchar_t* tip;
    };
    const ButtonLook looks[] = {
        {kIdPrimary, L"Primary", L"gallery_button_blue.png", L"Four state frames from one skin strip"},
        {kIdConfirm, L"Confirm", L"gallery_button_green.png", L"Press and release: MNC_PRESSED, MNC_CLICKED"},
        {kIdWarning, L"Warning", L"gallery_button_orange.png", L"A third colour of the same control"},
        {kIdDisabled, L"Disabled", L"gallery_button_blue.png", L"A disabled button shows its fourth frame"},
        {kIdBubble, L"Show bubble", L"gallery_button_green.png", L"A speech bubble that hides after 5 s"},
        {kIdStickyBubble, L"Sticky bubble", L"gallery_button_orange.png",
         L"A bubble that stays until focus moves"},
    };
    for (int i = 0; i < 6; ++i) {
        const int x = 24 + (i % 3) * 132;
        const int y = 100 + (i / 3) * 48;
        Button* button = Add(new Button(this, looks[i].id, CRect(x, y, x + 120, y + 36), looks[i].title));
        button->SetImage(looks[i].skin, 4);
        button->SetTooltip(looks[i].tip);
    }
    GetControl(kIdDisabled)->SetEnabled(FALSE);
}

void GalleryDialog::BuildAreas() {
    Add(new Label(this, kIdLabels + 2, CRect(24, 204, 400, 228), L"AREAS", L"Open Sans Semibold", 12,
                  kSectionColor));
    if (auto* framed =
            static_cast<DUI::CArea*>(CreateArea(L"CArea", kIdAreaFramed, CRect(24, 232, 144, 304)))) {
        framed->SetTransparent(0, 0, RGB(0xFF, 0xFF, 0xFF));
        framed->SetFrame(TRUE, Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), 1);
    }
    if (auto* fade = static_cast<DUI::CArea*>(CreateArea(L"CArea", kIdAreaFade, CRect(156, 232, 276, 304))))
        fade->SetTransparent(0, 95, RGB(0x2D, 0x6C, 0xDF));
    AddArea(new DUI::CRoundArea(this, kIdAreaRound, CRect(288, 232, 408, 304)))
        ->SetColor(Gdiplus::Color(150, 0xF0, 0x7A, 0x22));
    const wchar_t* names[] = {L"CArea, framed", L"CArea, fading", L"CRoundArea, ARGB"};
    for (int i = 0; i < 3; ++i) {
        const int x = 24 + i * 132;
        Add(new Label(this, kIdLabels + 10 + i, CRect(x, 308, x + 120, 328), names[i], L"Open Sans", 12,
                      kTextColor, DT_CENTER));
    }
}

void GalleryDialog::BuildFonts() {
    Add(new Label(this, kIdLabels + 3, CRect(24, 348, 400, 372), L"BUNDLED FONTS", L"Open Sans Semibold", 12,
                  kSectionColor));
    Add(new Label(this, kIdLabels + 20, CRect(24, 376, 424, 400), L"Open Sans: the quick brown fox jumps",
                  L"Open Sans", 15, kTextColor));
    Add(new Label(this, kIdLabels + 21, CRect(24, 402, 424, 426), L"Open Sans Semibold: over the lazy dog",
                  L"Open Sans Semibold", 15, kTextColor));
    Add(new Label(this, kIdLabels + 22, CRect(24, 430, 424, 474), L"Aa Bb Gg 0123 \u00E9\u00E8\u00FC\u00DF",
                  L"Open Sans Semibold", 30, Gdiplus::Color(255, 0x2D, 0x6C, 0xDF)));
}

void GalleryDialog::BuildList() {
    const CRect rcPanel(452, 100, kWidth - 24, 476);
    Add(new Label(this, kIdLabels + 4, CRect(452, 72, kWidth - 24, 96), L"SCROLLING PANEL, 40 CHILDREN",
                  L"Open Sans Semibold", 12, kSectionColor));
    if (auto* back = static_cast<DUI::CArea*>(
            CreateArea(L"CArea", kIdListBack,
                       CRect(rcPanel.left - 1, rcPanel.top - 1, rcPanel.right + 1, rcPanel.bottom + 1)))) {
        back->SetTransparent(0, 0, RGB(0xFF, 0xFF, 0xFF));
        back->SetFrame(TRUE, Gdiplus::Color(255, 0xD5, 0xDA, 0xE4), 1);
    }
    ScrollingPanel* panel = Add(new ScrollingPanel(this, kIdPanel, rcPanel));
    const Gdiplus::Color swatches[] = {
        Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), Gdiplus::Color(255, 0x23, 0x9B, 0x6A),
        Gdiplus::Color(255, 0xF0, 0x7A, 0x22), Gdiplus::Color(255, 0xC2, 0x3B, 0x8A),
        Gdiplus::Color(255, 0x6A, 0x4C, 0xD6), Gdiplus::Color(255, 0x1F, 0xA3, 0xC4),
    };
    const wchar_t* names[] = {L"Azure", L"Jade", L"Amber", L"Orchid", L"Iris", L"Lagoon"};
    for (int i = 0; i < kRowCount; ++i) {
        CString text;
        text.Format(L"Child %02d \u00B7 %s", i + 1, names[i % 6]);
        const int top = rcPanel.top + 4 + i * 34;
        auto* row =
            new Row(panel, kIdFirstRow + i, CRect(rcPanel.left + 4, top, rcPanel.right - 10, top + 32), text,
                    swatches[i % 6]);
        panel->AddControl(row);
    }
    // The extent follows the children; the scroll bar appears because they do not fit. One wheel notch
    // moves the content by about one row.
    panel->SetRect(rcPanel);
    const int overflow = panel->GetVirtualHeight() - rcPanel.Height();
    if (auto* bar = panel->GetScrollVertical(); bar && overflow > 0)
        static_cast<DUI::MScroll*>(bar)->SetScrollSize(0, 34 * panel->GetVirtualHeight() / overflow);
}

BOOL GalleryDialog::OnSize(UINT nType, int cx, int cy) {
    MDialog::OnSize(nType, cx, cy);
    // Only the title band drags the window.
    SetCaptionRect(CRect(0, 0, GetClientRectCache().Width(), kCaptionHeight));
    return 0;
}

void GalleryDialog::ShowBubbleAt(UINT id, const wchar_t* text) {
    AIRBLADDER_TYPE type = id == kIdStickyBubble ? AIRBLADDER_TYPE_STAY : AIRBLADDER_TYPE_DEFAULT;
    SetAirBladderMsg(text, GetAirBladderPoint(GetControl(id), 1), type);
}

void GalleryDialog::ShowWelcomeBubble() {
    // Shortly after the window is shown, once its own activation has settled.
    SetTimer(kWelcomeTimer, 250);
}

void GalleryDialog::OnTimer(UINT id) {
    if (id != kWelcomeTimer)
        return;
    KillTimer(kWelcomeTimer);
    ShowBubbleAt(kIdBubble, L"Welcome! Hover, press and click the buttons.");
}

LONG GalleryDialog::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if (m_status) {
        CString line;
        line.Format(L"Last notification: control %u, code %u (%s), wParam %u, lParam %ld", id, code,
                    CodeName(code), wParam, lParam);
        m_status->SetText(line);
    }
    if (code != DUI::MNC_CLICKED)
        return 0;
    switch (id) {
    case kIdClose:
        DoClose();
        break;
    case kIdMinimize:
        OnMinimize();
        break;
    case kIdBubble:
        ShowBubbleAt(id, L"This bubble hides itself after five seconds.");
        break;
    case kIdStickyBubble:
        ShowBubbleAt(id, L"This one stays until it loses the focus.");
        break;
    default:
        if (id >= kIdPrimary && id <= kIdWarning)
            ShowBubbleAt(id, L"Clicked!");
        break;
    }
    return 0;
}

BOOL GalleryDialog::PostNcDestroy() {
    ::PostQuitMessage(0);
    return 0;
}

} // namespace Gallery
