#pragma once
// The values of the parameter SEW_PATTERN_TYPE that the stitch-pattern processor gives a meaning:
// the kinds of stitch it loads from the utility catalogue by type, and the type a pattern reads
// as when it has none. Plain constants; any thread.
#include <cstdint>

namespace PARI {

class Csew_pattern_type {
public:
    enum EValue : std::int32_t {
        // A pattern without SEW_PATTERN_TYPE counts as this type.
        UNTYPED = 4,
        SECURING = 31,
        // The stored securing-stitch data the command creator compiles.
        SECURING_STITCH_DATA = 37,
        SECURING_ON_POSITION_STYLE = 38,
        SECURING_IN_LINE_STYLE = 39,
        TIE_UP_STITCHES_REGULAR = 43,
        CONNECTING_STITCH = 44,
        TIE_UP_STITCHES_STEP_STITCH = 48,
        TIE_UP_STITCHES_DECORATIVE_STITCH = 49,
        TIE_UP_STITCHES_BUTTONHOLE = 50,
    };

    Csew_pattern_type() = delete;
};

} // namespace PARI
