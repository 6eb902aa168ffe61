#include "framework/SYMI/RunModes.h"

namespace SYMI {

namespace {

constexpr const char* kRunModeNames[kRunModeCount] = {
    "Sewing",        "Embroidery",      "Service",     "Setup",        "ProductionTest",
    "UICalibration", "StitchRegulator", "QuiltMotion", "LAST_RUNMODE",
};

constexpr const char* kSubModeNames[kSubModeCount] = {
    // clang-format off
    "Default", "Idle", "IdlePAM", "IdleCover", "IdleProduction", "StitchRegulatorFreeHand",
    "StitchRegulatorZRLSewing", "InfoProduction", "InfoPurchase1", "InfoPurchase2", "InfoPurchase3",
    "InfoPurchase4", "InfoPurchase5", "InfoPrint", "InfoVersions", "InfoComponents", "InfoTechInfo",
    "InfoOperationTimes", "InfoStitchCounter", "InfoSaveLoad", "SaveUserSettings", "RestoreUserSettings",
    "AutomaticUpdateRestoreUserSettings", "InfoLubricateService", "InfoServiceCheck", "InfoCustomerData",
    "InfoDealerData", "AVAdjustTouchScreen", "AVAdjustDisplay", "AVBrightscreen", "AVDarkscreen",
    "AVSewingLight", "AVSpeaker", "TestKeyboardLights", "TestRGBDisplay", "SensorVoltages", "SensorKnobs",
    "SensorKeyboard", "SensorStartStopUnit", "SensorFootControl", "SensorThreader",
    "SensorPresserFootPressure", "SensorPresserFootPosition", "SensorBobbinWinderSwitch",
    "SensorFeedDogPosition", "SensorLowerBobbin", "SensorUpperThread", "SensorZRL", "SensorButtonHoleFoot",
    "SensorMainCrankPosition", "InterfacePCMCIA", "InterfaceUSBHost", "InterfaceUSBClient",
    "InterfaceEmbroidery", "InterfaceFootControl", "InterfacePresserFoot", "SensorTTAPosition",
    "SensorCNSPosition", "SensorKneeLever", "SensorPFPOverlift", "SensorLowerSwivelPosition",
    "SensorBobbinWinderFillLevel", "SensorPFPPosition", "SensorThreadPreload",
    "SensorBobbinCaseCoverPosition", "SensorHookSwingPosition", "SensorUFYSwitch", "TestSteppingMotorFFY",
    "TestSteppingMotorNPX", "TestSteppingMotorFFX", "TestSteppingMotorUFY", "TestSteppingMotorTTA",
    "TestSteppingMotorCNS", "TestSteppingMotorPFP", "TestSteppingMotorsAll",
    "TestSteppingMotorAllPinningPosition", "CalibrateMainMotor", "TestMainMotor", "CalibrateStartStopUnit",
    "TestStartStopUnit", "TestDurationRun", "TestBobbinWinderMotor", "TestBastingSolenoid",
    "TestThreadClampMagnet", "TestThreadCutting", "TestThreader", "TestHookSwing",
    "CalibrateHookUnlockPosition", "UserSewing", "AdjustmentBalance", "CalibrationButtonhole",
    "SelectConfiguration", "SelectCharacteristicLines", "CalibrationPresserFootPressure",
    "CalibrationPresserFootHeight", "AdjustmentZRLSettings", "ResetTension", "ResetToFactorySewing",
    "ResetToFactoryEmbroidery", "ResetToFactoryKVD", "ZRLFirmwareUpdate", "ZRLFirmwareAutoUpdate",
    "AdjustThreadTension", "AdjustThreadTension2", "CalibrateTTA", "AdjustThreader", "InfoEbyProduction",
    "InfoEbyPurchase1", "InfoEbyPurchase2", "InfoEbyPurchase3", "InfoEbyPurchase4", "InfoEbyPurchase5",
    "InfoEbyComponents", "InfoEbyTechInfo", "InfoEbyOperationTimes", "SensorEbyFreeArm", "SensorEbyXAxis",
    "SensorEbyYAxis", "TestEbyStepperMotors", "TestEbyStepperMotorX", "TestEbyStepperMotorY",
    "CalibrateEbyReferencePoint", "CalibrateEbyTiberHoopReferencePoint",
    "CalibrateEbyCorvoHoopReferencePoint", "UserEbyTestPattern", "UserEmbroidery", "EbyAdjustBeltXTension",
    "EbyAdjustBeltYTension", "EbyPositionTestX", "EbyPositionTestY", "InterfaceSerial",
    "TestStitchoutButtonhole", "UploadSoftware", "SettingsSewing", "SettingsEmbroidery", "SettingsFavorite",
    "SettingsMessageAndAudio", "TestMechanicalPower", "ThreadRegulator", "ThreadNeedle", "ThreadNeedleShort",
    "TurnOutHook", "TurnInHook", "HookIsTurnedOut", "CutThread", "CutThreadAndRaisePresserFoot",
    "CutThreadAndContinue", "RaisePresserFoot", "LowerPresserFoot", "RaiseFeedDog", "LowerFeedDog",
    "MachineLocked", "PairingWirelessFootControl", "Home", "CleanThreader", "OilHook", "LAST_SUBMODE",
    // clang-format on
};

constexpr const char* kUnknown = "???";

} // namespace

const char* getRunModeName(std::int32_t runMode)
{
    return runMode >= 0 && runMode < kRunModeCount ? kRunModeNames[runMode] : kUnknown;
}

const char* getSubModeName(std::int32_t subMode)
{
    return subMode >= 0 && subMode < kSubModeCount ? kSubModeNames[subMode] : kUnknown;
}

std::int32_t findSubMode(const std::string& name)
{
    // LAST_SUBMODE only ends the table: it is no sub-mode and is never found.
    for (std::int32_t i = 0; i < eLAST_SUBMODE; ++i) {
        if (name == kSubModeNames[i]) {
            return i;
        }
    }
    return -1;
}

std::string getRunModeString(std::int32_t runMode, std::int32_t subMode)
{
    std::string text = getRunModeName(runMode);
    if (subMode != 0) {
        text += "::";
        text += getSubModeName(subMode);
    }
    return text;
}

} // namespace SYMI
