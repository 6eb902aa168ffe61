// The answers a requester of condition-set checks still owes itself: an answer that a later
// request of the same requester overtook is dropped, the latest one and those not asked for are
// taken, and answers that never come are forgotten past the bound.
#include "machine/CCVI/COwedSetAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(COwedSetAnswers, OnlyTheAnswerToTheLatestRequestOrOneNotAskedForIsTaken)
{
    struct Case {
        const char* what;
        std::vector<std::string> requests; // in the order they were sent
        std::vector<std::string> answers;  // in the order they come
        std::vector<bool> taken;
    };
    const Case cases[] = {
        {"one check, its answer", {"S"}, {"S"}, {true}},
        {"no check: a report of an asserted set", {}, {"S"}, {true}},
        {"the same set asked again before the first answer", {"S", "S"}, {"S", "S"}, {false, true}},
        {"another set asked after the first", {"S", "R"}, {"S", "R"}, {false, true}},
        {"the latest answered, then a report not asked for", {"S"}, {"S", "S"}, {true, true}},
        {"an answer for a set of nobody's request", {"S"}, {"X", "S"}, {true, true}},
        {"three checks, the last counts", {"S", "R", "S"}, {"S", "R", "S"}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCVI::COwedSetAnswers owed;
        for (const std::string& set : c.requests) {
            owed.owe(set);
        }
        std::vector<bool> taken;
        for (const std::string& set : c.answers) {
            taken.push_back(owed.take(set));
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(owed.owedCount(), 0u);
    }
}

TEST(COwedSetAnswers, AnswersThatNeverComeAreForgottenPastTheBound)
{
    CCVI::COwedSetAnswers owed;
    for (std::size_t i = 0; i < CCVI::COwedSetAnswers::kMaxOwed + 5; ++i) {
        owed.owe("LOST");
    }
    EXPECT_EQ(owed.owedCount(), CCVI::COwedSetAnswers::kMaxOwed);
    owed.owe("S");
    EXPECT_TRUE(owed.take("S")) << "the latest request's answer";
    EXPECT_FALSE(owed.take("LOST")) << "an older one";
}

} // namespace
