// Registration group A: the classes registered right after the upper-shaft control manager, before
// file access.
#include "app/registrations/RegistrationGroups.h"
#include "commands/SRCI/CCmdSRCCheckTestResponse.h"
#include "commands/SRCI/CMsgSRCTestCommand.h"
#include "commands/SRCI/CMsgSRCTestResponse.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "drives/USCI/CCmdUSCGetControl.h"
#include "drives/USCI/CCmdUSCSetStartRunConditions.h"
#include "drives/USCI/CCmdUSCStopResume.h"
#include "drives/USCI/CMsgUSCState.h"
#include "host_link/AODI/CMsgAODPlayingWaveFileStateChanged.h"
#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "host_link/AODI/CMsgAODStopPlayingWaveFile.h"
#include "machine/ASLI/CMsgASLFabricMovedTooFast.h"
#include "machine/ASLI/CMsgASLRange.h"
#include "machine/ASLI/CMsgASLSetStitchLength.h"
#include "machine/ASLI/CMsgASLSew.h"
#include "machine/ASLI/CMsgASLSewResult.h"
#include "machine/CCVI/CCmdCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CCmdCCVCheckConditionSet.h"
#include "machine/CCVI/CCmdCCVConditionItemIsFulfilled.h"
#include "machine/CCVI/CCmdCCVIsConditionItemObserved.h"
#include "machine/CCVI/CCmdCCVLimit.h"
#include "machine/CCVI/CCmdCCVLimitToVariable.h"
#include "machine/CCVI/CCmdCCVWaitOnUserConfirmation.h"
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/CMsgCCVConditionSetUserCancelled.h"
#include "machine/CCVI/CMsgCCVIgnoreConditionSet.h"
#include "machine/CCVI/CMsgCCVLimit.h"
#include "machine/EBYI/CCmdEBYCalibrateModule.h"
#include "machine/EBYI/CCmdEBYClearHoopStatus.h"
#include "machine/EBYI/CCmdEBYDetectHoop.h"
#include "machine/EBYI/CCmdEBYGetHoopPosition.h"
#include "machine/EBYI/CCmdEBYMoveHoopToDefinedPosition.h"
#include "machine/EBYI/CCmdEBYMoveModuleRelative.h"
#include "machine/EBYI/CMsgEBYCalibrateModule.h"
#include "machine/EBYI/CMsgEBYDetectHoop.h"
#include "machine/EBYI/CMsgEBYEmbroideryTimes.h"
#include "machine/EBYI/CMsgEBYErrorCode.h"
#include "machine/EBYI/CMsgEBYHoopPosition.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYIncreaseThreadTensionOnEbyStart.h"
#include "machine/EBYI/CMsgEBYModuleSensorsActiveState.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPosition.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPositionAndSetStitchIndex.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "machine/EBYI/CMsgEBYReceiveData.h"
#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"
#include "machine/EBYI/CMsgEBYSendData.h"
#include "machine/EBYI/CMsgEBYSetUartDeviceBaudrate.h"
#include "machine/EBYI/CMsgEBYStitchData.h"
#include "machine/EBYI/CMsgEBYStitchingStarted.h"
#include "machine/EBYI/CMsgEBYStitchingStatus.h"
#include "machine/EBYI/CMsgEBYStitchingStopped.h"
#include "machine/EBYI/CMsgEBYTraceBufferElement.h"
#include "machine/EBYI/CMsgEBYTriggerThreadTensionStrategy.h"
#include "machine/EBYI/CMsgEBYWriteStitchIndexToEeprom.h"
#include "machine/MACI/CCmdMACChangeSystemMode.h"
#include "machine/MACI/CCmdMACChangeToPreviousSystemMode.h"
#include "machine/MACI/CCmdMACCheckSubSystemRegistered.h"
#include "machine/MACI/CCmdMACCheckSystemMode.h"
#include "machine/MACI/CCmdMACCheckSystemModeToVariable.h"
#include "machine/MACI/CCmdMACDelayModeChange.h"
#include "machine/MACI/CCmdMACLockSystemMode.h"
#include "machine/MACI/CCmdMACPrepareModeChange.h"
#include "machine/MACI/CCmdMACWaitSystemDoCalibrate.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "machine/MACI/CMsgMACChangeToPreviousSystemMode.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/MACI/CMsgMACPrepareModeChange.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemDoCalibrate.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"
#include "sewing_controller/SWCI/CMsgSWCSelectPattern.h"

