// The EXP side of CDesign: reading designs from an EXP stream and their threads from colour
// information.
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CLetteringDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/DesignReading.h"
#include "machine/UEPExp/ExpCodes.h"
#include "machine/UEPExp/IExpByteSource.h"
#include "machine/UEPExp/UepExpTrace.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/MSBI/ExpRecords.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IInputStreamer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace UEPExp {

namespace {

enum class EExpState { record, colourChange, jump, longJump, special, end };

bool is(std::int8_t byte, std::uint8_t code)
{
    return static_cast<std::uint8_t>(byte) == code;
}

bool isColourChangeCode(std::int8_t code)
{
    return code >= 1 && code <= 15 && code % 2 == 1;
}

bool isJumpCode(std::int8_t code)
{
    return code >= 2 && code <= 14 && code % 2 == 0;
}

// One two-byte record; false when the stream ends before it, and traced when it ends within it.
bool readRecord(DesignReading::CByteCursor& source, std::int8_t& b1, std::int8_t& b2)
{
    const std::uint8_t* bytes = nullptr;
    const std::int32_t read = source.take(bytes, 2);
    if (read == 1) [[unlikely]] {
        g_trace.line(TCSI::kTraceWarning, "EXP-Stream ends within a record");
    }
    if (read != 2) {
        return false;
    }
    b1 = static_cast<std::int8_t>(bytes[0]);
    b2 = static_cast<std::int8_t>(bytes[1]);
    return true;
}

// The first colour of a stream and the colour of each following block, derived from the last.
constexpr std::uint8_t kFirstRed = 255;
constexpr std::uint8_t kFirstGreen = 30;
constexpr std::uint8_t kFirstBlue = 150;

} // namespace

bool DesignReading::refuseMove(std::int64_t x, std::int64_t y, const char* format)
{
    g_trace.line(TCSI::kTraceError, std::string(format) + ": move to (" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") beyond the design area refused");
    return false;
}

namespace {

thread_local const char* g_readingName = nullptr;

// The coordinates that splitting a move of the distance (the larger of its two axes) inserts: it is
// halved until every part is no longer than kMaxStep.
std::uint64_t insertedBySplit(std::int64_t distance)
{
    std::uint64_t parts = 1;
    while ((distance + static_cast<std::int64_t>(parts) - 1) / static_cast<std::int64_t>(parts) > MSBI::Exp::kMaxStep) {
        parts *= 2;
    }
    return parts - 1;
}

} // namespace

DesignReading::CReadingName::CReadingName(const char* name) : m_previous(g_readingName)
{
    g_readingName = name;
}

DesignReading::CReadingName::~CReadingName()
{
    g_readingName = m_previous;
}

bool DesignReading::isStitchable(const CDesign& design, bool boundExtent, SReadExtent& readSoFar)
{
    std::uint64_t coordinates = 0;
    bool first = true;
    std::int32_t previousX = 0;
    std::int32_t previousY = 0;
    SReadExtent extent;
    for (const CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
        for (const CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
            const auto x = static_cast<std::int32_t>(c->x);
            const auto y = static_cast<std::int32_t>(c->y);
            if (extent.empty) {
                extent = {false, x, x, y, y};
            }
            extent.left = std::min(extent.left, x);
            extent.right = std::max(extent.right, x);
            extent.bottom = std::min(extent.bottom, y);
            extent.top = std::max(extent.top, y);
            ++coordinates;
            // Most moves are short: only a long one is measured for its split.
            const std::int64_t step =
                std::max(std::abs(std::int64_t{x} - previousX), std::abs(std::int64_t{y} - previousY));
            if (!first && step > MSBI::Exp::kMaxStep) {
                coordinates += insertedBySplit(step);
            }
            first = false;
            previousX = x;
            previousY = y;
        }
    }
    if (extent.empty) {
        // No coordinate: the designs read before it decide.
        if (readSoFar.empty) {
            return true;
        }
        extent = readSoFar;
    }
    return isStitchable(extent, coordinates, boundExtent, readSoFar);
}

