#include "host_link/AUC/CAUCRestoreUserSettings.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUC/AucSettingsFiles.h"
#include "host_link/AUC/CAUCDeviceCheckForFiles.h"
#include "host_link/AUC/CAUCDeviceErase.h"
#include "host_link/AUC/CAUCDeviceRestore.h"
#include "host_link/AUC/CAUCVersion.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"

#include <string>
#include <utility>

namespace AUC {

namespace {

using RestoreActions = FWK::CStateActions<CAUCRestoreUserSettings>;

// The backup folder on the stick, as the check task names its device.
const std::string kAucRestoreBackupFolder = std::string(CAUCDevice::kMediumName) + "/" + CAUCDevice::kBackupFolderName;

} // namespace

// ROOT enters initialized, initialized enters idle; restoring sets the retry count to 0 and enters
// checkUSBStick. The leaves are told their actions by the chart.
class CAUCRestoreUserSettings_ROOT : public FWK::CRootState {};

class CAUCRestoreUserSettings_initialized : public FWK::COrState<CAUCRestoreUserSettings> {
public:
    using COrState::COrState;
};

class CAUCRestoreUserSettings_restoring : public FWK::COrState<CAUCRestoreUserSettings> {
public:
    using COrState::COrState;
};

#define AUC_RESTORE_LEAF(Name)                                                                                         \
    class Name : public FWK::CLeaf<CAUCRestoreUserSettings> {                                                          \
    public:                                                                                                            \
        using CLeaf::CLeaf;                                                                                            \
    };

AUC_RESTORE_LEAF(CAUCRestoreUserSettings_idle)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_checkUSBStick)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_retryCheck)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_checkForFilesOnMemoryStick)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_erasePersonalStitches)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_erasePersonalDesigns)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_restorePersonalStitches)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_restoreCombinationStitches)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_restorePersonalDesigns)
AUC_RESTORE_LEAF(CAUCRestoreUserSettings_cleaningUp)

#undef AUC_RESTORE_LEAF

CAUCRestoreUserSettings::CAUCRestoreUserSettings(FwThread* thread)
    : AucUserSettingsChart(thread), m_root(std::make_unique<CAUCRestoreUserSettings_ROOT>())
{
    using C = CAUCRestoreUserSettings;
    FwComponentState* root = m_root.get();
    m_initialized = std::make_unique<CAUCRestoreUserSettings_initialized>(
        this, root, RestoreActions{&C::onInitialized, nullptr, nullptr});
    FwState* initialized = m_initialized.get();
    m_idle = std::make_unique<CAUCRestoreUserSettings_idle>(this, initialized, root,
                                                            RestoreActions{&C::onIdle, nullptr, nullptr});
    m_restoring = std::make_unique<CAUCRestoreUserSettings_restoring>(
        this, initialized, RestoreActions{&C::onRunning, &C::enterRestoring, &C::stopListeningForMediumRemoval});
    FwState* restoring = m_restoring.get();
    m_checkUSBStick = std::make_unique<CAUCRestoreUserSettings_checkUSBStick>(
        this, restoring, root, RestoreActions{&C::onCheckUSBStick, &C::enterCheckUSBStick, nullptr});
    m_retryCheck = std::make_unique<CAUCRestoreUserSettings_retryCheck>(
        this, restoring, root, RestoreActions{&C::onRetryCheck, &C::enterRetryCheck, &C::exitRetryCheck});
    m_checkForFiles = std::make_unique<CAUCRestoreUserSettings_checkForFilesOnMemoryStick>(
        this, restoring, root, RestoreActions{&C::onCheckForFiles, &C::enterCheckForFiles, nullptr});
    m_erasePersonal = std::make_unique<CAUCRestoreUserSettings_erasePersonalStitches>(
        this, restoring, root, RestoreActions{&C::onErasePersonal, &C::enterErasePersonal, nullptr});
    m_eraseDesigns = std::make_unique<CAUCRestoreUserSettings_erasePersonalDesigns>(
        this, restoring, root, RestoreActions{&C::onEraseDesigns, &C::enterEraseDesigns, nullptr});
    m_restorePersonal = std::make_unique<CAUCRestoreUserSettings_restorePersonalStitches>(
        this, restoring, root, RestoreActions{&C::onRestorePersonal, &C::enterRestorePersonal, nullptr});
    m_restoreCombinations = std::make_unique<CAUCRestoreUserSettings_restoreCombinationStitches>(
        this, restoring, root, RestoreActions{&C::onRestoreCombinations, &C::enterRestoreCombinations, nullptr});
    m_restoreDesigns = std::make_unique<CAUCRestoreUserSettings_restorePersonalDesigns>(
        this, restoring, root, RestoreActions{&C::onRestoreDesigns, &C::enterRestoreDesigns, nullptr});
    m_cleaningUp = std::make_unique<CAUCRestoreUserSettings_cleaningUp>(
        this, restoring, root, RestoreActions{nullptr, &C::enterCleaningUp, nullptr});
    m_root->setDefault(m_initialized.get());
    m_initialized->setDefault(m_idle.get());
    m_restoring->setDefault(m_checkUSBStick.get());
    setChartStates(root, m_idle.get(), restoring);
    setRootState(root);
    // Owned by the update controller: the end of its thread must not delete it.
    setDeleteOnTerminate(false);

    m_version = std::make_unique<CAUCVersion>();
    m_erase = std::make_unique<CAUCDeviceErase>(thread);
    m_restore = std::make_unique<CAUCDeviceRestore>(thread);
    m_check = std::make_unique<CAUCDeviceCheckForFiles>(thread);
}

