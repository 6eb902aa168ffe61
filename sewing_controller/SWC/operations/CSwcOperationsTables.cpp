#include "sewing_controller/SWC/operations/CSwcOperations.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameterObserverRegistry.h"
#include "sewing_controller/SWC/operations/in/CInOpActionTemporaryImmediatelyInsertSecuringStitches.h"
#include "sewing_controller/SWC/operations/in/CInOpActivateLMS.h"
#include "sewing_controller/SWC/operations/in/CInOpActivateManual.h"
#include "sewing_controller/SWC/operations/in/CInOpActivateMmCounter.h"
#include "sewing_controller/SWC/operations/in/CInOpActivateStitchCounter.h"
#include "sewing_controller/SWC/operations/in/CInOpAllowedNeedleBarRange.h"
#include "sewing_controller/SWC/operations/in/CInOpBackSteppingPressed.h"
#include "sewing_controller/SWC/operations/in/CInOpBackSteppingReleased.h"
#include "sewing_controller/SWC/operations/in/CInOpChangePatternOffset.h"
#include "sewing_controller/SWC/operations/in/CInOpCombinationScaleXY.h"
#include "sewing_controller/SWC/operations/in/CInOpCombinationTemporaryBreakAtEnd.h"
#include "sewing_controller/SWC/operations/in/CInOpElongation.h"
#include "sewing_controller/SWC/operations/in/CInOpFunctionChainPatternTemporaryBreakAtEnd.h"
#include "sewing_controller/SWC/operations/in/CInOpFunctionChainSecuring.h"
#include "sewing_controller/SWC/operations/in/CInOpHeadFrameButtonMode.h"
#include "sewing_controller/SWC/operations/in/CInOpInsertSecuringStitchesInSingleMode.h"
#include "sewing_controller/SWC/operations/in/CInOpInsertSecuringStitchesOnThreadCutterStarted.h"
#include "sewing_controller/SWC/operations/in/CInOpInsertTieUpStitches.h"
#include "sewing_controller/SWC/operations/in/CInOpLMSSensor.h"
#include "sewing_controller/SWC/operations/in/CInOpMachineUpperFeedYFactorChanged.h"
#include "sewing_controller/SWC/operations/in/CInOpMakeSameXY.h"
#include "sewing_controller/SWC/operations/in/CInOpMirrorHorizontal.h"
#include "sewing_controller/SWC/operations/in/CInOpOffsetX.h"
#include "sewing_controller/SWC/operations/in/CInOpOrientationAngle.h"
#include "sewing_controller/SWC/operations/in/CInOpPatternCuttingSpaceLength.h"
#include "sewing_controller/SWC/operations/in/CInOpPatternCuttingSpaceWidth.h"
#include "sewing_controller/SWC/operations/in/CInOpPatternRewind.h"
#include "sewing_controller/SWC/operations/in/CInOpPatternTaperingLength.h"
#include "sewing_controller/SWC/operations/in/CInOpPatternTemporaryBreakAtEnd.h"
#include "sewing_controller/SWC/operations/in/CInOpPermanentReverseIteration.h"
#include "sewing_controller/SWC/operations/in/CInOpPermanentReverseSewing.h"
#include "sewing_controller/SWC/operations/in/CInOpPresserFootChangeObserver.h"
#include "sewing_controller/SWC/operations/in/CInOpPresserFootPositionObserver.h"
#include "sewing_controller/SWC/operations/in/CInOpPresserFootPressure.h"
#include "sewing_controller/SWC/operations/in/CInOpScaleXY.h"
#include "sewing_controller/SWC/operations/in/CInOpSegmentChange.h"
#include "sewing_controller/SWC/operations/in/CInOpSegmentTemporaryBreakAtEnd.h"
#include "sewing_controller/SWC/operations/in/CInOpSelectPattern.h"
#include "sewing_controller/SWC/operations/in/CInOpSelectSegment.h"
#include "sewing_controller/SWC/operations/in/CInOpSewingToolNeedleName.h"
#include "sewing_controller/SWC/operations/in/CInOpSewingToolStitchPlateName.h"
#include "sewing_controller/SWC/operations/in/CInOpStitchDensity.h"
#include "sewing_controller/SWC/operations/in/CInOpTemporaryReverseIterationStart.h"
#include "sewing_controller/SWC/operations/in/CInOpTemporaryReverseIterationStop.h"
#include "sewing_controller/SWC/operations/in/CInOpTemporaryReverseSewingStart.h"
#include "sewing_controller/SWC/operations/in/CInOpTemporaryReverseSewingStop.h"
#include "sewing_controller/SWC/operations/in/CInOpThreadTension.h"
#include "sewing_controller/SWC/operations/in/CInOpThreadTensionCorrection.h"
#include "sewing_controller/SWC/operations/in/CInOpThreadTensionOffsetChanged.h"
#include "sewing_controller/SWC/operations/in/CInOpThreadlessStitching.h"
#include "sewing_controller/SWC/operations/in/CInOpUpperFeedIsActivatedObserver.h"
#include "sewing_controller/SWC/operations/out/COutOpBackStepping.h"
#include "sewing_controller/SWC/operations/out/COutOpBalanceX.h"
#include "sewing_controller/SWC/operations/out/COutOpBaselinePosition.h"
#include "sewing_controller/SWC/operations/out/COutOpChangePatternOffset.h"
#include "sewing_controller/SWC/operations/out/COutOpCombinationScaleXY.h"
#include "sewing_controller/SWC/operations/out/COutOpDedicatedPresserFootPressure.h"
#include "sewing_controller/SWC/operations/out/COutOpElementIndex.h"
#include "sewing_controller/SWC/operations/out/COutOpElongation.h"
#include "sewing_controller/SWC/operations/out/COutOpFunctionChainIsActive.h"
#include "sewing_controller/SWC/operations/out/COutOpInsertSecuringStitchesInSingleMode.h"
#include "sewing_controller/SWC/operations/out/COutOpInsertZRLSecuringStitches.h"
#include "sewing_controller/SWC/operations/out/COutOpLMSCurrentLength.h"
#include "sewing_controller/SWC/operations/out/COutOpLengthControlMode.h"
#include "sewing_controller/SWC/operations/out/COutOpMirrorHorizontal.h"
#include "sewing_controller/SWC/operations/out/COutOpMirrorVertical.h"
#include "sewing_controller/SWC/operations/out/COutOpOffsetX.h"
#include "sewing_controller/SWC/operations/out/COutOpOrientationAngle.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternCuttingSpaceLength.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternCuttingSpaceWidth.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternNeedsFeedDogInactive.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternSiblingIndex.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternTaperingLength.h"
#include "sewing_controller/SWC/operations/out/COutOpPermanentReverseY.h"
#include "sewing_controller/SWC/operations/out/COutOpPresserFootPressure.h"
#include "sewing_controller/SWC/operations/out/COutOpRecordingFinished.h"
#include "sewing_controller/SWC/operations/out/COutOpRepeatCount.h"
#include "sewing_controller/SWC/operations/out/COutOpRepeatRemainder.h"
#include "sewing_controller/SWC/operations/out/COutOpRestrictedRangeX.h"
#include "sewing_controller/SWC/operations/out/COutOpScaleXY.h"
#include "sewing_controller/SWC/operations/out/COutOpSegmentChange.h"
#include "sewing_controller/SWC/operations/out/COutOpSewingSpeed.h"
#include "sewing_controller/SWC/operations/out/COutOpSewingToolNotification.h"
#include "sewing_controller/SWC/operations/out/COutOpSkipStitches.h"
#include "sewing_controller/SWC/operations/out/COutOpStitchDensity.h"
#include "sewing_controller/SWC/operations/out/COutOpTemporaryReverseSewing.h"
#include "sewing_controller/SWC/operations/out/COutOpTemporaryReverseYIsNotAllowed.h"
#include "sewing_controller/SWC/operations/out/COutOpThreadTension.h"
#include "sewing_controller/SWC/operations/out/COutOpThreadTensionStrategy.h"
#include "sewing_controller/SWC/operations/out/COutOpThreadTensionStrategyDirectionalSewing.h"
#include "sewing_controller/SWC/operations/out/COutOpTieUpStrategy.h"
#include "sewing_controller/SWC/operations/out/COutOpToggleSingleCombiMode.h"
#include "sewing_controller/SWC/operations/out/COutOpUpdateSnapShot.h"
#include "sewing_controller/SWC/operations/out/COutOpUpperFeedY.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/SwcOperationIds.h"

