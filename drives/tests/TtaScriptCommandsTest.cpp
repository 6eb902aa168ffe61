// The thread tension's script commands against a stepper on the machine thread that reports the
// positions it is sent to: the first-in first-out position store with the pop's nested move, the
// failures before the stepper has reported, the target read from a variable or a number text and
// written back, and the tension-state wait with its time-out in machine time.
#include "drives/TTAI/CCmdTTASetThreadTension.h"
#include "drives/TTAI/CCmdTTAStepperMoveToPosition.h"
#include "drives/TTAI/CCmdTTAStepperMoveToVariable.h"
#include "drives/TTAI/CCmdTTAStepperPopPosition.h"
#include "drives/TTAI/CCmdTTAStepperPushPosition.h"
#include "drives/TTAI/CMsgTTASetTension.h"
#include "drives/TTAI/CMsgTTAStepperMoveToPosition.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using TTAI::CMsgTTAStepperStateChanged;
using Words = std::vector<std::string>;

// Answers every move with the state at the target, clamped to its range, as the handler does.
class TensionStepper : public TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionReceiver {
public:
    void onMsgTTAStepperMoveToPosition(TTAI::CMsgTTAStepperMoveToPosition* move) override
    {
        const std::int32_t reached = std::min(std::max(move->getPositionSteps(), 0), 2000);
        moves.push_back(move->getPositionSteps());
        report(PARI::CNullableValue<std::int32_t>(reached), -1);
    }
    static void report(const PARI::CNullableValue<std::int32_t>& steps, std::int32_t tensionState)
    {
        CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedSender().send(steps, 0, 2000, tensionState);
    }
    std::vector<std::int32_t> moves; // on the machine thread
};

class TtaScriptCommands : public axistest::AxisCommandSession {
protected:
    void SetUp() override
    {
        AxisCommandSession::SetUp();
        record<TTAI::CMsgTTASetTension>();
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(machineThread, [this] { stepper.reset(); }));
        AxisCommandSession::TearDown();
    }
    // The stepper takes the moves from now on.
    void connectStepper()
    {
        ASSERT_TRUE(runOn(machineThread, [this] { stepper = std::make_unique<TensionStepper>(); }));
    }
    void report(std::int32_t steps, std::int32_t tensionState = -1)
    {
        onMachine([&] { TensionStepper::report(PARI::CNullableValue<std::int32_t>(steps), tensionState); });
    }
    std::vector<std::int32_t> moves()
    {
        std::vector<std::int32_t> copy;
        EXPECT_TRUE(runOn(machineThread, [&] { copy = stepper->moves; }));
        return copy;
    }

    std::unique_ptr<TensionStepper> stepper;
};

TEST_F(TtaScriptCommands, PushAndPopBeforeAndAfterTheFirstState)
{
    EXPECT_EQ(start<TTAI::CCmdTTAStepperPushPosition>("").words(), Words{"failed"});
    EXPECT_TRUE(traced("TTA Stepper not yet initialized"));
    EXPECT_EQ(start<TTAI::CCmdTTAStepperPopPosition>("").words(), Words{"failed"});
    EXPECT_TRUE(traced("No Position-Context available. Missing CCmdTTAStepperPushPosition"));
    EXPECT_EQ(start<TTAI::CCmdTTAStepperMoveToPosition>("<PositionSteps>5 </PositionSteps>").words(), Words{"failed"});

    onMachine([] { TensionStepper::report(PARI::CNullableValue<std::int32_t>(), -1); });
    EXPECT_EQ(start<TTAI::CCmdTTAStepperPushPosition>("").words(), Words{"failed"});
    EXPECT_TRUE(traced("Current Position is not available"));
}

