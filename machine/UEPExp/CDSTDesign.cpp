#include "machine/UEPExp/CDSTDesign.h"

#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/DesignReading.h"
#include "machine/UEPExp/IExpByteSource.h"
#include "machine/UEPI/StitchFunction.h"

namespace UEPExp {

namespace {

// The header is passed in blocks of this size.
constexpr int kHeaderBlock = DesignReading::CByteCursor::kMaxTake;

// One bit of a record and what it adds to the move.
struct DstBit {
    std::uint8_t byte;
    std::uint8_t mask;
    std::int8_t dx;
    std::int8_t dy;
};

// Each power of three up to 81 once per sign and axis; bits 7 and 6 of the third byte give the
// record's kind, bits 1 and 0 mean nothing.
constexpr DstBit kDstBits[] = {
    {0, 0x80, 0, 1},  {0, 0x40, 0, -1},  {0, 0x20, 0, 9},   {0, 0x10, 0, -9},  {0, 0x08, -9, 0},
    {0, 0x04, 9, 0},  {0, 0x02, -1, 0},  {0, 0x01, 1, 0},   {1, 0x80, 0, 3},   {1, 0x40, 0, -3},
    {1, 0x20, 0, 27}, {1, 0x10, 0, -27}, {1, 0x08, -27, 0}, {1, 0x04, 27, 0},  {1, 0x02, -3, 0},
    {1, 0x01, 3, 0},  {2, 0x20, 0, 81},  {2, 0x10, 0, -81}, {2, 0x08, -81, 0}, {2, 0x04, 81, 0},
};

// What each value of a record's byte adds to the move: the sums of kDstBits by byte, so that a
// record is decoded with one look-up per byte.
struct DstMove {
    std::int8_t dx;
    std::int8_t dy;
};
struct DstMoveTables {
    DstMove byByte[3][256];
};

constexpr DstMoveTables makeDstMoveTables()
{
    DstMoveTables tables{};
    for (int byte = 0; byte < 3; ++byte) {
        for (int value = 0; value < 256; ++value) {
            int dx = 0;
            int dy = 0;
            for (const DstBit& bit : kDstBits) {
                if (bit.byte == byte && (value & bit.mask) != 0) {
                    dx += bit.dx;
                    dy += bit.dy;
                }
            }
            tables.byByte[byte][value] = {static_cast<std::int8_t>(dx), static_cast<std::int8_t>(dy)};
        }
    }
    return tables;
}

constexpr DstMoveTables kDstMoves = makeDstMoveTables();

constexpr std::uint8_t kControl = 0x80;
constexpr std::uint8_t kColour = 0x40;
// With both kind bits and zero moves in the first two bytes: the end of the design.
constexpr std::uint8_t kEndBits = 0xF0;

} // namespace

CDesign* CDSTDesign::readStream(IExpByteSource& bytes, std::int32_t& x, std::int32_t& y)
{
    clear();
    DesignReading::CByteCursor source(bytes);
    CStitchCoordMaker maker;
    const std::uint8_t* record = nullptr;
    for (int block = 0; block < kHeaderSize / kHeaderBlock && source.hasMoreData(); ++block) {
        source.take(record, kHeaderBlock);
    }
    std::int32_t px = x;
    std::int32_t py = y;

    CStopLayer* current = DesignReading::makeFirstLayer();
    firstLayer = current;
    CStitchCoord* last = DesignReading::makeCoord(maker, px, py, UEPI::eFunction_Jump);
    if (last == nullptr) {
        return nullptr;
    }
    current->append(nullptr, last);

    while (source.hasMoreData() && source.take(record, 3) == 3) {
        const std::uint8_t kind = record[2];
        if (record[0] == 0 && record[1] == 0 && (kind & kEndBits) == kEndBits) {
            break;
        }
        const DstMove& m0 = kDstMoves.byByte[0][record[0]];
        const DstMove& m1 = kDstMoves.byByte[1][record[1]];
        const DstMove& m2 = kDstMoves.byByte[2][kind];
        const std::int32_t dx = m0.dx + m1.dx + m2.dx;
        const std::int32_t dy = m0.dy + m1.dy + m2.dy;
        if (!DesignReading::move(px, py, dx, dy, "DST file")) {
            continue;
        }
        if ((kind & kControl) != 0 && (kind & kColour) != 0) {
            CStopLayer* layer = DesignReading::appendDerivedLayer(maker, *current, px, py);
            if (layer == nullptr) {
                return nullptr;
            }
            current = layer;
            last = layer->first;
            continue;
        }
        CStitchCoord* c = DesignReading::makeCoord(
            maker, px, py, (kind & kControl) != 0 ? UEPI::eFunction_Jump : UEPI::eFunction_Design);
        if (c == nullptr) {
            return nullptr;
        }
        last = current->append(last, c);
    }
    resetExtents();
    return nullptr;
}

} // namespace UEPExp
