#include "bench/FigureSpread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using kvdbench::Goal;
using kvdbench::Spread;
using kvdbench::Verdict;

TEST(FigureSpread, MedianAndQuartilesOfTheRepetitions)
{
    const Spread five = kvdbench::spreadOf({5, 1, 3, 2, 4});
    EXPECT_EQ(five.median, 3);
    EXPECT_EQ(five.low, 2);
    EXPECT_EQ(five.high, 4);
    EXPECT_EQ(five.count, 5);
    // Between neighbours; a run that measured nothing (NaN) does not count.
    const Spread two = kvdbench::spreadOf({10, NAN, 20});
    EXPECT_EQ(two.median, 15);
    EXPECT_EQ(two.low, 12.5);
    EXPECT_EQ(two.count, 2);
    EXPECT_TRUE(std::isnan(kvdbench::spreadOf({}).median));
}

TEST(FigureSpread, ARatioSpansEveryQuotientOfTheSidesRanges)
{
    const Spread ratio = kvdbench::ratioOf({10, 9, 12, 5}, {5, 4, 6, 3});
    EXPECT_EQ(ratio.median, 2);
    EXPECT_EQ(ratio.low, 1.5);
    EXPECT_EQ(ratio.high, 3);
    EXPECT_EQ(ratio.count, 3);
    EXPECT_DOUBLE_EQ(kvdbench::relativeSpread(ratio), 0.375);
    EXPECT_TRUE(std::isnan(kvdbench::ratioOf({1, 1, 1, 1}, {0, 0, 0, 1}).median));
    EXPECT_TRUE(std::isinf(kvdbench::ratioOf({1, 1, 1, 1}, {1, -1, 2, 3}).high));
}

// Sides measured in turn: each run's quotient counts, so a slow phase that both sides of a run met
// leaves the ratio's spread small where the sides' own ranges are wide.
TEST(FigureSpread, SidesInTurnGiveTheSpreadOfTheirRunsQuotients)
{
    const Spread paired = kvdbench::pairedRatioOf({2, 4, 3, 6, 5}, {1, 2, 1.5, 3, 2});
    EXPECT_EQ(paired.median, 2);
    EXPECT_EQ(paired.low, 2);
    EXPECT_EQ(paired.high, 2);
    EXPECT_EQ(paired.count, 5);
    EXPECT_GT(kvdbench::relativeSpread(
                  kvdbench::ratioOf(kvdbench::spreadOf({2, 4, 3, 6, 5}), kvdbench::spreadOf({1, 2, 1.5, 3, 2}))),
              0.3);
    EXPECT_TRUE(std::isnan(kvdbench::pairedRatioOf({1, 2}, {1}).median));
    EXPECT_TRUE(std::isnan(kvdbench::pairedRatioOf({1, 2}, {1, 0}).median));
    EXPECT_TRUE(std::isnan(kvdbench::pairedRatioOf({}, {}).median));
}

// The run judges a goal only when the whole range of the figure falls on one side of it.
TEST(FigureSpread, AGoalWithinTheSpreadCannotBeJudged)
{
    struct Case {
        Goal goal;
        double limit;
        Spread figure;
        Verdict want;
    };
    const Case cases[] = {
        {Goal::RatioAtMost, 1.5, {1.2, 1.1, 1.3, 5}, Verdict::Met},
        {Goal::RatioAtMost, 1.5, {1.8, 1.6, 2.0, 5}, Verdict::Missed},
        {Goal::RatioAtMost, 1.5, {1.4, 1.3, 1.7, 5}, Verdict::UnclearMet},
        {Goal::RatioAtMost, 1.5, {1.6, 1.4, 1.7, 5}, Verdict::UnclearMissed},
        {Goal::ValueAtLeast, 0.3, {0.5, 0.2, 0.6, 5}, Verdict::UnclearMet},
        {Goal::ValueAtLeast, 0.3, {0.5, 0.4, 0.6, 5}, Verdict::Met},
        // Exactly at the limit without spread: the goal holds.
        {Goal::ValueAtMost, 0, {0, 0, 0, 5}, Verdict::Met},
        {Goal::ValueAtMost, 0, {0, 0, 1, 5}, Verdict::UnclearMet},
        {Goal::ValueAtMost, 1, {NAN, NAN, NAN, 0}, Verdict::Missed},
        {Goal::None, 0, {7, 1, 9, 5}, Verdict::NoGoal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure.median);
        EXPECT_EQ(kvdbench::judge(c.goal, c.limit, c.figure), c.want);
    }
}

} // namespace
