// The processor on combinations built in code: set-up, taking a combination, the lookups and
// ranges, the notices to its observers, the control-link setters, and process, reset and rewind.
#include "stitch_processor/USP/processor/CProcessor.h"

#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using USP::ElementPtr;
using usptest::elementAt;
namespace ParamId = USP::ParamId;

constexpr std::uint16_t kTieUpStitches = 381; // a long machine input no element link step binds

std::int32_t tempLong(const PARI::ParameterPtr& parameter)
{
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
}

PARI::ParameterPtr rangeParameter(std::uint16_t id, float min, float max)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(0.0f)),
                                                   PARI::VariantPtr(new PARI::CVariant(min)),
                                                   PARI::VariantPtr(new PARI::CVariant(max))));
}

class ProcessorCore : public usptest::ProcessorTestBase {};

TEST_F(ProcessorCore, RefusesACombinationBeforeTheSetUpAndOneWithoutPatterns)
{
    USP::CProcessor::destroyInstance();
    processor = USP::CProcessor::getInstance();
    processor->setErrorHandler(&errors);
    EXPECT_FALSE(processor->setCombination(usptest::makeUniformTree(1, 1, 3)));
    EXPECT_EQ(errors.reports, std::vector<std::string>{"error 24 -1 CProcessor::initialize()"});
    EXPECT_EQ(processor->getLastPatternIndex(), -1);

    processor->setMachineDefaultFactory(USP::CMachineDefaultFactory::getInstance());
    processor->reinitialize(false);
    errors.reports.clear();
    ASSERT_TRUE(processor->setCombination(usptest::makeUniformTree(1, 1, 3)));
    EXPECT_EQ(processor->getLastPatternIndex(), 0);
    EXPECT_TRUE(processor->isInitialized());

    // A childless combination counts as none: the old one is dropped, the initialised state stays.
    EXPECT_FALSE(processor->setCombination(ElementPtr(new USP::CCombination)));
    ElementPtr held;
    processor->getCombination(held);
    EXPECT_TRUE(held.isNull());
    EXPECT_EQ(processor->getLastPatternIndex(), -1);
    EXPECT_TRUE(processor->isInitialized());
    EXPECT_FALSE(processor->isProcessed());
    EXPECT_FALSE(processor->process(false));
    PARI::CParamIdKeySet keys;
    keys.insert(1);
    processor->acquireControlInputKeys(keys);
    EXPECT_FALSE(keys.contains(1));
    EXPECT_EQ(errors.reports, (std::vector<std::string>{"error 25 -1 CProcessor::process()",
                                                        "error 25 -1 CProcessor::acquireControlInputKeys()"}));
}

TEST_F(ProcessorCore, AFailedCheckLeavesNoCombinationAndNothingProcessed)
{
    start(usptest::makeUniformTree(1, 1, 3));
    ElementPtr conflicting = usptest::makeUniformTree(1, 1, 3);
    conflicting->addControlInput(ParamId::SEW_MODE_IS_COMBINATION,
                                 usptest::linkTo(ParamId::SEW_MODE_IS_COMBINATION, true));
    usptest::setProperty(*conflicting, ParamId::SEW_LMS_IS_ACTIVE, true);
    EXPECT_FALSE(processor->setCombination(conflicting));
    ElementPtr held;
    processor->getCombination(held);
    EXPECT_TRUE(held.isNull());
    EXPECT_FALSE(processor->isProcessed());
    EXPECT_EQ(processor->getCurrentPosition()->getActionNumber(), -1);
}

TEST_F(ProcessorCore, InitializeWithoutAFirstStitchFailsAndKeepsTheCyclicFlag)
{
    ElementPtr tree = usptest::makeTree({usptest::PatternLists{{usptest::SegmentLists{{}, {}}}}});
    for (bool cyclic : {false, true}) {
        SCOPED_TRACE(cyclic);
        walk().getElementPointer().setCyclic(cyclic);
        EXPECT_FALSE(processor->initialize(tree));
        EXPECT_FALSE(processor->isInitialized());
        EXPECT_EQ(walk().getElementPointer().isCyclic(), cyclic);
    }
    ASSERT_TRUE(processor->initialize(usptest::makeUniformTree(1, 1, 2)));
    EXPECT_FALSE(walk().getElementPointer().isCyclic());
    EXPECT_EQ(walk().getElementPointer().getElement(), walk().getElementPointer().getRoot()) << "left at the root";
}

