/*
 * Tests a segment without linking it: what survives storing, reading and deep copying, and how
 * extents, heights, widths and coordinate extrema follow from the steps of its actions. Helpers
 * build a segment from parallel lists and pass it through a holder object to a stream and back.
 * Design actions are filled by reading, so a test that needs them stores and reads a segment
 * first. Extents are kept on the segment, so calculateExtents runs before they are read and has to
 * be told when they are out of date. Scalers are planted directly through two small derived
 * classes.
 */
#include "stitch_processor/USP/elements/CSegment.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::CSegment;
using USP::ElementPtr;
namespace ParamId = USP::ParamId;

// A segment whose scalers a test sets. No member: it fits the pool blocks.
class ScaledSegment : public CSegment {
public:
    // Puts the operands straight into the inherited members, so the scaled measures can be tested
    // without linking. A null pointer is allowed and stands for a missing scaler, which is not the
    // same as a scaler without a value.
    void setScalers(const USP::OperandPtr& x, const USP::OperandPtr& y)
    {
        m_scalerX = x;
        m_scalerY = y;
    }
};

// A pattern whose scaler Y a test sets. No member: it fits the pool blocks.
class ScaledParent : public USP::CPattern {
public:
    // Gives the pattern a scaler Y while its segment has none, which is the case where the segment
    // falls back to its parent.
    void setScalerY(const USP::OperandPtr& y) { m_scalerY = y; }
};

// A segment of the actions (x, y, ffx), its parent unset.
ElementPtr segmentOf(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& ffx = {},
                     CSegment* segment = new CSegment(0.0f, 0.0f, "S"))
{
    // The pointer holds the segment before any child is added, and the caller gets that same
    // reference back. The default segment argument is evaluated anew for each call, so two calls
    // do not share a segment.
    ElementPtr held(segment);
    // x sets the number of actions, so y must be at least as long. ffx may be shorter or empty;
    // actions beyond its end keep the FFX they were constructed with.
    for (std::size_t index = 0; index < x.size(); ++index) {
        auto* action = new USP::CAction(x[index], y[index]);
        held->addChild(ElementPtr(action));
        if (index < ffx.size()) {
            action->setFFX(ffx[index]);
        }
    }
    return held;
}

// Segments are stored inside another object, never at the top.
std::string storeSegment(const usptest::StreamForm& form, const ElementPtr& segment)
{
    usptest::ChildListHolder holder;
    holder.children.append(segment);
    return form.write(holder);
}

// The segment read, or null; status is the reader's.
ElementPtr readSegment(const usptest::StreamForm& form, const std::string& stream, std::int32_t& status)
{
    usptest::ChildListHolder holder;
    // The status is written before the child is fetched, and after a failed read the pointer may
    // be null. Callers therefore check the status before they use the segment.
    status = form.read(stream, holder);
    return ElementPtr(holder.children.at(0));
}

const usptest::StreamForm& xmlenvForm()
{
    // The first form in the list must be the one written as tagged text: the test for damaged
    // streams searches its output for literal elements and line ends.
    return usptest::streamForms().front();
}

std::string titleOf(const AElement& element)
{
    std::string title;
    element.getTitle(title);
    return title;
}

