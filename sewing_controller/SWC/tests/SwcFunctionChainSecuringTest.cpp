// Function-chain securing on the controller's thread with a scripted processor: arming, the run
// through its states to the machine stop, the sub-mode asked for after securing, the securing
// setting saved and written back, the LED, the rewind for the next seam, and the faulty orders
// (a start while idle, a second arming while the first is queued, a cancel before any opening).
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"

#include "io/KICI/CMsgKICActivateLED.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"
#include "sewing_controller/SWC/tests/SwcOperationTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ChainLines = std::vector<std::string>;
using ChainRewinds = std::vector<std::array<std::int32_t, 3>>;

constexpr std::uint16_t kChainTestSecuring = 56; // SEW_INSERT_SECURING_STITCHES
constexpr std::uint16_t kChainTestActive = 499;  // SEW_FUNCTION_CHAIN_IS_ACTIVE
constexpr std::uint16_t kChainTestCut = 297;     // SEW_THREAD_CUTTER_AFTER_SECURING_ACTIVE
constexpr std::uint16_t kChainTestRaise = 298;   // SEW_PRESSER_FOOT_RAISING_AFTER_SECURING_ACTIVE

PARI::ParameterConstPtr chainFlag(std::uint16_t id, bool value)
{
    return swctest::operationParameter(id, new PARI::CVariant(value));
}

using swctest::Wire;

SWCTEST_RECORDER(ChainLedRecorder, KICI::CMsgKICActivateLED::CMsgKICActivateLEDReceiver, onMsgKICActivateLED,
                 KICI::CMsgKICActivateLED,
                 "LED " + std::to_string(message->getLEDID()) + (message->isActivate() ? " on" : " off"))
SWCTEST_RECORDER(ChainModeRecorder, MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
                 onMsgMACChangeSystemMode, MACI::CMsgMACChangeSystemMode,
                 "mode " + std::to_string(message->getRunMode()) + " " + std::to_string(message->getSubMode()))

class FunctionChain : public swctest::OperationFixture {
protected:
    void SetUp() override
    {
        swctest::OperationFixture::SetUp();
        leds = makeOn<ChainLedRecorder>(thread, &wire);
        modes = makeOn<ChainModeRecorder>(thread, &wire);
        ASSERT_TRUE(runOn(thread, [this] {
            chain = std::make_unique<SWC::CSwcFunctionChainSecuring>(&controller, thread);
            EXPECT_TRUE(chain->startBehavior());
        }));
        release();
        drain();
        EXPECT_EQ(wire.takeAll(), ChainLines{"LED 0 off"});
        // The run mode in force: sewing (1), sub-mode 3.
        on([] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(1, 3); });
        processor.counts = {3, 2, 5};
        processor.position = {2, 0, 0};
        processor.setControlLink(chainFlag(kChainTestSecuring, false), 1);
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] { chain.reset(); }));
        leds.reset();
        modes.reset();
        swctest::OperationFixture::TearDown();
    }
    // The messages the statechart sends while it handles the events go out one turn later.
    void on(const std::function<void()>& function)
    {
        swctest::OperationFixture::on(function);
        drain();
    }
    void publish(const PARI::ParameterConstPtr& parameter)
    {
        on([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
    }
    // Armed and started with the index; the securing part finished and the stop reached.
    void runUntilStopPending(std::int32_t index)
    {
        on([&] { chain->receiveEvSWCPrimeFunctionChain(2); });
        ASSERT_STREQ(chain->getActiveStateName(), "triggerPending");
        on([&] { chain->receiveEvSwcStartFunctionChainSecuring(index); });
        ASSERT_STREQ(chain->getActiveStateName(), "runningSWCPart");
        on([&] { chain->receiveEvSwcFunctionChainSecuringSWCPartFinished(); });
        ASSERT_STREQ(chain->getActiveStateName(), "finishPending");
        on([&] { chain->receiveEvSwcFunctionChainStopPositionReached(); });
        ASSERT_STREQ(chain->getActiveStateName(), "stopPending");
    }
    // "<id>=<0|1> at <pattern>" for each write, the pattern -1 for the combination.
    ChainLines takeWrites()
    {
        ChainLines lines;
        for (const auto& write : processor.writes) {
            const bool value = write.parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
            lines.push_back(std::to_string(write.parameter->getId()) + "=" + std::to_string(value) + " at " +
                            std::to_string(write.hasAddress ? write.address.pattern : -1) + " layer " +
                            std::to_string(write.layer));
        }
        processor.writes.clear();
        return lines;
    }

    swctest::Wire wire;
    msgitest::OnThreadPtr<ChainLedRecorder> leds;
    msgitest::OnThreadPtr<ChainModeRecorder> modes;
    std::unique_ptr<SWC::CSwcFunctionChainSecuring> chain;
};

TEST_F(FunctionChain, ARunSecuresTheNearestPatternAndAsksForTheSubModeOfTheTwoSettings)
{
    struct Case {
        bool cut;
        bool raise;
        ChainLines mode;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"mode 1 144"}},
        {false, true, {"mode 1 147"}},
        {true, true, {"mode 1 145"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("cut ") + (c.cut ? "on" : "off") + ", raise " + (c.raise ? "on" : "off"));
        publish(chainFlag(kChainTestCut, c.cut));
        publish(chainFlag(kChainTestRaise, c.raise));
        wire.takeAll();
        controller.take();
        runUntilStopPending(-1);
        EXPECT_TRUE(chain->isIdle() == false && chain->isTriggerPending() == false);
        // Combination mode with index -1: from the last pattern (2) down to the first with
        // securing stitches (1), whose setting is saved and switched on; the chain is switched on
        // there as well.
        EXPECT_EQ(takeWrites(), (ChainLines{"56=1 at 1 layer 2", "499=1 at 1 layer 2"}));
        EXPECT_EQ(controller.takeActions(), ChainLines{"beginFunctionChain"});
        EXPECT_EQ(wire.takeAll(), ChainLines{"LED 2 on"});

        on([&] { chain->receivEevSwcFunctionChainMachineStopped(); });
        EXPECT_STREQ(chain->getActiveStateName(), "idle");
        // The saved value (false) goes back to its pattern; the chain flag is not set back.
        EXPECT_EQ(takeWrites(), ChainLines{"56=0 at 1 layer 2"});
        // Combination mode with index -1: no rewind, only the trigger.
        EXPECT_TRUE(processor.rewinds.empty());
        EXPECT_EQ(controller.takeActions(), (ChainLines{"endFunctionChain", "forceProcessTrigger"}));
        ChainLines expected = c.mode;
        expected.push_back("LED 2 off");
        EXPECT_EQ(wire.takeAll(), expected);
    }
    EXPECT_NE(traces.text().find("CSwcFunctionChainSecuring: transition 1  idle --> working"), std::string::npos);
    EXPECT_NE(traces.text().find("CSwcFunctionChainSecuring: transition 2  working --> idle"), std::string::npos);
}

