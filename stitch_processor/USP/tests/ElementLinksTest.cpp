/*
 * Checks how the elements of a combination, pattern, segment and action tree bind parameters as
 * control inputs and state outputs, and what they work out from those links. The tests build a
 * small tree, put properties or links on chosen levels and then ask an element, often one further
 * down, so that lookups have to climb through the parents to the combination, which also holds the
 * machine's links. Links share their parameter with the test, so a later change of the parameter
 * is visible through the tree. The remaining tests cover derived data: scope sets, scale ranges,
 * dynamic ranges, saved and cleared layers, and the ancestor that owns a repeat. Two subclasses
 * replace single answers of a segment and a pattern, and the segment takes its numbers from
 * globals that have to be filled before the call.
 */
#include "stitch_processor/USP/elements/AElement.h"

#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/ErrorReportLog.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::ElementPtr;
using USP::OperandPtr;
using usptest::elementAt;
namespace ParamId = USP::ParamId;

// The value is 0 whatever the bounds are, so it may lie outside them, as with the range 0.5 to 1.
// The tests using this helper read only the minimum and maximum.
PARI::ParameterPtr rangedParameter(std::uint16_t id, float min, float max)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(0.0f)),
                                                   PARI::VariantPtr(new PARI::CVariant(min)),
                                                   PARI::VariantPtr(new PARI::CVariant(max))));
}

// The caller may keep its own pointer to the parameter and go on changing it; the range test does
// so after the link is in the tree.
OperandPtr linkTo(const PARI::ParameterPtr& parameter)
{
    return OperandPtr(new USP::CControlLink(parameter));
}

// Suits patterns and segments, as used here. A combination also answers with machine links, so
// there a true result would not prove a link of its own.
bool isLinked(const AElement& element, std::uint16_t id)
{
    return !element.getControlInput(id).isNull() || !element.getStateOutput(id).isNull();
}

