#pragma once
// The steps that the readers of the design formats share: the bytes of a source taken in place,
// coordinates at the running position, moves kept within the design area, and the stop layers of
// a stream in their derived colours. Internal to the package. Thread: the reading one.
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/IExpByteSource.h"

#include <cstddef>
#include <cstdint>

namespace UEPExp {

class CDesign;
class CStopLayer;

namespace DesignReading {

// The bytes of a source as a reader takes them: in place from the source's view while it has
// one, else read from it. The bytes taken from the view are passed on the source when the cursor
// goes or first reads.
class CByteCursor {
public:
    // The most bytes one take asks for.
    static constexpr std::int32_t kMaxTake = 8;

    explicit CByteCursor(IExpByteSource& source) : m_source(source)
    {
        std::size_t size = 0;
        m_at = source.view(size);
        m_begin = m_at;
        m_end = m_at != nullptr ? m_at + size : nullptr;
    }
    ~CByteCursor() { pass(); }
    CByteCursor(const CByteCursor&) = delete;
    CByteCursor& operator=(const CByteCursor&) = delete;

    // Bytes are left to take.
    bool hasMoreData()
    {
        if (m_at != m_end) {
            return true;
        }
        pass();
        return m_source.hasMoreData();
    }
    // Points bytes at the next count bytes (at most kMaxTake) and answers how many there were:
    // count, or fewer where the data ends.
    std::int32_t take(const std::uint8_t*& bytes, std::int32_t count)
    {
        if (m_end - m_at >= count) {
            bytes = m_at;
            m_at += count;
            return count;
        }
        pass();
        bytes = m_buffer;
        return m_source.readBytes(m_buffer, count);
    }

    // The view's bytes not taken yet (both null without a view), for a reader that walks them
    // itself and then takes them up to where it got with takeUpTo.
    const std::uint8_t* viewAt() const { return m_at; }
    const std::uint8_t* viewEnd() const { return m_end; }
    void takeUpTo(const std::uint8_t* at) { m_at = at; }

private:
    // Passes the bytes taken from the view on the source; later takes read.
    void pass()
    {
        if (m_begin != nullptr) {
            m_source.skip(static_cast<std::size_t>(m_at - m_begin));
        }
        m_begin = m_at = m_end = nullptr;
    }

    IExpByteSource& m_source;
    const std::uint8_t* m_begin = nullptr;
    const std::uint8_t* m_at = nullptr;
    const std::uint8_t* m_end = nullptr;
    std::uint8_t m_buffer[kMaxTake] = {};
};

// A new coordinate at (x, y) with function, or null once memory is exhausted.
inline CStitchCoord* makeCoord(CStitchCoordMaker& maker, std::int32_t x, std::int32_t y, std::uint8_t function)
{
    return maker.create(static_cast<float>(x), static_cast<float>(y), function);
}

// The farthest a position may lie from the origin on either axis: beyond it the coordinates'
// floats no longer hold whole units and sums of moves would soon overflow.
constexpr std::int32_t kMaxPosition = 1 << 24;

// The position lies inside the design area: the one test of every position a reader reaches.
inline bool inArea(std::int64_t x, std::int64_t y)
{
    return x >= -kMaxPosition && x <= kMaxPosition && y >= -kMaxPosition && y <= kMaxPosition;
}

// Traces the refused move to (x, y) at level Error, naming format; answers false.
bool refuseMove(std::int64_t x, std::int64_t y, const char* format);

// Adds (dx, dy) to the running position unless that leaves the design area: then an Error trace
// names format and the position refused, and the position stays.
inline bool move(std::int32_t& x, std::int32_t& y, std::int32_t dx, std::int32_t dy, const char* format)
{
    const std::int64_t newX = std::int64_t{x} + dx;
    const std::int64_t newY = std::int64_t{y} + dy;
    if (!inArea(newX, newY)) {
        return refuseMove(newX, newY, format);
    }
    x = static_cast<std::int32_t>(newX);
    y = static_cast<std::int32_t>(newY);
    return true;
}

// The longest side of the machine's largest hoop, in design units (400 mm): a design wider or
// higher than that cannot be embroidered in any hoop.
constexpr std::int32_t kLargestHoopSide = 4000;
// The most coordinates a design may have once its long moves are split into steps that one record
// carries: a little more than a 4 MiB DST file of 1.4 million stitches. (Whether the heap holds
// them is the memory checks' matter, not this bound's.)
constexpr std::uint32_t kMaxSplitCoordinates = 1500000;

// The extent of the designs read from one stream so far, in whole design units.
struct SReadExtent {
    bool empty = true;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t top = 0;
};

// Whether the design just read can be stitched: splitting its long moves would make no more than
// kMaxSplitCoordinates coordinates, and with boundExtent its extent, together with that of the
// designs read before it from the same stream (readSoFar, widened by this one), is no wider and no
// higher than kLargestHoopSide (a font's glyphs, laid out in a row, are not bound so). False with
// an Error trace naming the design (see CReadingName) and what it exceeds.
bool isStitchable(const CDesign& design, bool boundExtent, SReadExtent& readSoFar);
// The same for a design whose extent (not empty) and coordinates were tallied as it was read.
bool isStitchable(const SReadExtent& designExtent, std::uint64_t coordinates, bool boundExtent,
                  SReadExtent& readSoFar);

// Names the design being read on this thread for the traces of isStitchable, while it lives.
class CReadingName {
public:
    explicit CReadingName(const char* name);
    ~CReadingName();
    CReadingName(const CReadingName&) = delete;
    CReadingName& operator=(const CReadingName&) = delete;

private:
    const char* m_previous;
};

// A new stop layer in the first colour of a stream.
CStopLayer* makeFirstLayer();

// Links a new stop layer after current, its colour derived from current's, with a jump at (x, y)
// as its first coordinate; answers it, or null (nothing linked) once memory is exhausted.
CStopLayer* appendDerivedLayer(CStitchCoordMaker& maker, CStopLayer& current, std::int32_t x, std::int32_t y);

} // namespace DesignReading

} // namespace UEPExp
