#pragma once
// The machine's usage counters as the EEPROM keeps them: stitch counts and running times of the
// three ways of working and the power-on time. A new record is all zero. Read and written by
// the machine controller through the EEPROM device.
#include <cstdint>

namespace FSAI {

class CServiceData {
public:
    std::int32_t stitchRegulatorStitches = 0;
    std::int32_t embroideryStitches = 0;
    std::int32_t sewingStitches = 0;
    std::int32_t stitchRegulatorTime = 0;
    std::int32_t embroideryTime = 0;
    std::int32_t powerOnTime = 0;
    std::int32_t sewingTime = 0;
};

} // namespace FSAI
