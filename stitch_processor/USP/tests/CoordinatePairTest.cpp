// The coordinate pair: equality within a strict tolerance per member, arithmetic that leaves or
// changes its operands as it says, and the element position's own first-stitch test.
#include "stitch_processor/USP/elements/CCoordinatePair.h"
#include "stitch_processor/USP/elements/IElementPosition.h"

#include <gtest/gtest.h>

namespace {

using USP::CCoordinatePair;

TEST(CCoordinatePair, EqualsWithinAStrictToleranceOnEachMember)
{
    struct Case {
        CCoordinatePair a;
        CCoordinatePair b;
        bool equal;
    };
    // The near misses lie on both sides of the limit: 1.000005 is about 0.000005 away and counts
    // as equal, while the float for 1.00001 is slightly more than 0.00001 away and does not. In
    // the two unequal rows near the limit b is the larger, so a comparison that forgot the
    // absolute value would call them equal. The rows with an empty first pair show that a default
    // pair is zero in both members.
    const Case cases[] = {{{1.0f, 2.0f}, {1.000005f, 2.0f}, true},
                          {{1.0f, 2.0f}, {1.00001f, 2.0f}, false},
                          {{1.0f, 2.0f}, {1.0f, 2.00002f}, false},
                          {{1.0f, 2.0f}, {1.0f, 1.999995f}, true},
                          {{}, {0.0f, 0.0f}, true},
                          {{}, {0.0f, 0.5f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x << ", " << c.b.y);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(CCoordinatePair, PlainArithmeticLeavesItsOperandsAndInPlaceChangesTheLeft)
{
    const CCoordinatePair a(1.5f, -2.0f);
    const CCoordinatePair b(0.5f, 0.5f);
    EXPECT_EQ(a + b, CCoordinatePair(2.0f, -1.5f));
    EXPECT_EQ(a - b, CCoordinatePair(1.0f, -2.5f));
    EXPECT_EQ(a, CCoordinatePair(1.5f, -2.0f));
    EXPECT_EQ(b, CCoordinatePair(0.5f, 0.5f));

    CCoordinatePair left = a;
    (left += b) += b;
    // The chained addition works because += returns the left pair itself: 1.5 + 0.5 + 0.5 is 2.5.
    // Returning a copy would lose the second addition and leave 2.0.
    EXPECT_EQ(left, CCoordinatePair(2.5f, -1.0f));
    left -= a;
    EXPECT_EQ(left, CCoordinatePair(1.0f, 1.0f));
}

// Answers the two tests the first-stitch test combines, as a script sets them.
class CScriptedFirstTests : public USP::IElementPosition {
public:
    std::int32_t getBreakAtEnd() override { return 0; }
    void getPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override
    {
        pattern = segment = action = -1;
    }
    std::int32_t getActionNumber() override { return -1; }
    bool isAtLastAction(bool) override { return false; }
    bool isAtFirstPattern() override { return false; }
    bool isAtLastPattern() override { return false; }
    bool isAtFirstSegment() override { return firstSegment; }
    bool isAtLastSegment(bool) override { return false; }
    bool isAtFirstAction() override { return firstAction; }

    bool firstSegment = false;
    bool firstAction = false;
};

// The class above doesn't override isAtFirstStitch, so the base's own combination is tested, over
// all four settings of the two flags. On a failure the message shows them as digits, such as 10
// for first segment without first action.
TEST(IElementPosition, IsAtFirstStitchOnlyAtTheFirstActionOfTheFirstSegment)
{
    CScriptedFirstTests position;
    for (const bool segment : {false, true}) {
        for (const bool action : {false, true}) {
            position.firstSegment = segment;
            position.firstAction = action;
            EXPECT_EQ(position.isAtFirstStitch(), segment && action) << segment << action;
        }
    }
}

} // namespace
