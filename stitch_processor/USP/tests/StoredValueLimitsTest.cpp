// Values of a stitch from outside that no walk can use: a stored stitch that holds one does not
// read (the Error names the element and the value), stored settings that hold one are dropped, a
// change to one is refused and the value in force stays, and a visual snapshot stops at its bound
// of stitches whatever count it meets.
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "platform/testsupport/BuildPaths.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/elements/WalkBounds.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace ParamId = USP::ParamId;

std::string factoryStitch(const std::string& name)
{
    std::ifstream input(std::filesystem::path(kvdtest::checkoutDir()) / "data" / "V" / "Import" / (name + ".xml"),
                        std::ios::binary);
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

// The text with its occurrence-th (from 0) appearance of what replaced.
std::string replaced(std::string text, const std::string& what, const std::string& with, int occurrence = 0)
{
    std::size_t at = text.find(what);
    while (at != std::string::npos && occurrence-- > 0) {
        at = text.find(what, at + 1);
    }
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// A factory stitch whose first segment repeats by a count (the satin taper's intro, once), and the path of
// titles of that segment; the straight stitch repeats its segment until a segment change.
constexpr const char* kCountedStitch = "Practical106";
constexpr const char* kCountedSegmentPath = "Satin taper || Satin taper || intro: ";

class StoredValueLimits : public stmtest::StitchManagerFixture {
protected:
    static USP::CElementTreePacker& packer() { return *USP::CUspManager::instance()->getElementTreePacker(); }

    // The counted stitch, loaded and positioned in its segment.
    void loadCountedStitch()
    {
        ASSERT_EQ(usptest::readImportDocument(factoryStitch(kCountedStitch), packer()), SERI::kStreamGood);
        ASSERT_TRUE(processor()->setCombination(packer().getCombination()));
        ASSERT_TRUE(processor()->process(true));
        ASSERT_TRUE(processor()->rewind(0, 0, -1));
    }

    static PARI::ParameterPtr segmentCount()
    {
        return processorCombination()->getChild(0)->getChild(0)->getProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT);
    }

    static PARI::ParameterConstPtr countOf(std::int32_t value)
    {
        return PARI::ParameterConstPtr(
            new PARI::CParameter(ParamId::SEW_SEGMENT_REPEAT_COUNT, PARI::VariantPtr(new PARI::CVariant(value))));
    }
};

TEST_F(StoredValueLimits, AStoredStitchWithARepeatCountOrStepNoWalkCanUseDoesNotRead)
{
    const std::string segmentCount = "<ID>24 </ID>\r\n<Def>1 </Def>";
    const std::string secondY = "<Y>2.500000e+000 </Y>";
    const std::string feedX = "<FFX>0.000000e+000 </FFX>";
    struct Case {
        const char* stitch;
        std::string what, with;
        int occurrence;
        const char* fault; // empty: the stitch reads
    };
    const Case cases[] = {
        {kCountedStitch, segmentCount, "<ID>24 </ID>\r\n<Def>2000000000 </Def>", 0,
         "Satin taper || Satin taper || intro: SEW_SEGMENT_REPEAT_COUNT 2000000000 is above 9999"},
        {kCountedStitch, segmentCount, "<ID>24 </ID>\r\n<Def>-1325399983 </Def>", 0,
         "intro: SEW_SEGMENT_REPEAT_COUNT -1325399983 is negative"},
        {kCountedStitch, segmentCount, "<ID>24 </ID>\r\n<Def>9999 </Def>", 0, ""},
        {"Utility401", "<ID>24 </ID>\r\n<Def>4 </Def>", "<ID>24 </ID>\r\n<Def>-1325399983 </Def>", 0,
         "SEW_SEGMENT_REPEAT_COUNT -1325399983 is negative"},
        {"Practical101", secondY, "<Y>1.000000e+009 </Y>", 0, "run: action 1: the step Y 1000000000 is beyond 1000 mm"},
        {"Practical101", secondY, "<Y>1.000000e+300 </Y>", 0, "action 1: the step Y inf is beyond 1000 mm"},
        {"Practical101", secondY, "<Y>-1.000000e+003 </Y>", 0, ""},
        {"Practical101", feedX, "<FFX>5.000000e+200 </FFX>", 1, "action 1: the feed FFX inf is beyond 1000 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.with);
        const std::string stitch = replaced(factoryStitch(c.stitch), c.what, c.with, c.occurrence);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        const std::int32_t status = usptest::readImportDocument(stitch, packer());
        if (*c.fault == '\0') {
            EXPECT_EQ(status, SERI::kStreamGood) << trace.text();
            continue;
        }
        EXPECT_NE(status, SERI::kStreamGood);
        const std::string error = "USP/Error/Default> USP::CElementTreePacker: a stored combination cannot be used: ";
        const std::size_t at = trace.text().find(error);
        ASSERT_NE(at, std::string::npos) << trace.text();
        EXPECT_NE(trace.text().find(c.fault, at), std::string::npos) << trace.text();
    }
}

TEST_F(StoredValueLimits, StoredSettingsWithARepeatCountNoWalkCanUseAreDroppedAndTheLayerStaysAsItWas)
{
    constexpr std::int32_t kTemp = PARI::CParameter::eTemporaryLayer;
    const auto count = [] {
        return packer().getCombination()->getChild(0)->getChild(0)->getProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT);
    };
    ASSERT_EQ(usptest::readImportDocument(factoryStitch(kCountedStitch), packer()), SERI::kStreamGood);
    count()->setTempValue(2000000000);
    std::string settings;
    packer().packLayer(kTemp, settings);

    ASSERT_EQ(usptest::readImportDocument(factoryStitch(kCountedStitch), packer()), SERI::kStreamGood);
    count()->setTempValue(7);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(packer().unpackLayer(kTemp, settings));
    EXPECT_EQ(count()->getValue(kTemp, false)->getLong(), 7);
    const std::string error = "USP/Error/Default> USP::CElementTreePacker: stored settings cannot be used: ";
    EXPECT_NE(trace.text().find(error + kCountedSegmentPath + "SEW_SEGMENT_REPEAT_COUNT 2000000000 is above 9999"),
              std::string::npos)
        << trace.text();
}

TEST_F(StoredValueLimits, ARepeatCountChangeNoWalkCanUseIsRefusedAndTheCountInForceStays)
{
    ASSERT_NO_FATAL_FAILURE(loadCountedStitch());
    ASSERT_TRUE(processor()->setControlLinkValue(countOf(5), true, true, false, PARI::CParameter::eTemporaryLayer));
    EXPECT_EQ(segmentCount()->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 5);
    struct Case {
        std::int32_t count;
        const char* fault;
    };
    const Case cases[] = {{2000000000, "SEW_SEGMENT_REPEAT_COUNT 2000000000 is above 9999"},
                          {-1, "SEW_SEGMENT_REPEAT_COUNT -1 is negative"},
                          {-2147483647 - 1, "SEW_SEGMENT_REPEAT_COUNT -2147483648 is negative"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_FALSE(
            processor()->setControlLinkValue(countOf(c.count), true, true, false, PARI::CParameter::eTemporaryLayer));
        EXPECT_FALSE(processor()->setControlLinkValue(countOf(c.count), 0, 0, -1, true, true, false,
                                                      PARI::CParameter::eTemporaryLayer));
        EXPECT_EQ(segmentCount()->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 5);
        const std::string error = std::string("USP/Error/Default> CProcessor::setControlLinkValue(): the value is "
                                              "refused and the one in force stays: ") +
                                  kCountedSegmentPath;
        EXPECT_NE(trace.text().find(error + c.fault), std::string::npos) << trace.text();
    }
}

TEST_F(StoredValueLimits, AVisualSnapshotStopsAtItsBoundOfStitchesWhateverCountItMeets)
{
    ASSERT_NO_FATAL_FAILURE(loadCountedStitch());
    // A count that no check let in: one that only a fault inside the machine could set.
    segmentCount()->setTempValue(2000000000);
    MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    bool inRange = true;
    ASSERT_TRUE(
        processor()->getVisualStitchSnapshot(-1, -1, stitches.get(), PARI::ParameterConstPtr(), &inRange, 0, 0));
    std::size_t count = 0;
    MSBI::CSewCombinationStitches::PatternIterator patterns = 0;
    MSBI::CSewCombinationStitches::PatternPtr pattern;
    while (stitches->getNextPattern(patterns, pattern)) {
        MSBI::CSewPatternStitches::SegmentIterator segments = 0;
        MSBI::CSewPatternStitches::SegmentPtr segment;
        while (!pattern.isNull() && pattern->getNextSegment(segments, segment)) {
            MSBI::CSewSegmentStitches::StitchIterator at = 0;
            while (!segment.isNull() && segment->getNextStitch(at) != nullptr) {
                ++count;
            }
        }
    }
    EXPECT_GT(count, 0u);
    EXPECT_LE(count, static_cast<std::size_t>(USP::walkbounds::kMaxSnapshotStitches));
    EXPECT_NE(trace.text().find("USP/Error/Default> CProcessor::getVisualStitchSnapshot()   the snapshot of Satin "
                                "taper stops at its bound of stitches"),
              std::string::npos);
}

} // namespace
