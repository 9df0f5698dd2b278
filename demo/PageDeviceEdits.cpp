// The editable device strips: the DPI stages (click a band to pick the colour stage, press a value to type
// a new one) and the macro event list (double-click a row to rename it).
#include <algorithm>
#include <cwchar>

#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MCodes.h"
#include "MColorButtonEx.h"
#include "MDPIControl.h"
#include "MRecordList.h"

namespace Gallery {

namespace {

enum : UINT { kIdDpi = 1, kIdMacros = 2, kIdStatus = 3, kIdFirstValue = 10 };

const Gdiplus::Color kTextColor(255, 0x2A, 0x33, 0x45);

bool WriteDeviceEditsSkins() {
    // Event icons, two frames per kind (normal, highlighted): keys, delays and the other events.
    const Gdiplus::Color kinds[] = {Gdiplus::Color(255, 0x23, 0x9B, 0x6A), Gdiplus::Color(255, 0x2D, 0x6C, 0xDF),
                                    Gdiplus::Color(255, 0xF0, 0x7A, 0x22), Gdiplus::Color(255, 0xC2, 0x3B, 0x8A)};
    bool ok = WriteStrip(L"gallery_macro_icons.png", 16, 16, 8, [&](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
        Gdiplus::Color c = kinds[i / 2];
        if (i % 2)
            c = Gdiplus::Color(255, 0xFF, 0xFF, 0xFF);
        FillRoundRect(g, c, rc.X + 2, rc.Y + 2, rc.Width - 4, rc.Height - 4, 3);
    });
    ok &= WriteStrip(L"gallery_macro_row.png", 40, 36, 2, [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
        Gdiplus::SolidBrush fill(i ? Gdiplus::Color(255, 0xDC, 0xE6, 0xF8) : Gdiplus::Color(255, 0xFF, 0xFF, 0xFF));
        g.FillRectangle(&fill, rc);
        Gdiplus::SolidBrush line(Gdiplus::Color(255, 0xE3, 0xE7, 0xEE));
        g.FillRectangle(&line, rc.X, rc.Y + rc.Height - 1, rc.Width, 1.0f);
    });
    return ok;
}

void BuildDeviceEditsPage(Page& page) {
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 4;
    page.Caption(CRect(x0, y0, x0 + 600, y0 + 24), L"DPICONTROL: FOUR STAGES (BAND: COLOUR STAGE, VALUE: TYPE A NEW ONE)");
    auto* dpi = new DUI::DPIControl(page.panel, kIdDpi, CRect(x0, y0 + 30, x0 + 510, y0 + 120));
    page.panel->AddControl(dpi);
    dpi->SetFontWidth(14);
    const int stages[][2] = {{400, RGB(0xE0, 0x3C, 0x31)}, {800, RGB(0x2D, 0x9C, 0x55)},
                             {1600, RGB(0x2D, 0x6C, 0xDF)}, {3200, RGB(0xF0, 0xB4, 0x22)}};
    for (const auto& stage : stages)
        dpi->AddItem(stage[0], stage[1]);
    page.Note(CRect(x0 + 520, y0 + 60, x0 + 700, y0 + 84), L"DPIControl");

    // The selected stage's colour as three value buttons, one group: click one, then type its value.
    page.Caption(CRect(x0 + 520, y0 + 140, page.area.right - 8, y0 + 164), L"COLORBUTTONEX: THE STAGE'S COLOUR");
    const wchar_t* channels[] = {L"Red", L"Green", L"Blue"};
    const Gdiplus::Color bars[] = {Gdiplus::Color(255, 0xE0, 0x3C, 0x31), Gdiplus::Color(255, 0x2D, 0x9C, 0x55),
                                   Gdiplus::Color(255, 0x2D, 0x6C, 0xDF)};
    const int values[] = {0xE0, 0x3C, 0x31};
    DUI::ColorButtonEx* valueButtons[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int y = y0 + 170 + i * 44;
        wchar_t text[8];
        swprintf(text, 8, L"%d", values[i]);
        auto* button = new DUI::ColorButtonEx(page.panel, kIdFirstValue + i, CRect(x0 + 520, y, x0 + 640, y + 32), text);
        page.panel->AddControl(button);
        button->SetColor(bars[i]);
        button->SetFontWidth(14);
        button->SetShowEdit(TRUE);
        button->SetGroupName(L"stage colour");
        valueButtons[i] = button;
        page.Note(CRect(x0 + 650, y, x0 + 800, y + 32), channels[i]);
    }
    valueButtons[0]->SetCheck(TRUE);
    page.Note(CRect(x0 + 520, y0 + 302, x0 + 800, y0 + 326), L"ColorButtonEx (grouped, editable)");

    page.Caption(CRect(x0, y0 + 140, x0 + 600, y0 + 164), L"CRECORDLIST: A RECORDED MACRO (DOUBLE-CLICK A ROW TO RENAME IT)");
    auto* macros = new DUI::CRecordList(page.panel, kIdMacros, CRect(x0, y0 + 170, x0 + 420, y0 + 470));
    page.panel->AddControl(macros);
    macros->SetFont(L"Open Sans", 13, Gdiplus::FontStyleRegular);
    macros->SetTextColor(kTextColor);
    macros->SetImage(L"gallery_macro_icons.png", 8);
    macros->SetItemImage(L"gallery_macro_row.png", 2);
    macros->EnableShowEdit(TRUE);
    const wchar_t* keys[] = {L"Ctrl", L"C", L"Alt", L"Tab", L"Left button", L"Right button", L"A", L"Enter"};
    int stamp = 0;
    for (int i = 0; i < 8; ++i) {
        CString down, up;
        down.Format(L"%s down", keys[i]);
        up.Format(L"%s up", keys[i]);
        const int kind = i == 4 || i == 5 ? 4 : 2; // mouse buttons, keys
        macros->AddString(down, kind, 65 + i, stamp += 12);
        macros->AddString(L"Delay 50 ms", 1, 0, 50);
        macros->AddString(up, kind + 1, 65 + i, stamp += 12);
    }
    macros->SetRect(CRect(x0, y0 + 170, x0 + 420, y0 + 470)); // places the icons
    macros->SetTimeStampSelect(-1);
    page.Note(CRect(x0 + 430, y0 + 170, x0 + 600, y0 + 194), L"CRecordList");

    auto* status = new Label(page.panel, kIdStatus, CRect(x0 + 430, y0 + 200, page.area.right - 8, y0 + 224),
                             L"", L"Open Sans", 13, kTextColor);
    page.panel->AddControl(status);
    page.onMessage = [dpi, macros, status, valueButtons](UINT id, UINT code, UINT, LONG lParam) {
        CString line;
        if (id >= kIdFirstValue && id < kIdFirstValue + 3 && code == DUI::MNC_EDITCLOSED) {
            DUI::ColorButtonEx* button = valueButtons[id - kIdFirstValue];
            const int value = std::min(std::max(button->GetValue(), 0), 255);
            int color = dpi->GetDPIColorValue(dpi->GetSelectItem());
            const int shift = 8 * static_cast<int>(id - kIdFirstValue);
            color = (color & ~(0xFF << shift)) | (value << shift);
            dpi->SetDPIColorValue(dpi->GetSelectItem(), color);
            line.Format(L"Stage %d colour: %06X", dpi->GetSelectItem() + 1, color);
        } else if (id == kIdDpi && code == DUI::MNC_EDITCLOSED) {
            line.Format(L"DPI stage %d typed: %s", dpi->GetSelectItem() + 1,
                        static_cast<const wchar_t*>(dpi->GetEditText()));
        } else if (id == kIdDpi && (code == DUI::MNC_CLICKED || code == DUI::MNC_PARTCLICKED)) {
            line.Format(L"DPI stage %d selected, colour stage %d", dpi->GetSelectItem() + 1, dpi->GetColorItem() + 1);
        } else if (id == kIdMacros && code == DUI::MNC_EDITCLOSED) {
            // The list leaves the typed text to its application.
            const CString typed = macros->GetEditText();
            CString text;
            int type = 0, key = 0, value = 0;
            macros->GetRecordInfo(lParam, text, type, key, value);
            if (!typed.IsEmpty())
                macros->SetRecordInfo(lParam, typed, type, key, value);
            line.Format(L"Row %d renamed", static_cast<int>(lParam));
        } else {
            return;
        }
        status->SetText(line);
    };
}

} // namespace

static PageRegistration page(L"DPI & macros", 80, &BuildDeviceEditsPage, &WriteDeviceEditsSkins);

} // namespace Gallery
