/*
 * Holds two constant tables, one of control links and one of state outputs, whose rows share one
 * layout of id, name, value type, default and range. The code that reads them has to convert the
 * float numbers to the type each row names. Across both tables each id occurs once, and each
 * default lies within its row's limits; new rows should keep to both.
 */
#pragma once
// Package-internal: the built-in machine default parameters of the machine default factory, one
// row per parameter in the order the factory adds them. The name is the dictionary's name of the
// id (a test holds the two together). Values of boolean rows are 0 or 1.
#include "parameters/PARI/CVariant.h"

#include <cstdint>

namespace USP {

// Plain constant data: the name points to a string literal, so a row owns nothing and can be built
// at compile time.
struct MachineDefaultRow {
    std::uint16_t id;
    const char* name;
    PARI::CVariant::EType type;
    // Float serves all three types. Whole numbers up to 16777216 are exact in it, so long limits
    // such as 9999 lose nothing.
    float defaultValue;
    float minValue;
    float maxValue;
};

// Short names for the types, to keep each row on one line.
inline constexpr PARI::CVariant::EType kRowBool = PARI::CVariant::eBool;
inline constexpr PARI::CVariant::EType kRowLong = PARI::CVariant::eLong;
inline constexpr PARI::CVariant::EType kRowFloat = PARI::CVariant::eFloat;

inline constexpr MachineDefaultRow kMachineControlLinks[] = {
    {385, "SEW_MULTI_PATTERN_MOVE", kRowBool, 0, 0, 1},
    {381, "SEW_TIE_UP_STITCHES", kRowLong, 0, 0, 999},
    {316, "SEW_PRESSER_FOOT_PRESSURE", kRowFloat, 0.5f, 0, 1},
    {329, "SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE", kRowBool, 0, 0, 1},
    {319, "SEW_BACK_STEPPING", kRowBool, 0, 0, 1},
    {226, "SEW_PERMANENT_REVERSE_Y", kRowBool, 0, 0, 1},
    {262, "SEW_TEMPORARY_REVERSE_Y", kRowBool, 0, 0, 1},
    {72, "SEW_X_AXIS_RESOLUTION", kRowFloat, 0.1f, 0.001f, 1},
    {73, "SEW_Y_AXIS_RESOLUTION", kRowFloat, 0.05f, 0.001f, 1},
    {99, "KVD_FADE_DISTANCE_TO_STOP", kRowLong, 3, 0, 10},
    {106, "SEW_COMBINATION_TEMPORARY_BREAK_AT_END", kRowLong, 0, 0, 3},
    {107, "SEW_PATTERN_TEMPORARY_BREAK_AT_END", kRowLong, 0, 0, 3},
    {105, "SEW_SEGMENT_TEMPORARY_BREAK_AT_END", kRowLong, 0, 0, 3},
    {81, "SEW_MODE_IS_COMBINATION", kRowBool, 0, 0, 1},
    {199, "SEW_MIN_STEP_X", kRowFloat, 0, 0, 0},
    {163, "SEW_MAX_STEP_X", kRowFloat, 0, -5.5f, 5.5f},
    {200, "SEW_MIN_STEP_Y", kRowFloat, 0, 0, 0},
    {164, "SEW_MAX_STEP_Y", kRowFloat, 0, -5, 5},
    {162, "SEW_RESTRICTED_RANGE_X", kRowFloat, 0, -4.5f, 4.5f},
    {196, "SEW_MACHINE_RANGE_X", kRowFloat, 0, -4.5f, 4.5f},
    {339, "SEW_MACHINE_RANGE_FFX", kRowFloat, 0, -1.08f, 1.08f},
    {294, "SEW_MACHINE_RANGE_Y", kRowFloat, 0, -5, 5},
    {251, "SEW_SNAPSHOT_SEGMENT_LENGTH", kRowFloat, 10, 0, 100},
};

// The four index rows default to their lower limit of -1; raising that limit alone would put the
// default out of range.
inline constexpr MachineDefaultRow kMachineStateOutputs[] = {
    {68, "SEW_ELEMENT_COMBINATION_INDEX", kRowLong, -1, -1, 9999},
    {69, "SEW_ELEMENT_PATTERN_INDEX", kRowLong, -1, -1, 9999},
    {70, "SEW_ELEMENT_SEGMENT_INDEX", kRowLong, -1, -1, 9999},
    {71, "SEW_ELEMENT_ACTION_INDEX", kRowLong, -1, -1, 9999},
    {182, "SEW_ELONGATION_STYLE", kRowLong, 2, 1, 2},
};

} // namespace USP
