// The commands that keep a session variable following an input until their script ends, on a
// session's framework thread with the polls in machine time driven by the manual tick: the
// polling period as a number or a variable whose changes take effect at once, the copy as an
// unsigned number, the sum of the changes round the input's range and within its own, the run
// whose first read fails or finds no message timer left for scripts (it stays idle, so the next run
// starts the polling), and termination.
#include "io/IOPI/tests/IoScriptCommandsFixture.h"

#include "io/IOPI/commands/CCmdIOPInputTiesVariablePermanently.h"
#include "io/IOPI/commands/CCmdIOPInputToVariablePermanently.h"
#include "io/IOPI/points/ISpeedMeasuring.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/MSGI/CMsgTimerTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace iocmdtest;

class SpeedMeasuring : public Counted<IOPI::ISpeedMeasuring> {
public:
    // Answers false: the commands take the speed whatever the point answers.
    bool getSpeed(std::int32_t& value) override
    {
        value = speed;
        return false;
    }
    bool getPeriod(std::int32_t&) override { return false; }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    bool reset() override { return true; }

    std::atomic<std::int32_t> speed{750};
};

class PermanentInputCommands : public IoScriptCommands {
protected:
    void SetUp() override
    {
        IoScriptCommands::SetUp();
        registry().registerIOPoint("spSpeed", &speed);
    }
    void TearDown() override
    {
        // A command still polling would be told of the session's variables to the end.
        for (const auto& command : commands) {
            ASSERT_TRUE(runOn(sessionThread, [&] { command->terminate(); }));
        }
        IoScriptCommands::TearDown();
    }

    cmditest::RecordingCallback& copy(const std::string& name, const std::string& pollingTimeMs,
                                      const std::string& variable = "v")
    {
        return start(std::make_unique<IOPI::CCmdIOPInputToVariablePermanently>(),
                     "<Name>\"" + name + "\"</Name><Variable>\"" + variable + "\"</Variable><PollingTimeMs>\"" +
                         pollingTimeMs + "\"</PollingTimeMs>");
    }
    cmditest::RecordingCallback& tie(const std::string& name, double initial, double rangeMin, double rangeMax,
                                     const std::string& variable = "sum")
    {
        return start(std::make_unique<IOPI::CCmdIOPInputTiesVariablePermanently>(),
                     "<Name>\"" + name + "\"</Name><Variable>\"" + variable +
                         "\"</Variable><PollingTimeMs>\"10\"</PollingTimeMs>" + "<InitialValue>" +
                         std::to_string(initial) + "</InitialValue><RangeMin>" + std::to_string(rangeMin) +
                         "</RangeMin><RangeMax>" + std::to_string(rangeMax) + "</RangeMax>");
    }
    // Advances machine time 10 ms at a time, so that no expiry of a cyclic timer is dropped while
    // the session thread has not handled the one before; the reads of the digital input meanwhile.
    int readsOver(std::uint32_t ms)
    {
        const int before = digitalIn.reads;
        for (std::uint32_t t = 0; t < ms; t += 10) {
            advanceMs(10);
        }
        return digitalIn.reads - before;
    }
    void terminate(CMDI::ICmd& command)
    {
        ASSERT_TRUE(runOn(sessionThread, [&] { command.terminate(); }));
    }

    SpeedMeasuring speed;
};

TEST_F(PermanentInputCommands, LiteralPeriodPollsAtItAndTextAfterTheNumberIsIgnored)
{
    for (const char* period : {"50", "50ms", " 50"}) {
        SCOPED_TRACE(period);
        const int before = digitalIn.reads;
        EXPECT_EQ(copy("diIn", period).words(), Words{"ok"}) << "the command succeeds at once";
        EXPECT_EQ(digitalIn.reads - before, 1) << "the first read";
        EXPECT_EQ(readsOver(40), 0);
        EXPECT_EQ(readsOver(10), 1) << "at 50 ms";
        digitalIn.level = 1;
        EXPECT_EQ(readsOver(150), 3);
        EXPECT_EQ(variable("v"), 1) << "the polls copy the input";
        terminate(*commands.back());
        EXPECT_EQ(readsOver(200), 0) << "no poll after the termination";
        digitalIn.level = 0;
    }
    EXPECT_EQ(capture.text(), "");
}