bool DesignReading::isStitchable(const SReadExtent& designExtent, std::uint64_t coordinates, bool boundExtent,
                                 SReadExtent& readSoFar)
{
    SReadExtent extent = designExtent;
    if (!readSoFar.empty) {
        extent.left = std::min(extent.left, readSoFar.left);
        extent.right = std::max(extent.right, readSoFar.right);
        extent.bottom = std::min(extent.bottom, readSoFar.bottom);
        extent.top = std::max(extent.top, readSoFar.top);
    }
    readSoFar = extent;
    const std::string name = g_readingName != nullptr ? std::string(" <") + g_readingName + ">" : std::string();
    const std::int64_t width = std::int64_t{extent.right} - extent.left;
    const std::int64_t height = std::int64_t{extent.top} - extent.bottom;
    if (boundExtent && (width > kLargestHoopSide || height > kLargestHoopSide)) {
        g_trace.line(TCSI::kTraceError, "design" + name + " refused: its extent of " + std::to_string(width) + " x " +
                                            std::to_string(height) + " units exceeds the largest hoop");
        return false;
    }
    if (coordinates > kMaxSplitCoordinates) {
        g_trace.line(TCSI::kTraceError, "design" + name + " refused: its moves split into " +
                                            std::to_string(coordinates) + " coordinates, more than " +
                                            std::to_string(kMaxSplitCoordinates));
        return false;
    }
    return true;
}

namespace {

thread_local DesignReading::CReadLimits* g_reading = nullptr;

} // namespace

DesignReading::CReadLimits::CReadLimits() : m_outer(g_reading)
{
    if (m_outer == nullptr) {
        g_reading = this;
    }
}

DesignReading::CReadLimits::~CReadLimits()
{
    if (m_outer == nullptr) {
        g_reading = nullptr;
    } else if (m_cut) {
        m_outer->m_cut = true;
    }
}

bool DesignReading::CReadLimits::refuse(const std::string& what, bool tellUser)
{
    if (!m_cut) {
        m_cut = true;
        const std::string name = g_readingName != nullptr ? std::string(" <") + g_readingName + ">" : std::string();
        g_trace.line(TCSI::kTraceError, "design reading" + name + " stopped after " + std::to_string(m_designs) +
                                            " designs and " + std::to_string(m_layers) + " stop layers: " + what +
                                            "; what was read stays");
        if (tellUser) {
            CStitchCoord::reportDesignMemoryToUser();
        }
    }
    return false;
}

void DesignReading::forgetStopLayer()
{
    if (CReadLimits* reading = g_reading; reading != nullptr && reading->m_layers > 0) {
        --reading->m_layers;
    }
}

bool DesignReading::admitDesign()
{
    CReadLimits* reading = g_reading;
    if (reading != nullptr && reading->m_cut) {
        return false;
    }
    if (CStitchCoord::isHeapAboveDesignCeiling()) {
        return reading == nullptr ? false : reading->refuse("the machine's heap holds no more designs", false);
    }
    if (reading == nullptr) {
        return true;
    }
    if (reading->m_designs >= kMaxReadDesigns) {
        return reading->refuse("more designs than " + std::to_string(kMaxReadDesigns), true);
    }
    if (reading->m_layers >= kMaxReadStopLayers) {
        return reading->refuse("more stop layers than " + std::to_string(kMaxReadStopLayers), true);
    }
    ++reading->m_designs;
    ++reading->m_layers;
    return true;
}

bool DesignReading::admitStopLayer()
{
    CReadLimits* reading = g_reading;
    if (reading != nullptr && reading->m_cut) {
        return false;
    }
    if (CStitchCoord::isHeapAboveDesignCeiling()) {
        return reading == nullptr ? false : reading->refuse("the machine's heap holds no more stop layers", false);
    }
    if (reading == nullptr) {
        return true;
    }
    if (reading->m_layers >= kMaxReadStopLayers) {
        return reading->refuse("more stop layers than " + std::to_string(kMaxReadStopLayers), true);
    }
    ++reading->m_layers;
    return true;
}

void DesignReading::noteCoordinatesRefused()
{
    if (CReadLimits* reading = g_reading) {
        reading->refuse("no more coordinates could be made", false);
    }
}