// The table names for each block the ids it binds and the side they go to. The same ids are then
// followed through a segment without properties, a pattern that holds them, and the pattern after
// unlinking.
TEST(AElementLinks, EachBlockBindsItsOwnPropertiesAndItsTwinRemovesThem)
{
    struct Case {
        const char* block;
        bool (AElement::*link)();
        void (AElement::*unlink)();
        std::vector<std::uint16_t> controlInputs;
        std::vector<std::uint16_t> stateOutputs;
    };
    const Case cases[] = {
        {"balance",
         &AElement::linkBalance,
         &AElement::unlinkBalance,
         {ParamId::SEW_BALANCE_Y, ParamId::SEW_BALANCE_X},
         {}},
        {"elongation",
         &AElement::linkElongation,
         &AElement::unlinkElongation,
         {ParamId::SEW_ELONGATION_FACTOR, ParamId::SEW_ELONGATION_SIZE_FACTOR, ParamId::SEW_STITCH_DENSITY},
         {ParamId::SEW_ELONGATION_STYLE}},
        {"break at end", &AElement::linkBreakAtEnd, &AElement::unlinkBreakAtEnd, {ParamId::SEW_BREAK_AT_END}, {}},
        {"permanent reverse",
         &AElement::linkPermanentReverseY,
         &AElement::unlinkPermanentReverseY,
         {},
         {ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED}},
        {"presser foot",
         &AElement::linkPresserFootPressure,
         &AElement::unlinkPresserFootPressure,
         {ParamId::SEW_DEDICATED_PRESSER_FOOT_PRESSURE},
         {}},
        {"snapshot",
         &AElement::linkSnapshotSegmentLength,
         &AElement::unlinkSnapshotSegmentLength,
         {ParamId::SEW_SNAPSHOT_SEGMENT_LENGTH},
         {}},
        {"speed", &AElement::linkSpeed, &AElement::unlinkSpeed, {ParamId::SEW_MAX_SPEED}, {}},
        {"temporary reverse",
         &AElement::linkTemporaryReverseY,
         &AElement::unlinkTemporaryReverseY,
         {},
         {ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED}},
        {"thread tension",
         &AElement::linkThreadTension,
         &AElement::unlinkThreadTension,
         {ParamId::SEW_THREAD_TENSION},
         {ParamId::SEW_THREAD_TENSION_STRATEGY, ParamId::SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING}},
        {"upper balance",
         &AElement::linkUpperBalanceY,
         &AElement::unlinkUpperBalanceY,
         {ParamId::SEW_BALANCE_UPPER_Y},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // A new tree for each case, so that nothing bound by an earlier block can be taken for the
        // work of this one.
        ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
        AElement& pattern = *elementAt(tree, 0);
        AElement& segment = *elementAt(tree, 0, 0);
        // Without own properties nothing is bound, not even what the parent holds.
        for (std::uint16_t id : c.controlInputs) {
            // The numbers don't matter in this test. It looks at whether a link exists and which
            // parameter object it wraps.
            usptest::setProperty(pattern, id, 0.25f);
        }
        for (std::uint16_t id : c.stateOutputs) {
            usptest::setProperty(pattern, id, std::int32_t{1});
        }
        // Binding nothing is no failure: the block still returns true, so the result can't be used
        // to find out whether a link was made.
        EXPECT_TRUE((segment.*c.link)());
        for (std::uint16_t id : c.controlInputs) {
            EXPECT_FALSE(isLinked(segment, id)) << id;
        }

        EXPECT_TRUE((pattern.*c.link)());
        for (std::uint16_t id : c.controlInputs) {
            ASSERT_FALSE(pattern.getControlInput(id).isNull()) << id;
            // Compares addresses: the link must wrap the property's own parameter and not a clone,
            // or later changes of the property would not reach the link.
            EXPECT_EQ(pattern.getControlInput(id)->getParameter().get(), pattern.getProperty(id).get()) << id;
            // An id belongs to one side only. Finding it among the state outputs as well would
            // mean it was bound twice.
            EXPECT_TRUE(pattern.getStateOutput(id).isNull()) << id;
        }
        for (std::uint16_t id : c.stateOutputs) {
            ASSERT_FALSE(pattern.getStateOutput(id).isNull()) << id;
            EXPECT_TRUE(pattern.getControlInput(id).isNull()) << id;
        }
        (pattern.*c.unlink)();
        for (std::uint16_t id : c.controlInputs) {
            EXPECT_FALSE(isLinked(pattern, id)) << id;
        }
        for (std::uint16_t id : c.stateOutputs) {
            EXPECT_FALSE(isLinked(pattern, id)) << id;
        }
        // Unlinking what is not bound is harmless.
        (pattern.*c.unlink)();
    }
}

// Either orientation angle, together with a Y balance, makes linkBalance add an X balance link
// when the pattern has no X property. Without an angle no X link appears, and an X property of the
// pattern's own is bound instead of a made-up one.
TEST(AElementLinks, RotatedElementGetsAFreeStandingXBalance)
{
    struct Case {
        const char* name;
        std::uint16_t angleId; // 0: none
        bool withX;
        bool synthesised;
    };
    const Case cases[] = {
        {"combination angle", ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, false, true},
        {"pattern angle", ParamId::SEW_PATTERN_ORIENTATION_ANGLE, false, true},
        {"no angle", 0, false, false},
        {"own X", ParamId::SEW_PATTERN_ORIENTATION_ANGLE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
        AElement& pattern = *elementAt(tree, 0);
        usptest::setProperty(pattern, ParamId::SEW_BALANCE_Y, 0.1f);
        if (c.angleId != 0) {
            usptest::setProperty(pattern, c.angleId, 30.0f);
        }
        if (c.withX) {
            usptest::setProperty(pattern, ParamId::SEW_BALANCE_X, 0.2f);
        }
        pattern.linkBalance();
        const OperandPtr x = pattern.getControlInput(ParamId::SEW_BALANCE_X);
        EXPECT_EQ(!x.isNull(), c.synthesised || c.withX);
        // The added X balance exists as a link only. It must not turn up among the properties, so
        // hasProperty stays false although getControlInput answers.
        EXPECT_EQ(pattern.hasProperty(ParamId::SEW_BALANCE_X), c.withX);
        if (c.synthesised) {
            const PARI::ParameterPtr balance = x->getParameter();
            // The free-standing parameter starts neutral at 0 with room on both sides, from -0.5
            // to 0.5. It doesn't take over the Y balance of 0.1.
            EXPECT_FLOAT_EQ(balance->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat(), 0.0f);
            EXPECT_FLOAT_EQ(balance->getMinValue()->getFloat(), -0.5f);
            EXPECT_FLOAT_EQ(balance->getMaxValue()->getFloat(), 0.5f);
        }
    }
}

TEST(AElementLinks, ElongationLinksAreObservedUntilUnlinkedOrTheElementGoes)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& pattern = *elementAt(tree, 0);
    PARI::ParameterPtr sizeFactor = usptest::setProperty(pattern, ParamId::SEW_ELONGATION_SIZE_FACTOR, 1.0f);
    // Set before the link exists, so no change notice can carry it. The factor of 1.5 has to come
    // from reading the parameter when linking or asking, with the temporary value taking
    // precedence over the 1.0 below it.
    sizeFactor->setTempValue(1.5f);
    usptest::setProperty(pattern, ParamId::SEW_STITCH_DENSITY, 0.4f);
    pattern.linkElongation();
    EXPECT_DOUBLE_EQ(pattern.getElongationSizeFactor(), 1.5);

    // This counted pointer keeps the link alive once the pattern has let go of it. Without it the
    // reference below would dangle when the observers are counted after unlinking.
    OperandPtr density = pattern.getControlInput(ParamId::SEW_STITCH_DENSITY);
    auto& densityLink = static_cast<USP::CControlLink&>(*density);
    EXPECT_EQ(densityLink.getObserverCount(), 1u);
    pattern.unlinkElongation();
    EXPECT_EQ(densityLink.getObserverCount(), 0u);

    // A link kept elsewhere loses its observer when the tree is dropped without unlinking.
    pattern.linkElongation();
    // Fetched again because unlinking took the earlier link out of the pattern. The assignment
    // gives up the old link, so densityLink must not be used from here on.
    density = pattern.getControlInput(ParamId::SEW_STITCH_DENSITY);
    // Drops the tree, so the pattern reference is dead after this line. The element has to sign
    // off as an observer while it is destroyed, or the surviving link would keep a pointer to it.
    tree = nullptr;
    EXPECT_EQ(static_cast<USP::CControlLink&>(*density).getObserverCount(), 0u);
}

// An id the pattern binds goes into the change set if the machine has a link for it on the same
// side, and otherwise into the enter set, and for control inputs into the exit set too.
TEST(AElementLinks, ScopeSetsSplitOwnIdsByWhatTheMachineDrives)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& pattern = *elementAt(tree, 0);
    AElement::MachineLinkMap inputs;
    // Of the pattern's two control inputs only the thread tension has a machine link, and of its
    // two state outputs only the plain strategy. That gives each side one id of either kind.
    inputs[ParamId::SEW_THREAD_TENSION] = linkTo(usptest::makeParameter(ParamId::SEW_THREAD_TENSION, 3.0f));
    AElement::MachineLinkMap outputs;
    outputs[ParamId::SEW_THREAD_TENSION_STRATEGY] =
        linkTo(usptest::makeParameter(ParamId::SEW_THREAD_TENSION_STRATEGY, std::int32_t{1}));
    // Handed to any element, the links end up at the root.
    elementAt(tree, 0, 0, 0)->setMachineControlInputs(inputs);
    pattern.setMachineStateOutputs(outputs);

    usptest::setProperty(pattern, ParamId::SEW_BREAK_AT_END, true);
    usptest::setProperty(pattern, ParamId::SEW_THREAD_TENSION, 2.0f);
    usptest::setProperty(pattern, ParamId::SEW_THREAD_TENSION_STRATEGY, std::int32_t{0});
    usptest::setProperty(pattern, ParamId::SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING, std::int32_t{0});
    pattern.linkBreakAtEnd();
    pattern.linkThreadTension();
    // The sets are worked out by this call, so the machine links, the properties and the pattern's
    // own links are all in place before it.
    pattern.calculateScopeSets();
    using Ids = std::vector<std::int32_t>;
    // The thread tension is driven by the machine and lands here. SEW_BREAK_AT_END has no machine
    // link and appears in the enter and exit sets instead.
    EXPECT_EQ(pattern.getControlInputChangeSet(), (Ids{ParamId::SEW_THREAD_TENSION}));
    EXPECT_EQ(pattern.getControlInputEnterSet(), (Ids{ParamId::SEW_BREAK_AT_END}));
    EXPECT_EQ(pattern.getControlInputExitSet(), (Ids{ParamId::SEW_BREAK_AT_END}));
    EXPECT_EQ(pattern.getStateOutputChangeSet(), (Ids{ParamId::SEW_THREAD_TENSION_STRATEGY}));
    EXPECT_EQ(pattern.getStateOutputEnterSet(), (Ids{ParamId::SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING}));

    // The root uses its own machine ids.
    tree->addControlInput(ParamId::SEW_THREAD_TENSION,
                          linkTo(usptest::makeParameter(ParamId::SEW_THREAD_TENSION, 1.0f)));
    tree->calculateScopeSets();
    EXPECT_EQ(tree->getControlInputChangeSet(), (Ids{ParamId::SEW_THREAD_TENSION}));
    // The root's only control input of its own is one the machine has as well, so nothing is left
    // over for the enter set.
    EXPECT_TRUE(tree->getControlInputEnterSet().empty());

    pattern.clearScopeSets();
    EXPECT_TRUE(pattern.getControlInputChangeSet().empty());
    EXPECT_TRUE(pattern.getControlInputEnterSet().empty());
    EXPECT_TRUE(pattern.getStateOutputChangeSet().empty());
    EXPECT_TRUE(pattern.getStateOutputEnterSet().empty());
}

