#pragma once
// The judgement of a figure over repeated runs: each side's median, the range the middle half of
// its runs leaves (first to third quartile), and whether the goal is met, missed, or lies within
// that range, so that the run cannot tell.
#include "bench/BenchSupport.h"

#include <cmath>
#include <vector>

namespace kvdbench {

// A value and the range around it.
struct Spread {
    double median = NAN;
    double low = NAN;  // first quartile (for a ratio: the lowest quotient of the sides' ranges)
    double high = NAN; // third quartile (for a ratio: the highest)
    int count = 0;     // the runs behind it (for a ratio: the fewer of the two sides')
};

// The median and quartiles of the values; NaN with no value.
Spread spreadOf(std::vector<double> values);

// The ratio of the medians, in the range of every quotient of the two sides' ranges; NaN when the
// reference's median is 0.
Spread ratioOf(const Spread& project, const Spread& reference);

// The ratio of sides measured in turn, run by run (the project's i-th run beside the reference's
// i-th): the median and quartiles of the runs' quotients, as a slower phase of the machine weighs
// on both sides of one run alike. NaN when the sides have no runs, a different number of them, or
// a reference of 0.
Spread pairedRatioOf(const std::vector<double>& project, const std::vector<double>& reference);

// Half the range relative to the value: 0.1 is ±10 %. 0 for no range, infinite for a range
// around a value of 0.
double relativeSpread(const Spread& spread);

enum class Verdict {
    NoGoal,
    Met,
    Missed,
    UnclearMet,    // the median meets the goal, one end of the range does not
    UnclearMissed, // the median misses the goal, one end of the range meets it
};

// The goal against the figure (its ratio for a ratio goal, the machine's value otherwise).
Verdict judge(Goal goal, double limit, const Spread& figure);

// The verdict as the summary prints it.
const char* verdictText(Verdict verdict);

} // namespace kvdbench