CStopLayer* DesignReading::makeFirstLayer()
{
    auto* layer = new CStopLayer;
    layer->red = kFirstRed;
    layer->green = kFirstGreen;
    layer->blue = kFirstBlue;
    return layer;
}

CStopLayer* DesignReading::appendDerivedLayer(CStitchCoordMaker& maker, CStopLayer& current, std::int32_t x,
                                              std::int32_t y)
{
    if (!admitStopLayer()) {
        return nullptr;
    }
    CStitchCoord* c = makeCoord(maker, x, y, UEPI::eFunction_Jump);
    if (c == nullptr) {
        return nullptr;
    }
    auto* layer = new CStopLayer;
    layer->red = static_cast<std::uint8_t>((current.red + 60) % 255);
    layer->green = static_cast<std::uint8_t>((current.green + 90) % 255);
    layer->blue = static_cast<std::uint8_t>((current.blue + 80) % 255);
    layer->append(nullptr, c);
    current.next = layer;
    return layer;
}

namespace {

using DesignReading::makeCoord;

bool move(std::int32_t& x, std::int32_t& y, std::int32_t dx, std::int32_t dy)
{
    return DesignReading::move(x, y, dx, dy, "EXP-Stream");
}

constexpr const char* kInvalidColourInformation = "CDesign::setupThreadDataFromINFData: invalid inf-data format!";
constexpr std::size_t kMinColourInformation = 27;
constexpr std::size_t kMinRecordLength = 11;
constexpr std::size_t kMaxBrandLength = 79;
constexpr std::size_t kMaxDescriptionLength = 499;

std::uint32_t bigEndian16(const std::uint8_t* at)
{
    return (static_cast<std::uint32_t>(at[0]) << 8) | at[1];
}

// The length of the zero-terminated text at offset, or false when no zero ends it within size.
bool terminatedText(const std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t& length)
{
    if (offset >= size) {
        return false;
    }
    const void* zero = std::memchr(data + offset, 0, size - offset);
    if (zero == nullptr) {
        return false;
    }
    length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - (data + offset));
    return true;
}

// The bytes of a streamer: a read that the streamer cannot fill reads nothing.
class CStreamerBytes : public IExpByteSource {
public:
    explicit CStreamerBytes(SERI::IInputStreamer& streamer) : m_streamer(streamer) {}
    bool hasMoreData() override { return m_streamer.isGood(); }
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t count) override
    {
        if (!m_streamer.isGood()) {
            return 0;
        }
        m_streamer.readRaw(buffer, static_cast<std::uint32_t>(count));
        return m_streamer.isGood() ? count : 0;
    }
    // A streamer of memory hands its bytes in place.
    const std::uint8_t* view(std::size_t& size) override
    {
        std::uint32_t available = 0;
        const std::uint8_t* bytes = m_streamer.isGood() ? m_streamer.viewRaw(available) : nullptr;
        size = bytes != nullptr ? available : 0;
        return size > 0 ? bytes : nullptr;
    }
    void skip(std::size_t count) override
    {
        if (count > 0) {
            m_streamer.skipRaw(static_cast<std::uint32_t>(count));
        }
    }

private:
    SERI::IInputStreamer& m_streamer;
};

} // namespace

SERI::IInputStreamer& CDesign::readFrom(SERI::IInputStreamer& streamer)
{
    CStreamerBytes source(streamer);
    // A reading that a bound stopped fails the streamer: its reader tells its caller that the
    // design was not taken whole.
    if (!readExp(source)) {
        streamer.fail(SERI::kStreamReadWriteError, "CDesign");
    }
    return streamer;
}

SERI::IOutputStreamer& CDesign::writeTo(SERI::IOutputStreamer& streamer)
{
    TCSI_ASSERT_AT(false, 918);
    return streamer;
}