TEST(CSegment, EveryStreamFormReadsBackTheSegmentAndDerivesTheActionValues)
{
    // Kept for the whole loop, as segments are read back in every stream form.
    usptest::ElementFactoryScope scope;
    for (const usptest::StreamForm& form : usptest::streamForms()) {
        SCOPED_TRACE(form.name);
        ElementPtr written = segmentOf({0.0f, 1.0f, 1.0f}, {0.0f, 2.0f, 2.0f}, {0.0f, 0.25f, 0.5f});
        written->setTitle("Scallop");
        written->setRefExtX(usptest::fixed(4.5));
        usptest::setProperty(*written, ParamId::SEW_BREAK_AT_END, true);
        const std::string stream = storeSegment(form, written);

        // Starts as an error, so a read that never sets the status cannot pass as good.
        std::int32_t status = SERI::kStreamFormatError;
        ElementPtr read = readSegment(form, stream, status);
        ASSERT_EQ(status, SERI::kStreamGood) << stream;
        ASSERT_FALSE(read.isNull());
        EXPECT_STREQ(read->getTitle(), "Scallop");
        EXPECT_TRUE(read->hasProperty(ParamId::SEW_BREAK_AT_END));
        double extent = 0.0;
        ASSERT_FALSE(read->getRefExtX().isNull());
        EXPECT_TRUE(read->getRefExtX()->getValue(&extent));
        EXPECT_DOUBLE_EQ(extent, 4.5);
        // Absent reference operands stay absent.
        EXPECT_TRUE(read->getRefExtY().isNull());
        EXPECT_TRUE(read->getRefOffX().isNull());
        EXPECT_TRUE(read->hasExtentReferences());

        ASSERT_EQ(read->getChildCount(), 3);
        EXPECT_EQ(read->getChild(0)->getRefCount(), 2); // the segment's and the pointer's
        // The running values come from the successor; the last action keeps its own.
        const float npx[] = {0.0f, 1.0f, 0.0f};
        // Entry i is the FFX given to action i + 1: the written 0, 0.25, 0.5 becomes 0.25, 0.5.
        // The next row does the same with Y, where 0, 2, 2 becomes 2, 2. The last action has no
        // successor and stays at 0.
        const float ffx[] = {0.25f, 0.5f, 0.0f};
        const float ffy[] = {2.0f, 2.0f, 0.0f};
        // Compared in full, including the two trailing blanks. The first action has an empty
        // title.
        const char* titles[] = {"", "ActionIndex  ", "ActionIndex  "};
        for (std::int32_t index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            const AElement& action = *read->getChild(index);
            EXPECT_FLOAT_EQ(action.getNpx(), npx[index]);
            EXPECT_FLOAT_EQ(action.getSecondFfx(), ffx[index]);
            EXPECT_FLOAT_EQ(action.getSecondFfy(), ffy[index]);
            EXPECT_FLOAT_EQ(action.getNpy(), 0.0f);
            EXPECT_EQ(titleOf(action), titles[index]);
            // One design action per action, each a separate copy.
            const ElementPtr design = read->getDesignAction(index);
            ASSERT_FALSE(design.isNull());
            EXPECT_NE(design.get(), &action);
            EXPECT_FLOAT_EQ(design->getX(), action.getX());
            EXPECT_FLOAT_EQ(design->getY(), action.getY());
            EXPECT_FLOAT_EQ(design->getFFX(), action.getFFX());
        }
        EXPECT_EQ(read->getDesignActionCount(), 3);
        // An index just past the end gives a null pointer, so a caller can probe without asking
        // for the count first.
        EXPECT_TRUE(read->getDesignAction(3).isNull());
        // Storing derived the same values on the written segment.
        EXPECT_FLOAT_EQ(written->getChild(1)->getNpx(), 1.0f);

        // Half a stream must be reported as bad in every form. The segment returned is dropped,
        // since just the status counts here.
        readSegment(form, stream.substr(0, stream.size() / 2), status);
        EXPECT_NE(status, SERI::kStreamGood);
    }
}

TEST(CSegment, StoredSegmentWithAForeignChildOrMapFailsTheRead)
{
    usptest::ElementFactoryScope scope;
    // One action and the title S keep the searched texts unambiguous, because find takes the first
    // match.
    ElementPtr written = segmentOf({1.0f}, {2.0f});
    const std::string stream = storeSegment(xmlenvForm(), written);
    struct Case {
        const char* name;
        const char* find;
        const char* replace;
        const char* traced;
    };
    // Each row swaps a piece of text in a copy of the good stream. The search strings include the
    // line ends, so they depend on the exact layout the writer produces.
    const Case cases[] = {
        {"a combination below the segment", "<Element v=\"Action\">\r\n",
         "<Element v=\"Combination\">\r\n<Title>x</Title>\r\n", "not an action"},
        // A reference-property map without its map attribute is malformed.
        {"a reference-property map without entries", "<Title>S</Title>\r\n",
         "<Title>S</Title>\r\n<RefProperty v=\"OperandMap\">\r\n</RefProperty>\r\n", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = stream;
        const std::size_t at = text.find(c.find);
        // Stops the test if the layout no longer matches. Otherwise there would be no position to
        // replace at, and the damaged stream would never be built.
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, std::string(c.find).size(), c.replace);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        // Starts as good, the opposite of the other tests, so the failure has to be set by the
        // reader itself.
        std::int32_t status = SERI::kStreamGood;
        readSegment(xmlenvForm(), text, status);
        EXPECT_NE(status, SERI::kStreamGood) << text;
        EXPECT_NE(trace.text().find(c.traced), std::string::npos) << trace.text();
    }
}