TEST(AElementLinks, CombinationFallsBackToTheMachineLinksAndPrefersItsOwn)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement::MachineLinkMap inputs;
    OperandPtr machine = linkTo(usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{800}));
    OperandPtr machineOther = linkTo(usptest::makeParameter(ParamId::SEW_BREAK_AT_END, true));
    inputs[ParamId::SEW_MAX_SPEED] = machine;
    inputs[ParamId::SEW_BREAK_AT_END] = machineOther;
    tree->setMachineControlInputs(inputs);
    AElement::MachineLinkMap outputs;
    OperandPtr output = linkTo(usptest::makeParameter(ParamId::SEW_RANGE_SEWABLE, 0.0f));
    outputs[ParamId::SEW_RANGE_SEWABLE] = output;
    tree->setMachineStateOutputs(outputs);

    // The action has no such link, and neither have the segment and the pattern. The search
    // therefore ends at the combination, which answers from the machine's map with the very same
    // object.
    EXPECT_EQ(elementAt(tree, 0, 0, 0)->findControlInput(ParamId::SEW_MAX_SPEED).get(), machine.get());
    EXPECT_EQ(elementAt(tree, 0)->findStateOutput(ParamId::SEW_RANGE_SEWABLE).get(), output.get());
    OperandPtr own = linkTo(usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{400}));
    // Covers only its own id. The combination now answers 400 instead of the machine's 800 for the
    // speed, while SEW_BREAK_AT_END still comes from the machine.
    tree->addControlInput(ParamId::SEW_MAX_SPEED, own);
    EXPECT_EQ(tree->getControlInput(ParamId::SEW_MAX_SPEED).get(), own.get());
    EXPECT_EQ(tree->getControlInput(ParamId::SEW_BREAK_AT_END).get(), machineOther.get());
    // Only the element's own pairs are its keys.
    PARI::CParamIdKeySet keys;
    // getControlInput answers for both ids at this point, but only the speed was added to the
    // combination itself, so only that one is a key.
    tree->acquireControlInputKeys(keys, false);
    EXPECT_TRUE(keys.contains(ParamId::SEW_MAX_SPEED));
    EXPECT_FALSE(keys.contains(ParamId::SEW_BREAK_AT_END));
}

