/*
 * A panel that keeps device records and paints a card for each online one, with hover and click
 * selection. m_devices owns the records; m_onlineDevices borrows pointers to the online ones and
 * is refilled by GetOnlineDevCount, which DrawControl calls before painting. Hover and selection
 * are indexes into that snapshot, so a changed device state reaches them at the next refill.
 * Painting stores each card's rectangle in its record, and the mouse handlers test against it.
 * m_lock guards the records, the snapshot and both indexes; the class calls its own Repaint after
 * releasing it.
 */
#include "MDeviceList.h"

#include <memory>

#include "DeviceDrawing.h"
#include "ItemPanelItems.h"
#include "Manager.h"
#include "MRender.h"
#include "PaintManager.h"

namespace DUI {

namespace {

// ARGB values: the same near-black, more opaque for the hovered card.
const Gdiplus::Color kCardFill(0x82050505);
const Gdiplus::Color kHoveredCardFill(0xC8050505);
const int kCardHeight = 430;

Gdiplus::RectF BoxF(int x, int y, int w, int h) {
    return Gdiplus::RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                          static_cast<float>(h));
}

// Skips a null picture and an empty target, which GetImageRect returns for a picture without a
// size.
void DrawPicture(Gdiplus::Graphics& g, Gdiplus::Image* picture, const CRect& rc) {
    if (picture && !rc.IsRectEmpty())
        g.DrawImage(picture, rc.left, rc.top, rc.Width(), rc.Height());
}

} // namespace

DeviceItem::~DeviceItem() {
    delete picture;
}

CDeviceList::CDeviceList(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, int)
    : MPanel(pParent, uID, rc, bVisible), m_hoverIndex(-1), m_selectIndex(0), m_cardPitch(200),
      m_batteryBkg(nullptr), m_batteryBkgWidth(0), m_batteryBkgHeight(0), m_batteryLevelIcon(nullptr),
      m_batteryLevelIconWidth(0), m_batteryLevelIconHeight(0), m_batteryChargeIcon(nullptr),
      m_batteryChargeIconWidth(0), m_batteryChargeIconHeight(0), m_modeImage(nullptr), m_modeImageWidth(0),
      m_modeImageHeight(0), m_versionDesc(L"Version"), m_scale(0.8f) {
    InitializeCriticalSection(&m_lock);
}

// Clear still uses m_lock, so the critical section is deleted last. The snapshot is emptied with
// the records because it holds bare pointers to them.
CDeviceList::~CDeviceList() {
    ItemPanelItems<DeviceItem>(m_devices, m_lock).Clear([this] { m_onlineDevices.clear(); });
    delete m_batteryBkg;
    delete m_batteryLevelIcon;
    delete m_batteryChargeIcon;
    delete m_modeImage;
    DeleteCriticalSection(&m_lock);
}

void CDeviceList::Repaint() {
    UpdateControl(TRUE, FALSE);
}

// Picks the record by type alone. The callers in this file ignore the result and repaint even when
// nothing matched.
template <class Change> bool CDeviceList::ChangeFirst(int type, Change change) {
    return ItemPanelItems<DeviceItem>(m_devices, m_lock)
        .SetFirst([type](const DeviceItem& item) { return item.type == type; }, change);
}

// Takes no lock itself: the caller must hold m_lock. The hover and selection indexes are not
// adjusted, so their readers check them against the new size.
int CDeviceList::RebuildOnline() {
    m_onlineDevices.clear();
    for (DeviceItem* item : m_devices) {
        if (item->IsOnline())
            m_onlineDevices.push_back(item);
    }
    return static_cast<int>(m_onlineDevices.size());
}

// ---- records ----

int CDeviceList::AddDevice(CString name, int type, CString picturePath) {
    // The picture is loaded before the list is locked, so other threads do not wait for the file.
    // One that fails to load or has no size is dropped, and the device is added without it.
    auto item = std::make_unique<DeviceItem>();
    item->name = name;
    item->type = type;
    if (!picturePath.IsEmpty()) {
        std::unique_ptr<Gdiplus::Image> picture(MRender::LoadImageFromFileEx(picturePath, 0, 0));
        if (picture && picture->GetLastStatus() == Gdiplus::Ok && picture->GetWidth() > 0 &&
            picture->GetHeight() > 0) {
            item->pictureWidth = static_cast<int>(picture->GetWidth());
            item->pictureHeight = static_cast<int>(picture->GetHeight());
            item->picture = picture.release();
        }
    }
    // The list takes over the raw pointer here; the record enters the online snapshot only at the
    // next rebuild.
    const int index = ItemPanelItems<DeviceItem>(m_devices, m_lock).Append(item.release());
    Repaint();
    return index;
}

