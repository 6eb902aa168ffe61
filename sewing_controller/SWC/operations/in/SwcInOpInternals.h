#pragma once
// Package-internal: the dictionary ids the in-operations name in their own steps, and the small
// reads and writes of the processor's control links they share. Nothing outside
// sewing_controller/SWC includes it.
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace SWC {
class CSwcFunctionChainSecuring;
class ISewingController;
}

namespace SWC::inop {

constexpr std::uint16_t kSewCombinationScaleX = 3;                // SEW_COMBINATION_SCALE_X
constexpr std::uint16_t kSewCombinationScaleY = 4;                // SEW_COMBINATION_SCALE_Y
constexpr std::uint16_t kSewThreadTension = 14;                   // SEW_THREAD_TENSION
constexpr std::uint16_t kSewSegmentChange = 20;                   // SEW_SEGMENT_CHANGE
constexpr std::uint16_t kSewCombinationRepeatRemainder = 25;      // SEW_COMBINATION_REPEAT_REMAINDER
constexpr std::uint16_t kSewPatternRepeatRemainder = 26;          // SEW_PATTERN_REPEAT_REMAINDER
constexpr std::uint16_t kSewCombinationMirrorHorizontal = 33;     // SEW_COMBINATION_MIRROR_HORIZONTAL
constexpr std::uint16_t kSewInsertSecuringStitches = 56;          // SEW_INSERT_SECURING_STITCHES
constexpr std::uint16_t kSewManualIsActive = 61;                  // SEW_MANUAL_IS_ACTIVE
constexpr std::uint16_t kSewElementPatternIndex = 69;             // SEW_ELEMENT_PATTERN_INDEX
constexpr std::uint16_t kSewLengthControlMode = 82;               // SEW_LENGTH_CONTROL_MODE
constexpr std::uint16_t kSewBreakAtEnd = 98;                      // SEW_BREAK_AT_END
constexpr std::uint16_t kSewSegmentTemporaryBreakAtEnd = 105;     // SEW_SEGMENT_TEMPORARY_BREAK_AT_END
constexpr std::uint16_t kSewCombinationTemporaryBreakAtEnd = 106; // SEW_COMBINATION_TEMPORARY_BREAK_AT_END
constexpr std::uint16_t kSewPatternTemporaryBreakAtEnd = 107;     // SEW_PATTERN_TEMPORARY_BREAK_AT_END
constexpr std::uint16_t kSewLmsIsActive = 122;                    // SEW_LMS_IS_ACTIVE
constexpr std::uint16_t kSewStitchCounterIsActive = 123;          // SEW_STITCH_COUNTER_IS_ACTIVE
constexpr std::uint16_t kSewPatternCuttingSpaceLength = 167;      // SEW_PATTERN_CUTTING_SPACE_LENGTH
constexpr std::uint16_t kSewElongationFactor = 183;               // SEW_ELONGATION_FACTOR
constexpr std::uint16_t kSewScaleX = 215;                         // SEW_SCALE_X
constexpr std::uint16_t kSewScaleY = 216;                         // SEW_SCALE_Y
constexpr std::uint16_t kSewPermanentReverseY = 226;              // SEW_PERMANENT_REVERSE_Y
constexpr std::uint16_t kSewTemporaryReverseY = 262;              // SEW_TEMPORARY_REVERSE_Y
constexpr std::uint16_t kSewPatternTaperingLength = 304;          // SEW_PATTERN_TAPERING_LENGTH
constexpr std::uint16_t kSewMmCounterIsActive = 314;              // SEW_MM_COUNTER_IS_ACTIVE
constexpr std::uint16_t kSewBackStepping = 319;                   // SEW_BACK_STEPPING
constexpr std::uint16_t kSewCombinationOrientationAngle = 338;    // SEW_COMBINATION_ORIENTATION_ANGLE
constexpr std::uint16_t kSewTieUpStitches = 381;                  // SEW_TIE_UP_STITCHES
constexpr std::uint16_t kSewChangePatternOffsetX = 382;           // SEW_CHANGE_PATTERN_OFFSET_X
constexpr std::uint16_t kSewChangePatternOffsetY = 383;           // SEW_CHANGE_PATTERN_OFFSET_Y
constexpr std::uint16_t kKvdTieUpStitches = 394;                  // KVD_TIE_UP_STITCHES
constexpr std::uint16_t kSewPatternDarningLength = 395;           // SEW_PATTERN_DARNING_LENGTH
constexpr std::uint16_t kSewPatternTemporaryBreakAtEndNotAllowed =
    496;                                                          // SEW_PATTERN_TEMPORARY_BREAK_AT_END_NOT_ALLOWED
constexpr std::uint16_t kSewDedicatedPresserFootPressure = 519;   // SEW_DEDICATED_PRESSER_FOOT_PRESSURE
constexpr std::uint16_t kSewElongationSizeFactor = 520;           // SEW_ELONGATION_SIZE_FACTOR
constexpr std::uint16_t kSewStitchDensity = 521;                  // SEW_STITCH_DENSITY
constexpr std::uint16_t kKvdInsertSecuringStitchesIsActive = 577; // KVD_INSERT_SECURING_STITCHES_IS_ACTIVE
constexpr std::uint16_t kSewMakeSameWidth = 583;                  // SEW_MAKE_SAME_WIDTH

// The control link (or state output) of the id at the current element; empty without a processor
// or without such a link.
PARI::ParameterConstPtr link(std::uint16_t aId);
PARI::ParameterConstPtr stateOutput(std::uint16_t aId);
// The control link of the id at the pattern (segment and action not given).
PARI::ParameterConstPtr patternLink(std::uint16_t aId, std::int32_t aPatternIdx);

// The number of patterns of the combination; -1 without a processor or a combination.
std::int32_t patternCount();
// A new parameter of the id whose range runs over the control links of the id in all patterns and
// whose TEMP value is the largest of their values (at least 0); see adjustParameterRangeToAllPatterns.
PARI::ParameterPtr overAllPatterns(std::uint16_t aId);

// The value as a boolean, an integer or a number; the fallback without a value or for one that
// is not a number.
bool boolOf(const PARI::ParameterConstPtr& aParameter, bool aFallback);
std::int32_t longOf(const PARI::ParameterConstPtr& aParameter, std::int32_t aFallback);
double doubleOf(const PARI::ParameterConstPtr& aParameter, double aFallback);

// A new parameter of the id with the value as its DEFAULT layer (converted to the id's type).
PARI::ParameterPtr newParameter(std::uint16_t aId, bool aValue);
PARI::ParameterPtr newParameter(std::uint16_t aId, std::int32_t aValue);
PARI::ParameterPtr newParameter(std::uint16_t aId, float aValue);
// A copy of the parameter (all its layers and limits) whose TEMP layer holds the value.
PARI::ParameterPtr copyWithTemp(const PARI::ParameterConstPtr& aParameter, float aValue);
PARI::ParameterPtr copyWithTemp(const PARI::ParameterConstPtr& aParameter, bool aValue);

// setControlLinkValue without an address, flags true, true, false, TEMP layer; no trace. False
// without a processor.
bool writeLink(const PARI::ParameterConstPtr& aParameter);
// The same with the flags true, true, true: the write that does not depend on the element.
bool writeLinkIndependent(const PARI::ParameterConstPtr& aParameter);
// The same at the pattern (segment and action not given), with one flag for all three, TEMP.
bool writeLinkAt(const PARI::ParameterConstPtr& aParameter, std::int32_t aPatternIdx, bool aFlags);
// writeLink, and on a refusal the Info trace "setControlLinkValue(aParameter)   Parameter: NAME
// failed".
bool writeLinkTraced(const PARI::ParameterConstPtr& aParameter);

// The function-chain keys. Nothing without a processor or outside the sewing mode.
bool isFunctionChainKeyActive(ISewingController& aController);
// When the control link SEW_INSERT_SECURING_STITCHES holds true, the key switches securing off: the
// controller's and the statechart's cancel, and true.
bool cancelFunctionChainWhenSecuring(ISewingController& aController, CSwcFunctionChainSecuring& aChain);
// Switches the securing of single-pattern mode off and arms the chain with its LED.
void primeFunctionChain(ISewingController& aController, CSwcFunctionChainSecuring& aChain);

} // namespace SWC::inop
