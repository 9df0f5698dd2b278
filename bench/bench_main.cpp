/*
 * Runs the registered benchmark figures and prints one table row for each. Constructors of static
 * Figure and Count objects only store callables in a shared list during static initialization, so
 * no window exists until main has set up the library and RunAll calls them. A timed figure
 * compares the median of its measured call with a reference call, while a Count yields one value.
 * RunAll returns the number of missed goals, which main turns into the exit code.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "Manager.h"

namespace VexilBench {

namespace {

// A non-empty count marks a Count figure, for which maxRatio limits the returned value itself;
// otherwise prepare is set.
struct Entry {
    std::string name;
    double maxRatio;               // goal on the ratio (timed figures without a time goal)
    double maxSeconds;             // goal on the median when > 0
    std::function<Pair()> prepare; // timed figures
    std::function<double()> count; // Count figures
};

// The list is a local static because other source files register during static initialization,
// whose order across files is unspecified; the first call constructs it.
std::vector<Entry>& Figures() {
    static std::vector<Entry> figures;
    return figures;
}

constexpr int kWarmUp = 3;
constexpr int kSamples = 15;
constexpr double kMinSampleSeconds = 0.002; // calls are batched until one sample takes this long

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

// Seconds per call of one batch; with a settle step, each call is timed alone after it.
double Sample(const std::function<void()>& call, const std::function<void()>& settle, int batch) {
    if (!settle) {
        const double start = Now();
        for (int i = 0; i < batch; ++i)
            call();
        return (Now() - start) / batch;
    }
    double total = 0;
    for (int i = 0; i < batch; ++i) {
        settle();
        const double start = Now();
        call();
        total += Now() - start;
    }
    return total / batch;
}

// Takes a copy because it sorts, and needs at least one value. With 15 samples it returns index 7.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string FormatTime(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof(text), "%.3f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof(text), "%.3f us", seconds * 1e6);
    return text;
}

} // namespace

// Empties the message queue, then waits up to 1 ms, or less if new input arrives, which stays
// queued.
void IdleBriefly() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
}

void MinimalBackBufferPaint(HWND hWnd, HDC buffer, int cx, int cy) {
    ::InvalidateRect(hWnd, nullptr, FALSE);
    PAINTSTRUCT ps = {};
    HDC dc = ::BeginPaint(hWnd, &ps);
    ::BitBlt(dc, 0, 0, cx, cy, buffer, 0, 0, SRCCOPY);
    ::EndPaint(hWnd, &ps);
    ::GdiFlush();
}

Figure::Figure(std::string name, double maxRatio, std::function<Pair()> prepare) {
    Figures().push_back(Entry{std::move(name), maxRatio, 0, std::move(prepare), nullptr});
}

Figure::Figure(std::string name, TimeGoal goal, std::function<Pair()> prepare) {
    Figures().push_back(Entry{std::move(name), 0, goal.maxSeconds, std::move(prepare), nullptr});
}

Count::Count(std::string name, double maxValue, std::function<double()> measure) {
    Figures().push_back(Entry{std::move(name), maxValue, 0, nullptr, std::move(measure)});
}

int RunAll(const std::string& filter) {
    std::printf("%-40s | %12s | %12s | %8s | %s\n", "figure", "median", "reference", "ratio", "goal");
    std::printf("%s\n", std::string(100, '-').c_str());
    int missed = 0;
    for (const Entry& entry : Figures()) {
        // An empty filter is found at position 0 of every name, so all figures run.
        if (entry.name.find(filter) == std::string::npos)
            continue;
        if (entry.count) {
            const double value = entry.count();
            const bool holds = value <= entry.maxRatio;
            missed += holds ? 0 : 1;
            std::printf("%-40s | %12g | %12s | %8s | <= %g %s\n", entry.name.c_str(), value, "-", "-",
                        entry.maxRatio, holds ? "ok" : "MISSED");
            std::fflush(stdout);
            continue;
        }
        // The figures' callables share ownership of their windows, which are therefore released
        // when this iteration ends.
        Pair pair = entry.prepare();
        for (int i = 0; i < kWarmUp; ++i) {
            pair.measured();
            pair.reference();
        }
        int batch = 1;
        // Sample returns seconds per call, hence the multiplication. A 0.3 ms call gives 0.3, 0.6,
        // 1.2 and then 2.4 ms, so batch stops at 8. The reference reuses this batch size.
        while (batch < 1000000 && Sample(pair.measured, pair.settle, batch) * batch < kMinSampleSeconds)
            batch *= 2;

        std::vector<double> measured, reference;
        for (int i = 0; i < kSamples; ++i) { // interleaved, so drift affects both alike
            measured.push_back(Sample(pair.measured, pair.settle, batch));
            reference.push_back(Sample(pair.reference, pair.settle, batch));
        }
        const double median = Median(measured);
        const double referenceMedian = Median(reference);
        // A zero reference median gives ratio 0 instead of a division by zero.
        const double ratio = referenceMedian > 0 ? median / referenceMedian : 0;
        const bool timeGoal = entry.maxSeconds > 0;
        // With a time goal the ratio is still printed but not judged.
        const bool holds = timeGoal ? median <= entry.maxSeconds : ratio <= entry.maxRatio;
        missed += holds ? 0 : 1;
        char goal[32];
        if (timeGoal)
            std::snprintf(goal, sizeof(goal), "<= %s", FormatTime(entry.maxSeconds).c_str());
        else
            std::snprintf(goal, sizeof(goal), "<= %gx", entry.maxRatio);
        std::printf("%-40s | %12s | %12s | %7.2fx | %s %s\n", entry.name.c_str(), FormatTime(median).c_str(),
                    FormatTime(referenceMedian).c_str(), ratio, goal, holds ? "ok" : "MISSED");
        std::fflush(stdout);
    }
    return missed;
}

} // namespace VexilBench

int main(int argc, char** argv) {
    DUI::Manager::SetInstance(GetModuleHandleW(nullptr));
    DUI::Manager::InitGdiplus();
    const int missed = VexilBench::RunAll(argc > 1 ? argv[1] : "");
    DUI::Manager::UnInitGdiplus();
    // Any number of misses becomes 1, distinct from the 2 that a failed set-up exits with.
    return missed == 0 ? 0 : 1;
}