void CDeviceList::ClearList() {
    // The bars' own repaint requests go to this list's OnControlUpdate, which takes only the child lock and
    // invalidates: they may be made under the record lock.
    ItemPanelItems<DeviceItem>(m_devices, m_lock).Clear([this] {
        m_onlineDevices.clear();
        // Old indexes would point at whatever devices are added next, so both return to their
        // starting values.
        m_hoverIndex = -1;
        m_selectIndex = 0;
        if (m_pScrollVertical && m_pScrollVertical->IsVisible())
            m_pScrollVertical->SetVisible(FALSE);
        if (m_pScrollHorizontal) {
            m_pScrollHorizontal->SetScrollMaxRange(0);
            m_pScrollHorizontal->SetScrollCurrentPos(0);
        }
    });
    Repaint();
}

int CDeviceList::GetItemCount() {
    return ItemPanelItems<DeviceItem>(m_devices, m_lock).Count();
}

// More than a getter: it refills the snapshot, so a call can change which device an online index
// stands for.
int CDeviceList::GetOnlineDevCount() {
    ScopedLock lock(m_lock);
    return RebuildOnline();
}

int CDeviceList::GetDeviceState(int type) {
    ItemPanelItems<DeviceItem> items(m_devices, m_lock);
    const int index = items.Find([type](const DeviceItem& item) { return item.type == type; });
    // The link states are combined bit by bit: usbState 1 with wirelessState 2 gives 3.
    return items.Get(index, 0,
                     [](const DeviceItem& item) { return item.usbState | item.wirelessState; });
}

void CDeviceList::SetAllDeviceState(int value) {
    ItemPanelItems<DeviceItem>(m_devices, m_lock).ForEachLocked([value](DeviceItem& item, int) {
        item.usbState = value;
        item.wirelessState = value;
    });
    Repaint();
}

void CDeviceList::SetDeviceState(int type, int which, int value) {
    // A value of which other than 0 or 1 leaves the record as it was.
    ChangeFirst(type, [which, value](DeviceItem& item) {
        if (which == 0)
            item.usbState = value;
        else if (which == 1)
            item.wirelessState = value;
    });
    Repaint();
}

void CDeviceList::SetDeviceVersion(int type, int version) {
    ChangeFirst(type, [version](DeviceItem& item) { item.version = version; });
    Repaint();
}

void CDeviceList::SetDeviceBattery(int type, int chargeState, int level) {
    ChangeFirst(type, [chargeState, level](DeviceItem& item) {
        item.chargeState = chargeState;
        item.batteryLevel = level;
    });
    Repaint();
}

// ---- selection ----

void CDeviceList::SetSelectDevice(int type) {
    {
        // Online indexes counted over the records as they are now (the same order as a new snapshot).
        ScopedLock lock(m_lock);
        // With types 5 offline, 7 online and 9 online, asking for 9 stores 1, and asking for 5
        // falls back to 0, the first online record. With nothing online, -1 is stored.
        int online = 0;
        int firstOnline = -1;
        int ofType = -1;
        for (DeviceItem* item : m_devices) {
            if (!item->IsOnline())
                continue;
            if (firstOnline < 0)
                firstOnline = online;
            if (ofType < 0 && item->type == type)
                ofType = online;
            ++online;
        }
        m_selectIndex = ofType >= 0 ? ofType : firstOnline;
    }
    Repaint();
}

int CDeviceList::GetSelectDevice() {
    ScopedLock lock(m_lock);
    // A negative index is reset to 0 for good, whereas one past the end only yields 0 and is kept,
    // so it can become valid again when more devices come online.
    if (m_onlineDevices.empty())
        return 0;
    if (m_selectIndex < 0)
        m_selectIndex = 0;
    if (m_selectIndex >= static_cast<int>(m_onlineDevices.size()))
        return 0;
    return m_onlineDevices[m_selectIndex]->type;
}

// The index refers to the last snapshot, not to the present device states; out of range gives 0.
int CDeviceList::GetItemDeviceType(int onlineIndex) {
    ScopedLock lock(m_lock);
    if (onlineIndex < 0 || onlineIndex >= static_cast<int>(m_onlineDevices.size()))
        return 0;
    return m_onlineDevices[onlineIndex]->type;
}

