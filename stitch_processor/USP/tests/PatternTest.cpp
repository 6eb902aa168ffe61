/*
 * Exercises CPattern through its public calls on small element trees built in code. Tests of the
 * pattern's own data start from patternOf, which gives a bare pattern with empty segments, while
 * tests of geometry, notices and repeat snapshots take a whole combination from usptest and reach
 * down to its pattern. Results come back as return values, as reports and traces caught by local
 * log objects, or as calls recorded by a notifier, so those catchers have to exist before the call
 * under test. Tests that read XML also bring up the element factory singleton and destroy it at
 * their end.
 */
#include "stitch_processor/USP/elements/CPattern.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/CElementFactory.h"
#include "stitch_processor/USP/elements/CRepeatConditionCompared.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/ErrorReportLog.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::CPattern;
using USP::ElementPtr;
namespace ParamId = USP::ParamId;

// A pattern whose bounding box and start point a test sets. No member: it fits the pool blocks.
class BoxedPattern : public CPattern {
public:
    // Left and right are the rectangle's two middle arguments. The outer two stay 1 and 0 and the
    // start Y stays 0, so a test varies the horizontal extent alone, which is what the letter
    // geometry is measured from.
    void setBox(float left, float right, float startX)
    {
        m_boundingBox = USP::CFloatRect(1.0f, left, right, 0.0f);
        m_startPoint = USP::CFloatPoint{startX, 0.0f};
    }
};

// A pattern of `segments` empty segments.
ElementPtr patternOf(int segments, const char* title = "P")
{
    ElementPtr pattern(new CPattern(0.0f, 0.0f, title));
    for (int index = 0; index < segments; ++index) {
        // The new segment goes straight into an ElementPtr, so no raw pointer is left to delete.
        // With a count of 0 the loop adds nothing, which is how the tests get a pattern without
        // segments.
        pattern->addChild(ElementPtr(new USP::CSegment));
    }
    return pattern;
}

// Round trip through XML: a pattern is written, then read into a default-constructed one. The
// offsets are not set on the written pattern, so finding them afterwards shows that the read added
// them according to the stored type.
TEST(CPattern, ReadPatternGainsTheOffsetsOfItsType)
{
    struct Case {
        const char* name;
        std::int32_t type; // -1: no type property
        bool balanceOffsets;
        bool plainOffsets;
    };
    const Case cases[] = {
        {"type 44", 44, true, false},
        {"type 7", 7, false, true},
        {"no type", -1, false, false},
    };
    // The singleton is made ahead of the first read and destroyed after the last case, so the
    // three cases share one factory.
    USP::CElementFactory::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr written = patternOf(2);
        written->setObjectId(9);
        if (c.type >= 0) {
            usptest::setProperty(*written, ParamId::SEW_PATTERN_TYPE, c.type);
        }
        const std::string text = usptest::writeXmlenv(*written);
        // Starts without the title, id or children of the written pattern, so the values checked
        // below can come only from the stream.
        ElementPtr read(new CPattern);
        ASSERT_EQ(usptest::readXmlenv(text, *read), SERI::kStreamGood) << text;
        EXPECT_STREQ(read->getTitle(), "P");
        EXPECT_EQ(read->getObjectId(), 9);
        ASSERT_EQ(read->getChildCount(), 2);
        EXPECT_EQ(read->getChild(0)->getRefCount(), 2); // the pattern's and the pointer's
        // The two offset pairs exclude each other: type 44 gains the balance pair and lacks the
        // plain one, type 7 the reverse, and without a type both pairs are absent. Each check
        // therefore also fails when a pair appears that should not.
        EXPECT_EQ(read->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X), c.balanceOffsets);
        EXPECT_EQ(read->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y), c.balanceOffsets);
        EXPECT_EQ(read->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_X), c.plainOffsets);
        EXPECT_EQ(read->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_Y), c.plainOffsets);
        // Picks the Y offset of the pair this case gains. For the case without a type it falls to
        // the plain offset, which is absent there, so the block below has to stay behind the type
        // check.
        const std::uint16_t gained =
            c.balanceOffsets ? ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y : ParamId::SEW_CHANGE_PATTERN_OFFSET_Y;
        if (c.type >= 0) {
            const PARI::ParameterPtr offset = read->getProperty(gained);
            // A gained offset starts at 0 and is limited to -1000000 to 1000000. Reading through
            // the temporary layer with the fallback flag gives the value in effect although no
            // temporary value was set.
            EXPECT_EQ(offset->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 0);
            EXPECT_EQ(offset->getMinValue()->getLong(), -1000000);
            EXPECT_EQ(offset->getMaxValue()->getLong(), 1000000);
        }
    }
    USP::CElementFactory::destroyInstance();
}

