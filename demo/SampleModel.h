#pragma once

// The sample's fake device data: three made-up mice and the settings a user changes. Nothing here talks to
// a device; SampleFeed plays an application's device code, reporting battery and connection changes
// through the device list's setters on a window timer. A fixed seed and a pause switch keep screenshots
// repeatable.
#include <windows.h>

#include <functional>

#include "MControl.h"
#include "MDeviceList.h"

namespace Gallery {

enum : int { kSampleWired = 1, kSampleWireless = 2, kSampleOffline = 3 };

// The functions a mouse key can do, by index.
constexpr int kSampleFunctionCount = 8;
extern const wchar_t* const kSampleFunctions[kSampleFunctionCount];
// The mouse's keys, in the order of the key list.
constexpr int kSampleKeyCount = 4;

struct SampleDevice {
    const wchar_t* name;
    int type;
    int battery; // percent
    bool charging;
    bool usb;
    bool receiver;
};

struct SampleModel {
    SampleDevice devices[3] = {{L"Viper Pro", kSampleWired, 100, false, true, false},
                               {L"Swift Air", kSampleWireless, 64, true, false, true},
                               {L"Classic", kSampleOffline, 0, false, false, false}};
    int dpiStages[4] = {400, 800, 1600, 3200};
    int dpiStage = 1;
    int reportRate = 1000;
    int keyFunctions[kSampleKeyCount] = {0, 1, 2, 3}; // Left, Right, Wheel, Side
    int recordedEvents = 0;                           // rows of the record list
    int eventDelay = 50;                              // milliseconds between recorded events
    int sleepMinutes = 5;
    int debounceMs = 4;
    int wheelLines = 3;
    int sensitivity = 6; // 1 .. 10
    const wchar_t* firmware = L"1.2.0";
    bool updateAvailable = true; // 1.3.0
    COLORREF zoneColors[3] = {RGB(0x2D, 0x6C, 0xDF), RGB(0x2D, 0x6C, 0xDF), RGB(0x2D, 0x6C, 0xDF)};
    int zoneLevels[3] = {100, 100, 100}; // the level typed into each zone's value editor
    int activeZone = 0;                  // Logo, Wheel, Strip
    bool angleSnapping = false;
    bool motionSync = false;
    int liftOffMm = 2;
    int brightness = 3;
    bool lightingOn = true;
    unsigned seed = 25;
    bool paused = false;

    // A small fixed-seed generator: the same sequence on every run.
    int Next(int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    }
};

// The model of the sample page built last (the tests read what the user's steps changed).
const SampleModel& CurrentSampleModel();

// Reports the model's changes to the device list every few seconds, on a window timer (the window's
// thread). While the model is paused it changes nothing.
class SampleFeed : public DUI::MControl {
public:
    SampleFeed(DUI::MObject* parent, UINT id, SampleModel* model, DUI::CDeviceList* list);
    // Starts the timer (the control must be in a window); period in milliseconds.
    void Start(UINT period);
    // One step of the feed, as the timer does it.
    void Step();
    // Called after each step with a line for the status bar.
    std::function<void(const wchar_t*)> onReport;

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlTimer() override;

private:
    SampleModel* m_model;
    DUI::CDeviceList* m_list;
};

// A fake firmware download: no network and no files, a percentage that grows on a window timer (the window's
// thread) until the mouse is up to date.
class SampleDownload : public DUI::MControl {
public:
    SampleDownload(DUI::MObject* parent, UINT id, SampleModel* model);
    // Starts from 0 % (the control must be in a window); false when one runs already or none is needed.
    bool Start(UINT period);
    bool IsRunning() const { return m_running; }
    int GetPercent() const { return m_percent; }
    // One step, as the timer does it.
    void Step();
    // Called after each step with the percentage; at 100 the model holds the new version.
    std::function<void(int percent)> onProgress;

protected:
    void DrawControl(HDC&, CRect) override {}
    BOOL OnControlTimer() override;

private:
    SampleModel* m_model;
    bool m_running = false;
    int m_percent = 0;
};

} // namespace Gallery
