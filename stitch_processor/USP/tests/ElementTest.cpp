/*
 * Checks what the elements of a combination tree share through AElement: numbering, title paths,
 * properties, links, length control predicates, bounds, tracing and reference counting. Most tests
 * build a small tree, put a property or link on one level and ask from a lower one, since many
 * lookups climb the parents until something is found. Others follow what happens to a property set
 * or to a child once its owner lets go. The death tests at the end cover calls that a level does
 * not support and misuse of the reference count, each of which must end the process.
 */
#include "stitch_processor/USP/elements/AElement.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CRwParamSet.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/CFloatRect.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using USP::AElement;
using USP::ElementPtr;
using USP::OperandPtr;
using usptest::elementAt;
namespace ParamId = USP::ParamId;

// Another float property that no predicate reads.
constexpr std::uint16_t kOtherFloatId = 4; // SEW_COMBINATION_SCALE_Y

// The result of getElementNumbers together with its three out-values, so that one comparison
// covers them all. The defaulted operator also compares found.
struct Numbers {
    bool found;
    std::int32_t pattern;
    std::int32_t segment;
    std::int32_t action;
    bool operator==(const Numbers&) const = default;
};

Numbers numbersOf(const AElement& element)
{
    // Starting from 7, a value no test expects, shows up any number that getElementNumbers leaves
    // unwritten; levels that do not apply must be set to -1.
    Numbers numbers{false, 7, 7, 7};
    numbers.found = element.getElementNumbers(numbers.pattern, numbers.segment, numbers.action);
    return numbers;
}