// A missing link counts as a usable state: the query warns, returns true and works with wide
// default bounds. Only a link whose minimum exceeds its maximum makes it fail.
TEST(AElementLinks, RangeQueriesWarnWithoutLinkAndFailOnAnInvertedRange)
{
    struct Case {
        const char* name;
        bool (AElement::*query)(double&, double&);
        std::uint16_t id;
        bool stateOutput;
        std::int32_t warning;
        std::int32_t error;
        double defaultMin;
        double defaultMax;
    };
    const Case cases[] = {
        {"restricted X", &AElement::getRestrictedRangeX, ParamId::SEW_RESTRICTED_RANGE_X, false, 4, 19, -10000.0,
         10000.0},
        {"sewable", &AElement::getSewableRange, ParamId::SEW_RANGE_SEWABLE, true, 5, 20, -10000.0, 10000.0},
        {"machine X", &AElement::getMachineRangeX, ParamId::SEW_MACHINE_RANGE_X, false, 3, 17, -10000.0, 10000.0},
        // The caller's values stay.
        {"machine Y", &AElement::getMachineRangeY, ParamId::SEW_MACHINE_RANGE_Y, false, 3, 18, -7.0, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Collects the reports made during this case. A new log per case keeps the warnings of one
        // query out of the comparison for the next.
        usptest::ErrorReportLog log;
        ElementPtr tree = usptest::makeTree({{{{{0.0f}, {0.0f}, {}, "s"}}, "P"}}, "C");
        AElement& segment = *elementAt(tree, 0, 0);
        // Unusual start values that tell apart a query that writes the defaults of -10000 and
        // 10000 from the machine Y query, which leaves -7 and 8 in place.
        double min = -7.0;
        double max = 8.0;
        EXPECT_TRUE((segment.*c.query)(min, max));
        EXPECT_DOUBLE_EQ(min, c.defaultMin);
        EXPECT_DOUBLE_EQ(max, c.defaultMax);
        // The spaces on both sides belong to the report format: kind and number, then the
        // parameter id, then the path of names from the combination down to the segment.
        const std::string idText = " " + std::to_string(c.id) + " ";
        EXPECT_EQ(log.reports,
                  (std::vector<std::string>{"warning " + std::to_string(c.warning) + idText + "C || P || s"}));

        // Found through the parents.
        PARI::ParameterPtr parameter = rangedParameter(c.id, -2.5f, 3.5f);
        // The link goes to the combination although the segment is asked, on the side the query
        // reads: the sewable range is a state output, the others are control inputs.
        if (c.stateOutput) {
            tree->addStateOutput(c.id, linkTo(parameter));
        } else {
            tree->addControlInput(c.id, linkTo(parameter));
        }
        // Removes the warning from the first query, so that the check for an empty log covers only
        // the query that finds a link.
        log.reports.clear();
        EXPECT_TRUE((segment.*c.query)(min, max));
        EXPECT_DOUBLE_EQ(min, -2.5);
        EXPECT_DOUBLE_EQ(max, 3.5);
        EXPECT_TRUE(log.reports.empty());

        // Changes the parameter already linked into the tree, giving a minimum of 5 above a
        // maximum of 1. The link is not renewed, so the query has to read the bounds afresh.
        parameter->setMinValue(PARI::VariantPtr(new PARI::CVariant(5.0f)));
        parameter->setMaxValue(PARI::VariantPtr(new PARI::CVariant(1.0f)));
        EXPECT_FALSE((segment.*c.query)(min, max));
        EXPECT_EQ(log.reports, (std::vector<std::string>{"error " + std::to_string(c.error) + idText + "C || P || s"}));
    }
}

// Adding an id a second time replaces the link on patterns and actions, but a segment ignores the
// second one. Code that wants to change a segment's link has to remove the old one first.
TEST(AElementLinks, SegmentKeepsTheFirstControlInputOfAnIdOthersTheLast)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    for (AElement* element : {elementAt(tree, 0), elementAt(tree, 0, 0), elementAt(tree, 0, 0, 0)}) {
        SCOPED_TRACE(element->getType());
        OperandPtr first = linkTo(usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{1}));
        OperandPtr second = linkTo(usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{2}));
        element->addControlInput(ParamId::SEW_MAX_SPEED, first);
        element->addControlInput(ParamId::SEW_MAX_SPEED, second);
        const bool keepsFirst = element->getType() == AElement::eSegment;
        EXPECT_EQ(element->getControlInput(ParamId::SEW_MAX_SPEED).get(), keepsFirst ? first.get() : second.get());
        // Only control links are bound, on every level.
        element->removeControlInput(ParamId::SEW_MAX_SPEED);
        // An operand of another type is dropped without an error. The removal just before matters:
        // a segment would still hold its first link and the null check could not pass.
        element->addControlInput(ParamId::SEW_MAX_SPEED, usptest::fixed(1.0));
        EXPECT_TRUE(element->getControlInput(ParamId::SEW_MAX_SPEED).isNull());
    }
}