TEST_F(PermanentInputCommands, PeriodThatIsNeitherVariableNorNumberFailsWithItsTraceAndDoesNotPoll)
{
    setVariable("other", 20);
    for (const char* period : {"fast", "period", ""}) {
        SCOPED_TRACE(period);
        const int before = digitalIn.reads;
        EXPECT_EQ(copy("diIn", period).words(), Words{"failed"});
        EXPECT_NE(capture.take().find(std::string("IoScript/Error/Default> CCmdIOPInputToVariablePermanently: "
                                                  "PollingTimeMs-Variable: ") +
                                      period + " not defined!"),
                  std::string::npos);
        EXPECT_EQ(readsOver(100), 0);
        // The command is idle again: the next run tries afresh instead of succeeding unseen.
        EXPECT_EQ(rerun(*commands.back()).words(), Words{"failed"});
        EXPECT_EQ(digitalIn.reads - before, 2) << "one first read per run";
    }
    // Once the variable exists, the name is its period.
    setVariable("period", 30);
    EXPECT_EQ(rerun(*commands[1]).words(), Words{"ok"});
    EXPECT_EQ(readsOver(90), 3);
}

TEST_F(PermanentInputCommands, VariablePeriodFollowsEveryChangeOfTheVariableAndZeroStopsThePolls)
{
    setVariable("period", 20);
    EXPECT_EQ(copy("diIn", "period").words(), Words{"ok"});
    EXPECT_EQ(readsOver(100), 5);
    setVariable("period", 100);
    EXPECT_EQ(readsOver(200), 2);
    setVariable("period", 0);
    EXPECT_EQ(readsOver(500), 0);
    setVariable("period", -5);
    EXPECT_EQ(readsOver(100), 0);
    setVariable("period", 30.9);
    EXPECT_EQ(readsOver(90), 3) << "the period is truncated to whole milliseconds";
    setVariable("unrelated", 10);
    EXPECT_EQ(readsOver(90), 3);

    // After the termination a change of the variable starts nothing.
    terminate(*commands.back());
    setVariable("period", 10);
    EXPECT_EQ(readsOver(100), 0);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(PermanentInputCommands, CopyWritesEachKindOfInputAsAnUnsigned32BitNumber)
{
    analogIn.value = -1;
    position.position = 99;
    digitalIn.level = 1;
    struct Case {
        const char* name;
        double want;
    };
    const Case cases[] = {{"diIn", 1}, {"aiIn", 4294967295.0}, {"mpShaft", 99}, {"spSpeed", 750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(copy(c.name, "10", c.name).words(), Words{"ok"});
        EXPECT_EQ(variable(c.name), c.want);
    }
    EXPECT_EQ(analogIn.lastMode, 1);
    speed.speed = 800;
    advanceMs(10);
    EXPECT_EQ(variable("spSpeed"), 800);
    EXPECT_EQ(digitalIn.checks + digitalIn.opens + analogIn.checks + analogIn.opens, 4);
    EXPECT_EQ(position.checks + position.opens + speed.checks + speed.opens, 4);

    // A poll whose read is refused keeps the last value.
    position.readable = false;
    position.position = 5;
    advanceMs(10);
    EXPECT_EQ(variable("mpShaft"), 99);
}

TEST_F(PermanentInputCommands, MissingInputOrFailedFirstReadFailsAndTheNextRunStartsThePolling)
{
    EXPECT_EQ(copy("late", "10").words(), Words{"failed"});
    EXPECT_NE(
        capture.take().find(
            "IoScript/Error/Default> CCmdIOPInputToVariablePermanently: Invalid IOP-Input late or failed to read"),
        std::string::npos);
    EXPECT_EQ(copy("doOut", "10").words(), Words{"failed"}) << "an output is no input";
    EXPECT_EQ(start(std::make_unique<IOPI::CCmdIOPInputTiesVariablePermanently>(),
                    "<Name>\"spSpeed\"</Name><Variable>\"sum\"</Variable><PollingTimeMs>\"10\"</PollingTimeMs>"
                    "<InitialValue>0</InitialValue><RangeMin>0</RangeMin><RangeMax>9</RangeMax>")
                  .words(),
              Words{"failed"})
        << "a speed is not tied";
    EXPECT_NE(capture.take().find("CCmdIOPInputTiesVariablePermanently: Invalid IOP-Input spSpeed or failed to read"),
              std::string::npos);

    digitalIn.readable = false;
    EXPECT_EQ(copy("diIn", "10").words(), Words{"failed"});
    EXPECT_NE(capture.take().find("Invalid IOP-Input diIn or failed to read"), std::string::npos);
    EXPECT_EQ(readsOver(50), 0) << "no polling after the failed first read";
    digitalIn.readable = true;
    digitalIn.level = 1;
    EXPECT_EQ(rerun(*commands.back()).words(), Words{"ok"});
    EXPECT_EQ(variable("v"), 1);
    EXPECT_EQ(readsOver(50), 5) << "the second run polls";
}

TEST_F(PermanentInputCommands, RunThatFindsNoTimerLeftForScriptsFailsAndTheNextRunStartsThePolling)
{
    // Timers of other parts that hold every free slot of the process.
    class CHolder : public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        ~CHolder() override { stopTimer(); }
        void onTimeout(MSGI::CMsgTimer*) override {}
    };
    std::vector<std::unique_ptr<CHolder>> holders;
    ASSERT_TRUE(runOn(sessionThread, [&] {
        while (MSGI::CMsgTimerTable::instance().getFreeCount() > 0) {
            holders.push_back(std::make_unique<CHolder>());
            holders.back()->startTimeout(600000);
        }
    }));
    const int before = digitalIn.reads;
    EXPECT_EQ(copy("diIn", "10").words(), Words{"failed"});
    EXPECT_NE(
        capture.take().find("IoScript/Error/Default> CCmdIOPInputToVariablePermanently: No free message timer for "
                            "the polls: the timers that scripts may take all run; input diIn"),
        std::string::npos);
    EXPECT_EQ(digitalIn.reads - before, 1) << "the first read only";
    EXPECT_EQ(readsOver(50), 0);

    // A script's polls leave the reserved slots to the machine's own timers: refused until one more
    // is free.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        while (MSGI::CMsgTimerTable::instance().getFreeCount() < MSGI::CMsgTimerTable::kReservedSlots) {
            holders.pop_back();
        }
    }));
    EXPECT_EQ(rerun(*commands.back()).words(), Words{"failed"});
    capture.take();
    ASSERT_TRUE(runOn(sessionThread, [&] { holders.pop_back(); }));
    EXPECT_EQ(rerun(*commands.back()).words(), Words{"ok"});
    EXPECT_EQ(readsOver(50), 5) << "the second run polls";
    ASSERT_TRUE(runOn(sessionThread, [&] { holders.clear(); }));
}

