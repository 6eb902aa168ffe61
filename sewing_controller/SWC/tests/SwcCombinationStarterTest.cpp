// The combination starter on the controller's thread with a scripted processor: finding the special
// length-control patterns, rewinds posted to its own statechart (run after the asking operation, in
// order), restarts at the current element by level, the widget flags of each length-control mode,
// and keeping and restoring the combination's length-control mode.
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/tests/SwcOperationTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using StarterLines = std::vector<std::string>;
using Rewinds = std::vector<std::array<std::int32_t, 3>>;

// The tests build control links with these constants, but the expected write texts spell the same
// ids as plain digits, such as "123=1 layer 2 flags 111", so a changed id has to be changed in
// both places.
constexpr std::uint16_t kStarterModeId = 82;           // SEW_LENGTH_CONTROL_MODE
constexpr std::uint16_t kStarterLmsId = 122;           // SEW_LMS_IS_ACTIVE
constexpr std::uint16_t kStarterManualId = 61;         // SEW_MANUAL_IS_ACTIVE
constexpr std::uint16_t kStarterStitchCounterId = 123; // SEW_STITCH_COUNTER_IS_ACTIVE
constexpr std::uint16_t kStarterMmCounterId = 314;     // SEW_MM_COUNTER_IS_ACTIVE

using swctest::operationParameter;

// The starter is created, used and destroyed on the controller's thread; the test body only passes
// lambdas to that thread and inspects the scripted processor and the recorded actions afterwards.
class CombinationStarter : public swctest::OperationFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the next step already runs a task on its thread and
        // hands its controller to the starter.
        swctest::OperationFixture::SetUp();
        ASSERT_TRUE(runOn(thread, [this] {
            starter = std::make_unique<SWC::CSwcCombinationStarter>(&controller, thread);
            EXPECT_TRUE(starter->startBehavior());
        }));
        release();
    }
    void TearDown() override
    {
        // The starter holds a pointer to the fixture's controller and uses its thread, so it must
        // be gone before the base class takes them down, and it is destroyed on the thread it
        // worked on.
        ASSERT_TRUE(runOn(thread, [this] { starter.reset(); }));
        swctest::OperationFixture::TearDown();
    }
    // A combination with a length-control mode and the markers given as (pattern, id).
    void combination(std::int32_t patterns, const std::vector<std::pair<std::int32_t, std::uint16_t>>& markers)
    {
        // Only the first count varies; the two lower levels hold a single entry each, since the
        // markers are looked up per pattern.
        processor.counts = {patterns, 1, 1};
        // Set without a pattern index, the mode is stored under the key {82, -1, -1, -1} and so
        // holds for the whole combination. The analysis needs it: with this link gone it finds no
        // marker at all.
        processor.setControlLink(operationParameter(kStarterModeId, new PARI::CVariant(std::int32_t{1})));
        for (const auto& [pattern, id] : markers) {
            processor.setControlLink(operationParameter(id, new PARI::CVariant(true)), pattern);
        }
    }
    // The written flags as "<id>=<value or none> layer <layer> flags <n><u><f>".
    StarterLines takeWrites()
    {
        // Collects the writes since the last call and empties the record, so each case in a loop
        // sees just its own writes.
        StarterLines lines;
        for (const auto& write : processor.writes) {
            const PARI::VariantConstPtr value = write.parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            // The order of the two tests matters: a null pointer must be ruled out before the
            // variant behind it is asked whether it holds a value. Both situations read as "none",
            // which keeps a flag written without a value apart from one written as 0.
            std::string text = value.isNull() || value->isNull() ? "none" : std::to_string(value->getLong());
            lines.push_back(std::to_string(write.parameter->getId()) + "=" + text + " layer " +
                            std::to_string(write.layer) + " flags " + std::to_string(write.flags[0]) +
                            std::to_string(write.flags[1]) + std::to_string(write.flags[2]) +
                            (write.hasAddress && !write.address.isCombinationWide() ? " at element" : ""));
        }
        processor.writes.clear();
        return lines;
    }

    std::unique_ptr<SWC::CSwcCombinationStarter> starter;
};

