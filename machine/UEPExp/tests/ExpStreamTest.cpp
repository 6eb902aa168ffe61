// EXP streams read into designs and written back, and the colour information of their stop
// layers, including streams and colour information from outside that do not fit the format.
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CExpWriter.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "framework/BTI/CByteArray.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using UEPExp::CDesign;
using UEPExp::CStopLayer;

// The ways bytes reach the reader: a buffer that it walks in place, a source that it can only
// read from, and a streamer of memory (walked in place as well).
enum class Through { view, reads, streamer };

// Wraps the buffer as a member rather than deriving from it, so the reader is handed nothing but
// the two calls of IExpByteSource and cannot reach the bytes in place.
class CReadOnlySource : public UEPExp::IExpByteSource {
public:
    explicit CReadOnlySource(const Bytes& bytes) : m_buffer(bytes) {}
    bool hasMoreData() override { return m_buffer.hasMoreData(); }
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t count) override
    {
        return m_buffer.readBytes(buffer, count);
    }

private:
    UEPExp::CExpByteBuffer m_buffer;
};

// Owns a design read from bytes with the designs its stream chained after it.
struct ReadDesigns {
    // The member initialisers further down have already run when this body starts, so first is a
    // fresh design that all three ways fill. Each branch keeps its source alive until taken has
    // been worked out.
    explicit ReadDesigns(const Bytes& bytes, Through through = Through::view)
    {
        // Drains what the reading left over. The count is exact as long as no more than 64 bytes
        // are left, which holds for the short streams whose taken is compared: with the six bytes
        // 01 01 80 81 05 05, two are drained and taken is 4.
        std::uint8_t rest[64];
        if (through == Through::streamer) {
            SERI::CBinaryBufferReader reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
            SERI::CByteStream2Obj streamer(&reader, nullptr);
            streamer.readObject(*first);
            taken = static_cast<std::size_t>(reader.getCurrentPos());
        } else if (through == Through::reads) {
            CReadOnlySource source(bytes);
            first->readExp(source);
            taken = bytes.size() - static_cast<std::size_t>(source.readBytes(rest, sizeof rest));
        } else {
            UEPExp::CExpByteBuffer source(bytes);
            first->readExp(source);
            taken = bytes.size() - static_cast<std::size_t>(source.readBytes(rest, sizeof rest));
        }
    }
    // Frees the chained designs, which the reading allocated and nobody else owns. The next
    // pointer is fetched before its design is deleted; the head is not touched here, as its
    // unique_ptr frees it afterwards.
    ~ReadDesigns()
    {
        CDesign* design = first->next;
        while (design != nullptr) {
            CDesign* following = design->next;
            delete design;
            design = following;
        }
    }
    // "| " between layers, "|| " between designs.
    std::string describe() const
    {
        std::string text;
        for (CDesign* design = first.get(); design != nullptr; design = design->next) {
            for (CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
                if (!text.empty()) {
                    // The separator goes in front of a layer and depends on whether that layer
                    // opens its design. A design without layers therefore adds neither text nor a
                    // separator.
                    text += layer == design->firstLayer ? " || " : " | ";
                }
                text += ueptest::describe(*layer);
            }
        }
        return text;
    }
    // Hands over the head of the chain; the writer follows next itself and puts the design
    // separators between the designs.
    Bytes write() const
    {
        Bytes out;
        UEPExp::CExpWriter::write(first.get(), out);
        return out;
    }

    std::unique_ptr<CDesign> first = std::make_unique<CDesign>();
    // The bytes the reading took from its source.
    std::size_t taken = 0;
};