int CDeviceList::SetSelectItem(int onlineIndex) {
    ScopedLock lock(m_lock);
    // Asks the records themselves, since the snapshot may be older. With nothing online the
    // selection is left alone; otherwise the index is stored without a range check, which
    // GetSelectDevice makes when reading it.
    bool anyOnline = false;
    for (DeviceItem* item : m_devices)
        anyOnline = anyOnline || item->IsOnline();
    if (!anyOnline)
        return 0;
    m_selectIndex = onlineIndex;
    return onlineIndex;
}

void CDeviceList::SetSelectIndex(int step) {
    {
        ScopedLock lock(m_lock);
        const int last = static_cast<int>(m_onlineDevices.size()) - 1;
        // Overshooting lands on the opposite end, whatever the step: with three online, 2 + 1
        // gives 0, 0 - 1 gives 2, and 1 + 5 also gives 0.
        int index = m_selectIndex + step;
        if (index < 0)
            index = last; // -1 with nothing online
        else if (last >= 0 && index > last)
            index = 0;
        m_selectIndex = index;
    }
    Repaint();
}

int CDeviceList::GetSelectItem() {
    ScopedLock lock(m_lock);
    return m_selectIndex;
}

// ---- images and captions ----

int CDeviceList::SetBatteryBkg(CString file) {
    // Loaded before the lock is taken and swapped under it, because the draw methods use the
    // images while holding the same lock.
    Gdiplus::Image* image = LoadSkinImage(file);
    ScopedLock lock(m_lock);
    ReplaceImage(m_batteryBkg, m_batteryBkgWidth, m_batteryBkgHeight, image);
    return 1;
}

int CDeviceList::SetBatteryIcon(CString levelFile, CString chargeFile) {
    Gdiplus::Image* level = LoadSkinImage(levelFile);
    Gdiplus::Image* charge = LoadSkinImage(chargeFile);
    // One lock covers both swaps, so a paint sees the old pair or the new pair, not a mix.
    ScopedLock lock(m_lock);
    ReplaceImage(m_batteryLevelIcon, m_batteryLevelIconWidth, m_batteryLevelIconHeight, level);
    ReplaceImage(m_batteryChargeIcon, m_batteryChargeIconWidth, m_batteryChargeIconHeight, charge);
    return 1;
}

int CDeviceList::SetDevModeImage(CString file) {
    Gdiplus::Image* image = LoadSkinImage(file);
    ScopedLock lock(m_lock);
    ReplaceImage(m_modeImage, m_modeImageWidth, m_modeImageHeight, image);
    // The stored width is a third of the image's: a 60-pixel strip gives 20. The draw methods
    // start at source x 0 and so show the leftmost third.
    m_modeImageWidth /= 3;
    return 1;
}

void CDeviceList::SetVersionDesc(CString text) {
    {
        ScopedLock lock(m_lock);
        m_versionDesc = text;
    }
    Repaint();
}

// Truncates: at the initial scale of 0.8, 12 gives 9. Once DrawDevice1 has set the scale to 1, 12
// stays 12.
int CDeviceList::GetScaleValue(int value) {
    return static_cast<int>(static_cast<float>(value) * m_scale);
}

// Fits the picture into box with its proportions kept, and centres it. A 400 x 200 picture in a
// 100 x 100 box is the wider shape (2 > 1), so it takes the full width, gets height 50 and starts
// 25 below the top. The products are formed in 64 bits so that large sizes do not overflow.
CRect CDeviceList::GetImageRect(int width, int height, CRect box) {
    if (width <= 0 || height <= 0)
        return CRect(0, 0, 0, 0);
    const int boxW = box.Width();
    const int boxH = box.Height();
    int fittedW;
    int fittedH;
    if (static_cast<double>(width) / height > static_cast<double>(boxW) / (boxH != 0 ? boxH : 1)) {
        fittedW = boxW;
        fittedH = static_cast<int>(static_cast<long long>(boxW) * height / width);
    } else {
        fittedH = boxH;
        fittedW = static_cast<int>(static_cast<long long>(boxH) * width / height);
    }
    const int left = box.left + (boxW - fittedW) / 2;
    const int top = box.top + (boxH - fittedH) / 2;
    return CRect(left, top, left + fittedW, top + fittedH);
}