// Edits a correctly written stream so that the child in the segment's place is an element of
// another level, then expects the read to fail for that very reason.
TEST(CPattern, StoredChildOfAnotherLevelFailsTheRead)
{
    USP::CElementFactory::getInstance();
    ElementPtr written = patternOf(1);
    const std::string stream = usptest::writeXmlenv(*written);
    // Has to match the writer's output to the byte, line end included. The closing tag needs no
    // change, because segments and the two strangers are all stored under the same Element tag.
    const std::string segment = "<Element v=\"Segment\">\r\n";
    // One stranger from a level above the pattern and one from below the segment, each with a few
    // fields of its own following the opening tag.
    const char* strangers[] = {"<Element v=\"Combination\">\r\n<Title>x</Title>\r\n",
                               "<Element v=\"Action\">\r\n<X>1</X>\r\n<Y>2</Y>\r\n"};
    for (const char* stranger : strangers) {
        SCOPED_TRACE(stranger);
        std::string text = stream;
        const std::size_t at = text.find(segment);
        // Stops here if the writer's format has changed; std::string::replace would otherwise
        // throw on a position of npos.
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, segment.size(), stranger);

        // Opened anew for each stranger, so the message found below was written by this read and
        // not by the one before.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ElementPtr read(new CPattern);
        EXPECT_NE(usptest::readXmlenv(text, *read), SERI::kStreamGood) << text;
        EXPECT_NE(trace.text().find("not a segment"), std::string::npos) << trace.text();
    }
    USP::CElementFactory::destroyInstance();
}

// The copy takes over id, title, properties and segments, but neither the version nor the control
// links.
TEST(CPattern, DeepCopyHasItsOwnPropertiesAndSegments)
{
    ElementPtr original = patternOf(3, "Scallop");
    original->setObjectId(12);
    original->setVersion(5);
    // The returned pointer is the original's own parameter. It is kept so that the value can be
    // changed after copying.
    PARI::ParameterPtr count = usptest::setProperty(*original, ParamId::SEW_PATTERN_REPEAT_COUNT, std::int32_t{2});
    original->addControlInput(ParamId::SEW_THREAD_TENSION,
                              new USP::CControlLink(usptest::makeParameter(ParamId::SEW_THREAD_TENSION, 1.0f)));

    ElementPtr copy = original->makeDeepCopy();
    EXPECT_EQ(copy->getObjectId(), 12);
    // The original was set to 5, yet the copy reports 2: the version is not carried over with the
    // id and the title.
    EXPECT_EQ(copy->getVersion(), 2);
    EXPECT_STREQ(copy->getTitle(), "Scallop");
    ASSERT_EQ(copy->getChildCount(), 3);
    EXPECT_NE(copy->getChild(2).get(), original->getChild(2).get());
    EXPECT_EQ(copy->getChild(2)->getParent(), copy.get());
    EXPECT_TRUE(copy->getControlInput(ParamId::SEW_THREAD_TENSION).isNull());
    // Changing the original's parameter to 4 after the copy must leave the copy at 2. If both held
    // the same parameter object, both would answer 4.
    count->setTempValue(std::int32_t{4});
    EXPECT_EQ(copy->getRepeatCount(), 2);
    EXPECT_EQ(original->getRepeatCount(), 4);
}

