/*
 * Compares two pairs member by member; a NaN makes them unequal, even a pair with itself.
 */
#include "stitch_processor/USP/elements/CCoordinatePair.h"

#include <cmath>

namespace USP {

namespace {
constexpr float kCoordinateTolerance = 0.00001f;
}

bool CCoordinatePair::operator==(const CCoordinatePair& other) const
{
    if (!(std::fabs(x - other.x) < kCoordinateTolerance)) {
        return false;
    }
    return std::fabs(y - other.y) < kCoordinateTolerance;
}

} // namespace USP