// Ties each constant in the table to the name the parameter dictionary holds for that id. A
// constant whose number no longer fits its entry fails with both names shown. The table is kept by
// hand, so a new constant is checked only once it has a row here.
TEST(AElement, ParameterIdsAreTheDictionaryOnes)
{
    struct Case {
        std::uint16_t id;
        const char* name;
    };
    const Case cases[] = {
        {ParamId::SEW_MAX_SPEED, "SEW_MAX_SPEED"},
        {ParamId::SEW_SECURING_STITCH_MODE, "SEW_SECURING_STITCH_MODE"},
        {ParamId::KVD_WELCOME_TEXT, "KVD_WELCOME_TEXT"},
        {ParamId::SEW_SECURING_STITCH_ON_POSITION_AMOUNT, "SEW_SECURING_STITCH_ON_POSITION_AMOUNT"},
        {ParamId::SEW_SECURING_STITCH_IN_LINE_AMOUNT, "SEW_SECURING_STITCH_IN_LINE_AMOUNT"},
        {ParamId::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH, "SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH"},
        {ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, "SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED"},
        {ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED, "SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED"},
        {ParamId::SEW_MANUAL_IS_ACTIVE, "SEW_MANUAL_IS_ACTIVE"},
        {ParamId::SEW_MODE_IS_COMBINATION, "SEW_MODE_IS_COMBINATION"},
        {ParamId::SEW_LENGTH_CONTROL_MODE, "SEW_LENGTH_CONTROL_MODE"},
        {ParamId::SEW_LMS_IS_ACTIVE, "SEW_LMS_IS_ACTIVE"},
        {ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, "SEW_STITCH_COUNTER_IS_ACTIVE"},
        {ParamId::SEW_ACTION_SKIP, "SEW_ACTION_SKIP"},
        {ParamId::SEW_SCALE_MEASURE_Y, "SEW_SCALE_MEASURE_Y"},
        {ParamId::SEW_PATTERN_INITIAL_WIDTH, "SEW_PATTERN_INITIAL_WIDTH"},
        {ParamId::SEW_TAPERING_IS_ACTIVE, "SEW_TAPERING_IS_ACTIVE"},
        {ParamId::SEW_MM_COUNTER_IS_ACTIVE, "SEW_MM_COUNTER_IS_ACTIVE"},
        {ParamId::SEW_ELONGATION_SIZE_FACTOR, "SEW_ELONGATION_SIZE_FACTOR"},
        {ParamId::SEW_STITCH_DENSITY, "SEW_STITCH_DENSITY"},
        {ParamId::SEW_BASELINE_POSITION, "SEW_BASELINE_POSITION"},
        {ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, "SEW_CHANGE_PATTERN_OFFSET_BALANCE_X"},
        {ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, "SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y"},
        {ParamId::SEW_CHANGE_PATTERN_OFFSET_X, "SEW_CHANGE_PATTERN_OFFSET_X"},
        {ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, "SEW_CHANGE_PATTERN_OFFSET_Y"},
        {ParamId::SEW_MULTI_PATTERN_MOVE, "SEW_MULTI_PATTERN_MOVE"},
        {ParamId::SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, "SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE"},
        {ParamId::SEW_PATTERN_REPEAT_COUNT, "SEW_PATTERN_REPEAT_COUNT"},
        {ParamId::SEW_PATTERN_REPEAT_REMAINDER, "SEW_PATTERN_REPEAT_REMAINDER"},
        {ParamId::SEW_PATTERN_TYPE, "SEW_PATTERN_TYPE"},
        {ParamId::SEW_DYNAMIC_FEED_RANGE, "SEW_DYNAMIC_FEED_RANGE"},
        {ParamId::SEW_LMS_CORRECTION, "SEW_LMS_CORRECTION"},
        {ParamId::SEW_MM_COUNTER_AMOUNT, "SEW_MM_COUNTER_AMOUNT"},
        {ParamId::SEW_MM_COUNTER_AMOUNT_TEMP, "SEW_MM_COUNTER_AMOUNT_TEMP"},
        {ParamId::SEW_OFFSET_X, "SEW_OFFSET_X"},
        {ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH, "SEW_PATTERN_CUTTING_SPACE_LENGTH"},
        {ParamId::SEW_PATTERN_MIRROR_VERTICAL, "SEW_PATTERN_MIRROR_VERTICAL"},
        {ParamId::SEW_PATTERN_TAPERING_ANGLE, "SEW_PATTERN_TAPERING_ANGLE"},
        {ParamId::SEW_PATTERN_TAPERING_CENTER_LINE_POSITION, "SEW_PATTERN_TAPERING_CENTER_LINE_POSITION"},
        {ParamId::SEW_PERMANENT_REVERSE_Y, "SEW_PERMANENT_REVERSE_Y"},
        {ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED, "SEW_RECORDING_OF_PATTERN_IS_FINISHED"},
        {ParamId::SEW_SCALE_X, "SEW_SCALE_X"},
        {ParamId::SEW_SCALE_X_RESTRICTION, "SEW_SCALE_X_RESTRICTION"},
        {ParamId::SEW_SCALE_Y, "SEW_SCALE_Y"},
        {ParamId::SEW_SCALE_Y_RESTRICTION, "SEW_SCALE_Y_RESTRICTION"},
        {ParamId::SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X, "SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X"},
        {ParamId::SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, "SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y"},
        {ParamId::SEW_SEGMENT_MIRROR_HORIZONTAL, "SEW_SEGMENT_MIRROR_HORIZONTAL"},
        {ParamId::SEW_SEGMENT_MIRROR_VERTICAL, "SEW_SEGMENT_MIRROR_VERTICAL"},
        {ParamId::SEW_SEGMENT_OFFSET_X, "SEW_SEGMENT_OFFSET_X"},
        {ParamId::SEW_SEGMENT_REPEAT_REMAINDER, "SEW_SEGMENT_REPEAT_REMAINDER"},
        {ParamId::SEW_STITCH_COUNTER_AMOUNT, "SEW_STITCH_COUNTER_AMOUNT"},
        {ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP, "SEW_STITCH_COUNTER_AMOUNT_TEMP"},
        {ParamId::SEW_TEMPORARY_REVERSE_Y, "SEW_TEMPORARY_REVERSE_Y"},
        {ParamId::SEW_ZOOM_X, "SEW_ZOOM_X"},
        {ParamId::SEW_ACTION_ALLOW_ADJUST_Y, "SEW_ACTION_ALLOW_ADJUST_Y"},
        {ParamId::SEW_FINALIZE_PATTERN, "SEW_FINALIZE_PATTERN"},
        {ParamId::SEW_X_AXIS_RESOLUTION, "SEW_X_AXIS_RESOLUTION"},
        {ParamId::SEW_PATTERN_ASCII_VALUE, "SEW_PATTERN_ASCII_VALUE"},
        {ParamId::SEW_PATTERN_IS_ALPHABET_TYPE, "SEW_PATTERN_IS_ALPHABET_TYPE"},
        {ParamId::SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT, "SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT"},
        {ParamId::SEW_PATTERN_CUTTING_SPACE_WIDTH, "SEW_PATTERN_CUTTING_SPACE_WIDTH"},
        {ParamId::SEW_PATTERN_SCALE_X, "SEW_PATTERN_SCALE_X"},
        {ParamId::SEW_SEGMENT_LENGTH, "SEW_SEGMENT_LENGTH"},
        {ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH, "SEW_SEGMENT_ACCUMULATED_LENGTH"},
        {ParamId::SEW_SEGMENT_TAPERING_ANGLE, "SEW_SEGMENT_TAPERING_ANGLE"},
        {ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION, "SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION"},
        {ParamId::SEW_COMBINATION_SCALE_X, "SEW_COMBINATION_SCALE_X"},
        {ParamId::SEW_COMBINATION_SCALE_Y, "SEW_COMBINATION_SCALE_Y"},
        {ParamId::SEW_COMBINATION_OFFSET_X, "SEW_COMBINATION_OFFSET_X"},
        {ParamId::SEW_COMBINATION_REPEAT_COUNT, "SEW_COMBINATION_REPEAT_COUNT"},
        {ParamId::SEW_COMBINATION_REPEAT_REMAINDER, "SEW_COMBINATION_REPEAT_REMAINDER"},
        {ParamId::SEW_COMBINATION_MIRROR_VERTICAL, "SEW_COMBINATION_MIRROR_VERTICAL"},
        {ParamId::SEW_COMBINATION_THREAD_TENSION_OFFSET, "SEW_COMBINATION_THREAD_TENSION_OFFSET"},
        {ParamId::SEW_PATTERN_HAS_USER_SETTINGS, "SEW_PATTERN_HAS_USER_SETTINGS"},
        {ParamId::SEW_SELECTED_PATTERN_INDEX, "SEW_SELECTED_PATTERN_INDEX"},
        {ParamId::SEW_COMBINATION_OVERALL_WIDTH, "SEW_COMBINATION_OVERALL_WIDTH"},
        {ParamId::SEW_COMBINATION_OVERALL_LENGTH, "SEW_COMBINATION_OVERALL_LENGTH"},
        {ParamId::KVD_PRESSER_FOOT_RECOMMENDATION, "KVD_PRESSER_FOOT_RECOMMENDATION"},
        {ParamId::KVD_PRESSER_FOOT_ALTERNATIVES, "KVD_PRESSER_FOOT_ALTERNATIVES"},
        {ParamId::KVD_PRESSER_FOOT_ACCESSORIES, "KVD_PRESSER_FOOT_ACCESSORIES"},
        {ParamId::KVD_NEEDLE_RECOMMENDATION, "KVD_NEEDLE_RECOMMENDATION"},
        {ParamId::KVD_NEEDLE_ALTERNATIVES, "KVD_NEEDLE_ALTERNATIVES"},
        {ParamId::KVD_NEEDLE_ACCESSORIES, "KVD_NEEDLE_ACCESSORIES"},
        {ParamId::KVD_STITCH_PLATE_RECOMMENDATION, "KVD_STITCH_PLATE_RECOMMENDATION"},
        {ParamId::KVD_STITCH_PLATE_ALTERNATIVES, "KVD_STITCH_PLATE_ALTERNATIVES"},
        {ParamId::KVD_STITCH_PLATE_ACCESSORIES, "KVD_STITCH_PLATE_ACCESSORIES"},
        {ParamId::SEW_PATTERN_SCALE_Y, "SEW_PATTERN_SCALE_Y"},
        {ParamId::SEW_PATTERN_OFFSET_X, "SEW_PATTERN_OFFSET_X"},
        {ParamId::SEW_PATTERN_TAPERING_LENGTH, "SEW_PATTERN_TAPERING_LENGTH"},
        {ParamId::SEW_PATTERN_ZOOM_X, "SEW_PATTERN_ZOOM_X"},
        {ParamId::SEW_PATTERN_ZOOM_Y, "SEW_PATTERN_ZOOM_Y"},
        {ParamId::SEW_SHOW_LENGTH_TYPE, "SEW_SHOW_LENGTH_TYPE"},
        {ParamId::SEW_PATTERN_OVERALL_LENGTH, "SEW_PATTERN_OVERALL_LENGTH"},
        {ParamId::SEW_PATTERN_OVERALL_WIDTH, "SEW_PATTERN_OVERALL_WIDTH"},
        {ParamId::SEW_PATTERN_DARNING_LENGTH, "SEW_PATTERN_DARNING_LENGTH"},
        {ParamId::SEW_PATTERN_NUMBER, "SEW_PATTERN_NUMBER"},
        {ParamId::SEW_COMBINATION_ID, "SEW_COMBINATION_ID"},
        {ParamId::SEW_COMBINATION_NUMBER, "SEW_COMBINATION_NUMBER"},
        {ParamId::KVD_MODEL, "KVD_MODEL"},
        {ParamId::SEW_PATTERN_FAMILY, "SEW_PATTERN_FAMILY"},
        {ParamId::SEW_PATTERN_FAMILY_INDEX, "SEW_PATTERN_FAMILY_INDEX"},
        {ParamId::SEW_PATTERN_SHOW_PENETRATION_POINT, "SEW_PATTERN_SHOW_PENETRATION_POINT"},
        {ParamId::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE, "SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE"},
        {ParamId::SEW_PATTERN_TIE_UP_STRATEGY, "SEW_PATTERN_TIE_UP_STRATEGY"},
        {ParamId::SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE, "SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE"},
        {ParamId::ZRL_INSERT_SECURING_STITCHES, "ZRL_INSERT_SECURING_STITCHES"},
        {ParamId::SEW_INSERT_SECURING_STITCHES, "SEW_INSERT_SECURING_STITCHES"},
        {ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE, "SEW_FUNCTION_CHAIN_IS_ACTIVE"},
        {ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES, "SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES"},
        {ParamId::SEW_PATTERN_EXTREMA_X, "SEW_PATTERN_EXTREMA_X"},
        {ParamId::SEW_PATTERN_EXTREMA_Y, "SEW_PATTERN_EXTREMA_Y"},
        {ParamId::SEW_SEGMENT_SCALE_X, "SEW_SEGMENT_SCALE_X"},
        {ParamId::SEW_SEGMENT_SCALE_Y, "SEW_SEGMENT_SCALE_Y"},
        {ParamId::SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y, "SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y"},
        {ParamId::SEW_LMS_LENGTH_TEMP, "SEW_LMS_LENGTH_TEMP"},
        {ParamId::SEW_LMS_CURRENT_LENGTH, "SEW_LMS_CURRENT_LENGTH"},
        {ParamId::SEW_SEGMENT_CHANGE, "SEW_SEGMENT_CHANGE"},
        {ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL, "SEW_COMBINATION_MIRROR_HORIZONTAL"},
        {ParamId::SEW_ACTION_HAS_TO_BE_X_BALANCED, "SEW_ACTION_HAS_TO_BE_X_BALANCED"},
        {ParamId::SEW_ACTION_HAS_TO_BE_Y_BALANCED, "SEW_ACTION_HAS_TO_BE_Y_BALANCED"},
        {ParamId::SEW_BALANCE_X, "SEW_BALANCE_X"},
        {ParamId::SEW_BALANCE_Y, "SEW_BALANCE_Y"},
        {ParamId::SEW_BALANCE_UPPER_Y, "SEW_BALANCE_UPPER_Y"},
        {ParamId::SEW_BREAK_AT_END, "SEW_BREAK_AT_END"},
        {ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, "SEW_COMBINATION_ORIENTATION_ANGLE"},
        {ParamId::SEW_PATTERN_ORIENTATION_ANGLE, "SEW_PATTERN_ORIENTATION_ANGLE"},
        {ParamId::SEW_DEDICATED_PRESSER_FOOT_PRESSURE, "SEW_DEDICATED_PRESSER_FOOT_PRESSURE"},
        {ParamId::SEW_ELONGATION_FACTOR, "SEW_ELONGATION_FACTOR"},
        {ParamId::SEW_ELONGATION_STYLE, "SEW_ELONGATION_STYLE"},
        {ParamId::SEW_MACHINE_RANGE_X, "SEW_MACHINE_RANGE_X"},
        {ParamId::SEW_MACHINE_RANGE_Y, "SEW_MACHINE_RANGE_Y"},
        {ParamId::SEW_MAX_STEP_X, "SEW_MAX_STEP_X"},
        {ParamId::SEW_MAX_STEP_Y, "SEW_MAX_STEP_Y"},
        {ParamId::SEW_MIN_STEP_X, "SEW_MIN_STEP_X"},
        {ParamId::SEW_MIN_STEP_Y, "SEW_MIN_STEP_Y"},
        {ParamId::SEW_RANGE_SEWABLE, "SEW_RANGE_SEWABLE"},
        {ParamId::SEW_RESTRICTED_RANGE_X, "SEW_RESTRICTED_RANGE_X"},
        {ParamId::SEW_SNAPSHOT_SEGMENT_LENGTH, "SEW_SNAPSHOT_SEGMENT_LENGTH"},
        {ParamId::SEW_THREAD_TENSION, "SEW_THREAD_TENSION"},
        {ParamId::SEW_THREAD_TENSION_STRATEGY, "SEW_THREAD_TENSION_STRATEGY"},
        {ParamId::SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING, "SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING"},
    };
    for (const Case& c : cases) {
        // getName is asked with a signed 16-bit id while the constants are unsigned, hence the
        // cast. EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare
        // addresses.
        EXPECT_STREQ(PARI::CParamInfo::getName(static_cast<std::int16_t>(c.id)), c.name);
    }
}

