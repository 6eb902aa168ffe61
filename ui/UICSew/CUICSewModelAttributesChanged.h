#pragma once
// Whether the user has changed any stitch attribute away from its default: needle and stitch
// plate, reverse and back stepping, balance, presser-foot pressure, thread tension, mirroring,
// elongation, skipped stitches, cutting space, securing stitches, density, offset, repeat counts
// and the pattern's own user settings. Worked out from the last delivered parameter values each
// time it is asked (isSelected); every change of one of its parameters tells the observers.
// One instance, made on the first getInstance; widgets that bind it hold its references and the
// last release ends it. It holds a reference on the recommended-presser-foot alert model for its
// whole life.
// Thread: UI thread (made there; the parameter messages arrive on the thread that made it).
#include "framework/SYMI/RunModes.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <cstdint>

namespace UICSew {

class CUICSewModelRecommendedPresserFootAlert;

class CUICSewModelAttributesChanged : public UIF::CUIFPresentationModel,
                                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr std::uint16_t kStitchPlateWidth = 67;           // KVD_STITCH_PLATE_WIDTH
    static constexpr std::uint16_t kStitchPlateName = 525;           // KVD_STITCH_PLATE_NAME
    static constexpr std::uint16_t kPermanentReverseY = 226;         // SEW_PERMANENT_REVERSE_Y
    static constexpr std::uint16_t kBackStepping = 319;              // SEW_BACK_STEPPING
    static constexpr std::uint16_t kNeedleName = 534;                // KVD_NEEDLE_NAME
    static constexpr std::uint16_t kNeedleWidth = 65;                // KVD_NEEDLE_WIDTH
    static constexpr std::uint16_t kMirrorHorizontal = 34;           // SEW_PATTERN_MIRROR_HORIZONTAL
    static constexpr std::uint16_t kMirrorVertical = 37;             // SEW_PATTERN_MIRROR_VERTICAL
    static constexpr std::uint16_t kElongationFactor = 183;          // SEW_ELONGATION_FACTOR
    static constexpr std::uint16_t kSkipStitchesCount = 213;         // SEW_SKIP_STITCHES_COUNT
    static constexpr std::uint16_t kThreadTension = 14;              // SEW_THREAD_TENSION
    static constexpr std::uint16_t kCuttingSpaceWidth = 128;         // SEW_PATTERN_CUTTING_SPACE_WIDTH
    static constexpr std::uint16_t kInsertSecuringStitches = 56;     // SEW_INSERT_SECURING_STITCHES
    static constexpr std::uint16_t kPatternRepeatCount = 23;         // SEW_PATTERN_REPEAT_COUNT
    static constexpr std::uint16_t kCombinationRepeatCount = 22;     // SEW_COMBINATION_REPEAT_COUNT
    static constexpr std::uint16_t kPresserFootPressure = 160;       // KVD_PRESSER_FOOT_PRESSURE
    static constexpr std::uint16_t kBalanceX = 12;                   // SEW_BALANCE_X
    static constexpr std::uint16_t kBalanceY = 13;                   // SEW_BALANCE_Y
    static constexpr std::uint16_t kOffsetX = 214;                   // SEW_OFFSET_X
    static constexpr std::uint16_t kElongationSizeFactor = 520;      // SEW_ELONGATION_SIZE_FACTOR
    static constexpr std::uint16_t kStitchDensity = 521;             // SEW_STITCH_DENSITY
    static constexpr std::uint16_t kShotModeIsEnabled = 102;         // ZRL_SHOTMODE_IS_ENABLED
    static constexpr std::uint16_t kZrlInsertSecuringStitches = 292; // ZRL_INSERT_SECURING_STITCHES
    static constexpr std::uint16_t kZrlTooFastBeepType = 101;        // ZRL_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE
    static constexpr std::uint16_t kHasUserSettings = 585;           // SEW_PATTERN_HAS_USER_SETTINGS
    static constexpr std::uint16_t kSiblingIndex = 562;              // SEW_PATTERN_SIBLING_INDEX
    static constexpr std::uint16_t kModeIsCombination = 81;          // SEW_MODE_IS_COMBINATION

    // The pressure's tolerance while nothing controls it: a current value no further than this
    // from the default counts as unchanged.
    static constexpr float kPressureTolerance = 5.0F;
    // The machine's sub-modes in which the securing stitches are the stitch regulator's own.
    static constexpr std::int32_t kSubModeRegulatorFreeHand = SYMI::eStitchRegulatorFreeHand;
    static constexpr std::int32_t kSubModeRegulatorSewing = SYMI::eStitchRegulatorZRLSewing;

    // The single instance, made on the first call (uncounted: the caller takes its reference).
    static CUICSewModelAttributesChanged* getInstance();

    // Lets the presser-foot alert model go and clears the instance pointer.
    ~CUICSewModelAttributesChanged() override;

    bool isActive() override { return false; }
    // Whether any attribute differs from its default (see the checks in the source).
    bool isSelected() override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

private:
    CUICSewModelAttributesChanged();

    CUICSewModelRecommendedPresserFootAlert* m_footAlert;

    static CUICSewModelAttributesChanged* s_instance;
};

} // namespace UICSew
