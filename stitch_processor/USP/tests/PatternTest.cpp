#include "stitch_processor/USP/CPattern.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/CControlLink.h"
#include "stitch_processor/USP/CElementFactory.h"
#include "stitch_processor/USP/IErrorManager.h"
#include "stitch_processor/USP/UspParameterIds.h"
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
        pattern->addChild(ElementPtr(new USP::CSegment));
    }
    return pattern;
}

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
    USP::CElementFactory::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr written = patternOf(2);
        written->setObjectId(9);
        if (c.type >= 0) {
            usptest::setProperty(*written, ParamId::SEW_PATTERN_TYPE, c.type);
        }
        const std::string text = usptest::writeXmlenv(*written);
        ElementPtr read(new CPattern);
        ASSERT_EQ(usptest::readXmlenv(text, *read), SERI::kStreamGood) << text;
        EXPECT_STREQ(read->getTitle(), "P");
        EXPECT_EQ(read->getObjectId(), 9);
        ASSERT_EQ(read->getChildCount(), 2);
        EXPECT_EQ(read->getChild(0)->getRefCount(), 2); // the pattern's and the pointer's
        EXPECT_EQ(read->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X), c.balanceOffsets);
        EXPECT_EQ(read->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y), c.balanceOffsets);
        EXPECT_EQ(read->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_X), c.plainOffsets);
        EXPECT_EQ(read->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_Y), c.plainOffsets);
        const std::uint16_t gained =
            c.balanceOffsets ? ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y : ParamId::SEW_CHANGE_PATTERN_OFFSET_Y;
        if (c.type >= 0) {
            const PARI::ParameterPtr offset = read->getProperty(gained);
            EXPECT_EQ(offset->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 0);
            EXPECT_EQ(offset->getMinValue()->getLong(), -1000000);
            EXPECT_EQ(offset->getMaxValue()->getLong(), 1000000);
        }
    }
    USP::CElementFactory::destroyInstance();
}

TEST(CPattern, StoredChildOfAnotherLevelFailsTheRead)
{
    USP::CElementFactory::getInstance();
    ElementPtr written = patternOf(1);
    std::string text = usptest::writeXmlenv(*written);
    const std::string segment = "<Element v=\"Segment\">\r\n";
    const std::size_t at = text.find(segment);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, segment.size(), "<Element v=\"Combination\">\r\n<Title>x</Title>\r\n");

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    ElementPtr read(new CPattern);
    EXPECT_NE(usptest::readXmlenv(text, *read), SERI::kStreamGood) << text;
    EXPECT_NE(trace.text().find("not a segment"), std::string::npos) << trace.text();
    USP::CElementFactory::destroyInstance();
}

TEST(CPattern, DeepCopyHasItsOwnPropertiesAndSegments)
{
    ElementPtr original = patternOf(3, "Scallop");
    original->setObjectId(12);
    original->setVersion(5);
    PARI::ParameterPtr count = usptest::setProperty(*original, ParamId::SEW_PATTERN_REPEAT_COUNT, std::int32_t{2});
    original->addControlInput(ParamId::SEW_THREAD_TENSION,
                              new USP::CControlLink(usptest::makeParameter(ParamId::SEW_THREAD_TENSION, 1.0f)));

    ElementPtr copy = original->makeDeepCopy();
    EXPECT_EQ(copy->getObjectId(), 12);
    EXPECT_EQ(copy->getVersion(), 2);
    EXPECT_STREQ(copy->getTitle(), "Scallop");
    ASSERT_EQ(copy->getChildCount(), 3);
    EXPECT_NE(copy->getChild(2).get(), original->getChild(2).get());
    EXPECT_EQ(copy->getChild(2)->getParent(), copy.get());
    EXPECT_TRUE(copy->getControlInput(ParamId::SEW_THREAD_TENSION).isNull());
    count->setTempValue(std::int32_t{4});
    EXPECT_EQ(copy->getRepeatCount(), 2);
    EXPECT_EQ(original->getRepeatCount(), 4);
}

TEST(CPattern, RepeatCountAndRemainder)
{
    struct Case {
        std::int32_t count; // -1: no property
        std::int32_t remainder; // -1: no state output
        std::int32_t expectedCount;
        std::int32_t expectedRemainder;
    };
    const Case cases[] = {{-1, -1, 0, 0}, {0, 0, 9999, 9999}, {3, 0, 3, 0}, {3, 1, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count * 10 + c.remainder);
        ElementPtr pattern = patternOf(1);
        if (c.count >= 0) {
            usptest::setProperty(*pattern, ParamId::SEW_PATTERN_REPEAT_COUNT, c.count);
        }
        if (c.remainder >= 0) {
            pattern->addStateOutput(ParamId::SEW_PATTERN_REPEAT_REMAINDER,
                                    new USP::CControlLink(
                                        usptest::makeParameter(ParamId::SEW_PATTERN_REPEAT_REMAINDER, c.remainder)));
        }
        EXPECT_EQ(pattern->getRepeatCount(), c.expectedCount);
        EXPECT_EQ(pattern->getRepeatCountRemainder(), c.expectedRemainder);
    }
}

TEST(CPattern, LetterGeometryFollowsTheBoxAndTheBaseline)
{
    auto* boxed = new BoxedPattern;
    ElementPtr pattern(boxed);
    boxed->setBox(-2.0f, 3.0f, 0.5f);
    EXPECT_DOUBLE_EQ(pattern->getAscender(), 5.0);
    EXPECT_DOUBLE_EQ(pattern->getDescender(), 0.0);
    double min = 0.0;
    double max = 0.0;
    pattern->getDesignRange(min, max);
    EXPECT_DOUBLE_EQ(min, -2.0);
    EXPECT_DOUBLE_EQ(max, 3.0);

    usptest::setProperty(*pattern, ParamId::SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, true);
    EXPECT_DOUBLE_EQ(pattern->getAscender(), 2.5);
    EXPECT_DOUBLE_EQ(pattern->getDescender(), 2.5);
    usptest::setProperty(*pattern, ParamId::SEW_BASELINE_POSITION, 1.25f);
    EXPECT_DOUBLE_EQ(pattern->getDescender(), 1.25);
}

TEST(CPattern, ChecksReportMissingSegmentsAndTheUnprocessedState)
{
    usptest::ErrorReportLog errors;
    ElementPtr empty = patternOf(0, "Empty");
    EXPECT_FALSE(empty->checkConsistency());
    EXPECT_FALSE(empty->process(false, false, false));
    EXPECT_FALSE(empty->checkInitialization());
    ElementPtr pattern = patternOf(1);
    EXPECT_TRUE(pattern->process(false, false, false));
    EXPECT_TRUE(pattern->checkInitialization());
    EXPECT_EQ(errors.reports, (std::vector<std::string>{"error 10 -1 Empty", "error 10 -1 Empty", "error 34 -1 Pattern"}));

    // User settings: the own USER values first.
    EXPECT_FALSE(pattern->hasUserSettings());
    PARI::ParameterPtr own = usptest::setProperty(*pattern, ParamId::SEW_PATTERN_REPEAT_COUNT, std::int32_t{1});
    own->setUserValue(2.0f);
    EXPECT_TRUE(pattern->hasUserSettings());
}

TEST(CPatternDeathTest, BaselinePositionIsWithdrawn)
{
    ElementPtr pattern = patternOf(1);
    EXPECT_DEATH(usptest::traceOnStderr([&] { pattern->getBaselinePosition(); }), "eliminate it");
}

} // namespace