// Every stream is read in all three ways and must give the same points. In the expected text a
// point is "x,y", followed by f and its function number where it has one, and by * on the
// coordinates that splitting or bridging added. Positions add up: a jump of (5,0) and a stitch of
// (10,10) end at 15,10.
TEST(ExpStream, ReadsRecordsEscapesAndDesignSeparators)
{
    struct Case {
        const char* name;
        Bytes stream;
        const char* designs;
        // A fragment that the trace must contain, or nullptr where the trace must stay empty.
        const char* warning;
    };
    // The long jumps show how moves are halved until each step fits a record of at most 127 units.
    // Bytes 01 FF are 256 - 1 = 255: the first half is 127, and the remaining 128 is still too
    // long, so it becomes 64 and 64. A move of -256 becomes four steps of -64.
    const std::vector<Case> cases = {
        {"a jump first", {0x80, 0x02, 0x05, 0x00, 0x0A, 0x0A, 0x80, 0x81}, "0,0f1 5,0f1 15,10", nullptr},
        {"design separator mid-stream",
         {0x0A, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00, 0x05, 0x05, 0x80, 0x81},
         "0,0 10,0 || 10,0 15,5",
         nullptr},
        {"trim without a move",
         {0x01, 0x01, 0x80, 0x80, 0x07, 0x00, 0x02, 0x02, 0x80, 0x81},
         "0,0 1,1 1,1f4 3,3",
         nullptr},
        {"trim right at the start is ignored", {0x80, 0x80, 0x07, 0x00, 0x01, 0x01, 0x80, 0x10}, "0,0 1,1", nullptr},
        {"special point",
         {0x01, 0x01, 0x80, 0x80, 0x20, 0x00, 0x80, 0x80, 0x33, 0x00, 0x80, 0x81},
         "0,0 1,1 1,1f6",
         nullptr},
        {"long jump with a signed low byte, split",
         {0x80, 0x82, 0x01, 0xFF, 0x00, 0x10, 0x80, 0x81},
         "0,0 127,8f1* 191,12f1* 255,16f1",
         nullptr},
        {"negative long jump",
         {0x80, 0x82, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x81},
         "0,0 -64,0f1* -128,0f1* -192,0f1* -256,0f1",
         nullptr},
        {"colour changes",
         {0x80, 0x05, 0x03, 0x04, 0x01, 0x01, 0x80, 0x01, 0x01, 0x01, 0x80, 0x81},
         "0,0 | 0,0f1* 3,4f1 4,5 | 4,5f1* 5,6f1",
         nullptr}, // every block starts where the last ended
        {"unknown escape",
         {0x01, 0x00, 0x80, 0x33, 0x01, 0x00, 0x80, 0x81},
         "0,0 1,0 2,0",
         "Unknown Token in EXP-Stream"},
        {"no end token: the last record counts", {0x01, 0x01, 0x02, 0x02}, "0,0 1,1 3,3", nullptr},
        {"odd byte count", {0x01, 0x01, 0x02}, "0,0 1,1", "ends within a record"},
        {"cut long jump", {0x01, 0x01, 0x80, 0x82, 0x01, 0x00}, "0,0 1,1", "ends within a long jump"},
        {"empty", {}, "0,0", nullptr},
        {"records after the end", {0x01, 0x01, 0x80, 0x81, 0x05, 0x05}, "0,0 1,1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t taken = 0;
        // The view has to come first: it sets the byte count with which the other two ways are
        // compared.
        for (const Through through : {Through::view, Through::reads, Through::streamer}) {
            SCOPED_TRACE(static_cast<int>(through));
            // Begun before the reading and anew for each way, so that a warning is caught and
            // cannot count for the next run.
            kvdtest::TraceCapture traces(kvdtest::TraceController::console);
            ReadDesigns read(c.stream, through);
            EXPECT_EQ(read.describe(), c.designs);
            // Each way takes the same bytes: the reading ends where the design does.
            if (through == Through::view) {
                taken = read.taken;
            } else {
                EXPECT_EQ(read.taken, taken);
            }
            // A streamer hands no part of a record it cannot fill.
            if (through == Through::streamer && c.warning != nullptr &&
                std::string(c.warning) == "ends within a record") {
                // Leaves out just the check of the trace; the points and the byte count have been
                // compared by now.
                continue;
            }
            if (c.warning != nullptr) {
                EXPECT_NE(traces.text().find(c.warning), std::string::npos) << traces.text();
            } else {
                EXPECT_EQ(traces.text(), "");
            }
        }
    }
}

TEST(ExpStream, RefusesMovesBeyondTheDesignArea)
{
    Bytes stream;
    // Each jump is 127 * 256 - 1 = 32511 units to the right, so 516 of them reach 16775676 and the
    // next would reach 16808187. The last four of the 520 are refused.
    for (int i = 0; i < 520; ++i) {
        stream.insert(stream.end(), {0x80, 0x82, 0x7F, 0xFF, 0x00, 0x00});
    }
    // After the refusals come a jump of -128 * 256 = -32768 in y and a stitch of 1 in x. They show
    // that a refused move leaves the position where it was and that the reading goes on.
    stream.insert(stream.end(), {0x80, 0x82, 0x00, 0x00, 0x80, 0x00, 0x01, 0x00, 0x80, 0x81});
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    // The stream alone: a whole read refuses a design that wide (ReadsOnlyDesignsAHoopHolds).
    UEPExp::CExpByteBuffer source(stream);
    CDesign design;
    std::int32_t x = 0;
    std::int32_t y = 0;
    design.readStream(source, x, y);
    const UEPExp::CStitchCoord* last = UEPExp::CStitchIterator(&design).getLastStitch();
    ASSERT_NE(last, nullptr);
    // Compared without a tolerance: 16775677 lies below 2^24, up to which a float holds each whole
    // number exactly.
    EXPECT_EQ(last->x, 516.0F * 32511 + 1) << "the 517th long jump (0x7F 0xFF: 32511) and those after it are refused";
    EXPECT_EQ(last->y, -32768.0F) << "a move back into the area is taken";
    EXPECT_NE(traces.text().find("EXP-Stream: move to (16808187, 0) beyond the design area refused"), std::string::npos)
        << traces.text().substr(0, 300);
}

// A long jump of (dx, dy): the escape, then each step as a high byte times 256 plus a signed low
// byte.
void appendLongJump(Bytes& stream, int dx, int dy)
{
    // The low byte is read back as signed, so the high byte has to make up for it. For 4000
    // (0x0FA0) the low byte 0xA0 counts as -96 and the high byte becomes (4000 + 96) / 256 = 16;
    // with the plain high byte 15 the jump would read as 3744.
    const auto low = [](int value) { return static_cast<std::int8_t>(value & 0xFF); };
    const auto high = [&low](int value) { return static_cast<std::uint8_t>(((value - low(value)) / 256) & 0xFF); };
    stream.insert(stream.end(), {0x80, 0x82, high(dx), static_cast<std::uint8_t>(low(dx)), high(dy),
                                 static_cast<std::uint8_t>(low(dy))});
}

// Two bounds are tested on both sides: an extent of 4000 units and 1 500 000 coordinates. A
// refused design stays in the chain without stop layers, which is how the test tells it from one
// that was read.
TEST(ExpStream, ReadsOnlyDesignsAHoopHolds)
{
    struct Case {
        const char* name;
        Bytes stream;
        // For each design of the chain: whether it was read with its stitches.
        std::vector<bool> read;
        // The start of the error message, or nullptr where nothing may be traced.
        const char* error;
    };
    Bytes farJumps;
    // 500 * 32511 plus the last stitch is 16255501. That stays within the area in which single
    // moves are taken, so it is the extent of the whole design that gets it refused.
    for (int i = 0; i < 500; ++i) {
        appendLongJump(farJumps, 32511, 32511);
    }
    farJumps.insert(farJumps.end(), {0x01, 0x01, 0x80, 0x81});
    Bytes hoopWide;
    appendLongJump(hoopWide, 4000, 0);
    appendLongJump(hoopWide, 0, -4000);
    Bytes tooWide;
    appendLongJump(tooWide, 4001, 0);
    // Within the hoop, but 50 000 jumps across it, each split into 32 steps.
    Bytes manySteps;
    // Halving 3900 five times gives 32 steps of about 122 units, while 16 steps of about 244 would
    // not fit a record. 50 000 jumps of 32 steps are 1 600 000 coordinates.
    for (int i = 0; i < 25000; ++i) {
        appendLongJump(manySteps, 3900, 0);
        appendLongJump(manySteps, -3900, 0);
    }
    // The most coordinates a design may have, and one more: 46 874 jumps across the hoop of 32
    // steps each after the first coordinate, a colour change that moves (its jump and the bridge
    // to it), then plain stitches.
    auto manyCoordinates = [](int stitches) {
        // The sum: 46874 * 32 = 1499968 steps, one first coordinate and two for the colour change
        // make 1499971. With 29 stitches that is exactly 1500000, with 30 it is one too many.
        Bytes stream;
        for (int i = 0; i < 46874; ++i) {
            // The direction alternates so that x stays between 0 and 3900. With an even number of
            // jumps it ends at 0, and the moves after them stay within the hoop as well.
            appendLongJump(stream, i % 2 == 0 ? 3900 : -3900, 0);
        }
        stream.insert(stream.end(), {0x80, 0x01, 100, 0x00});
        for (int i = 0; i < stitches; ++i) {
            stream.insert(stream.end(), {0x01, 0x00});
        }
        return stream;
    };
    // Plain stitches back and forth, far more than the bound: a 4 MB stream.
    Bytes manyStitches;
    // Each round is a stitch of +5 and one of -5 (0xFB), so the design is just 5 units wide and
    // its 2 000 000 stitches alone get it refused.
    for (int i = 0; i < 1000000; ++i) {
        manyStitches.insert(manyStitches.end(), {0x05, 0x00, 0xFB, 0x00});
    }
    // Two designs of one stream that meet and are 4001 wide together.
    Bytes twoDesigns;
    // The designs are 2000 and 2001 units wide, each within the bound. The second starts at 2000,
    // where the first ended, and reaches 4001, so the extent is measured over the chain: the first
    // design keeps its stitches and the second is refused.
    appendLongJump(twoDesigns, 2000, 0);
    twoDesigns.insert(twoDesigns.end(), {0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00});
    appendLongJump(twoDesigns, 2001, 0);
    const Case cases[] = {
        {"500 far jumps (3 KB)", farJumps, {false}, "design refused: its extent of 16255501 x 16255501 units"},
        {"as wide and high as the largest hoop", hoopWide, {true}, nullptr},
        {"a unit wider", tooWide, {false}, "design refused: its extent of 4001 x 0 units exceeds the largest hoop"},
        // The reading ends at the first coordinate past the bound.
        {"1 600 000 steps", manySteps, {false}, "design refused: its moves split into 1500001 coordinates"},
        {"2 000 000 stitches", manyStitches, {false}, "design refused: its moves split into 1500001 coordinates"},
        {"1 500 000 coordinates", manyCoordinates(29), {true}, nullptr},
        {"1 500 001 coordinates",
         manyCoordinates(30),
         {false},
         "design refused: its moves split into 1500001 coordinates"},
        {"two designs together", twoDesigns, {true, false}, "design refused: its extent of 4001 x 0 units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        ReadDesigns read(c.stream);
        std::vector<bool> stitched;
        for (CDesign* design = read.first.get(); design != nullptr; design = design->next) {
            // One entry per design, so the comparison checks the length of the chain too.
            stitched.push_back(design->firstLayer != nullptr);
        }
        // The description is built only when the comparison fails, and cut short because a design
        // here can have 1 500 000 coordinates.
        EXPECT_EQ(stitched, c.read) << read.describe().substr(0, 100);
        if (c.error != nullptr) {
            // The prefix is part of the search, so the refusal has to be traced as an error and
            // not at a lower level.
            EXPECT_NE(traces.text().find(std::string("UEPExp/Error/Default> ") + c.error), std::string::npos)
                << traces.text().substr(0, 300);
        } else {
            EXPECT_EQ(traces.text(), "");
        }
    }
}

TEST(ExpStream, ReadsAndWritesThroughStreamers)
{
    const Bytes stream = {0x0A, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00, 0x05, 0x05, 0x80, 0x81};
    SERI::CBinaryBufferReader bytes(stream.data(), static_cast<std::int32_t>(stream.size()));
    SERI::CByteStream2Obj streamer(&bytes, nullptr);
    CDesign design;
    streamer.readObject(design);
    ASSERT_NE(design.next, nullptr);
    // Takes over the chained design, which the reading allocated. The head lives on the stack and
    // is unlinked at once, so that the unique_ptr is the one owner.
    std::unique_ptr<CDesign> second(design.next);
    design.next = nullptr;
    EXPECT_EQ(ueptest::describe(*design.firstLayer), "0,0 10,0");
    EXPECT_EQ(ueptest::describe(*second->firstLayer), "10,0 15,5");
    // The cast selects the getName of the serialisation interface; called on the design itself,
    // the name is the design's own, which is not set by reading.
    EXPECT_STREQ(static_cast<const SERI::ISerializable&>(design).getName(), "CDesign");
    EXPECT_EQ(design.getName(), nullptr) << "the serialisable name is no design name";

    // Linked again just for the writing, as the writer finds the second design through next, and
    // unlinked afterwards.
    design.next = second.get();
    std::string written;
    {
        // The inner block ends the streamer and the writer before the string they fill is
        // compared.
        SERI::CBinaryBufferWriter writer(written);
        SERI::CObj2ByteStream out(&writer, nullptr);
        UEPExp::CExpWriter::write(&design, out);
    }
    design.next = nullptr;
    EXPECT_EQ(Bytes(written.begin(), written.end()), stream);

    // Without its end token the stream ends where the streamer's bytes end.
    const Bytes cut = {0x01, 0x01, 0x02, 0x02, 0x03};
    SERI::CBinaryBufferReader cutBytes(cut.data(), static_cast<std::int32_t>(cut.size()));
    SERI::CByteStream2Obj cutStreamer(&cutBytes, nullptr);
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    CDesign shortDesign;
    cutStreamer.readObject(shortDesign);
    EXPECT_EQ(ueptest::describe(*shortDesign.firstLayer), "0,0 1,1 3,3");
}

TEST(ExpStream, DerivesColoursOverStopRecords)
{
    // Two stop records make three layers. The one before the first stop holds no more than the
    // starting point, yet it takes a colour of its own.
    ReadDesigns read({0x80, 0x05, 0x03, 0x04, 0x80, 0x05, 0x00, 0x00, 0x80, 0x81});
    std::vector<std::vector<int>> colours;
    for (CStopLayer* layer = read.first->firstLayer; layer != nullptr; layer = layer->next) {
        colours.push_back({layer->red, layer->green, layer->blue});
    }
    EXPECT_EQ(colours, (std::vector<std::vector<int>>{{255, 30, 150}, {60, 120, 230}, {120, 210, 55}}));
}

TEST(ExpStream, WritesDesignsBackByteForByte)
{
    // These streams are already in the form the writer produces, with jumps of one record and
    // colour changes that do not move, so the bytes themselves can be compared.
    const std::vector<Bytes> streams = {
        {0x0A, 0x00, 0x80, 0x02, 0x05, 0x05, 0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07,
         0x00, 0x05, 0x05, 0x80, 0x01, 0x00, 0x00, 0x80, 0x02, 0x03, 0x03, 0x01, 0x01,
         0x80, 0x80, 0x07, 0x00, 0x80, 0x80, 0x20, 0x00, 0x81, 0x7F, 0x80, 0x81},
        {0x80, 0x02, 0x05, 0x00, 0x0A, 0x0A, 0x80, 0x81},
    };
    for (const Bytes& stream : streams) {
        ReadDesigns read(stream);
        EXPECT_EQ(read.write(), stream);
    }

    // A long jump comes back as jumps of one record each, and a colour change with a move as a
    // change in place and a jump: both read back as the same points.
    ReadDesigns moved({0x01, 0x01, 0x80, 0x82, 0x01, 0x2C, 0xFF, 0x00, 0x01, 0x01, 0x80, 0x03, 0x05, 0x06, 0x80, 0x81});
    const Bytes written = moved.write();
    // The last ten bytes show the colour change 80 03 05 06 taken apart: a change with a move of
    // 0,0, then a jump of 5,6, then the end token.
    EXPECT_EQ(Bytes(written.end() - 10, written.end()),
              (Bytes{0x80, 0x01, 0x00, 0x00, 0x80, 0x02, 0x05, 0x06, 0x80, 0x81}));
    ReadDesigns again(written);
    auto withoutActivity = [](std::string text) {
        // The marks differ by design of the format: steps that splitting added are written as
        // records of their own and come back as ordinary jumps. What is compared is the points and
        // their functions.
        std::erase(text, '*');
        return text;
    };
    EXPECT_EQ(withoutActivity(again.describe()), withoutActivity(moved.describe()));
    // The written form is stable: reading and writing it once more changes nothing.
    EXPECT_EQ(again.write(), written);
}

TEST(ExpStream, BridgesDesignsThatDoNotMeet)
{
    std::unique_ptr<CDesign> first(ueptest::makeDesign({{{0, 0}, {10, 0}}}));
    std::unique_ptr<CDesign> second(ueptest::makeDesign({{{30, -20}, {31, -20}}}));
    first->next = second.get();
    Bytes out;
    UEPExp::CExpWriter::write(first.get(), out);
    // Unlinked before the checks, so that the two designs, each owned by its unique_ptr, no longer
    // refer to each other when they are freed.
    first->next = nullptr;
    // Writing changes the design given: the second one gets a new first coordinate at 10,0, where
    // the first ended. The gap to 30,-20 is then the move 14 EC, which is 20 and -20.
    EXPECT_EQ(ueptest::describe(*second->firstLayer), "10,0f1* 30,-20 31,-20");
    EXPECT_EQ(out,
              (Bytes{0x0A, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00, 0x14, 0xEC, 0x01, 0x00, 0x80, 0x81}));
    ReadDesigns read(out);
    // The bridge went out as a plain stitch record, so the start at 10,0 comes back without the
    // jump function and the mark.
    EXPECT_EQ(read.describe(), "0,0 10,0 || 10,0 30,-20 31,-20");
    EXPECT_EQ(read.write(), out);
}

// A design of n layers with threads of its own.
std::unique_ptr<CDesign> layers(int n)
{
    // Each layer is a single coordinate at the origin, as these tests look at the threads and not
    // at the stitches.
    std::vector<ueptest::Layer> points(static_cast<std::size_t>(n), ueptest::Layer{{0, 0}});
    return std::unique_ptr<CDesign>(ueptest::makeDesign(points));
}

std::string threads(CDesign& design)
{
    std::string text;
    for (CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
        text += std::to_string(layer->red) + "/" + std::to_string(layer->green) + "/" + std::to_string(layer->blue) +
                " " + layer->brand + " " + layer->number + " " + layer->description + ";";
    }
    return text;
}

TEST(ColorInformation, RoundTripsThreadsOfAllLayers)
{
    std::unique_ptr<CDesign> source = layers(2);
    std::unique_ptr<CDesign> chained = layers(1);
    // Linked for the call alone; both designs keep their own unique_ptr, and next is cleared once
    // the information is built.
    source->next = chained.get();
    CStopLayer* a = source->firstLayer;
    a->setRed(1);
    a->setGreen(2);
    a->setBlue(3);
    a->setBrand("Isacord 40");
    a->setNumber("1234");
    a->setDescription("Poppy");
    chained->firstLayer->setBrand("Madeira");
    chained->firstLayer->setNumber("none");
    const Bytes info = UEPExp::CExpWriter::colorInformation(source.get());
    source->next = nullptr;
    // 16 bytes of header, 9 fixed bytes for each of three records, then brand and description with
    // a terminating zero each: "Isacord 40" takes 11 and "Poppy" 6, "Default" and "Madeira" take 8
    // each with 1 for an empty description. Together 78 bytes.
    ASSERT_EQ(info.size(), 16U + 9 * 3 + (11 + 6) + (8 + 1) + (8 + 1));
    // The header is four numbers of four bytes, high byte first. The third is the size less the
    // first 8 bytes, here 70, and the last counts the layers of all chained designs.
    EXPECT_EQ((Bytes{info.begin(), info.begin() + 16}),
              (Bytes{0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, static_cast<std::uint8_t>(info.size() - 8), 0, 0, 0, 3}));

    std::unique_ptr<CDesign> target = layers(2);
    std::unique_ptr<CDesign> targetChained = layers(1);
    target->next = targetChained.get();
    // Three bytes in front of the header, which the reading has to get past; the data of the other
    // tests begins with the header itself.
    Bytes withPrefix = {'i', 'n', 'f'};
    withPrefix.insert(withPrefix.end(), info.begin(), info.end());
    target->setupThreadDataFromINFData(withPrefix.data(), withPrefix.size());
    target->next = nullptr;
    // The thread number travels as a number and not as text: "1234" survives, whereas the "none"
    // of the chained design comes back as 0.
    EXPECT_EQ(threads(*target), "1/2/3 Isacord 40 1234 Poppy;0/0/0 Default 0 ;");
    EXPECT_EQ(threads(*targetChained), "0/0/0 Madeira 0 ;") << "layers count on into the chained designs";
}

TEST(ColorInformation, TravelsAsAByteArrayParameter)
{
    std::unique_ptr<CDesign> source = layers(1);
    source->firstLayer->setBrand("Isacord 40");
    MMU::CRcPtr<PARI::CParameter> parameter;
    UEPExp::CExpWriter::colorInformation(source.get(), parameter);
    ASSERT_FALSE(parameter.isNull());
    EXPECT_EQ(parameter->getId(), 79);
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
    ASSERT_TRUE(value->isByteArray());
    const BTI::CByteArray& bytes = value->getByteArray();
    EXPECT_EQ(Bytes(bytes.getData(), bytes.getData() + bytes.getSize()),
              UEPExp::CExpWriter::colorInformation(source.get()));

    // 140 layers of 499-character descriptions are more than a byte array holds.
    std::unique_ptr<CDesign> large = layers(140);
    const std::string description(499, 'd');
    for (CStopLayer* layer = large->firstLayer; layer != nullptr; layer = layer->next) {
        layer->setDescription(description.c_str());
    }
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    UEPExp::CExpWriter::colorInformation(large.get(), parameter);
    EXPECT_EQ(parameter->getId(), 79) << "the parameter given stays";
    EXPECT_NE(traces.text().find("EBY_DESIGN_COLOR_INFORMATION of 72396 bytes refused"), std::string::npos)
        << traces.text();
}

TEST(ColorInformation, RefusesDataThatDoesNotFit)
{
    std::unique_ptr<CDesign> source = layers(2);
    source->firstLayer->setBrand("Brand");
    source->firstLayer->setDescription("Text");
    const Bytes valid = UEPExp::CExpWriter::colorInformation(source.get());
    // Gives each case its own damaged copy, so that the edits do not add up and the valid data
    // stays as it is.
    auto changed = [&](auto edit) {
        Bytes data = valid;
        edit(data);
        return data;
    };
    struct Case {
        const char* name;
        Bytes data;
        const char* threads;
        const char* warning;
    };
    // 27 bytes are the least accepted: the header of 16 and one record of 11, which is 9 fixed
    // bytes and two terminating zeros. One byte less is refused outright.
    Bytes shortest(26, 0);
    Bytes empty(27, 0);
    empty[7] = 8;
    // The first record starts at byte 16 and d[17] is the low byte of its length, really 9 + 6 + 5
    // = 20. What was read before the fault stays: cut after 3 characters of the brand nothing is
    // set, cut after 2 of the description the brand "Brand" is already in place.
    const std::vector<Case> cases = {
        {"26 bytes", shortest, "", "invalid inf-data format!"},
        {"27 bytes without records", empty, "", nullptr},
        {"record length below 11", changed([](Bytes& d) { d[17] = 10; }), "", "record length 10"},
        {"second record beyond the data", changed([](Bytes& d) { d[17] = 200; }), "Brand", "beyond the data"},
        {"brand not terminated", changed([](Bytes& d) { d.resize(16 + 9 + 3); }), "", "unterminated brand"},
        {"description not terminated", changed([](Bytes& d) { d.resize(16 + 9 + 6 + 2); }), "Brand",
         "unterminated description"},
        {"more records announced than there are layers", changed([](Bytes& d) { d[15] = 2; }), "Brand", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDesign> target = layers(2);
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        target->setupThreadDataFromINFData(c.data.data(), c.data.size());
        // "Default" is the brand of a layer nobody has set, so it is turned into the empty text by
        // which the table says that nothing was taken over.
        EXPECT_EQ(std::string(target->firstLayer->brand == "Default" ? "" : target->firstLayer->brand), c.threads);
        if (c.warning != nullptr) {
            EXPECT_NE(traces.text().find(c.warning), std::string::npos) << traces.text();
        } else {
            EXPECT_EQ(traces.text(), "");
        }
    }
}

} // namespace