TEST_F(ProcessorCore, TheSewableRangeIsTheNarrowerOfTheMachineAndTheRestrictedRange)
{
    struct Case {
        const char* what;
        std::vector<PARI::ParameterPtr> links;
        float lower;
        float upper;
    };
    const Case cases[] = {
        {"neither", {}, -10000.0f, 10000.0f},
        {"machine range only", {rangeParameter(ParamId::SEW_MACHINE_RANGE_X, -3.0f, 2.0f)}, -3.0f, 2.0f},
        {"both",
         {rangeParameter(ParamId::SEW_MACHINE_RANGE_X, -3.0f, 2.0f),
          rangeParameter(ParamId::SEW_RESTRICTED_RANGE_X, -1.0f, 4.0f)},
         -1.0f,
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PARI::CRwParamSet links;
        for (const PARI::ParameterPtr& link : c.links) {
            links.addParameter(link);
        }
        USP::CMachineDefaultFactory::getInstance()->setDefaults(links, PARI::CRwParamSet());
        processor->reinitialize(false);
        float lower = 0.0f;
        float upper = 0.0f;
        processor->getSewableRangeX(lower, upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
    }
    std::int32_t first = 7;
    std::int32_t second = 8;
    std::int32_t third = 9;
    EXPECT_FALSE(processor->reservedQuery(first, second, third));
    EXPECT_EQ(first + second + third, 24);
}

TEST_F(ProcessorCore, TheSetUpAddsTheTwoOutputsItNeedsAndTellsEveryScope)
{
    USP::CMachineDefaultFactory::getInstance()->setDefaults(PARI::CRwParamSet(), PARI::CRwParamSet());
    processor->reinitialize(true);
    PARI::CParamIdKeySet keys;
    processor->acquireMachineStateOutputKeys(keys);
    EXPECT_TRUE(keys.contains(ParamId::SEW_RANGE_SEWABLE));
    EXPECT_TRUE(keys.contains(ParamId::SEW_SNAPSHOT_MODE));
    EXPECT_TRUE(processor->isTemporaryBreakObserved());
    EXPECT_FALSE(processor->isInSnapshotMode());
    // Every machine link of the old set-up was left, every one of the new entered.
    EXPECT_EQ(inputs.count("exit", ParamId::SEW_MACHINE_RANGE_X), 1);
    EXPECT_EQ(inputs.count("enter", ParamId::SEW_MACHINE_RANGE_X), 0);
    EXPECT_EQ(outputs.count("enter", ParamId::SEW_SNAPSHOT_MODE), 1);
    EXPECT_EQ(status.take(), std::vector<std::string>{"setUp"});
}

class ProcessorNotices : public usptest::ProcessorTestBase {};

TEST_F(ProcessorNotices, ObserversAreListedOnceButStatusObserversAsOftenAsAdded)
{
    processor->addControlInputObserver(&inputs);
    usptest::StatusLog unknown;
    processor->removeStatusObserver(&unknown);
    processor->addStatusObserver(&status);
    const PARI::ParameterPtr value = usptest::makeParameter(kTieUpStitches, std::int32_t(5));
    EXPECT_TRUE(processor->setControlLinkValue(value, true, true, false, 2));
    EXPECT_EQ(inputs.take(), std::vector<std::string>{"value 381"});
    EXPECT_FALSE(processor->process(false));
    EXPECT_EQ(status.take(), (std::vector<std::string>{"processed false", "processed false"}));
    processor->removeStatusObserver(&status);
    processor->process(false);
    EXPECT_EQ(status.take(), std::vector<std::string>{"processed false"});
}

TEST_F(ProcessorNotices, ValueSetterWritesTheLayerAndNotifiesOnlyAChange)
{
    struct Case {
        const char* what;
        std::int32_t value;
        bool force;
        std::int32_t layer;
        bool snapshot;
        std::vector<std::string> notices;
        std::int32_t temp;
        std::int32_t deflt;
    };
    const Case cases[] = {
        {"new value", 5, false, 2, false, {"value 381"}, 5, 0},
        {"equal value", 0, false, 2, false, {}, 0, 0},
        {"equal value forced", 0, true, 2, false, {"value 381"}, 0, 0},
        {"default layer", 4, false, 0, false, {"value 381"}, 4, 4},
        {"in a snapshot", 5, false, 2, true, {}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PARI::ParameterPtr input = machineInput(kTieUpStitches);
        input->clearTempValue();
        input->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t(0))));
        inputs.take();
        if (c.snapshot) {
            processor->enterSnapshotMode();
        }
        EXPECT_TRUE(processor->setControlLinkValue(usptest::makeParameter(kTieUpStitches, c.value), true, true, c.force,
                                                   c.layer));
        EXPECT_EQ(processor->isInSnapshotMode(), c.snapshot);
        processor->leaveSnapshotMode();
        EXPECT_EQ(inputs.take(), c.notices);
        EXPECT_EQ(tempLong(input), c.temp);
        EXPECT_EQ(input->getValue(PARI::CParameter::eDefaultLayer, false)->getLong(), c.deflt);
    }
}

