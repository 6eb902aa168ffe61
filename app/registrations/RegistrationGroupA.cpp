// Registration group A: the classes registered right after the upper-shaft control manager, before
// file access.
// Each entry waits as kNotBuilt until its class exists; whoever builds the class puts its
// registration operation in place of kNotBuilt, at the same place.
#include "app/registrations/RegistrationGroups.h"
#include "commands/SRCI/CCmdSRCCheckTestResponse.h"
#include "commands/SRCI/CMsgSRCTestCommand.h"
#include "commands/SRCI/CMsgSRCTestResponse.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"

namespace APP {

namespace {

using enum RegistrationKind;

constexpr ClassRegistration kGroupA[] = {
    // CCV: sewing-tool conditions.
    {"CMsgCCVCheckConditionSet", eMessage, kNotBuilt},
    {"CMsgCCVConditionSetResult", eMessage, kNotBuilt},
    {"CMsgCCVCheckAndAssertConditionSet", eMessage, kNotBuilt},
    {"CMsgCCVIgnoreConditionSet", eMessage, kNotBuilt},
    {"CMsgCCVConditionItemStateChanged", eMessage, kNotBuilt},
    {"CMsgCCVConditionItemViolated", eMessage, kNotBuilt},
    {"CMsgCCVConditionItemUserConfirmed", eMessage, kNotBuilt},
    {"CMsgCCVConditionSetUserCancelled", eMessage, kNotBuilt},
    {"CMsgCCVConditionItemUserCancelled", eMessage, kNotBuilt},
    {"CMsgCCVLimit", eMessage, kNotBuilt},
    {"CCmdCCVCheckConditionSet", eCommand, kNotBuilt},
    {"CCmdCCVIsConditionItemObserved", eCommand, kNotBuilt},
    {"CCmdCCVCheckAndAssertConditionSet", eCommand, kNotBuilt},
    {"CCmdCCVConditionItemIsFulfilled", eCommand, kNotBuilt},
    {"CCmdCCVLimit", eCommand, kNotBuilt},
    {"CCmdCCVLimitToVariable", eCommand, kNotBuilt},
    {"CCmdCCVWaitOnUserConfirmation", eCommand, kNotBuilt},
    // EBY: embroidery module.
    {"CMsgEBYStitchingStarted", eMessage, kNotBuilt},
    {"CMsgEBYStitchingStopped", eMessage, kNotBuilt},
    {"CMsgEBYStitchingStatus", eMessage, kNotBuilt},
    {"CMsgEBYMoveToDefinedPosition", eMessage, kNotBuilt},
    {"CMsgEBYDetectHoop", eMessage, kNotBuilt},
    {"CMsgEBYMoveHoopToPositionAndSetStitchIndex", eMessage, kNotBuilt},
    {"CMsgEBYRunningIsAllowed", eMessage, kNotBuilt},
    {"CMsgEBYReceiveData", eMessage, kNotBuilt},
    {"CMsgEBYSendData", eMessage, kNotBuilt},
    {"CMsgEBYSetUartDeviceBaudrate", eMessage, kNotBuilt},
    {"CMsgEBYCalibrateModule", eMessage, kNotBuilt},
    {"CMsgEBYEmbroideryTimes", eMessage, kNotBuilt},
    {"CMsgEBYHoopStatus", eMessage, kNotBuilt},
    {"CMsgEBYMoveHoopToPosition", eMessage, kNotBuilt},
    {"CMsgEBYHoopPosition", eMessage, kNotBuilt},
    {"CMsgEBYStitchData", eMessage, kNotBuilt},
    {"CMsgEBYModuleSensorsActiveState", eMessage, kNotBuilt},
    {"CMsgEBYTriggerThreadTensionStrategy", eMessage, kNotBuilt},
    {"CMsgEBYErrorCode", eMessage, kNotBuilt},
    {"CMsgEBYWriteStitchIndexToEeprom", eMessage, kNotBuilt},
    {"CMsgEBYIncreaseThreadTensionOnEbyStart", eMessage, kNotBuilt},
    {"CMsgEBYTraceBufferElement", eMessage, kNotBuilt},
    {"CCmdEBYGetHoopPosition", eCommand, kNotBuilt},
    {"CCmdEBYMoveModuleRelative", eCommand, kNotBuilt},
    {"CCmdEBYClearHoopStatus", eCommand, kNotBuilt},
    {"CCmdEBYMoveHoopToDefinedPosition", eCommand, kNotBuilt},
    {"CCmdEBYDetectHoop", eCommand, kNotBuilt},
    {"CCmdEBYCalibrateModule", eCommand, kNotBuilt},
    // MAC: machine controller.
    {"CMsgMACChangeSystemMode", eMessage, kNotBuilt},
    {"CMsgMACSystemModeChanged", eMessage, kNotBuilt},
    {"CMsgMACRequestedSystemModeNotSet", eMessage, kNotBuilt},
    {"CMsgMACChangeToPreviousSystemMode", eMessage, kNotBuilt},
    {"CMsgMACLockSystemMode", eMessage, kNotBuilt},
    {"CMsgMACSystemDoCalibrate", eMessage, kNotBuilt},
    {"CMsgMACUnlockAndChangeToPreviousSystemMode", eMessage, kNotBuilt},
    {"CMsgMACPrepareModeChange", eMessage, kNotBuilt},
    {"CCmdMACChangeSystemMode", eCommand, kNotBuilt},
    {"CCmdMACChangeToPreviousSystemMode", eCommand, kNotBuilt},
    {"CCmdMACCheckSystemMode", eCommand, kNotBuilt},
    {"CCmdMACCheckNotSystemMode", eCommand, kNotBuilt},
    {"CCmdMACWaitSystemDoCalibrate", eCommand, kNotBuilt},
    {"CCmdMACUnlockAndChangeToPreviousSystemMode", eCommand, kNotBuilt},
    {"CCmdMACCheckSubSystemRegistered", eCommand, kNotBuilt},
    {"CCmdMACLockSystemMode", eCommand, kNotBuilt},
    {"CCmdMACCheckSystemModeToVariable", eCommand, kNotBuilt},
    {"CCmdMACPrepareModeChange", eCommand, kNotBuilt},
    {"CCmdMACDelayModeChange", eCommand, kNotBuilt},
    // SRC: service tests.
    {"CMsgSRCTestCommand", eMessage, &SRCI::CMsgSRCTestCommand::registerClass},
    {"CMsgSRCTestResponse", eMessage, &SRCI::CMsgSRCTestResponse::registerClass},
    {"CMsgSRCTestUserConfirmed", eMessage, &SRCI::CMsgSRCTestUserConfirmed::registerClass},
    {"CCmdSRCCheckTestResponse", eCommand, &SRCI::CCmdSRCCheckTestResponse::registerClass},
    // SWC: sewing controller.
    {"CMsgSWCSelectPattern", eMessage, kNotBuilt},
    // USC: upper-shaft control.
    {"CCmdUSCGetControl", eCommand, kNotBuilt},
    {"CCmdUSCStopResume", eCommand, kNotBuilt},
    {"CCmdUSCSetStartRunConditions", eCommand, kNotBuilt},
    {"CMsgUSCState", eMessage, kNotBuilt},
    // AOD: audio.
    {"CMsgAODStartPlayingWaveFile", eMessage, kNotBuilt},
    {"CMsgAODStopPlayingWaveFile", eMessage, kNotBuilt},
    {"CMsgAODPlayingWaveFileStateChanged", eMessage, kNotBuilt},
    // ASL: stitch regulator.
    {"CMsgASLSew", eMessage, kNotBuilt},
    {"CMsgASLSewResult", eMessage, kNotBuilt},
    {"CMsgASLSetStitchLength", eMessage, kNotBuilt},
    {"CMsgASLRange", eMessage, kNotBuilt},
    {"CMsgASLFabricMovedTooFast", eMessage, kNotBuilt},
};

} // namespace

std::span<const ClassRegistration> registrationGroupA()
{
    return kGroupA;
}

} // namespace APP
