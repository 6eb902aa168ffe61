// DST files read into designs: the moves and kinds of the records, where reading ends, short and
// cut files, colours, memory running out, and the way out again as an EXP stream.
#include "machine/UEPExp/CDSTDesign.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CExpWriter.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CByteStream2Obj.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using DstBytes = std::vector<std::uint8_t>;
using UEPExp::CDSTDesign;

constexpr std::size_t kDstHeader = 512;

// A DST file: a header of spaces, then the records.
DstBytes dstFile(const DstBytes& records)
{
    DstBytes file(kDstHeader, ' ');
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

// The bytes of its own buffer, counting how many it handed out: read only, or with its bytes
// walked in place (those passed count as handed out).
class CountingDstSource : public UEPExp::IExpByteSource {
public:
    explicit CountingDstSource(DstBytes bytes, bool inPlace = false)
        : m_bytes(std::move(bytes)), m_buffer(m_bytes), m_inPlace(inPlace)
    {
    }
    bool hasMoreData() override { return m_buffer.hasMoreData(); }
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t count) override
    {
        const std::int32_t read = m_buffer.readBytes(buffer, count);
        handedOut += static_cast<std::size_t>(read);
        return read;
    }
    const std::uint8_t* view(std::size_t& size) override
    {
        size = 0;
        return m_inPlace ? m_buffer.view(size) : nullptr;
    }
    void skip(std::size_t count) override
    {
        m_buffer.skip(count);
        handedOut += count;
    }

    std::size_t handedOut = 0;

private:
    DstBytes m_bytes;
    UEPExp::CExpByteBuffer m_buffer;
    bool m_inPlace;
};

// Layers joined by " | ".
std::string describeLayers(const UEPExp::CDesign& design)
{
    std::string text;
    for (const UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
        text += (layer == design.firstLayer ? "" : " | ") + ueptest::describe(*layer);
    }
    return text;
}

// The coordinates of each layer after the design's start point (which a DST file makes a jump and
// an EXP stream a stitch), as positions with their functions.
std::vector<std::vector<std::string>> pointsAfterStart(const UEPExp::CDesign& design)
{
    std::vector<std::vector<std::string>> layers;
    for (const UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
        layers.emplace_back();
        for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
            if (c != design.firstLayer->first) {
                layers.back().push_back(std::to_string(c->x) + "," + std::to_string(c->y) + "f" +
                                        std::to_string(c->getFunction()));
            }
        }
    }
    return layers;
}

TEST(DstDesign, ReadsRecordKindsAndStopsAtTheEndRecord)
{
    struct Case {
        const char* name;
        DstBytes records;
        const char* layers;
        std::size_t recordBytesRead;
    };
    const std::vector<Case> cases = {
        {"the end adds nothing", {0x00, 0x00, 0xF3}, "0,0f1", 3},
        {"stitch (1 - 3, +1)", {0x81, 0x02, 0x00}, "0,0f1 -2,1", 3},
        {"jump (+1, 0)", {0x01, 0x00, 0x83}, "0,0f1 1,0f1", 3},
        {"colour change without move", {0x00, 0x00, 0xC3}, "0,0f1 | 0,0f1", 3},
        {"colour change with end bits and x +1", {0x01, 0x00, 0xF3, 0x00, 0x00, 0xF3}, "0,0f1 | 1,0f1", 6},
        {"colour change with end bits and x +3", {0x00, 0x01, 0xF0}, "0,0f1 | 3,0f1", 3},
        {"colour change with end bits and y +1", {0x80, 0x00, 0xF0}, "0,0f1 | 0,1f1", 3},
        {"colour change with bit 5 only: y +81", {0x00, 0x00, 0xE3}, "0,0f1 | 0,81f1", 3},
        {"colour change with bit 4 only: y -81", {0x00, 0x00, 0xD3}, "0,0f1 | 0,-81f1", 3},
        {"end bits without colour: jump", {0x00, 0x00, 0xB3}, "0,0f1 0,0f1", 3},
        {"end bits without control: stitch", {0x00, 0x00, 0x73}, "0,0f1 0,0", 3},
        {"the end with x bits +81 -81", {0x00, 0x00, 0xFF}, "0,0f1", 3},
        {"bytes after the end are not read", {0x01, 0x00, 0x00, 0x00, 0x00, 0xF3, 0x01, 0x00, 0x00}, "0,0f1 1,0", 6},
        {"no end record", {0x01, 0x00, 0x00, 0x02, 0x00, 0x83}, "0,0f1 1,0 0,0f1", 6},
        {"a cut last record", {0x01, 0x00, 0x00, 0x04, 0x00}, "0,0f1 1,0", 5},
    };
    for (const Case& c : cases) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inPlace ? ", in place" : ", read"));
            CountingDstSource source(dstFile(c.records), inPlace);
            CDSTDesign design;
            std::int32_t x = 0;
            std::int32_t y = 0;
            kvdtest::TraceCapture traces(kvdtest::TraceController::console);
            EXPECT_EQ(design.readStream(source, x, y), nullptr);
            EXPECT_EQ(describeLayers(design), c.layers);
            EXPECT_EQ(source.handedOut, kDstHeader + c.recordBytesRead);
            EXPECT_EQ(traces.text(), "") << "every record is valid";
        }
    }
}