// Numbers count from 0 under the direct parent, and levels below the element are -1. The third
// action of the first segment of the second pattern is therefore 1, 0, 2, and the combination
// itself reports three times -1 but is still found.
TEST(AElement, ElementNumbersAreTheIndicesUnderEachParent)
{
    ElementPtr tree = usptest::makeUniformTree(2, 2, 3);
    EXPECT_EQ(numbersOf(*tree), (Numbers{true, -1, -1, -1}));
    EXPECT_EQ(numbersOf(*elementAt(tree, 1)), (Numbers{true, 1, -1, -1}));
    EXPECT_EQ(numbersOf(*elementAt(tree, 1, 0)), (Numbers{true, 1, 0, -1}));
    EXPECT_EQ(numbersOf(*elementAt(tree, 1, 0, 2)), (Numbers{true, 1, 0, 2}));
    EXPECT_EQ(elementAt(tree, 1, 0, 2)->getRoot(), tree.get());
}

TEST(AElement, ElementThatOutlivesItsParentsBecomesARoot)
{
    // Run under AddressSanitizer with the pools poisoning released blocks: a read of the freed
    // pattern or combination would be reported.
    ElementPtr tree = usptest::makeTree({{{{{1.0f, 2.0f}, {0.0f, 0.0f}, {}, "S"}}, "P"}}, "C");
    // These two pointers keep the segment and the action alive on their own, independent of the
    // tree.
    ElementPtr segment(elementAt(tree, 0, 0));
    ElementPtr action(elementAt(tree, 0, 0, 1));
    // Letting go of the combination frees it and the pattern under it. The segment survives with
    // its parent link cleared; a stale link would lead the calls below into freed memory.
    tree = ElementPtr();
    EXPECT_EQ(segment->getParent(), nullptr);
    EXPECT_EQ(numbersOf(*segment), (Numbers{true, -1, -1, -1}));
    // The numbers follow the depth below the current root, not the kind of element. The segment is
    // now the root, so the action's index 1 lands in the pattern place and the other two are -1.
    EXPECT_EQ(numbersOf(*action), (Numbers{true, 1, -1, -1}));
    std::string path;
    // Only the segment's title is left: the action has none, and P and C went with their elements.
    action->getTitlePath(path);
    EXPECT_EQ(path, "S");
}

