#include "host_link/AUC/CAutomaticUpdateController.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCMessageBoxSender.h"
#include "host_link/AUC/IAUCUserSettingsTask.h"
#include "host_link/AUCI/IAUCPreferredModeCB.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/CMsgUIMessageBoxResult.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/evDispatchMsg.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "platform/MachineRestart.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>

namespace AUC {

namespace {

// The handler's priority at the bus.
constexpr std::int32_t kAucBusPriority = 1;

constexpr const char* kAucStatusNames[] = {
    "eUS_UpToDate",
    "eUS_UpdateSoftwareRequested",
    "eUS_UpdateSoftwareSucceeded",
    "eUS_UpdateSoftwareFailed",
    "eUS_RestoreUserdataRequested",
    "eUS_RestoreUserdataSucceeded",
    "eUS_RestoreUserdateFailed",
};

bool isKnownAucStatus(std::int32_t status)
{
    return status >= CAutomaticUpdateController::eUS_UpToDate &&
           status <= CAutomaticUpdateController::eUS_RestoreUserdateFailed;
}

void traceController(std::int32_t level, std::int32_t category, const std::string& text)
{
    g_trace.lineIn(level, category, text.c_str());
}

// Whether the automatic restore has shown its no-stick box once in this process: the first one
// informs (kind 0), the later ones ask (kind 1).
std::atomic<bool> g_aucNoStickShown{false};

} // namespace

// The statechart's states. ROOT enters initialized, initialized enters idle; modeActivated is
// entered by a run-mode entry that made a task and holds the task's states.
class CAutomaticUpdateController_ROOT : public FWK::CRootState {};

class CAutomaticUpdateController_initialized : public FWK::COrState<CAutomaticUpdateController> {
public:
    CAutomaticUpdateController_initialized(CAutomaticUpdateController* owner, FwState* parent)
        : COrState(owner, parent, {&CAutomaticUpdateController::onInitialized, nullptr, nullptr})
    {
    }
};

class CAutomaticUpdateController_idle : public FWK::CLeaf<CAutomaticUpdateController> {
public:
    CAutomaticUpdateController_idle(CAutomaticUpdateController* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CAutomaticUpdateController::onIdle, nullptr, nullptr})
    {
    }
};

class CAutomaticUpdateController_modeActivated : public FWK::COrState<CAutomaticUpdateController> {
public:
    CAutomaticUpdateController_modeActivated(CAutomaticUpdateController* owner, FwState* parent)
        : COrState(owner, parent,
                   {&CAutomaticUpdateController::onModeActivated, &CAutomaticUpdateController::enterModeActivated,
                    &CAutomaticUpdateController::exitModeActivated})
    {
    }
};

class CAutomaticUpdateController_modeActivated_idle : public FWK::CLeaf<CAutomaticUpdateController> {
public:
    CAutomaticUpdateController_modeActivated_idle(CAutomaticUpdateController* owner, FwState* parent,
                                                  FwComponentState* root)
        : CLeaf(owner, parent, root, {&CAutomaticUpdateController::onModeActivatedIdle, nullptr, nullptr})
    {
    }
};

class CAutomaticUpdateController_running : public FWK::CLeaf<CAutomaticUpdateController> {
public:
    CAutomaticUpdateController_running(CAutomaticUpdateController* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CAutomaticUpdateController::onRunning, nullptr, nullptr})
    {
    }
};

class CAutomaticUpdateController_savingConfiguration : public FWK::CLeaf<CAutomaticUpdateController> {
public:
    CAutomaticUpdateController_savingConfiguration(CAutomaticUpdateController* owner, FwState* parent,
                                                   FwComponentState* root)
        : CLeaf(owner, parent, root,
                {&CAutomaticUpdateController::onSavingConfiguration,
                 &CAutomaticUpdateController::enterSavingConfiguration,
                 &CAutomaticUpdateController::exitSavingConfiguration})
    {
    }
};

class CAutomaticUpdateController_reboot : public FWK::CLeaf<CAutomaticUpdateController> {
public:
    CAutomaticUpdateController_reboot(CAutomaticUpdateController* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root,
                {&CAutomaticUpdateController::onReboot, &CAutomaticUpdateController::enterReboot,
                 &CAutomaticUpdateController::exitReboot})
    {
    }
};