TEST(AElementLinks, MachineLinkOfAnotherOperandTypeIsNotBound)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    PARI::ParameterPtr range = rangedParameter(ParamId::SEW_MACHINE_RANGE_X, 1.0f, 2.0f);
    // Wraps a parameter just as a control link does and is still refused, because the type of the
    // operand decides. The tree has no machine links either, so the combination has nothing to
    // fall back on and answers null.
    tree->addControlInput(ParamId::SEW_MACHINE_RANGE_X, new USP::CMachineControlLink(range));
    tree->addControlInput(ParamId::SEW_MACHINE_RANGE_X, usptest::fixed(1.0));
    EXPECT_TRUE(tree->getControlInput(ParamId::SEW_MACHINE_RANGE_X).isNull());
}

// A segment whose four step extrema a test sets. It adds no member, so it fits the segment's
// pool blocks.
double g_extrema[4] = {0.0, 0.0, 0.0, 0.0};
// Starts at a number no child index can have, so an override that was never called can't be
// mistaken for a correct request.
std::int32_t g_askedSegmentIndex = -2;

class ExtremaSegment : public USP::CSegment {
public:
    // The first pair is divided into the minimum step limits and the second pair into the maximum
    // step limits. Within a pair the negative step comes first and the positive one second, for
    // example -2 and 1, then -4 and 3.
    void findCoordinateExtremaX(double& a, double& b, double& c, double& d, std::int32_t unused,
                                std::int32_t segmentIndex) override
    {
        // The segment's calculation passes -1 here both for X and for Y.
        EXPECT_EQ(unused, -1);
        g_askedSegmentIndex = segmentIndex;
        a = g_extrema[0];
        b = g_extrema[1];
        c = g_extrema[2];
        d = g_extrema[3];
    }
    void findCoordinateExtremaY(double& a, double& b, double& c, double& d, std::int32_t unused,
                                std::int32_t segmentIndex) override
    {
        // Y gets the same extrema as X, so one pair of expected numbers in the table serves both
        // axes.
        findCoordinateExtremaX(a, b, c, d, unused, segmentIndex);
    }
};