#include <cstddef>

// The operation registry's tables: which operations exist, in which order they are created, and
// in which order they are bound to parameter ids and entered in the out-operation map. The order
// of the bindings is the order in which an id's in-operations are called.

namespace SWC {

namespace {

// Positions in the in-operation list: the first 42 are bound to change requests, the last ten to
// changed parameters.
enum EInOperation : std::uint8_t {
    eInGeneric,
    eInThreadTension,
    eInScaleXY,
    eInCombinationScaleXY,
    eInMakeSameXY,
    eInOffsetX,
    eInPatternRewind,
    eInPermanentReverseSewing,
    eInTemporaryReverseSewingStart,
    eInTemporaryReverseSewingStop,
    eInPermanentReverseIteration,
    eInTemporaryReverseIterationStart,
    eInTemporaryReverseIterationStop,
    eInBackSteppingPressed,
    eInBackSteppingReleased,
    eInSegmentChange,
    eInActionTemporaryImmediatelyInsertSecuringStitches,
    eInFunctionChainSecuring,
    eInFunctionChainPatternTemporaryBreakAtEnd,
    eInCombinationTemporaryBreakAtEnd,
    eInPatternTemporaryBreakAtEnd,
    eInSegmentTemporaryBreakAtEnd,
    eInSelectPattern,
    eInSelectSegment,
    eInLMSSensor,
    eInActivateLMS,
    eInActivateStitchCounter,
    eInActivateMmCounter,
    eInActivateManual,
    eInInsertSecuringStitchesInSingleMode,
    eInInsertSecuringStitchesOnThreadCutterStarted,
    eInElongation,
    eInStitchDensity,
    eInMirrorHorizontal,
    eInPatternTaperingLength,
    eInPatternCuttingSpaceLength,
    eInPatternCuttingSpaceWidth,
    eInChangePatternOffset,
    eInOrientationAngle,
    eInThreadTensionCorrection,
    eInPresserFootChangeObserver,
    eInPresserFootPressure,
    eInHeadFrameButtonMode,
    eInAllowedNeedleBarRange,
    eInMachineUpperFeedYFactorChanged,
    eInThreadTensionOffsetChanged,
    eInInsertTieUpStitches,
    eInThreadlessStitching,
    eInPresserFootPositionObserver,
    eInUpperFeedIsActivatedObserver,
    eInSewingToolNeedleName,
    eInSewingToolStitchPlateName,
    eInOperationCount
};

// Positions in the out-operation list.
enum EOutOperation : std::uint8_t {
    eOutDefault,
    eOutPatternSiblingIndex,
    eOutPermanentReverseY,
    eOutTemporaryReverseYIsNotAllowed,
    eOutRepeatCount,
    eOutRepeatRemainder,
    eOutScaleXY,
    eOutCombinationScaleXY,
    eOutSewingSpeed,
    eOutSegmentChange,
    eOutSewingToolNotification,
    eOutThreadTension,
    eOutTieUpStrategy,
    eOutThreadTensionStrategy,
    eOutThreadTensionStrategyDirectionalSewing,
    eOutPresserFootPressure,
    eOutDedicatedPresserFootPressure,
    eOutSkipStitches,
    eOutToggleSingleCombiMode,
    eOutUpdateSnapShot,
    eOutRestrictedRangeX,
    eOutElementIndex,
    eOutLengthControlMode,
    eOutRecordingFinished,
    eOutLMSCurrentLength,
    eOutPatternCuttingSpaceLength,
    eOutMirrorHorizontal,
    eOutMirrorVertical,
    eOutElongation,
    eOutStitchDensity,
    eOutInsertSecuringStitchesInSingleMode,
    eOutFunctionChainIsActive,
    eOutInsertZRLSecuringStitches,
    eOutPatternNeedsFeedDogInactive,
    eOutTemporaryReverseSewing,
    eOutBackStepping,
    eOutOrientationAngle,
    eOutUpperFeedY,
    eOutPatternTaperingLength,
    eOutPatternCuttingSpaceWidth,
    eOutBalanceX,
    eOutChangePatternOffset,
    eOutOffsetX,
    eOutBaselinePosition,
    eOutOperationCount
};

struct SInBinding {
    std::uint16_t id;
    EInOperation operation;
};

struct SOutBinding {
    std::uint16_t id;
    EOutOperation operation;
};

// Change requests, in binding order.
constexpr SInBinding kChangeRequestBindings[] = {
    {581, eInGeneric},                                     // SEW_COMBINATION_THREAD_TENSION_OFFSET
    {14, eInThreadTension},                                // SEW_THREAD_TENSION
    {562, eInGeneric},                                     // SEW_PATTERN_SIBLING_INDEX
    {385, eInGeneric},                                     // SEW_MULTI_PATTERN_MOVE
    {303, eInGeneric},                                     // SEW_PATTERN_TAPERING_ANGLE
    {302, eInGeneric},                                     // SEW_PATTERN_TAPERING_CENTER_LINE_POSITION
    {304, eInPatternTaperingLength},                       // SEW_PATTERN_TAPERING_LENGTH
    {56, eInInsertSecuringStitchesInSingleMode},           // SEW_INSERT_SECURING_STITCHES
    {56, eInFunctionChainSecuring},                        // SEW_INSERT_SECURING_STITCHES
    {401, eInInsertSecuringStitchesOnThreadCutterStarted}, // KVD_INSERT_SECURING_STITCHES_ON_TC
    {292, eInGeneric},                                     // ZRL_INSERT_SECURING_STITCHES
    {213, eInGeneric},                                     // SEW_SKIP_STITCHES_COUNT
    {382, eInChangePatternOffset},                         // SEW_CHANGE_PATTERN_OFFSET_X
    {383, eInChangePatternOffset},                         // SEW_CHANGE_PATTERN_OFFSET_Y
    {404, eInChangePatternOffset},                         // SEW_CHANGE_PATTERN_OFFSET_BALANCE_X
    {405, eInChangePatternOffset},                         // SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y
    {395, eInPatternCuttingSpaceLength},                   // SEW_PATTERN_DARNING_LENGTH
    {167, eInPatternCuttingSpaceLength},                   // SEW_PATTERN_CUTTING_SPACE_LENGTH
    {128, eInPatternCuttingSpaceWidth},                    // SEW_PATTERN_CUTTING_SPACE_WIDTH
    {125, eInGeneric},                                     // SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT
    {128, eInGeneric},                                     // SEW_PATTERN_CUTTING_SPACE_WIDTH
    {118, eInLMSSensor},                                   // SEW_LMS_CURRENT_LENGTH
    {122, eInActivateLMS},                                 // SEW_LMS_IS_ACTIVE
    {123, eInActivateStitchCounter},                       // SEW_STITCH_COUNTER_IS_ACTIVE
    {314, eInActivateMmCounter},                           // SEW_MM_COUNTER_IS_ACTIVE
    {61, eInActivateManual},                               // SEW_MANUAL_IS_ACTIVE
    {69, eInSelectPattern},                                // SEW_ELEMENT_PATTERN_INDEX
    {70, eInSelectSegment},                                // SEW_ELEMENT_SEGMENT_INDEX
    {12, eInGeneric},                                      // SEW_BALANCE_X
    {13, eInGeneric},                                      // SEW_BALANCE_Y
    {408, eInGeneric},                                     // SEW_BALANCE_UPPER_Y
    {183, eInElongation},                                  // SEW_ELONGATION_FACTOR
    {520, eInElongation},                                  // SEW_ELONGATION_SIZE_FACTOR
    {521, eInStitchDensity},                               // SEW_STITCH_DENSITY
    {33, eInMirrorHorizontal},                             // SEW_COMBINATION_MIRROR_HORIZONTAL
    {34, eInMirrorHorizontal},                             // SEW_PATTERN_MIRROR_HORIZONTAL
    {35, eInGeneric},                                      // SEW_SEGMENT_MIRROR_HORIZONTAL
    {36, eInGeneric},                                      // SEW_COMBINATION_MIRROR_VERTICAL
    {37, eInGeneric},                                      // SEW_PATTERN_MIRROR_VERTICAL
    {38, eInGeneric},                                      // SEW_SEGMENT_MIRROR_VERTICAL
    {22, eInGeneric},                                      // SEW_COMBINATION_REPEAT_COUNT
    {23, eInGeneric},                                      // SEW_PATTERN_REPEAT_COUNT
    {24, eInGeneric},                                      // SEW_SEGMENT_REPEAT_COUNT
    {214, eInOffsetX},                                     // SEW_OFFSET_X
    {215, eInScaleXY},                                     // SEW_SCALE_X
    {3, eInCombinationScaleXY},                            // SEW_COMBINATION_SCALE_X
    {583, eInMakeSameXY},                                  // SEW_MAKE_SAME_WIDTH
    {216, eInScaleXY},                                     // SEW_SCALE_Y
    {4, eInCombinationScaleXY},                            // SEW_COMBINATION_SCALE_Y
    {584, eInMakeSameXY},                                  // SEW_MAKE_SAME_LENGTH
    {560, eInPermanentReverseIteration},                   // SEW_PERMANENT_REVERSE_ITERATION
    {561, eInGeneric},                                     // SEW_TEMPORARY_REVERSE_ITERATION
    {226, eInPermanentReverseSewing},                      // SEW_PERMANENT_REVERSE_Y
    {262, eInGeneric},                                     // SEW_TEMPORARY_REVERSE_Y
    {20, eInGeneric},                                      // SEW_SEGMENT_CHANGE
    {319, eInGeneric},                                     // SEW_BACK_STEPPING
    {106, eInCombinationTemporaryBreakAtEnd},              // SEW_COMBINATION_TEMPORARY_BREAK_AT_END
    {107, eInPatternTemporaryBreakAtEnd},                  // SEW_PATTERN_TEMPORARY_BREAK_AT_END
    {105, eInSegmentTemporaryBreakAtEnd},                  // SEW_SEGMENT_TEMPORARY_BREAK_AT_END
    {81, eInGeneric},                                      // SEW_MODE_IS_COMBINATION
    {14, eInGeneric},                                      // SEW_THREAD_TENSION
    {409, eInThreadTensionCorrection},                     // SEW_THREAD_TENSION_CORRECTION
    {350, eInPresserFootChangeObserver},                   // KVD_PRESSER_FOOT_NAME
    {316, eInPresserFootPressure},                         // SEW_PRESSER_FOOT_PRESSURE
    {312, eInGeneric},                                     // SEW_UPPER_FEED_Y_FACTOR
    {315, eInGeneric},                                     // SEW_UPPER_FEED_Y_OFFSET
    {338, eInOrientationAngle},                            // SEW_COMBINATION_ORIENTATION_ANGLE
    {334, eInOrientationAngle},                            // SEW_PATTERN_ORIENTATION_ANGLE
    {217, eInGeneric},                                     // KVD_PRESSER_FOOT_RECOMMENDATION
};

// Changed parameters, in binding order.
constexpr SInBinding kChangedBindings[] = {
    {573, eInHeadFrameButtonMode},            // SEW_HEAD_FRAME_BUTTON_MODE
    {381, eInInsertTieUpStitches},            // SEW_TIE_UP_STITCHES
    {394, eInInsertTieUpStitches},            // KVD_TIE_UP_STITCHES
    {373, eInAllowedNeedleBarRange},          // KVD_ALLOWED_NEEDLE_BAR_RANGE
    {99, eInGeneric},                         // KVD_FADE_DISTANCE_TO_STOP
    {199, eInGeneric},                        // SEW_MIN_STEP_X
    {163, eInGeneric},                        // SEW_MAX_STEP_X
    {72, eInGeneric},                         // SEW_X_AXIS_RESOLUTION
    {200, eInGeneric},                        // SEW_MIN_STEP_Y
    {164, eInGeneric},                        // SEW_MAX_STEP_Y
    {73, eInGeneric},                         // SEW_Y_AXIS_RESOLUTION
    {317, eInMachineUpperFeedYFactorChanged}, // KVD_UPPER_FEED_Y_FACTOR
    {325, eInUpperFeedIsActivatedObserver},   // KVD_UPPER_FEED_IS_ACTIVATED
    {406, eInMachineUpperFeedYFactorChanged}, // KVD_UPPER_FEED_Y_OFFSET
    {440, eInThreadlessStitching},            // KVD_THREADLESS_STITCHING
    {348, eInPresserFootPositionObserver},    // KVD_PRESSER_FOOT_LOGICAL_NOMINAL_POSITION
    {534, eInSewingToolNeedleName},           // KVD_NEEDLE_NAME
    {525, eInSewingToolStitchPlateName},      // KVD_STITCH_PLATE_NAME
};

// The out-operation map, in the order of entry.
constexpr SOutBinding kOutBindings[] = {
    {562, eOutPatternSiblingIndex},                    // SEW_PATTERN_SIBLING_INDEX
    {112, eOutBaselinePosition},                       // SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE
    {111, eOutDefault},                                // SEW_PATTERN_ASCII_VALUE
    {553, eOutDefault},                                // SEW_PATTERN_OVERALL_WIDTH
    {327, eOutDefault},                                // SEW_PATTERN_OVERALL_LENGTH
    {554, eOutDefault},                                // SEW_COMBINATION_OVERALL_WIDTH
    {552, eOutDefault},                                // SEW_COMBINATION_OVERALL_LENGTH
    {499, eOutFunctionChainIsActive},                  // SEW_FUNCTION_CHAIN_IS_ACTIVE
    {382, eOutChangePatternOffset},                    // SEW_CHANGE_PATTERN_OFFSET_X
    {383, eOutChangePatternOffset},                    // SEW_CHANGE_PATTERN_OFFSET_Y
    {404, eOutChangePatternOffset},                    // SEW_CHANGE_PATTERN_OFFSET_BALANCE_X
    {405, eOutChangePatternOffset},                    // SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y
    {338, eOutOrientationAngle},                       // SEW_COMBINATION_ORIENTATION_ANGLE
    {334, eOutOrientationAngle},                       // SEW_PATTERN_ORIENTATION_ANGLE
    {319, eOutBackStepping},                           // SEW_BACK_STEPPING
    {329, eOutPatternNeedsFeedDogInactive},            // SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE
    {56, eOutInsertSecuringStitchesInSingleMode},      // SEW_INSERT_SECURING_STITCHES
    {292, eOutInsertZRLSecuringStitches},              // ZRL_INSERT_SECURING_STITCHES
    {162, eOutRestrictedRangeX},                       // SEW_RESTRICTED_RANGE_X
    {183, eOutElongation},                             // SEW_ELONGATION_FACTOR
    {520, eOutElongation},                             // SEW_ELONGATION_SIZE_FACTOR
    {521, eOutStitchDensity},                          // SEW_STITCH_DENSITY
    {118, eOutLMSCurrentLength},                       // SEW_LMS_CURRENT_LENGTH
    {167, eOutPatternCuttingSpaceLength},              // SEW_PATTERN_CUTTING_SPACE_LENGTH
    {128, eOutPatternCuttingSpaceWidth},               // SEW_PATTERN_CUTTING_SPACE_WIDTH
    {21, eOutRecordingFinished},                       // SEW_RECORDING_OF_PATTERN_IS_FINISHED
    {82, eOutLengthControlMode},                       // SEW_LENGTH_CONTROL_MODE
    {122, eOutLengthControlMode},                      // SEW_LMS_IS_ACTIVE
    {314, eOutLengthControlMode},                      // SEW_MM_COUNTER_IS_ACTIVE
    {123, eOutLengthControlMode},                      // SEW_STITCH_COUNTER_IS_ACTIVE
    {61, eOutLengthControlMode},                       // SEW_MANUAL_IS_ACTIVE
    {68, eOutElementIndex},                            // SEW_ELEMENT_COMBINATION_INDEX
    {69, eOutElementIndex},                            // SEW_ELEMENT_PATTERN_INDEX
    {70, eOutElementIndex},                            // SEW_ELEMENT_SEGMENT_INDEX
    {71, eOutElementIndex},                            // SEW_ELEMENT_ACTION_INDEX
    {262, eOutTemporaryReverseSewing},                 // SEW_TEMPORARY_REVERSE_Y
    {29, eOutTemporaryReverseYIsNotAllowed},           // SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED
    {226, eOutPermanentReverseY},                      // SEW_PERMANENT_REVERSE_Y
    {28, eOutPermanentReverseY},                       // SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED
    {12, eOutBalanceX},                                // SEW_BALANCE_X
    {13, eOutUpdateSnapShot},                          // SEW_BALANCE_Y
    {408, eOutUpdateSnapShot},                         // SEW_BALANCE_UPPER_Y
    {214, eOutOffsetX},                                // SEW_OFFSET_X
    {22, eOutRepeatCount},                             // SEW_COMBINATION_REPEAT_COUNT
    {23, eOutRepeatCount},                             // SEW_PATTERN_REPEAT_COUNT
    {24, eOutRepeatCount},                             // SEW_SEGMENT_REPEAT_COUNT
    {25, eOutRepeatRemainder},                         // SEW_COMBINATION_REPEAT_REMAINDER
    {26, eOutRepeatRemainder},                         // SEW_PATTERN_REPEAT_REMAINDER
    {27, eOutRepeatRemainder},                         // SEW_SEGMENT_REPEAT_REMAINDER
    {215, eOutScaleXY},                                // SEW_SCALE_X
    {3, eOutCombinationScaleXY},                       // SEW_COMBINATION_SCALE_X
    {216, eOutScaleXY},                                // SEW_SCALE_Y
    {4, eOutCombinationScaleXY},                       // SEW_COMBINATION_SCALE_Y
    {14, eOutThreadTension},                           // SEW_THREAD_TENSION
    {581, eOutDefault},                                // SEW_COMBINATION_THREAD_TENSION_OFFSET
    {391, eOutThreadTensionStrategy},                  // SEW_THREAD_TENSION_STRATEGY
    {402, eOutThreadTensionStrategyDirectionalSewing}, // SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING
    {397, eOutTieUpStrategy},                          // SEW_PATTERN_TIE_UP_STRATEGY
    {519, eOutDedicatedPresserFootPressure},           // SEW_DEDICATED_PRESSER_FOOT_PRESSURE
    {316, eOutPresserFootPressure},                    // SEW_PRESSER_FOOT_PRESSURE
    {33, eOutMirrorHorizontal},                        // SEW_COMBINATION_MIRROR_HORIZONTAL
    {36, eOutMirrorVertical},                          // SEW_COMBINATION_MIRROR_VERTICAL
    {34, eOutMirrorHorizontal},                        // SEW_PATTERN_MIRROR_HORIZONTAL
    {37, eOutMirrorVertical},                          // SEW_PATTERN_MIRROR_VERTICAL
    {35, eOutMirrorHorizontal},                        // SEW_SEGMENT_MIRROR_HORIZONTAL
    {38, eOutMirrorVertical},                          // SEW_SEGMENT_MIRROR_VERTICAL
    {213, eOutSkipStitches},                           // SEW_SKIP_STITCHES_COUNT
    {1, eOutSewingSpeed},                              // SEW_MAX_SPEED
    {20, eOutSegmentChange},                           // SEW_SEGMENT_CHANGE
    {220, eOutSewingToolNotification},                 // KVD_NEEDLE_RECOMMENDATION
    {221, eOutSewingToolNotification},                 // KVD_NEEDLE_ALTERNATIVES
    {222, eOutSewingToolNotification},                 // KVD_NEEDLE_ACCESSORIES
    {217, eOutSewingToolNotification},                 // KVD_PRESSER_FOOT_RECOMMENDATION
    {218, eOutSewingToolNotification},                 // KVD_PRESSER_FOOT_ALTERNATIVES
    {219, eOutSewingToolNotification},                 // KVD_PRESSER_FOOT_ACCESSORIES
    {223, eOutSewingToolNotification},                 // KVD_STITCH_PLATE_RECOMMENDATION
    {224, eOutSewingToolNotification},                 // KVD_STITCH_PLATE_ALTERNATIVES
    {225, eOutSewingToolNotification},                 // KVD_STITCH_PLATE_ACCESSORIES
    {81, eOutToggleSingleCombiMode},                   // SEW_MODE_IS_COMBINATION
    {312, eOutUpperFeedY},                             // SEW_UPPER_FEED_Y_FACTOR
    {315, eOutUpperFeedY},                             // SEW_UPPER_FEED_Y_OFFSET
    {304, eOutPatternTaperingLength},                  // SEW_PATTERN_TAPERING_LENGTH
    {303, eOutUpdateSnapShot},                         // SEW_PATTERN_TAPERING_ANGLE
    {302, eOutUpdateSnapShot},                         // SEW_PATTERN_TAPERING_CENTER_LINE_POSITION
};

} // namespace

void CSwcOperations::createInOperations()
{
    ISewingController* controller = myController;
    CSwcFunctionChainSecuring* securing = controller->getItsCSwcFunctionChainSecuring();
    myInOperations.reserve(eInOperationCount);
    myInOperations.push_back(std::make_unique<CInOperation>(controller));
    myInOperations.push_back(std::make_unique<CInOpThreadTension>(controller));
    myInOperations.push_back(std::make_unique<CInOpScaleXY>(controller));
    myInOperations.push_back(std::make_unique<CInOpCombinationScaleXY>(controller));
    myInOperations.push_back(std::make_unique<CInOpMakeSameXY>(controller));
    myInOperations.push_back(std::make_unique<CInOpOffsetX>(controller));
    myInOperations.push_back(std::make_unique<CInOpPatternRewind>(controller));
    myInOperations.push_back(std::make_unique<CInOpPermanentReverseSewing>(controller));
    myInOperations.push_back(std::make_unique<CInOpTemporaryReverseSewingStart>(controller));
    myInOperations.push_back(std::make_unique<CInOpTemporaryReverseSewingStop>(controller));
    myInOperations.push_back(std::make_unique<CInOpPermanentReverseIteration>(controller));
    myInOperations.push_back(std::make_unique<CInOpTemporaryReverseIterationStart>(controller));
    myInOperations.push_back(std::make_unique<CInOpTemporaryReverseIterationStop>(controller));
    myInOperations.push_back(std::make_unique<CInOpBackSteppingPressed>(controller));
    myInOperations.push_back(std::make_unique<CInOpBackSteppingReleased>(controller));
    myInOperations.push_back(std::make_unique<CInOpSegmentChange>(controller));
    myInOperations.push_back(std::make_unique<CInOpActionTemporaryImmediatelyInsertSecuringStitches>(controller));
    myInOperations.push_back(std::make_unique<CInOpFunctionChainSecuring>(controller, securing));
    myInOperations.push_back(std::make_unique<CInOpFunctionChainPatternTemporaryBreakAtEnd>(controller, securing));
    myInOperations.push_back(std::make_unique<CInOpCombinationTemporaryBreakAtEnd>(controller));
    myInOperations.push_back(std::make_unique<CInOpPatternTemporaryBreakAtEnd>(controller));
    myInOperations.push_back(std::make_unique<CInOpSegmentTemporaryBreakAtEnd>(controller));
    myInOperations.push_back(std::make_unique<CInOpSelectPattern>(controller));
    myInOperations.push_back(std::make_unique<CInOpSelectSegment>(controller));
    myInOperations.push_back(std::make_unique<CInOpLMSSensor>(controller));
    myInOperations.push_back(std::make_unique<CInOpActivateLMS>(controller));
    myInOperations.push_back(std::make_unique<CInOpActivateStitchCounter>(controller));
    myInOperations.push_back(std::make_unique<CInOpActivateMmCounter>(controller));
    myInOperations.push_back(std::make_unique<CInOpActivateManual>(controller));
    myInOperations.push_back(std::make_unique<CInOpInsertSecuringStitchesInSingleMode>(controller));
    myInOperations.push_back(std::make_unique<CInOpInsertSecuringStitchesOnThreadCutterStarted>(controller));
    myInOperations.push_back(std::make_unique<CInOpElongation>(controller));
    myInOperations.push_back(std::make_unique<CInOpStitchDensity>(controller));
    myInOperations.push_back(std::make_unique<CInOpMirrorHorizontal>(controller));
    myInOperations.push_back(std::make_unique<CInOpPatternTaperingLength>(controller));
    myInOperations.push_back(std::make_unique<CInOpPatternCuttingSpaceLength>(controller));
    myInOperations.push_back(std::make_unique<CInOpPatternCuttingSpaceWidth>(controller));
    myInOperations.push_back(std::make_unique<CInOpChangePatternOffset>(controller));
    myInOperations.push_back(std::make_unique<CInOpOrientationAngle>(controller));
    myInOperations.push_back(std::make_unique<CInOpThreadTensionCorrection>(controller));
    myInOperations.push_back(std::make_unique<CInOpPresserFootChangeObserver>(controller));
    myInOperations.push_back(std::make_unique<CInOpPresserFootPressure>(controller));
    myInOperations.push_back(std::make_unique<CInOpHeadFrameButtonMode>(controller));
    myInOperations.push_back(std::make_unique<CInOpAllowedNeedleBarRange>(controller));
    myInOperations.push_back(std::make_unique<CInOpMachineUpperFeedYFactorChanged>(controller));
    myInOperations.push_back(std::make_unique<CInOpThreadTensionOffsetChanged>(controller));
    myInOperations.push_back(std::make_unique<CInOpInsertTieUpStitches>(controller));
    myInOperations.push_back(std::make_unique<CInOpThreadlessStitching>(controller));
    myInOperations.push_back(std::make_unique<CInOpPresserFootPositionObserver>(controller));
    myInOperations.push_back(std::make_unique<CInOpUpperFeedIsActivatedObserver>(controller));
    myInOperations.push_back(std::make_unique<CInOpSewingToolNeedleName>(controller));
    myInOperations.push_back(std::make_unique<CInOpSewingToolStitchPlateName>(controller));
    TCSI_ASSERT(myInOperations.size() == eInOperationCount);
    for (const SInBinding& binding : kChangeRequestBindings) {
        bindInOperation(binding.id, inOperation(binding.operation));
    }
    for (const SInBinding& binding : kChangedBindings) {
        bindChangedInOperation(binding.id, inOperation(binding.operation));
    }
}

void CSwcOperations::createOutOperations()
{
    ISewingController* controller = myController;
    CSwcFunctionChainSecuring* securing = controller->getItsCSwcFunctionChainSecuring();
    CSwcLMSSensorCB* sensor = controller->getItsCSwcLMSSensorCB();
    myOutOperations.reserve(eOutOperationCount);
    myOutOperations.push_back(std::make_unique<COutOperation>(controller));
    myOutOperations.push_back(std::make_unique<COutOpPatternSiblingIndex>(controller));
    myOutOperations.push_back(std::make_unique<COutOpPermanentReverseY>(controller));
    myOutOperations.push_back(std::make_unique<COutOpTemporaryReverseYIsNotAllowed>(controller));
    myOutOperations.push_back(std::make_unique<COutOpRepeatCount>(controller));
    myOutOperations.push_back(std::make_unique<COutOpRepeatRemainder>(controller, securing));
    myOutOperations.push_back(std::make_unique<COutOpScaleXY>(controller));
    myOutOperations.push_back(std::make_unique<COutOpCombinationScaleXY>(controller));
    myOutOperations.push_back(std::make_unique<COutOpSewingSpeed>(controller));
    myOutOperations.push_back(std::make_unique<COutOpSegmentChange>(controller));
    myOutOperations.push_back(std::make_unique<COutOpSewingToolNotification>(controller, sensor));
    myOutOperations.push_back(std::make_unique<COutOpThreadTension>(controller));
    myOutOperations.push_back(std::make_unique<COutOpTieUpStrategy>(controller));
    myOutOperations.push_back(std::make_unique<COutOpThreadTensionStrategy>(controller));
    myOutOperations.push_back(std::make_unique<COutOpThreadTensionStrategyDirectionalSewing>(controller));
    myOutOperations.push_back(std::make_unique<COutOpPresserFootPressure>(controller));
    myOutOperations.push_back(std::make_unique<COutOpDedicatedPresserFootPressure>(controller));
    myOutOperations.push_back(std::make_unique<COutOpSkipStitches>(controller));
    myOutOperations.push_back(std::make_unique<COutOpToggleSingleCombiMode>(controller));
    myOutOperations.push_back(std::make_unique<COutOpUpdateSnapShot>(controller, false));
    myOutOperations.push_back(std::make_unique<COutOpRestrictedRangeX>(controller));
    myOutOperations.push_back(std::make_unique<COutOpElementIndex>(controller));
    myOutOperations.push_back(std::make_unique<COutOpLengthControlMode>(controller, sensor));
    myOutOperations.push_back(std::make_unique<COutOpRecordingFinished>(controller));
    myOutOperations.push_back(std::make_unique<COutOpLMSCurrentLength>(controller));
    myOutOperations.push_back(std::make_unique<COutOpPatternCuttingSpaceLength>(controller));
    myOutOperations.push_back(std::make_unique<COutOpMirrorHorizontal>(controller));
    myOutOperations.push_back(std::make_unique<COutOpMirrorVertical>(controller));
    myOutOperations.push_back(std::make_unique<COutOpElongation>(controller));
    myOutOperations.push_back(std::make_unique<COutOpStitchDensity>(controller));
    myOutOperations.push_back(std::make_unique<COutOpInsertSecuringStitchesInSingleMode>(controller));
    myOutOperations.push_back(std::make_unique<COutOpFunctionChainIsActive>(controller, securing));
    myOutOperations.push_back(std::make_unique<COutOpInsertZRLSecuringStitches>(controller));
    myOutOperations.push_back(std::make_unique<COutOpPatternNeedsFeedDogInactive>(controller));
    myOutOperations.push_back(std::make_unique<COutOpTemporaryReverseSewing>(controller));
    myOutOperations.push_back(std::make_unique<COutOpBackStepping>(controller));
    myOutOperations.push_back(std::make_unique<COutOpOrientationAngle>(controller));
    myOutOperations.push_back(std::make_unique<COutOpUpperFeedY>(controller));
    myOutOperations.push_back(std::make_unique<COutOpPatternTaperingLength>(controller));
    myOutOperations.push_back(std::make_unique<COutOpPatternCuttingSpaceWidth>(controller));
    myOutOperations.push_back(std::make_unique<COutOpBalanceX>(controller));
    myOutOperations.push_back(std::make_unique<COutOpChangePatternOffset>(controller));
    myOutOperations.push_back(std::make_unique<COutOpOffsetX>(controller));
    myOutOperations.push_back(std::make_unique<COutOpBaselinePosition>(controller));
    TCSI_ASSERT(myOutOperations.size() == eOutOperationCount);
    myDefaultOutOperation = myOutOperations[eOutDefault].get();
    for (const SOutBinding& binding : kOutBindings) {
        addOutOperation(binding.id, myOutOperations[binding.operation].get());
    }
}

CInOperation* CSwcOperations::getCInOpActionTemporaryImmediatelyInsertSecuringStitches() const
{
    return inOperation(eInActionTemporaryImmediatelyInsertSecuringStitches);
}

CInOperation* CSwcOperations::getCInOpAllowedNeedleBarRange() const
{
    return inOperation(eInAllowedNeedleBarRange);
}

CInOperation* CSwcOperations::getCInOpBackSteppingPressed() const
{
    return inOperation(eInBackSteppingPressed);
}

CInOperation* CSwcOperations::getCInOpBackSteppingReleased() const
{
    return inOperation(eInBackSteppingReleased);
}

CInOperation* CSwcOperations::getCInOpFunctionChainPatternTemporaryBreakAtEnd() const
{
    return inOperation(eInFunctionChainPatternTemporaryBreakAtEnd);
}

CInOperation* CSwcOperations::getCInOpFunctionChainSecuring() const
{
    return inOperation(eInFunctionChainSecuring);
}

CInOperation* CSwcOperations::getCInOpPatternRewind() const
{
    return inOperation(eInPatternRewind);
}

CInOperation* CSwcOperations::getCInOpPatternTemporaryBreakAtEnd() const
{
    return inOperation(eInPatternTemporaryBreakAtEnd);
}

CInOperation* CSwcOperations::getCInOpSegmentChange() const
{
    return inOperation(eInSegmentChange);
}

CInOperation* CSwcOperations::getCInOpTemporaryReverseIterationStop() const
{
    return inOperation(eInTemporaryReverseIterationStop);
}

CInOperation* CSwcOperations::getCInOpTemporaryReverseSewingStart() const
{
    return inOperation(eInTemporaryReverseSewingStart);
}

CInOperation* CSwcOperations::getCInOpTemporaryReverseSewingStop() const
{
    return inOperation(eInTemporaryReverseSewingStop);
}

bool CSwcOperations::enableFunctionChainSecuring()
{
    return bindInOperation(opsid::kSewInsertSecuringStitches, inOperation(eInFunctionChainSecuring));
}

bool CSwcOperations::disableFunctionChainSecuring()
{
    return unbindInOperation(opsid::kSewInsertSecuringStitches, inOperation(eInFunctionChainSecuring));
}

bool CSwcOperations::enableInsertSecuringStitchesInSingleMode()
{
    return bindInOperation(opsid::kSewInsertSecuringStitches, inOperation(eInInsertSecuringStitchesInSingleMode));
}

bool CSwcOperations::unbindInsertSecuringStitchesInSingleMode()
{
    return unbindInOperation(opsid::kSewInsertSecuringStitches, inOperation(eInInsertSecuringStitchesInSingleMode));
}

void CSwcOperations::enableTieUpStitches(bool aOn)
{
    CInOperation* tieUp = inOperation(eInInsertTieUpStitches);
    if (aOn) {
        bindChangedInOperation(opsid::kKvdTieUpStitches, tieUp);
        bindChangedInOperation(opsid::kSewTieUpStitches, tieUp);
    } else {
        unbindChangedInOperation(opsid::kSewTieUpStitches, tieUp);
        unbindChangedInOperation(opsid::kKvdTieUpStitches, tieUp);
    }
}

} // namespace SWC
