// The processor's calls on its user reach the controller core through the processor callback, one
// core operation each (the command supplier's five notices among them), with what the callback
// answers; and the needle-position observer reads the position only while the machine stands.
#include "sewing_controller/SWC/core/CSewingControllerCB.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/axes/CSwcNeedlePositionXObserver.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"

#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The factory configuration with the element-tree processor switched as given.
void readConfiguration(SWC::CSwcConfiguration& configuration, bool enableElementTreeProcessor)
{
    // Works on the text of the factory file, so the configuration is read through the same
    // streamer as real data, with one element changed.
    std::string text = kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
    ASSERT_FALSE(text.empty());
    // The match is exact, including the blank after the 0. If the factory file writes the element
    // differently or already has it switched on, the search finds nothing and the assertion below
    // fails.
    const std::string key = "<EnableElementTreeProcessor>0 </EnableElementTreeProcessor>";
    const std::size_t at = text.find(key);
    // A failed ASSERT returns from this helper only; the calling test goes on with the
    // configuration as it was constructed.
    ASSERT_NE(at, std::string::npos);
    // The replacement also runs for false, where it puts the same text back, so both settings take
    // the same path.
    text.replace(at, key.size(),
                 std::string("<EnableElementTreeProcessor>") + (enableElementTreeProcessor ? "1" : "0") +
                     " </EnableElementTreeProcessor>");
    // The reader is given a pointer into text and its length, so text must stay unchanged until
    // the streaming is done.
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(configuration);
    ASSERT_EQ(streamer.getStatus(), SERI::kStreamGood);
}

TEST(CSewingControllerCB, TheSuppliersFiveNoticesBecomeCallsOfTheCore)
{
    swctest::RecordingSewingController core;
    SWC::CSewingControllerCB callback(&core);
    // Built once and passed to parameterChanged below; the core records the parameter by name,
    // without the id 347 or the value 2.
    const PARI::ParameterConstPtr mode(
        new PARI::CParameter(347, PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(2)))));
    struct Case {
        std::function<void()> notice;
        std::vector<std::string> calls;
    };
    // The last entry passes an empty parameter pointer and expects an empty list: the callback
    // drops it before it reaches the core.
    const Case cases[] = {
        {[&] { callback.distributorEventA(); }, {"resetTieUpStitches"}},
        {[&] { callback.distributorEventB(); }, {"applyDeclutchDemand"}},
        {[&] { callback.distributorEventC(); }, {"restoreDeclutch"}},
        {[&] { callback.requestParameterChange(319, false); }, {"requestParameterChange 319 0"}},
        {[&] { callback.parameterChanged(mode); }, {"publishParameterChanged SEW_BACK_STEPPING_MODE"}},
        {[&] { callback.parameterChanged(PARI::ParameterConstPtr()); }, {}},
    };
    for (const Case& c : cases) {
        c.notice();
        // Each take() hands over the calls recorded since the one before, so an additional call
        // fails the case that caused it.
        EXPECT_EQ(core.take(), c.calls);
    }
}

