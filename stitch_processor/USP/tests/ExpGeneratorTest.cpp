// The ".exp" image: raw steps become records (split, carried remainders, Y turned round), the
// control records, and the export walk over a combination's stitch data into the monochrome and
// the multi-colour image.
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/MSBI/ExpRecords.h"
#include "parameters/PARI/CReadParamSet.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/supply/CSwcExpGenerator.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/EditorTestSupport.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::int8_t>;

// As a signed byte this is -128; the step bytes expected in these tests stay within -127 to 127,
// so it can't be mistaken for one of them.
constexpr std::int8_t kEsc = static_cast<std::int8_t>(0x80);
constexpr std::int8_t kEndCode = static_cast<std::int8_t>(0x81);

// Steps are in hundredths of a record unit: 12700 raw makes the byte 127, the largest step.
struct RawStep {
    std::int32_t dx;
    std::int32_t dy;
    bool jump = false;
};

TEST(CSwcExpGenerator, RawStepsBecomeRecordsWithTheirRemaindersCarried)
{
    struct Case {
        const char* name;
        std::vector<RawStep> steps;
        Bytes bytes;
    };
    // 12701 needs two pieces of 6350: the first writes 63 and carries 50, the second then has 6400
    // and writes 64. 30001 needs three of 10000, and the 1 left by the division is in none of
    // them. In the Y case 150 becomes -150, writes -1 and carries -50, which the turned -50
    // cancels to 0. With {100, 30000} the Y axis asks for three pieces, so X is cut to 33 each and
    // its bytes stay 0.
    const Case cases[] = {
        {"a step three times the largest is split, its last raw unit lost", {{30001, 0}}, {100, 0, 100, 0, 100, 0}},
        {"exactly the largest step stays whole", {{12700, 0}}, {127, 0}},
        {"one over the largest gives two halves", {{12701, 0}}, {63, 0, 64, 0}},
        {"half units are carried into the next step", {{50, 0}, {50, 0}}, {0, 0, 1, 0}},
        {"Y is turned round and its rest keeps the sign", {{0, 150}, {0, -50}}, {0, -1, 0, 0}},
        {"a negative double step splits evenly", {{-25400, 0}}, {-127, 0, -127, 0}},
        {"the longer axis decides the pieces of both", {{100, 30000}}, {0, -100, 0, -100, 0, -100}},
        {"a jump opens each piece with its code", {{0, -13000, true}}, {kEsc, 2, 0, 65, kEsc, 2, 0, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The carried remainders live in the generator, so each case needs its own.
        USP::CSwcExpGenerator generator;
        for (const RawStep& step : c.steps) {
            step.jump ? generator.addJump(step.dx, step.dy) : generator.addStitch(step.dx, step.dy);
        }
        EXPECT_EQ(generator.getBuffer(), c.bytes);
    }
}

TEST(CSwcExpGenerator, ControlRecordsTitlesAndTheWrittenImage)
{
    USP::CSwcExpGenerator generator;
    generator.addStitch(50, 0);
    generator.clear();
    generator.addStitch(50, 0); // the 50 left over before clear still counts
    generator.addColourChange();
    generator.addEnd();
    // The first pair is the stitch, 50 carried plus 50 new making 1. The colour change takes the
    // next six bytes and the end the last two.
    const Bytes expected = {1, 0, kEsc, 1, 0, 0, 0, 0, kEsc, kEndCode};
    EXPECT_EQ(generator.getBuffer(), expected);

    std::string written;
    SERI::CBinaryBufferWriter typed(written);
    SERI::CObj2ByteStream streamer(&typed, nullptr);
    generator.writeTo(streamer);
    typed.flush();
    EXPECT_EQ(written, std::string(expected.begin(), expected.end())) << "the bytes and nothing else";

    std::string title;
    USP::CSwcExpGenerator::getMonochromeTitle(title);
    EXPECT_EQ(title, "Sew-Stitch-Monochrome");
    USP::CSwcExpGenerator::getMultiColourTitle(title);
    EXPECT_EQ(title, "Sew-Stitch-Multi-Color");
    EXPECT_STREQ(generator.getName(), "CSwcExpGenerator");
}

// A stitch of the stitch data: raw step and skip mark.
struct DataStitch {
    std::int32_t x;
    std::int32_t y;
    bool skip = false;
};

struct DataSegment {
    std::vector<DataStitch> stitches;
    std::uint16_t repeats = 1;
};

// The type reaches the stitch data as SEW_PATTERN_TYPE; the tests below use 4 for an ordinary
// pattern and 44 for a connecting stitch.
struct DataPattern {
    std::vector<DataSegment> segments;
    std::int32_t type = 4;
};

// The export over the stitch data the callback hands out; SEW_GENERATE_EXP delivered as 2.
class ExpExport : public ::testing::Test {
protected:
    ExpExport()
    {
        usptest::publishParameter(423, PARI::VariantPtr(new PARI::CVariant(std::int32_t{2})));
        callback.stitches = MMU::CRcPtr<MSBI::CSewCombinationStitches>(new MSBI::CSewCombinationStitches);
        callback.stitches->setName("C_Tulip");
    }
    ~ExpExport() override
    {
        // The published parameter is not tied to the fixture, so it goes back to 0, the mode in
        // which an export writes nothing.
        usptest::publishParameter(423, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})));
        USP::CUspManager::destroyInstance();
    }

    void add(const DataPattern& data)
    {
        PARI::CReadParamSet parameters;
        parameters.addParameter(usptest::makeParameter(USP::ParamId::SEW_PATTERN_TYPE, data.type));
        auto pattern = callback.stitches->addPattern(0, 1, parameters, "P");
        std::uint16_t index = 0;
        for (const DataSegment& segmentData : data.segments) {
            auto segment = pattern->addSegment(index++, segmentData.repeats, "S");
            for (const DataStitch& stitch : segmentData.stitches) {
                segment->addStitch(stitch.x, stitch.y, 0, 0, stitch.skip, true);
            }
        }
    }

    void exportNow() { USP::CSwcExpGenerator::saveExpFiles(&monochrome, &multiColour, false, &callback); }

    usptest::EditorUserCB callback;
    USP::CSwcExpGenerator monochrome;
    USP::CSwcExpGenerator multiColour;
};

