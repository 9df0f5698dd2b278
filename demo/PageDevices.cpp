// The device controls: three fake devices in the device list (USB, 2.4G receiver, offline) whose battery
// and connection a demo feed changes every second, a charging battery gauge, device tiles, a state badge,
// the report-rate row, a key list and call-outs over a mouse picture.
#include <memory>

#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MCodes.h"
#include "MDeviceList.h"
#include "MDeviceStatus.h"
#include "MKeyPanels.h"
#include "Manager.h"

namespace Gallery {

namespace {

enum : UINT {
    // 1 and 2 are the page panel's own scroll bars, which GetControl finds first.
    kIdDeviceList = 3,
    kIdBattery,
    kIdTileOn,
    kIdTileOff,
    kIdBadge,
    kIdRates,
    kIdKeys,
    kIdCallouts,
    kIdMousePicture,
    kIdFeed,
    kIdStatus,
};

enum : int { kTypeWired = 1, kTypeWireless = 2, kTypeOffline = 3 };

const Gdiplus::Color kNoteColor(255, 0x2A, 0x33, 0x45);

// ---- skins ----

// A top view of a mouse: body, two buttons, the wheel and a side button, in the body colour.
void DrawMouse(Gdiplus::Graphics& g, const Gdiplus::RectF& r, Gdiplus::Color body) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const float w = r.Width * 0.6f;
    const float h = r.Height * 0.9f;
    const float x = r.X + (r.Width - w) / 2;
    const float y = r.Y + (r.Height - h) / 2;
    FillRoundRect(g, body, x, y, w, h, w / 2.2f);
    Gdiplus::Pen seam(Gdiplus::Color(255, 0x20, 0x24, 0x2C), 2.0f);
    g.DrawLine(&seam, x + w / 2, y + 2, x + w / 2, y + h * 0.38f);
    g.DrawLine(&seam, x + 4, y + h * 0.38f, x + w - 4, y + h * 0.38f);
    FillRoundRect(g, Gdiplus::Color(255, 0x30, 0x34, 0x3C), x + w / 2 - w * 0.07f, y + h * 0.12f, w * 0.14f,
                  h * 0.16f, w * 0.06f);
    FillRoundRect(g, Gdiplus::Color(255, 0xFF, 0x50, 0x19), x - 2, y + h * 0.45f, 6, h * 0.12f, 3);
}

bool WriteDevicesSkins() {
    bool ok = true;
    const struct {
        const wchar_t* name;
        Gdiplus::Color body;
    } pictures[] = {{L"gallery_dev_wired.png", Gdiplus::Color(255, 0x3D, 0x6F, 0xD8)},
                    {L"gallery_dev_wireless.png", Gdiplus::Color(255, 0x2E, 0xA8, 0x73)},
                    {L"gallery_dev_offline.png", Gdiplus::Color(255, 0x8A, 0x8F, 0x99)}};
    for (const auto& picture : pictures) {
        const Gdiplus::Color body = picture.body;
        ok &= WriteStrip(picture.name, 160, 200, 1,
                         [body](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) { DrawMouse(g, r, body); });
    }
    ok &= WriteStrip(L"gallery_dev_mouse_top.png", 150, 220, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
        DrawMouse(g, r, Gdiplus::Color(255, 0x4A, 0x50, 0x5C));
    });
    ok &= WriteStrip(L"gallery_dev_tile.png", 64, 64, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
        DrawMouse(g, r, Gdiplus::Color(255, 0x3D, 0x6F, 0xD8));
    });
    // Connection modes: a cable plug, a receiver, nothing.
    ok &= WriteStrip(L"gallery_dev_mode.png", 20, 20, 3, [](Gdiplus::Graphics& g, int frame, const Gdiplus::RectF& r) {
        const Gdiplus::Color ink(255, 0xFF, 0xFF, 0xFF);
        if (frame == 0) {
            FillRoundRect(g, ink, r.X + 6, r.Y + 2, 8, 10, 2);
            Gdiplus::SolidBrush brush(ink);
            g.FillRectangle(&brush, r.X + 9, r.Y + 12, 2.0f, 7.0f);
        } else if (frame == 1) {
            FillRoundRect(g, ink, r.X + 4, r.Y + 6, 12, 8, 2);
        }
    });
    // The battery: a shell 50 x 20, segments 46 x 12 (four of 10 px, 2 px apart from x 4), a charging bolt.
    ok &= WriteStrip(L"gallery_battery_shell.png", 50, 20, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
        Gdiplus::Pen pen(Gdiplus::Color(255, 0x5A, 0x66, 0x80), 2.0f);
        g.DrawRectangle(&pen, r.X + 1, r.Y + 1, 46.0f, 18.0f);
        Gdiplus::SolidBrush nub(Gdiplus::Color(255, 0x5A, 0x66, 0x80));
        g.FillRectangle(&nub, r.X + 47, r.Y + 6, 3.0f, 8.0f);
    });
    ok &= WriteStrip(L"gallery_battery_level.png", 46, 12, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
        Gdiplus::SolidBrush green(Gdiplus::Color(255, 0x2E, 0xB8, 0x6A));
        for (int j = 0; j < 4; ++j)
            g.FillRectangle(&green, r.X + 4 + j * 12, r.Y, 10.0f, 12.0f);
    });
    ok &= WriteStrip(L"gallery_battery_charge.png", 12, 20, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
        Gdiplus::PointF bolt[] = {{r.X + 7, r.Y + 1}, {r.X + 1, r.Y + 11}, {r.X + 6, r.Y + 11},
                                  {r.X + 4, r.Y + 19}, {r.X + 11, r.Y + 8}, {r.X + 6, r.Y + 8}};
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0xF0, 0xB0, 0x20));
        g.FillPolygon(&brush, bolt, 6);
    });
    ok &= WriteStrip(L"gallery_dev_badge.png", 60, 26, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& r) {
        FillRoundRect(g, Gdiplus::Color(255, 0x23, 0x9B, 0x6A), r.X, r.Y, r.Width, r.Height, 12);
    });
    ok &= WriteStrip(L"gallery_dev_keyrows.png", 40, 30, 2, [](Gdiplus::Graphics& g, int frame, const Gdiplus::RectF& r) {
        FillRoundRect(g, frame == 0 ? Gdiplus::Color(255, 0x3A, 0x40, 0x4C) : Gdiplus::Color(255, 0x2D, 0x6C, 0xDF),
                      r.X, r.Y, r.Width, r.Height, 1);
    });
    ok &= WriteStrip(L"gallery_dev_callout.png", 30, 26, 2, [](Gdiplus::Graphics& g, int frame, const Gdiplus::RectF& r) {
        if (frame == 0) {
            FillRoundRect(g, Gdiplus::Color(255, 0xFF, 0xFF, 0xFF), r.X, r.Y, r.Width, r.Height, 6);
            FillRoundRect(g, Gdiplus::Color(255, 0x3A, 0x40, 0x4C), r.X + 1, r.Y + 1, r.Width - 2, r.Height - 2, 5);
        } else {
            FillRoundRect(g, Gdiplus::Color(255, 0xFF, 0x50, 0x19), r.X, r.Y, r.Width, r.Height, 6);
        }
    });
    return ok;
}