TEST(CSegment, DeepCopyKeepsTheGeometryButNoReferences)
{
    // Reading is what fills the design actions.
    ElementPtr held;
    {
        // The block ends the factory scope, while held lives on: the copying below works on the
        // segment already read.
        usptest::ElementFactoryScope scope;
        ElementPtr written = segmentOf({1.0f, 2.0f}, {3.0f, 4.0f}, {}, new CSegment(0.0f, 0.0f, "Edge"));
        std::int32_t status = SERI::kStreamFormatError;
        held = readSegment(xmlenvForm(), storeSegment(xmlenvForm(), written), status);
        ASSERT_EQ(status, SERI::kStreamGood);
    }
    auto* original = static_cast<CSegment*>(held.get());
    // The references are set after reading and are the part that the copy must leave out. The size
    // factor, set alongside them, must be carried over.
    original->setRefExtX(usptest::fixed(2.0));
    original->setRefOffX(usptest::fixed(1.0));
    original->setElongationSizeFactor(1.5);
    PARI::ParameterPtr speed = usptest::setProperty(*original, ParamId::SEW_MAX_SPEED, std::int32_t{400});
    // Makes sure that there are design actions to copy; without them the checks on the copy would
    // say nothing.
    ASSERT_EQ(original->getDesignActionCount(), 2);

    ElementPtr copy = held->makeDeepCopy();
    EXPECT_STREQ(copy->getTitle(), "Edge");
    EXPECT_DOUBLE_EQ(copy->getElongationSizeFactor(), 1.5);
    EXPECT_TRUE(copy->getRefExtX().isNull());
    EXPECT_TRUE(copy->getRefOffX().isNull());
    EXPECT_FALSE(copy->hasExtentReferences());
    ASSERT_EQ(copy->getChildCount(), 2);
    // A copied action has to point at the copy. If it still named the original as parent, it would
    // look up properties and scalers in the wrong tree.
    EXPECT_EQ(copy->getChild(1)->getParent(), copy.get());
    EXPECT_FLOAT_EQ(copy->getChild(1)->getY(), 4.0f);
    ASSERT_EQ(copy->getDesignActionCount(), 2);
    // Design actions are copied as objects and not shared, so a change to the copy's design leaves
    // the original's alone.
    EXPECT_NE(copy->getDesignAction(0).get(), original->getDesignAction(0).get());
    EXPECT_FLOAT_EQ(copy->getDesignAction(0)->getX(), 1.0f);
    ASSERT_TRUE(copy->hasProperty(ParamId::SEW_MAX_SPEED));
    // The property is present in both, but as separate parameters: setting the speed of one must
    // not change the other.
    EXPECT_NE(copy->getProperty(ParamId::SEW_MAX_SPEED).get(), speed.get());
}

TEST(CSegment, UserSettingsComeFromItsOwnPropertiesOrAnAction)
{
    ElementPtr segment = segmentOf({1.0f, 2.0f}, {1.0f, 1.0f});
    EXPECT_FALSE(segment->hasUserSettings());
    PARI::ParameterPtr own = usptest::setProperty(*segment, ParamId::SEW_MAX_SPEED, std::int32_t{300});
    // Having a property is not enough. It counts once a user value has been set on it.
    EXPECT_FALSE(segment->hasUserSettings());
    own->setUserValue(200.0f);
    EXPECT_TRUE(segment->hasUserSettings());
    ElementPtr other = segmentOf({1.0f, 2.0f}, {1.0f, 1.0f});
    PARI::ParameterPtr onAction = usptest::setProperty(*other->getChild(1), ParamId::SEW_BREAK_AT_END, true);
    EXPECT_FALSE(other->hasUserSettings());
    // The user value is false, and the segment still reports user settings: what matters is that a
    // value was set, not what it is.
    onAction->setUserValue(PARI::VariantPtr(new PARI::CVariant(false)));
    EXPECT_TRUE(other->hasUserSettings());

    // Only the X references make the segment take its X geometry from elsewhere.
    EXPECT_FALSE(segment->hasExtentReferences());
    segment->setRefExtY(usptest::fixed(1.0));
    EXPECT_FALSE(segment->hasExtentReferences());
    segment->setRefOffX(usptest::fixed(1.0));
    EXPECT_TRUE(segment->hasExtentReferences());
}