TEST_F(ExpExport, WithoutStitchesTheStartPositionIsTheOneStitch)
{
    callback.stitches->setStartPosition(250, -300);
    exportNow();
    EXPECT_TRUE(callback.askedForExport);
    // 250 gives 2 and its rest of 50 is not written; -300 is turned round and gives 3.
    const Bytes expected = {2, 3, kEsc, kEndCode};
    EXPECT_EQ(monochrome.getBuffer(), expected);
    EXPECT_EQ(multiColour.getBuffer(), expected);
}

TEST_F(ExpExport, EachRecordCarriesTheStepBeforeItAndSegmentsChangeColour)
{
    callback.stitches->setStartPosition(700, 700); // dropped: the first record is (0, 0)
    add({{{{{100, 0}, {200, 100}, {300, -200}}}, {{{1000, 0}, {400, 500}}}}});
    exportNow();
    // Segment 1's first step (1000, 0) joins the last step of segment 0; the end adds the first
    // step of the last segment pass to its pending step.
    const Bytes walked = {0, 0, 2, -1, 13, 2};
    // The step (200, 100) gives 2, -1. Then (300, -200) and (1000, 0) add up to (1300, -200),
    // which gives 13, 2. The very first step (100, 0) is in no record. At the end (400, 500) plus
    // (1000, 0) makes 14, -5.
    Bytes mono = walked;
    mono.insert(mono.end(), {14, -5, kEsc, kEndCode});
    Bytes multi = walked;
    // The colour change follows the joined record 13, 2, so that record still belongs to the first
    // segment's colour; the monochrome image has no mark there.
    multi.insert(multi.end(), {kEsc, 1, 0, 0, 0, 0, 14, -5, kEsc, kEndCode});
    EXPECT_EQ(monochrome.getBuffer(), mono);
    EXPECT_EQ(multiColour.getBuffer(), multi);
}

TEST_F(ExpExport, SkipStitchesAndConnectingStitchesBecomeJumps)
{
    // The record that carries a skip stitch's step is a jump, unless the skip stitch is the last
    // of its pass.
    add({{{{{0, 0}, {100, 0, true}, {200, 0}, {300, 0, true}}}}});
    exportNow();
    // The skip step of 100 turns the record 1, 0 into a jump. The skip step of 300 is the last of
    // its pass, so it joins the first step (0, 0) and is written as the plain record 3, 0.
    const Bytes expected = {0, 0, kEsc, 2, 1, 0, 2, 0, 3, 0, kEsc, kEndCode};
    EXPECT_EQ(monochrome.getBuffer(), expected);
}