class CAutomaticUpdateController_stillAlive : public FWK::CLeaf<CAutomaticUpdateController> {
public:
    CAutomaticUpdateController_stillAlive(CAutomaticUpdateController* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {nullptr, &CAutomaticUpdateController::enterStillAlive, nullptr})
    {
    }
};

// The four tasks. The save and the restore by hand report their run on the service-test
// response and turn failures into message boxes whose answer either starts the task again (value 0)
// or gives up.
class CAutomaticUpdateController::CUserSettingsTask : public ITask {
public:
    using ShowBox = void (CAUCMessageBoxSender::*)(std::int32_t kind);

    // task: the saver or the restorer; ownFailure: the failure code that only this task has, shown
    // in the box of showOwnFailure. Any other code is a programming error.
    CUserSettingsTask(CAutomaticUpdateController& controller, IAUCUserSettingsTask& task, std::int32_t ownFailure,
                      ShowBox showOwnFailure)
        : ITask(controller), m_task(task), m_ownFailure(ownFailure), m_showOwnFailure(showOwnFailure)
    {
    }
    void onStartMode() override {}
    void onMessageBoxResult(const MSBI::CMsgUIMessageBoxResult& result) override
    {
        if (result.getResult() == MSBI::eBusBoxResult_Confirmed) {
            m_controller.requestTaskStart();
        } else {
            m_controller.sendSrcResponse(MSBI::CMsgSrcResponse::eTestFailed);
        }
    }
    void onFailed(std::int32_t code) override
    {
        if (code == eTR_NoMemoryStick) {
            m_controller.m_messageBoxSender->showNoMemoryStick(1);
        } else if (code == eTR_Failed) {
            m_controller.sendSrcResponse(MSBI::CMsgSrcResponse::eTestFailed);
        } else if (code == m_ownFailure) {
            (m_controller.m_messageBoxSender.get()->*m_showOwnFailure)(1);
        } else {
            TCSI_ASSERT(false);
        }
    }
    void onSucceeded() override { m_controller.sendSrcResponse(MSBI::CMsgSrcResponse::eTestPassed); }
    void run() override
    {
        m_controller.sendSrcResponse(MSBI::CMsgSrcResponse::eTestRunning);
        m_task.start(&m_controller);
    }

private:
    IAUCUserSettingsTask& m_task;
    std::int32_t m_ownFailure;
    ShowBox m_showOwnFailure;
};

class CAutomaticUpdateController::CSavingUserSettings : public CUserSettingsTask {
public:
    explicit CSavingUserSettings(CAutomaticUpdateController& controller)
        : CUserSettingsTask(controller, *controller.m_saver, eTR_InsufficientMemory,
                            &CAUCMessageBoxSender::showInsufficientMemory)
    {
    }
};

class CAutomaticUpdateController::CRestoringUserSettings : public CUserSettingsTask {
public:
    explicit CRestoringUserSettings(CAutomaticUpdateController& controller)
        : CUserSettingsTask(controller, *controller.m_restorer, eTR_InvalidFiles,
                            &CAUCMessageBoxSender::showInvalidFiles)
    {
    }
};

// The save before a software upload: its success asks for the upload through the status word
// and restarts the machine.
class CAutomaticUpdateController::CSavingUserSettingsForAutomaticUpdate : public CSavingUserSettings {
public:
    using CSavingUserSettings::CSavingUserSettings;
    void onSucceeded() override
    {
        setEEPROMUpdateStatus(eUS_UpdateSoftwareRequested);
        m_controller.m_failedRestores.store(0);
        m_controller.requestRestart();
    }
};