// ---- page controls ----

// The mouse picture behind the call-outs.
class Picture : public DUI::MControl {
public:
    Picture(DUI::MObject* parent, UINT id, CRect rc, const wchar_t* file) : DUI::MControl(parent, id, rc) {
        m_image.reset(Gdiplus::Image::FromFile(DUI::GetSkinFolder() + file));
    }

protected:
    void DrawControl(HDC& hdc, CRect) override {
        if (!m_image || m_image->GetLastStatus() != Gdiplus::Ok)
            return;
        Gdiplus::Graphics g(hdc);
        g.DrawImage(m_image.get(), m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height());
    }

private:
    std::unique_ptr<Gdiplus::Image> m_image;
};

// The demo's device feed: on the multimedia tick (once a second) it drains and refills batteries, lets the
// wireless device's gauge charge and toggles the offline device's receiver link now and then, as an
// application's device thread would.
class DemoFeed : public DUI::MControl {
public:
    DemoFeed(DUI::MObject* parent, DUI::CDeviceList* list, DUI::BatteryCtrl* battery)
        : DUI::MControl(parent, kIdFeed, CRect(0, 0, 0, 0)), m_list(list), m_battery(battery) {
        m_bRunTimer = TRUE;
    }

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlTimer() override {
        if (++m_ticks % 100 != 0)
            return FALSE;
        const int second = m_ticks / 100;
        m_level = (m_level + 97) % 101; // down three percent a second, refilled at the bottom
        m_list->SetDeviceBattery(kTypeWired, 0, m_level);
        m_list->SetDeviceBattery(kTypeWireless, 1, 100 - m_level);
        m_battery->SetBatteryInfo(60 + second % 40, 1);
        return TRUE;
    }

private:
    DUI::CDeviceList* m_list;
    DUI::BatteryCtrl* m_battery;
    int m_ticks = 0;
    int m_level = 80;
};