TEST(DstDesign, ShortFilesGiveTheStartPointOnly)
{
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{7}, std::size_t{100}, std::size_t{511}, kDstHeader, kDstHeader + 2}) {
        SCOPED_TRACE(size);
        // Records in the header's place would move if the header were not passed over.
        for (const bool inPlace : {false, true}) {
            CountingDstSource source(DstBytes(size, 0x01), inPlace);
            CDSTDesign design;
            std::int32_t x = 0;
            std::int32_t y = 0;
            EXPECT_EQ(design.readStream(source, x, y), nullptr);
            EXPECT_EQ(describeLayers(design), "0,0f1");
            EXPECT_EQ(source.handedOut, size) << (inPlace ? "in place" : "read");
        }
    }
}

// The moves of each bit, as the format lays them out: byte, bit, dx, dy.
struct DstBitMove {
    int byte;
    int bit;
    int dx;
    int dy;
};
const std::vector<DstBitMove> kDstBitMoves = {
    {0, 7, 0, 1},   {0, 6, 0, -1}, {0, 5, 0, 9},  {0, 4, 0, -9}, {0, 3, -9, 0}, {0, 2, 9, 0},
    {0, 1, -1, 0},  {0, 0, 1, 0},  {1, 7, 0, 3},  {1, 6, 0, -3}, {1, 5, 0, 27}, {1, 4, 0, -27},
    {1, 3, -27, 0}, {1, 2, 27, 0}, {1, 1, -3, 0}, {1, 0, 3, 0},  {2, 5, 0, 81}, {2, 4, 0, -81},
    {2, 3, -81, 0}, {2, 2, 81, 0}, {2, 1, 0, 0},  {2, 0, 0, 0},
};

// The record of a stitch by (dx, dy), each within -121 to 121: every value is a sum of the powers
// of three up to 81, each taken once with a sign or not at all.
DstBytes dstStitch(int dx, int dy)
{
    DstBytes record(3, 0);
    int rest[2] = {dx, dy};
    for (int axis = 0; axis < 2; ++axis) {
        for (int power = 1; power <= 81; power *= 3) {
            const int digit = ((rest[axis] % 3) + 4) % 3 - 1; // -1, 0 or 1
            rest[axis] = (rest[axis] - digit) / 3;
            for (const DstBitMove& move : kDstBitMoves) {
                const int moved = axis == 0 ? move.dx : move.dy;
                if (digit != 0 && moved == digit * power) {
                    record[move.byte] = static_cast<std::uint8_t>(record[move.byte] | (1 << move.bit));
                }
            }
        }
    }
    return record;
}

