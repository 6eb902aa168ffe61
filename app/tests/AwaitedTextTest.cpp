// The search for a text in a program's output as it comes in chunks: found wherever the chunks
// split it, only after its mark, and never in output that does not hold it.
#include "app/tests/EmulatorProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AwaitedText, IsFoundWhereverTheChunksSplitIt)
{
    const struct {
        const char* what;
        std::string mark;
        std::string text;
        std::vector<std::string> chunks;
        // The chunk after which the text counts as shown; -1 for never.
        int shownAfter;
    } cases[] = {
        {"in one chunk", "", "Start", {"a\n", "** Start **\n"}, 1},
        {"split over two chunks", "", "Start", {"** St", "art **"}, 1},
        {"split over three chunks", "", "Start", {"S", "ta", "rt"}, 2},
        {"there before the wait", "", "Start", {"Start", "more"}, 0},
        {"not there", "", "Start", {"Star", " t-less", " Stat"}, -1},
        {"after its mark", "Entering", "Start", {"Start\n", "Entering Sewing\n", "Start\n"}, 2},
        {"mark split, text in the same chunk", "Entering", "Start", {"Ente", "ring Start"}, 1},
        {"text at once after the split mark", "Entering", "Start", {"Enter", "ingSta", "rt"}, 2},
        {"only before its mark", "Entering", "Start", {"Start ", "Start Entering"}, -1},
        {"mark and text overlap", "Start", "Start", {"Start"}, -1},
        {"a second mark does not move the search back", "Entering", "Start", {"Entering Start", "Entering"}, 0},
    };
    for (const auto& test : cases) {
        apptest::AwaitedText awaited(test.mark, test.text);
        std::string output;
        int shownAfter = -1;
        for (std::size_t chunk = 0; chunk < test.chunks.size(); ++chunk) {
            output += test.chunks[chunk];
            if (awaited.lookIn(output) && shownAfter < 0) {
                shownAfter = static_cast<int>(chunk);
            }
        }
        EXPECT_EQ(shownAfter, test.shownAfter) << test.what;
        EXPECT_EQ(awaited.shown(), test.shownAfter >= 0) << test.what;
    }
}

} // namespace