TEST_F(ProcessorNotices, SettersRefuseWhatTheyCannotApply)
{
    // An id without a link, a null parameter, and stitch data without a value or limits.
    const PARI::ParameterPtr noValue(new PARI::CParameter(kTieUpStitches));
    const PARI::ParameterPtr noLimits = usptest::makeParameter(ParamId::SEW_MACHINE_RANGE_X, 1.0f);
    EXPECT_FALSE(processor->setControlLinkValue(usptest::makeParameter(ParamId::SEW_SEGMENT_LENGTH, 1.0f), true, true,
                                                false, 2));
    EXPECT_FALSE(processor->setControlLinkValue(PARI::ParameterConstPtr(), true, true, false, 2));
    EXPECT_FALSE(processor->setControlLinkValue(noValue, true, true, false, 2));
    EXPECT_FALSE(processor->setControlLinkRange(noLimits, true, true, false));
    EXPECT_TRUE(inputs.take().empty());
    EXPECT_EQ(tempLong(machineInput(kTieUpStitches)), 0);
}

TEST_F(ProcessorNotices, MovingBetweenScopesTellsWhatTheLinkInForceDid)
{
    struct Case {
        const char* what;
        bool secondRedefines;
        std::int32_t secondValue;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"both segments hold the same value", true, 7, {}},
        {"the second holds another value", true, 8, {"scope 381"}},
        {"the machine's comes back into force", false, 0, {"scope 381"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementPtr tree = usptest::makeUniformTree(1, 2, 3);
        elementAt(tree, 0, 0)->addControlInput(kTieUpStitches, usptest::linkTo(kTieUpStitches, std::int32_t(7)));
        if (c.secondRedefines) {
            elementAt(tree, 0, 1)->addControlInput(kTieUpStitches, usptest::linkTo(kTieUpStitches, c.secondValue));
        }
        start(tree);
        ASSERT_TRUE(processor->rewind(0, 0, 1));
        inputs.take();
        ASSERT_TRUE(processor->rewind(0, 0, 2));
        EXPECT_TRUE(inputs.take().empty()) << "between two actions of one segment";
        ASSERT_TRUE(processor->rewind(0, 1, 1));
        EXPECT_EQ(inputs.take(), c.notices);
    }
}

TEST_F(ProcessorNotices, SimpleScopeTrackingTellsPerElementLeftAndEntered)
{
    processor->setModeByte(1);
    ElementPtr tree = usptest::makeUniformTree(1, 2, 3);
    elementAt(tree, 0, 0)->addControlInput(kTieUpStitches, usptest::linkTo(kTieUpStitches, std::int32_t(7)));
    elementAt(tree, 0, 1)->addControlInput(kTieUpStitches, usptest::linkTo(kTieUpStitches, std::int32_t(7)));
    start(tree);
    ASSERT_TRUE(processor->rewind(0, 0, 1));
    inputs.take();
    ASSERT_TRUE(processor->rewind(0, 1, 1));
    // Once for the segment left and once for the one entered, although both hold the same value.
    EXPECT_EQ(inputs.count("scope", kTieUpStitches), 2);
    const std::vector<std::string> notices = inputs.take();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front(), "scope 381") << "the left element first";
}