TEST(AElementLinks, ScaleRangeFollowsTheStepLimitsOverTheExtremeSteps)
{
    struct Case {
        const char* name;
        double extrema[4];
        bool stepLinks;
        double min;
        double max;
    };
    // In the second case the minimum is the larger of 0.25 and 1, and the maximum the smaller of
    // 1.5 and 3. With the replaced tiny steps the minimum is the larger of 0.5/100 and 1/100,
    // which is 0.01, and the maximum the smaller of 6/0.1 and 9/0.1, which is 60. Without the
    // replacement the steps of 0 would be divisors.
    const Case cases[] = {
        {"no step links", {-2.0, 1.0, -4.0, 3.0}, false, 0.0, 25.0},
        // Minimum step 0.5..1, maximum step -6..9: min = max(|0.5/-2|, |1/1|), max = min(|-6/-4|, |9/3|).
        {"step links", {-2.0, 1.0, -4.0, 3.0}, true, 1.0, 1.5},
        // Tiny steps are replaced by -100, 100, -0.1 and 0.1.
        {"tiny steps", {-0.0005, 0.0005, 0.0, 0.0}, true, 0.01, 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
        // Comes in as the second child of the pattern, after the segment the uniform tree already
        // has. That is why the index asked for below is 1.
        ElementPtr segment(new ExtremaSegment);
        elementAt(tree, 0)->addChild(segment);
        if (c.stepLinks) {
            // The limits are put on the combination and reach the segment through its parents. X
            // and Y get equal limits, to go with the equal extrema.
            tree->addControlInput(ParamId::SEW_MIN_STEP_X,
                                  linkTo(rangedParameter(ParamId::SEW_MIN_STEP_X, 0.5f, 1.0f)));
            tree->addControlInput(ParamId::SEW_MAX_STEP_X,
                                  linkTo(rangedParameter(ParamId::SEW_MAX_STEP_X, -6.0f, 9.0f)));
            tree->addControlInput(ParamId::SEW_MIN_STEP_Y,
                                  linkTo(rangedParameter(ParamId::SEW_MIN_STEP_Y, 0.5f, 1.0f)));
            tree->addControlInput(ParamId::SEW_MAX_STEP_Y,
                                  linkTo(rangedParameter(ParamId::SEW_MAX_STEP_Y, -6.0f, 9.0f)));
        }
        // Must come before the calculation, since the overrides read the globals at the moment
        // they are called.
        std::copy(std::begin(c.extrema), std::end(c.extrema), g_extrema);
        // None of the cases expects -1, so a result that was never written can't pass.
        double min = -1.0;
        double max = -1.0;
        segment->calculateScaleRangeX(min, max);
        EXPECT_NEAR(min, c.min, 1e-9);
        EXPECT_NEAR(max, c.max, 1e-9);
        EXPECT_EQ(g_askedSegmentIndex, 1);
        segment->calculateScaleRangeY(min, max);
        EXPECT_NEAR(min, c.min, 1e-9);
        EXPECT_NEAR(max, c.max, 1e-9);
    }
}

// updateDynamicRange comes in two forms: given a parameter it sets the bounds outright, and given
// an id it finds the element's property and only ever tightens its range.
TEST(AElementLinks, DynamicRangeIsRoundedAndThroughTheIdOnlyNarrows)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& pattern = *elementAt(tree, 0);
    PARI::ParameterPtr free = rangedParameter(ParamId::SEW_BALANCE_Y, -1.0f, 1.0f);
    // Bounds are rounded to three decimals: -0.12345 becomes -0.123 and 0.4566 becomes 0.457. The
    // parameter needn't belong to the pattern.
    pattern.updateDynamicRange(-0.12345f, 0.4566f, free);
    EXPECT_NEAR(free->getMinValue()->getFloat(), -0.123f, 1e-6);
    EXPECT_NEAR(free->getMaxValue()->getFloat(), 0.457f, 1e-6);
    pattern.updateDynamicRange(0.0f, 1.0f, PARI::ParameterPtr());

    PARI::ParameterPtr own = rangedParameter(ParamId::SEW_BALANCE_X, -1.0f, 1.0f);
    pattern.setProperty(own);
    // The lower bound of -2 would widen the range and is ignored, so -1 stays. The upper bound
    // moves from 1 to 0.5.
    pattern.updateDynamicRange(-2.0f, 0.5f, ParamId::SEW_BALANCE_X);
    EXPECT_FLOAT_EQ(own->getMinValue()->getFloat(), -1.0f);
    EXPECT_FLOAT_EQ(own->getMaxValue()->getFloat(), 0.5f);
    // Now the other way round: -0.25 tightens the lower bound, while 0.75 lies beyond the 0.5
    // reached before and is ignored.
    pattern.updateDynamicRange(-0.25f, 0.75f, ParamId::SEW_BALANCE_X);
    EXPECT_FLOAT_EQ(own->getMinValue()->getFloat(), -0.25f);
    EXPECT_FLOAT_EQ(own->getMaxValue()->getFloat(), 0.5f);
    // An id the element does not hold changes nothing.
    pattern.updateDynamicRange(0.0f, 0.1f, ParamId::SEW_BALANCE_Y);
    // This parameter has the id just used, but it was never made a property of the pattern, so its
    // maximum is not cut to 0.1.
    EXPECT_FLOAT_EQ(free->getMaxValue()->getFloat(), 0.457f);
}

