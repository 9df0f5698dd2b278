// The framework's own pieces: skinned custom controls, plain areas, the bundled fonts and a scrolling panel.
#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MArea.h"
#include "MCodes.h"
#include "MScroll.h"

namespace Gallery {

namespace {

constexpr int kRowCount = 40;

enum : UINT {
    // 1 and 2 are the page panel's own scroll bars, which GetControl finds first.
    kIdPrimary = 3,
    kIdConfirm,
    kIdWarning,
    kIdDisabled,
    kIdBubble,
    kIdStickyBubble,
    kIdAreaFramed = 10,
    kIdAreaFade = 11,
    kIdAreaRound = 12,
    kIdListBack = 13,
    kIdPanel = 20,
    kIdFirstRow = 100,
};

const Gdiplus::Color kTextColor(255, 0x2A, 0x33, 0x45);

void BuildButtons(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 400, y0 + 24), L"SKINNED CUSTOM CONTROLS");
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
        const int x = x0 + (i % 3) * 132;
        const int y = y0 + 28 + (i / 3) * 48;
        auto* button = new Button(page.panel, looks[i].id, CRect(x, y, x + 120, y + 36), looks[i].title);
        page.panel->AddControl(button);
        button->SetImage(looks[i].skin, 4);
        button->SetTooltip(looks[i].tip);
        if (looks[i].id == kIdDisabled)
            button->SetEnabled(FALSE);
    }
}

void BuildAreas(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 400, y0 + 24), L"AREAS");
    if (auto* framed = static_cast<DUI::CArea*>(
            page.panel->CreateArea(L"CArea", kIdAreaFramed, CRect(x0, y0 + 28, x0 + 120, y0 + 100)))) {
        framed->SetTransparent(0, 0, RGB(0xFF, 0xFF, 0xFF));
        framed->SetFrame(TRUE, Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), 1);
    }
    if (auto* fade = static_cast<DUI::CArea*>(
            page.panel->CreateArea(L"CArea", kIdAreaFade, CRect(x0 + 132, y0 + 28, x0 + 252, y0 + 100))))
        fade->SetTransparent(0, 95, RGB(0x2D, 0x6C, 0xDF));
    if (auto* round = static_cast<DUI::CRoundArea*>(
            page.panel->CreateArea(L"CRoundArea", kIdAreaRound, CRect(x0 + 264, y0 + 28, x0 + 384, y0 + 100))))
        round->SetColor(Gdiplus::Color(150, 0xF0, 0x7A, 0x22));
    const wchar_t* names[] = {L"CArea, framed", L"CArea, fading", L"CRoundArea, ARGB"};
    for (int i = 0; i < 3; ++i) {
        const int x = x0 + i * 132;
        page.panel->AddControl(new Label(page.panel, 0, CRect(x, y0 + 104, x + 120, y0 + 124), names[i],
                                         L"Open Sans", 12, kTextColor, DT_CENTER));
    }
}

void BuildFonts(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 400, y0 + 24), L"BUNDLED FONTS");
    page.panel->AddControl(new Label(page.panel, 0, CRect(x0, y0 + 28, x0 + 400, y0 + 52),
                                     L"Open Sans: the quick brown fox jumps", L"Open Sans", 15, kTextColor));
    page.panel->AddControl(new Label(page.panel, 0, CRect(x0, y0 + 54, x0 + 400, y0 + 78),
                                     L"Open Sans Semibold: over the lazy dog", L"Open Sans Semibold", 15,
                                     kTextColor));
    page.panel->AddControl(new Label(page.panel, 0, CRect(x0, y0 + 82, x0 + 400, y0 + 126),
                                     L"Aa Bb Gg 0123 \u00E9\u00E8\u00FC\u00DF", L"Open Sans Semibold", 30,
                                     Gdiplus::Color(255, 0x2D, 0x6C, 0xDF)));
}

void BuildList(Page& page, const CRect& rcPanel) {
    page.Caption(CRect(rcPanel.left, rcPanel.top - 28, rcPanel.right, rcPanel.top - 4),
                 L"SCROLLING PANEL, 40 CHILDREN");
    if (auto* back = static_cast<DUI::CArea*>(page.panel->CreateArea(
            L"CArea", kIdListBack,
            CRect(rcPanel.left - 1, rcPanel.top - 1, rcPanel.right + 1, rcPanel.bottom + 1)))) {
        back->SetTransparent(0, 0, RGB(0xFF, 0xFF, 0xFF));
        back->SetFrame(TRUE, Gdiplus::Color(255, 0xD5, 0xDA, 0xE4), 1);
    }
    auto* panel = new ScrollingPanel(page.panel, kIdPanel, rcPanel);
    page.panel->AddControl(panel);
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
        panel->AddControl(new Row(panel, kIdFirstRow + i,
                                  CRect(rcPanel.left + 4, top, rcPanel.right - 10, top + 32), text,
                                  swatches[i % 6]));
    }
    // The extent follows the children; the scroll bar appears because they do not fit. One wheel notch
    // moves the content by about one row.
    panel->SetRect(rcPanel);
    const int overflow = panel->GetVirtualHeight() - rcPanel.Height();
    if (auto* bar = panel->GetScrollVertical(); bar && overflow > 0)
        static_cast<DUI::MScroll*>(bar)->SetScrollSize(0, 34 * panel->GetVirtualHeight() / overflow);
}

void BuildCorePage(Page& page) {
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 4;
    BuildButtons(page, x0, y0);
    BuildAreas(page, x0, y0 + 136);
    BuildFonts(page, x0, y0 + 280);
    BuildList(page, CRect(x0 + 440, y0 + 28, page.area.right - 8, page.area.bottom - 8));
    DUI::MDialog* dialog = page.dialog;
    DUI::MPanel* panel = page.panel;
    page.onMessage = [dialog, panel](UINT id, UINT code, UINT, LONG) {
        if (code != DUI::MNC_CLICKED)
            return;
        DUI::MControl* control = panel->GetControl(id);
        if (!control)
            return;
        const wchar_t* text = id == kIdBubble         ? L"This bubble hides itself after five seconds."
                              : id == kIdStickyBubble ? L"This one stays until it loses the focus."
                              : id <= kIdWarning      ? L"Clicked!"
                                                      : nullptr;
        if (text)
            dialog->SetAirBladderMsg(text, dialog->GetAirBladderPoint(control, 1),
                                     id == kIdStickyBubble ? AIRBLADDER_TYPE_STAY : AIRBLADDER_TYPE_DEFAULT);
    };
}

} // namespace

static PageRegistration page(L"Core", 10, &BuildCorePage);

} // namespace Gallery
