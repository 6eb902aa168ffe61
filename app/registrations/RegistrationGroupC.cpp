// Registration group C: the classes registered after the IO points, the standard IO-point loader
// and the TCP channel.
// Each entry waits as kNotBuilt until its class exists; whoever builds the class puts its
// registration operation in place of kNotBuilt, at the same place.
#include "app/registrations/RegistrationGroups.h"

#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "io/IOPI/CCmdIOPAnalogInputToVariable.h"
#include "io/IOPI/CCmdIOPAnalogOutputSetValue.h"
#include "io/IOPI/CCmdIOPDigitalInputCheckValue.h"
#include "io/IOPI/CCmdIOPDigitalInputToVariable.h"
#include "io/IOPI/CCmdIOPDigitalInputToVariableEx.h"
#include "io/IOPI/CCmdIOPDigitalOutputSetValue.h"
#include "io/IOPI/CCmdIOPInputTiesVariablePermanently.h"
#include "io/IOPI/CCmdIOPInputToVariablePermanently.h"
#include "io/IOPI/CCmdIOPMachinePositionToVariable.h"
#include "io/IOPI/CCmdIOPRangesToVariables.h"
#include "io/IOPI/CCmdIOPStepperExecuteMotion.h"
#include "io/IOPI/CCmdIOPStepperMove.h"
#include "io/IOPI/CCmdIOPStepperMoveToSensor.h"
#include "io/IOPI/CCmdIOPStepperSetMotionStrategy.h"
#include "io/IOPI/CCmdIOPTestCommunicationChannel.h"
#include "io/IOPI/CCmdIOPTestUART.h"
#include "io/IOPI/CCmdIOPUartDeviceSetBaudrate.h"
#include "io/IOPI/CCmdIOPVariableToAnalogOutput.h"
#include "io/IOPI/CCmdIOPVariableToDigitalOutput.h"
#include "io/IOPI/CMsgIOPBobbinRecognition.h"
#include "io/IOPI/CMsgIOPStepperTiming.h"
#include "io/KICI/CCmdKICCheckKeyState.h"
#include "io/KICI/CCmdKICCheckLEDState.h"
#include "io/KICI/CCmdKICLEDStateToVariable.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "io/PDCI/CCmdPDCClick.h"
#include "io/PDCI/CMsgPDCCalibrationDone.h"
#include "io/PDCI/CMsgPDCCalibrationResult.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "io/PDCI/CMsgPDCSetCalibrationPoint.h"
#include "io/PDOI/CCmdPDOPowerDown.h"
#include "io/WFCI/CMsgWFCAcceptNewFootControl.h"
#include "io/WFCI/CMsgWFCNewFootControlDetected.h"
#include "io/WFCI/CMsgWFCNewFootControlPedalPressed.h"
#include "io/WFCI/CMsgWFCRejectAllFeetControls.h"
#include "serialisation/PDU/CAdjustmentTable.h"
#include "serialisation/PDU/CAdjustmentTableEntry.h"
#include "serialisation/PDU/CStepTable.h"
#include "serialisation/PDU/CStepTableRow.h"

