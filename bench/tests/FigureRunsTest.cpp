/*
 * Pins down how a figure's name is matched to the benchmark runs that were made. runFamily strips
 * the run options that Google Benchmark appends to a name, runsForFigure prefers the exact name
 * and otherwise takes the runs of the same family, and filterSelects tells whether a benchmark
 * filter picks a name. The tests pass literal names to these functions, so no benchmark has to run
 * and no state carries over between tests.
 */
#include "bench/FigureRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(FigureRuns, TheFamilyLeavesOutHowTheRunRan)
{
    struct Case {
        const char* run;
        const char* family;
    };
    // Options can follow one another and all of them go: the BM_Load case loses four.
    const Case cases[] = {
        {"BM_StitchRoad/kvd/real_time", "BM_StitchRoad/kvd"},
        {"BM_Tick/kvd/iterations:1/manual_time", "BM_Tick/kvd"},
        {"BM_Boot/kvd/repeats:3/manual_time", "BM_Boot/kvd"},
        {"BM_Load/threads:4/min_time:0.100/process_time/real_time", "BM_Load"},
        // Arguments stay: they tell benchmarks of one function apart.
        {"BM_XmlenvRead/records_1000/real_time", "BM_XmlenvRead/records_1000"},
        {"BM_Ring/50", "BM_Ring/50"},
        {"BM_StateChange2/kvd", "BM_StateChange2/kvd"},
        // The function's own name is never taken for an option.
        {"real_time/kvd", "real_time/kvd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(kvdbench::runFamily(c.run), c.family);
    }
}

TEST(FigureRuns, AFigureFindsItsRunWithOrWithoutTheSuffix)
{
    const Names ran = {"BM_StitchRoad/kvd/real_time", "BM_StitchRoad/floor/real_time",
                       "BM_Tick/kvd/iterations:1/manual_time", "BM_SendDispatch/kvd"};
    EXPECT_EQ(kvdbench::runsForFigure("BM_StitchRoad/kvd", ran), Names{"BM_StitchRoad/kvd/real_time"});
    EXPECT_EQ(kvdbench::runsForFigure("BM_StitchRoad/kvd/real_time", ran), Names{"BM_StitchRoad/kvd/real_time"});
    // No run has this exact name, so the families decide: the figure and the run with iterations:1
    // both reduce to BM_Tick/kvd.
    EXPECT_EQ(kvdbench::runsForFigure("BM_Tick/kvd/manual_time", ran), Names{"BM_Tick/kvd/iterations:1/manual_time"});
    EXPECT_EQ(kvdbench::runsForFigure("BM_SendDispatch/kvd", ran), Names{"BM_SendDispatch/kvd"});
    // Another benchmark, or one that differs in an argument, is no stand-in.
    EXPECT_TRUE(kvdbench::runsForFigure("BM_StitchRoad/kv", ran).empty());
    EXPECT_TRUE(kvdbench::runsForFigure("BM_SendDispatch/kvd/2", ran).empty());
}

TEST(FigureRuns, AnExactNameWinsAndAnAmbiguousOneFindsMore)
{
    const Names ran = {"BM_Load/kvd/real_time", "BM_Load/kvd/threads:2/real_time", "BM_Load/kvd"};
    // All three runs are of the family BM_Load/kvd, yet the exact name returns one.
    EXPECT_EQ(kvdbench::runsForFigure("BM_Load/kvd", ran), Names{"BM_Load/kvd"});
    // No run is named this, so the whole family comes back; more than one result marks the figure
    // as ambiguous.
    EXPECT_EQ(kvdbench::runsForFigure("BM_Load/kvd/manual_time", ran).size(), 3u);
}

// A figure whose run is absent is MISSING only when the filter selected its benchmark.
TEST(FigureRuns, TheFilterSelectsAsGoogleBenchmarkDoes)
{
    struct Case {
        const char* filter;
        const char* name;
        bool selected;
    };
    // The filter is a regular expression searched for anywhere in the name; a leading minus
    // inverts it, and one that does not compile, such as "(unclosed", selects nothing.
    const Case cases[] = {
        {"", "BM_StitchRoad/kvd", true},
        {"all", "BM_StitchRoad/kvd", true},
        {".", "BM_StitchRoad/kvd", true},
        {"StitchRoad", "BM_StitchRoad/kvd", true},
        {"StateChange", "BM_StitchRoad/kvd", false},
        {"^BM_(StateChange|StitchRoad)", "BM_StitchRoad/kvd", true},
        {"StateChange50/(kvd|msm)$", "BM_StateChange50/switch", false},
        {"-StitchRoad", "BM_StitchRoad/kvd", false},
        {"-StitchRoad", "BM_StateChange2/kvd", true},
        {"(unclosed", "BM_StitchRoad/kvd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " on " + c.name);
        EXPECT_EQ(kvdbench::filterSelects(c.filter, c.name), c.selected);
    }
}

} // namespace