TEST_F(ProcessorNotices, MirroringTheCombinationTwiceRestoresEveryPattern)
{
    ElementPtr tree = usptest::makeUniformTree(2, 1, 3);
    // The mirror inputs come from the properties that linking binds; the offset inputs, which a
    // pattern links only in combination mode, are added to the linked tree.
    usptest::setProperty(*tree, ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL, false);
    for (std::int32_t pattern : {0, 1}) {
        usptest::setProperty(*elementAt(tree, pattern), ParamId::SEW_PATTERN_MIRROR_HORIZONTAL, false);
    }
    usptest::setProperty(*elementAt(tree, 1), ParamId::SEW_PATTERN_TYPE, std::int32_t(44));
    start(tree);
    for (std::int32_t pattern : {0, 1}) {
        elementAt(tree, pattern)
            ->addControlInput(ParamId::SEW_CHANGE_PATTERN_OFFSET_X,
                              usptest::linkTo(ParamId::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t(3)));
    }
    // The combination's own input is in force inside it.
    ASSERT_TRUE(processor->rewind(0, -1, -1));
    inputs.take();
    const auto state = [&](std::int32_t pattern) {
        const USP::AElement* element = elementAt(tree, pattern);
        return std::to_string(element->getControlInput(ParamId::SEW_PATTERN_MIRROR_HORIZONTAL)
                                  ->getParameter()
                                  ->getValue(PARI::CParameter::eTemporaryLayer, true)
                                  ->getBool()) +
               " " +
               std::to_string(tempLong(element->getControlInput(ParamId::SEW_CHANGE_PATTERN_OFFSET_X)->getParameter()));
    };
    const PARI::ParameterPtr mirror = usptest::makeParameter(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL, true);
    EXPECT_TRUE(processor->setControlLinkValue(mirror, true, true, false, 2));
    EXPECT_EQ(state(0), "1 -3");
    EXPECT_EQ(state(1), "0 3") << "a connection pattern keeps its side";
    EXPECT_EQ(inputs.take(), std::vector<std::string>{"value 34"});
    EXPECT_TRUE(processor->setControlLinkValue(mirror, true, true, false, 2));
    EXPECT_EQ(state(0), "0 3");
    EXPECT_FALSE(tree->getControlInput(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL)
                     ->getParameter()
                     ->getValue(PARI::CParameter::eTemporaryLayer, true)
                     ->getBool());
}

class ProcessorLinks : public usptest::ProcessorTestBase {};