TEST(CSewingControllerCB, EveryOtherCallOfTheProcessorBecomesOneCoreOperation)
{
    swctest::RecordingSewingController core;
    SWC::CSewingControllerCB callback(&core);
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> calls;
    };
    // The first entry is the exception that reaches no core operation. Arguments are not always
    // passed on: patternChanged(2) keeps its index, whereas selectPattern(3, true) becomes a
    // complete request without the 3. The stitches entry expects a null result from the recording
    // core and checks that the flag true arrives as 1.
    const Case cases[] = {
        {"element event", [&] { callback.spareNotification(1, 2, 3, 4); }, {}},
        {"coordinates", [&] { callback.spareEvent(); }, {"adoptProcessorCoords"}},
        {"cleared", [&] { callback.combinationCleared(); }, {"disableStart"}},
        {"activated", [&] { callback.combinationActivated(); }, {"enableStart"}},
        {"patterns changed", [&] { callback.patternsChanged(); }, {"forceNotification"}},
        {"stitches", [&] { EXPECT_EQ(callback.getCombinationStitches(true), nullptr); }, {"updateSnapShotRanges 1"}},
        {"initialise", [&] { callback.initCombination(); }, {"initCombination -1"}},
        {"new combination", [&] { callback.prepareForNewCombination(); }, {"prepareForNewCombination"}},
        {"elongation", [&] { callback.prepareForElongation(); }, {"enterEditing"}},
        {"changed", [&] { callback.combinationChanged(); }, {"quitEditing"}},
        {"ready", [&] { callback.combinationReady(); }, {"refreshStitchSnapShot"}},
        {"pattern changed", [&] { callback.patternChanged(2); }, {"refreshStitchSnapShotFrom 2"}},
        {"select", [&] { callback.selectPattern(3, true); }, {"requestCompleteSnapShot"}},
        {"failed", [&] { callback.activationFailed(); }, {"releaseCompleteSnapShot"}},
        // The restart of the combination and of the pattern: one operation, levels 0 and 1.
        {"edited", [&] { callback.combinationEdited(); }, {"rewind 0"}},
        {"updated", [&] { callback.combinationUpdated(); }, {"rewind 1"}},
        {"scale", [&] { EXPECT_TRUE(callback.scalePattern(2, 1.5)); }, {"applyStretchFactor 2 1.5"}},
        {"processed", [&] { callback.combinationProcessed(); }, {"updateLengthControlMode"}},
        {"selected", [&] { callback.combinationSelected(0); }, {"requestMaxDifferenceRecalc 0"}},
        {"selected with flag", [&] { callback.combinationSelected(1); }, {"requestMaxDifferenceRecalc 1"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the callable itself cannot be printed.
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(core.take(), c.calls);
    }
}

TEST(CSewingControllerCB, TheQuestionsAreAnsweredByTheCoreAndItsConfiguration)
{
    swctest::RecordingSewingController core;
    SWC::CSewingControllerCB callback(&core);
    // Without a configuration the element-tree processor is off.
    EXPECT_FALSE(callback.querySpareState());
    // Runs both settings, so an answer fixed at either value would fail one of the passes.
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        // A new configuration for each pass keeps the second from starting with values read in the
        // first.
        SWC::CSwcConfiguration configuration;
        readConfiguration(configuration, enabled);
        core.configuration = &configuration;
        EXPECT_EQ(callback.querySpareState(), enabled);
    }

    // The recording core answers false to whatever it has not been told. Asking the same two
    // questions before and after the answers are set shows that the callback passes the core's
    // answer through; hasFabricFeedX is the one behind usesConnectingStitches.
    EXPECT_FALSE(callback.usesConnectingStitches());
    EXPECT_FALSE(callback.initCombination());
    core.answers["hasFabricFeedX"] = true;
    core.answers["initCombination"] = true;
    EXPECT_TRUE(callback.usesConnectingStitches());
    EXPECT_TRUE(callback.initCombination());
}

// The observer's receiver binds to a framework thread.
using SwcNeedlePositionXObserver = msgitest::ManualTickFramework;

TEST_F(SwcNeedlePositionXObserver, ReadsThePositionOnlyWhileTheMachineStands)
{
    swctest::RecordingSewingController core;
    // Constructed on the timer thread, because the receiver binds to a framework thread; the
    // messages are handed over on that same thread below.
    auto observer = makeOn<SWC::CSwcNeedlePositionXObserver>(timerThread, &core);
    // Only the step count differs between the messages, so a changed position can come from
    // nothing else.
    const auto state = [](std::int32_t steps) {
        return NPXI::CMsgNPXStateChanged(PARI::CNullableValue<std::int32_t>(steps), -100, 100, -4.5f, 4.5f, 0, 0.0f);
    };
    ASSERT_TRUE(runOn(timerThread, [&] {
        // Null means that no position has been read yet, which is different from a position of 0
        // steps.
        EXPECT_TRUE(observer->getPositionSteps().isNull());
        NPXI::CMsgNPXStateChanged standing = state(40);
        // The handler is called directly, so the test depends on no bus delivery. The core's
        // default answer is false, meaning the machine stands, and the 40 steps are taken over.
        observer->onMsgNPXStateChanged(&standing);
        ASSERT_FALSE(observer->getPositionSteps().isNull());
        EXPECT_EQ(observer->getPositionSteps().getValue(), 40);

        // From here the machine counts as running: the message with -60 is ignored and the
        // observer keeps the 40 read before, rather than going back to null.
        core.answers["isMachineRunning"] = true;
        NPXI::CMsgNPXStateChanged running = state(-60);
        observer->onMsgNPXStateChanged(&running);
        EXPECT_EQ(observer->getPositionSteps().getValue(), 40);
        // One question for each of the two messages: the running state is asked afresh every time,
        // and reading the position asks the core nothing.
        EXPECT_EQ(core.take(), (std::vector<std::string>{"isMachineRunning", "isMachineRunning"}));
    }));
    observer.reset();
}

} // namespace