namespace APP {

namespace {

using enum RegistrationKind;

constexpr ClassRegistration kGroupA[] = {
    // CCV: sewing-tool conditions.
    {"CMsgCCVCheckConditionSet", eMessage, &CCVI::CMsgCCVCheckConditionSet::registerClass},
    {"CMsgCCVConditionSetResult", eMessage, &CCVI::CMsgCCVConditionSetResult::registerClass},
    {"CMsgCCVCheckAndAssertConditionSet", eMessage, &CCVI::CMsgCCVCheckAndAssertConditionSet::registerClass},
    {"CMsgCCVIgnoreConditionSet", eMessage, &CCVI::CMsgCCVIgnoreConditionSet::registerClass},
    {"CMsgCCVConditionItemStateChanged", eMessage, &CCVI::CMsgCCVConditionItemStateChanged::registerClass},
    {"CMsgCCVConditionItemViolated", eMessage, &CCVI::CMsgCCVConditionItemViolated::registerClass},
    {"CMsgCCVConditionItemUserConfirmed", eMessage, &CCVI::CMsgCCVConditionItemUserConfirmed::registerClass},
    {"CMsgCCVConditionSetUserCancelled", eMessage, &CCVI::CMsgCCVConditionSetUserCancelled::registerClass},
    {"CMsgCCVConditionItemUserCancelled", eMessage, &CCVI::CMsgCCVConditionItemUserCancelled::registerClass},
    {"CMsgCCVLimit", eMessage, &CCVI::CMsgCCVLimit::registerClass},
    {"CCmdCCVCheckConditionSet", eCommand, &CCVI::CCmdCCVCheckConditionSet::registerClass},
    {"CCmdCCVIsConditionItemObserved", eCommand, &CCVI::CCmdCCVIsConditionItemObserved::registerClass},
    {"CCmdCCVCheckAndAssertConditionSet", eCommand, &CCVI::CCmdCCVCheckAndAssertConditionSet::registerClass},
    {"CCmdCCVConditionItemIsFulfilled", eCommand, &CCVI::CCmdCCVConditionItemIsFulfilled::registerClass},
    {"CCmdCCVLimit", eCommand, &CCVI::CCmdCCVLimit::registerClass},
    {"CCmdCCVLimitToVariable", eCommand, &CCVI::CCmdCCVLimitToVariable::registerClass},
    {"CCmdCCVWaitOnUserConfirmation", eCommand, &CCVI::CCmdCCVWaitOnUserConfirmation::registerClass},
    // EBY: embroidery module.
    {"CMsgEBYStitchingStarted", eMessage, &EBYI::CMsgEBYStitchingStarted::registerClass},
    {"CMsgEBYStitchingStopped", eMessage, &EBYI::CMsgEBYStitchingStopped::registerClass},
    {"CMsgEBYStitchingStatus", eMessage, &EBYI::CMsgEBYStitchingStatus::registerClass},
    {"CMsgEBYMoveToDefinedPosition", eMessage, &EBYI::CMsgEBYMoveToDefinedPosition::registerClass},
    {"CMsgEBYDetectHoop", eMessage, &EBYI::CMsgEBYDetectHoop::registerClass},
    {"CMsgEBYMoveHoopToPositionAndSetStitchIndex", eMessage,
     &EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::registerClass},
    {"CMsgEBYRunningIsAllowed", eMessage, &EBYI::CMsgEBYRunningIsAllowed::registerClass},
    {"CMsgEBYReceiveData", eMessage, &EBYI::CMsgEBYReceiveData::registerClass},
    {"CMsgEBYSendData", eMessage, &EBYI::CMsgEBYSendData::registerClass},
    {"CMsgEBYSetUartDeviceBaudrate", eMessage, &EBYI::CMsgEBYSetUartDeviceBaudrate::registerClass},
    {"CMsgEBYCalibrateModule", eMessage, &EBYI::CMsgEBYCalibrateModule::registerClass},
    {"CMsgEBYEmbroideryTimes", eMessage, &EBYI::CMsgEBYEmbroideryTimes::registerClass},
    {"CMsgEBYHoopStatus", eMessage, &EBYI::CMsgEBYHoopStatus::registerClass},
    {"CMsgEBYMoveHoopToPosition", eMessage, &EBYI::CMsgEBYMoveHoopToPosition::registerClass},
    {"CMsgEBYHoopPosition", eMessage, &EBYI::CMsgEBYHoopPosition::registerClass},
    {"CMsgEBYStitchData", eMessage, &EBYI::CMsgEBYStitchData::registerClass},
    {"CMsgEBYModuleSensorsActiveState", eMessage, &EBYI::CMsgEBYModuleSensorsActiveState::registerClass},
    {"CMsgEBYTriggerThreadTensionStrategy", eMessage, &EBYI::CMsgEBYTriggerThreadTensionStrategy::registerClass},
    {"CMsgEBYErrorCode", eMessage, &EBYI::CMsgEBYErrorCode::registerClass},
    {"CMsgEBYWriteStitchIndexToEeprom", eMessage, &EBYI::CMsgEBYWriteStitchIndexToEeprom::registerClass},
    {"CMsgEBYIncreaseThreadTensionOnEbyStart", eMessage, &EBYI::CMsgEBYIncreaseThreadTensionOnEbyStart::registerClass},
    {"CMsgEBYTraceBufferElement", eMessage, &EBYI::CMsgEBYTraceBufferElement::registerClass},
    {"CCmdEBYGetHoopPosition", eCommand, &EBYI::CCmdEBYGetHoopPosition::registerClass},
    {"CCmdEBYMoveModuleRelative", eCommand, &EBYI::CCmdEBYMoveModuleRelative::registerClass},
    {"CCmdEBYClearHoopStatus", eCommand, &EBYI::CCmdEBYClearHoopStatus::registerClass},
    {"CCmdEBYMoveHoopToDefinedPosition", eCommand, &EBYI::CCmdEBYMoveHoopToDefinedPosition::registerClass},
    {"CCmdEBYDetectHoop", eCommand, &EBYI::CCmdEBYDetectHoop::registerClass},
    {"CCmdEBYCalibrateModule", eCommand, &EBYI::CCmdEBYCalibrateModule::registerClass},
    // MAC: machine controller.
    {"CMsgMACChangeSystemMode", eMessage, &MACI::CMsgMACChangeSystemMode::registerClass},
    {"CMsgMACSystemModeChanged", eMessage, &MACI::CMsgMACSystemModeChanged::registerClass},
    {"CMsgMACRequestedSystemModeNotSet", eMessage, &MACI::CMsgMACRequestedSystemModeNotSet::registerClass},
    {"CMsgMACChangeToPreviousSystemMode", eMessage, &MACI::CMsgMACChangeToPreviousSystemMode::registerClass},
    {"CMsgMACLockSystemMode", eMessage, &MACI::CMsgMACLockSystemMode::registerClass},
    {"CMsgMACSystemDoCalibrate", eMessage, &MACI::CMsgMACSystemDoCalibrate::registerClass},
    {"CMsgMACUnlockAndChangeToPreviousSystemMode", eMessage,
     &MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::registerClass},
    {"CMsgMACPrepareModeChange", eMessage, &MACI::CMsgMACPrepareModeChange::registerClass},
    {"CCmdMACChangeSystemMode", eCommand, &MACI::CCmdMACChangeSystemMode::registerClass},
    {"CCmdMACChangeToPreviousSystemMode", eCommand, &MACI::CCmdMACChangeToPreviousSystemMode::registerClass},
    {"CCmdMACCheckSystemMode", eCommand, &MACI::CCmdMACCheckSystemMode::registerClass},
    {"CCmdMACCheckNotSystemMode", eCommand, &MACI::CCmdMACCheckNotSystemMode::registerClass},
    {"CCmdMACWaitSystemDoCalibrate", eCommand, &MACI::CCmdMACWaitSystemDoCalibrate::registerClass},
    {"CCmdMACUnlockAndChangeToPreviousSystemMode", eCommand,
     &MACI::CCmdMACUnlockAndChangeToPreviousSystemMode::registerClass},
    {"CCmdMACCheckSubSystemRegistered", eCommand, &MACI::CCmdMACCheckSubSystemRegistered::registerClass},
    {"CCmdMACLockSystemMode", eCommand, &MACI::CCmdMACLockSystemMode::registerClass},
    {"CCmdMACCheckSystemModeToVariable", eCommand, &MACI::CCmdMACCheckSystemModeToVariable::registerClass},
    {"CCmdMACPrepareModeChange", eCommand, &MACI::CCmdMACPrepareModeChange::registerClass},
    {"CCmdMACDelayModeChange", eCommand, &MACI::CCmdMACDelayModeChange::registerClass},
    // SRC: service tests.
    {"CMsgSRCTestCommand", eMessage, &SRCI::CMsgSRCTestCommand::registerClass},
    {"CMsgSRCTestResponse", eMessage, &SRCI::CMsgSRCTestResponse::registerClass},
    {"CMsgSRCTestUserConfirmed", eMessage, &SRCI::CMsgSRCTestUserConfirmed::registerClass},
    {"CCmdSRCCheckTestResponse", eCommand, &SRCI::CCmdSRCCheckTestResponse::registerClass},
    // SWC: sewing controller.
    {"CMsgSWCSelectPattern", eMessage, &SWCI::CMsgSWCSelectPattern::registerClass},
    // USC: upper-shaft control.
    {"CCmdUSCGetControl", eCommand, &USCI::CCmdUSCGetControl::registerClass},
    {"CCmdUSCStopResume", eCommand, &USCI::CCmdUSCStopResume::registerClass},
    {"CCmdUSCSetStartRunConditions", eCommand, &USCI::CCmdUSCSetStartRunConditions::registerClass},
    {"CMsgUSCState", eMessage, &USCI::CMsgUSCState::registerClass},
    // AOD: audio.
    {"CMsgAODStartPlayingWaveFile", eMessage, &AODI::CMsgAODStartPlayingWaveFile::registerClass},
    {"CMsgAODStopPlayingWaveFile", eMessage, &AODI::CMsgAODStopPlayingWaveFile::registerClass},
    {"CMsgAODPlayingWaveFileStateChanged", eMessage, &AODI::CMsgAODPlayingWaveFileStateChanged::registerClass},
    // ASL: stitch regulator.
    {"CMsgASLSew", eMessage, &ASLI::CMsgASLSew::registerClass},
    {"CMsgASLSewResult", eMessage, &ASLI::CMsgASLSewResult::registerClass},
    {"CMsgASLSetStitchLength", eMessage, &ASLI::CMsgASLSetStitchLength::registerClass},
    {"CMsgASLRange", eMessage, &ASLI::CMsgASLRange::registerClass},
    {"CMsgASLFabricMovedTooFast", eMessage, &ASLI::CMsgASLFabricMovedTooFast::registerClass},
};

} // namespace

std::span<const ClassRegistration> registrationGroupA()
{
    return kGroupA;
}

} // namespace APP