TEST_F(ProcessorLinks, TheNotifierServesAPositionOfThreeMinusOnesAsTheLinkInForce)
{
    start(usptest::makeUniformTree(1, 1, 3));
    USP::IParameterNotifier* notifier = processor->getParameterNotifier();
    struct Case {
        const char* what;
        std::int32_t pattern, segment, action;
        std::int32_t expected;
    };
    // (-1, 0, -1) counts as a position; there is no element there, so nothing changes.
    const Case cases[] = {{"no position", -1, -1, -1, 6}, {"a position", -1, 0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machineInput(kTieUpStitches)->clearTempValue();
        notifier->notifyControlLinkValue(usptest::makeParameter(kTieUpStitches, std::int32_t(6)), true, true, c.pattern,
                                         c.segment, c.action);
        EXPECT_EQ(tempLong(machineInput(kTieUpStitches)), c.expected);
    }
    inputs.take();
    notifier->notifyStateOutputParameter(usptest::makeParameter(ParamId::SEW_SNAPSHOT_MODE, false), true, true, -1, -1,
                                         -1);
    EXPECT_TRUE(outputs.take().empty()) << "an equal state output is silent";
    notifier->notifyStateOutputParameter(usptest::makeParameter(ParamId::SEW_SNAPSHOT_MODE, true), true, true, 0, -1,
                                         -1);
    EXPECT_FALSE(processor->isInSnapshotMode()) << "a positioned state-output call is ignored";
    notifier->notifyStateOutputChanged(ParamId::SEW_PATTERN_HAS_USER_SETTINGS);
    processor->enterSnapshotMode();
    notifier->notifyStateOutputChanged(ParamId::SEW_PATTERN_HAS_USER_SETTINGS);
    processor->leaveSnapshotMode();
    EXPECT_EQ(outputs.take(), std::vector<std::string>{"value 585"});
}

TEST_F(ProcessorLinks, PublishesThePositionWithItsLimits)
{
    const auto published = [&] {
        std::string text;
        for (std::uint16_t id : {ParamId::SEW_ELEMENT_COMBINATION_INDEX, ParamId::SEW_ELEMENT_PATTERN_INDEX,
                                 ParamId::SEW_ELEMENT_SEGMENT_INDEX, ParamId::SEW_ELEMENT_ACTION_INDEX}) {
            const PARI::ParameterPtr output = processor->findMachineStateOutput(id)->getParameter();
            text += std::to_string(tempLong(output)) + "/" + std::to_string(output->getMaxValue()->getLong()) + " ";
        }
        return text;
    };
    processor->publishPosition();
    EXPECT_EQ(published(), "-1/-1 -1/-1 -1/-1 -1/-1 ");
    start(usptest::makeUniformTree(2, 3, 4));
    ASSERT_TRUE(processor->rewind(1, 2, 3));
    EXPECT_EQ(published(), "0/0 1/1 2/2 3/3 ");
    ASSERT_TRUE(processor->rewind(1, -1, -1));
    EXPECT_EQ(published(), "0/0 1/1 -1/2 -1/-1 ");
}

TEST_F(ProcessorLinks, AChangedMachineRangeRescalesTheSewableRange)
{
    start(usptest::makeUniformTree(1, 1, 3));
    const PARI::ParameterPtr sewable = processor->findMachineStateOutput(ParamId::SEW_RANGE_SEWABLE)->getParameter();
    EXPECT_FLOAT_EQ(sewable->getMinValue()->getFloat(), -4.5f);
    EXPECT_FLOAT_EQ(sewable->getMaxValue()->getFloat(), 4.5f);
    EXPECT_TRUE(
        processor->setControlLinkRange(rangeParameter(ParamId::SEW_MACHINE_RANGE_X, -2.0f, 3.0f), true, true, false));
    EXPECT_FLOAT_EQ(sewable->getMinValue()->getFloat(), -2.0f);
    EXPECT_FLOAT_EQ(sewable->getMaxValue()->getFloat(), 3.0f);
    EXPECT_EQ(outputs.count("range", ParamId::SEW_RANGE_SEWABLE), 1);
    EXPECT_EQ(inputs.count("range", ParamId::SEW_MACHINE_RANGE_X), 1);
    EXPECT_EQ(inputs.count("value", ParamId::SEW_MACHINE_RANGE_X), 1) << "the processor watches the machine range";
    // The same range again, not forced, changes nothing.
    outputs.take();
    EXPECT_TRUE(
        processor->setControlLinkRange(rangeParameter(ParamId::SEW_MACHINE_RANGE_X, -2.0f, 3.0f), true, true, false));
    EXPECT_TRUE(outputs.take().empty());
}

TEST_F(ProcessorLinks, ResettingTheMachineInputsDropsTemporaryAndRunTimeValues)
{
    const PARI::ParameterPtr input = machineInput(kTieUpStitches);
    input->setTempValue(std::int32_t(5));
    input->setDynamicMaxValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t(6))));
    processor->resetMachineControlInputs();
    EXPECT_EQ(tempLong(input), 0);
    EXPECT_EQ(input->getMaxValue()->getLong(), 999);
    EXPECT_EQ(inputs.count("value", kTieUpStitches), 1);
}

class ProcessorLifeCycle : public usptest::ProcessorTestBase {};

TEST_F(ProcessorLifeCycle, ProcessChecksTheSewingModeOnlyInCombinationMode)
{
    struct Case {
        const char* what;
        bool combinationMode;
        bool processed;
        std::vector<std::string> reports;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"single pattern mode", false, true, {}, {"processed true"}},
        {"combination mode",
         true,
         false,
         {"error 29 -1 Combination has LMS-Mode included   (combination)"},
         {"processed false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 3);
        tree->setTitle("(combination)");
        usptest::setProperty(*tree, ParamId::SEW_LMS_IS_ACTIVE, true);
        setCombinationMode(false);
        ASSERT_TRUE(processor->setCombination(tree));
        setCombinationMode(c.combinationMode);
        status.take();
        errors.reports.clear();
        EXPECT_EQ(processor->process(false), c.processed);
        EXPECT_EQ(processor->isProcessed(), c.processed);
        std::vector<std::string> reported;
        for (const std::string& report : errors.reports) {
            if (report.rfind("error", 0) == 0) {
                reported.push_back(report);
            }
        }
        EXPECT_EQ(reported, c.reports);
        EXPECT_EQ(status.take(), c.calls);
    }
}

TEST_F(ProcessorLifeCycle, ResetUndoesProcessingAndLeavesEveryScope)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 3);
    elementAt(tree, 0, 0)->addControlInput(kTieUpStitches, usptest::linkTo(kTieUpStitches, std::int32_t(7)));
    processor->reset();
    EXPECT_TRUE(status.take().empty()) << "nothing to reset";
    start(tree);
    ASSERT_TRUE(processor->rewind(0, 0, 1));
    inputs.take();
    status.take();
    processor->reset();
    EXPECT_FALSE(processor->isProcessed());
    EXPECT_EQ(inputs.count("scope", kTieUpStitches), 1);
    inputs.take();
    EXPECT_EQ(status.take(), std::vector<std::string>{"reset"});
    processor->reset();
    EXPECT_TRUE(status.take().empty());
    EXPECT_TRUE(processor->process(false)) << "the combination stays set";
}