// Two families of calls are told apart here. findProperty and isPropertyDefined climb the parents,
// while getProperty and hasProperty look at the element itself.
TEST(AElement, FindPropertyTakesTheNearestElementThatHoldsIt)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 2);
    AElement& segment = *elementAt(tree, 0, 0);
    AElement& action = *elementAt(tree, 0, 0, 0);
    PARI::ParameterPtr ofSegment = usptest::setProperty(segment, kOtherFloatId, 1.5f);
    // Comparing the raw pointers proves that the lookup hands out the very parameter held by the
    // segment, so a change made through it would be seen by everything that inherits it.
    EXPECT_EQ(action.findProperty(kOtherFloatId).get(), ofSegment.get());
    EXPECT_TRUE(action.getProperty(kOtherFloatId).isNull());
    EXPECT_TRUE(action.isPropertyDefined(kOtherFloatId));
    EXPECT_FALSE(action.hasProperty(kOtherFloatId));

    // The action's own property now hides the segment's, but for this action alone; its sibling,
    // action 1, still inherits 1.5 from the segment.
    PARI::ParameterPtr ofAction = usptest::setProperty(action, kOtherFloatId, 2.5f);
    EXPECT_EQ(action.findProperty(kOtherFloatId).get(), ofAction.get());
    EXPECT_EQ(elementAt(tree, 0, 0, 1)->findProperty(kOtherFloatId).get(), ofSegment.get());

    // An id that nobody up to the root holds gives a null pointer rather than a default parameter,
    // so callers have to test for it.
    EXPECT_TRUE(action.findProperty(ParamId::SEW_MAX_SPEED).isNull());
    EXPECT_FALSE(action.isPropertyDefined(ParamId::SEW_MAX_SPEED));

    // A copy is a clone, not the parameter itself.
    PARI::ParameterPtr copy = action.getPropertyCopy(kOtherFloatId);
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), ofAction.get());
    EXPECT_TRUE(action.getPropertyCopy(ParamId::SEW_MAX_SPEED).isNull());
}