bool CDesign::readExp(IExpByteSource& source)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    DesignReading::SReadExtent extent;
    const bool font = dynamic_cast<const CLetteringDesign*>(this) != nullptr;
    const DesignReading::CReadLimits limits;
    CDesign* design = this;
    if (!DesignReading::admitDesign()) {
        clear();
        return false;
    }
    while (design != nullptr) {
        CDesign* following = design->readStream(source, x, y);
        // A design that no hoop holds, or whose steps would be too many, is read as empty.
        bool stitchable = true;
        if (design->firstLayer != nullptr && design->m_readTallied) {
            const DesignReading::SReadExtent read{false, design->m_readLeft, design->m_readRight, design->m_readBottom,
                                                  design->m_readTop};
            stitchable = DesignReading::isStitchable(read, design->m_readCoordinates, !font, extent);
        } else if (design->firstLayer != nullptr) {
            stitchable = DesignReading::isStitchable(*design, !font, extent);
        }
        if (!stitchable) {
            design->clear();
        }
        // Long jumps become steps that one record carries, within the design, unless the reading
        // split them.
        if (design->firstLayer != nullptr && !design->m_readSplit) {
            CStitchIterator(design->firstLayer).splitLongStitches(MSBI::Exp::kMaxStep, true);
        }
        design->m_readSplit = false;
        design->m_readTallied = false;
        design = following;
    }
    return !limits.isCut();
}