void BuildDeviceList(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 500, y0 + 22), L"CDeviceList: USB, 2.4G AND AN OFFLINE DEVICE (NO CARD)");
    auto* list = new DUI::CDeviceList(page.panel, kIdDeviceList, CRect(x0, y0 + 24, x0 + 500, y0 + 464), TRUE, 1);
    page.panel->AddControl(list);
    const CString skins = DUI::GetSkinFolder();
    list->AddDevice(L"Pro", kTypeWired, skins + L"gallery_dev_wired.png");
    list->AddDevice(L"Air", kTypeWireless, skins + L"gallery_dev_wireless.png");
    list->AddDevice(L"Classic", kTypeOffline, skins + L"gallery_dev_offline.png");
    list->SetDeviceState(kTypeWired, 0, 1);
    list->SetDeviceState(kTypeWireless, 1, 2);
    list->SetDevModeImage(L"gallery_dev_mode.png");
    list->SetBatteryBkg(L"gallery_battery_shell.png");
    list->SetBatteryIcon(L"gallery_battery_level.png", L"gallery_battery_charge.png");

    page.Caption(CRect(x0, y0 + 472, x0 + 500, y0 + 494), L"ReporteCtrl: REPORT RATE");
    auto* rates = new DUI::ReporteCtrl(page.panel, kIdRates, CRect(x0, y0 + 498, x0 + 500, y0 + 532));
    page.panel->AddControl(rates);
    rates->SetFontWidth(14);
    const struct {
        const wchar_t* name;
        int hz;
    } entries[] = {{L"125 Hz", 125}, {L"250 Hz", 250}, {L"500 Hz", 500}, {L"1000 Hz", 1000}};
    for (const auto& entry : entries)
        rates->AddItem(entry.name, entry.hz, 0);
    rates->SetSelectItemValue(1000);
}

void BuildKeys(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 330, y0 + 22), L"MouseCtrl OVER A MOUSE PICTURE");
    const CRect rcMouse(x0, y0 + 24, x0 + 330, y0 + 234);
    page.panel->AddControl(new Picture(page.panel, kIdMousePicture,
                                       CRect(rcMouse.left + 90, rcMouse.top, rcMouse.left + 240, rcMouse.bottom),
                                       L"gallery_dev_mouse_top.png"));
    auto* callouts = new DUI::MouseCtrl(page.panel, kIdCallouts, rcMouse);
    page.panel->AddControl(callouts);
    callouts->SetImage(L"gallery_dev_callout.png", 2);
    callouts->SetFontWidth(12);
    callouts->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    // Points relative to the control: the buttons of the picture, the labels beside it.
    callouts->AddItem(L"Left", 1, 0, CPoint(80, 40), CPoint(140, 40));
    callouts->AddItem(L"Wheel", 3, 1, CPoint(165, 62), CPoint(258, 62));
    callouts->AddItem(L"Right", 2, 1, CPoint(190, 30), CPoint(258, 24));
    callouts->AddItem(L"Side", 4, 0, CPoint(80, 110), CPoint(121, 110));

    page.Caption(CRect(x0, y0 + 242, x0 + 330, y0 + 264), L"MouseKeyCtrl: KEY ASSIGNMENTS");
    auto* keys = new DUI::MouseKeyCtrl(page.panel, kIdKeys, CRect(x0, y0 + 268, x0 + 330, y0 + 388));
    page.panel->AddControl(keys);
    keys->SetImage(L"gallery_dev_keyrows.png", 2);
    keys->SetFontWidth(13);
    keys->AddItem(L"Left", L"Primary click", 1);
    keys->AddItem(L"Right", L"Context menu", 2);
    keys->AddItem(L"Side", L"Browser back (a long description cut with an ellipsis)", 4);
}