// An element without properties has no set at all, so getProperties may return null. The set
// appears with the first property and goes away with the last.
TEST(AElement, TheLastRemovedPropertyTakesTheSetWithIt)
{
    ElementPtr action(new USP::CAction(1.0f, 2.0f));
    // A null parameter is ignored and must not bring an empty set into being.
    action->setProperty(PARI::ParameterPtr());
    EXPECT_EQ(action->getProperties(), nullptr);
    usptest::setProperty(*action, kOtherFloatId, 1.0f);
    usptest::setProperty(*action, ParamId::SEW_MAX_SPEED, std::int32_t{800});
    action->removeProperty(kOtherFloatId);
    EXPECT_EQ(action->getPropertyCount(), 1);
    // The id is already gone, so this second removal changes nothing. The next one takes the last
    // property, and with it the set.
    action->removeProperty(kOtherFloatId);
    action->removeProperty(ParamId::SEW_MAX_SPEED);
    EXPECT_EQ(action->getPropertyCount(), 0);
    EXPECT_EQ(action->getProperties(), nullptr);

    // A set that was dropped is created anew, so an element can be emptied and filled again.
    usptest::setProperty(*action, kOtherFloatId, 3.0f);
    EXPECT_EQ(action->getPropertyCount(), 1);
    ASSERT_NE(action->getProperties(), nullptr);
}

