#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "MPanel.h"

namespace DUI {

// The device picker of a configuration application: one card per connected device (by USB or through the
// 2.4G receiver), side by side, with picture, name and connection label; the card under the pointer is
// outlined and a click selects it. The application registers each device it knows with AddDevice and then
// reports state by device type (the type is the application's own number); after MNC_CLICKED it asks
// GetSelectDevice which one was picked. The list may be fed from another thread: every record access takes
// the list's lock, and repaint requests are asked outside it.
//
// Online indexes (GetItemDeviceType, SetSelectItem, SetSelectIndex, GetSelectItem, the click) refer to a
// snapshot of the connected records, taken at each re-rendering paint and by GetOnlineDevCount.

// One registered device, owned by its list.
struct VEXIL_API DeviceItem {
    DeviceItem() = default;
    ~DeviceItem();
    // A record owns its picture: it is never copied.
    DeviceItem(const DeviceItem&) = delete;
    DeviceItem& operator=(const DeviceItem&) = delete;

    CString name;
    int type = 0;
    int usbState = 0;      // above 0: connected by USB
    int wirelessState = 0; // above 0: connected through the receiver
    int batteryLevel = 0;
    int chargeState = 0; // 1: charging
    int version = 0;     // kept for the application, not drawn
    Gdiplus::Image* picture = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
    CRect cardRect; // the card at the last paint, control coordinates

    bool IsOnline() const { return usbState > 0 || wirelessState > 0; }
};

class VEXIL_API CDeviceList : public MPanel {
public:
    // The last argument is not used.
    CDeviceList(MObject* pParent, UINT uID, CRect rc, BOOL bVisible = TRUE, int nReserved = 0);
    // Releases the records and images without asking for a repaint.
    ~CDeviceList() override;

protected:
    void DrawControl(HDC& hdc, CRect rcPaint) override;

public:
    // Repaints when a scroll bar moved; passes every notification on to the parent.
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override;

protected:
    // Stores the rectangle and repaints; the scroll bars are not placed.
    void SetControlRect(CRect rc) override;
    BOOL OnControlMouseMove(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonDown(UINT nFlags, CPoint pt) override;
    BOOL OnControlLButtonUp(UINT nFlags, CPoint pt) override;
    BOOL OnControlScroll(int nCount, UINT nDirection, CPoint pt) override;

public:
    // The picture is loaded from the path itself (not from the skin folder); a picture that does not load
    // leaves the record without one. Returns the record's index.
    int AddDevice(CString name, int type, CString picturePath);
    void ClearList();
    int GetItemCount();
    // Takes a new snapshot of the connected records and returns their number.
    int GetOnlineDevCount();
    // Setters and queries by type act on the first record of that type.
    int GetDeviceState(int type); // usbState | wirelessState; 0 for an unknown type
    void SetAllDeviceState(int value);
    void SetDeviceState(int type, int which, int value); // which 0: USB, 1: receiver, others: nothing
    void SetDeviceVersion(int type, int version);
    void SetDeviceBattery(int type, int chargeState, int level);
    // Selects the first connected record of the type, else the first connected record, else none (-1).
    void SetSelectDevice(int type);
    // Type of the selected connected record; 0 when there is none. A negative selection becomes 0 first.
    int GetSelectDevice();
    int GetItemDeviceType(int onlineIndex);
    // Stores the index as given (no repaint); 0 and no change while no record is connected.
    int SetSelectItem(int onlineIndex);
    // Moves the selection by step, wrapping at both ends of the snapshot.
    void SetSelectIndex(int step);
    int GetSelectItem();
    // Skin images of the carousel layout (DrawDevice2); they return 1 whether or not the file loads.
    int SetBatteryBkg(CString file);
    int SetBatteryIcon(CString levelFile, CString chargeFile);
    // Connection-mode image: three equal frames side by side.
    int SetDevModeImage(CString file);
    void SetVersionDesc(CString text);
    int GetScaleValue(int value);
    // The picture fitted into box keeping its proportions, centred; empty for a zero width or height.
    CRect GetImageRect(int width, int height, CRect box);
    void DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                           Gdiplus::Color color);

protected:
    // The row of cards that DrawControl paints.
    void DrawDevice1(Gdiplus::Graphics& g);
    // A three-card carousel over all records (connected or not), centred on the selection; for
    // applications that draw it themselves.
    void DrawDevice2(Gdiplus::Graphics& g);

    std::vector<DeviceItem*> m_devices;
    std::vector<DeviceItem*> m_onlineDevices; // not owned: the snapshot
    CRITICAL_SECTION m_lock;
    int m_hoverIndex;
    int m_selectIndex;
    int m_cardPitch;
    Gdiplus::Image* m_batteryBkg;
    int m_batteryBkgWidth;
    int m_batteryBkgHeight;
    Gdiplus::Image* m_batteryLevelIcon;
    int m_batteryLevelIconWidth;
    int m_batteryLevelIconHeight;
    Gdiplus::Image* m_batteryChargeIcon;
    int m_batteryChargeIconWidth;
    int m_batteryChargeIconHeight;
    Gdiplus::Image* m_modeImage;
    int m_modeImageWidth; // of one frame
    int m_modeImageHeight;
    CString m_versionDesc;
    float m_scale;
    CRect m_prevCardRect;
    CRect m_currentCardRect;
    CRect m_nextCardRect;

private:
    // Rebuilds the snapshot; the caller holds m_lock.
    int RebuildOnline();
    void Repaint();
    // The first record of the type, for a change under the lock; false when none has it.
    template <class Change> bool ChangeFirst(int type, Change change);
};

} // namespace DUI