CAUCRestoreUserSettings::~CAUCRestoreUserSettings()
{
    m_check.reset();
    m_restore.reset();
    m_erase.reset();
    m_version.reset();
    setRootState(nullptr);
}

void CAUCRestoreUserSettings::onTaskSucceededWithValue(float value)
{
    static_cast<void>(value);
    // No task of the restore answers with a value.
    TCSI_ASSERT(false);
}

const char* CAUCRestoreUserSettings::getStateName() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    const std::pair<const FwState*, const char*> names[] = {
        {m_idle.get(), "idle"},
        {m_checkUSBStick.get(), "checkUSBStick"},
        {m_retryCheck.get(), "retryCheck"},
        {m_checkForFiles.get(), "checkForFilesOnMemoryStick"},
        {m_erasePersonal.get(), "erasePersonalStitches"},
        {m_eraseDesigns.get(), "erasePersonalDesigns"},
        {m_restorePersonal.get(), "restorePersonalStitches"},
        {m_restoreCombinations.get(), "restoreCombinationStitches"},
        {m_restoreDesigns.get(), "restorePersonalDesigns"},
        {m_cleaningUp.get(), "cleaningUp"},
    };
    for (const auto& [state, name] : names) {
        if (state == leaf) {
            return name;
        }
    }
    return "none";
}

std::int32_t CAUCRestoreUserSettings::onCheckUSBStick(std::int32_t eventId)
{
    if (evAUCTaskFailed::isA(getCurrentEvent()) && m_retryCount < m_retryLimit) {
        FWK::changeState(m_root.get(), m_retryCheck.get());
        return kConsumed;
    }
    static_cast<void>(eventId);
    return onSuccessGoTo(m_checkForFiles.get());
}

std::int32_t CAUCRestoreUserSettings::onRetryCheck(std::int32_t eventId)
{
    if (eventId != FwEvent::kTimeoutEventId ||
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() != kRetryTimeoutId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_checkUSBStick.get());
    return kConsumed;
}

std::int32_t CAUCRestoreUserSettings::onCheckForFiles(std::int32_t)
{
    return onSuccessGoTo(m_erasePersonal.get());
}

std::int32_t CAUCRestoreUserSettings::onErasePersonal(std::int32_t)
{
    return onSuccessGoTo(m_eraseDesigns.get());
}

std::int32_t CAUCRestoreUserSettings::onEraseDesigns(std::int32_t)
{
    return onSuccessGoTo(m_restorePersonal.get());
}

std::int32_t CAUCRestoreUserSettings::onRestorePersonal(std::int32_t)
{
    return onSuccessGoTo(m_restoreCombinations.get());
}

std::int32_t CAUCRestoreUserSettings::onRestoreCombinations(std::int32_t)
{
    return onSuccessGoTo(m_restoreDesigns.get());
}

std::int32_t CAUCRestoreUserSettings::onRestoreDesigns(std::int32_t)
{
    return onSuccessGoTo(m_cleaningUp.get());
}

void CAUCRestoreUserSettings::enterRestoring()
{
    m_retryCount = 0;
    listenForMediumRemoval();
}

void CAUCRestoreUserSettings::enterCheckUSBStick()
{
    if (isAucMediumPresent()) {
        post(new evAUCTaskSucceeded);
    } else {
        post(new evAUCTaskFailed(eTR_NoMemoryStick));
    }
}

void CAUCRestoreUserSettings::enterRetryCheck()
{
    ++m_retryCount;
    getThread()->scheduleTimeout(kRetryDelayMs, kRetryTimeoutId, this);
}

void CAUCRestoreUserSettings::exitRetryCheck()
{
    getThread()->unscheduleTimeout(kRetryTimeoutId, this);
}

void CAUCRestoreUserSettings::enterCheckForFiles()
{
    m_check->addRequiredFile("UserSettings.oba");
    m_check->addRequiredFile(CAUCVersion::kFileName);
    CAUCDevice::setFlatLayout(false);
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files != nullptr && files->exists(CAUCDevice::makePath(CAUCVersion::kFileName, true))) {
        m_check->start(kAucRestoreBackupFolder.c_str(), this);
        return;
    }
    // An older backup lies directly on the stick: every medium path of this restore leaves out
    // the backup folder.
    CAUCDevice::setFlatLayout(true);
    m_check->start(CAUCDevice::kMediumName, this);
}

void CAUCRestoreUserSettings::enterErasePersonal()
{
    m_version->load();
    m_erase->start("Personal", this);
}

void CAUCRestoreUserSettings::enterEraseDesigns()
{
    if (!isAucEmbroideryRegistered()) {
        post(new evAUCTaskSucceeded);
        return;
    }
    m_erase->start("MyDesign", this);
}

void CAUCRestoreUserSettings::enterRestorePersonal()
{
    m_restore->start("Personal", this);
}

void CAUCRestoreUserSettings::enterRestoreCombinations()
{
    m_restore->start("MyCombination", this);
}

void CAUCRestoreUserSettings::enterRestoreDesigns()
{
    if (!isAucEmbroideryRegistered()) {
        post(new evAUCTaskSucceeded);
        return;
    }
    m_restore->start("MyDesign", this);
}

void CAUCRestoreUserSettings::enterCleaningUp()
{
    if (copyAucSettingsFiles(false)) {
        m_restore->finish();
        post(new evAUCTaskSucceeded);
    } else {
        post(new evAUCTaskFailed(eTR_Failed));
    }
    CAUCDevice::setFlatLayout(false);
}

} // namespace AUC