TEST(CPattern, RepeatCountAndRemainder)
{
    struct Case {
        std::int32_t count;     // -1: no property
        std::int32_t remainder; // -1: no state output
        std::int32_t expectedCount;
        std::int32_t expectedRemainder;
    };
    // A missing count gives 0 for both answers, while a stored count of 0 turns into 9999 for
    // both. A count of 3 is returned as it is, with the remainder taken from the state output.
    const Case cases[] = {{-1, -1, 0, 0}, {0, 0, 9999, 9999}, {3, 0, 3, 0}, {3, 1, 3, 1}};
    for (const Case& c : cases) {
        // Folds both inputs into one number for the failure message: count 3 with remainder 1
        // shows as 31, and the case without either shows as -11.
        SCOPED_TRACE(c.count * 10 + c.remainder);
        ElementPtr pattern = patternOf(1);
        if (c.count >= 0) {
            usptest::setProperty(*pattern, ParamId::SEW_PATTERN_REPEAT_COUNT, c.count);
        }
        if (c.remainder >= 0) {
            // The remainder is a state output, not a property like the count, so it has to be
            // linked in this way for the pattern to find it.
            pattern->addStateOutput(
                ParamId::SEW_PATTERN_REPEAT_REMAINDER,
                new USP::CControlLink(usptest::makeParameter(ParamId::SEW_PATTERN_REPEAT_REMAINDER, c.remainder)));
        }
        EXPECT_EQ(pattern->getRepeatCount(), c.expectedCount);
        EXPECT_EQ(pattern->getRepeatCountRemainder(), c.expectedRemainder);
    }
}

TEST(CPattern, LetterGeometryFollowsTheBoxAndTheBaseline)
{
    // The raw pointer gives access to setBox, which ElementPtr does not offer. The ElementPtr owns
    // the object, so the raw pointer must not be deleted or used after it.
    auto* boxed = new BoxedPattern;
    ElementPtr pattern(boxed);
    boxed->setBox(-2.0f, 3.0f, 0.5f);
    // Without a shifted baseline the whole box width counts as ascender: 3 - (-2) = 5, and nothing
    // is left for the descender.
    EXPECT_DOUBLE_EQ(pattern->getAscender(), 5.0);
    EXPECT_DOUBLE_EQ(pattern->getDescender(), 0.0);
    double min = 0.0;
    double max = 0.0;
    pattern->getDesignRange(min, max);
    EXPECT_DOUBLE_EQ(min, -2.0);
    EXPECT_DOUBLE_EQ(max, 3.0);

    usptest::setProperty(*pattern, ParamId::SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, true);
    // The width of 5 is now split into 2.5 and 2.5. With the start X at 0.5 these are also the
    // distances from the start point to the two edges, 3 - 0.5 and 0.5 + 2.
    EXPECT_DOUBLE_EQ(pattern->getAscender(), 2.5);
    EXPECT_DOUBLE_EQ(pattern->getDescender(), 2.5);
    // An explicit baseline position takes precedence over the split: the descender becomes 1.25
    // instead of 2.5.
    usptest::setProperty(*pattern, ParamId::SEW_BASELINE_POSITION, 1.25f);
    EXPECT_DOUBLE_EQ(pattern->getDescender(), 1.25);
}

TEST(CPattern, ChecksReportMissingSegmentsAndTheUnprocessedState)
{
    // Collects reports in the order they arrive, so it has to be in place before the first failing
    // call.
    usptest::ErrorReportLog errors;
    ElementPtr empty = patternOf(0, "Empty");
    EXPECT_FALSE(empty->checkConsistency());
    EXPECT_FALSE(empty->process(false, false, false));
    EXPECT_FALSE(empty->checkInitialization());
    ElementPtr pattern = patternOf(1);
    EXPECT_TRUE(pattern->process(false, false, false));
    EXPECT_TRUE(pattern->checkInitialization());
    // Error 10 carries the pattern's title, while error 34 carries the word Pattern. The
    // comparison is with the whole list, so a report from the successful calls on the second
    // pattern would fail it as well.
    EXPECT_EQ(errors.reports,
              (std::vector<std::string>{"error 10 -1 Empty", "error 10 -1 Empty", "error 34 -1 Pattern"}));

    // User settings: the own USER values first.
    EXPECT_FALSE(pattern->hasUserSettings());
    PARI::ParameterPtr own = usptest::setProperty(*pattern, ParamId::SEW_PATTERN_REPEAT_COUNT, std::int32_t{1});
    own->setUserValue(2.0f);
    EXPECT_TRUE(pattern->hasUserSettings());
}

// A segment whose repeat condition a test sets. No member: it fits the pool blocks.
class LatchedSegment : public USP::CSegment {
public:
    // Taking the smart pointer lets a test pass a freshly made condition, which the segment then
    // keeps alive while the test goes on using its raw pointer.
    void setCondition(const USP::RepeatConditionPtr& condition) { m_repeatCondition = condition; }
};

