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
// vexil_bench.exe [filter]: runs the figures whose name contains the filter and prints
//   figure | median | reference | ratio | goal

#include <functional>
#include <string>

namespace VexilBench {

struct Pair {
    std::function<void()> measured;
    std::function<void()> reference;
};

class Figure {
public:
    // maxRatio: the goal, median / reference median <= maxRatio.
    Figure(std::string name, double maxRatio, std::function<Pair()> prepare);
};

// Runs the registered figures and prints the table; returns the number of figures that missed their goal.
int RunAll(const std::string& filter);

} // namespace VexilBench
