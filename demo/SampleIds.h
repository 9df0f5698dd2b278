#pragma once

// The sample application's control ids: the page (demo/PageSample.cpp) and the tests that drive it use
// these names, so a renumbered control cannot leave its tests behind.
#include <windows.h>

namespace Gallery {
namespace SampleIds {

enum : UINT {
    kIdDevices = 1,
    kIdTabs = 2,
    kIdFeed = 3,
    kIdStatus = 4,
    kIdPause = 5,
    kIdFirstPage = 10,
    // Performance
    kIdStages = 20,
    kIdDpiSlider = 21,
    kIdRates = 22,
    // Buttons
    kIdMouse = 30,
    kIdCallouts = 31,
    kIdKeys = 32,
    kIdFunction = 33,
    // Macros
    kIdMacros = 40,
    kIdRecords = 41,
    kIdRecord = 42,
    kIdDelay = 43,
    kIdDelayDown = 44,
    kIdDelayUp = 45,
    kIdRecordTimer = 46,
    // Lighting
    kIdPalette = 50,
    kIdHue = 51,
    kIdWheel = 52,
    kIdFirstSwatch = 53, // four
    kIdFirstZone = 57,   // three
    kIdBrightness = 60,
    kIdLightSwitch = 61,
    // Settings
    kIdFirstOption = 70, // two check boxes
    kIdFirstAngle = 72,  // three radio members
    kIdSleep = 75,
    kIdNotes = 76,
    kIdSaveNotes = 77,
    kIdLoadNotes = 78,
    kIdAccount = 79,
    kIdHelp = 80,
    kIdDebounce = 81,
    kIdWheelLines = 82,
    kIdSensitivity = 83,
    kIdUpgrade = 84,
    kIdDownload = 85,
    kIdFirmwareBar = 86,
    kIdFirmwareJob = 87,
    kIdFirmwareNote = 88,
    // The key list's pop-up menu: a row per offered function, its id the function's index plus this.
    kIdFirstMenuRow = 300,
};

} // namespace SampleIds
} // namespace Gallery