CDesign* CDesign::readStream(IExpByteSource& bytes, std::int32_t& x, std::int32_t& y)
{
    clear();
    DesignReading::CByteCursor source(bytes);
    CStitchCoordMaker maker;
    EExpState state = EExpState::record;
    std::int8_t b1 = 0;
    std::int8_t b2 = 0;

    CStopLayer* current = DesignReading::makeFirstLayer();
    firstLayer = current;
    CStopLayer* previous = nullptr;
    CStitchCoord* last = makeCoord(maker, x, y, UEPI::eFunction_Design);
    if (last == nullptr) {
        return nullptr;
    }
    current->append(nullptr, last);
    std::size_t inLayer = 1;
    // The tally of what is read: the extent of the positions of the coordinates made (the jumps a
    // split inserts lie between two of them), and how many there are.
    std::int32_t left = x;
    std::int32_t right = x;
    std::int32_t bottom = y;
    std::int32_t top = y;
    std::uint64_t made = 1;
    auto reached = [&] {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    };

    bool haveRecord = readRecord(source, b1, b2);
    if (haveRecord && is(b1, MSBI::Exp::kEscape) && isJumpCode(b2)) {
        last->setFunction(UEPI::eFunction_Jump);
    }
    // The steps are split as they are read, and each stop layer bridged from where the one before
    // ended, as readExp would split them afterwards; false when the pool gave out for a split.
    bool split = true;
    auto append = [&](std::uint8_t function) {
        CStitchCoord* c = makeCoord(maker, x, y, function);
        if (c == nullptr) {
            return false;
        }
        CStitchCoord* before = last;
        last = current->append(last, c);
        ++made;
        reached();
        split = CStitchIterator::splitStep(MSBI::Exp::kMaxStep, before, c, made) && split;
        ++inLayer;
        return true;
    };

    // A record read is handled even when it is the stream's last: a stream may end without its
    // end token.
    while (state != EExpState::end && haveRecord) {
        // A design of more coordinates than any may have is refused once read (see readExp): the
        // reading ends there rather than fill the heap with what will be thrown away.
        if (made > DesignReading::kMaxSplitCoordinates) {
            break;
        }
        if (state == EExpState::record && !is(b1, MSBI::Exp::kEscape)) {
            // Plain stitches in a row, the bulk of a stream, in one tight loop while their records
            // lie in the source's view and their creations need no memory check. The record that
            // ends the run (an escape, a move out of the design area, the last creation at hand)
            // goes the general way below.
            std::size_t hand = 0;
            void* const* blocks = maker.blocksAtHand(hand);
            const std::uint8_t* at = source.viewAt();
            // The records in the view after the current one.
            const auto records = static_cast<std::size_t>(source.viewEnd() - at) / 2;
            // A step of one record moves less than 128 units on either axis (but 128 down, with
            // the second byte 0x80, which is split and goes the general way): so many steps stay
            // inside the design area whatever they are.
            const std::int32_t farthest = std::max(std::abs(x), std::abs(y));
            const auto inside = static_cast<std::size_t>((DesignReading::kMaxPosition - farthest) / 128);
            const std::size_t room =
                std::min({hand, inside, static_cast<std::size_t>(DesignReading::kMaxSplitCoordinates - made)});
            std::size_t used = 0;
            bool taken = false; // the run's last record was taken and the view holds no next one
            // The loop's state in locals of its own, which no store of a coordinate can touch.
            std::int32_t px = x;
            std::int32_t py = y;
            CStitchCoord* tail = last;
            std::int8_t r1 = b1;
            std::int8_t r2 = b2;
            std::int32_t runLeft = left;
            std::int32_t runRight = right;
            std::int32_t runBottom = bottom;
            std::int32_t runTop = top;
            while (used < room && r2 >= -MSBI::Exp::kMaxStep) {
                px += r1;
                py += r2;
                runLeft = std::min(runLeft, px);
                runRight = std::max(runRight, px);
                runBottom = std::min(runBottom, py);
                runTop = std::max(runTop, py);
                CStitchCoord* c = CStitchCoordMaker::place(blocks[used++], static_cast<float>(px),
                                                           static_cast<float>(py), UEPI::eFunction_Design);
                tail->next = c;
                tail = c;
                if (used > records) {
                    taken = true;
                    break;
                }
                r1 = static_cast<std::int8_t>(at[0]);
                r2 = static_cast<std::int8_t>(at[1]);
                at += 2;
                if (is(r1, MSBI::Exp::kEscape)) {
                    break;
                }
            }
            x = px;
            y = py;
            last = tail;
            b1 = r1;
            b2 = r2;
            left = runLeft;
            right = runRight;
            bottom = runBottom;
            top = runTop;
            made += used;
            inLayer += used;
            maker.tookAtHand(used);
            source.takeUpTo(at);
            if (taken) {
                haveRecord = readRecord(source, b1, b2);
                continue;
            }
        }
        bool built = true;
        switch (state) {
        case EExpState::record:
            if (is(b1, MSBI::Exp::kEscape)) {
                if (is(b2, ExpCodes::kSpecial)) {
                    state = EExpState::special;
                } else if (is(b2, MSBI::Exp::kEndCode) || is(b2, ExpCodes::kOtherEnd)) {
                    state = EExpState::end;
                } else if (is(b2, ExpCodes::kLongJump)) {
                    state = EExpState::longJump;
                } else if (isColourChangeCode(b2)) {
                    state = EExpState::colourChange;
                } else if (isJumpCode(b2)) {
                    state = EExpState::jump;
                } else {
                    g_trace.line(TCSI::kTraceWarning, "Unknown Token in EXP-Stream");
                }
            } else if (move(x, y, b1, b2)) {
                built = append(UEPI::eFunction_Design);
            }
            break;
        case EExpState::colourChange: {
            if (!move(x, y, b1, b2)) {
                state = EExpState::record;
                break;
            }
            CStopLayer* layer = DesignReading::appendDerivedLayer(maker, *current, x, y);
            if (layer == nullptr) {
                built = false;
                break;
            }
            ++made;
            reached();
            CStitchCoord* jump = layer->first;
            if (last->x != jump->x || last->y != jump->y) {
                CStitchCoord* bridge = CStitchCoord::create();
                if (bridge == nullptr) {
                    split = false;
                } else {
                    bridge->setActive(false);
                    bridge->setFunction(UEPI::eFunction_Jump);
                    bridge->x = last->x;
                    bridge->y = last->y;
                    bridge->next = jump;
                    layer->first = bridge;
                    ++made;
                    split = CStitchIterator::splitStep(MSBI::Exp::kMaxStep, bridge, jump, made) && split;
                }
            }
            previous = current;
            current = layer;
            last = jump;
            inLayer = 1;
            state = EExpState::record;
            break;
        }
        case EExpState::jump:
            if (move(x, y, b1, b2)) {
                built = append(UEPI::eFunction_Jump);
            }
            state = EExpState::record;
            break;
        case EExpState::longJump: {
            const std::int32_t dx = b1 * 256 + b2;
            if (!readRecord(source, b1, b2)) {
                g_trace.line(TCSI::kTraceWarning, "EXP-Stream ends within a long jump");
                haveRecord = false;
                continue;
            }
            if (move(x, y, dx, b1 * 256 + b2)) {
                built = append(UEPI::eFunction_Jump);
            }
            state = EExpState::record;
            break;
        }
        case EExpState::special:
            if (is(b1, ExpCodes::kTrimSpecial)) {
                if (inLayer == 1 && previous != nullptr) {
                    // A colour change without stitches, then a trim: the next design begins.
                    TCSI_ASSERT_AT(previous->next == current, 594);
                    previous->next = nullptr;
                    delete current;
                    DesignReading::forgetStopLayer();
                    resetExtents();
                    m_readSplit = split;
                    // At a bound of the reading the stream ends with this design.
                    if (!DesignReading::admitDesign()) {
                        return nullptr;
                    }
                    auto* following = new CDesign(m_thread, owner);
                    following->next = next;
                    next = following;
                    return following;
                }
                if (inLayer != 1) {
                    built = append(UEPI::eFunction_Trim);
                }
            } else if (is(b1, ExpCodes::kPointSpecial)) {
                built = append(UEPI::eFunction_Special);
            }
            state = EExpState::record;
            break;
        case EExpState::end:
            break;
        }
        if (!built) {
            return nullptr;
        }
        haveRecord = readRecord(source, b1, b2);
    }
    if (static_cast<std::int32_t>(last->x) != x || static_cast<std::int32_t>(last->y) != y) {
        append(last->getFunction());
    }
    resetExtents();
    m_readSplit = split;
    m_readTallied = split;
    m_readLeft = left;
    m_readRight = right;
    m_readBottom = bottom;
    m_readTop = top;
    m_readCoordinates = made;
    return nullptr;
}