// The lists hold X steps and Y values per action. The end point and the box follow the summed
// path, while the Y extrema and the largest Y step are taken from the single values.
TEST(CPattern, ExtentsJoinTheSegmentsEndToEnd)
{
    const usptest::SegmentLists first{{1.0f, 2.0f}, {0.0f, 1.0f}};
    const usptest::SegmentLists second{{0.5f, -1.0f, 1.0f}, {2.0f, 3.0f, -1.0f}};
    ElementPtr tree = usptest::makeTree({usptest::PatternLists{{first, second}}});
    AElement& pattern = *usptest::elementAt(tree, 0);
    usptest::setProperty(pattern, ParamId::SEW_MAX_SPEED, std::int32_t{500});
    usptest::setProperty(*usptest::elementAt(tree, 0, 1), ParamId::SEW_MAX_SPEED, std::int32_t{300});
    // A skipped action still counts for the geometry. Without its (1, -1) the end point below
    // would be (3.5, 6) instead of (4.5, 5).
    usptest::setProperty(*usptest::elementAt(tree, 0, 1, 2), ParamId::SEW_ACTION_SKIP, true);
    // Speeds and the skip are set before this call, because extents that are current are not
    // computed again by a later one.
    ASSERT_TRUE(pattern.calculateExtents());

    USP::CFloatPoint point;
    pattern.getStartPoint(point);
    EXPECT_FLOAT_EQ(point.x, 1.0f);
    EXPECT_FLOAT_EQ(point.y, 0.0f);
    // The second segment starts where the first ends, (3, 1); the end point adds the start X.
    pattern.getEndPoint(point);
    EXPECT_FLOAT_EQ(point.x, 4.5f);
    EXPECT_FLOAT_EQ(point.y, 5.0f);
    USP::CFloatRect box;
    pattern.getBoundingBox(box);
    EXPECT_FLOAT_EQ(box.getLeft(), 0.0f);
    EXPECT_FLOAT_EQ(box.getRight(), 3.5f);
    EXPECT_FLOAT_EQ(box.getBottom(), 0.0f);
    // Summing Y gives 0, 1, 3, 6, 5, so the top is the highest point on the way and not the end
    // point.
    EXPECT_FLOAT_EQ(box.getTop(), 6.0f);
    EXPECT_FLOAT_EQ(pattern.getMaxStepX(), 3.0f);
    // The largest change from one Y value to the next, here from 3 to -1.
    EXPECT_FLOAT_EQ(pattern.getMaxStepY(), 4.0f);
    // X is summed within each segment from zero: 1, 3 in the first and 0.5, -0.5, 0.5 in the
    // second, hence 3 and -0.5.
    EXPECT_FLOAT_EQ(pattern.getMaxX(), 3.0f);
    EXPECT_FLOAT_EQ(pattern.getMinX(), -0.5f);
    EXPECT_FLOAT_EQ(pattern.getMaxY(), 3.0f);
    EXPECT_FLOAT_EQ(pattern.getMinY(), -1.0f);
    // The slower of the two limits wins: 300 on the segment against 500 on the pattern.
    EXPECT_EQ(pattern.getMaxSpeed(), 300);
    EXPECT_TRUE(pattern.hasSkippedActions());

    // Current extents stay until they are marked for recomputation.
    pattern.addChild(ElementPtr(new USP::CSegment));
    ASSERT_TRUE(pattern.calculateExtents());
    pattern.getEndPoint(point);
    EXPECT_FLOAT_EQ(point.x, 4.5f);

    // The step from one segment's last Y to the next one's first absolute Y counts too.
    const usptest::SegmentLists low{{0.0f, 0.0f}, {0.0f, -4.0f}};
    const usptest::SegmentLists high{{0.0f, 0.0f}, {0.0f, 3.0f}};
    ElementPtr jump = usptest::makeTree({usptest::PatternLists{{low, high}}});
    ASSERT_TRUE(jump->getChild(0)->calculateExtents());
    // From -4 to 3 is 7, more than the largest change inside either segment, which is 4 and 3.
    EXPECT_FLOAT_EQ(jump->getChild(0)->getMaxStepY(), 7.0f);
}

