#pragma once
// The address of an element of the processor's combination as the sewing controller passes it:
// four numbers, each -1 (none) when the record is made. The facade reads the third as the
// pattern, the fourth as the segment and the first as the action number; the second is only
// tested. All four negative address the combination as a whole.
#include <cstdint>

namespace USPI {

struct SElementAddress {
    std::int32_t action = -1;
    std::int32_t reserved = -1;
    std::int32_t pattern = -1;
    std::int32_t segment = -1;

    bool isCombinationWide() const { return action < 0 && reserved < 0 && pattern < 0 && segment < 0; }
};

} // namespace USPI
