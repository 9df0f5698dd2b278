#pragma once

// A tiny benchmark harness. Each figure times the library's operation and a reference operation in the same
// run (warm-up first, then interleaved samples), and compares the medians with the figure's goal:
//
//   static VexilBench::Figure blit("BitBlt 800x600", 1.5, [] {
//       auto state = std::make_shared<State>();           // set-up, not timed
//       return VexilBench::Pair{[state] { ... },           // measured
//                               [state] { ... }};          // reference
//   });
//
// A figure may instead hold a goal on its median itself (TimeGoal; the ratio to its reference is still
// printed), and a Count is a figure that is a number rather than a time (measured once, no reference):
//
//   static VexilBench::Figure hit("hit test", VexilBench::TimeGoal{20e-6}, [] { ... });
//   static VexilBench::Count frames("frames re-rendered", 0, [] { return double(...); });
//
// vexil_bench.exe [filter]: runs the figures whose name contains the filter and prints
//   figure | median | reference | ratio | goal

#include <windows.h>

#include <functional>
#include <string>

namespace VexilBench {

struct Pair {
    std::function<void()> measured;
    std::function<void()> reference;
    // Optional, untimed: runs before every timed call on both sides alike (see IdleBriefly).
    std::function<void()> settle = {};
};

// Lets the thread go idle for a moment, its messages dispatched first. Under Wine a thread that has not been
// idle for 50 ms flushes its window surfaces to the X server in EndPaint, and the next full-window write then
// costs several times more: paint figures settle this way so that neither side absorbs the other's flush.
void IdleBriefly();

// The least a window that paints from a ready back buffer does for one WM_PAINT: invalidation, BeginPaint,
// one cx x cy block copy of the buffer, EndPaint. The like-for-like reference of the paint figures.
void MinimalBackBufferPaint(HWND hWnd, HDC buffer, int cx, int cy);

// A goal on the median: seconds per call.
struct TimeGoal {
    double maxSeconds;
};

class Figure {
public:
    // maxRatio: the goal, median / reference median <= maxRatio.
    Figure(std::string name, double maxRatio, std::function<Pair()> prepare);
    // The goal: median <= goal.maxSeconds.
    Figure(std::string name, TimeGoal goal, std::function<Pair()> prepare);
};

// A figure that is a number: measure() runs once, and the goal is value <= maxValue.
class Count {
public:
    Count(std::string name, double maxValue, std::function<double()> measure);
};

// Runs the registered figures and prints the table; returns the number of figures that missed their goal.
int RunAll(const std::string& filter);

} // namespace VexilBench
