/*
 * Gives the stitch-pattern model compile-time names for the 16-bit ids it passes to the property,
 * control-input and state-output lookups. The numbers are the lookup keys themselves, so changing
 * one silently redirects each read that uses its name. For some ids the command creator reads the
 * value, for others it tests just whether the parameter is present, so adding a parameter with the
 * value false can still switch behaviour.
 */
#pragma once
// The dictionary ids of the parameters that the stitch-pattern model reads by id. A test checks
// each against the dictionary's name.
#include <cstdint>

namespace USP::ParamId {

constexpr std::uint16_t SEW_MAX_SPEED = 1;
constexpr std::uint16_t SEW_COMBINATION_SCALE_X = 3;
constexpr std::uint16_t SEW_COMBINATION_SCALE_Y = 4;
constexpr std::uint16_t SEW_COMBINATION_OFFSET_X = 5;
// applyTapering reads this from the default layer, without the temporary value, to learn the width
// before the current scale.
constexpr std::uint16_t SEW_PATTERN_SCALE_X = 6;
constexpr std::uint16_t SEW_SEGMENT_SCALE_X = 9;
constexpr std::uint16_t SEW_SEGMENT_SCALE_Y = 10;
constexpr std::uint16_t SEW_BALANCE_X = 12;
constexpr std::uint16_t SEW_BALANCE_Y = 13;
constexpr std::uint16_t SEW_THREAD_TENSION = 14;
// Tested by presence: an action that has it moves by its own scaled distance instead of being
// placed absolutely.
constexpr std::uint16_t SEW_SEGMENT_CHANGE = 20;
constexpr std::uint16_t SEW_COMBINATION_REPEAT_COUNT = 22;
constexpr std::uint16_t SEW_PATTERN_REPEAT_COUNT = 23;
constexpr std::uint16_t SEW_COMBINATION_REPEAT_REMAINDER = 25;
constexpr std::uint16_t SEW_PATTERN_REPEAT_REMAINDER = 26;
constexpr std::uint16_t SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED = 28;
constexpr std::uint16_t SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED = 29;
constexpr std::uint16_t SEW_ACTION_ALLOW_ADJUST_Y = 30;
constexpr std::uint16_t SEW_COMBINATION_MIRROR_HORIZONTAL = 33;
constexpr std::uint16_t SEW_COMBINATION_MIRROR_VERTICAL = 36;
// Read as a bool from the pattern. The end of a securing run can write false into its temporary
// value, so the request is used up.
constexpr std::uint16_t SEW_INSERT_SECURING_STITCHES = 56;
// A missing value counts as true.
constexpr std::uint16_t SEW_FINALIZE_PATTERN = 57;
// Read as an integer; the command creator compares it with 31 and 44.
constexpr std::uint16_t SEW_PATTERN_TYPE = 59;
constexpr std::uint16_t SEW_MANUAL_IS_ACTIVE = 61;
constexpr std::uint16_t SEW_X_AXIS_RESOLUTION = 72;
constexpr std::uint16_t SEW_MODE_IS_COMBINATION = 81;
constexpr std::uint16_t SEW_LENGTH_CONTROL_MODE = 82;
// Tested by presence on a segment, where it pulls tapered stitches onto the centre line.
constexpr std::uint16_t SEW_BREAK_AT_END = 98;
constexpr std::uint16_t SEW_LMS_LENGTH_TEMP = 108;
constexpr std::uint16_t SEW_PATTERN_ASCII_VALUE = 111;
constexpr std::uint16_t SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE = 112;
constexpr std::uint16_t SEW_BASELINE_POSITION = 113;
constexpr std::uint16_t SEW_LMS_CURRENT_LENGTH = 118;
constexpr std::uint16_t SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES = 119;
// Tested by presence; it selects the baseline placements instead of the standard one.
constexpr std::uint16_t SEW_PATTERN_IS_ALPHABET_TYPE = 121;
constexpr std::uint16_t SEW_LMS_IS_ACTIVE = 122;
constexpr std::uint16_t SEW_STITCH_COUNTER_IS_ACTIVE = 123;
constexpr std::uint16_t SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT = 125;
constexpr std::uint16_t SEW_ACTION_SKIP = 127;
constexpr std::uint16_t SEW_PATTERN_CUTTING_SPACE_WIDTH = 128;
constexpr std::uint16_t SEW_ACTION_HAS_TO_BE_Y_BALANCED = 130;
constexpr std::uint16_t SEW_RESTRICTED_RANGE_X = 162;
constexpr std::uint16_t SEW_MAX_STEP_X = 163;
constexpr std::uint16_t SEW_MAX_STEP_Y = 164;
constexpr std::uint16_t SEW_ELONGATION_STYLE = 182;
constexpr std::uint16_t SEW_ELONGATION_FACTOR = 183;
constexpr std::uint16_t SEW_ACTION_HAS_TO_BE_X_BALANCED = 188;
// The creator reads the parameter's minimum and maximum, not its current value.
constexpr std::uint16_t SEW_MACHINE_RANGE_X = 196;
constexpr std::uint16_t SEW_MIN_STEP_X = 199;
constexpr std::uint16_t SEW_MIN_STEP_Y = 200;
constexpr std::uint16_t SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y = 207;
constexpr std::uint16_t SEW_SCALE_MEASURE_Y = 227;
constexpr std::uint16_t SEW_RANGE_SEWABLE = 229;
constexpr std::uint16_t SEW_PATTERN_INITIAL_WIDTH = 249;
constexpr std::uint16_t SEW_SNAPSHOT_SEGMENT_LENGTH = 251;
constexpr std::uint16_t SEW_PATTERN_EXTREMA_X = 288;
constexpr std::uint16_t SEW_PATTERN_EXTREMA_Y = 289;
constexpr std::uint16_t SEW_MACHINE_RANGE_Y = 294;
// Tapering depends on this control input existing on the pattern, whatever value it holds.
constexpr std::uint16_t SEW_TAPERING_IS_ACTIVE = 301;
constexpr std::uint16_t SEW_SEGMENT_LENGTH = 305;
constexpr std::uint16_t SEW_SEGMENT_ACCUMULATED_LENGTH = 306;
constexpr std::uint16_t SEW_SEGMENT_TAPERING_ANGLE = 309;
constexpr std::uint16_t SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION = 310;
constexpr std::uint16_t SEW_MM_COUNTER_IS_ACTIVE = 314;
constexpr std::uint16_t SEW_PATTERN_ORIENTATION_ANGLE = 334;
constexpr std::uint16_t SEW_COMBINATION_ORIENTATION_ANGLE = 338;
constexpr std::uint16_t SEW_CHANGE_PATTERN_OFFSET_X = 382;
constexpr std::uint16_t SEW_CHANGE_PATTERN_OFFSET_Y = 383;
constexpr std::uint16_t SEW_THREAD_TENSION_STRATEGY = 391;
constexpr std::uint16_t SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING = 402;
constexpr std::uint16_t SEW_CHANGE_PATTERN_OFFSET_BALANCE_X = 404;
constexpr std::uint16_t SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y = 405;
constexpr std::uint16_t SEW_BALANCE_UPPER_Y = 408;
// Securing is used up just when this input yields exactly 0.0; a missing value leaves the request
// standing.
constexpr std::uint16_t SEW_FUNCTION_CHAIN_IS_ACTIVE = 499;
constexpr std::uint16_t SEW_DEDICATED_PRESSER_FOOT_PRESSURE = 519;
constexpr std::uint16_t SEW_ELONGATION_SIZE_FACTOR = 520;
constexpr std::uint16_t SEW_STITCH_DENSITY = 521;
constexpr std::uint16_t SEW_COMBINATION_THREAD_TENSION_OFFSET = 581;
constexpr std::uint16_t SEW_PATTERN_HAS_USER_SETTINGS = 585;

} // namespace USP::ParamId
