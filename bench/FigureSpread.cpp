/*
 * Turns repeated measurements into a median with a quartile range, and that range into a verdict
 * against a goal. Raw values go through spreadOf; two sides are combined either from their
 * finished spreads with ratioOf or run by run with pairedRatioOf, which feeds its quotients back
 * into spreadOf. judge then reads the resulting Spread, and verdictText words its answer. The
 * functions share no state, and NaN marks a figure that has no value.
 */
#include "bench/FigureSpread.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kvdbench {

namespace {

// The value at the fraction (0..1) of the sorted values, between two neighbours by their distance.
double quantile(const std::vector<double>& sorted, double fraction)
{
    // The list must not be empty, as size() - 1 is unsigned and would wrap. For 10, 20, 30, 40 and
    // fraction 0.25 the position is 0.75, which gives 17.5.
    const double position = fraction * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    // Clamped because fraction 1, or a single value, leaves no upper neighbour.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * weight;
}

bool meets(Goal goal, double limit, double value)
{
    switch (goal) {
    case Goal::RatioAtMost:
    case Goal::ValueAtMost:
        return value <= limit;
    case Goal::RatioAtLeast:
    case Goal::ValueAtLeast:
        return value >= limit;
    case Goal::None:
        break;
    }
    return true;
}

} // namespace

Spread spreadOf(std::vector<double> values)
{
    Spread spread;
    // NaN has no place in the order std::sort relies on, so it goes first; count then covers just
    // the values kept.
    std::erase_if(values, [](double value) { return std::isnan(value); });
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    spread.median = quantile(values, 0.5);
    spread.low = quantile(values, 0.25);
    spread.high = quantile(values, 0.75);
    spread.count = static_cast<int>(values.size());
    return spread;
}

Spread ratioOf(const Spread& project, const Spread& reference)
{
    Spread ratio;
    ratio.count = std::min(project.count, reference.count);
    if (reference.median == 0 || std::isnan(project.median) || std::isnan(reference.median)) {
        return ratio;
    }
    ratio.median = project.median / reference.median;
    // A reference range that reaches 0 leaves the ratio without bound.
    if (reference.low <= 0 && reference.high >= 0) {
        ratio.low = -std::numeric_limits<double>::infinity();
        ratio.high = std::numeric_limits<double>::infinity();
        return ratio;
    }
    // With negative ends the extremes can come from any pairing, so all four are tried. Project
    // 2..4 over reference 1..2 gives 2, 1, 4, 2, hence 1..4.
    const double quotients[] = {project.low / reference.low, project.low / reference.high, project.high / reference.low,
                                project.high / reference.high};
    ratio.low = *std::min_element(std::begin(quotients), std::end(quotients));
    ratio.high = *std::max_element(std::begin(quotients), std::end(quotients));
    return ratio;
}

Spread pairedRatioOf(const std::vector<double>& project, const std::vector<double>& reference)
{
    if (project.empty() || project.size() != reference.size()) {
        return Spread{};
    }
    std::vector<double> quotients;
    for (std::size_t i = 0; i < project.size(); ++i) {
        if (reference[i] == 0) {
            // One zero reference voids the whole figure rather than dropping that pair.
            return Spread{};
        }
        quotients.push_back(project[i] / reference[i]);
    }
    return spreadOf(std::move(quotients));
}

double relativeSpread(const Spread& spread)
{
    const double width = spread.high - spread.low;
    // Tested before the median, so a figure of exactly 0 without range yields 0, not infinity.
    if (width == 0) {
        return 0;
    }
    if (spread.median == 0) {
        return std::numeric_limits<double>::infinity();
    }
    return width / 2 / std::fabs(spread.median);
}

Verdict judge(Goal goal, double limit, const Spread& figure)
{
    if (goal == Goal::None) {
        return Verdict::NoGoal;
    }
    const bool atMedian = meets(goal, limit, figure.median);
    // The goal is one-sided, so ends that agree with the median settle the whole range. At most 3
    // with 2.5..3.2 around 2.8 is UnclearMet. NaN fails both comparisons, so an empty figure comes
    // out as Missed.
    if (meets(goal, limit, figure.low) == atMedian && meets(goal, limit, figure.high) == atMedian) {
        return atMedian ? Verdict::Met : Verdict::Missed;
    }
    return atMedian ? Verdict::UnclearMet : Verdict::UnclearMissed;
}

const char* verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::NoGoal:
        return "";
    case Verdict::Met:
        return "met";
    case Verdict::Missed:
        return "MISSED";
    case Verdict::UnclearMet:
        return "too noisy to judge (median met)";
    case Verdict::UnclearMissed:
        return "too noisy to judge (median MISSED)";
    }
    return "";
}

} // namespace kvdbench