TEST_F(ProcessorLifeCycle, RewindClearsTheAccumulatedFeedForAnElementStartEvenWhenItFails)
{
    struct Case {
        const char* what;
        bool processed;
        std::int32_t action;
        bool result;
        double ffy;
    };
    const Case cases[] = {
        {"not processed, to a segment", false, -1, false, 0.0},
        {"not processed, to an action", false, 1, false, 3.0},
        {"processed, to a segment", true, -1, true, 0.0},
        {"processed, to an action", true, 1, true, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 3);
        tree->setTitle("(combination)");
        ASSERT_TRUE(processor->setCombination(tree));
        if (c.processed) {
            ASSERT_TRUE(processor->process(false));
        }
        status.take();
        errors.reports.clear();
        walk().getCommandCreator().setAccumulatedFFY(3.0);
        EXPECT_EQ(processor->rewind(0, 0, c.action), c.result);
        EXPECT_EQ(walk().getCommandCreator().getAccumulatedFFY(), c.ffy);
        EXPECT_EQ(status.take(), std::vector<std::string>{c.result ? "rewound true" : "rewound false"});
        EXPECT_EQ(errors.reports, c.processed
                                      ? std::vector<std::string>{}
                                      : std::vector<std::string>{"error 26 -1 CProcessor::rewind()   (combination)"});
    }
}

TEST_F(ProcessorLifeCycle, RewindLowersTheTemporaryBreaksAndFailsWhereNothingIs)
{
    start(usptest::makeUniformTree(1, 1, 3));
    for (std::uint16_t id : {ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END, ParamId::SEW_SEGMENT_TEMPORARY_BREAK_AT_END,
                             ParamId::SEW_COMBINATION_TEMPORARY_BREAK_AT_END}) {
        machineInput(id)->setTempValue(std::int32_t(1));
    }
    EXPECT_FALSE(processor->rewind(3, -1, -1));
    for (std::uint16_t id : {ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END, ParamId::SEW_SEGMENT_TEMPORARY_BREAK_AT_END,
                             ParamId::SEW_COMBINATION_TEMPORARY_BREAK_AT_END}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(tempLong(machineInput(id)), 0);
    }
    EXPECT_EQ(status.take(), std::vector<std::string>{"rewound false"});
}

} // namespace

