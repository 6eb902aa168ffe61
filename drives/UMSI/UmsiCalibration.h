#pragma once
// Package-internal: the speed calibration's parameters and arithmetic, shared by its three script
// commands. The law is output = ((rpm - 100) * factor + offset) / divisor. Each formula is
// computed in 64 bits, so that no step overflows, with divisions truncating toward zero; its
// result is cut to 32 bits (the low 32 bits) for the 32-bit parameter or variable it goes to.
// Nothing outside drives/UMSI includes it.
#include <cstdint>
#include <optional>

namespace CMDI {
class ICmd;
}

namespace UMSI {

constexpr std::uint16_t kCalibration55RpmValue = 290; // SRC_CALIBRATION_SPEED_55RPM_VALUE
constexpr std::uint16_t kCalibrationFactor = 266;     // SRC_CALIBRATION_SPEED_FACTOR
constexpr std::uint16_t kCalibrationOffset = 265;     // SRC_CALIBRATION_SPEED_OFFSET
constexpr std::uint16_t kCalibrationDivisor = 267;    // SRC_CALIBRATION_SPEED_DIVISOR
constexpr std::uint16_t kCurrentSpeed = 158;          // KVD_CURRENT_SPEED

// The low 32 bits of the value, as a signed number.
std::int32_t wrapTo32(std::int64_t value);

// The parameter's last announced value; nothing, after an Error trace through the command that
// names it, when it never was.
std::optional<std::int32_t> readCalibrationParameter(const CMDI::ICmd& command, std::uint16_t id, const char* name);

} // namespace UMSI