// The restore after a software upload: starts by itself when the mode starts and ends with the
// outcome in the status word and a restart.
class CAutomaticUpdateController::CRestoringUserSettingsForAutomaticUpdate : public ITask {
public:
    using ITask::ITask;
    void onStartMode() override { m_controller.requestTaskStart(); }
    void onMessageBoxResult(const MSBI::CMsgUIMessageBoxResult& result) override
    {
        if (result.getResult() == MSBI::eBusBoxResult_Confirmed) {
            m_controller.requestTaskStart();
        } else {
            setEEPROMUpdateStatus(eUS_RestoreUserdateFailed);
            m_controller.requestRestart();
        }
    }
    void onFailed(std::int32_t code) override
    {
        switch (code) {
        case eTR_NoMemoryStick:
            m_controller.m_messageBoxSender->showNoMemoryStick(g_aucNoStickShown.exchange(true) ? 1 : 0);
            break;
        case eTR_InvalidFiles:
            onInvalidFiles();
            break;
        case eTR_Failed:
            m_controller.sendSrcResponse(MSBI::CMsgSrcResponse::eTestFailed);
            break;
        default:
            TCSI_ASSERT(false);
        }
    }
    void onSucceeded() override
    {
        setEEPROMUpdateStatus(eUS_RestoreUserdataSucceeded);
        m_controller.requestRestart();
    }
    void run() override { m_controller.m_restorer->start(&m_controller); }

private:
    // The count survives restarts: it is stored before the box that asks the user.
    void onInvalidFiles()
    {
        const std::uint32_t count = m_controller.m_failedRestores.load() + 1;
        m_controller.m_failedRestores.store(count);
        if (count < kMaxFailedRestores) {
            m_controller.saveConfiguration(true);
            return;
        }
        setEEPROMUpdateStatus(eUS_RestoreUserdateFailed);
        m_controller.requestRestart();
    }
};

CAutomaticUpdateController::CAutomaticUpdateController(FwThread* thread, std::unique_ptr<IAUCUserSettingsTask> saver,
                                                       std::unique_ptr<IAUCUserSettingsTask> restorer)
    : MSBI::CMsgBusClient(thread), m_messageBoxSender(std::make_unique<CAUCMessageBoxSender>()),
      m_restorer(std::move(restorer)), m_saver(std::move(saver)),
      m_root(std::make_unique<CAutomaticUpdateController_ROOT>())
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(m_saver != nullptr);
    TCSI_ASSERT(m_restorer != nullptr);
    // The bus ids are accepted only while a mode with a task is active.
    setAccepted(MSBI::CMsgSrcCommand::kId, false);
    setAccepted(MSBI::CMsgUIMessageBoxResult::kId, false);

    FwComponentState* root = m_root.get();
    m_initialized = std::make_unique<CAutomaticUpdateController_initialized>(this, root);
    m_idle = std::make_unique<CAutomaticUpdateController_idle>(this, m_initialized.get(), root);
    m_modeActivated = std::make_unique<CAutomaticUpdateController_modeActivated>(this, m_initialized.get());
    m_modeActivatedIdle =
        std::make_unique<CAutomaticUpdateController_modeActivated_idle>(this, m_modeActivated.get(), root);
    m_running = std::make_unique<CAutomaticUpdateController_running>(this, m_modeActivated.get(), root);
    m_savingConfiguration =
        std::make_unique<CAutomaticUpdateController_savingConfiguration>(this, m_modeActivated.get(), root);
    m_reboot = std::make_unique<CAutomaticUpdateController_reboot>(this, m_modeActivated.get(), root);
    m_stillAlive = std::make_unique<CAutomaticUpdateController_stillAlive>(this, m_modeActivated.get(), root);
    m_root->setDefault(m_initialized.get());
    m_initialized->setDefault(m_idle.get());
    m_modeActivated->setDefault(m_modeActivatedIdle.get());
    setRootState(m_root.get());
    // Owned by the manager: the end of its thread must not delete it.
    setDeleteOnTerminate(false);
}

CAutomaticUpdateController::~CAutomaticUpdateController()
{
    // Off the bus before the states and the tasks go.
    leaveBusOnDestruction();
    // The tasks hold the controller; they go before it, the saver before the restorer.
    m_task.reset();
    m_saver.reset();
    m_restorer.reset();
    setRootState(nullptr);
}

// ---- Life cycle ----