TEST(AElementLinks, LayersAreClearedAndSavedInPropertiesAndLinks)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& pattern = *elementAt(tree, 0);
    AElement& action = *elementAt(tree, 0, 0, 0);
    PARI::ParameterPtr property = usptest::setProperty(pattern, ParamId::SEW_BALANCE_Y, 0.0f);
    PARI::ParameterPtr input = usptest::makeParameter(ParamId::SEW_THREAD_TENSION, 3.0f);
    PARI::ParameterPtr output = usptest::makeParameter(ParamId::SEW_THREAD_TENSION_STRATEGY, std::int32_t{0});
    // Gets no temporary value, to show that saving and clearing pass over parameters whose
    // temporary layer is empty.
    PARI::ParameterPtr untouched = usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{500});
    pattern.addControlInput(ParamId::SEW_THREAD_TENSION, linkTo(input));
    pattern.addStateOutput(ParamId::SEW_THREAD_TENSION_STRATEGY, linkTo(output));
    pattern.addControlInput(ParamId::SEW_MAX_SPEED, linkTo(untouched));
    property->setTempValue(0.25f);
    input->setTempValue(4.0f);
    output->setTempValue(std::int32_t{1});

    // Copies temporary values to the user layer, for the pattern's properties as well as for the
    // parameters behind its links. It has to run before the clearing below, which removes the
    // source.
    pattern.saveTemporaryValues();
    EXPECT_FLOAT_EQ(property->getValue(PARI::CParameter::eUserLayer, false)->getFloat(), 0.25f);
    EXPECT_FLOAT_EQ(input->getValue(PARI::CParameter::eUserLayer, false)->getFloat(), 4.0f);
    EXPECT_EQ(output->getValue(PARI::CParameter::eUserLayer, false)->getLong(), 1);
    EXPECT_FALSE(untouched->hasLayerValue(PARI::CParameter::eUserLayer));

    PARI::CReadParamSet changed;
    pattern.clearParameterLayer(PARI::CParameter::eTemporaryLayer, changed);
    // The set reports what really lost a value: the property, the control input and the state
    // output. The speed parameter is linked too but had nothing to clear.
    EXPECT_EQ(changed.getCount(), 3);
    EXPECT_TRUE(changed.contains(ParamId::SEW_BALANCE_Y));
    EXPECT_TRUE(changed.contains(ParamId::SEW_THREAD_TENSION));
    EXPECT_TRUE(changed.contains(ParamId::SEW_THREAD_TENSION_STRATEGY));
    EXPECT_FALSE(input->hasLayerValue(PARI::CParameter::eTemporaryLayer));

    // Without an own parameter set the element leaves its links alone too.
    PARI::ParameterPtr actionInput = usptest::makeParameter(ParamId::SEW_THREAD_TENSION, 3.0f);
    actionInput->setTempValue(5.0f);
    // The action has a link with a temporary value but no property. Both calls then do nothing:
    // the 5.0 stays in the temporary layer and no user value appears.
    action.addControlInput(ParamId::SEW_THREAD_TENSION, linkTo(actionInput));
    PARI::CReadParamSet none;
    action.clearParameterLayer(PARI::CParameter::eTemporaryLayer, none);
    action.saveTemporaryValues();
    EXPECT_EQ(none.getCount(), 0);
    EXPECT_TRUE(actionInput->hasLayerValue(PARI::CParameter::eTemporaryLayer));
    EXPECT_FALSE(actionInput->hasLayerValue(PARI::CParameter::eUserLayer));
}