TEST_F(FunctionChain, AfterSecuringTheChainRewindsToItsStartPatternOrTheFirstOutsideCombinationMode)
{
    struct Case {
        bool singlePattern;
        std::int32_t index;
        ChainRewinds rewinds;
        ChainLines writes;
    };
    const Case cases[] = {
        // Outside combination mode the current pattern (2) is the start of the search.
        {true, -1, {{0, -1, -1}}, {"56=1 at 1 layer 2", "499=1 at 1 layer 2"}},
        {true, 2, {{2, -1, -1}}, {"56=1 at 1 layer 2", "499=1 at 1 layer 2"}},
        {false, 2, {{2, -1, -1}}, {"56=1 at 1 layer 2", "499=1 at 1 layer 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.singlePattern) + " " + std::to_string(c.index));
        controller.answers["isSinglePatternMode"] = c.singlePattern;
        processor.rewinds.clear();
        runUntilStopPending(c.index);
        EXPECT_EQ(takeWrites(), c.writes);
        on([&] { chain->receivEevSwcFunctionChainMachineStopped(); });
        EXPECT_EQ(processor.rewinds, c.rewinds);
        takeWrites();
        const ChainLines actions = controller.takeActions();
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions.back(), "forceProcessTrigger");
    }
}

TEST_F(FunctionChain, WithoutSecuringStitchesDownToTheFirstPatternTheCombinationSettingIsUsed)
{
    processor.controlLinks.clear();
    processor.setControlLink(chainFlag(kChainTestSecuring, true));
    runUntilStopPending(-1);
    EXPECT_NE(traces.text().find("CSwcFunctionChainSecuring::openFunctionChain()  --->  could not securing stitches - "
                                 "no controlLink available on this pattern"),
              std::string::npos);
    EXPECT_EQ(takeWrites(), (ChainLines{"56=1 at -1 layer 2", "499=1 at -1 layer 2"}));
    // A cancel while working closes the chain: the saved value (true) goes back, and the
    // combination's setting is published.
    on([&] { chain->receiveEvSwcCancelFunctionChainSecuring(); });
    EXPECT_STREQ(chain->getActiveStateName(), "idle");
    EXPECT_EQ(takeWrites(), ChainLines{"56=1 at -1 layer 2"});
    EXPECT_EQ(controller.takeActions(), (ChainLines{"beginFunctionChain", "endFunctionChain",
                                                    "publishParameterChanged SEW_INSERT_SECURING_STITCHES"}));
    EXPECT_NE(traces.text().find("CSwcFunctionChainSecuring: transition 3  working --> idle"), std::string::npos);
}

TEST_F(FunctionChain, AStartWithoutArmingIsTracedClosesTheChainAndEndsInIdle)
{
    controller.take();
    on([&] { chain->receiveEvSwcStartFunctionChainSecuring(-1); });
    EXPECT_STREQ(chain->getActiveStateName(), "idle");
    EXPECT_TRUE(chain->isIdle());
    EXPECT_NE(traces.text().find("couldn't handle StartFunctionChainSecuring  ===> element P: 2 S: 0 A: 0"),
              std::string::npos);
    // Never opened: the saved value of no opening (false) goes to the combination. The cancel it
    // posts finds the chain in idle, which ignores it.
    EXPECT_EQ(takeWrites(), ChainLines{"56=0 at -1 layer 2"});
    EXPECT_EQ(controller.takeActions(), ChainLines{"endFunctionChain"});
    EXPECT_EQ(wire.takeAll(), (ChainLines{"LED 0 on", "LED 0 off"}));

    // A start while running ends the chain the same way.
    runUntilStopPending(-1);
    takeWrites();
    controller.take();
    wire.takeAll();
    on([&] { chain->receiveEvSwcStartFunctionChainSecuring(1); });
    EXPECT_STREQ(chain->getActiveStateName(), "idle");
    EXPECT_EQ(takeWrites(), ChainLines{"56=0 at 1 layer 2"});
    EXPECT_EQ(controller.takeActions(), ChainLines{"endFunctionChain"});
    EXPECT_EQ(wire.takeAll(), ChainLines{"LED 2 off"});
}

TEST_F(FunctionChain, ASecondArmingWhileTheFirstIsQueuedIsDropped)
{
    on([&] {
        chain->receiveEvSWCPrimeFunctionChain(2);
        chain->receiveEvSWCPrimeFunctionChain(2);
        EXPECT_EQ(SWC::evSWCPrimeFunctionChain::getPool().getUsedCount(), 1u);
        chain->receiveEvSwcStartFunctionChainSecuring(-1);
        chain->receiveEvSwcStartFunctionChainSecuring(-1);
        EXPECT_EQ(SWC::evSwcStartFunctionChainSecuring::getPool().getUsedCount(), 1u);
    });
    // One arming and one start: had the second start been queued, it would have ended the chain.
    EXPECT_STREQ(chain->getActiveStateName(), "runningSWCPart");
    EXPECT_EQ(traces.text().find("couldn't handle StartFunctionChainSecuring"), std::string::npos);
}

TEST_F(FunctionChain, ACancelWhileArmedWritesBackTheValueSavedAtTheLastOpening)
{
    // Before any opening: false at the combination.
    on([&] { chain->receiveEvSWCPrimeFunctionChain(2); });
    EXPECT_TRUE(chain->isTriggerPending());
    on([&] { chain->receiveEvSwcCancelFunctionChainSecuring(); });
    EXPECT_TRUE(chain->isIdle());
    EXPECT_EQ(takeWrites(), ChainLines{"56=0 at -1 layer 2"});

    // After an opening that saved true at pattern 1: true at pattern 1, even though this arming
    // opened nothing.
    processor.setControlLink(chainFlag(kChainTestSecuring, true), 1);
    runUntilStopPending(-1);
    on([&] { chain->receivEevSwcFunctionChainMachineStopped(); });
    processor.setControlLink(chainFlag(kChainTestSecuring, false), 1);
    takeWrites();
    on([&] { chain->receiveEvSWCPrimeFunctionChain(2); });
    on([&] { chain->receiveEvSwcCancelFunctionChainSecuring(); });
    EXPECT_EQ(takeWrites(), ChainLines{"56=1 at 1 layer 2"});
}

TEST_F(FunctionChain, AnInactiveChainReportedByTheProcessorIsClosed)
{
    struct Case {
        const char* name;
        bool present;
        bool active;
        bool closes;
    };
    const Case cases[] = {
        {"inactive", true, false, true}, {"active", true, true, false}, {"missing", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor.controlLinks.erase({kChainTestActive, -1, -1, -1});
        if (c.present) {
            processor.setControlLink(chainFlag(kChainTestActive, c.active));
        }
        controller.take();
        on([&] { chain->closeFunctionChainIfInactive(); });
        EXPECT_EQ(controller.takeActions(), c.closes ? ChainLines{"endFunctionChain"} : ChainLines{});
        EXPECT_EQ(takeWrites().size(), c.closes ? 1u : 0u);
    }
}

} // namespace