void CAutomaticUpdateController::enterRunMode(std::int32_t runMode, std::int32_t subMode,
                                              SYMI::CConfirmationTokenPtr token)
{
    static_cast<void>(runMode);
    std::unique_ptr<ITask> task;
    switch (subMode) {
    case kSubModeSaveUserSettings:
        task = std::make_unique<CSavingUserSettings>(*this);
        break;
    case kSubModeRestoreUserSettings:
        task = std::make_unique<CRestoringUserSettings>(*this);
        break;
    case kSubModeAutomaticUpdateRestore:
        task = std::make_unique<CRestoringUserSettingsForAutomaticUpdate>(*this);
        break;
    case kSubModeUploadSoftware:
        task = std::make_unique<CSavingUserSettingsForAutomaticUpdate>(*this);
        break;
    default:
        // The step is confirmed at once by the token's release.
        return;
    }
    // The manager's thread is the controller's: the task is made before the event is handled.
    m_task = std::move(task);
    post(new evAUCEnterMode(token));
}

void CAutomaticUpdateController::initialize(SYMI::CConfirmationTokenPtr token)
{
    subscribe(kAucBusPriority);
    if (!startBehavior()) {
        token->reportFailure();
    }
}

void CAutomaticUpdateController::prepareModeChange(SYMI::CConfirmationTokenPtr token)
{
    post(new evAUCPrepareModeChange(token));
}

void CAutomaticUpdateController::prepareTerminate(SYMI::CConfirmationTokenPtr token)
{
    static_cast<void>(token);
}

void CAutomaticUpdateController::readConfiguration()
{
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        persistence->loadObject(*this);
    }
}

void CAutomaticUpdateController::resolveRelations()
{
    // Notes that the controller uses the bus.
    static_cast<void>(SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance());
}

void CAutomaticUpdateController::start()
{
    post(new evAUCStartMode);
}

void CAutomaticUpdateController::terminate() {}

bool CAutomaticUpdateController::startBehavior()
{
    return MSBI::CMsgBusClient::startBehavior();
}

void CAutomaticUpdateController::getPreferredMode(AUCI::IAUCPreferredModeCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    post(new evAUCGetPreferredMode(callback));
}

// ---- Bus messages (only while a mode with a task is active) ----

bool CAutomaticUpdateController::isModeActivated() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    return leaf != nullptr && leaf->getParent() == m_modeActivated.get();
}

void CAutomaticUpdateController::onMsgSrcCommand(const MSBI::CMsgSrcCommand& message)
{
    // A message that the bus queued just before the mode was left comes too late.
    if (!isModeActivated()) {
        return;
    }
    if (message.getCommand() == MSBI::CMsgSrcCommand::eStart) {
        requestTaskStart();
    }
}

void CAutomaticUpdateController::onMsgUIMessageBoxResult(const MSBI::CMsgUIMessageBoxResult& message)
{
    if (!isModeActivated() || static_cast<std::uint32_t>(message.getBoxId()) != m_messageBoxSender->getMessageBoxId()) {
        return;
    }
    currentTask().onMessageBoxResult(message);
}

// ---- Task results ----

void CAutomaticUpdateController::onTaskFailed(std::int32_t code)
{
    post(new evAUCTaskFailed(code));
}

void CAutomaticUpdateController::onTaskSucceededWithValue(float value)
{
    static_cast<void>(value);
    // The controller never starts a task that answers with a value.
    TCSI_ASSERT(false);
}

void CAutomaticUpdateController::onTaskSucceeded()
{
    post(new evAUCTaskSucceeded);
}

// ---- Persistence ----

void CAutomaticUpdateController::serialize(SERI::ISerContext& context)
{
    // A store reads the count on the persistence manager's thread: only a load writes it back.
    const std::uint32_t before = m_failedRestores.load();
    std::uint32_t count = before;
    SERI::addSimple(context, "NumberOfFailedRestores", count);
    if (count != before) {
        m_failedRestores.store(count);
    }
}

void CAutomaticUpdateController::receiveData(std::uintptr_t value)
{
    static_cast<void>(value);
    // A store answers with its status only.
    TCSI_ASSERT(false);
}