TEST_F(PermanentInputCommands, TieCountsTheShortWayRoundTheMachinePositions)
{
    position.position = 140;
    EXPECT_EQ(tie("mpShaft", 0, -1000, 1000).words(), Words{"ok"});
    EXPECT_EQ(variable("sum"), 0);
    struct Step {
        std::int32_t position;
        double sum;
    };
    // 143 -> 0 adds 1; a jump of 73 positions counts 71 back, one of 72 counts forward.
    const Step steps[] = {{142, 2}, {1, 5}, {3, 7}, {76, -64}, {4, 8}, {143, 3}, {143, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position);
        position.position = step.position;
        advanceMs(10);
        EXPECT_EQ(variable("sum"), step.sum);
    }

    // A second run goes on with the sum, and so does a run after the termination.
    EXPECT_EQ(rerun(*commands.back()).words(), Words{"ok"});
    terminate(*commands.back());
    position.position = 2;
    EXPECT_EQ(rerun(*commands.back()).words(), Words{"ok"});
    EXPECT_EQ(variable("sum"), 3) << "the first read of a run only notes the position";
    position.position = 0;
    advanceMs(10);
    EXPECT_EQ(variable("sum"), 1);
}

TEST_F(PermanentInputCommands, TieHoldsTheSumWithinItsRangeAndCountsEveryChangeOfADigitalInput)
{
    position.position = 0;
    EXPECT_EQ(tie("mpShaft", 3, 0, 5).words(), Words{"ok"});
    const std::vector<std::pair<std::int32_t, double>> moves = {{1, 4}, {2, 5}, {3, 5}, {10, 5}, {9, 4}, {0, 0}};
    for (const auto& [at, sum] : moves) {
        SCOPED_TRACE(at);
        position.position = at;
        advanceMs(10);
        EXPECT_EQ(variable("sum"), sum);
    }

    // The range 0 ... 1: half of it is 1, so a fall counts forward as a rise does.
    EXPECT_EQ(tie("diIn", 0, -100, 100, "edges").words(), Words{"ok"});
    for (const std::int32_t level : {1, 0, 0, 1, 0}) {
        digitalIn.level = level;
        advanceMs(10);
    }
    EXPECT_EQ(variable("edges"), 4);

    // The analog input, read in mode 3, over its range 0 ... 1023.
    analogIn.value = 1000;
    EXPECT_EQ(tie("aiIn", 0, -5000, 5000, "level").words(), Words{"ok"});
    analogIn.value = 20;
    advanceMs(10);
    EXPECT_EQ(variable("level"), 44) << "from 1000 to 20 is 44 forward round the range";
    EXPECT_EQ(analogIn.lastMode, 3);
}

} // namespace
