// Registration group C: the classes registered after the IO points, the standard IO-point loader
// and the TCP channel.
#include "app/registrations/RegistrationGroups.h"

#include "drives/LMSI/CMsgLMSActivate.h"
#include "drives/LMSI/CMsgLMSValueChanged.h"
#include "drives/MSSI/CCmdMSSCalibrationSlider.h"
#include "drives/MSSI/CCmdMSSGet.h"
#include "drives/MSSI/CCmdMSSGetStateChangeToVariable.h"
#include "drives/MSSI/CCmdMSSResult.h"
#include "drives/MSSI/CCmdMSSTest.h"
#include "drives/MSSI/CCmdMSSWait.h"
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"
#include "drives/MSSI/CMsgMSSToggleStopPosition.h"
#include "drives/NBCI/CCmdNBCState.h"
#include "drives/NBCI/CMsgNBCEnableDeclutch.h"
#include "drives/NBCI/CMsgNBCSetBastingMagnet.h"
#include "drives/NBCI/CMsgNBCSetNeedleBarClutch.h"
#include "drives/NBCI/CMsgNBCStateChanged.h"
#include "drives/NPXI/CCmdNPXMoveToPositionMm.h"
#include "drives/NPXI/CCmdNPXMoveToVariableMm.h"
#include "drives/NPXI/CCmdNPXMoveToVariableSteps.h"
#include "drives/NPXI/CCmdNPXPopPositionMm.h"
#include "drives/NPXI/CCmdNPXPositionMmToVariable.h"
#include "drives/NPXI/CCmdNPXPushPositionMm.h"
#include "drives/NPXI/CMsgNPXCalibrate.h"
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"
#include "drives/NPXI/CMsgNPXMoveToPositionSteps.h"
#include "drives/NPXI/CMsgNPXSetCurrent.h"
#include "drives/NPXI/CMsgNPXSetMaxTraversingRangeMm.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "drives/NPXZB2/CStepperCmdTriggerThickness.h"
#include "drives/PFPI/CCmdPFPStepperMoveToPosition.h"
#include "drives/PFPI/CCmdPFPStepperMoveToPositionMm.h"
#include "drives/PFPI/CCmdPFPStepperMoveToVariableMm.h"
#include "drives/PFPI/CCmdPFPStepperMoveToVariablePosition.h"
#include "drives/PFPI/CMsgPFPControlUnit.h"
#include "drives/PFPI/CMsgPFPStepperCalibrate.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPosition.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPositionMm.h"
#include "drives/PFPI/CMsgPFPStepperStateChanged.h"
#include "drives/PFPI/CMsgPFPStepperStrategy.h"
#include "drives/TTAI/CCmdTTASetThreadTension.h"
#include "drives/TTAI/CCmdTTAStepperMoveToPosition.h"
#include "drives/TTAI/CCmdTTAStepperMoveToVariable.h"
#include "drives/TTAI/CCmdTTAStepperPopPosition.h"
#include "drives/TTAI/CCmdTTAStepperPushPosition.h"
#include "drives/TTAI/CMsgTTAResetNoTension.h"
#include "drives/TTAI/CMsgTTASetNoTension.h"
#include "drives/TTAI/CMsgTTASetTension.h"
#include "drives/TTAI/CMsgTTAStepperCalibrate.h"
#include "drives/TTAI/CMsgTTAStepperMoveToPosition.h"
#include "drives/TTAI/CMsgTTAStepperMoveToRegulatorPosition.h"
#include "drives/TTAI/CMsgTTAStepperMoveToTension.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"
#include "drives/UFYI/CMsgUFYCalibrate.h"
#include "drives/UFYI/CMsgUFYMoveToPositionSteps.h"
#include "drives/UFYI/CMsgUFYSetCurrent.h"
#include "drives/UFYI/CMsgUFYSetMaxTraversingRangeMm.h"
#include "drives/UFYI/CMsgUFYSetWorkFeedMm.h"
#include "drives/UFYI/CMsgUFYWorkFeedStateChanged.h"
#include "drives/UMSI/CCmdUMSBeforeStart.h"
#include "drives/UMSI/CCmdUMSCalibration55rpm.h"
#include "drives/UMSI/CCmdUMSCalibrationCalculate.h"
#include "drives/UMSI/CCmdUMSCalibrationGetSpeed.h"
#include "drives/UMSI/CCmdUMSCheckDriveDisable.h"
#include "drives/UMSI/CCmdUMSCheckDriveState.h"
#include "drives/UMSI/CCmdUMSCheckResult.h"
#include "drives/UMSI/CCmdUMSContextWindowReached.h"
#include "drives/UMSI/CCmdUMSContextWindowRegister.h"
#include "drives/UMSI/CCmdUMSDelayStart.h"
#include "drives/UMSI/CCmdUMSDisableStart.h"
#include "drives/UMSI/CCmdUMSLockDrive.h"
#include "drives/UMSI/CCmdUMSMoveToWindow.h"
#include "drives/UMSI/CCmdUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CCmdUMSPositionWindowReached.h"
#include "drives/UMSI/CCmdUMSStartMoveToWindow.h"
#include "drives/UMSI/CCmdUMSWindowStateToVariable.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSDisableStartResult.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartOk.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSOverCurrentControl.h"
#include "drives/UMSI/CMsgUMSPositionAdjustWindowSize.h"
#include "drives/UMSI/CMsgUMSPositionRegisterWindow.h"
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "drives/USSI/CCmdUSSCheckSet.h"
#include "drives/USSI/CCmdUSSCheckState.h"
#include "drives/USSI/CMsgUSSSet.h"
#include "drives/USSI/CMsgUSSState.h"
#include "drives/UTOI/CCmdUTOCheckSensorValueChanged.h"
#include "drives/UTOI/CMsgUTOSensorValueChanged.h"
#include "io/IOPI/commands/CCmdIOPAnalogInputToVariable.h"
#include "io/IOPI/commands/CCmdIOPAnalogOutputSetValue.h"
#include "io/IOPI/commands/CCmdIOPDigitalInputCheckValue.h"
#include "io/IOPI/commands/CCmdIOPDigitalInputToVariable.h"
#include "io/IOPI/commands/CCmdIOPDigitalInputToVariableEx.h"
#include "io/IOPI/commands/CCmdIOPDigitalOutputSetValue.h"
#include "io/IOPI/commands/CCmdIOPInputTiesVariablePermanently.h"
#include "io/IOPI/commands/CCmdIOPInputToVariablePermanently.h"
#include "io/IOPI/commands/CCmdIOPMachinePositionToVariable.h"
#include "io/IOPI/commands/CCmdIOPRangesToVariables.h"
#include "io/IOPI/commands/CCmdIOPStepperExecuteMotion.h"
#include "io/IOPI/commands/CCmdIOPStepperMove.h"
#include "io/IOPI/commands/CCmdIOPStepperMoveToSensor.h"
#include "io/IOPI/commands/CCmdIOPStepperSetMotionStrategy.h"
#include "io/IOPI/commands/CCmdIOPTestCommunicationChannel.h"
#include "io/IOPI/commands/CCmdIOPTestUART.h"
#include "io/IOPI/commands/CCmdIOPUartDeviceSetBaudrate.h"
#include "io/IOPI/commands/CCmdIOPVariableToAnalogOutput.h"
#include "io/IOPI/commands/CCmdIOPVariableToDigitalOutput.h"
#include "io/IOPI/points/CMsgIOPBobbinRecognition.h"
#include "io/IOPI/points/CMsgIOPStepperTiming.h"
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
    {"CMsgLMSActivate", eMessage, &LMSI::CMsgLMSActivate::registerClass},
    {"CMsgLMSValueChanged", eMessage, &LMSI::CMsgLMSValueChanged::registerClass},
    {"CMsgMIEEncoderValueChanged", eMessage, &MIEI::CMsgMIEEncoderValueChanged::registerClass},
    // MSS: manual speed sensor.
    {"CMsgMSSSet", eMessage, &MSSI::CMsgMSSSet::registerClass},
    {"CMsgMSSResult", eMessage, &MSSI::CMsgMSSResult::registerClass},
    {"CMsgMSSToggleStopPosition", eMessage, &MSSI::CMsgMSSToggleStopPosition::registerClass},
    {"CCmdMSSTest", eCommand, &MSSI::CCmdMSSTest::registerClass},
    {"CCmdMSSResult", eCommand, &MSSI::CCmdMSSResult::registerClass},
    {"CCmdMSSGet", eCommand, &MSSI::CCmdMSSGet::registerClass},
    {"CCmdMSSWait", eCommand, &MSSI::CCmdMSSWait::registerClass},
    {"CCmdMSSCalibrationSlider", eCommand, &MSSI::CCmdMSSCalibrationSlider::registerClass},
    {"CCmdMSSGetStateChangeToVariable", eCommand, &MSSI::CCmdMSSGetStateChangeToVariable::registerClass},
    // NBC: needle-bar clutch.
    {"CMsgNBCSetNeedleBarClutch", eMessage, &NBCI::CMsgNBCSetNeedleBarClutch::registerClass},
    {"CMsgNBCStateChanged", eMessage, &NBCI::CMsgNBCStateChanged::registerClass},
    {"CMsgNBCEnableDeclutch", eMessage, &NBCI::CMsgNBCEnableDeclutch::registerClass},
    {"CMsgNBCSetBastingMagnet", eMessage, &NBCI::CMsgNBCSetBastingMagnet::registerClass},
    {"CCmdNBCState", eCommand, &NBCI::CCmdNBCState::registerClass},
    // NPX: needle position X.
    {"CMsgNPXMoveToPositionMm", eMessage, &NPXI::CMsgNPXMoveToPositionMm::registerClass},
    {"CMsgNPXStateChanged", eMessage, &NPXI::CMsgNPXStateChanged::registerClass},
    {"CMsgNPXCalibrate", eMessage, &NPXI::CMsgNPXCalibrate::registerClass},
    {"CMsgNPXSetMaxTraversingRangeMm", eMessage, &NPXI::CMsgNPXSetMaxTraversingRangeMm::registerClass},
    {"CMsgNPXMoveToPositionSteps", eMessage, &NPXI::CMsgNPXMoveToPositionSteps::registerClass},
    {"CMsgNPXSetCurrent", eMessage, &NPXI::CMsgNPXSetCurrent::registerClass},
    {"CCmdNPXMoveToPositionMm", eCommand, &NPXI::CCmdNPXMoveToPositionMm::registerClass},
    {"CCmdNPXPushPositionMm", eCommand, &NPXI::CCmdNPXPushPositionMm::registerClass},
    {"CCmdNPXPopPositionMm", eCommand, &NPXI::CCmdNPXPopPositionMm::registerClass},
    {"CCmdNPXPositionMmToVariable", eCommand, &NPXI::CCmdNPXPositionMmToVariable::registerClass},
    {"CCmdNPXMoveToVariableSteps", eCommand, &NPXI::CCmdNPXMoveToVariableSteps::registerClass},
    {"CCmdNPXMoveToVariableMm", eCommand, &NPXI::CCmdNPXMoveToVariableMm::registerClass},
    // PDC: pointing device; PDO: power-down observer.
    {"CMsgPDCPointingStateChanged", eMessage, &PDCI::CMsgPDCPointingStateChanged::registerClass},
    {"CMsgPDCSetCalibrationPoint", eMessage, &PDCI::CMsgPDCSetCalibrationPoint::registerClass},
    {"CMsgPDCCalibrationResult", eMessage, &PDCI::CMsgPDCCalibrationResult::registerClass},
    {"CMsgPDCCalibrationDone", eMessage, &PDCI::CMsgPDCCalibrationDone::registerClass},
    {"CCmdPDCClick", eCommand, &PDCI::CCmdPDCClick::registerClass},
    {"CCmdPDOPowerDown", eCommand, &PDOI::CCmdPDOPowerDown::registerClass},
    // PFP: presser-foot pressure.
    {"CMsgPFPControlUnit", eMessage, &PFPI::CMsgPFPControlUnit::registerClass},
    {"CMsgPFPStepperCalibrate", eMessage, &PFPI::CMsgPFPStepperCalibrate::registerClass},
    {"CMsgPFPStepperMoveToPosition", eMessage, &PFPI::CMsgPFPStepperMoveToPosition::registerClass},
    {"CMsgPFPStepperMoveToPositionMm", eMessage, &PFPI::CMsgPFPStepperMoveToPositionMm::registerClass},
    {"CMsgPFPStepperStateChanged", eMessage, &PFPI::CMsgPFPStepperStateChanged::registerClass},
    {"CMsgPFPStepperStrategy", eMessage, &PFPI::CMsgPFPStepperStrategy::registerClass},
    {"CCmdPFPStepperMoveToPosition", eCommand, &PFPI::CCmdPFPStepperMoveToPosition::registerClass},
    {"CCmdPFPStepperMoveToPositionMm", eCommand, &PFPI::CCmdPFPStepperMoveToPositionMm::registerClass},
    {"CCmdPFPStepperMoveToVariableMm", eCommand, &PFPI::CCmdPFPStepperMoveToVariableMm::registerClass},
    {"CCmdPFPStepperMoveToVariablePosition", eCommand, &PFPI::CCmdPFPStepperMoveToVariablePosition::registerClass},
    // TTA: thread tension.
    {"CMsgTTASetNoTension", eMessage, &TTAI::CMsgTTASetNoTension::registerClass},
    {"CMsgTTAResetNoTension", eMessage, &TTAI::CMsgTTAResetNoTension::registerClass},
    {"CMsgTTASetTension", eMessage, &TTAI::CMsgTTASetTension::registerClass},
    {"CMsgTTAStepperCalibrate", eMessage, &TTAI::CMsgTTAStepperCalibrate::registerClass},
    {"CMsgTTAStepperMoveToPosition", eMessage, &TTAI::CMsgTTAStepperMoveToPosition::registerClass},
    {"CMsgTTAStepperMoveToRegulatorPosition", eMessage, &TTAI::CMsgTTAStepperMoveToRegulatorPosition::registerClass},
    {"CMsgTTAStepperMoveToTension", eMessage, &TTAI::CMsgTTAStepperMoveToTension::registerClass},
    {"CMsgTTAStepperStateChanged", eMessage, &TTAI::CMsgTTAStepperStateChanged::registerClass},
    {"CCmdTTASetThreadTension", eCommand, &TTAI::CCmdTTASetThreadTension::registerClass},
    {"CCmdTTAStepperMoveToPosition", eCommand, &TTAI::CCmdTTAStepperMoveToPosition::registerClass},
    {"CCmdTTAStepperMoveToVariable", eCommand, &TTAI::CCmdTTAStepperMoveToVariable::registerClass},
    {"CCmdTTAStepperPopPosition", eCommand, &TTAI::CCmdTTAStepperPopPosition::registerClass},
    {"CCmdTTAStepperPushPosition", eCommand, &TTAI::CCmdTTAStepperPushPosition::registerClass},
    // UFY: upper feed Y.
    {"CMsgUFYCalibrate", eMessage, &UFYI::CMsgUFYCalibrate::registerClass},
    {"CMsgUFYSetMaxTraversingRangeMm", eMessage, &UFYI::CMsgUFYSetMaxTraversingRangeMm::registerClass},
    {"CMsgUFYSetWorkFeedMm", eMessage, &UFYI::CMsgUFYSetWorkFeedMm::registerClass},
    {"CMsgUFYWorkFeedStateChanged", eMessage, &UFYI::CMsgUFYWorkFeedStateChanged::registerClass},
    {"CMsgUFYMoveToPositionSteps", eMessage, &UFYI::CMsgUFYMoveToPositionSteps::registerClass},
    {"CMsgUFYSetCurrent", eMessage, &UFYI::CMsgUFYSetCurrent::registerClass},
    // UMS: main-shaft drive.
    {"CMsgUMSPositionWindowReached", eMessage, &UMSI::CMsgUMSPositionWindowReached::registerClass},
    {"CMsgUMSPositionRegisterWindow", eMessage, &UMSI::CMsgUMSPositionRegisterWindow::registerClass},
    {"CMsgUMSPositionAdjustWindowSize", eMessage, &UMSI::CMsgUMSPositionAdjustWindowSize::registerClass},
    {"CMsgUMSPositionSetMinWindowTime", eMessage, &UMSI::CMsgUMSPositionSetMinWindowTime::registerClass},
    {"CMsgUMSMoveToWindow", eMessage, &UMSI::CMsgUMSMoveToWindow::registerClass},
    {"CMsgUMSResult", eMessage, &UMSI::CMsgUMSResult::registerClass},
    {"CMsgUMSDisableStart", eMessage, &UMSI::CMsgUMSDisableStart::registerClass},
    {"CMsgUMSDisableStartResult", eMessage, &UMSI::CMsgUMSDisableStartResult::registerClass},
    {"CMsgUMSDriveState", eMessage, &UMSI::CMsgUMSDriveState::registerClass},
    {"CMsgUMSImmediatelyBeforeStartOk", eMessage, &UMSI::CMsgUMSImmediatelyBeforeStartOk::registerClass},
    {"CMsgUMSImmediatelyBeforeStart", eMessage, &UMSI::CMsgUMSImmediatelyBeforeStart::registerClass},
    {"CMsgUMSOverCurrentControl", eMessage, &UMSI::CMsgUMSOverCurrentControl::registerClass},
    {"CMsgUMSPositionSetMaxSpeed", eMessage, &UMSI::CMsgUMSPositionSetMaxSpeed::registerClass},
    {"CMsgUMSImmediatelyBeforeStartFailed", eMessage, &UMSI::CMsgUMSImmediatelyBeforeStartFailed::registerClass},
    {"CCmdUMSMoveToWindow", eCommand, &UMSI::CCmdUMSMoveToWindow::registerClass},
    {"CCmdUMSPositionWindowReached", eCommand, &UMSI::CCmdUMSPositionWindowReached::registerClass},
    {"CCmdUMSDisableStart", eCommand, &UMSI::CCmdUMSDisableStart::registerClass},
    {"CCmdUMSCalibrationGetSpeed", eCommand, &UMSI::CCmdUMSCalibrationGetSpeed::registerClass},
    {"CCmdUMSCalibrationCalculate", eCommand, &UMSI::CCmdUMSCalibrationCalculate::registerClass},
    {"CCmdUMSStartMoveToWindow", eCommand, &UMSI::CCmdUMSStartMoveToWindow::registerClass},
    {"CCmdUMSCheckResult", eCommand, &UMSI::CCmdUMSCheckResult::registerClass},
    {"CCmdUMSCalibration55rpm", eCommand, &UMSI::CCmdUMSCalibration55rpm::registerClass},
    {"CCmdUMSContextWindowReached", eCommand, &UMSI::CCmdUMSContextWindowReached::registerClass},
    {"CCmdUMSContextWindowRegister", eCommand, &UMSI::CCmdUMSContextWindowRegister::registerClass},
    {"CCmdUMSCheckDriveState", eCommand, &UMSI::CCmdUMSCheckDriveState::registerClass},
    {"CCmdUMSBeforeStart", eCommand, &UMSI::CCmdUMSBeforeStart::registerClass},
    {"CCmdUMSPositionSetMaxSpeed", eCommand, &UMSI::CCmdUMSPositionSetMaxSpeed::registerClass},
    {"CCmdUMSLockDrive", eCommand, &UMSI::CCmdUMSLockDrive::registerClass},
    {"CCmdUMSCheckDriveDisable", eCommand, &UMSI::CCmdUMSCheckDriveDisable::registerClass},
    {"CCmdUMSWindowStateToVariable", eCommand, &UMSI::CCmdUMSWindowStateToVariable::registerClass},
    {"CCmdUMSDelayStart", eCommand, &UMSI::CCmdUMSDelayStart::registerClass},
    // USS: upper-shaft safety.
    {"CMsgUSSSet", eMessage, &USSI::CMsgUSSSet::registerClass},
    {"CMsgUSSState", eMessage, &USSI::CMsgUSSState::registerClass},
    {"CCmdUSSCheckState", eCommand, &USSI::CCmdUSSCheckState::registerClass},
    {"CCmdUSSCheckSet", eCommand, &USSI::CCmdUSSCheckSet::registerClass},
    // UTO: upper-thread observer.
    {"CMsgUTOSensorValueChanged", eMessage, &UTOI::CMsgUTOSensorValueChanged::registerClass},
    {"CCmdUTOCheckSensorValueChanged", eCommand, &UTOI::CCmdUTOCheckSensorValueChanged::registerClass},
    // WFC: wireless foot control.
    {"CMsgWFCNewFootControlDetected", eMessage, &WFCI::CMsgWFCNewFootControlDetected::registerClass},
    {"CMsgWFCNewFootControlPedalPressed", eMessage, &WFCI::CMsgWFCNewFootControlPedalPressed::registerClass},
    {"CMsgWFCAcceptNewFootControl", eMessage, &WFCI::CMsgWFCAcceptNewFootControl::registerClass},
    {"CMsgWFCRejectAllFeetControls", eMessage, &WFCI::CMsgWFCRejectAllFeetControls::registerClass},
    // Serialisable: the feed axes' thickness trigger, then the step and adjustment tables.
    {"CStepperCmdTriggerThickness", eSerialisable, &NPXZB2::CStepperCmdTriggerThickness::registerClass},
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