void CAutomaticUpdateController::receiveStatus(std::uint32_t status)
{
    if (status != kStatusSuccess) {
        // The count may be lost with a restart; the user is told about the files all the same.
        traceController(TCSI::kTraceError, TCSI::kCategoryDefault,
                        "AutomaticUpdateController: storing the configuration failed with status " +
                            std::to_string(status));
    }
    if (m_showInvalidFiles.load()) {
        m_messageBoxSender->showInvalidFiles(0);
    }
}

// ---- The status word ----

std::int32_t CAutomaticUpdateController::getEEPROMUpdateStatus()
{
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::exists()) {
        traceController(TCSI::kTraceError, TCSI::kCategoryDefault, "EEProm is NOT valid!");
        return eUS_UpToDate;
    }
    std::int32_t status = 0;
    if (!FSAI::IEepromDevice::getInstance()->readFixedData(kStatusWord, status)) {
        traceController(TCSI::kTraceError, TCSI::kCategoryDefault, "Failed to read UpdateStatus from EEProm");
        return eUS_UpToDate;
    }
    if (!isKnownAucStatus(status)) {
        traceController(TCSI::kTraceError, TCSI::kCategoryDefault,
                        "Unknown UpdateStatus: " + std::to_string(status) + " read from EEProm!");
        return eUS_UpToDate;
    }
    return status;
}

void CAutomaticUpdateController::setEEPROMUpdateStatus(std::int32_t status)
{
    FSAI::IEepromDevice::CAcquire lock;
    TCSI_ASSERT(FSAI::IEepromDevice::exists());
    TCSI_ASSERT(isKnownAucStatus(status));
    traceController(TCSI::kTraceInfo, TCSI::kCategoryOut,
                    std::string("setEEPROMUpdateStatus( ") + kAucStatusNames[status] + ")");
    FSAI::IEepromDevice* eeprom = FSAI::IEepromDevice::getInstance();
    const bool written = eeprom->writeFixedData(kStatusWord, status);
    if (status == eUS_RestoreUserdataSucceeded) {
        static_cast<void>(eeprom->writeFixedData(kEmbroideryIndexWord, -1));
    }
    TCSI_ASSERT(written);
}

// ---- Actions ----

void CAutomaticUpdateController::post(FwEvent* event)
{
    const bool queued = send(event);
    TCSI_ASSERT(queued);
}

void CAutomaticUpdateController::requestTaskStart()
{
    post(new evAUCTaskStart);
}

void CAutomaticUpdateController::requestRestart()
{
    post(new evAUCRestartSystem);
}

void CAutomaticUpdateController::processStart()
{
    switch (getEEPROMUpdateStatus()) {
    case eUS_UpdateSoftwareRequested:
        // Asking for the preferred mode turns 1 into 2 before the start; a word written from
        // outside meanwhile is left as it is.
        traceController(TCSI::kTraceError, TCSI::kCategoryDefault,
                        "CAutomaticUpdateController::processStart: update status 1 (eUS_UpdateSoftwareRequested) at "
                        "the start; left as it is");
        break;
    case eUS_UpdateSoftwareFailed:
        m_messageBoxSender->showSwUpdateFailed();
        setEEPROMUpdateStatus(eUS_UpToDate);
        break;
    case eUS_RestoreUserdataSucceeded:
        traceController(TCSI::kTraceInfo, TCSI::kCategoryOut,
                        "CAutomaticUpdateController::processStart: update completed!");
        m_messageBoxSender->showUpdateSucceeded();
        setEEPROMUpdateStatus(eUS_UpToDate);
        break;
    case eUS_RestoreUserdateFailed:
        m_messageBoxSender->showRestoreFailed();
        setEEPROMUpdateStatus(eUS_UpToDate);
        break;
    default:
        break;
    }
}

void CAutomaticUpdateController::answerPreferredMode(AUCI::IAUCPreferredModeCB* callback)
{
    if (getEEPROMUpdateStatus() == eUS_UpdateSoftwareRequested) {
        setEEPROMUpdateStatus(eUS_UpdateSoftwareSucceeded);
    }
    const bool use = getEEPROMUpdateStatus() == eUS_UpdateSoftwareSucceeded;
    callback->onPreferredMode(use, kSubModeAutomaticUpdateRestore, kRunModeSetup);
}