// A pattern whose repeat verdicts are its properties: repeatable while it holds
// SEW_BREAK_AT_END, pending while it holds SEW_MAX_SPEED. No member: it fits the pool blocks.
class RepeatProbePattern : public USP::CPattern {
public:
    // Read afresh from the properties at each call, so a test switches the verdict by setting a
    // property, even after the tree has been built.
    bool isRepeatable() const override { return hasProperty(ParamId::SEW_BREAK_AT_END); }
    bool isRepeatPending() override { return hasProperty(ParamId::SEW_MAX_SPEED); }
};

TEST(AElementLinks, RepeatOwnerIsTheNearestRepeatableAncestor)
{
    // Built by hand because the pattern has to be the probe class.
    ElementPtr tree(new USP::CCombination);
    ElementPtr pattern(new RepeatProbePattern);
    tree->addChild(pattern);
    ElementPtr segment(new USP::CSegment);
    pattern->addChild(segment);
    ElementPtr action(new USP::CAction);
    segment->addChild(action);

    // Starts out pointing at the combination, so the null afterwards proves that the call resets
    // its argument when no ancestor has a repeat pending.
    ElementPtr ancestor(tree);
    action->getPendingRepeatAncestor(ancestor);
    EXPECT_TRUE(ancestor.isNull());
    EXPECT_FALSE(action->isRepeatOwner(pattern.get()));

    usptest::setProperty(*pattern, ParamId::SEW_BREAK_AT_END, true);
    EXPECT_TRUE(action->isRepeatOwner(pattern.get()));
    // Being repeatable is not enough here: the pattern holds SEW_BREAK_AT_END but not yet
    // SEW_MAX_SPEED, so nothing is pending.
    EXPECT_FALSE(action->isPendingRepeatOwner(pattern.get()));
    // The element itself does not count.
    EXPECT_FALSE(pattern->isRepeatOwner(pattern.get()));

    // Makes the repeat pending as well. The action now finds the pattern two levels up, past the
    // segment, and the segment finds it as its direct parent.
    usptest::setProperty(*pattern, ParamId::SEW_MAX_SPEED, std::int32_t{1});
    action->getPendingRepeatAncestor(ancestor);
    EXPECT_EQ(ancestor.get(), pattern.get());
    EXPECT_TRUE(segment->isPendingRepeatOwner(pattern.get()));
    // The combination is an ancestor too, but the pattern below it is the owner, and being further
    // up doesn't make the combination one.
    EXPECT_FALSE(segment->isPendingRepeatOwner(tree.get()));
}

} // namespace