TEST_F(TtaScriptCommands, PopMovesToTheOldestPositionAndWaitsForIt)
{
    connectStepper();
    report(100);
    EXPECT_EQ(start<TTAI::CCmdTTAStepperPushPosition>("").words(), Words{"ok"});
    report(700);
    EXPECT_EQ(start<TTAI::CCmdTTAStepperPushPosition>("").words(), Words{"ok"});

    auto& pop = prepare<TTAI::CCmdTTAStepperPopPosition>("");
    EXPECT_EQ(run(pop).words(), Words{"ok"});
    EXPECT_EQ(CMsgTTAStepperStateChanged::getLast()->getPositionSteps().getValue(), 100);
    EXPECT_EQ(run(pop).words(), Words{"ok"});
    EXPECT_EQ(moves(), (std::vector<std::int32_t>{100, 700}));
    EXPECT_EQ(run(pop).words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdTTAStepperPopPosition: No Position on Stack"));
}

TEST_F(TtaScriptCommands, MoveToPositionWaitsForExactlyItsTarget)
{
    connectStepper();
    report(0);
    // The stepper stops at its range's end, which is not the target: the command waits on.
    auto& beyond = start<TTAI::CCmdTTAStepperMoveToPosition>("<PositionSteps>2500 </PositionSteps>");
    EXPECT_TRUE(beyond.words().empty());
    EXPECT_EQ(CMsgTTAStepperStateChanged::getLast()->getPositionSteps().getValue(), 2000);
    report(2500);
    EXPECT_EQ(beyond.words(), Words{"ok"});
}

TEST_F(TtaScriptCommands, MoveToVariableTruncatesTheTargetAndWritesTheReachedPositionBack)
{
    connectStepper();
    report(0);
    EXPECT_EQ(start<TTAI::CCmdTTAStepperMoveToVariable>("<PositionSteps>\"1234.9\"</PositionSteps>").words(),
              Words{"ok"});
    setVariable("tension", 2400.5);
    EXPECT_EQ(start<TTAI::CCmdTTAStepperMoveToVariable>("<PositionSteps>\"tension\"</PositionSteps>").words(),
              Words{"ok"});
    EXPECT_EQ(moves(), (std::vector<std::int32_t>{1234, 2400}));
    EXPECT_EQ(variable("tension"), 2000.0) << "the reached position, not the target";

    EXPECT_EQ(start<TTAI::CCmdTTAStepperMoveToVariable>("<PositionSteps>\"loose\"</PositionSteps>").words(),
              Words{"failed"});
    EXPECT_TRUE(traced("Position-Variable: loose not defined!"));
    EXPECT_EQ(start<TTAI::CCmdTTAStepperMoveToVariable>("<PositionSteps>\"9e99\"</PositionSteps>").words(),
              Words{"failed"});
    EXPECT_TRUE(traced("Position-Variable: 9e99 out of range!"));
    EXPECT_EQ(moves().size(), 2u);
}

TEST_F(TtaScriptCommands, SetThreadTensionWaitsForTheTensionState)
{
    EXPECT_EQ(start<TTAI::CCmdTTASetThreadTension>("<ThreadTension>0 </ThreadTension><TimeOut>0 </TimeOut>").words(),
              Words{"failed"});
    EXPECT_EQ(sent->count(), 0u) << "nothing sent";

    auto& limited = start<TTAI::CCmdTTASetThreadTension>("<ThreadTension>10 </ThreadTension><TimeOut>100 </TimeOut>");
    report(50, 0);
    advanceMs(90);
    EXPECT_TRUE(limited.words().empty());
    advanceMs(20);
    EXPECT_EQ(limited.words(), Words{"failed"});

    auto& unlimited = start<TTAI::CCmdTTASetThreadTension>("<ThreadTension>0 </ThreadTension><TimeOut>-1 </TimeOut>");
    advanceMs(5000);
    EXPECT_TRUE(unlimited.words().empty());
    report(50, 0);
    EXPECT_EQ(unlimited.words(), Words{"ok"});
    ASSERT_EQ(sent->of<TTAI::CMsgTTASetTension>().size(), 2u);
    EXPECT_EQ(sent->of<TTAI::CMsgTTASetTension>()[0]->getThreadTension(), 10);
}

} // namespace