void CAutomaticUpdateController::saveConfiguration(bool showInvalidFiles)
{
    m_showInvalidFiles.store(showInvalidFiles);
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        persistence->storeObject(*this, this);
    } else if (showInvalidFiles) {
        // Nothing to store: the box follows at once.
        m_messageBoxSender->showInvalidFiles(0);
    }
}

void CAutomaticUpdateController::rebootSystem()
{
    traceController(TCSI::kTraceInfo, TCSI::kCategoryManual, "rebootSystem()");
    platform::restartMachine();
}

void CAutomaticUpdateController::sendSrcResponse(std::int32_t state)
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    TCSI_ASSERT(bus != nullptr);
    bus->sendMsg(new MSBI::CMsgSrcResponse(state));
}

CAutomaticUpdateController::ITask& CAutomaticUpdateController::currentTask()
{
    TCSI_ASSERT(m_task != nullptr);
    return *m_task;
}

void CAutomaticUpdateController::forgetNoMemoryStickShown()
{
    g_aucNoStickShown.store(false);
}

const char* CAutomaticUpdateController::getStateName() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    if (leaf == m_idle.get()) return "idle";
    if (leaf == m_modeActivatedIdle.get()) return "modeActivated_idle";
    if (leaf == m_running.get()) return "running";
    if (leaf == m_savingConfiguration.get()) return "savingConfiguration";
    if (leaf == m_reboot.get()) return "reboot";
    if (leaf == m_stillAlive.get()) return "stillAlive";
    return "none";
}

// ---- States ----

bool CAutomaticUpdateController::isTimeout(std::int32_t eventId, std::int32_t timeoutId)
{
    return eventId == FwEvent::kTimeoutEventId &&
           static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == timeoutId;
}

std::int32_t CAutomaticUpdateController::onInitialized(std::int32_t eventId)
{
    FwEvent* event = getCurrentEvent();
    if (eventId == MSBI::evDispatchMsg::kId) {
        processMsg(static_cast<MSBI::evDispatchMsg*>(event)->getMessage());
        return kConsumed;
    }
    if (evAUCStartMode::isA(event)) {
        processStart();
        return kConsumed;
    }
    if (evAUCGetPreferredMode::isA(event)) {
        answerPreferredMode(static_cast<evAUCGetPreferredMode*>(event)->payload);
        return kConsumed;
    }
    if (evAUCTaskStart::isA(event)) {
        // A second start command, or a second answer to a box, while the task runs, while the
        // machine restarts or after the mode was left: refused, and what runs goes on (see NOTE 1).
        traceController(TCSI::kTraceError, TCSI::kCategoryDefault,
                        std::string("CAutomaticUpdateController: CMsgSrcCommand eStart refused in state ") +
                            getStateName());
        return kConsumed;
    }
    // The task's outcome comes only while it runs.
    TCSI_ASSERT(!evAUCTaskSucceeded::isA(event) && !evAUCTaskFailed::isA(event));
    return kNotConsumed;
}

