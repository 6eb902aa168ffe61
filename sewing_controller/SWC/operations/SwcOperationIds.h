#pragma once
// Package-internal: the dictionary ids that the operation registry and its operations name in
// their own steps (the registry's binding tables carry their ids inline). Nothing outside
// sewing_controller/SWC includes it.
#include <cstdint>

namespace SWC::opsid {

constexpr std::uint16_t kKvdPresserFootAvailableNames = 53;          // KVD_PRESSER_FOOT_AVAILABLE_NAMES
constexpr std::uint16_t kSewInsertSecuringStitches = 56;             // SEW_INSERT_SECURING_STITCHES
constexpr std::uint16_t kSewLengthControlMode = 82;                  // SEW_LENGTH_CONTROL_MODE
constexpr std::uint16_t kSewLmsIsActive = 122;                       // SEW_LMS_IS_ACTIVE
constexpr std::uint16_t kSewStitchCounterIsActive = 123;             // SEW_STITCH_COUNTER_IS_ACTIVE
constexpr std::uint16_t kSewPatternCuttingSpaceWidth = 128;          // SEW_PATTERN_CUTTING_SPACE_WIDTH
constexpr std::uint16_t kSewPresserFootStandardNameSingleMode = 204; // SEW_PRESSER_FOOT_STANDARD_NAME_SINGLE_MODE
constexpr std::uint16_t kSewPresserFootStandardNameCombinationMode =
    205; // SEW_PRESSER_FOOT_STANDARD_NAME_COMBINATION_MODE
constexpr std::uint16_t kSewPresserFootSidewayMotionNameCombinationMode =
    206;                                                 // SEW_PRESSER_FOOT_SIDEWAY_MOTION_NAME_COMBINATION_MODE
constexpr std::uint16_t kSewScaleY = 216;                // SEW_SCALE_Y
constexpr std::uint16_t kKvdAllowedNeedleBarRange = 373; // KVD_ALLOWED_NEEDLE_BAR_RANGE
constexpr std::uint16_t kSewTieUpStitches = 381;         // SEW_TIE_UP_STITCHES
constexpr std::uint16_t kKvdTieUpStitches = 394;         // KVD_TIE_UP_STITCHES
constexpr std::uint16_t kKvdStitchPlateName = 525;       // KVD_STITCH_PLATE_NAME
constexpr std::uint16_t kKvdNeedleName = 534;            // KVD_NEEDLE_NAME

} // namespace SWC::opsid