TEST(CSegment, ExtentsFollowTheRunningSumsOfTheActions)
{
    // The steps are relative. X adds up to 0, 1, 3, 0 and Y to 0, 1, 2, 3, which gives the end
    // point (0, 3) and a box 3 wide and 3 high.
    ElementPtr segment = segmentOf({0.0f, 1.0f, 2.0f, -3.0f}, {0.0f, 1.0f, 1.0f, 1.0f}, {0.5f, -0.25f, 1.0f, 0.0f});
    usptest::setProperty(*segment->getChild(2), ParamId::SEW_ACTION_SKIP, true);
    usptest::setProperty(*segment, ParamId::SEW_MAX_SPEED, std::int32_t{600});
    ASSERT_TRUE(segment->calculateExtents());
    USP::CFloatPoint point;
    segment->getEndPoint(point);
    EXPECT_FLOAT_EQ(point.x, 0.0f);
    EXPECT_FLOAT_EQ(point.y, 3.0f);
    segment->getStartPoint(point);
    EXPECT_FLOAT_EQ(point.x, 0.0f);
    EXPECT_FLOAT_EQ(point.y, 0.0f);
    // Cumulative X 0, 1, 3, 0; the last step is taken with the first X.
    EXPECT_FLOAT_EQ(segment->getMaxX(), 3.0f);
    EXPECT_FLOAT_EQ(segment->getMinX(), 0.0f);
    EXPECT_FLOAT_EQ(segment->getMaxStepX(), 3.0f);
    USP::CFloatRect box;
    segment->getBoundingBox(box);
    EXPECT_FLOAT_EQ(box.getLeft(), 0.0f);
    EXPECT_FLOAT_EQ(box.getRight(), 3.0f);
    EXPECT_FLOAT_EQ(box.getBottom(), 0.0f);
    EXPECT_FLOAT_EQ(box.getTop(), 3.0f);
    // Y steps from the third action on change by 0: the first two set min and max Y.
    EXPECT_FLOAT_EQ(segment->getMaxY(), 1.0f);
    EXPECT_FLOAT_EQ(segment->getMinY(), 1.0f);
    EXPECT_FLOAT_EQ(segment->getMaxStepY(), 0.0f);
    EXPECT_FLOAT_EQ(segment->getMaxFFX(), 1.0f);
    EXPECT_FLOAT_EQ(segment->getMinFFX(), -0.25f);
    // The range is the largest FFX minus the smallest: 1.0 - (-0.25) = 1.25.
    EXPECT_FLOAT_EQ(segment->getMaxFFXRange(), 1.25f);
    EXPECT_TRUE(segment->hasSkippedActions());
    EXPECT_EQ(segment->getMaxSpeed(), 600);

    // Current extents stay until they are marked for recomputation.
    segment->addChild(ElementPtr(new USP::CAction(7.0f, 5.0f)));
    // Returns true without computing anything, so the new action at X 7 is not seen yet and the
    // maximum stays 3.
    ASSERT_TRUE(segment->calculateExtents());
    EXPECT_FLOAT_EQ(segment->getMaxX(), 3.0f);
    // A negative largest X step is the mark for out-of-date extents. Code that adds or changes
    // actions has to set it before the extents are asked for again.
    segment->setMaxStepX(-1.0f);
    ASSERT_TRUE(segment->calculateExtents());
    EXPECT_FLOAT_EQ(segment->getMaxX(), 7.0f);
    EXPECT_FLOAT_EQ(segment->getMaxStepX(), 7.0f);
    // This is the largest change between Y steps, not the largest step: from the fourth action's 1
    // to the new action's 5.
    EXPECT_FLOAT_EQ(segment->getMaxStepY(), 4.0f);
    segment->getEndPoint(point);
    EXPECT_FLOAT_EQ(point.y, 8.0f);
}