void CDeviceList::DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                                    Gdiplus::Color color) {
    Gdiplus::GraphicsPath path;
    // The outline runs clockwise, each line ending where the next corner's arc begins; GDI+ counts
    // angles clockwise from the right, so 270 is the top. With x 0, w 100 and r 6, the top line
    // runs from 6 to 94 and its arc's box starts at 88. Sides shorter than 2r would make the lines
    // run backwards.
    const float d = 2 * r;
    path.AddLine(x + r, y, x + w - r, y);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddLine(x + w, y + r, x + w, y + h - r);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddLine(x + w - r, y + h, x + r, y + h);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.AddLine(x, y + h - r, x, y + r);
    path.AddArc(x, y, d, d, 180, 90);
    path.CloseFigure();
    Gdiplus::SolidBrush brush(color);
    g.FillPath(&brush, &path);
}

// ---- painting ----

void CDeviceList::DrawControl(HDC& hdc, CRect) {
    DrawRetained(*this, hdc, [this](HDC memory) {
        ::SetBkMode(memory, TRANSPARENT);
        Gdiplus::Graphics g(memory);
        // Must precede the drawing, which reads the snapshot. The lock is free between the two
        // calls, but ClearList empties the snapshot along with the records, so no deleted record
        // is drawn.
        GetOnlineDevCount();
        DrawDevice1(g);
    });
}

void CDeviceList::DrawDevice1(Gdiplus::Graphics& g) {
    m_scale = 1.0f;
    const int W = m_rect.Width();
    const int H = m_rect.Height();
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::FontFamily* family = GetFontFamily(m_strFontName);
    const Gdiplus::Color white(0xFFFFFFFF);

    ScopedLock lock(m_lock);
    const int n = static_cast<int>(m_onlineDevices.size());
    // A single card is 600 wide; several share the width with 20 between them. For W 1200 and n 3,
    // E is (1200 - 90 + 30) / 3 = 380 and x starts at 10, so the cards begin at 10, 410 and 810
    // and the last ends at 1190.
    const int E = n <= 1 ? 600 : (W - 30 * n + 30) / n;
    int x = (W - n * (E + 20) + 20) / 2;
    const int top = (H - kCardHeight) / 2;
    for (int i = 0; i < n; ++i, x += E + 20) {
        DeviceItem& item = *m_onlineDevices[i];
        // Relative to the control's top-left corner; OnControlMouseMove adds the origin. Hit tests
        // therefore follow the last painted layout.
        item.cardRect = CRect(x, top, x + E, top + kCardHeight);
        const CRect& card = item.cardRect;
        // Only hover is marked in this layout; the selected card looks like the others.
        const Gdiplus::Color outline = i == m_hoverIndex ? Manager::m_select_color : kCardFill;
        MRender::DrawRoundRectange(g, static_cast<float>(x), static_cast<float>(top), static_cast<float>(E),
                                   static_cast<float>(kCardHeight), 6.0f, outline, 2.0f, kCardFill);

        // The insets leave 320 of the card's 430 height. In a 380-wide card the box is 280 x 320,
        // so an 800 x 400 picture is drawn at 280 x 140.
        const CRect pictureBox(card.left + 50, card.top + 50, card.right - 50, card.bottom - 60);
        DrawPicture(g, item.picture, GetImageRect(item.pictureWidth, item.pictureHeight, pictureBox));
        if (m_modeImage)
            g.DrawImage(m_modeImage, Gdiplus::RectF(static_cast<float>(card.right - 90),
                                                    static_cast<float>(card.top + 25), 20.0f, 20.0f),
                        0.0f, 0.0f, static_cast<float>(m_modeImageWidth), static_cast<float>(m_modeImageHeight),
                        Gdiplus::UnitPixel);
        // The wired state alone decides here: a record with both states set reads USB.
        DrawBoxText(g, item.usbState >= 1 ? L"USB" : L"2.4G", family, 16.0f, Gdiplus::FontStyleRegular,
                    BoxF(card.right - 65, card.top + 20, 60, 30), Gdiplus::StringAlignmentNear,
                    Gdiplus::StringAlignmentCenter, white);
        // The name box belongs to its card, so that names stay on their cards however many there are.
        DrawBoxText(g, item.name, family, 25.0f, Gdiplus::FontStyleBold, BoxF(card.left + 30, H - 60, E - 60, 30),
                    Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter, white);
    }
}