TEST(CPattern, ExtentsOfAnEmptyPatternAreZero)
{
    auto* boxed = new BoxedPattern;
    ElementPtr pattern(boxed);
    // The box starts with a width of 5, so the zero width below shows that the calculation resets
    // it. The start X is kept and comes back as the end X.
    boxed->setBox(-2.0f, 3.0f, 1.5f);
    ASSERT_TRUE(pattern->calculateExtents());
    USP::CFloatPoint end;
    pattern->getEndPoint(end);
    EXPECT_FLOAT_EQ(end.x, 1.5f);
    EXPECT_FLOAT_EQ(end.y, 0.0f);
    USP::CFloatRect box;
    pattern->getBoundingBox(box);
    EXPECT_FLOAT_EQ(box.getWidth(), 0.0f);
    for (float extent : {pattern->getMaxStepX(), pattern->getMaxStepY(), pattern->getMaxFFXRange(), pattern->getMinX(),
                         pattern->getMaxX(), pattern->getMinY(), pattern->getMaxY()}) {
        EXPECT_FLOAT_EQ(extent, 0.0f);
    }
}

// The first pair of values can only move inward and the second only outward. For the wide caller
// -50 rises to -2 and 50 drops to 3, while 0 and 0 spread to -2 and 3; the narrow caller's values
// are already tighter or wider and stay.
TEST(CPattern, CoordinateExtremaMergeIntoTheCallersValues)
{
    struct Case {
        const char* name;
        bool withSegment;
        double in[4];
        double out[4];
    };
    // The segment's X steps -2 and 3 give -2, 3, -2, 3.
    const Case cases[] = {
        {"wide caller", true, {-50.0, 50.0, 0.0, 0.0}, {-2.0, 3.0, -2.0, 3.0}},
        {"narrow caller", true, {-1.0, 1.0, -5.0, 5.0}, {-1.0, 1.0, -5.0, 5.0}},
        // Without segments the running values start at -100, 100, 0, 0.
        {"no segments", false, {-50.0, 50.0, 1.0, -1.0}, {-50.0, 50.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const usptest::SegmentLists steps{{-2.0f, 3.0f}, {0.0f, 0.0f}};
        // Both branches must have the same type, so the empty vector is spelled out. It yields a
        // pattern without segments.
        ElementPtr tree = usptest::makeTree(
            {usptest::PatternLists{c.withSegment ? std::vector{steps} : std::vector<usptest::SegmentLists>{}}});
        // The call overwrites its arguments, so it works on a copy and the case table stays
        // constant.
        double values[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        tree->getChild(0)->findCoordinateExtremaX(values[0], values[1], values[2], values[3], -1, -1);
        for (int index = 0; index < 4; ++index) {
            EXPECT_DOUBLE_EQ(values[index], c.out[index]) << index;
        }
    }
}

TEST(CPattern, RepeatCountSnapshotHoldsOutsideCombinationModeAndLengthControl)
{
    struct Case {
        const char* name;
        std::int32_t count; // -1: no property
        bool combinationMode;
        bool initialWidth;
        std::int32_t expected;
    };
    // Differs from getRepeatCount at the edges: a missing count gives 1 here instead of 0, and a
    // stored 0 stays 0 instead of becoming 9999.
    const Case cases[] = {
        {"no count", -1, false, false, 1},
        {"count 3", 3, false, false, 3},
        {"count 0 as it stands", 0, false, false, 0},
        {"combination mode", 3, true, false, 1},
        {"length control with an initial width", 3, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
        AElement& pattern = *usptest::elementAt(tree, 0);
        if (c.count >= 0) {
            usptest::setProperty(pattern, ParamId::SEW_PATTERN_REPEAT_COUNT, c.count);
        }
        tree->addControlInput(
            ParamId::SEW_MODE_IS_COMBINATION,
            new USP::CControlLink(usptest::makeParameter(ParamId::SEW_MODE_IS_COMBINATION, c.combinationMode)));
        // The length control mode sits on the combination and the initial width on the pattern.
        // This case sets both, and the count of 3 then gives way to 1.
        if (c.initialWidth) {
            usptest::setProperty(*tree, ParamId::SEW_LENGTH_CONTROL_MODE, std::int32_t{5});
            usptest::setProperty(pattern, ParamId::SEW_PATTERN_INITIAL_WIDTH, 2.0f);
        }
        // Needed as an output argument; its value plays no part in this test.
        double unused = 0.0;
        EXPECT_EQ(pattern.getRepeatCountSnapshot(unused), c.expected);
    }
}

TEST(CPattern, PreparingAndSecuringPublishSwitchedOffCopies)
{
    // Declared before the tree, so it is destroyed after it and the tree's pointer to it stays
    // valid throughout.
    usptest::CRecordingNotifier notifier;
    ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    AElement& pattern = *usptest::elementAt(tree, 0);
    tree->setParameterNotifier(&notifier);
    pattern.configureSecuringStitches();
    pattern.prepare();
    // With neither the securing property nor the chain link present, both calls publish nothing.
    EXPECT_TRUE(notifier.calls.empty());

    PARI::ParameterPtr securing = usptest::setProperty(pattern, ParamId::SEW_INSERT_SECURING_STITCHES, true);
    pattern.configureSecuringStitches();
    // A chain link without a value is left alone.
    pattern.addControlInput(
        ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE,
        new USP::CControlLink(PARI::ParameterPtr(new PARI::CParameter(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE))));
    pattern.prepare();
    PARI::ParameterPtr chain = usptest::makeParameter(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE, true);
    // Linking the same id again puts the parameter with a value in place of the empty one, so the
    // next prepare has something to switch off.
    pattern.addControlInput(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE, new USP::CControlLink(chain));
    pattern.prepare();

    // Two notices for four calls made since the list was empty: one for securing and one for the
    // chain with a value.
    ASSERT_EQ(notifier.calls.size(), 2u);
    const std::int32_t ids[] = {ParamId::SEW_INSERT_SECURING_STITCHES, ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE};
    for (std::size_t index = 0; index < 2; ++index) {
        const usptest::CRecordingNotifier::Call& call = notifier.calls[index];
        SCOPED_TRACE(call.id);
        EXPECT_EQ(call.operation, "value");
        EXPECT_EQ(call.id, ids[index]);
        EXPECT_TRUE(call.notify);
        EXPECT_TRUE(call.apply);
        EXPECT_TRUE(call.unpositioned);
        EXPECT_FALSE(call.parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool());
    }
    // The pattern's own parameters keep their values: a copy is published.
    EXPECT_NE(notifier.calls[0].parameter.get(), securing.get());
    EXPECT_TRUE(securing->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool());
    EXPECT_TRUE(chain->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool());

    pattern.addStateOutput(ParamId::SEW_PATTERN_REPEAT_REMAINDER,
                           new USP::CControlLink(usptest::makeParameter(ParamId::SEW_PATTERN_REPEAT_REMAINDER, 2)));
    // Unlike the two before, this notice announces a changed state output and does not switch
    // anything off.
    pattern.forwardRepeatRemainder();
    ASSERT_EQ(notifier.calls.size(), 3u);
    EXPECT_EQ(notifier.calls[2].operation, "state output changed");
    EXPECT_EQ(notifier.calls[2].id, ParamId::SEW_PATTERN_REPEAT_REMAINDER);
}

TEST(CPattern, RewindAndPrepareStartTheSegmentsAgain)
{
    ElementPtr pattern = patternOf(0);
    // The raw pointers to the segment and its condition are kept for direct access; the pattern
    // and the segment own the objects.
    auto* segment = new LatchedSegment;
    pattern->addChild(ElementPtr(segment));
    auto* condition =
        new USP::CRepeatConditionCompared(usptest::fixed(1.0), usptest::fixed(2.0), usptest::fixed(1.0), "COMPARE");
    segment->setCondition(condition);
    condition->setFinished(true);
    pattern->prepare();
    EXPECT_FALSE(condition->getFinished());

    // A linked sequence count starts again at its maximum.
    condition->setFinished(true);
    PARI::ParameterPtr sequences(new PARI::CParameter(
        ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES, PARI::VariantPtr(new PARI::CVariant(std::int32_t{1})),
        PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})), PARI::VariantPtr(new PARI::CVariant(std::int32_t{4}))));
    pattern->addControlInput(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES, new USP::CControlLink(sequences));
    EXPECT_TRUE(pattern->rewindSelf());
    EXPECT_FALSE(condition->getFinished());
    EXPECT_TRUE(sequences->hasLayerValue(PARI::CParameter::eTemporaryLayer));
    // The parameter was built with the values 1, 0 and 4. Rewinding writes the maximum of 4 to the
    // temporary layer, where a mere reading of the starting value would give 1.
    EXPECT_EQ(sequences->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 4);
}

TEST(CPatternDeathTest, BaselinePositionIsWithdrawn)
{
    ElementPtr pattern = patternOf(1);
    // EXPECT_DEATH runs the call in a child process and searches its stderr for the text, so the
    // trace has to be sent there.
    EXPECT_DEATH(usptest::traceOnStderr([&] { pattern->getBaselinePosition(); }), "eliminate it");
}

} // namespace