TEST_F(ExpExport, ALastConnectingStitchEndsTheLastPassAndIsJumpedInEarlierOnes)
{
    USP::ElementPtr tree = usptest::makeUniformTree(1, 1, 2);
    // The export takes the number of combination passes from the processor, not from the stitch
    // data, so a combination with this count has to be set, processed and rewound first.
    usptest::setProperty(*tree, USP::ParamId::SEW_COMBINATION_REPEAT_COUNT, std::int32_t{2});
    auto* processor = static_cast<USP::CProcessor*>(USP::CUspManager::instance()->getProcessor());
    ASSERT_TRUE(processor->setCombination(tree));
    ASSERT_TRUE(processor->process(false));
    ASSERT_TRUE(processor->rewind(0, -1, -1));
    PARI::ParameterConstPtr repeats;
    processor->getControlInput(repeats, USP::ParamId::SEW_COMBINATION_REPEAT_COUNT);
    ASSERT_FALSE(repeats.isNull()) << "the combination's repeat count reaches the export";

    add({{{{{0, 0}, {100, 0}}}}});
    // The pending 100 of pattern 0 and the connection's first 500 make the jump 6, 0. The
    // connection's last 600 then goes into the first record of pass 2, and the closing record is
    // 100 plus that pass's first step of 0, which is 1, 0.
    add({{{{{500, 0}, {600, 0}}}}, 44});
    exportNow();
    // Pass 1: pattern 0, then the connection as a jump; pass 2: pattern 0 only, its first record
    // carrying the connection's last step.
    const Bytes expected = {0, 0, kEsc, 2, 6, 0, 6, 0, 1, 0, kEsc, kEndCode};
    EXPECT_EQ(monochrome.getBuffer(), expected);
}

TEST_F(ExpExport, RepeatCountsThatWouldWriteTooManyRecordsWriteNothing)
{
    // 9999 passes of a segment of 20 stitches: about 190 000 records, over the bound of 100 000.
    DataSegment segment;
    for (int i = 0; i < 20; ++i) {
        segment.stitches.push_back({100, 0});
    }
    segment.repeats = 9999;
    add({{segment}});
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    exportNow();
    EXPECT_TRUE(monochrome.getBuffer().empty());
    EXPECT_TRUE(multiColour.getBuffer().empty());
    // No error handler is registered here, so the report ends up in the console trace, where the
    // test can find it.
    EXPECT_NE(traces.text().find("USP/Error/Default> CSwcExpGenerator: the stitch C_Tulip: its repeat counts"),
              std::string::npos)
        << traces.text();

    // Within the bound the same segment is written whole: 4999 passes of 19 records and the end.
    callback.stitches = MMU::CRcPtr<MSBI::CSewCombinationStitches>(new MSBI::CSewCombinationStitches);
    segment.repeats = 4999;
    add({{segment}});
    exportNow();
    // 4999 * 19 + 1 is 94982 records, just within the bound; at two bytes each plus two for the
    // end, the image has 189966 bytes.
    EXPECT_EQ(monochrome.getBuffer().size(), (4999u * 19u + 1u) * 2u + 2u);
}

TEST_F(ExpExport, NothingIsWrittenWithoutAModeOrStitchData)
{
    // Puts one record into the image beforehand, so that an export that returns at once can be
    // told from one that empties the image first.
    monochrome.addStitch(100, 0);
    usptest::publishParameter(423, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})));
    exportNow();
    EXPECT_EQ(monochrome.getBuffer(), Bytes({1, 0})) << "mode 0: not even emptied";

    usptest::publishParameter(423, PARI::VariantPtr(new PARI::CVariant(std::int32_t{1})));
    callback.stitches = MMU::CRcPtr<MSBI::CSewCombinationStitches>();
    exportNow();
    EXPECT_TRUE(monochrome.getBuffer().empty()) << "emptied, then nothing to walk";
    EXPECT_TRUE(multiColour.getBuffer().empty());
}

} // namespace