TEST_F(CombinationStarter, AnalysisFindsTheLastPatternOfEachMarkerAndPublishesTheMarkers)
{
    // Pattern 0 has no marker, and the stitch counter appears at 1 and again at 3, so this one
    // combination covers a missing marker, a single one and a repeated one.
    combination(4, {{1, kStarterStitchCounterId}, {2, kStarterLmsId}, {3, kStarterStitchCounterId}});
    on([&] { starter->analyseCombination(); });
    EXPECT_EQ(starter->getLMSPatternIndex(), 2);
    EXPECT_EQ(starter->getStitchCounterPatternIndex(), 3) << "a later pattern replaces an earlier one";
    EXPECT_FALSE(starter->hasManualPattern());
    EXPECT_FALSE(starter->hasMmCounterPattern());
    // Per pattern in the order LMS, manual, stitch counter, millimetre counter: a found marker is
    // published (false), a missing one only while none was found before (without a value).
    const StarterLines lms = {"publishParameterChanged SEW_LMS_IS_ACTIVE"};
    const StarterLines manual = {"publishParameterChanged SEW_MANUAL_IS_ACTIVE"};
    const StarterLines counter = {"publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE"};
    const StarterLines mm = {"publishParameterChanged SEW_MM_COUNTER_IS_ACTIVE"};
    // The expected list has 4 + 4 + 3 + 3 = 14 entries. Pattern 2 leaves out the stitch counter
    // because it was found at pattern 1 and is missing here; pattern 3 leaves out LMS for the same
    // reason.
    StarterLines expected;
    for (const StarterLines& part : {lms, manual, counter, mm, // pattern 0
                                     lms, manual, counter, mm, // pattern 1: counter found
                                     lms, manual, mm,          // pattern 2: LMS found
                                     manual, counter, mm}) {   // pattern 3: counter found again
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(controller.takeActions(), expected);

    // The rewind to the LMS pattern runs when the statechart takes it, not inside the caller.
    on([&] {
        // Inside this lambda the request has only been posted, hence the empty record. By the time
        // on() returns, the statechart has taken it, and the checks that follow see the result.
        starter->rewindToLMSPattern();
        EXPECT_TRUE(processor.rewinds.empty());
    });
    // The 2 is the LMS index found by the analysis; -1 stands for the lower levels, which the
    // rewind does not address.
    EXPECT_EQ(processor.rewinds, (Rewinds{{2, -1, -1}}));
    EXPECT_EQ(controller.takeActions(),
              (StarterLines{"updateProcessorValue 1", "initCombination 2", "updateProcessorState"}));
    EXPECT_STREQ(starter->getActiveStateName(), "working/regularSewing");
}

// Both ways of finding nothing must also discard what an earlier analysis found and publish no
// marker, so each case first runs a successful analysis on the same starter.
TEST_F(CombinationStarter, AnalysisWithoutALengthControlModeOrWithABlockedProcessorFindsNothing)
{
    struct Case {
        const char* name;
        bool mode;
        bool blocked;
    };
    const Case cases[] = {{"no length-control mode", false, false}, {"blocked", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The assignment resets the processor's content but keeps the object itself, so pointers
        // to it stay valid. The starter is not renewed: its old indices are what the second
        // analysis has to clear.
        processor = swctest::ScriptedSewingProcessor();
        // A first analysis with every marker, so that a stale index would show.
        combination(
            4, {{0, kStarterLmsId}, {1, kStarterManualId}, {2, kStarterStitchCounterId}, {3, kStarterMmCounterId}});
        on([&] { starter->analyseCombination(); });
        // Without this check a first analysis that found nothing would let the -1 expectations
        // below pass for the wrong reason.
        ASSERT_TRUE(starter->hasMmCounterPattern());
        // Drops the actions of the first analysis, so that the empty list expected at the end
        // speaks for the second one alone.
        controller.take();
        if (!c.mode) {
            processor.controlLinks.erase({kStarterModeId, -1, -1, -1});
        }
        processor.startInhibited = c.blocked;
        on([&] { starter->analyseCombination(); });
        EXPECT_EQ(starter->getLMSPatternIndex(), -1);
        EXPECT_EQ(starter->getManualPatternIndex(), -1);
        EXPECT_EQ(starter->getStitchCounterPatternIndex(), -1);
        EXPECT_EQ(starter->getMmCounterPatternIndex(), -1);
        EXPECT_EQ(controller.takeActions(), StarterLines{});
    }
}

// No analysis runs in this test, so none of the four patterns is known and each rewind has to fall
// back to index 0.
TEST_F(CombinationStarter, AMissingSpecialPatternRewindsToTheFirstPatternWithAWarning)
{
    struct Case {
        // A pointer to member lets one loop drive all four methods. It is called through
        // starter.get() because unique_ptr offers no ->* operator.
        void (SWC::CSwcCombinationStarter::*rewind)();
        const char* warning;
    };
    const Case cases[] = {
        {&SWC::CSwcCombinationStarter::rewindToLMSPattern,
         "rewindToLMSPattern() failed --> first pattern selected instead"},
        {&SWC::CSwcCombinationStarter::rewindToManualPattern,
         "rewindToManualPattern() failed --> first pattern selected instead"},
        {&SWC::CSwcCombinationStarter::rewindToMmCounterPattern,
         "rewindToMmCounterPattern() failed --> first pattern selected instead"},
        {&SWC::CSwcCombinationStarter::rewindToStitchCounterPattern,
         "rewindToStitchCounterPattern() failed --> first pattern selected instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        processor.rewinds.clear();
        on([&] { (starter.get()->*c.rewind)(); });
        EXPECT_EQ(processor.rewinds, (Rewinds{{0, -1, -1}}));
        EXPECT_EQ(controller.takeActions(),
                  (StarterLines{"updateProcessorValue 1", "initCombination 0", "updateProcessorState"}));
        // Each warning begins with its own method name, so text traced by an earlier case cannot
        // satisfy a later one.
        EXPECT_NE(traces.text().find(c.warning), std::string::npos);
    }
}

TEST_F(CombinationStarter, RewindsAskedForInOneTurnRunAfterItInTheirOrder)
{
    // Both requests are made in the same turn of the thread; the first must neither run inside the
    // call nor be replaced by the second.
    on([&] {
        starter->requestRewind(3, -1, -1);
        starter->requestRewind(1, 2, 5);
        EXPECT_TRUE(processor.rewinds.empty());
    });
    EXPECT_EQ(processor.rewinds, (Rewinds{{3, -1, -1}, {1, 2, 5}}));
    // The first rewind completes its three calls before the second begins. They differ in the
    // middle: {3, -1, -1} has no third index and initialises the combination at 3, while {1, 2, 5}
    // names all three and forces the process trigger.
    EXPECT_EQ(controller.takeActions(),
              (StarterLines{"updateProcessorValue 1", "initCombination 3", "updateProcessorState",
                            "updateProcessorValue 1", "forceProcessTrigger", "updateProcessorState"}));
}

TEST_F(CombinationStarter, RestartAtTheCurrentElementTakesTheIndicesOfItsLevel)
{
    // Three different numbers, so that an index taken from the wrong level would show in the
    // expected rewinds.
    processor.position = {1, 4, 7};
    struct Case {
        // The level says how many leading indices are kept, the rest becoming -1: level 2 turns
        // {1, 4, 7} into {1, 4, -1}. Level 0 keeps none. Levels outside 0 to 3, here 4 and -1,
        // cause neither a rewind nor any controller call.
        std::int32_t level;
        Rewinds rewinds;
        StarterLines calls;
    };
    const StarterLines trigger = {"updateProcessorValue 1", "forceProcessTrigger", "updateProcessorState"};
    const Case cases[] = {
        {0, {{-1, -1, -1}}, {"updateProcessorValue 1", "initCombination -1", "updateProcessorState"}},
        {1, {{1, -1, -1}}, {"updateProcessorValue 1", "initCombination 1", "updateProcessorState"}},
        {2, {{1, 4, -1}}, {"updateProcessorValue 1", "initCombination 1", "updateProcessorState"}},
        {3, {{1, 4, 7}}, trigger},
        {4, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        processor.rewinds.clear();
        on([&] { starter->restartAtCurrentElement(c.level); });
        EXPECT_EQ(processor.rewinds, c.rewinds);
        EXPECT_EQ(controller.takeActions(), c.calls);
    }
    // The first pattern is restarted at once, not through the statechart.
    processor.rewinds.clear();
    // Here runOn() is used in place of on(), as the rewind has to be on record as soon as the call
    // itself has run.
    ASSERT_TRUE(runOn(thread, [&] { starter->rewindToFirstPattern(); }));
    EXPECT_EQ(processor.rewinds, (Rewinds{{0, -1, -1}}));
}

TEST_F(CombinationStarter, WidgetFlagsFollowTheModeForTheSpecialPatternsThatExist)
{
    combination(3, {{1, kStarterStitchCounterId}, {2, kStarterMmCounterId}});
    on([&] { starter->analyseCombination(); });
    struct Case {
        std::int32_t mode;
        // All cases share one starter and a published model stays in force, so the rows with -1
        // must stay ahead of those that publish one. Mode 4 shows why: it writes nothing before a
        // model is known, flags without a value for model 3, and zeros for model 1.
        std::int32_t model; // -1: KVD_MODEL never published
        StarterLines writes;
    };
    const Case cases[] = {
        {1, -1, {"123=0 layer 2 flags 111", "314=0 layer 2 flags 111"}},
        {2, -1, {"123=1 layer 2 flags 111", "314=0 layer 2 flags 111"}},
        {5, -1, {"123=0 layer 2 flags 111", "314=0 layer 2 flags 111"}},
        {6, -1, {"123=0 layer 2 flags 111", "314=1 layer 2 flags 111"}},
        {4, -1, {}},
        {4, 3, {"123=none layer 2 flags 111", "314=none layer 2 flags 111"}},
        {4, 1, {"123=0 layer 2 flags 111", "314=0 layer 2 flags 111"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " model " + std::to_string(c.model));
        if (c.model >= 0) {
            on([&] {
                PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                    operationParameter(256, new PARI::CVariant(c.model)));
            });
        }
        // Removes the actions left by the analysis or by publishing the model, so only those of
        // the widget update are compared.
        controller.take();
        on([&] {
            // The mode comes from the parameter passed in; the processor's own link keeps the
            // value 1 from combination() throughout.
            starter->setLengthControlModeWidgets(operationParameter(kStarterModeId, new PARI::CVariant(c.mode)));
        });
        EXPECT_EQ(takeWrites(), c.writes);
        // Each written flag is published after it is written; none for the missing LMS pattern.
        StarterLines published;
        for (const std::string& write : c.writes) {
            // rfind with position 0 can match only at the start of the text, so this asks whether
            // the write begins with 123; otherwise it is one for 314.
            published.push_back(write.rfind("123", 0) == 0 ? "publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE"
                                                           : "publishParameterChanged SEW_MM_COUNTER_IS_ACTIVE");
        }
        EXPECT_EQ(controller.takeActions(), published);
    }
}

TEST_F(CombinationStarter, AModeOutsideOneToSevenIsTracedAndChangesNothing)
{
    // Both markers exist, so the absence of writes below is due to the mode and not to missing
    // patterns.
    combination(2, {{0, kStarterLmsId}, {1, kStarterStitchCounterId}});
    on([&] { starter->analyseCombination(); });
    controller.take();
    // 0 and 8 are the nearest values outside the accepted range of 1 to 7; -3 covers the negative
    // side.
    for (const std::int32_t mode : {0, 8, -3}) {
        SCOPED_TRACE(mode);
        on([&] { starter->setLengthControlModeWidgets(operationParameter(kStarterModeId, new PARI::CVariant(mode))); });
        EXPECT_EQ(takeWrites(), StarterLines{});
        EXPECT_EQ(controller.takeActions(), StarterLines{});
        EXPECT_NE(traces.text().find("CSwcCombinationStarter::setLengthControlModeWidgets( SEW_LENGTH_CONTROL_MODE )  "
                                     "value = " +
                                     std::to_string(mode)),
                  std::string::npos);
    }
}

TEST_F(CombinationStarter, TheSavedLengthControlModeIsWrittenBackAndARefusalIsTraced)
{
    // -1 means that no mode has been saved yet.
    EXPECT_EQ(starter->getSavedLengthControlMode(), -1);
    processor.setControlLink(operationParameter(kStarterModeId, new PARI::CVariant(std::int32_t{5})));
    on([&] { starter->saveLengthControlMode(); });
    // Without a value the saved mode stays.
    processor.setControlLink(PARI::ParameterConstPtr(new PARI::CParameter(kStarterModeId)));
    on([&] { starter->saveLengthControlMode(); });
    EXPECT_EQ(starter->getSavedLengthControlMode(), 5);

    // The processor still records a write it refuses, which is why the attempt can be checked
    // below along with the trace.
    processor.acceptWrites = false;
    on([&] { starter->restoreLengthControlMode(); });
    // The saved 5 is written, not the empty value the link holds by now. The last flag is 0 here,
    // whereas the widget flags are written with 111.
    EXPECT_EQ(takeWrites(), StarterLines{"82=5 layer 2 flags 110"});
    EXPECT_NE(traces.text().find("setControlLinkValue(aParameter)   Parameter: SEW_LENGTH_CONTROL_MODE failed"),
              std::string::npos);
}

} // namespace