std::int32_t CAutomaticUpdateController::onIdle(std::int32_t eventId)
{
    static_cast<void>(eventId);
    if (evAUCEnterMode::isA(getCurrentEvent())) {
        FWK::changeState(m_root.get(), m_modeActivated.get());
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CAutomaticUpdateController::onModeActivated(std::int32_t eventId)
{
    static_cast<void>(eventId);
    FwEvent* event = getCurrentEvent();
    if (evAUCStartMode::isA(event)) {
        currentTask().onStartMode();
        return kConsumed;
    }
    if (evAUCPrepareModeChange::isA(event)) {
        TCSI_ASSERT(m_task != nullptr);
        FWK::changeState(m_root.get(), m_idle.get());
        m_task.reset();
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CAutomaticUpdateController::onModeActivatedIdle(std::int32_t eventId)
{
    static_cast<void>(eventId);
    FwEvent* event = getCurrentEvent();
    if (evAUCTaskStart::isA(event)) {
        currentTask().run();
        FWK::changeState(m_root.get(), m_running.get());
        return kConsumed;
    }
    if (evAUCRestartSystem::isA(event)) {
        FWK::changeState(m_root.get(), m_savingConfiguration.get());
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CAutomaticUpdateController::onRunning(std::int32_t eventId)
{
    static_cast<void>(eventId);
    FwEvent* event = getCurrentEvent();
    if (evAUCTaskSucceeded::isA(event)) {
        currentTask().onSucceeded();
        endRunning();
        return kConsumed;
    }
    if (evAUCTaskFailed::isA(event)) {
        currentTask().onFailed(static_cast<evAUCTaskFailed*>(event)->payload);
        endRunning();
        return kConsumed;
    }
    if (evAUCPrepareModeChange::isA(event)) {
        // A script may change the mode while the task runs: the change waits for its end (see
        // NOTE 2).
        traceController(TCSI::kTraceWarning, TCSI::kCategoryDefault,
                        "CAutomaticUpdateController: the mode change waits for the running task");
        m_waitingModeChange = static_cast<evAUCPrepareModeChange*>(event)->payload;
        return kConsumed;
    }
    return kNotConsumed;
}

void CAutomaticUpdateController::endRunning()
{
    if (m_waitingModeChange.isNull()) {
        FWK::changeState(m_root.get(), m_modeActivatedIdle.get());
        return;
    }
    FWK::changeState(m_root.get(), m_idle.get());
    m_task.reset();
    // The last reference confirms the mode change's step.
    m_waitingModeChange = SYMI::CConfirmationTokenPtr();
}

std::int32_t CAutomaticUpdateController::onSavingConfiguration(std::int32_t eventId)
{
    if (isTimeout(eventId, kSaveTimeoutId)) {
        FWK::changeState(m_root.get(), m_reboot.get());
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CAutomaticUpdateController::onReboot(std::int32_t eventId)
{
    if (isTimeout(eventId, kRebootTimeoutId)) {
        FWK::changeState(m_root.get(), m_stillAlive.get());
        return kConsumed;
    }
    return kNotConsumed;
}

void CAutomaticUpdateController::enterModeActivated()
{
    setAccepted(MSBI::CMsgSrcCommand::kId, true);
    setAccepted(MSBI::CMsgUIMessageBoxResult::kId, true);
}

void CAutomaticUpdateController::exitModeActivated()
{
    setAccepted(MSBI::CMsgSrcCommand::kId, false);
    setAccepted(MSBI::CMsgUIMessageBoxResult::kId, false);
}

void CAutomaticUpdateController::enterSavingConfiguration()
{
    saveConfiguration(false);
    getThread()->scheduleTimeout(kSaveTimeoutMs, kSaveTimeoutId, this);
}

void CAutomaticUpdateController::exitSavingConfiguration()
{
    getThread()->unscheduleTimeout(kSaveTimeoutId, this);
}

void CAutomaticUpdateController::enterReboot()
{
    rebootSystem();
    getThread()->scheduleTimeout(kRebootTimeoutMs, kRebootTimeoutId, this);
}

void CAutomaticUpdateController::exitReboot()
{
    getThread()->unscheduleTimeout(kRebootTimeoutId, this);
}

void CAutomaticUpdateController::enterStillAlive()
{
    showResetMachineFailed();
}

} // namespace AUC

// NOTE 1: the start of a task comes from outside: the service-test start command (bus message 7)
// and the answer to a box (bus message 37), which a PC or a script can send at any time, also
// just before the mode changes. Only modeActivated_idle starts the task; a start that reaches the
// controller while the task runs, while it restarts the machine or after the mode was left is
// refused with an Error and dropped, instead of stopping the machine as a start outside the task's
// states would.

// NOTE 2: a mode change while the task runs would leave the saver or the restorer working for a
// task that is gone. The change comes from outside (a script, the user), so it must not stop the
// machine either: the controller keeps the step's token until the task has reported its end,
// tells the task's outcome as usual, then leaves the mode and lets the token go, which confirms the
// step. What the outcome asked for after that (a start, a restart) finds the controller in idle and
// is dropped there.
