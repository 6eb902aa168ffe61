// The needle position X's state message: the conversions through the last delivered state (single
// precision, halves away from zero, no clamping), the kept message's life, and readers on other
// threads while states are sent.
#include "drives/NPXI/CAxisMapping.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>

namespace {

using NPXI::CMsgNPXStateChanged;
using Steps = PARI::CNullableValue<std::int32_t>;

TEST(NpxAxisMapping, ConvertsInSinglePrecisionWithoutClamping)
{
    struct Case {
        NPXI::CAxisMapping mapping;
        float mm;
        std::int32_t steps;
    };
    const NPXI::CAxisMapping centred{0, 100, -2.5F, 2.5F, 50, 0.0F};
    const NPXI::CAxisMapping narrow{0, 10, 0.0F, 4.0F, 0, 0.0F};
    const Case cases[] = {
        {centred, 1.0F, 70}, {centred, 0.0F, 50}, {centred, 10.0F, 250}, // beyond MaxMm: beyond MaxSteps
        {narrow, 1.0F, 3},   {narrow, -1.0F, -3}, {narrow, 0.2F, 1},     // 2.5 and -2.5 away from zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mm);
        EXPECT_EQ(c.mapping.mmToSteps(c.mm), c.steps);
    }
    EXPECT_FLOAT_EQ(centred.stepsToMm(70), 1.0F);
    EXPECT_FLOAT_EQ(narrow.stepsToMm(-5), -2.0F);

    // Ranges read from a script that no axis would have: the nearest end, never undefined.
    const NPXI::CAxisMapping empty{0, 100, 1.0F, 1.0F, 0, 0.0F};
    EXPECT_EQ(empty.mmToSteps(1.0F), std::numeric_limits<std::int32_t>::max());
    const NPXI::CAxisMapping huge{std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(),
                                  0.0F,
                                  1.0F,
                                  std::numeric_limits<std::int32_t>::max(),
                                  0.0F};
    EXPECT_EQ(huge.mmToSteps(1.0F), std::numeric_limits<std::int32_t>::max());
}

class NpxStateMessage : public cmditest::Framework {
protected:
    void send(const Steps& steps, std::int32_t maxSteps)
    {
        CMsgNPXStateChanged::CMsgNPXStateChangedSender().send(steps, 0, maxSteps, -2.5F, 2.5F, 50, 0.0F);
    }
};

TEST_F(NpxStateMessage, ConversionsFollowTheLastDeliveredState)
{
    EXPECT_TRUE(CMsgNPXStateChanged::getLast().isNull());
    EXPECT_TRUE(CMsgNPXStateChanged::mmToSteps(1.0F).isNull());
    EXPECT_TRUE(CMsgNPXStateChanged::stepsToMm(70).isNull());

    FwThread* machine = makeThread();
    ASSERT_TRUE(runOn(machine, [&] { send(Steps(), 100); }));
    EXPECT_EQ(CMsgNPXStateChanged::mmToSteps(1.0F).getValue(), 70) << "a null position still converts";
    EXPECT_FLOAT_EQ(CMsgNPXStateChanged::stepsToMm(70).getValue(), 1.0F);

    const std::uint32_t usedBefore = CMsgNPXStateChanged::getPool().getUsedCount();
    ASSERT_TRUE(runOn(machine, [&] { send(Steps(12), 200); }));
    EXPECT_EQ(CMsgNPXStateChanged::getLast()->getPositionSteps().getValue(), 12);
    EXPECT_EQ(CMsgNPXStateChanged::mmToSteps(1.0F).getValue(), 90);
    EXPECT_EQ(CMsgNPXStateChanged::getPool().getUsedCount(), usedBefore) << "the first state was freed";
}

TEST_F(NpxStateMessage, ReadersOnOtherThreadsSeeWholeStates)
{
    // Each state carries its number twice, as position and as range: a reader that saw parts of two
    // states would find them differ.
    FwThread* machine = makeThread();
    constexpr std::int32_t kStates = 400;
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLast();
            if (!last.isNull() && last->getPositionSteps().getValue() != last->getMaxSteps()) ++mismatches;
            const PARI::CNullableValue<float> mm = CMsgNPXStateChanged::stepsToMm(50);
            if (!mm.isNull() && mm.getValue() != 0.0F) ++mismatches;
            ++reads;
        }
    });
    ASSERT_TRUE(runOn(machine, [&] {
        for (std::int32_t i = 1; i <= kStates; ++i) send(Steps(i), i);
    }));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return reads.load() > 10; }));
    done = true;
    reader.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(CMsgNPXStateChanged::getLast()->getMaxSteps(), kStates);
}

} // namespace
