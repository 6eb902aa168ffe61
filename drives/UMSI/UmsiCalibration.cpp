/*
 * Cuts 64-bit results to 32 bits and looks up announced parameter values for the calibration
 * commands.
 */
#include "drives/UMSI/UmsiCalibration.h"

#include "commands/CMDI/core/ICmd.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/LastParameterValues.h"

#include <string>

namespace UMSI {

std::int32_t wrapTo32(std::int64_t value)
{
    // The detour through unsigned types makes the cut a remainder modulo 2^32: 4294967297 becomes
    // 1, and 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::optional<std::int32_t> readCalibrationParameter(const CMDI::ICmd& command, std::uint16_t id, const char* name)
{
    std::optional<std::int32_t> value = PARI::lastLongValue(id);
    if (!value) {
        command.trace(std::string(name) + " has no value", TCSI::kTraceError);
    }
    return value;
}

} // namespace UMSI
