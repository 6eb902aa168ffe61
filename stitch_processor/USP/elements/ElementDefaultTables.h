#pragma once
// Package-internal: the built-in default properties of the element default factory, one row per
// property and level, in the order the factory adds them. The name is the dictionary's name of
// the property; numbers stand for the value of the row's type (bools 0 or 1), strings are given
// as texts. Nothing outside USP includes this header.
#include "parameters/PARI/CVariant.h"

namespace USP {

struct DefaultRow {
    const char* name;
    PARI::CVariant::EType type;
    double defaultValue;
    double minValue;
    double maxValue;
    const char* defaultText;
    const char* minText;
    const char* maxText;
};

namespace defaultrows {

inline constexpr PARI::CVariant::EType eBool = PARI::CVariant::eBool;
inline constexpr PARI::CVariant::EType eLong = PARI::CVariant::eLong;
inline constexpr PARI::CVariant::EType eFloat = PARI::CVariant::eFloat;
inline constexpr PARI::CVariant::EType eString = PARI::CVariant::eString;

// Combination level: 15 entries.
inline constexpr DefaultRow kCombinationDefaults[] = {
    {"SEW_SELECTED_PATTERN_INDEX", eLong, 0, 0, 1000, nullptr, nullptr, nullptr},
    {"SEW_COMBINATION_THREAD_TENSION_OFFSET", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_X", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_Y", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_UPPER_Y", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_COMBINATION_REPEAT_COUNT", eLong, 0, 0, 10, nullptr, nullptr, nullptr},
    {"SEW_MAX_SPEED", eLong, 2147483647, 100, 2147483647, nullptr, nullptr, nullptr},
    {"SEW_COMBINATION_MIRROR_HORIZONTAL", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_COMBINATION_MIRROR_VERTICAL", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_DESIGN_VERSION", eLong, 0, 0, 99999, nullptr, nullptr, nullptr},
    {"SEW_DESIGN_AUTHOR", eString, 0, 0, 0, "(nameless author)", "(nameless author)", "(nameless author)"},
    {"SEW_LENGTH_CONTROL_MODE", eLong, 0, 0, 7, nullptr, nullptr, nullptr},
    {"SEW_COMBINATION_NUMBER", eLong, 99, 0, 99999, nullptr, nullptr, nullptr},
    {"SEW_COMBINATION_ORIENTATION_ANGLE", eFloat, 0, 0, 360, nullptr, nullptr, nullptr},
    {"SEW_DEDICATED_PRESSER_FOOT_PRESSURE", eFloat, 0.5, 0, 1, nullptr, nullptr, nullptr},
};

// Pattern level: 79 entries.
inline constexpr DefaultRow kPatternDefaults[] = {
    {"SEW_COMBINATION_OFFSET_X", eFloat, 0, -1, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_OFFSET_X", eFloat, 0, -1, 1, nullptr, nullptr, nullptr},
    {"SEW_COMBINATION_SCALE_X", eFloat, 1, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_COMBINATION_SCALE_Y", eFloat, 1, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_SCALE_X", eFloat, 1, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_SCALE_Y", eFloat, 1, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_SCALE_X_RESTRICTION", eFloat, 1, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_SCALE_Y_RESTRICTION", eFloat, 1, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_SIBLING_INDEX", eLong, 0, 0, 1000, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_NUMBER", eLong, 99, 0, 99999, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_ZOOM_X", eFloat, 1, 0.01, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_ZOOM_Y", eFloat, 1, 0.01, 100, nullptr, nullptr, nullptr},
    {"SEW_DEDICATED_PRESSER_FOOT_PRESSURE", eFloat, 0.5, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION", eFloat, 0.5, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_CHANGE_PATTERN_OFFSET_X", eLong, 0, -1000000, 1000000, nullptr, nullptr, nullptr},
    {"SEW_CHANGE_PATTERN_OFFSET_Y", eLong, 0, -1000000, 1000000, nullptr, nullptr, nullptr},
    {"SEW_CHANGE_PATTERN_OFFSET_BALANCE_X", eLong, 0, -1000000, 1000000, nullptr, nullptr, nullptr},
    {"SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y", eLong, 0, -1000000, 1000000, nullptr, nullptr, nullptr},
    {"SEW_BASELINE_POSITION", eFloat, 2.2, -100, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_EXTREMA_X", eFloat, 9, 0, 1000, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_EXTREMA_Y", eFloat, 3, 0, 1000, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_REPEAT_COUNT", eLong, 0, 0, 10, nullptr, nullptr, nullptr},
    {"SEW_BREAK_AT_END", eLong, 1, 0, 3, nullptr, nullptr, nullptr},
    {"SEW_MAX_SPEED", eLong, 2147483647, 100, 2147483647, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_X", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_Y", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_UPPER_Y", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY", eLong, 0, 0, 99, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING", eLong, 0, 0, 99, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_TIE_UP_STRATEGY", eLong, 0, 0, 99, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_MIRROR_HORIZONTAL", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_MIRROR_VERTICAL", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_IS_ALPHABET_TYPE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_INSERT_SECURING_STITCHES", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"ZRL_INSERT_SECURING_STITCHES", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_FINALIZE_PATTERN", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_SHOW_PENETRATION_POINT", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_LMS_IS_ACTIVE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_STITCH_COUNTER_IS_ACTIVE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_MM_COUNTER_IS_ACTIVE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_MANUAL_IS_ACTIVE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_TAPERING_IS_ACTIVE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_TEMPORARY_BREAK_AT_END_NOT_ALLOWED", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_ELONGATION_FACTOR", eLong, 1, 1, 5, nullptr, nullptr, nullptr},
    {"SEW_ELONGATION_SIZE_FACTOR", eFloat, 1, 0.1, 1000, nullptr, nullptr, nullptr},
    {"SEW_STITCH_DENSITY", eFloat, 0, 0, 1000, nullptr, nullptr, nullptr},
    {"SEW_DESIGN_VERSION", eLong, 0, 0, 99999, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_ASCII_VALUE", eLong, 0, 0, 99999, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_FAMILY_INDEX", eLong, 0, 0, 99999, nullptr, nullptr, nullptr},
    {"SEW_SKIP_STITCHES_COUNT", eLong, 0, 0, 99999, nullptr, nullptr, nullptr},
    {"SEW_DESIGN_AUTHOR", eString, 0, 0, 0, "(ToDo: description for nameless author)",
     "(ToDo: description for nameless author)", "(ToDo: description for nameless author)"},
    {"SEW_PATTERN_FAMILY", eString, 0, 0, 0, "(ToDo: description for pattern family)",
     "(ToDo: description for pattern family)", "(ToDo: description for pattern family)"},
    {"SEW_PATTERN_DARNING_LENGTH", eFloat, 10, 4, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_CUTTING_SPACE_LENGTH", eFloat, 10, 4, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_CUTTING_SPACE_WIDTH", eFloat, 0.37, 0, 10, nullptr, nullptr, nullptr},
    {"KVD_PRESSER_FOOT_RECOMMENDATION", eString, 0, 0, 0, "(...)", "", ""},
    {"KVD_PRESSER_FOOT_ALTERNATIVES", eString, 0, 0, 0, "(...)", "", ""},
    {"KVD_PRESSER_FOOT_ACCESSORIES", eString, 0, 0, 0, "(...)", "", ""},
    {"KVD_NEEDLE_RECOMMENDATION", eString, 0, 0, 0, "(...)", "", ""},
    {"KVD_NEEDLE_ALTERNATIVES", eString, 0, 0, 0, "(...)", "", ""},
    {"KVD_NEEDLE_ACCESSORIES", eString, 0, 0, 0, "(...)", "", ""},
    {"KVD_STITCH_PLATE_RECOMMENDATION", eString, 0, 0, 0, "(...)", "", ""},
    {"KVD_STITCH_PLATE_ALTERNATIVES", eString, 0, 0, 0, "(...)", "", ""},
    {"KVD_STITCH_PLATE_ACCESSORIES", eString, 0, 0, 0, "(...)", "", ""},
    {"SEW_SHOW_LENGTH_TYPE", eLong, 0, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_TYPE", eLong, 0, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_INITIAL_WIDTH", eFloat, 4, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_SNAPSHOT_SEGMENT_LENGTH", eFloat, 10, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_TAPERING_CENTER_LINE_POSITION", eFloat, -1, -1, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_TAPERING_ANGLE", eFloat, 45, 0, 90, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_TAPERING_LENGTH", eFloat, 40, -10000, 10000, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_HAS_SIDEWAY_MOTION", eBool, 1, 1, 1, nullptr, nullptr, nullptr},
    {"SEW_PATTERN_ORIENTATION_ANGLE", eFloat, 0, 0, 360, nullptr, nullptr, nullptr},
};

// Segment level: 31 entries.
inline constexpr DefaultRow kSegmentDefaults[] = {
    {"SEW_HIDDEN_SEGMENT", eBool, 1, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_OFFSET_X", eFloat, 0, -1, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_SCALE_X", eFloat, 1, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_SCALE_Y", eFloat, 1, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_REPEAT_COUNT", eLong, 0, 0, 10, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_CHANGE", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_MIRROR_HORIZONTAL", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_MIRROR_VERTICAL", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_STITCH_COUNTER_AMOUNT", eLong, 5, 0, 10000, nullptr, nullptr, nullptr},
    {"SEW_MM_COUNTER_AMOUNT", eFloat, 40, 0, 100000, nullptr, nullptr, nullptr},
    {"SEW_BREAK_AT_END", eLong, 1, 0, 3, nullptr, nullptr, nullptr},
    {"SEW_MAX_SPEED", eLong, 2147483647, 100, 2147483647, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_X", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_Y", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_BALANCE_UPPER_Y", eFloat, 0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION", eFloat, 0.5, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY", eLong, 0, 0, 99, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING", eLong, 0, 0, 99, nullptr, nullptr, nullptr},
    {"SEW_SCALE_X_RESTRICTION", eFloat, 1, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_SCALE_Y_RESTRICTION", eFloat, 1, 0, 100, nullptr, nullptr, nullptr},
    {"SEW_ELONGATION_STYLE", eLong, 2, 1, 2, nullptr, nullptr, nullptr},
    {"SEW_LMS_CURRENT_LENGTH", eFloat, 0, -10000000, 10000000, nullptr, nullptr, nullptr},
    {"SEW_DYNAMIC_FEED_RANGE", eFloat, 0.2, 0.2, 2, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y", eBool, 1, 1, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X", eBool, 1, 1, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y", eBool, 1, 1, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION", eFloat, -1, -1, 1, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_TAPERING_ANGLE", eFloat, 45, 0, 90, nullptr, nullptr, nullptr},
    {"SEW_SEGMENT_LENGTH", eFloat, 9, -10000, 10000, nullptr, nullptr, nullptr},
    {"SEW_UPPER_FEED_Y_FACTOR", eFloat, 1, 0, 2, nullptr, nullptr, nullptr},
    {"SEW_UPPER_FEED_Y_OFFSET", eFloat, 0, -6, 6, nullptr, nullptr, nullptr},
};

// Action level: 8 entries.
inline constexpr DefaultRow kActionDefaults[] = {
    {"SEW_BREAK_AT_END", eLong, 1, 0, 3, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION", eFloat, 0.5, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY", eLong, 0, 0, 99, nullptr, nullptr, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING", eLong, 0, 0, 99, nullptr, nullptr, nullptr},
    {"SEW_ACTION_ALLOW_ADJUST_Y", eBool, 0, 0, 1, nullptr, nullptr, nullptr},
    {"SEW_ACTION_HAS_TO_BE_X_BALANCED", eBool, 1, 1, 1, nullptr, nullptr, nullptr},
    {"SEW_ACTION_HAS_TO_BE_Y_BALANCED", eBool, 1, 1, 1, nullptr, nullptr, nullptr},
    {"SEW_ACTION_SKIP", eBool, 1, 1, 1, nullptr, nullptr, nullptr},
};
} // namespace defaultrows

using defaultrows::kActionDefaults;
using defaultrows::kCombinationDefaults;
using defaultrows::kPatternDefaults;
using defaultrows::kSegmentDefaults;

} // namespace USP