namespace APP {

namespace {

using enum RegistrationKind;

constexpr ClassRegistration kGroupC[] = {
    // IOP: IO points.
    {"CCmdIOPDigitalInputCheckValue", eCommand, &IOPI::CCmdIOPDigitalInputCheckValue::registerClass},
    {"CCmdIOPDigitalOutputSetValue", eCommand, &IOPI::CCmdIOPDigitalOutputSetValue::registerClass},
    {"CCmdIOPAnalogOutputSetValue", eCommand, &IOPI::CCmdIOPAnalogOutputSetValue::registerClass},
    {"CCmdIOPStepperMove", eCommand, &IOPI::CCmdIOPStepperMove::registerClass},
    {"CCmdIOPDigitalInputToVariable", eCommand, &IOPI::CCmdIOPDigitalInputToVariable::registerClass},
    {"CCmdIOPVariableToDigitalOutput", eCommand, &IOPI::CCmdIOPVariableToDigitalOutput::registerClass},
    {"CCmdIOPVariableToAnalogOutput", eCommand, &IOPI::CCmdIOPVariableToAnalogOutput::registerClass},
    {"CCmdIOPAnalogInputToVariable", eCommand, &IOPI::CCmdIOPAnalogInputToVariable::registerClass},
    {"CCmdIOPRangesToVariables", eCommand, &IOPI::CCmdIOPRangesToVariables::registerClass},
    {"CCmdIOPInputToVariablePermanently", eCommand, &IOPI::CCmdIOPInputToVariablePermanently::registerClass},
    {"CCmdIOPMachinePositionToVariable", eCommand, &IOPI::CCmdIOPMachinePositionToVariable::registerClass},
    {"CCmdIOPInputTiesVariablePermanently", eCommand, &IOPI::CCmdIOPInputTiesVariablePermanently::registerClass},
    {"CCmdIOPStepperSetMotionStrategy", eCommand, &IOPI::CCmdIOPStepperSetMotionStrategy::registerClass},
    {"CCmdIOPStepperExecuteMotion", eCommand, &IOPI::CCmdIOPStepperExecuteMotion::registerClass},
    {"CCmdIOPStepperMoveToSensor", eCommand, &IOPI::CCmdIOPStepperMoveToSensor::registerClass},
    {"CCmdIOPDigitalInputToVariableEx", eCommand, &IOPI::CCmdIOPDigitalInputToVariableEx::registerClass},
    {"CCmdIOPTestCommunicationChannel", eCommand, &IOPI::CCmdIOPTestCommunicationChannel::registerClass},
    {"CCmdIOPTestUART", eCommand, &IOPI::CCmdIOPTestUART::registerClass},
    {"CCmdIOPUartDeviceSetBaudrate", eCommand, &IOPI::CCmdIOPUartDeviceSetBaudrate::registerClass},
    {"CMsgIOPBobbinRecognition", eMessage, &IOPI::CMsgIOPBobbinRecognition::registerClass},
    {"CMsgIOPStepperTiming", eMessage, &IOPI::CMsgIOPStepperTiming::registerClass},
    // KIC: keys and LEDs.
    {"CMsgKICKeyStateChanged", eMessage, &KICI::CMsgKICKeyStateChanged::registerClass},
    {"CMsgKICActivateLED", eMessage, &KICI::CMsgKICActivateLED::registerClass},
    {"CCmdKICCheckKeyState", eCommand, &KICI::CCmdKICCheckKeyState::registerClass},
    {"CCmdKICCheckLEDState", eCommand, &KICI::CCmdKICCheckLEDState::registerClass},
    {"CCmdKICLEDStateToVariable", eCommand, &KICI::CCmdKICLEDStateToVariable::registerClass},
    // LMS: length measurement; MIE: increment encoders.
    {"CMsgLMSActivate", eMessage, kNotBuilt},
    {"CMsgLMSValueChanged", eMessage, kNotBuilt},
    {"CMsgMIEEncoderValueChanged", eMessage, &MIEI::CMsgMIEEncoderValueChanged::registerClass},
    // MSS: manual speed sensor.
    {"CMsgMSSSet", eMessage, kNotBuilt},
    {"CMsgMSSResult", eMessage, kNotBuilt},
    {"CMsgMSSToggleStopPosition", eMessage, kNotBuilt},
    {"CCmdMSSTest", eCommand, kNotBuilt},
    {"CCmdMSSResult", eCommand, kNotBuilt},
    {"CCmdMSSGet", eCommand, kNotBuilt},
    {"CCmdMSSWait", eCommand, kNotBuilt},
    {"CCmdMSSCalibrationSlider", eCommand, kNotBuilt},
    {"CCmdMSSGetStateChangeToVariable", eCommand, kNotBuilt},
    // NBC: needle-bar clutch.
    {"CMsgNBCSetNeedleBarClutch", eMessage, kNotBuilt},
    {"CMsgNBCStateChanged", eMessage, kNotBuilt},
    {"CMsgNBCEnableDeclutch", eMessage, kNotBuilt},
    {"CMsgNBCSetBastingMagnet", eMessage, kNotBuilt},
    {"CCmdNBCState", eCommand, kNotBuilt},
    // NPX: needle position X.
    {"CMsgNPXMoveToPositionMm", eMessage, kNotBuilt},
    {"CMsgNPXStateChanged", eMessage, kNotBuilt},
    {"CMsgNPXCalibrate", eMessage, kNotBuilt},
    {"CMsgNPXSetMaxTraversingRangeMm", eMessage, kNotBuilt},
    {"CMsgNPXMoveToPositionSteps", eMessage, kNotBuilt},
    {"CMsgNPXSetCurrent", eMessage, kNotBuilt},
    {"CCmdNPXMoveToPositionMm", eCommand, kNotBuilt},
    {"CCmdNPXPushPositionMm", eCommand, kNotBuilt},
    {"CCmdNPXPopPositionMm", eCommand, kNotBuilt},
    {"CCmdNPXPositionMmToVariable", eCommand, kNotBuilt},
    {"CCmdNPXMoveToVariableSteps", eCommand, kNotBuilt},
    {"CCmdNPXMoveToVariableMm", eCommand, kNotBuilt},
    // PDC: pointing device; PDO: power-down observer.
    {"CMsgPDCPointingStateChanged", eMessage, &PDCI::CMsgPDCPointingStateChanged::registerClass},
    {"CMsgPDCSetCalibrationPoint", eMessage, &PDCI::CMsgPDCSetCalibrationPoint::registerClass},
    {"CMsgPDCCalibrationResult", eMessage, &PDCI::CMsgPDCCalibrationResult::registerClass},
    {"CMsgPDCCalibrationDone", eMessage, &PDCI::CMsgPDCCalibrationDone::registerClass},
    {"CCmdPDCClick", eCommand, &PDCI::CCmdPDCClick::registerClass},
    {"CCmdPDOPowerDown", eCommand, &PDOI::CCmdPDOPowerDown::registerClass},
    // PFP: presser-foot pressure.
    {"CMsgPFPControlUnit", eMessage, kNotBuilt},
    {"CMsgPFPStepperCalibrate", eMessage, kNotBuilt},
    {"CMsgPFPStepperMoveToPosition", eMessage, kNotBuilt},
    {"CMsgPFPStepperMoveToPositionMm", eMessage, kNotBuilt},
    {"CMsgPFPStepperStateChanged", eMessage, kNotBuilt},
    {"CMsgPFPStepperStrategy", eMessage, kNotBuilt},
    {"CCmdPFPStepperMoveToPosition", eCommand, kNotBuilt},
    {"CCmdPFPStepperMoveToPositionMm", eCommand, kNotBuilt},
    {"CCmdPFPStepperMoveToVariableMm", eCommand, kNotBuilt},
    {"CCmdPFPStepperMoveToVariablePosition", eCommand, kNotBuilt},
    // TTA: thread tension.
    {"CMsgTTASetNoTension", eMessage, kNotBuilt},
    {"CMsgTTAResetNoTension", eMessage, kNotBuilt},
    {"CMsgTTASetTension", eMessage, kNotBuilt},
    {"CMsgTTAStepperCalibrate", eMessage, kNotBuilt},
    {"CMsgTTAStepperMoveToPosition", eMessage, kNotBuilt},
    {"CMsgTTAStepperMoveToRegulatorPosition", eMessage, kNotBuilt},
    {"CMsgTTAStepperMoveToTension", eMessage, kNotBuilt},
    {"CMsgTTAStepperStateChanged", eMessage, kNotBuilt},
    {"CCmdTTASetThreadTension", eCommand, kNotBuilt},
    {"CCmdTTAStepperMoveToPosition", eCommand, kNotBuilt},
    {"CCmdTTAStepperMoveToVariable", eCommand, kNotBuilt},
    {"CCmdTTAStepperPopPosition", eCommand, kNotBuilt},
    {"CCmdTTAStepperPushPosition", eCommand, kNotBuilt},
    // UFY: upper feed Y.
    {"CMsgUFYCalibrate", eMessage, kNotBuilt},
    {"CMsgUFYSetMaxTraversingRangeMm", eMessage, kNotBuilt},
    {"CMsgUFYSetWorkFeedMm", eMessage, kNotBuilt},
    {"CMsgUFYWorkFeedStateChanged", eMessage, kNotBuilt},
    {"CMsgUFYMoveToPositionSteps", eMessage, kNotBuilt},
    {"CMsgUFYSetCurrent", eMessage, kNotBuilt},
    // UMS: main-shaft drive.
    {"CMsgUMSPositionWindowReached", eMessage, &UMSI::CMsgUMSPositionWindowReached::registerClass},
    {"CMsgUMSPositionRegisterWindow", eMessage, kNotBuilt},
    {"CMsgUMSPositionAdjustWindowSize", eMessage, kNotBuilt},
    {"CMsgUMSPositionSetMinWindowTime", eMessage, &UMSI::CMsgUMSPositionSetMinWindowTime::registerClass},
    {"CMsgUMSMoveToWindow", eMessage, kNotBuilt},
    {"CMsgUMSResult", eMessage, kNotBuilt},
    {"CMsgUMSDisableStart", eMessage, kNotBuilt},
    {"CMsgUMSDisableStartResult", eMessage, kNotBuilt},
    {"CMsgUMSDriveState", eMessage, &UMSI::CMsgUMSDriveState::registerClass},
    {"CMsgUMSImmediatelyBeforeStartOk", eMessage, kNotBuilt},
    {"CMsgUMSImmediatelyBeforeStart", eMessage, kNotBuilt},
    {"CMsgUMSOverCurrentControl", eMessage, kNotBuilt},
    {"CMsgUMSPositionSetMaxSpeed", eMessage, kNotBuilt},
    {"CMsgUMSImmediatelyBeforeStartFailed", eMessage, kNotBuilt},
    {"CCmdUMSMoveToWindow", eCommand, kNotBuilt},
    {"CCmdUMSPositionWindowReached", eCommand, kNotBuilt},
    {"CCmdUMSDisableStart", eCommand, kNotBuilt},
    {"CCmdUMSCalibrationGetSpeed", eCommand, kNotBuilt},
    {"CCmdUMSCalibrationCalculate", eCommand, kNotBuilt},
    {"CCmdUMSStartMoveToWindow", eCommand, kNotBuilt},
    {"CCmdUMSCheckResult", eCommand, kNotBuilt},
    {"CCmdUMSCalibration55rpm", eCommand, kNotBuilt},
    {"CCmdUMSContextWindowReached", eCommand, kNotBuilt},
    {"CCmdUMSContextWindowRegister", eCommand, kNotBuilt},
    {"CCmdUMSCheckDriveState", eCommand, kNotBuilt},
    {"CCmdUMSBeforeStart", eCommand, kNotBuilt},
    {"CCmdUMSPositionSetMaxSpeed", eCommand, kNotBuilt},
    {"CCmdUMSLockDrive", eCommand, kNotBuilt},
    {"CCmdUMSCheckDriveDisable", eCommand, kNotBuilt},
    {"CCmdUMSWindowStateToVariable", eCommand, kNotBuilt},
    {"CCmdUMSDelayStart", eCommand, kNotBuilt},
    // USS: upper-shaft safety.
    {"CMsgUSSSet", eMessage, kNotBuilt},
    {"CMsgUSSState", eMessage, kNotBuilt},
    {"CCmdUSSCheckState", eCommand, kNotBuilt},
    {"CCmdUSSCheckSet", eCommand, kNotBuilt},
    // UTO: upper-thread observer.
    {"CMsgUTOSensorValueChanged", eMessage, kNotBuilt},
    {"CCmdUTOCheckSensorValueChanged", eCommand, kNotBuilt},
    // WFC: wireless foot control.
    {"CMsgWFCNewFootControlDetected", eMessage, &WFCI::CMsgWFCNewFootControlDetected::registerClass},
    {"CMsgWFCNewFootControlPedalPressed", eMessage, &WFCI::CMsgWFCNewFootControlPedalPressed::registerClass},
    {"CMsgWFCAcceptNewFootControl", eMessage, &WFCI::CMsgWFCAcceptNewFootControl::registerClass},
    {"CMsgWFCRejectAllFeetControls", eMessage, &WFCI::CMsgWFCRejectAllFeetControls::registerClass},
    // Serialisable: the feed axes' thickness trigger, then the step and adjustment tables.
    {"CStepperCmdTriggerThickness", eSerialisable, kNotBuilt},
    {"CAdjustmentTable", eSerialisable, &PDU::CAdjustmentTable::registerClass},
    {"CAdjustmentTableEntry", eSerialisable, &PDU::CAdjustmentTableEntry::registerClass},
    {"CStepTable", eSerialisable, &PDU::CStepTable::registerClass},
    {"CStepTableRow", eSerialisable, &PDU::CStepTableRow::registerClass},
};

} // namespace

std::span<const ClassRegistration> registrationGroupC()
{
    return kGroupC;
}

} // namespace APP