// setProperties does not merge. A set with entries takes the place of everything the element held,
// and an empty one leaves the element as it is.
TEST(AElement, SetPropertiesReplacesAllOrNothing)
{
    ElementPtr action(new USP::CAction(1.0f, 2.0f));
    PARI::ParameterPtr kept = usptest::setProperty(*action, kOtherFloatId, 1.0f);

    // An empty set cannot be used to clear an element: the earlier property is still there, and it
    // is the same object.
    action->setProperties(PARI::CRwParamSet());
    EXPECT_EQ(action->getProperty(kOtherFloatId).get(), kept.get());

    PARI::CRwParamSet replacement;
    PARI::ParameterPtr speed = usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{600});
    replacement.insertParameter(speed);
    // Afterwards the count is 1, not 2, because the earlier float property is dropped and not kept
    // beside the new one.
    action->setProperties(replacement);
    EXPECT_EQ(action->getPropertyCount(), 1);
    EXPECT_FALSE(action->hasProperty(kOtherFloatId));
    ASSERT_TRUE(action->hasProperty(ParamId::SEW_MAX_SPEED));
    // The element holds its own clone, unlike with setProperty, where the parameter passed in is
    // shared. Later changes to the caller's parameter do not reach the element.
    EXPECT_NE(action->getProperty(ParamId::SEW_MAX_SPEED).get(), speed.get());
}

TEST(AElement, TitlePathJoinsTheTitlesRootFirst)
{
    ElementPtr titled = usptest::makeTree({{{{{1.0f, 2.0f}, {0.0f, 0.0f}, {}, "S"}}, "P"}}, "C");
    ElementPtr untitledPattern = usptest::makeTree({{{{{1.0f}, {0.0f}, {}, "S"}}, ""}}, "C");
    struct Case {
        const char* what;
        const AElement* element;
        const char* path;
    };
    // An untitled action at the end adds neither text nor separator, so its path equals that of
    // its segment. An untitled pattern in the middle keeps its place as an empty title, which
    // leaves two separators with two blanks between them.
    const Case cases[] = {
        {"segment", elementAt(titled, 0, 0), "C || P || S"},
        {"untitled action", elementAt(titled, 0, 0, 1), "C || P || S"},
        {"combination", titled.get(), "C"},
        {"untitled pattern", elementAt(untitledPattern, 0, 0), "C ||  || S"},
    };
    for (const Case& c : cases) {
        // The string starts with old text to show that getTitlePath replaces what it is given, in
        // contrast to buildTitlePath below.
        std::string path = "stale";
        c.element->getTitlePath(path);
        EXPECT_EQ(path, c.path) << c.what;
    }
    // buildTitlePath puts the path in front of what the string holds.
    std::string path = "tail";
    // Every title is followed by a separator, the last one too, so "C || P || " comes to stand
    // before "tail".
    elementAt(titled, 0)->buildTitlePath(path);
    EXPECT_EQ(path, "C || P || tail");
}

// Only the level directly below is counted. The pattern with two segments of five actions gives 1
// + 2 = 3, not 1 + 2 + 10 = 13, and an action has no children to add even when asked.
TEST(AElement, CompositeCountIsOnePlusTheDirectChildrenWhenAsked)
{
    ElementPtr tree = usptest::makeUniformTree(1, 2, 5);
    AElement& segment = *elementAt(tree, 0, 0);
    EXPECT_EQ(segment.getCompositeCount(false), 1);
    EXPECT_EQ(segment.getCompositeCount(true), 6);
    EXPECT_EQ(elementAt(tree, 0)->getCompositeCount(true), 3);
    EXPECT_EQ(tree->getCompositeCount(true), 2);
    EXPECT_EQ(elementAt(tree, 0, 0, 0)->getCompositeCount(true), 1);
}

// Links are looked up like properties: a find call or a predicate on the action climbs to the
// pattern and the combination, while getControlInput sees the element's own links.
TEST(AElement, LinkLookupAndPropertyPredicatesGoThroughTheParents)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& pattern = *elementAt(tree, 0);
    AElement& action = *elementAt(tree, 0, 0, 0);
    EXPECT_FALSE(action.isCombinationMode());
    tree->addControlInput(ParamId::SEW_MODE_IS_COMBINATION,
                          new USP::CControlLink(usptest::makeParameter(ParamId::SEW_MODE_IS_COMBINATION, true)));
    // The link sits on the combination, two levels above the action's segment, and still decides
    // the predicate; the action's own inputs stay empty.
    EXPECT_TRUE(action.isCombinationMode());
    EXPECT_TRUE(action.getControlInput(ParamId::SEW_MODE_IS_COMBINATION).isNull());

    // Only control links are bound, and a second one replaces the first.
    PARI::ParameterPtr manual = usptest::makeParameter(ParamId::SEW_LENGTH_CONTROL_MODE, std::int32_t{4});
    // Both operands would deliver the value 4, which the predicate accepts as manual further down.
    // That it stays false shows that neither was bound.
    pattern.addControlInput(ParamId::SEW_LENGTH_CONTROL_MODE, usptest::fixed(4));
    pattern.addControlInput(ParamId::SEW_LENGTH_CONTROL_MODE, new USP::CMachineControlLink(manual));
    EXPECT_FALSE(action.isManualLengthControl());
    // This is a real control link and does get bound, but its value 2 is not the manual mode, so
    // the predicate is false for another reason than before.
    OperandPtr first(new USP::CControlLink(usptest::makeParameter(ParamId::SEW_LENGTH_CONTROL_MODE, std::int32_t{2})));
    pattern.addControlInput(ParamId::SEW_LENGTH_CONTROL_MODE, first);
    EXPECT_FALSE(action.isManualLengthControl());
    OperandPtr second(new USP::CControlLink(manual));
    // Adding under an id already in use replaces the link; the raw pointer comparison shows that
    // the lookup now gives the second link and not the first.
    pattern.addControlInput(ParamId::SEW_LENGTH_CONTROL_MODE, second);
    EXPECT_EQ(action.findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE).get(), second.get());
    EXPECT_TRUE(action.isManualLengthControl());
    pattern.removeControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    EXPECT_TRUE(action.findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE).isNull());

    // Inputs and outputs are kept apart. The same id and even the same parameter bound as a state
    // output must not turn up as a control input.
    OperandPtr output(new USP::CControlLink(manual));
    pattern.addStateOutput(ParamId::SEW_LENGTH_CONTROL_MODE, output);
    EXPECT_EQ(action.findStateOutput(ParamId::SEW_LENGTH_CONTROL_MODE).get(), output.get());
    EXPECT_TRUE(action.findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE).isNull());
}

