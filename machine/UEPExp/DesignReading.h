#pragma once
// The steps that the readers of the design formats share: the bytes of a source taken in place,
// coordinates at the running position, moves kept within the design area, and the stop layers of
// a stream in their derived colours. Internal to the package. Thread: the reading one.
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/IExpByteSource.h"

#include <cstddef>
#include <cstdint>
#include <string>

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

void noteCoordinatesRefused();

// A new coordinate at (x, y) with function, or null once memory is exhausted (the reading on this
// thread is then cut).
inline CStitchCoord* makeCoord(CStitchCoordMaker& maker, std::int32_t x, std::int32_t y, std::uint8_t function)
{
    CStitchCoord* c = maker.create(static_cast<float>(x), static_cast<float>(y), function);
    if (c == nullptr) [[unlikely]] {
        noteCoordinatesRefused();
    }
    return c;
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
bool isStitchable(const SReadExtent& designExtent, std::uint64_t coordinates, bool boundExtent, SReadExtent& readSoFar);

// What one reading of a stream may build over all its designs, beside the heap's ceiling for
// designs (CStitchCoord::kDesignHeapCeiling): each bound lies far beyond what a machine's own work
// makes (a hoop of 80 repeats of a few designs, a design of a few hundred colour blocks; the colour
// information numbers at most 255 of them), and keeps the machine's work per design and per block
// after the reading (its lists, drawing and colour information) small beside its heap.
constexpr std::uint32_t kMaxReadDesigns = 10000;
constexpr std::uint32_t kMaxReadStopLayers = 20000;

// The bounds of one reading while it lives: a stream's reading on this thread counts its designs
// and stop layers against them, and each new design, stop layer or run of coordinates also looks
// at the heap's ceiling. At a bound the reading stops, traced once at level Error; what was built
// stays, and the user is told as of low memory (EXMI::CKVD_LowMemory: the low-memory page). Readings
// do not nest: a reading made while another lives counts for the outer one.
class CReadLimits {
public:
    CReadLimits();
    ~CReadLimits();
    CReadLimits(const CReadLimits&) = delete;
    CReadLimits& operator=(const CReadLimits&) = delete;

    // A bound stopped the reading.
    bool isCut() const { return m_cut; }

private:
    friend bool admitDesign();
    friend void forgetStopLayer();
    friend bool admitStopLayer();
    friend void noteCoordinatesRefused();
    // Cuts the reading, traced the first time, and then, with tellUser, also reported to the
    // user as low memory (the heap's ceiling reports itself); answers false.
    bool refuse(const std::string& what, bool tellUser);

    CReadLimits* m_outer;
    std::uint32_t m_designs = 0;
    std::uint32_t m_layers = 0;
    bool m_cut = false;
};

// One more design (with its first stop layer) may be built: false at a bound of the reading on
// this thread or above the heap's ceiling, which stops that reading.
bool admitDesign();
// A stop layer counted by admitStopLayer was deleted again (the colour change of a design
// separator).
void forgetStopLayer();
// One more stop layer may be built: as admitDesign.
bool admitStopLayer();
// A coordinate that a reader asked for was refused: the reading on this thread is cut.
void noteCoordinatesRefused();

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

// A new stop layer in the first colour of a stream (counted as the design's, see admitDesign).
CStopLayer* makeFirstLayer();

// Links a new stop layer after current, its colour derived from current's, with a jump at (x, y)
// as its first coordinate; answers it, or null (nothing linked) once memory is exhausted or a
// bound of the reading is met (admitStopLayer).
CStopLayer* appendDerivedLayer(CStitchCoordMaker& maker, CStopLayer& current, std::int32_t x, std::int32_t y);

} // namespace DesignReading

} // namespace UEPExp
