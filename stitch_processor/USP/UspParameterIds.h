#pragma once
// The dictionary ids of the parameters that the stitch-pattern model reads by id. A test checks
// each against the dictionary's name.
#include <cstdint>

namespace USP::ParamId {

constexpr std::uint16_t SEW_MAX_SPEED = 1;
constexpr std::uint16_t SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED = 28;
constexpr std::uint16_t SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED = 29;
constexpr std::uint16_t SEW_MANUAL_IS_ACTIVE = 61;
constexpr std::uint16_t SEW_MODE_IS_COMBINATION = 81;
constexpr std::uint16_t SEW_LENGTH_CONTROL_MODE = 82;
constexpr std::uint16_t SEW_LMS_IS_ACTIVE = 122;
constexpr std::uint16_t SEW_STITCH_COUNTER_IS_ACTIVE = 123;
constexpr std::uint16_t SEW_ACTION_SKIP = 127;
constexpr std::uint16_t SEW_SCALE_MEASURE_Y = 227;
constexpr std::uint16_t SEW_PATTERN_INITIAL_WIDTH = 249;
constexpr std::uint16_t SEW_TAPERING_IS_ACTIVE = 301;
constexpr std::uint16_t SEW_MM_COUNTER_IS_ACTIVE = 314;
constexpr std::uint16_t SEW_ELONGATION_SIZE_FACTOR = 520;
constexpr std::uint16_t SEW_STITCH_DENSITY = 521;

} // namespace USP::ParamId
