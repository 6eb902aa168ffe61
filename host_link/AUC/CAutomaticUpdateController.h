#pragma once
// The automatic update controller: keeps the update status in the EEPROM image so that a software
// update survives the restarts that carry it out, answers the start-up question for a preferred
// mode, and runs one task per run-mode entry of the four update sub-modes (save or restore the
// user settings, by hand or around a software upload). The service-test start command (bus
// message 7) starts a task, the service-test response (bus message 8) reports it, and message
// boxes (bus messages 36 and 37) ask the user. Thread: the update controller manager's; the
// persistence manager answers a configuration store on its own thread. Owned by that manager.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/RunModes.h"
#include "host_link/AUC/IAUCTaskResult.h"
#include "host_link/AUCI/IAutomaticUpdateController.h"
#include "messaging/MSBI/CMsgBusClient.h"
#include "persistence/PLAI/IReceiveDataCB.h"
#include "serialisation/SERI/IComplexType.h"

#include <atomic>
#include <cstdint>
#include <memory>

class FwThread;

namespace MSBI {
class CMsgUIMessageBoxResult;
}

namespace AUC {

class CAUCMessageBoxSender;
class IAUCUserSettingsTask;
class CAutomaticUpdateController_ROOT;
class CAutomaticUpdateController_initialized;
class CAutomaticUpdateController_idle;
class CAutomaticUpdateController_modeActivated;
class CAutomaticUpdateController_modeActivated_idle;
class CAutomaticUpdateController_running;
class CAutomaticUpdateController_savingConfiguration;
class CAutomaticUpdateController_reboot;
class CAutomaticUpdateController_stillAlive;

class CAutomaticUpdateController : public MSBI::CMsgBusClient,
                                   public IAUCTaskResult,
                                   public AUCI::IAutomaticUpdateController,
                                   public SERI::IComplexType,
                                   public PLAI::IReceiveDataCB {
public:
    // The update status in EEPROM fixed-data word 1.
    enum EUpdateStatus : std::int32_t {
        eUS_UpToDate = 0,
        eUS_UpdateSoftwareRequested = 1,
        eUS_UpdateSoftwareSucceeded = 2,
        eUS_UpdateSoftwareFailed = 3,
        eUS_RestoreUserdataRequested = 4,
        eUS_RestoreUserdataSucceeded = 5,
        eUS_RestoreUserdateFailed = 6,
    };
    static constexpr std::int32_t kStatusWord = 1;
    // The embroidery UI's index word, reset to -1 ("none") by a successful automatic restore.
    static constexpr std::int32_t kEmbroideryIndexWord = 14;
    // The sub-modes that create a task.
    static constexpr std::int32_t kSubModeSaveUserSettings = SYMI::eSaveUserSettings;
    static constexpr std::int32_t kSubModeRestoreUserSettings = SYMI::eRestoreUserSettings;
    static constexpr std::int32_t kSubModeAutomaticUpdateRestore = SYMI::eAutomaticUpdateRestoreUserSettings;
    static constexpr std::int32_t kSubModeUploadSoftware = SYMI::eUploadSoftware;
    static constexpr std::int32_t kRunModeSetup = SYMI::eSetup;
    // Invalid-files failures of the automatic restore before it gives up.
    static constexpr std::uint32_t kMaxFailedRestores = 3;
    static constexpr std::int32_t kSaveTimeoutMs = 3000;
    static constexpr std::int32_t kRebootTimeoutMs = 3000;
    static constexpr std::int32_t kSaveTimeoutId = 1;
    static constexpr std::int32_t kRebootTimeoutId = 2;

    // The task of the current run-mode entry.
    class ITask {
    public:
        explicit ITask(CAutomaticUpdateController& controller) : m_controller(controller) {}
        virtual ~ITask() = default;
        virtual void onStartMode() = 0;
        virtual void onMessageBoxResult(const MSBI::CMsgUIMessageBoxResult& result) = 0;
        virtual void onFailed(std::int32_t code) = 0;
        virtual void onSucceeded() = 0;
        virtual void run() = 0;

    protected:
        CAutomaticUpdateController& m_controller;
    };
    class CUserSettingsTask;
    class CSavingUserSettings;
    class CRestoringUserSettings;
    class CSavingUserSettingsForAutomaticUpdate;
    class CRestoringUserSettingsForAutomaticUpdate;

    // On the manager's thread: the saver and the restorer of the user settings run on the same
    // thread and report to this controller. A missing thread or task is a programming error.
    CAutomaticUpdateController(FwThread* thread, std::unique_ptr<IAUCUserSettingsTask> saver,
                               std::unique_ptr<IAUCUserSettingsTask> restorer);
    ~CAutomaticUpdateController() override;

    using MSBI::CMsgBusClient::send;

    // The life-cycle steps, as the manager forwards them.
    virtual void enterRunMode(std::int32_t runMode, std::int32_t subMode, SYMI::CConfirmationTokenPtr token);
    virtual void initialize(SYMI::CConfirmationTokenPtr token);
    virtual void prepareModeChange(SYMI::CConfirmationTokenPtr token);
    virtual void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    virtual void readConfiguration();
    virtual void resolveRelations();
    virtual void start();
    virtual void terminate();
    bool startBehavior() override;

    // Any thread: queues the question for the controller's thread.
    void getPreferredMode(AUCI::IAUCPreferredModeCB* callback) override;

    const char* getHandlerName() const override { return "AUC::CAutomaticUpdateController"; }
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;
    void onMsgUIMessageBoxResult(const MSBI::CMsgUIMessageBoxResult& message) override;

    // The saver's and the restorer's outcome; a value answer is a programming error.
    void onTaskFailed(std::int32_t code) override;
    void onTaskSucceededWithValue(float value) override;
    void onTaskSucceeded() override;

    const char* getName() const override { return "AutomaticUpdateController"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // The persistence manager's answer to a configuration store, on its thread.
    void receiveData(std::uintptr_t value) override;
    void receiveStatus(std::uint32_t status) override;

    // The status word; an unreadable or unknown word reads as eUS_UpToDate (with an Error).
    static std::int32_t getEEPROMUpdateStatus();
    // A missing EEPROM device, a status outside 0 to 6 or a failed write is a programming error.
    static void setEEPROMUpdateStatus(std::int32_t status);

    std::uint32_t getFailedRestoreCount() const { return m_failedRestores.load(); }
    // The name of the innermost active state ("idle", "running", ...); on the controller's thread.
    const char* getStateName() const;
    // Forgets that the automatic restore has shown its first no-stick box (process-wide), for
    // tests that need the first showing.
    static void forgetNoMemoryStickShown();

private:
    void requestTaskStart();
    void requestRestart();
    void processStart();
    void answerPreferredMode(AUCI::IAUCPreferredModeCB* callback);
    void saveConfiguration(bool showInvalidFiles);
    void rebootSystem();
    void sendSrcResponse(std::int32_t state);
    void post(FwEvent* event);
    ITask& currentTask();
    bool isModeActivated() const;
    void endRunning();

    std::int32_t onInitialized(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onModeActivated(std::int32_t eventId);
    std::int32_t onModeActivatedIdle(std::int32_t eventId);
    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onSavingConfiguration(std::int32_t eventId);
    std::int32_t onReboot(std::int32_t eventId);
    void enterModeActivated();
    void exitModeActivated();
    void enterSavingConfiguration();
    void exitSavingConfiguration();
    void enterReboot();
    void exitReboot();
    void enterStillAlive();
    bool isTimeout(std::int32_t eventId, std::int32_t timeoutId);

    std::atomic<std::uint32_t> m_failedRestores{0};
    std::uint16_t m_objectId = 1;
    std::atomic<bool> m_showInvalidFiles{false};
    std::unique_ptr<CAUCMessageBoxSender> m_messageBoxSender;
    std::unique_ptr<IAUCUserSettingsTask> m_restorer;
    std::unique_ptr<IAUCUserSettingsTask> m_saver;
    std::unique_ptr<ITask> m_task;
    // The step of a mode change asked for while the task runs; null without one.
    SYMI::CConfirmationTokenPtr m_waitingModeChange;

    std::unique_ptr<CAutomaticUpdateController_ROOT> m_root;
    std::unique_ptr<CAutomaticUpdateController_initialized> m_initialized;
    std::unique_ptr<CAutomaticUpdateController_idle> m_idle;
    std::unique_ptr<CAutomaticUpdateController_modeActivated> m_modeActivated;
    std::unique_ptr<CAutomaticUpdateController_modeActivated_idle> m_modeActivatedIdle;
    std::unique_ptr<CAutomaticUpdateController_running> m_running;
    std::unique_ptr<CAutomaticUpdateController_savingConfiguration> m_savingConfiguration;
    std::unique_ptr<CAutomaticUpdateController_reboot> m_reboot;
    std::unique_ptr<CAutomaticUpdateController_stillAlive> m_stillAlive;

    friend class CAutomaticUpdateController_initialized;
    friend class CAutomaticUpdateController_idle;
    friend class CAutomaticUpdateController_modeActivated;
    friend class CAutomaticUpdateController_modeActivated_idle;
    friend class CAutomaticUpdateController_running;
    friend class CAutomaticUpdateController_savingConfiguration;
    friend class CAutomaticUpdateController_reboot;
    friend class CAutomaticUpdateController_stillAlive;
};

} // namespace AUC