void CDesign::setupThreadDataFromINFData(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size < kMinColourInformation) {
        g_trace.line(TCSI::kTraceWarning, kInvalidColourInformation);
        return;
    }
    if (std::memcmp(data, "inf", 3) == 0) {
        data += 3;
        size -= 3;
    }
    std::vector<CStopLayer*> layers;
    for (CDesign* design = this; design != nullptr; design = design->next) {
        for (CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
            layers.push_back(layer);
        }
    }
    const std::size_t count = data[15];
    std::size_t offset = 8U + data[7];
    for (std::size_t i = 0; i < count; ++i) {
        // A record's fixed part ends with the thread number; its texts follow it.
        if (offset + 9 > size) {
            g_trace.line(TCSI::kTraceWarning, std::string(kInvalidColourInformation) + " record " +
                                                  std::to_string(i + 1) + " at offset " + std::to_string(offset) +
                                                  " beyond the data");
            return;
        }
        const std::uint8_t* record = data + offset;
        const std::size_t length = bigEndian16(record);
        std::size_t brandLength = 0;
        if (length < kMinRecordLength) {
            g_trace.line(TCSI::kTraceWarning,
                         std::string(kInvalidColourInformation) + " record length " + std::to_string(length));
            return;
        }
        if (!terminatedText(data, size, offset + 9, brandLength)) {
            g_trace.line(TCSI::kTraceWarning, std::string(kInvalidColourInformation) + " unterminated brand");
            return;
        }
        if (brandLength >= 1 && brandLength <= kMaxBrandLength && i < layers.size()) {
            CStopLayer* layer = layers[i];
            layer->setRed(record[4]);
            layer->setGreen(record[5]);
            layer->setBlue(record[6]);
            layer->setNumber(std::to_string(bigEndian16(record + 7)).c_str());
            layer->setBrand(reinterpret_cast<const char*>(record + 9));
            std::size_t descriptionLength = 0;
            if (!terminatedText(data, size, offset + 10 + brandLength, descriptionLength)) {
                g_trace.line(TCSI::kTraceWarning, std::string(kInvalidColourInformation) + " unterminated description");
                return;
            }
            if (descriptionLength >= 1 && descriptionLength <= kMaxDescriptionLength) {
                layer->setDescription(reinterpret_cast<const char*>(record + 10 + brandLength));
            }
        }
        offset += length;
    }
}

} // namespace UEPExp
