// The start-up's class registrations: the seven groups hold every class the start-up registers,
// each once, with the classes built so far wired to their registration operations; after all
// groups have run, each built class is made by its name and no other listed name is.
#include "app/registrations/ClassRegistrations.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/IComplexType.h"
#include "ui/UICI/CUIActionFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using APP::ClassRegistration;
using APP::RegistrationGroup;
using APP::RegistrationKind;

namespace {

// The tests walk the groups in this order, and the registration run also registers them in it. A
// group added to the enumeration is not checked until it is added here and to both tables of
// expected values.
constexpr RegistrationGroup kGroups[] = {RegistrationGroup::A, RegistrationGroup::B, RegistrationGroup::C,
                                         RegistrationGroup::D, RegistrationGroup::E, RegistrationGroup::F,
                                         RegistrationGroup::G};

// Steps have no class name, so the table lists them under a descriptive text. These constants are
// compared with that text character by character, so a change of wording in the table has to be
// repeated here.
constexpr const char* kMessageTimerStep = "message-timer table: second free-chain set-up";
constexpr const char* kObservablesAdminStep = "observables administrator, made unless it exists";
constexpr const char* kHostFolderReaderWriterStep =
    "host-folder device reader and writer (Win32DeviceReader, Win32DeviceWriter)";
// The adjacent literals join into one string, so the space at the end of a line is part of the
// name being compared.
constexpr const char* kUiActionsStep =
    "UI actions by name (SendMsg, ExecuteCmd, EnterRunMode, EnterPreviousMode, EnterPreviousRunMode, SelectValue, "
    "ChangeParameter, IncrementParameter, EditParameter)";
constexpr const char* kInternalDeviceReadersWritersStep =
    "internal device readers and writers (FILE_BASESD_DEVICE_READER, FILE_BASESD_DEVICE_WRITER, "
    "ARCHIVE_BASESD_DEVICE_READER, ARCHIVE_BASESD_DEVICE_WRITER)";

// Gives the entries of one group in table order, which the order and neighbour checks rely on. The
// result holds pointers, not copies, so the entries must live on after this function returns.
std::vector<const ClassRegistration*> entriesOf(RegistrationGroup group)
{
    std::vector<const ClassRegistration*> entries;
    for (const ClassRegistration& entry : APP::getRegistrationGroup(group)) {
        entries.push_back(&entry);
    }
    return entries;
}

// Turns a group into the one-letter key used by the tables of expected values and the failure
// traces. Group C, for example, has the value 2, and 'A' + 2 gives "C".
std::string groupName(RegistrationGroup group)
{
    // This works only while the enumerators run from zero without gaps in letter order. Otherwise
    // the keys would be wrong, and looking one up with at() would throw or fetch another group's
    // values.
    return std::string(1, static_cast<char>('A' + static_cast<int>(group)));
}

// The messages come from their pools, which need the operating-system services.
class ClassRegistrationsRun : public ::testing::Test {
protected:
    // Runs before the test body, so the service manager is in place before the first group
    // registers anything. Only the test that makes objects uses this fixture; the other two just
    // read the tables.
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    // Runs even when a failed assertion has left the test body early. The objects made in the loop
    // are gone by then, since each belongs to a pointer local to its iteration.
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

// Checks the table alone, without running a registration. Adding one command to group G, for
// example, turns its {4, 3, 0, 1} into {4, 4, 0, 1} and the command total from 162 into 163; the
// ordered list and the count of made objects in the other tests change with it.
TEST(ClassRegistrations, GroupsListEveryClassOfTheStartUpOnce)
{
    // Entries per group: messages, commands, serialisable classes, steps.
    struct Counts {
        // The order of the members matters, because the table below fills them by position. The
        // zeros are the starting values for the counting.
        int messages = 0, commands = 0, serialisables = 0, steps = 0;
        // Compares all four members, so a class moved from one kind to another is noticed even
        // when the size of the group stays the same.
        bool operator==(const Counts&) const = default;
    };
    // The four numbers of a group add up to its entries: group E has 10 + 35 + 0 + 2 = 47, group G
    // has 4 + 3 + 0 + 1 = 8.
    const std::map<std::string, Counts> expected = {
        {"A", {53, 28, 0, 0}}, {"B", {13, 8, 16, 0}}, {"C", {65, 66, 5, 0}}, {"D", {2, 0, 0, 0}},
        {"E", {10, 35, 0, 2}}, {"F", {5, 22, 0, 2}},  {"G", {4, 3, 0, 1}},
    };
    Counts total;
    // Declared outside the loop over the groups, so a name listed in two different groups is
    // caught as well as one repeated within a group.
    std::set<std::string> names;
    for (RegistrationGroup group : kGroups) {
        SCOPED_TRACE(groupName(group));
        // Starts from zero for each group; the sums over all groups are kept apart in the total.
        Counts counts;
        for (const ClassRegistration* entry : entriesOf(group)) {
            const std::string name = entry->name;
            // The insertion reports false when the name is already in the set. The check does not
            // stop the test, so one run names all the duplicates.
            EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
            // An entry may be listed before its class is wired, with a null operation, and this
            // check then fails for it. The other two tests treat such an entry as not built.
            EXPECT_NE(entry->registerClass, nullptr) << name << " has no registration operation";
            switch (entry->kind) {
            case RegistrationKind::eMessage:
                ++counts.messages;
                // Searching backwards from position 0 can match only at the start of the name, so
                // this is a prefix test: the result is 0 for "CMsgValue" and npos for a name that
                // has "CMsg" further in.
                EXPECT_EQ(name.rfind("CMsg", 0), 0u) << name;
                break;
            case RegistrationKind::eCommand:
                ++counts.commands;
                EXPECT_EQ(name.rfind("CCmd", 0), 0u) << name;
                break;
            case RegistrationKind::eSerialisable:
                ++counts.serialisables;
                // Serialisable classes share no longer prefix: the groups hold both "CStepTable"
                // and "CAdjustmentTable". An empty name fails here too, since its first character
                // reads as the terminating null.
                EXPECT_EQ(name[0], 'C') << name;
                break;
            case RegistrationKind::eStep:
                // No check of the name here, because a step's name is free text.
                ++counts.steps;
                break;
            }
        }
        // The lookup throws for a letter missing from the table, which ends the test as a failure
        // rather than passing over the group.
        EXPECT_TRUE(counts == expected.at(groupName(group)));
        total.messages += counts.messages;
        total.commands += counts.commands;
        total.serialisables += counts.serialisables;
        total.steps += counts.steps;
    }
    // The sums by group are 53 + 13 + 65 + 2 + 10 + 5 + 4 = 152 messages, 28 + 8 + 66 + 0 + 35 +
    // 22 + 3 = 162 commands and 16 + 5 = 21 serialisable classes.
    EXPECT_EQ(total.messages, 152);
    EXPECT_EQ(total.commands, 162);
    EXPECT_EQ(total.serialisables, 21);

    // The emulator's own messages are not in the table: the emulator registers them itself.
    for (const char* name :
         {"CMsgPFETick", "CMsgPFEItemInitialized", "CMsgPFEChangeItemValue", "CMsgPFEItemValueChanged"}) {
        // The set holds the names of all groups by now, so this covers the whole table and not
        // just the last group.
        EXPECT_EQ(names.count(name), 0u) << name;
    }
}

// Pins both the members and their order within each group. The counts of the previous test would
// not notice two entries that changed places or a class swapped for another of the same kind.
TEST(ClassRegistrations, ClassesBuiltSoFarAreWiredInTheirGroupsInOrder)
{
    // Update this table whenever a class of the lists is built and wired in.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"A",
         // clang-format off
         {"CMsgCCVCheckConditionSet", "CMsgCCVConditionSetResult", "CMsgCCVCheckAndAssertConditionSet",
          "CMsgCCVIgnoreConditionSet", "CMsgCCVConditionItemStateChanged", "CMsgCCVConditionItemViolated",
          "CMsgCCVConditionItemUserConfirmed", "CMsgCCVConditionSetUserCancelled", "CMsgCCVConditionItemUserCancelled",
          "CMsgCCVLimit", "CCmdCCVCheckConditionSet", "CCmdCCVIsConditionItemObserved",
          "CCmdCCVCheckAndAssertConditionSet", "CCmdCCVConditionItemIsFulfilled", "CCmdCCVLimit",
          "CCmdCCVLimitToVariable", "CCmdCCVWaitOnUserConfirmation",
          "CMsgEBYStitchingStarted", "CMsgEBYStitchingStopped", "CMsgEBYStitchingStatus",
          "CMsgEBYMoveToDefinedPosition", "CMsgEBYDetectHoop", "CMsgEBYMoveHoopToPositionAndSetStitchIndex",
          "CMsgEBYRunningIsAllowed", "CMsgEBYReceiveData", "CMsgEBYSendData", "CMsgEBYSetUartDeviceBaudrate",
          "CMsgEBYCalibrateModule", "CMsgEBYEmbroideryTimes", "CMsgEBYHoopStatus", "CMsgEBYMoveHoopToPosition",
          "CMsgEBYHoopPosition", "CMsgEBYStitchData", "CMsgEBYModuleSensorsActiveState",
          "CMsgEBYTriggerThreadTensionStrategy", "CMsgEBYErrorCode", "CMsgEBYWriteStitchIndexToEeprom",
          "CMsgEBYIncreaseThreadTensionOnEbyStart", "CMsgEBYTraceBufferElement", "CCmdEBYGetHoopPosition",
          "CCmdEBYMoveModuleRelative", "CCmdEBYClearHoopStatus", "CCmdEBYMoveHoopToDefinedPosition",
          "CCmdEBYDetectHoop", "CCmdEBYCalibrateModule",
          "CMsgMACChangeSystemMode", "CMsgMACSystemModeChanged", "CMsgMACRequestedSystemModeNotSet",
          "CMsgMACChangeToPreviousSystemMode", "CMsgMACLockSystemMode", "CMsgMACSystemDoCalibrate",
          "CMsgMACUnlockAndChangeToPreviousSystemMode", "CMsgMACPrepareModeChange", "CCmdMACChangeSystemMode",
          "CCmdMACChangeToPreviousSystemMode", "CCmdMACCheckSystemMode", "CCmdMACCheckNotSystemMode",
          "CCmdMACWaitSystemDoCalibrate", "CCmdMACUnlockAndChangeToPreviousSystemMode",
          "CCmdMACCheckSubSystemRegistered", "CCmdMACLockSystemMode",
          "CCmdMACCheckSystemModeToVariable", "CCmdMACPrepareModeChange", "CCmdMACDelayModeChange",
          // clang-format on
          "CMsgSRCTestCommand", "CMsgSRCTestResponse", "CMsgSRCTestUserConfirmed", "CCmdSRCCheckTestResponse",
          "CMsgSWCSelectPattern", "CCmdUSCGetControl", "CCmdUSCStopResume", "CCmdUSCSetStartRunConditions",
          "CMsgUSCState", "CMsgAODStartPlayingWaveFile", "CMsgAODStopPlayingWaveFile",
          "CMsgAODPlayingWaveFileStateChanged", "CMsgASLSew", "CMsgASLSewResult", "CMsgASLSetStitchLength",
          "CMsgASLRange", "CMsgASLFabricMovedTooFast"}},
        {"B",
         // clang-format off
         {"CCmdEMFCheckLoopBack", "CMsgFFXCalibrate", "CMsgFFXSetMaxTraversingRangeMm", "CMsgFFXSetWorkFeedMm",
          "CMsgFFXWorkFeedStateChanged", "CMsgFFXMoveToPositionSteps", "CMsgFFXSetCurrent", "CCmdFFXPushPositionMm",
          "CCmdFFXPopPositionMm", "CCmdFFXSetWorkFeedMm", "CMsgFFYCalibrate", "CMsgFFYSetMaxTraversingRangeMm",
          "CMsgFFYSetWorkFeedMm", "CMsgFFYWorkFeedStateChanged", "CMsgFFYMoveToPositionSteps", "CMsgFFYSetCurrent",
          "CMsgFFYStepperStrategy", "CCmdFFYPopPosition", "CCmdFFYPushPosition", "CCmdFFYIsReverseFeed",
          "CCmdFFYMoveToVariableMm", "CStepperRampStrategySimpleRamp", "CStepperRampStrategyRepeatableRamp",
          "CStepperRampStrategyProxy", "CStepperRampStrategyBestSpeed", "CStepperRampStrategyAsLateAsPossible",
          "CStepperRampStrategyRoot", "CStepperRampStrategyCalculatedRamp", "CStepperRampStrategySetCurrentTable",
          "CStepperRampStrategyUseCurrentTable", "CStepperRampStrategyUseStepDivisor",
          "CStepperRampStrategyUseCurrentTableItemIndex", "CStepperRampStrategySetCalculatedCurrentTable",
          "CStepperRampStrategyStepRange", "CStepperRampStrategySimpleRampInvertedDirection",
          "CStepperRampStrategyDelay", "CStepperRampStrategySetCurrentTableZB2"}},
        // clang-format on
        {"C",
         // clang-format off
         {"CCmdIOPDigitalInputCheckValue", "CCmdIOPDigitalOutputSetValue", "CCmdIOPAnalogOutputSetValue",
          "CCmdIOPStepperMove", "CCmdIOPDigitalInputToVariable", "CCmdIOPVariableToDigitalOutput",
          "CCmdIOPVariableToAnalogOutput", "CCmdIOPAnalogInputToVariable", "CCmdIOPRangesToVariables",
          "CCmdIOPInputToVariablePermanently", "CCmdIOPMachinePositionToVariable",
          "CCmdIOPInputTiesVariablePermanently", "CCmdIOPStepperSetMotionStrategy", "CCmdIOPStepperExecuteMotion",
          "CCmdIOPStepperMoveToSensor", "CCmdIOPDigitalInputToVariableEx", "CCmdIOPTestCommunicationChannel",
          "CCmdIOPTestUART", "CCmdIOPUartDeviceSetBaudrate", "CMsgIOPBobbinRecognition", "CMsgIOPStepperTiming",
          "CMsgKICKeyStateChanged", "CMsgKICActivateLED", "CCmdKICCheckKeyState", "CCmdKICCheckLEDState",
          "CCmdKICLEDStateToVariable", "CMsgLMSActivate", "CMsgLMSValueChanged", "CMsgMIEEncoderValueChanged",
          "CMsgMSSSet", "CMsgMSSResult", "CMsgMSSToggleStopPosition", "CCmdMSSTest", "CCmdMSSResult", "CCmdMSSGet",
          "CCmdMSSWait", "CCmdMSSCalibrationSlider", "CCmdMSSGetStateChangeToVariable",
          "CMsgNBCSetNeedleBarClutch", "CMsgNBCStateChanged", "CMsgNBCEnableDeclutch", "CMsgNBCSetBastingMagnet",
          "CCmdNBCState", "CMsgNPXMoveToPositionMm", "CMsgNPXStateChanged", "CMsgNPXCalibrate",
          "CMsgNPXSetMaxTraversingRangeMm", "CMsgNPXMoveToPositionSteps", "CMsgNPXSetCurrent",
          "CCmdNPXMoveToPositionMm", "CCmdNPXPushPositionMm", "CCmdNPXPopPositionMm", "CCmdNPXPositionMmToVariable",
          "CCmdNPXMoveToVariableSteps", "CCmdNPXMoveToVariableMm",
          "CMsgPDCPointingStateChanged", "CMsgPDCSetCalibrationPoint", "CMsgPDCCalibrationResult",
          "CMsgPDCCalibrationDone", "CCmdPDCClick", "CCmdPDOPowerDown", "CMsgPFPControlUnit",
          "CMsgPFPStepperCalibrate", "CMsgPFPStepperMoveToPosition", "CMsgPFPStepperMoveToPositionMm",
          "CMsgPFPStepperStateChanged", "CMsgPFPStepperStrategy", "CCmdPFPStepperMoveToPosition",
          "CCmdPFPStepperMoveToPositionMm", "CCmdPFPStepperMoveToVariableMm", "CCmdPFPStepperMoveToVariablePosition",
          "CMsgTTASetNoTension", "CMsgTTAResetNoTension", "CMsgTTASetTension", "CMsgTTAStepperCalibrate",
          "CMsgTTAStepperMoveToPosition", "CMsgTTAStepperMoveToRegulatorPosition", "CMsgTTAStepperMoveToTension",
          "CMsgTTAStepperStateChanged", "CCmdTTASetThreadTension", "CCmdTTAStepperMoveToPosition",
          "CCmdTTAStepperMoveToVariable", "CCmdTTAStepperPopPosition", "CCmdTTAStepperPushPosition",
          "CMsgUFYCalibrate", "CMsgUFYSetMaxTraversingRangeMm", "CMsgUFYSetWorkFeedMm",
          "CMsgUFYWorkFeedStateChanged", "CMsgUFYMoveToPositionSteps", "CMsgUFYSetCurrent",
          "CMsgUMSPositionWindowReached", "CMsgUMSPositionRegisterWindow", "CMsgUMSPositionAdjustWindowSize",
          "CMsgUMSPositionSetMinWindowTime", "CMsgUMSMoveToWindow", "CMsgUMSResult", "CMsgUMSDisableStart",
          "CMsgUMSDisableStartResult", "CMsgUMSDriveState", "CMsgUMSImmediatelyBeforeStartOk",
          "CMsgUMSImmediatelyBeforeStart", "CMsgUMSOverCurrentControl", "CMsgUMSPositionSetMaxSpeed",
          "CMsgUMSImmediatelyBeforeStartFailed", "CCmdUMSMoveToWindow", "CCmdUMSPositionWindowReached",
          "CCmdUMSDisableStart", "CCmdUMSCalibrationGetSpeed", "CCmdUMSCalibrationCalculate",
          "CCmdUMSStartMoveToWindow", "CCmdUMSCheckResult", "CCmdUMSCalibration55rpm", "CCmdUMSContextWindowReached",
          "CCmdUMSContextWindowRegister", "CCmdUMSCheckDriveState", "CCmdUMSBeforeStart", "CCmdUMSPositionSetMaxSpeed",
          "CCmdUMSLockDrive", "CCmdUMSCheckDriveDisable", "CCmdUMSWindowStateToVariable", "CCmdUMSDelayStart",
          // clang-format on
          "CMsgUSSSet", "CMsgUSSState", "CCmdUSSCheckState", "CCmdUSSCheckSet", "CMsgUTOSensorValueChanged",
          "CCmdUTOCheckSensorValueChanged", "CMsgWFCNewFootControlDetected", "CMsgWFCNewFootControlPedalPressed",
          "CMsgWFCAcceptNewFootControl", "CMsgWFCRejectAllFeetControls", "CStepperCmdTriggerThickness",
          "CAdjustmentTable", "CAdjustmentTableEntry", "CStepTable", "CStepTableRow"}},
        {"D", {"CMsgTCSEnableLogToFile", "CMsgTCSWriteLogToFile"}},
        // clang-format off
        {"E", {"CCmdVFMCheckFunction", "CMsgQDLPackage", "CMsgQDLAppConnected", "CCmdComposite", "CCmdRepeat", "CCmdConditional", "CCmdWait", "CCmdXXXYYY",
               "CCmdMsg", "CCmdTryCatch", "CCmdFromFile", "CCmdParallel", "CCmdFail", "CCmdSetVariable",
               "CCmdCheckVariable", "CCmdTrace", "CCmdReceiveMsg", "CCmdIncrementVariable", "CMsgCMDOutput",
               "CCmdTraceVariable", "CCmdCompareVariable", "CCmdCalculateVariable", "CCmdValueMapping",
               "CCmdMapVariableValues", "CCmdSendVariable", "CCmdAbortSession", "CCmdLogVariables",
               "CCmdTraceVariables", "CCmdObserveVariable", "CCmdWaitVariable", "CCmdTimeToVariable", "CCmdCopyFile",
               "CCmdReceiveMsgToVariable", "CCmdLock", "CCmdCalculateVariablePermanent", "CCmdFunctionDefine",
               "CCmdFunctionExecute", "CMsgEXMThrowException", "CMsgXXXYYY", "CMsgXXXYYY_", kMessageTimerStep, "CMsgValue",
               "CMsgPFESaveItemValues", "CCmdSYMGetSubModeStringToId", kObservablesAdminStep, "CMsgSPDReceive",
               "CMsgSPDSend"}},
        {"F", {"CCmdFSAEepromReadFixedData", "CCmdFSAEepromWriteFixedData", "CCmdFSAWriteFile", "CCmdFSADirectoryMake",
               "CCmdFSAFormatEeprom",
               "CMsgPARParameterChanged", "CMsgPARChangeParameter", "CMsgPARResetParameterToFactory",
               "CMsgPARClearParameterLayer", "CMsgPARSaveParameterSettings", "CCmdPARChangeParameter",
               "CCmdPARCheckParameter", "CCmdPARPushPopParameter", "CCmdPARCheckChangeParameter",
               "CCmdPARParameterChanged", "CCmdPARCompareParameter", "CCmdPARTraceParameter",
               "CCmdPARParameterToVariable", "CCmdPARVariableToParameter", "CCmdPARChangeParameterRequestToVariable",
               "CCmdPARVariableToParameterChanged", "CCmdPARVariableToParameterConfirmed",
               "CCmdPARChangeParameterConfirmed", "CCmdPARVariableToTraceParameter", "CCmdPARTextToParameterChanged",
               "CCmdPARCheckParameterToVariable", "CCmdPARSendParamSet", kHostFolderReaderWriterStep,
               kInternalDeviceReadersWritersStep}},
        {"G", {"CMsgUICMessageBoxShow", "CMsgUICMessageBoxClose", "CMsgUICMessageBoxResult", "CMsgUICInput",
               "CCmdUICMessageBox", "CCmdUICInput", "CCmdUUICopyScreen", kUiActionsStep}},
        // clang-format on
    };
    for (RegistrationGroup group : kGroups) {
        SCOPED_TRACE(groupName(group));
        // Filled in table order with copies of the names, so that the comparison is by text and a
        // failure prints both lists.
        std::vector<std::string> wired;
        for (const ClassRegistration* entry : entriesOf(group)) {
            // An entry without an operation is left out rather than reported, so it shows up here
            // only as a name missing from the list.
            if (entry->registerClass != nullptr) {
                wired.push_back(entry->name);
            }
        }
        // Vectors are equal only with the same length and the same name at each position, so an
        // entry inserted in the middle fails even when nothing else changed.
        EXPECT_EQ(wired, expected.at(groupName(group)));
    }

