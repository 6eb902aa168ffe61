// The previous-mode stack (a mode once, moved to the top when pushed again, at most 29 after a
// push) and the white list of mode changes (read from its stored form, without effect; a stored
// list that names another class is read as empty).
#include "machine/MAC/CModeChangeRestrictor.h"
#include "machine/MAC/CPreviousModeStack.h"

#include "framework/testsupport/TraceCapture.h"
#include "machine/MAC/tests/MacTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MAC::Mode;

std::vector<Mode> popAll(MAC::CPreviousModeStack& stack)
{
    std::vector<Mode> modes;
    while (!stack.isEmpty()) {
        modes.push_back(stack.pop());
    }
    return modes;
}

TEST(CPreviousModeStack, KeepsAModeOnceAndTheNewest29)
{
    MAC::CPreviousModeStack stack;
    const Mode a{0, 0};
    const Mode b{2, 1};
    stack.push(a);
    stack.push(b);
    stack.push(a);
    EXPECT_EQ(popAll(stack), (std::vector<Mode>{a, b}));

    // The same run mode with another sub-mode is another mode.
    stack.push({2, 1});
    stack.push({2, 14});
    EXPECT_EQ(stack.size(), 2U);

    for (std::int32_t i = 0; i < 30; ++i) {
        stack.push({2, 20 + i});
    }
    const std::vector<Mode> kept = popAll(stack);
    ASSERT_EQ(kept.size(), 29U);
    EXPECT_EQ(kept.front(), (Mode{2, 49}));
    EXPECT_EQ(kept.back(), (Mode{2, 21})) << "the oldest ones are dropped";
}

using mactest::TextPersistence;

std::string whiteList(const std::string& entryClass)
{
    return "<root><ModeChangeWhiteList ID=\"1\"><WhiteMap>"
           "<e><Key>0 </Key><Value v=\"CWhiteListEntry\"><ToModes><e>1 </e><e>2 </e></ToModes></Value></e>"
           "<e><Key>1 </Key><Value v=\"" +
           entryClass +
           "\"><ToModes><e>0 </e></ToModes></Value></e>"
           "</WhiteMap></ModeChangeWhiteList></root>";
}

TEST(CModeChangeRestrictor, ReadsItsStoredListWhichAllowsEveryChange)
{
    MAC::CModeChangeRestrictor restrictor;
    TextPersistence persistence(whiteList("CWhiteListEntry"));
    ASSERT_TRUE(restrictor.load(&persistence));
    ASSERT_EQ(restrictor.getWhiteMap().size(), 2U);
    EXPECT_EQ(restrictor.getWhiteMap().at(0)->getToModes(), (std::vector<std::uint16_t>{1, 2}));

    // Sewing may only go to 1 and 2 by the list; the list has no effect.
    for (std::int32_t to = 0; to < 8; ++to) {
        EXPECT_TRUE(restrictor.isAllowed(0, to)) << to;
    }
}

TEST(CModeChangeRestrictor, AStoredListNamingAnotherClassIsReadAsEmpty)
{
    kvdtest::TraceCapture capture;
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"another class", whiteList("CSomethingElse")},
        {"cut short", whiteList("CWhiteListEntry").substr(0, 120)},
        {"none stored", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MAC::CModeChangeRestrictor restrictor;
        TextPersistence persistence(c.text);
        EXPECT_FALSE(restrictor.load(&persistence));
        EXPECT_TRUE(restrictor.getWhiteMap().empty());
        EXPECT_TRUE(restrictor.isAllowed(3, 4));
    }
    MAC::CModeChangeRestrictor restrictor;
    EXPECT_FALSE(restrictor.load(nullptr)) << "without a persistence";
}

} // namespace
