#include "host_link/AUC/CAUCSaveUserSettings.h"

#include "framework/statecharts/FwStateMachine.h"
#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUC/AucSettingsFiles.h"
#include "host_link/AUC/CAUCDeviceBackup.h"
#include "host_link/AUC/CAUCDeviceGetFreeSpace.h"
#include "host_link/AUC/CAUCVersion.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/EMFI/IEmfMGR.h"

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
                   {&CAUCSaveUserSettings::onSaving, &CAUCSaveUserSettings::enterSaving,
                    &CAUCSaveUserSettings::exitSaving})
    {
    }
};

class CAUCSaveUserSettings_getFreeSpaceOnMemoryStick : public FWK::CLeaf<CAUCSaveUserSettings> {
public:
    CAUCSaveUserSettings_getFreeSpaceOnMemoryStick(CAUCSaveUserSettings* owner, FwState* parent,
                                                   FwComponentState* root)
        : CLeaf(owner, parent, root, {&CAUCSaveUserSettings::onGetFreeSpace, &CAUCSaveUserSettings::enterGetFreeSpace,
                                      nullptr})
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
                {&CAUCSaveUserSettings::onBackupCombinations, &CAUCSaveUserSettings::enterBackupCombinations,
                 nullptr})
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
    : FwReactive(thread), m_root(std::make_unique<CAUCSaveUserSettings_ROOT>())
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

void CAUCSaveUserSettings::start(IAUCTaskResult* client)
{
    TCSI_ASSERT(client != nullptr);
    if (!m_behaviorStarted) {
        const bool started = startBehavior();
        TCSI_ASSERT(started);
        m_behaviorStarted = true;
    }
    m_client = client;
    post(new evAUCTaskStart);
}

void CAUCSaveUserSettings::onTaskFailed(std::int32_t code)
{
    post(new evAUCTaskFailed(code));
}

void CAUCSaveUserSettings::onTaskSucceededWithValue(float value)
{
    // The free space on the stick: no minimum is asked for.
    static_cast<void>(value);
    post(new evAUCTaskSucceeded);
}

void CAUCSaveUserSettings::onTaskSucceeded()
{
    post(new evAUCTaskSucceeded);
}

void CAUCSaveUserSettings::onMediumRemoved()
{
    post(new evAUCTaskFailed(eTR_NoMemoryStick));
}

void CAUCSaveUserSettings::post(FwEvent* event)
{
    const bool queued = send(event);
    TCSI_ASSERT(queued);
}

// The client hears of the end once the chart is back in idle, so that it may start the next save
// from inside the call.
void CAUCSaveUserSettings::tellClient(bool succeeded, std::int32_t code)
{
    FWK::changeState(m_root.get(), m_idle.get());
    if (succeeded) {
        m_client->onTaskSucceeded();
    } else {
        m_client->onTaskFailed(code);
    }
}

std::int32_t CAUCSaveUserSettings::onInitialized(std::int32_t eventId)
{
    static_cast<void>(eventId);
    FwEvent* event = getCurrentEvent();
    // A start while saving, or a task answer while idle, is a programming error.
    TCSI_ASSERT(!evAUCTaskStart::isA(event) && !evAUCTaskSucceeded::isA(event) && !evAUCTaskFailed::isA(event));
    return kNotConsumed;
}

std::int32_t CAUCSaveUserSettings::onIdle(std::int32_t eventId)
{
    static_cast<void>(eventId);
    if (!evAUCTaskStart::isA(getCurrentEvent())) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_saving.get());
    return kConsumed;
}

std::int32_t CAUCSaveUserSettings::onSaving(std::int32_t eventId)
{
    static_cast<void>(eventId);
    FwEvent* event = getCurrentEvent();
    if (evAUCTaskSucceeded::isA(event)) {
        tellClient(true, 0);
        return kConsumed;
    }
    if (evAUCTaskFailed::isA(event)) {
        tellClient(false, static_cast<evAUCTaskFailed*>(event)->payload);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CAUCSaveUserSettings::onGetFreeSpace(std::int32_t eventId)
{
    static_cast<void>(eventId);
    if (!evAUCTaskSucceeded::isA(getCurrentEvent())) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_backupPersonal.get());
    return kConsumed;
}

std::int32_t CAUCSaveUserSettings::onBackupPersonal(std::int32_t eventId)
{
    static_cast<void>(eventId);
    if (!evAUCTaskSucceeded::isA(getCurrentEvent())) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_backupCombinations.get());
    return kConsumed;
}

std::int32_t CAUCSaveUserSettings::onBackupCombinations(std::int32_t eventId)
{
    static_cast<void>(eventId);
    if (!evAUCTaskSucceeded::isA(getCurrentEvent())) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_backupDesigns.get());
    return kConsumed;
}

std::int32_t CAUCSaveUserSettings::onBackupDesigns(std::int32_t eventId)
{
    static_cast<void>(eventId);
    if (!evAUCTaskSucceeded::isA(getCurrentEvent())) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_cleaningUp.get());
    return kConsumed;
}

void CAUCSaveUserSettings::enterSaving()
{
    if (EMFI::IEmfMGR* media = EMFI::IEmfMGR::getInstance()) {
        media->registerMediumNotification(this);
    }
}

void CAUCSaveUserSettings::exitSaving()
{
    if (EMFI::IEmfMGR* media = EMFI::IEmfMGR::getInstance()) {
        media->unregisterMediumNotification(this);
    }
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