// Shows three places at a time from all records, offline ones included: the current card in the
// middle and its neighbours at the sides. Sizes follow m_scale, which this method reads but does
// not set.
void CDeviceList::DrawDevice2(Gdiplus::Graphics& g) {
    const int W = m_rect.Width();
    const int H = m_rect.Height();
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::FontFamily* family = m_pManager ? m_pManager->FindTempFont(L"\x9ED1\x4F53") : nullptr;
    const float s = m_scale;

    ScopedLock lock(m_lock);
    const int n = static_cast<int>(m_devices.size());
    if (n == 0)
        return;
    // -1 stands for the second record; with a single record, 1 is out of range and becomes 0.
    int current = m_selectIndex == -1 ? 1 : m_selectIndex;
    if (current < 0 || current >= n)
        current = 0;
    // Adding n first keeps the index from going negative: for n 4 and current 0 it gives 3.
    const int prev = (current + n - 1) % n;
    const int next = (current + 1) % n;
    // Side cards take two shares and the current card three, with 30 between neighbours: W 780
    // gives widths of 200, 300 and 200.
    const int gap = (W - 80) / 7;
    m_prevCardRect = CRect(40, 70, 40 + 2 * gap, H - 70);
    m_currentCardRect = CRect(70 + 2 * gap, 10, 70 + 5 * gap, H - 10);
    m_nextCardRect = CRect(100 + 5 * gap, 70, 100 + 7 * gap, H - 70);
    // Records out of view get an empty rectangle, which contains no point.
    for (DeviceItem* item : m_devices)
        item->cardRect = CRect(0, 0, 0, 0);
    m_devices[prev]->cardRect = m_prevCardRect;
    m_devices[next]->cardRect = m_nextCardRect;
    // Written last because the indexes coincide in short lists: a single record must keep the
    // middle rectangle.
    m_devices[current]->cardRect = m_currentCardRect;

    // The hover index counts online records while these cards come from all of them, so it is
    // turned into a record pointer and compared by address.
    const DeviceItem* hovered = m_hoverIndex >= 0 && m_hoverIndex < static_cast<int>(m_onlineDevices.size())
                                    ? m_onlineDevices[m_hoverIndex]
                                    : nullptr;
    const Gdiplus::Color textColor = m_clrText;
    auto drawCard = [&](const DeviceItem& item, const CRect& card, bool isCurrent) {
        const Gdiplus::Color fill = &item == hovered ? kHoveredCardFill : kCardFill;
        const Gdiplus::Color outline = isCurrent ? Manager::m_select_color : fill;
        const int frameHeight = isCurrent ? H - 40 : H - 140;
        MRender::DrawRoundRectange(g, static_cast<float>(card.left), static_cast<float>(card.top),
                                   static_cast<float>(card.Width()), static_cast<float>(frameHeight), 6.0f,
                                   outline, 2.0f, fill);
        const CRect pictureBox(card.left + 30, card.top + 100, card.right - 30, card.bottom - 50);
        DrawPicture(g, item.picture, GetImageRect(item.pictureWidth, item.pictureHeight, pictureBox));
        const int lineHeight = static_cast<int>(30 * s);
        if (isCurrent && item.IsOnline()) {
            const int margin = static_cast<int>(20 * s);
            const int shellW = static_cast<int>(m_batteryBkgWidth * s);
            const int shellH = static_cast<int>(m_batteryBkgHeight * s);
            const int shellX = card.right - margin - shellW;
            const int shellY = card.top + margin;
            // Both icons must be loaded and the level above 0 for anything of the battery to show;
            // only the background image is optional.
            if (m_batteryLevelIcon && m_batteryChargeIcon && item.batteryLevel > 0) {
                if (m_batteryBkg)
                    g.DrawImage(m_batteryBkg, shellX, shellY, shellW, shellH);
                DrawLevelSegments(g, m_batteryLevelIcon, item.batteryLevel,
                                  Gdiplus::PointF(static_cast<float>(shellX), static_cast<float>(shellY)));
                // The charge icon needs a wired link as well as the charge state, and sits 4
                // pixels left of the battery.
                if (item.chargeState == 1 && item.usbState > 0) {
                    const int chargeW = static_cast<int>(m_batteryChargeIconWidth * s);
                    const int chargeH = static_cast<int>(m_batteryChargeIconHeight * s);
                    g.DrawImage(m_batteryChargeIcon, shellX - chargeW - 4, shellY, chargeW, chargeH);
                }
            }
            int labelX = card.left + margin;
            if (m_modeImage) {
                const int modeW = static_cast<int>(m_modeImageWidth * s);
                const int modeH = static_cast<int>(m_modeImageHeight * s);
                g.DrawImage(m_modeImage,
                            Gdiplus::RectF(static_cast<float>(labelX), static_cast<float>(card.top + margin),
                                           static_cast<float>(modeW), static_cast<float>(modeH)),
                            0.0f, 0.0f, static_cast<float>(m_modeImageWidth),
                            static_cast<float>(m_modeImageHeight), Gdiplus::UnitPixel);
                labelX += modeW + 6;
            }
            // Here the wireless state decides, so a record with both states set reads 2.4G.
            DrawBoxText(g, item.wirelessState < 1 ? L"USB" : L"2.4G", family, 20.0f * s, Gdiplus::FontStyleBold,
                        BoxF(labelX, card.top + margin, static_cast<int>(80 * s), lineHeight),
                        Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter, textColor);
        }
        DrawBoxText(g, item.name, family, 20.0f * s, Gdiplus::FontStyleBold,
                    BoxF(card.left + 30, card.bottom - 50, card.Width() - 60, lineHeight),
                    Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter, textColor);
    };
    drawCard(*m_devices[prev], m_prevCardRect, false);
    drawCard(*m_devices[next], m_nextCardRect, false);
    drawCard(*m_devices[current], m_currentCardRect, true);
}