TEST(AElement, AutomaticLengthControlNeedsTheModeAndItsActiveCounter)
{
    struct Case {
        std::int32_t mode;
        std::uint16_t active; // 0: none
        bool automatic;
    };
    // Each automatic mode goes with one counter property: 5 with the LMS one, 2 with the stitch
    // counter, 6 with the millimetre counter. The wrong counter or none gives false, and mode 4
    // stays false even with the LMS property present.
    const Case cases[] = {
        {5, ParamId::SEW_LMS_IS_ACTIVE, true},
        {5, ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, false},
        {2, ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, true},
        {6, ParamId::SEW_MM_COUNTER_IS_ACTIVE, true},
        {6, ParamId::SEW_LMS_IS_ACTIVE, false},
        {4, ParamId::SEW_LMS_IS_ACTIVE, false},
        {5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " with " + std::to_string(c.active));
        // Every case needs a fresh tree, otherwise a counter property set by an earlier row would
        // still be found by a later one.
        ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
        // The mode goes on the pattern and the counter on the combination, yet the action is
        // asked, so both halves of the condition have to be found through the parents.
        usptest::setProperty(*elementAt(tree, 0), ParamId::SEW_LENGTH_CONTROL_MODE, c.mode);
        if (c.active != 0) {
            // The predicates ask only whether the property is there, not its value.
            usptest::setProperty(*tree, c.active, false);
        }
        const AElement& action = *elementAt(tree, 0, 0, 0);
        EXPECT_EQ(action.isAutomaticLengthControl(), c.automatic);
        EXPECT_TRUE(action.hasLengthControlMode());
        EXPECT_FALSE(action.hasInitialWidth());
    }
    // hasInitialWidth needs two things, a width property and a length control mode. The loop above
    // had the mode without the width; here the width comes first without the mode, and adding mode
    // 2 makes the predicate true with no counter active.
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    usptest::setProperty(*tree, ParamId::SEW_PATTERN_INITIAL_WIDTH, 3.0f);
    EXPECT_FALSE(elementAt(tree, 0)->hasInitialWidth());
    usptest::setProperty(*elementAt(tree, 0), ParamId::SEW_LENGTH_CONTROL_MODE, std::int32_t{2});
    EXPECT_TRUE(elementAt(tree, 0)->hasInitialWidth());
}

TEST(AElement, CalculateBoundsTakesTheRangeOfAParameterWithAValue)
{
    ElementPtr action(new USP::CAction(0.0f, 0.0f));
    // The arguments are id, value, lower and upper bound. Both bounds are exactly representable as
    // float, so converting them to double loses nothing and the exact comparisons hold.
    PARI::ParameterPtr ranged(new PARI::CParameter(kOtherFloatId, PARI::VariantPtr(new PARI::CVariant(1.0f)),
                                                   PARI::VariantPtr(new PARI::CVariant(-2.5f)),
                                                   PARI::VariantPtr(new PARI::CVariant(7.25f))));
    double min = 0.0;
    double max = 0.0;
    action->calculateBounds(min, max, ranged);
    EXPECT_EQ(min, -2.5);
    EXPECT_EQ(max, 7.25);

    PARI::ParameterPtr valueless(new PARI::CParameter(kOtherFloatId, PARI::VariantPtr(),
                                                      PARI::VariantPtr(new PARI::CVariant(-1.0f)),
                                                      PARI::VariantPtr(new PARI::CVariant(1.0f))));
    // 11 and 12 match no bound used here, so they show that neither call writes its out-values. A
    // parameter without a value is skipped although it has a range, and a null parameter is
    // accepted and skipped too.
    min = 11.0;
    max = 12.0;
    action->calculateBounds(min, max, valueless);
    action->calculateBounds(min, max, PARI::ParameterPtr());
    EXPECT_EQ(min, 11.0);
    EXPECT_EQ(max, 12.0);
}

