#pragma once
// The steps that the readers of the design formats share: coordinates at the running position,
// moves kept within the design area, and the stop layers of a stream in their derived colours.
// Internal to the package. Thread: the reading one.
#include <cstdint>

namespace UEPExp {

class CStitchCoord;
class CStopLayer;

namespace DesignReading {

// A new coordinate at (x, y) with function, or null once memory is exhausted.
CStitchCoord* makeCoord(std::int32_t x, std::int32_t y, std::uint8_t function);

// Adds (dx, dy) to the running position unless that leaves the design area: then an Error trace
// names format and the position refused, and the position stays.
bool move(std::int32_t& x, std::int32_t& y, std::int32_t dx, std::int32_t dy, const char* format);

// A new stop layer in the first colour of a stream.
CStopLayer* makeFirstLayer();

// Links a new stop layer after current, its colour derived from current's, with a jump at (x, y)
// as its first coordinate; answers it, or null (nothing linked) once memory is exhausted.
CStopLayer* appendDerivedLayer(CStopLayer& current, std::int32_t x, std::int32_t y);

} // namespace DesignReading

} // namespace UEPExp