DUI::BatteryCtrl* BuildStatus(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 330, y0 + 22), L"CDeviceCtrl, BatteryCtrl, CDeviceState");
    auto* on = new DUI::CDeviceCtrl(page.panel, kIdTileOn, CRect(x0, y0 + 24, x0 + 100, y0 + 124));
    page.panel->AddControl(on);
    on->SetImage(DUI::GetSkinFolder() + L"gallery_dev_tile.png", 1);
    on->SetTitle(L"Connected");
    on->SetFontWidth(12);
    on->SetTextColor(Gdiplus::Color(255, 0x2A, 0x33, 0x45));
    on->SetDeviceStatus(1);
    auto* off = new DUI::CDeviceCtrl(page.panel, kIdTileOff, CRect(x0 + 110, y0 + 24, x0 + 210, y0 + 124));
    page.panel->AddControl(off);
    off->SetImage(DUI::GetSkinFolder() + L"gallery_dev_tile.png", 1);
    off->SetTitle(L"Unplugged");
    off->SetFontWidth(12);

    auto* battery = new DUI::BatteryCtrl(page.panel, kIdBattery, CRect(x0 + 225, y0 + 30, x0 + 300, y0 + 54));
    page.panel->AddControl(battery);
    battery->SetImage(L"gallery_battery_shell.png", 1);
    battery->SetBatteryIcon(L"gallery_battery_level.png", L"gallery_battery_charge.png");
    battery->SetBatteryInfo(60, 1);
    battery->AddMTimer();
    page.Note(CRect(x0 + 225, y0 + 56, x0 + 330, y0 + 74), L"charging");

    auto* badge = new DUI::CDeviceState(page.panel, kIdBadge, CRect(x0 + 225, y0 + 84, x0 + 285, y0 + 110), L"Online");
    page.panel->AddControl(badge);
    badge->SetImage(L"gallery_dev_badge.png", 1);
    badge->SetGDIText(TRUE);
    badge->SetFontWidth(13);
    badge->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    return battery;
}

void BuildDevicesPage(Page& page) {
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 4;
    auto* status = new Label(page.panel, kIdStatus, CRect(x0 + 520, y0 + 536, page.area.right - 8, y0 + 556),
                             L"Click a card, a rate, a key or a call-out", L"Open Sans", 12, kNoteColor);
    BuildDeviceList(page, x0, y0);
    BuildKeys(page, x0 + 520, y0);
    DUI::BatteryCtrl* battery = BuildStatus(page, x0 + 520, y0 + 396);
    page.panel->AddControl(status);

    auto* list = static_cast<DUI::CDeviceList*>(page.panel->GetControl(kIdDeviceList));
    auto* feed = new DemoFeed(page.panel, list, battery);
    page.panel->AddControl(feed);
    feed->AddMTimer();

    DUI::MPanel* panel = page.panel;
    page.onMessage = [panel, status, list](UINT id, UINT code, UINT wParam, LONG) {
        if (code != DUI::MNC_CLICKED)
            return;
        CString text;
        if (id == kIdDeviceList) {
            text.Format(L"Device list: card %d, type %d", list->GetSelectItem(), list->GetSelectDevice());
        } else if (id == kIdRates) {
            auto* rates = static_cast<DUI::ReporteCtrl*>(panel->GetControl(kIdRates));
            text.Format(L"Report rate: %d Hz", rates->GetItemKeyValue(static_cast<int>(wParam)));
        } else if (id == kIdKeys) {
            auto* keys = static_cast<DUI::MouseKeyCtrl*>(panel->GetControl(kIdKeys));
            text.Format(L"Key list: row %d (%s)", static_cast<int>(wParam),
                        static_cast<const wchar_t*>(keys->GetItemKeyName(static_cast<int>(wParam))));
        } else if (id == kIdCallouts) {
            text.Format(L"Call-out %d", static_cast<int>(wParam));
        } else if (id == kIdTileOn) {
            text = L"Device tile clicked";
        } else {
            return;
        }
        status->SetText(text);
    };
}

PageRegistration page(L"Devices", 80, &BuildDevicesPage, &WriteDevicesSkins);

} // namespace

} // namespace Gallery