TEST(AElement, ScaleMeasureYStaysWithoutADeliveredValue)
{
    // With nothing delivered, the call must leave the caller's value alone, so callers should set
    // it to a sensible default beforehand.
    double value = 3.5;
    AElement::getScaleMeasureY(value);
    EXPECT_EQ(value, 3.5);
}

TEST(AElement, DumpScopeSetsNamesTheOwnControlInputs)
{
    // The trace object is global, so its level is raised before the dump and has to be reset at
    // the end, or the following tests would trace as well. The checks are EXPECT and not ASSERT,
    // which would return early and skip the reset.
    USP::g_trace.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& segment = *elementAt(tree, 0, 0);
    segment.addControlInput(ParamId::SEW_MAX_SPEED,
                            new USP::CControlLink(usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{1})));
    segment.dumpScopeSets();
    const std::string text = capture.text();
    EXPECT_NE(text.find(std::string(60, '=')), std::string::npos) << text;
    EXPECT_NE(text.find("  Scope sets for SEGMENT"), std::string::npos) << text;
    // Keys are printed by dictionary name, not by number, each followed by a blank.
    EXPECT_NE(text.find("    OWN ControlInputKeys:  SEW_MAX_SPEED "), std::string::npos) << text;
    // A set without entries still prints its label, so the dump has the same lines for every
    // element.
    EXPECT_NE(text.find("    StateOutput Enter Exit Set:         "), std::string::npos) << text;
    USP::g_trace.resetLevel();
}

// Unsupported operations are meant to stop the program, not to return an error. GoogleTest runs
// suites whose name ends in DeathTest before the others, which is why this one has a suite name of
// its own.
TEST(AElementDeathTest, LevelSpecificOperationsStopWithTheirText)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& segment = *elementAt(tree, 0, 0);
    // The pattern for what only the segment answers.
    AElement& pattern = *elementAt(tree, 0);
    struct Case {
        const char* text;
        std::function<void()> call;
    };
    double value = 0.0;
    OperandPtr operand;
    // The texts are regular expressions, so literal parentheses need two backslashes in the
    // source. Calls that only a segment answers go to the pattern, the others mostly to the
    // segment.
    const Case cases[] = {
        {"AElement::getAscender\\(\\)  only valid for a CPattern!!", [&] { segment.getAscender(); }},
        {"AElement::getObjectId\\(\\)  nur in Combination/Pattern", [&] { segment.getObjectId(); }},
        {"AElement::setVersion\\(\\)  base class does nothing", [&] { segment.setVersion(1); }},
        {"AElement::hasRefProperty\\( SEW_MAX_SPEED \\)  only valid for segments",
         [&] { pattern.hasRefProperty(ParamId::SEW_MAX_SPEED); }},
        {"AElement::getFirstAbsoluteX\\(\\)  nur in Pattern!", [&] { pattern.getFirstAbsoluteY(); }},
        {"AElement::addChild\\(\\)  Actions haben keine Childs!!",
         [&] { elementAt(tree, 0, 0, 0)->addChild(new USP::CAction); }},
        {"AAdvancedElement::getCurrentWidth\\(2.5\\)  base class does nothing",
         [&] {
             // The value is set inside the call because the expected text quotes the argument as
             // 2.5.
             value = 2.5;
             pattern.getCurrentWidth(value);
         }},
        {"AAdvancedElement::getScaledExtendY\\(\\)  nur in Segment!", [&] { pattern.getScaledExtendY(value); }},
        {"AElement::setRefExtX\\(\\)  base class does nothing", [&] { pattern.setRefExtX(operand); }},
        {"Assertion failed", [&] { segment.getOriginX(); }},
        {"Assertion failed", [&] { AElement::release(nullptr); }},
        {"Assertion failed",
         [] {
             // Nobody has taken a reference to this action, so release has none to give back and
             // must assert instead of letting the count wrap below zero.
             USP::CAction action;
             action.release();
         }},
        // 0xFFFF marks a destroyed element: the count stops below it.
        {"Assertion failed",
         [] {
             // The loop asks for 65535 references. Counting from 0, the last addRef would produce
             // 0xFFFF itself and make a living element look destroyed, so it has to assert before
             // that.
             USP::CAction action;
             for (int reference = 0; reference < 0xFFFF; ++reference) {
                 action.addRef();
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // EXPECT_EXIT runs the call in a child process, so the tree and the captured locals are
        // unchanged for the next case. It matches the text against the child's stderr, hence the
        // detour through traceOnStderr, and the exit code separates an assertion from a crash.
        EXPECT_EXIT(usptest::traceOnStderr(c.call), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), c.text);
    }
}

} // namespace