TEST(DstDesign, DecodesEveryBitAsItsPowerOfThree)
{
    for (const DstBitMove& move : kDstBitMoves) {
        SCOPED_TRACE("byte " + std::to_string(move.byte) + " bit " + std::to_string(move.bit));
        DstBytes record(3, 0);
        record[move.byte] = static_cast<std::uint8_t>(1 << move.bit);
        const DstBytes file = dstFile(record);
        UEPExp::CExpByteBuffer source(file);
        CDSTDesign design;
        design.readExp(source);
        EXPECT_EQ(describeLayers(design), "0,0f1 " + std::to_string(move.dx) + "," + std::to_string(move.dy));
    }

    // Every move of a record in both axes, one after the other.
    DstBytes records;
    std::vector<std::pair<int, int>> moves;
    for (int dx = -121; dx <= 121; ++dx) {
        for (int dy = -121; dy <= 121; ++dy) {
            const DstBytes record = dstStitch(dx, dy);
            records.insert(records.end(), record.begin(), record.end());
            moves.emplace_back(dx, dy);
        }
    }
    const DstBytes file = dstFile(records);
    UEPExp::CExpByteBuffer source(file);
    CDSTDesign design;
    // The stream alone: the moves add up to a design far wider than any hoop, which a whole read
    // refuses.
    std::int32_t x = 0;
    std::int32_t y = 0;
    design.readStream(source, x, y);
    ASSERT_EQ(design.firstLayer->next, nullptr);
    std::size_t wrong = 0;
    const UEPExp::CStitchCoord* before = design.firstLayer->first;
    std::size_t index = 0;
    for (const UEPExp::CStitchCoord* c = before->next; c != nullptr; before = c, c = c->next, ++index) {
        ASSERT_LT(index, moves.size());
        const int dx = static_cast<int>(c->x - before->x);
        const int dy = static_cast<int>(c->y - before->y);
        if (dx != moves[index].first || dy != moves[index].second) {
            ADD_FAILURE() << "move " << moves[index].first << "," << moves[index].second << " read as " << dx << ","
                          << dy;
            if (++wrong == 5) {
                break;
            }
        }
    }
    EXPECT_EQ(index, moves.size());
}

TEST(DstDesign, DerivesColoursOverChangesAndStartsAtTheRunningPosition)
{
    // A stitch, a colour change moving (+3, 0), a stitch, a colour change without move.
    const DstBytes file =
        dstFile({0x01, 0x00, 0x03, 0x00, 0x01, 0xC3, 0x80, 0x00, 0x03, 0x00, 0x00, 0xC3, 0x00, 0x00, 0xF3});
    UEPExp::CExpByteBuffer source(file);
    CDSTDesign design;
    std::int32_t x = 100;
    std::int32_t y = -50;
    EXPECT_EQ(design.readStream(source, x, y), nullptr);
    EXPECT_EQ(describeLayers(design), "100,-50f1 101,-50 | 104,-50f1 104,-49 | 104,-49f1");
    EXPECT_EQ(x, 100) << "the running position stays";
    EXPECT_EQ(y, -50);
    std::vector<std::vector<int>> colours;
    for (UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
        colours.push_back({layer->red, layer->green, layer->blue});
    }
    EXPECT_EQ(colours, (std::vector<std::vector<int>>{{255, 30, 150}, {60, 120, 230}, {120, 210, 55}}));
}

TEST(DstDesign, RefusesMovesBeyondTheDesignArea)
{
    // From 100 short of the area's edge: +121 leaves it, -1 does not.
    const DstBytes file = dstFile({0x05, 0x05, 0x07, 0x02, 0x00, 0x03});
    UEPExp::CExpByteBuffer source(file);
    CDSTDesign design;
    std::int32_t x = (1 << 24) - 100;
    std::int32_t y = 0;
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    design.readStream(source, x, y);
    const UEPExp::CStitchCoord* stitch = design.firstLayer->first->next;
    ASSERT_NE(stitch, nullptr);
    EXPECT_EQ(stitch->x, static_cast<float>((1 << 24) - 101));
    EXPECT_EQ(stitch->next, nullptr);
    EXPECT_NE(traces.text().find("DST file: move to (16777237, 0) beyond the design area refused"), std::string::npos)
        << traces.text();
}

int g_dstMemoryChecks = 0;

bool dstMemoryIsLow()
{
    ++g_dstMemoryChecks;
    return true;
}

class DstDesignMemory : public testing::Test {
protected:
    DstDesignMemory() { UEPExp::CStitchCoord::setLowMemoryQuery(&dstMemoryIsLow); }
    ~DstDesignMemory() override
    {
        UEPExp::CStitchCoord::setLowMemoryQuery(nullptr);
        UEPExp::CStitchCoord::resetMemoryState();
    }
};

