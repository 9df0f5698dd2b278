/*
 * Holds the function labels and two timer-driven controls that change a shared SampleModel: a
 * battery and connection feed, and a pretend download. Both have an empty rectangle and exist to
 * receive ticks; OnControlTimer just calls the public Step, so a caller can also advance them by
 * hand. They keep a plain pointer to the model, which must outlive them.
 */
#include "SampleModel.h"

#include "MString.h"
#include "PaintManager.h"

namespace Gallery {

const wchar_t* const kSampleFunctions[kSampleFunctionCount] = {
    L"Primary click",   L"Context menu", L"Middle click", L"Browser back",
    L"Browser forward", L"DPI up",       L"DPI down",     L"Disabled"};

SampleFeed::SampleFeed(DUI::MObject* parent, UINT id, SampleModel* model, DUI::CDeviceList* list)
    : DUI::MControl(parent, id, CRect(0, 0, 0, 0)), m_model(model), m_list(list) {}

void SampleFeed::Start(UINT period) {
    if (GetManager())
        GetManager()->SetTimer(this, 1, period);
}

BOOL SampleFeed::OnControlTimer() {
    Step();
    return FALSE;
}

// An unpaused step draws two random numbers whichever branch runs, so a given seed and step count
// lead to the same state.
void SampleFeed::Step() {
    if (m_model->paused)
        return;
    SampleDevice& wireless = m_model->devices[1];
    // The wireless mouse charges to full, then runs down on its receiver until it is plugged in again.
    if (wireless.charging) {
        // Adds 5 to 9 points; 97 would become at least 102 and is cut to 100.
        wireless.battery = wireless.battery + 5 + m_model->Next(5);
        if (wireless.battery >= 100) {
            wireless.battery = 100;
            wireless.charging = false;
        }
    } else {
        // Removes 3 to 6 points. Charging resumes at 15 or less, so a fall from 16 stops at 10 at
        // the lowest.
        wireless.battery -= 3 + m_model->Next(4);
        if (wireless.battery <= 15)
            wireless.charging = true;
    }
    m_list->SetDeviceBattery(kSampleWireless, wireless.charging ? 1 : 0, wireless.battery);
    m_list->SetDeviceState(kSampleWireless, 0, wireless.charging ? 1 : 0); // the cable while charging

    // The offline mouse's receiver comes and goes now and then.
    SampleDevice& offline = m_model->devices[2];
    if (m_model->Next(4) == 0) {
        offline.receiver = !offline.receiver;
        m_list->SetDeviceState(kSampleOffline, 1, offline.receiver ? 2 : 0);
    }
    if (onReport) {
        CString line;
        line.Format(L"Device feed: %s %d%%%s, %s %s", wireless.name, wireless.battery,
                    wireless.charging ? L" (charging)" : L"", offline.name,
                    offline.receiver ? L"connected" : L"offline");
        onReport(line);
    }
}

SampleDownload::SampleDownload(DUI::MObject* parent, UINT id, SampleModel* model)
    : DUI::MControl(parent, id, CRect(0, 0, 0, 0)), m_model(model) {}

bool SampleDownload::Start(UINT period) {
    // SetTimer comes last, so no timer is started when an earlier condition refuses.
    if (m_running || !m_model->updateAvailable || !GetManager() || !GetManager()->SetTimer(this, 1, period))
        return false;
    m_running = true;
    m_percent = 0;
    return true;
}

BOOL SampleDownload::OnControlTimer() {
    Step();
    return FALSE;
}

void SampleDownload::Step() {
    if (!m_running)
        return;
    m_percent += 4;
    // Reached on the 25th step. The running flag, timer and model are settled before onProgress,
    // so a handler called with 100 already sees the finished state.
    if (m_percent >= 100) {
        m_percent = 100;
        m_running = false;
        if (GetManager())
            GetManager()->KillTimer(this, 1);
        m_model->firmware = L"1.3.0";
        m_model->updateAvailable = false;
    }
    if (onProgress)
        onProgress(m_percent);
}

} // namespace Gallery
