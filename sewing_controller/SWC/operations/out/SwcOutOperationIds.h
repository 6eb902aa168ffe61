/*
 * Gives names to the parameter ids that out-operations read, write, publish or switch besides the
 * id a report hands them. The constants share one plain 16-bit type, so the compiler cannot notice
 * when one id is used in place of another. Being constexpr at namespace scope, they have internal
 * linkage and the header can be included by several source files.
 */
#pragma once
// Package-internal: the dictionary ids that the out-operations name in their own steps. Nothing
// outside sewing_controller/SWC includes it.
#include <cstdint>

namespace SWC::outid {

// The list ascends by id and has no duplicates; gaps, such as 2, are ids not named here. Adding a
// new id at its numeric place keeps a repeated number easy to spot.
constexpr std::uint16_t kSewMaxSpeed = 1;                       // SEW_MAX_SPEED
constexpr std::uint16_t kSewCombinationScaleX = 3;              // SEW_COMBINATION_SCALE_X
constexpr std::uint16_t kSewCombinationScaleY = 4;              // SEW_COMBINATION_SCALE_Y
// COutOpThreadTension compares this with the signed 32-bit id of a report. The unsigned 16-bit
// constant is widened for that, so 14 matches, while -1 stays negative and does not turn into
// 65535.
constexpr std::uint16_t kSewThreadTension = 14;                 // SEW_THREAD_TENSION
constexpr std::uint16_t kSewSegmentChange = 20;                 // SEW_SEGMENT_CHANGE
constexpr std::uint16_t kSewRecordingOfPatternIsFinished = 21;  // SEW_RECORDING_OF_PATTERN_IS_FINISHED
constexpr std::uint16_t kSewCombinationRepeatRemainder = 25;    // SEW_COMBINATION_REPEAT_REMAINDER
constexpr std::uint16_t kSewPatternRepeatRemainder = 26;        // SEW_PATTERN_REPEAT_REMAINDER
// Not to be confused with kSewPermanentReverseY, 226; the names differ only in their ending.
constexpr std::uint16_t kSewPermanentReverseYNotAllowed = 28;   // SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED
// The mirror ids form two runs in the same order, combination, pattern and segment: 33 to 35
// horizontal, then 36 to 38 vertical. The vertical id is thus the horizontal one plus 3, as with
// 34 and 37 for the pattern.
constexpr std::uint16_t kSewCombinationMirrorHorizontal = 33;   // SEW_COMBINATION_MIRROR_HORIZONTAL
constexpr std::uint16_t kSewPatternMirrorHorizontal = 34;       // SEW_PATTERN_MIRROR_HORIZONTAL
constexpr std::uint16_t kSewSegmentMirrorHorizontal = 35;       // SEW_SEGMENT_MIRROR_HORIZONTAL
constexpr std::uint16_t kSewCombinationMirrorVertical = 36;     // SEW_COMBINATION_MIRROR_VERTICAL
constexpr std::uint16_t kSewPatternMirrorVertical = 37;         // SEW_PATTERN_MIRROR_VERTICAL
constexpr std::uint16_t kSewSegmentMirrorVertical = 38;         // SEW_SEGMENT_MIRROR_VERTICAL
constexpr std::uint16_t kKvdPresserFootAvailableNames = 53;     // KVD_PRESSER_FOOT_AVAILABLE_NAMES
constexpr std::uint16_t kKvdFeedDogIsUp = 55;                   // KVD_FEED_DOG_IS_UP
constexpr std::uint16_t kSewPatternType = 59;                   // SEW_PATTERN_TYPE
constexpr std::uint16_t kSewManualIsActive = 61;                // SEW_MANUAL_IS_ACTIVE
// The element indices run from 68 to 71 in the order combination, pattern, segment, action. The
// titles at 437 to 439 keep that order but have no entry for the action.
constexpr std::uint16_t kSewElementCombinationIndex = 68;       // SEW_ELEMENT_COMBINATION_INDEX
constexpr std::uint16_t kSewElementPatternIndex = 69;           // SEW_ELEMENT_PATTERN_INDEX
constexpr std::uint16_t kSewElementSegmentIndex = 70;           // SEW_ELEMENT_SEGMENT_INDEX
constexpr std::uint16_t kSewElementActionIndex = 71;            // SEW_ELEMENT_ACTION_INDEX
constexpr std::uint16_t kSewLengthControlMode = 82;             // SEW_LENGTH_CONTROL_MODE
constexpr std::uint16_t kSewBaselinePosition = 113;             // SEW_BASELINE_POSITION
constexpr std::uint16_t kSewLmsCurrentLength = 118;             // SEW_LMS_CURRENT_LENGTH
constexpr std::uint16_t kSewLmsIsActive = 122;                  // SEW_LMS_IS_ACTIVE
constexpr std::uint16_t kSewStitchCounterIsActive = 123;        // SEW_STITCH_COUNTER_IS_ACTIVE
constexpr std::uint16_t kSewLmsCorrection = 137;                // SEW_LMS_CORRECTION
constexpr std::uint16_t kSewOffsetX = 214;                      // SEW_OFFSET_X
constexpr std::uint16_t kSewScaleX = 215;                       // SEW_SCALE_X
constexpr std::uint16_t kSewScaleY = 216;                       // SEW_SCALE_Y
constexpr std::uint16_t kKvdPresserFootRecommendation = 217;    // KVD_PRESSER_FOOT_RECOMMENDATION
constexpr std::uint16_t kKvdPresserFootAlternatives = 218;      // KVD_PRESSER_FOOT_ALTERNATIVES
constexpr std::uint16_t kKvdPresserFootAccessories = 219;       // KVD_PRESSER_FOOT_ACCESSORIES
constexpr std::uint16_t kKvdStitchPlateAccessories = 225;       // KVD_STITCH_PLATE_ACCESSORIES
// Read as a control link when the ban on temporary reverse sewing leaves scope; its boolean then
// decides whether the function of id 262 is on.
constexpr std::uint16_t kSewPermanentReverseY = 226;            // SEW_PERMANENT_REVERSE_Y
constexpr std::uint16_t kSewSegmentCurrentRepetition = 250;     // SEW_SEGMENT_CURRENT_REPETITION
// Serves as a virtual-function number as well: COutOpTemporaryReverseYIsNotAllowed switches 262
// while it handles reports of a different id.
constexpr std::uint16_t kSewTemporaryReverseY = 262;            // SEW_TEMPORARY_REVERSE_Y
constexpr std::uint16_t kSewPatternTaperingLength = 304;        // SEW_PATTERN_TAPERING_LENGTH
constexpr std::uint16_t kSewSegmentLength = 305;                // SEW_SEGMENT_LENGTH
constexpr std::uint16_t kSewMmCounterIsActive = 314;            // SEW_MM_COUNTER_IS_ACTIVE
constexpr std::uint16_t kSewPresserFootPressure = 316;          // SEW_PRESSER_FOOT_PRESSURE
constexpr std::uint16_t kSewPatternOrientationAngle = 334;      // SEW_PATTERN_ORIENTATION_ANGLE
constexpr std::uint16_t kSewCombinationOrientationAngle = 338;  // SEW_COMBINATION_ORIENTATION_ANGLE
constexpr std::uint16_t kSewPresserFootLmsName = 361;           // SEW_PRESSER_FOOT_LMS_NAME
// Two X and Y pairs have nearly the same name: 382 and 383 here, and 404 and 405 with Balance in
// theirs.
constexpr std::uint16_t kSewChangePatternOffsetX = 382;         // SEW_CHANGE_PATTERN_OFFSET_X
constexpr std::uint16_t kSewChangePatternOffsetY = 383;         // SEW_CHANGE_PATTERN_OFFSET_Y
constexpr std::uint16_t kSewPatternDarningLength = 395;         // SEW_PATTERN_DARNING_LENGTH
constexpr std::uint16_t kSewChangePatternOffsetBalanceX = 404;  // SEW_CHANGE_PATTERN_OFFSET_BALANCE_X
constexpr std::uint16_t kSewChangePatternOffsetBalanceY = 405;  // SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y
constexpr std::uint16_t kSewElementCombTitle = 437;             // SEW_ELEMENT_COMB_TITLE
constexpr std::uint16_t kSewElementPattTitle = 438;             // SEW_ELEMENT_PATT_TITLE
constexpr std::uint16_t kSewElementSegmTitle = 439;             // SEW_ELEMENT_SEGM_TITLE
constexpr std::uint16_t kSewDedicatedPresserFootPressure = 519; // SEW_DEDICATED_PRESSER_FOOT_PRESSURE
constexpr std::uint16_t kSewStitchDensity = 521;                // SEW_STITCH_DENSITY
constexpr std::uint16_t kSewPermanentReverseIteration = 560;    // SEW_PERMANENT_REVERSE_ITERATION
constexpr std::uint16_t kSewPatternSiblingIndex = 562;          // SEW_PATTERN_SIBLING_INDEX
constexpr std::uint16_t kSewZoomX = 563;                        // SEW_ZOOM_X
constexpr std::uint16_t kSewMakeSameWidth = 583;                // SEW_MAKE_SAME_WIDTH
// The highest id in the list. Callers cast ids to std::int16_t for activateVirtualFunction, whose
// limit is 32767, so 584 and all ids above it in this list keep their value.
constexpr std::uint16_t kSewMakeSameLength = 584;               // SEW_MAKE_SAME_LENGTH

} // namespace SWC::outid