TEST_F(DstDesignMemory, EndsReadingWhereCoordinatesRunOut)
{
    // The memory check of the 1001st creation since the reset finds memory low.
    struct Case {
        const char* name;
        int stitchesBefore;
        std::vector<std::size_t> layerSizes;
        std::size_t recordsRead;
    };
    const std::vector<Case> cases = {
        {"on the colour change's coordinate", 999, {1000}, 1000},
        {"on a stitch after a colour change", 998, {999, 1}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DstBytes records;
        for (int i = 0; i < c.stitchesBefore; ++i) {
            records.insert(records.end(), {0x01, 0x00, 0x03});
        }
        records.insert(records.end(), {0x00, 0x00, 0xC3});
        for (int i = 0; i < 10; ++i) {
            records.insert(records.end(), {0x01, 0x00, 0x03});
        }
        CountingDstSource source(dstFile(records));
        UEPExp::CStitchCoord::resetMemoryState();
        CDSTDesign design;
        std::int32_t x = 0;
        std::int32_t y = 0;
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        EXPECT_EQ(design.readStream(source, x, y), nullptr);
        std::vector<std::size_t> sizes;
        for (const UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
            sizes.push_back(0);
            for (const UEPExp::CStitchCoord* p = layer->first; p != nullptr; p = p->next) {
                ++sizes.back();
            }
        }
        EXPECT_EQ(sizes, c.layerSizes);
        EXPECT_EQ(source.handedOut, kDstHeader + 3 * c.recordsRead) << "reading ends at once";
    }
    EXPECT_GT(g_dstMemoryChecks, 0);
}

TEST(DstDesign, WritesAsExpThatReadsBackToTheSameStitches)
{
    // Stitches in every direction, jumps of full length, two colour changes, a cut record at the end.
    DstBytes records;
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{121, 0}, {-121, 121}, {5, -7}, {0, 0}, {-40, 60}}) {
        const DstBytes r = dstStitch(dx, dy);
        records.insert(records.end(), r.begin(), r.end());
    }
    records.insert(records.end(), {0xFF, 0xFF, 0xBF, 0x55, 0x55, 0xB3, 0x00, 0x00, 0xC3, 0x81, 0x02, 0x00});
    records.insert(records.end(), {0xFF, 0x00, 0xCC, 0x0A, 0x0A, 0x00, 0x02, 0x81, 0x03, 0x05, 0x05});
    const DstBytes file = dstFile(records);

    // Read as the catalog reads a design: through the serialisable side.
    SERI::CBinaryBufferReader bytes(file.data(), static_cast<std::int32_t>(file.size()));
    SERI::CByteStream2Obj streamer(&bytes, nullptr);
    CDSTDesign design;
    streamer.readObject(design);
    ASSERT_NE(design.firstLayer, nullptr);
    ASSERT_EQ(design.next, nullptr);
    EXPECT_STREQ(static_cast<const SERI::ISerializable&>(design).getName(), "CDesign");

    DstBytes written;
    UEPExp::CExpWriter::write(&design, written);
    UEPExp::CDesign again;
    UEPExp::CExpByteBuffer source(written);
    again.readExp(source);
    EXPECT_EQ(again.next, nullptr);
    EXPECT_EQ(describeLayers(design), "0,0f1 121,0 0,121 5,114 5,114 -35,174 -35,174f1 5,134f1 | 5,134f1 3,135 | "
                                      "3,135f1 -37,135 -35,138");
    EXPECT_EQ(pointsAfterStart(again), pointsAfterStart(design)) << describeLayers(again);
}

// A catalog entry's reader that hands out the bytes of a file.
class CDstFileReader : public SDDI::CDeviceCatalogReader {
public:
    explicit CDstFileReader(DstBytes bytes) : m_bytes(std::move(bytes)) {}
    bool readObject(SERI::ISerializable& object) override
    {
        SERI::CBinaryBufferReader reader(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        streamer.readObject(object);
        return true;
    }

private:
    DstBytes m_bytes;
};

TEST(DstDesign, LoadsFromTheCatalogByItsName)
{
    struct Case {
        const char* name;
        bool dst;
    };
    const std::vector<Case> cases = {
        {"Sample.dst", true}, {"SAMPLE.DST", true}, {"sample.exp", false}, {"sample.dst.exp", false}, {"dst", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(
            new CDstFileReader(dstFile({0x81, 0x02, 0x00, 0x00, 0x00, 0xC3, 0x00, 0x00, 0xF3})));
        const MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry(c.name));
        UEPExp::CCombinedDesign combined;
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        auto* loaded = static_cast<UEPExp::CDesign*>(combined.loadAndAddDesign(reader.get(), entry, 0));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(dynamic_cast<CDSTDesign*>(loaded) != nullptr, c.dst);
        EXPECT_EQ(describeLayers(*loaded) == "0,0f1 -2,1 | -2,1f1", c.dst) << describeLayers(*loaded);
    }
}

} // namespace