namespace {

TEST_F(ProcessorLinks, ClearingALayerNeedsAProcessedCombinationAndTellsWhatWasCleared)
{
    ElementPtr tree = usptest::makeUniformTree(2, 1, 3);
    const PARI::ParameterPtr own = usptest::makeParameter(kTieUpStitches, std::int32_t(2));
    elementAt(tree, 1, 0)->addControlInput(kTieUpStitches, USP::OperandPtr(new USP::CControlLink(own)));
    processor->clearParameterLayer(PARI::CParameter::eTemporaryLayer);
    EXPECT_EQ(errors.reports, std::vector<std::string>{"error 26 -1 CProcessor::clearParameterLayer()"});
    start(tree);
    struct Case {
        const char* what;
        std::int32_t pattern;
        std::int32_t segment;
        bool cleared;
    };
    const Case cases[] = {{"another pattern", 0, -1, false},
                          {"the pattern's segments", 1, -1, true},
                          {"the whole combination", -1, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        own->setTempValue(std::int32_t(5));
        inputs.take();
        processor->clearParameterLayer(c.pattern, c.segment, PARI::CParameter::eTemporaryLayer);
        EXPECT_EQ(tempLong(own), c.cleared ? 2 : 5);
        EXPECT_EQ(inputs.count("value", kTieUpStitches), c.cleared ? 1 : 0);
    }
    own->setTempValue(std::int32_t(5));
    EXPECT_TRUE(processor->saveTemporaryValues());
    EXPECT_EQ(own->getValue(PARI::CParameter::eUserLayer, false)->getLong(), 5);
}

TEST_F(ProcessorLinks, SkipStitchRuleSewsEveryKPlusFirstStitchAndTellsWhenALastOneIsTurned)
{
    struct Case {
        std::int32_t n;
        std::int32_t counter;
        bool last;
        std::int32_t type;
        bool lastTurned;
    };
    // With k = 1 a last stitch stays a stitch; with k > 1 it is turned and the caller told.
    const Case cases[] = {
        {0, 1, false, USP::eSew, false}, {-1, 1, true, USP::eSew, false},  {1, 1, false, USP::eMove, false},
        {1, 2, false, USP::eSew, false}, {1, 1, true, USP::eSew, false},   {2, 3, false, USP::eSew, false},
        {2, 4, true, USP::eMove, true},  {2, 5, false, USP::eMove, false}, {2, 6, true, USP::eSew, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.counter) + (c.last ? " last" : ""));
        USP::RcCommandPtr sew;
        USP::CCommand::create(sew, USP::eSew, 0.0, 0.0, 0.0, -10.0, 10.0, 0.0);
        bool lastTurned = false;
        EXPECT_EQ(processor->applySkipStitches(c.n, c.counter, sew, lastTurned, c.last), c.lastTurned);
        EXPECT_EQ(sew->getMyType(), c.type);
        EXPECT_EQ(lastTurned, c.lastTurned);
    }
}

TEST_F(ProcessorLinks, RotationAndSkipQueriesReadTheElementsOwnInputs)
{
    struct Case {
        const char* what;
        std::uint16_t id;
        std::int32_t level; // 1 combination, 2 pattern 1, 3 its segment
        float value;
        bool sideway;
        bool skipOrRotation;
        double angle;
    };
    const Case cases[] = {
        {"nothing", ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, 1, 0.0f, false, false, 0.0},
        {"combination angle", ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, 1, 30.0f, true, true, 30.0},
        {"pattern angle", ParamId::SEW_PATTERN_ORIENTATION_ANGLE, 2, 45.0f, true, true, 45.0},
        {"pattern skips", ParamId::SEW_SKIP_STITCHES_COUNT, 2, 2.0f, false, true, 0.0},
        {"segment skips", ParamId::SEW_SKIP_STITCHES_COUNT, 3, 1.0f, false, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementPtr tree = usptest::makeUniformTree(2, 1, 3);
        USP::AElement* element = c.level == 1 ? tree.get() : c.level == 2 ? elementAt(tree, 1) : elementAt(tree, 1, 0);
        // Combinations and patterns link their inputs from their properties.
        if (c.level == 3) {
            element->addControlInput(c.id, usptest::linkTo(c.id, c.value));
        } else {
            usptest::setProperty(*element, c.id, c.value);
        }
        start(tree);
        EXPECT_EQ(processor->isSidewayMotionRequired(), c.sideway);
        EXPECT_EQ(processor->isSkipOrRotationRequired(), c.skipOrRotation);
        ASSERT_TRUE(processor->rewind(1, 0, 2));
        EXPECT_DOUBLE_EQ(processor->getCurrentOrientationAngle(), c.angle);
        EXPECT_EQ(processor->getCurrentActionIndex(), 2);
        EXPECT_EQ(processor->getLastActionIndex(), 2);
    }
}

TEST_F(ProcessorLifeCycle, ObservedTemporaryBreaksAreFollowedWhileSewing)
{
    processor->reinitialize(true);
    start(usptest::makeUniformTree(1, 1, 3));
    machineInput(ParamId::SEW_SEGMENT_TEMPORARY_BREAK_AT_END)->setTempValue(std::int32_t(1));
    processor->findMachineControlInput(ParamId::SEW_SEGMENT_TEMPORARY_BREAK_AT_END)->notify();
    EXPECT_EQ(inputs.count("value", ParamId::SEW_SEGMENT_TEMPORARY_BREAK_AT_END), 1);
    processor->reset();
    inputs.take();
    processor->findMachineControlInput(ParamId::SEW_SEGMENT_TEMPORARY_BREAK_AT_END)->notify();
    EXPECT_TRUE(inputs.take().empty()) << "the reset detached the processor";
}

} // namespace
