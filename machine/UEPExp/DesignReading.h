#pragma once
// The steps that the readers of the design formats share: coordinates at the running position,
// moves kept within the design area, and the stop layers of a stream in their derived colours.
// Internal to the package. Thread: the reading one.
#include <cstdint>

namespace UEPExp {

class CDesign;
class CStitchCoord;
class CStopLayer;

namespace DesignReading {

// A new coordinate at (x, y) with function, or null once memory is exhausted.
CStitchCoord* makeCoord(std::int32_t x, std::int32_t y, std::uint8_t function);

// Adds (dx, dy) to the running position unless that leaves the design area: then an Error trace
// names format and the position refused, and the position stays.
bool move(std::int32_t& x, std::int32_t& y, std::int32_t dx, std::int32_t dy, const char* format);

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
CStopLayer* appendDerivedLayer(CStopLayer& current, std::int32_t x, std::int32_t y);

} // namespace DesignReading

} // namespace UEPExp