// ---- layout, notifications, mouse ----

void CDeviceList::SetControlRect(CRect rc) {
    // Cards are laid out from m_rect at the next paint; until then the mouse is tested against the
    // previous rectangles.
    m_rect = rc;
    Repaint();
}

LONG CDeviceList::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if ((id == MID_VSCROLL || id == MID_HSCROLL) && code == MNC_POSCHANGED)
        Repaint();
    return MPanel::OnMessage(id, code, wParam, lParam);
}

BOOL CDeviceList::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    const CPoint origin = m_rect.TopLeft();
    int oldHover;
    int newHover;
    {
        ScopedLock lock(m_lock);
        oldHover = m_hoverIndex;
        const int n = static_cast<int>(m_onlineDevices.size());
        if (!m_rect.PtInRect(pt)) {
            m_hoverIndex = -1;
            SetCursorEx(L"arrow");
        } else {
            // Shortcut for moves inside the hovered card: nothing changes, so neither a search nor
            // a repaint is needed. The range check comes first because a rebuild may have shrunk
            // the snapshot.
            if (m_hoverIndex >= 0 && m_hoverIndex < n) {
                CRect card = m_onlineDevices[m_hoverIndex]->cardRect;
                card.OffsetRect(origin.x, origin.y);
                if (card.PtInRect(pt)) {
                    SetCursorEx(L"hand");
                    return TRUE;
                }
            }
            m_hoverIndex = -1;
            SetCursorEx(L"arrow");
            // The helper is given the lock already held here; a critical section lets its owning
            // thread enter again.
            ItemPanelItems<DeviceItem> online(m_onlineDevices, m_lock);
            m_hoverIndex = online.HitTest(pt, origin, [](const DeviceItem& item) { return item.cardRect; });
        }
        newHover = m_hoverIndex;
    }
    if (newHover != oldHover)
        Repaint();
    return TRUE;
}

BOOL CDeviceList::OnControlLButtonDown(UINT, CPoint) {
    if (!m_bEnabled)
        return FALSE;
    ScopedLock lock(m_lock);
    if (m_hoverIndex >= 0 && m_hoverIndex < static_cast<int>(m_onlineDevices.size()))
        SetCursorEx(L"hand");
    return TRUE;
}

BOOL CDeviceList::OnControlLButtonUp(UINT, CPoint) {
    if (!m_bEnabled)
        return FALSE;
    {
        ScopedLock lock(m_lock);
        // The card is the one hovered at the last mouse move; the release point itself is not
        // looked at. Without a hovered card no click is sent.
        if (m_hoverIndex < 0 || m_hoverIndex >= static_cast<int>(m_onlineDevices.size()))
            return TRUE;
        m_selectIndex = m_hoverIndex;
    }
    // Sent after the selection is stored and the lock released, so a handler reads the new
    // selection and other threads are not held up while it runs.
    SendMessageW(MNC_CLICKED, 0, 0);
    SetCursorEx(L"arrow");
    return TRUE;
}

BOOL CDeviceList::OnControlScroll(int, UINT nDirection, CPoint) {
    // Offline records count too. With a pitch of 200 and a width of 1200, 5 records need 1000 and
    // the scroll is declined, while 7 need 1400 and are passed to the bar.
    if (GetItemCount() * m_cardPitch <= m_rect.Width() || !m_pScrollHorizontal)
        return FALSE;
    if (m_pScrollHorizontal->ScrollRow(nDirection == 1 ? 10 : -10))
        Repaint();
    return TRUE;
}

} // namespace DUI
