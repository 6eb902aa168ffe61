#include "host_link/AUC/CAUCSaveUserSettings.h"

#include "framework/statecharts/FwStateMachine.h"
#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUC/AucSettingsFiles.h"
#include "host_link/AUC/CAUCDeviceBackup.h"
#include "host_link/AUC/CAUCDeviceGetFreeSpace.h"
#include "host_link/AUC/CAUCVersion.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

// ROOT enters initialized, initialized enters idle, saving enters getFreeSpaceOnMemoryStick.
class CAUCSaveUserSettings_ROOT : public FWK::CRootState {};

class CAUCSaveUserSettings_initialized : public FWK::COrState<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_initialized(CAUCSaveUserSettings* owner, FwState* parent)
        : COrState(owner, parent, {&CAUCSaveUserSettings::onInitialized, nullptr, nullptr})
    {
    }
};

class CAUCSaveUserSettings_idle : public FWK::CLeaf<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_idle(CAUCSaveUserSettings* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CAUCSaveUserSettings::onIdle, nullptr, nullptr})
    {
    }
};

class CAUCSaveUserSettings_saving : public FWK::COrState<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_saving(CAUCSaveUserSettings* owner, FwState* parent)
        : COrState(owner, parent,
                   {&CAUCSaveUserSettings::onRunning, &CAUCSaveUserSettings::listenForMediumRemoval,
                    &CAUCSaveUserSettings::stopListeningForMediumRemoval})
    {
    }
};

class CAUCSaveUserSettings_getFreeSpaceOnMemoryStick : public FWK::CLeaf<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_getFreeSpaceOnMemoryStick(CAUCSaveUserSettings* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root,
                {&CAUCSaveUserSettings::onGetFreeSpace, &CAUCSaveUserSettings::enterGetFreeSpace, nullptr})
    {
    }
};

class CAUCSaveUserSettings_backupPersonalStitches : public FWK::CLeaf<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_backupPersonalStitches(CAUCSaveUserSettings* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root,
                {&CAUCSaveUserSettings::onBackupPersonal, &CAUCSaveUserSettings::enterBackupPersonal, nullptr})
    {
    }
};

class CAUCSaveUserSettings_backupCombinationsStitches : public FWK::CLeaf<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_backupCombinationsStitches(CAUCSaveUserSettings* owner, FwState* parent,
                                                    FwComponentState* root)
        : CLeaf(owner, parent, root,
                {&CAUCSaveUserSettings::onBackupCombinations, &CAUCSaveUserSettings::enterBackupCombinations, nullptr})
    {
    }
};

class CAUCSaveUserSettings_backupPersonalDesigns : public FWK::CLeaf<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_backupPersonalDesigns(CAUCSaveUserSettings* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root,
                {&CAUCSaveUserSettings::onBackupDesigns, &CAUCSaveUserSettings::enterBackupDesigns, nullptr})
    {
    }
};

// Its success is taken by saving, which ends the save.
class CAUCSaveUserSettings_cleaningUp : public FWK::CLeaf<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_cleaningUp(CAUCSaveUserSettings* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {nullptr, &CAUCSaveUserSettings::enterCleaningUp, nullptr})
    {
    }
};

CAUCSaveUserSettings::CAUCSaveUserSettings(FwThread* thread)
    : AucUserSettingsChart(thread), m_root(std::make_unique<CAUCSaveUserSettings_ROOT>())
{
    FwComponentState* root = m_root.get();
    m_initialized = std::make_unique<CAUCSaveUserSettings_initialized>(this, root);
    m_idle = std::make_unique<CAUCSaveUserSettings_idle>(this, m_initialized.get(), root);
    m_saving = std::make_unique<CAUCSaveUserSettings_saving>(this, m_initialized.get());
    m_getFreeSpace = std::make_unique<CAUCSaveUserSettings_getFreeSpaceOnMemoryStick>(this, m_saving.get(), root);
    m_backupPersonal = std::make_unique<CAUCSaveUserSettings_backupPersonalStitches>(this, m_saving.get(), root);
    m_backupCombinations =
        std::make_unique<CAUCSaveUserSettings_backupCombinationsStitches>(this, m_saving.get(), root);
    m_backupDesigns = std::make_unique<CAUCSaveUserSettings_backupPersonalDesigns>(this, m_saving.get(), root);
    m_cleaningUp = std::make_unique<CAUCSaveUserSettings_cleaningUp>(this, m_saving.get(), root);
    m_root->setDefault(m_initialized.get());
    m_initialized->setDefault(m_idle.get());
    m_saving->setDefault(m_getFreeSpace.get());
    setChartStates(root, m_idle.get(), m_saving.get());
    setRootState(root);
    // Owned by the update controller: the end of its thread must not delete it.
    setDeleteOnTerminate(false);

    m_version = std::make_unique<CAUCVersion>();
    m_freeSpace = std::make_unique<CAUCDeviceGetFreeSpace>(thread);
    m_backup = std::make_unique<CAUCDeviceBackup>(thread);
}

CAUCSaveUserSettings::~CAUCSaveUserSettings()
{
    m_backup.reset();
    m_freeSpace.reset();
    m_version.reset();
    setRootState(nullptr);
}

void CAUCSaveUserSettings::onTaskSucceededWithValue(float value)
{
    // The free space on the stick: no minimum is asked for.
    static_cast<void>(value);
    post(new evAUCTaskSucceeded);
}

std::int32_t CAUCSaveUserSettings::onGetFreeSpace(std::int32_t)
{
    return onSuccessGoTo(m_backupPersonal.get());
}

std::int32_t CAUCSaveUserSettings::onBackupPersonal(std::int32_t)
{
    return onSuccessGoTo(m_backupCombinations.get());
}

std::int32_t CAUCSaveUserSettings::onBackupCombinations(std::int32_t)
{
    return onSuccessGoTo(m_backupDesigns.get());
}

std::int32_t CAUCSaveUserSettings::onBackupDesigns(std::int32_t)
{
    return onSuccessGoTo(m_cleaningUp.get());
}

void CAUCSaveUserSettings::enterGetFreeSpace()
{
    m_freeSpace->start(CAUCDevice::kMediumName, this);
}

void CAUCSaveUserSettings::enterBackupPersonal()
{
    if (!isAucMediumPresent()) {
        post(new evAUCTaskFailed(eTR_NoMemoryStick));
        return;
    }
    // No minimum free space is asked for: the space test always passes.
    CAUCDevice::createBackupFolder();
    m_version->save();
    m_backup->start("Personal", this);
}

void CAUCSaveUserSettings::enterBackupCombinations()
{
    m_backup->start("MyCombination", this);
}

void CAUCSaveUserSettings::enterBackupDesigns()
{
    if (!isAucEmbroideryRegistered()) {
        post(new evAUCTaskSucceeded);
        return;
    }
    m_backup->start("MyDesign", this);
}

void CAUCSaveUserSettings::enterCleaningUp()
{
    if (copyAucSettingsFiles(true)) {
        post(new evAUCTaskSucceeded);
    } else {
        post(new evAUCTaskFailed(eTR_Failed));
    }
}

} // namespace AUC
