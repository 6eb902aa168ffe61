#pragma once
// The function code of a stitch coordinate (design units 0.1 mm, x right, y up). Stop and end of
// data are never stored: the iterators make them at stop-layer boundaries and after the last
// coordinate.
#include <cstdint>

namespace UEPI {

enum EStitchFunction : std::uint8_t {
    eFunction_Design = 0,        // the needle pierces here
    eFunction_Jump = 1,          // the hoop moves here without a stitch
    eFunction_Stop = 2,          // colour change
    eFunction_EndOfData = 3,     // after the last coordinate
    eFunction_Trim = 4,          // trim point, no movement
    eFunction_AutomaticTrim = 5, // a design stitch followed by a long run of jumps
    eFunction_Special = 6,       // special point, no movement
};

} // namespace UEPI
