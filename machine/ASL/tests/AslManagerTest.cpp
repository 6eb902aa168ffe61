// The stitch-regulator manager: the flags that each run-mode entry sets in the main statechart,
// "ProductionTest" leaving them alone, and every token-taking step confirmed, also when the main
// statechart drops the event that carries its copy of the token.
#include "machine/ASL/tests/RegulatorSubsystemSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Flags {
    std::int32_t runMode;
    bool zrlSewingMode;
    bool serviceContext;
    bool autoUpdateSubMode;
    bool operator==(const Flags&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Flags& f)
{
    return out << "run mode " << f.runMode << " zrl " << f.zrlSewingMode << " service " << f.serviceContext
               << " update " << f.autoUpdateSubMode;
}

class AslManager : public zrltest::RegulatorSubsystem {
protected:
    Flags flags()
    {
        Flags now{};
        on([&] {
            now = {casl->getRunMode(), casl->isZrlSewingMode(), casl->isServiceContext(),
                   casl->isInAutoUpdateSubMode()};
        });
        return now;
    }
    // Every token handed out so far; one went to the initialise step of the set-up.
    int tokens = 1;
    void expectEveryStepConfirmed()
    {
        EXPECT_EQ(steps.done, tokens);
        EXPECT_EQ(steps.failed, 0);
    }
};

TEST_F(AslManager, EachRunModeEntrySetsTheFlagsFromTheSubModeAlone)
{
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        Flags expected;
    };
    // A direct change from a regulator sub-mode to "SensorZRL" clears the regulated sewing.
    const Case cases[] = {
        {0, 6, {0, true, false, false}},   {0, 47, {0, false, true, false}}, {2, 6, {2, true, true, false}},
        {2, 5, {2, false, true, false}},   {0, 5, {0, false, false, false}}, {6, 6, {6, true, false, false}},
        {2, 47, {2, false, true, false}},  {3, 0, {3, false, false, false}}, {0, 101, {0, false, false, true}},
        {1, 10, {1, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + "::" + std::to_string(c.subMode));
        step([&] { manager.doPrepareModeChange(steps.token()); });
        enterMode(c.runMode, c.subMode);
        tokens += 2;
        EXPECT_EQ(flags(), c.expected);
        expectEveryStepConfirmed();
    }
}

TEST_F(AslManager, ProductionTestLeavesTheRunModeAndTheFlags)
{
    calibrate();
    enterMode(2, 6);
    tokens += 2;
    ASSERT_EQ(flags(), (Flags{2, true, true, false}));
    ASSERT_NE(pollPeriod(), 0u);
    enterMode(4, 47);
    ++tokens;
    EXPECT_EQ(flags(), (Flags{2, true, true, false}));
    EXPECT_EQ(pollPeriod(), 0u) << "only the poll timer stops";
    expectEveryStepConfirmed();
}

TEST_F(AslManager, EveryStepIsConfirmedAlsoWhenItsEventIsDropped)
{
    // Before the calibration the main statechart drops every event, each with its token copy.
    enterMode(0, 6);
    step([&] { manager.doPrepareModeChange(steps.token()); });
    enterMode(2, 47);
    step([&] { manager.doStart(); });
    tokens += 3;
    expectEveryStepConfirmed();
    EXPECT_EQ(state(), State::waitStart);
    EXPECT_TRUE(read([](ASL::CASL& c) { return c.isStartedInRegulatorMode(); })) << "started in the sensor test";

    calibrate();
    ++tokens;
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    step([&] { manager.doPrepareModeChange(steps.token()); });
    ++tokens;
    EXPECT_FALSE(read([](ASL::CASL& c) { return c.isStartedInRegulatorMode(); })) << "cleared by a prepared change";
    step([&] { manager.doPrepareTerminate(steps.token()); });
    ++tokens;
    expectEveryStepConfirmed();
}

} // namespace