TEST(CSegment, FirstAndLastCoordinatesOfTheActions)
{
    struct Case {
        const char* name;
        std::vector<float> x;
        std::vector<float> y;
        float firstX, firstY, lastX, lastY;
    };
    // The coordinates are those of single actions, not running sums. First X is the first
    // action's, but first Y is the second action's: 5 in the last row, and 0 where there is no
    // second action. Last X and Y come from the last action, 3 and 6. An empty segment answers 0
    // throughout.
    const Case cases[] = {
        {"none", {}, {}, 0.0f, 0.0f, 0.0f, 0.0f},
        {"one", {1.5f}, {2.5f}, 1.5f, 0.0f, 1.5f, 2.5f},
        {"three", {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, 1.0f, 5.0f, 3.0f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr segment = segmentOf(c.x, c.y);
        EXPECT_FLOAT_EQ(segment->getFirstAbsoluteX(), c.firstX);
        EXPECT_FLOAT_EQ(segment->getFirstAbsoluteY(), c.firstY);
        EXPECT_FLOAT_EQ(segment->getLastAbsoluteX(), c.lastX);
        EXPECT_FLOAT_EQ(segment->getLastAbsoluteY(), c.lastY);
    }
}

TEST(CSegment, CoordinateExtremaCountTheSegmentsOfTheIndexAsked)
{
    // The first two values are the steps nearest to zero on either side, the last two those
    // farthest from it. For X steps -2, 3 and -0.5 that is -0.5, 3, -2 and 3.
    struct Extrema {
        double largestNegative, smallestPositive, mostNegative, mostPositive;
    };
    const auto extremaOf = [](AElement& segment, bool alongY, std::int32_t index) {
        // The caller's values are overwritten.
        Extrema e{1.0, 2.0, 3.0, 4.0};
        if (alongY) {
            segment.findCoordinateExtremaY(e.largestNegative, e.smallestPositive, e.mostNegative, e.mostPositive, 0,
                                           index);
        } else {
            segment.findCoordinateExtremaX(e.largestNegative, e.smallestPositive, e.mostNegative, e.mostPositive, 0,
                                           index);
        }
        return e;
    };
    // Segment 0: steps too small to count. Segment 1 is scaled on its own in X and Y and may
    // scale Y locally.
    const usptest::SegmentLists tiny{{0.0005f, -0.0005f}, {0.0005f, -0.0005f}};
    const usptest::SegmentLists wide{{-2.0f, 3.0f, -0.5f}, {1.0f, -4.0f, 0.25f}};
    ElementPtr tree = usptest::makeTree({usptest::PatternLists{{tiny, wide}}});
    AElement& small = *usptest::elementAt(tree, 0, 0);
    AElement& scaled = *usptest::elementAt(tree, 0, 1);
    // A scale of its own takes segment 1 out of the search for another index, so asking for index
    // 0 leaves the tiny steps alone.
    usptest::setProperty(scaled, ParamId::SEW_SEGMENT_SCALE_X, 1.0f);
    usptest::setProperty(scaled, ParamId::SEW_SEGMENT_SCALE_Y, 1.0f);
    usptest::setProperty(scaled, ParamId::SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y, true);

    struct Case {
        const char* name;
        bool alongY;
        std::int32_t index;
        Extrema expected;
    };
    // The values the search starts from. They come back unchanged when no step counts, so a result
    // of -0.1 or 0.1 can mean that nothing was found.
    const Extrema untouched{-100.0, 100.0, -0.1, 0.1};
    // Index -1 asks for all segments. It gives the same as index 1, because the steps of 0.0005 in
    // segment 0 are too small to count.
    const Case cases[] = {
        {"X of all segments", false, -1, {-0.5, 3.0, -2.0, 3.0}},
        {"X of segment 1", false, 1, {-0.5, 3.0, -2.0, 3.0}},
        {"X of segment 0 skips the scaled one", false, 0, untouched},
        {"Y of all segments", true, -1, {-4.0, 0.25, -4.0, 1.0}},
        {"Y of segment 1", true, 1, {-4.0, 0.25, -4.0, 1.0}},
        {"Y of segment 0 skips the scaled one", true, 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every segment of the pattern answers the same.
        for (AElement* segment : {&small, &scaled}) {
            const Extrema e = extremaOf(*segment, c.alongY, c.index);
            EXPECT_DOUBLE_EQ(e.largestNegative, c.expected.largestNegative);
            EXPECT_DOUBLE_EQ(e.smallestPositive, c.expected.smallestPositive);
            EXPECT_DOUBLE_EQ(e.mostNegative, c.expected.mostNegative);
            EXPECT_DOUBLE_EQ(e.mostPositive, c.expected.mostPositive);
        }
    }

    // Without the local Y scale a segment does not count for an index; the pattern's extrema
    // flag makes every segment count.
    scaled.removeProperty(ParamId::SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y);
    // Segment 1 still has its Y scale, but that alone is not enough: asked for index 1, its step
    // of -4 is passed over and the starting value remains.
    EXPECT_DOUBLE_EQ(extremaOf(small, true, 1).mostNegative, -0.1);
    usptest::setProperty(*usptest::elementAt(tree, 0), ParamId::SEW_PATTERN_EXTREMA_Y, true);
    // Asked for index 0, which skipped the scaled segment above, the search now finds its step of
    // -4.
    EXPECT_DOUBLE_EQ(extremaOf(small, true, 0).mostNegative, -4.0);
}

TEST(CSegment, HeightComesFromTheReferenceTheMeasurementOrTheActions)
{
    const usptest::SegmentLists steps{{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}};
    ElementPtr tree = usptest::makeTree({usptest::PatternLists{{steps}}});
    AElement& segment = *usptest::elementAt(tree, 0, 0);
    // A value no height can take, so the checks can tell an untouched argument from a written one.
    double height = -1.0;
    EXPECT_FALSE(segment.getHeight(height));
    EXPECT_DOUBLE_EQ(height, -1.0);

    // The measured length: its own TEMP value, else the actions' Y sum.
    PARI::ParameterPtr measured = usptest::makeParameter(ParamId::SEW_LMS_CURRENT_LENGTH, 40.0f);
    segment.addControlInput(ParamId::SEW_LMS_CURRENT_LENGTH, new USP::CControlLink(measured));
    EXPECT_TRUE(segment.getHeight(height));
    EXPECT_DOUBLE_EQ(height, 6.0);
    measured->setTempValue(12.5f);
    EXPECT_TRUE(segment.getHeight(height));
    EXPECT_DOUBLE_EQ(height, 12.5);

    // A changing segment reads the recorded length instead, which it does not have.
    usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, true);
    // Reset, because the 12.5 from the last call would hide whether the failing call wrote to it.
    height = -1.0;
    EXPECT_FALSE(segment.getHeight(height));
    EXPECT_DOUBLE_EQ(height, -1.0);

    // The reference extent Y goes first, answering whether it has a value.
    segment.setRefExtY(usptest::fixed(30.0));
    EXPECT_TRUE(segment.getHeight(height));
    EXPECT_DOUBLE_EQ(height, 30.0);
    segment.setRefExtY(USP::OperandPtr(new usptest::CNoValue));
    EXPECT_FALSE(segment.getHeight(height));
}

TEST(CSegment, ScaledMeasuresNeedAScaler)
{
    // The plain pointer is kept to reach setScalers later; the segment is owned by the ElementPtr
    // it is put into.
    auto* scaledSegment = new ScaledSegment;
    ElementPtr segment = segmentOf({1.0f, 2.0f}, {1.0f, 3.0f}, {}, scaledSegment);
    ASSERT_TRUE(segment->calculateExtents());
    double width = -1.0;
    // Without a scaler both width calls fail and leave the argument alone. The Y extent below
    // fails too, but still writes its unscaled value, so callers have to look at the result and
    // not just the number.
    EXPECT_FALSE(segment->getCurrentWidth(width));
    EXPECT_FALSE(segment->getWidth(width));
    EXPECT_DOUBLE_EQ(width, -1.0);
    double extent = 0.0;
    EXPECT_FALSE(segment->getScaledExtendY(extent));
    EXPECT_DOUBLE_EQ(extent, 3.0); // end Y 4 minus start Y 1

    // The pattern's scaler Y stands in for a missing own one.
    auto* parent = new ScaledParent;
    ElementPtr pattern(parent);
    pattern->addChild(segment);
    parent->setScalerY(usptest::fixed(2.0));
    EXPECT_TRUE(segment->getScaledExtendY(extent));
    EXPECT_DOUBLE_EQ(extent, 6.0);

    // The segment's own scaler now replaces the pattern's and is not multiplied by it: 3 x 3 = 9,
    // where both together would give 18.
    scaledSegment->setScalers(usptest::fixed(0.5), usptest::fixed(3.0));
    EXPECT_TRUE(segment->getScaledExtendY(extent));
    EXPECT_DOUBLE_EQ(extent, 9.0);
    EXPECT_TRUE(segment->getCurrentWidth(width));
    EXPECT_DOUBLE_EQ(width, 1.0); // box width 2 times 0.5
    // A scaler that exists but has no value counts as present: the call succeeds with a width of
    // 0, unlike the missing scaler above, where it fails.
    scaledSegment->setScalers(USP::OperandPtr(new usptest::CNoValue), USP::OperandPtr());
    EXPECT_TRUE(segment->getCurrentWidth(width));
    EXPECT_DOUBLE_EQ(width, 0.0);
}

} // namespace
