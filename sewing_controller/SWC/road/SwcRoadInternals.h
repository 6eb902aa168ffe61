#pragma once
// Package-internal: what the stitch road's getters, distributor and clock generator share: the
// parameter ids they read and the pattern's orientation. Nothing outside sewing_controller/SWC
// includes it.
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC::swcroad {

constexpr std::uint16_t kSewBalanceX = 12;                     // SEW_BALANCE_X
constexpr std::uint16_t kSewBalanceY = 13;                     // SEW_BALANCE_Y
constexpr std::uint16_t kSewPatternType = 59;                  // SEW_PATTERN_TYPE
constexpr std::uint16_t kSewLmsCurrentLength = 118;            // SEW_LMS_CURRENT_LENGTH
constexpr std::uint16_t kSewSegmentHasSelectiveBalanceY = 129; // SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y
constexpr std::uint16_t kSewActionHasToBeYBalanced = 130;      // SEW_ACTION_HAS_TO_BE_Y_BALANCED
constexpr std::uint16_t kSewLmsCorrection = 137;               // SEW_LMS_CORRECTION
constexpr std::uint16_t kSewOffsetX = 214;                     // SEW_OFFSET_X
constexpr std::uint16_t kSewScaleX = 215;                      // SEW_SCALE_X
constexpr std::uint16_t kSewScaleY = 216;                      // SEW_SCALE_Y
constexpr std::uint16_t kSewSegmentAccumulatedLength = 306;    // SEW_SEGMENT_ACCUMULATED_LENGTH
constexpr std::uint16_t kSewPatternOrientationAngle = 334;     // SEW_PATTERN_ORIENTATION_ANGLE
constexpr std::uint16_t kSewCombinationOrientationAngle = 338; // SEW_COMBINATION_ORIENTATION_ANGLE
constexpr std::uint16_t kKvdAllowedNeedleBarRange = 373;       // KVD_ALLOWED_NEEDLE_BAR_RANGE
constexpr std::uint16_t kSewTieUpStitches = 381;               // SEW_TIE_UP_STITCHES
constexpr std::uint16_t kSewLastNpxPenetration = 392;          // SEW_LAST_NPX_PENETRATION
constexpr std::uint16_t kSewBalanceUpperY = 408;               // SEW_BALANCE_UPPER_Y
constexpr std::uint16_t kKvdNeedleBarBarrier = 515;            // KVD_NEEDLE_BAR_BARRIER

// The combination-wide control link of the id; empty without a processor or link.
PARI::ParameterConstPtr controlLink(USPI::IUniversalSewingProcessor* aProcessor, std::uint16_t aId);
// The same over the state outputs.
PARI::ParameterConstPtr stateOutput(USPI::IUniversalSewingProcessor* aProcessor, std::uint16_t aId);
// The parameter's value (TEMP with fall-through) as a double; 0 without one or for no number.
double valueOf(const PARI::ParameterConstPtr& aParameter);
// The pattern's plus the combination's orientation angle (a missing one counts 0), less 360 while
// above 360: 360 itself stays.
double orientationAngle(USPI::IUniversalSewingProcessor* aProcessor);
// An angle that turns the stitch away from the seam: below -0.001, or strictly between 0.01 and
// 359.99.
inline bool isTurned(double aAngle)
{
    return aAngle < -0.001 || (aAngle > 0.01 && aAngle < 359.99);
}

} // namespace SWC::swcroad