    // The two steps of group E come right after the class they follow.
    const std::vector<const ClassRegistration*> groupE = entriesOf(RegistrationGroup::E);
    // A step that is absent from the group would pass through this loop unchecked; the list
    // comparison above is what requires both steps to be there.
    for (std::size_t i = 0; i < groupE.size(); ++i) {
        // One side is made a std::string so that the texts are compared. Two plain character
        // pointers would compare addresses, which can differ for equal text.
        if (groupE[i]->name == std::string(kMessageTimerStep)) {
            // The index is unsigned, so for a step in first place i - 1 would wrap round to a huge
            // number. The assertion leaves the test before that access.
            ASSERT_GT(i, 0u);
            EXPECT_STREQ(groupE[i - 1]->name, "CMsgXXXYYY_");
        }
        if (groupE[i]->name == std::string(kObservablesAdminStep)) {
            ASSERT_GT(i, 0u);
            EXPECT_STREQ(groupE[i - 1]->name, "CCmdSYMGetSubModeStringToId");
        }
    }
}

// Runs the registrations for real and then asks the factories, which shows that each operation
// enters its class under the name the table gives. An operation wired to the wrong entry would
// pass the table tests but fail here.
TEST_F(ClassRegistrationsRun, AfterAllGroupsEveryBuiltClassIsMadeByNameAndNoOtherListedClassIs)
{
    // All groups are registered before the first lookup, so the checks below see the final state,
    // including anything a later group might do to an earlier entry.
    for (RegistrationGroup group : kGroups) {
        APP::registerClassGroup(group);
    }
    int made = 0;
    for (RegistrationGroup group : kGroups) {
        for (const ClassRegistration* entry : entriesOf(group)) {
            SCOPED_TRACE(entry->name);
            // The same condition as in the wiring test. It is the expected answer for each lookup
            // below, so an entry without an operation must also be unknown to its factory.
            const bool built = entry->registerClass != nullptr;
            // Fresh for each entry and owned here, so an object is destroyed before the next one
            // is made. The common base type lets one check of the name serve all three kinds.
            std::unique_ptr<SERI::IComplexType> object;
            switch (entry->kind) {
            case RegistrationKind::eMessage:
                // Comparing two truth values tests both directions: a wired class without a
                // creator fails, and so does a creator for a class that is not wired.
                EXPECT_EQ(MSGI::IMsgFactory::getInstance()->getCreator(entry->name) != nullptr, built);
                // The lookup above goes to the general message factory, while the object comes
                // from the one that does not pool, which hands over an object this pointer can
                // own.
                if (built) object = MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance()->create(entry->name);
                break;
            case RegistrationKind::eCommand:
                EXPECT_EQ(CMDI::ICmdFactory::getInstance()->getCreator(entry->name) != nullptr, built);
                // Asked only for wired commands, since the lookup above has already settled the
                // case of one that is not.
                if (built) object = CMDI::ICmdFactory::getInstance()->create(entry->name);
                break;
            case RegistrationKind::eSerialisable:
                // Here creation itself is the test, so it is tried for unwired entries too: a null
                // result is the right answer for those.
                object = SERI::CGlobalFactory::instance().create(entry->name);
                EXPECT_EQ(object != nullptr, built);
                break;
            case RegistrationKind::eStep:
                // Goes on to the next entry of the loop, not just out of the switch, because a
                // step makes no object under its own name. The effects of the steps are checked
                // after the loop.
                continue;
            }
            if (built) {
                // Stops the test on a null object, which the next line would otherwise
                // dereference.
                ASSERT_NE(object, nullptr);
                // The object must report the same name it was asked for by, so a creator entered
                // under another class's name is caught here.
                EXPECT_STREQ(object->getName(), entry->name);
                ++made;
            }
        }
    }
    // 152 messages + 162 commands + 21 serialisable classes make 335; the five steps are not
    // counted. The exact number also guards against a loop that silently skips entries.
    EXPECT_EQ(made, 335);
    for (const char* name :
         {"CMsgPFETick", "CMsgPFEItemInitialized", "CMsgPFEChangeItemValue", "CMsgPFEItemValueChanged"}) {
        // Looks in the factory itself, after all groups have run. The earlier check of the table
        // would not notice a registration made from inside some other entry's operation.
        EXPECT_EQ(MSGI::IMsgFactory::getInstance()->getCreator(name), nullptr) << name;
    }
    // The steps of group F register the host-folder devices' and the internal devices' readers
    // and writers.
    for (const char* name :
         {"Win32DeviceReader", "Win32DeviceWriter", "FILE_BASESD_DEVICE_READER", "FILE_BASESD_DEVICE_WRITER",
          "ARCHIVE_BASESD_DEVICE_READER", "ARCHIVE_BASESD_DEVICE_WRITER"}) {
        // These six names are not entries of their own, only part of the texts of two steps, so
        // the loop above never asks for them.
        const std::unique_ptr<SERI::IComplexType> object = SERI::CGlobalFactory::instance().create(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->getName(), name);
    }
    // The step of group G enters the UI actions the screen files name.
    for (const char* name : {"SendMsg", "ExecuteCmd", "EnterRunMode", "EnterPreviousMode", "EnterPreviousRunMode",
                             "SelectValue", "ChangeParameter", "IncrementParameter", "EditParameter"}) {
        // Only the registration is checked; no action is made or carried out.
        EXPECT_TRUE(UICI::CUIActionFactory::isRegistered(name)) << name;
    }
    // The action registry is reached through static calls and belongs to no object of this test,
    // so it is cleared by hand rather than left for later tests in the same process.
    UICI::CUIActionFactory::clear();
    // Group E made the observables administrator; deleting one that does not exist would stop
    // the program.
    TCSI::CObservablesAdmin::destroyInstance();
}

} // namespace
