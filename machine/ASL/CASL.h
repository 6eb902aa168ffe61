#pragma once
// The main statechart of the stitch regulator. It owns every object of the subsystem but the mode
// tracker: the foot link, both command runners, the foot commands and the long foot procedures
// (initialisation, service information, firmware download, sensor test, regulated sewing). It
// opens the foot's port, polls whether a foot is attached and runs its application, publishes that
// as ZRL_PRESSER_FOOT_INSTALLED with the stitch-length range, initialises and updates the foot, runs
// the sensor test and answers the sewing orders of the upper-shaft control (CMsgASLSew).
// States: waitStart; working (checkAvailability: applicationIsNotStarted, checkAction,
// applicationIsStarted: idle, checkingAvailability, zrlSewingRequested; initializing: gettingInfo;
// sewingWithZrl: running, stopping; testingZRLSensor: running, stopping; UpdatMode: state_188,
// state_187, init, idle, downloadingUpdateZRLSoftware; startMode; startMode2); terminationPrepared.
// Thread: the stitch regulator's; build it there (its receivers and timer bind to the building
// thread). Owned by the stitch-regulator manager.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/FwTableStatechart.h"
#include "machine/ASL/IModeCB.h"
#include "machine/ASL/IZRLFootCB.h"
#include "machine/ASLI/CMsgASLRange.h"
#include "machine/ASLI/CMsgASLSew.h"
#include "machine/ASLI/CMsgASLSewResult.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/CMsgUICMessageBoxResult.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace IOPI {
class IUartDevice;
}

namespace ASL {

class CASLMsgBusClient;
class CAslConfigurations;
class CCommand;
class CCommandRunner;
class CDownload;
class CFillBuffer;
class CGetChassisNumber;
class CGetLed;
class CGetMode;
class CGetPageSize;
class CGetProductionDate;
class CGetResolutionX;
class CGetResolutionY;
class CGetSensorData;
class CGetSerialNumber;
class CGetServiceInfo;
class CGetSurfaceQuality;
class CGetVersion;
class CGetXYData;
class CInitZrlFoot;
class CMode;
class CPageWrite;
class CPositionNotification;
class CReadProgrammMemory;
class CSetAddress;
class CSetLed;
class CSewWithZrl;
class CStartApplication;
class CStartBootloaderMode;
class CStartMeasurement;
class CStopMeasurement;
class CTestZrlSensor;
class CUartDeviceCB;
class CZRLReader;
class CZRLWriter;
class CZrlVersions;

class CASL : public IZRLFootCB,
             public IModeCB,
             public ASLI::CMsgASLSew::CMsgASLSewReceiver,
             public ASLI::CMsgASLSewResult::CMsgASLSewResultSender,
             public TCSI::CObservableReactive,
             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
             public MSGI::CMsgTimer::CMsgTimerReceiver,
             public ASLI::CMsgASLRange::CMsgASLRangeSender,
             public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
             public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender,
             public MACI::CMsgMACLockSystemMode::CMsgMACLockSystemModeSender,
             public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender,
             public MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetReceiver,
             public MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender,
             public UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultReceiver {
public:
    // The states; the composite ones are never current. The two running, stopping and idle leaves
    // carry the name of their parent.
    enum class State : std::uint8_t {
        root,
        waitStart,
        working,
        checkAvailability,
        applicationIsNotStarted,
        checkAction,
        applicationIsStarted,
        idle,
        checkingAvailability,
        zrlSewingRequested,
        initializing,
        gettingInfo,
        sewingWithZrl,
        sewingRunning,
        sewingStopping,
        testingZRLSensor,
        testRunning,
        testStopping,
        UpdatMode,
        state_188,
        state_187,
        updateInit,
        updateIdle,
        downloadingUpdateZRLSoftware,
        startMode,
        startMode2,
        terminationPrepared,
    };
    static constexpr std::uint16_t kFootInstalledId = 248; // ZRL_PRESSER_FOOT_INSTALLED
    static constexpr std::int32_t kServiceRunMode = SYMI::eService;
    static constexpr std::int32_t kAutoUpdateSubMode = SYMI::eZRLFirmwareAutoUpdate;
    static constexpr std::uint32_t kPollPeriodMs = 1000;
    static constexpr std::uint32_t kFastPollPeriodMs = 200;
    static constexpr float kDefaultResolution = 0.9f;
    static constexpr std::int32_t kCheckFootBoxType = 1;
    static constexpr std::int32_t kRemoveFootBoxType = 1;
    static constexpr std::int32_t kUpdateFailedBoxType = 3;

    // Builds and binds every owned object; a null mode tracker or thread is a fatal error.
    CASL(CMode* modeTracker, FwThread* thread);
    ~CASL() override;
    CASL(const CASL&) = delete;
    CASL& operator=(const CASL&) = delete;

    // Life-cycle operations of the manager, on the regulator's thread. Each token step is
    // confirmed when the last copy goes, also when the event carrying it is dropped.
    // Starts the parts (each reports its own failure on the token), then the own statechart.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using TCSI::CObservableReactive::startBehavior;
    void doCalibrate(const SYMI::CConfirmationTokenPtr& token);
    // Loads the configuration object, then the download's update table.
    void readConfiguration();
    // Every step is tried: the bus, the position notifications, the reader and writer, the IO-point
    // registry and the point "uartZrl"; true when all hold.
    bool resolveRelations();
    void start();
    void setRunMode(std::int32_t runMode) { m_runMode = runMode; }
    void setZrlSewingMode(bool on) { m_zrlSewingMode = on; }
    void setServiceContext(bool on) { m_serviceContext = on; }
    void setAutoUpdateSubMode(bool on) { m_inAutoUpdateSubMode = on; }
    void doEnterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token);
    void doTestZrlSensor(const SYMI::CConfirmationTokenPtr& token);
    void doPrepareModeChange(const SYMI::CConfirmationTokenPtr& token);
    void doPrepareTerminate(const SYMI::CConfirmationTokenPtr& token);
    // The run mode "ProductionTest": the poll timer stops, the state stays.
    void stopPolling();
    // The service screen's start of the sensor test, through the bus client.
    void startZrlTest();

    // Traces the start; the flag lets the regulator switch sewing off by itself.
    virtual void startSewing(bool enableZrlSwitchOff);
    virtual void onSpeedControlDeviceReleased();

    // IZRLFootCB of the commands it runs: each becomes an event on its own queue.
    void onApplicationStarted() override;
    void onCommandDone() override;
    void onCommandFailed() override;
    void onCommandTimeout() override;
    void onDownloadIsNecessary() override;
    void onModeIs(char mode) override;
    // IModeCB: the mode tracker's answer to getMode.
    void onModeChanging() override {}
    void onStitchRegulatorMode() override;
    void onTestZrlSensorMode() override;

    // Command 0 to 3; any other is traced as an Error and dropped (see NOTE 1 in the .cpp).
    void onMsgASLSew(ASLI::CMsgASLSew* message) override;
    void onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message) override;
    void onMsgMACRequestedSystemModeNotSet(MACI::CMsgMACRequestedSystemModeNotSet* message) override;
    void onMsgUICMessageBoxResult(UICI::CMsgUICMessageBoxResult* message) override;
    // The poll timer's tick.
    void onTimeout(MSGI::CMsgTimer* message) override;

    // The active leaf; root before the start.
    State getState() const { return m_chart.current(); }
    static const char* getStateName(State state);
    bool isFootAvailable() const { return m_footAvailable; }
    bool isZrlSewingMode() const { return m_zrlSewingMode; }
    bool isServiceContext() const { return m_serviceContext; }
    bool isStartedInRegulatorMode() const { return m_startedInRegulatorMode; }
    bool isSystemModeLocked() const { return m_systemModeLocked; }
    bool isAwaitingModeChange() const { return m_awaitingModeChange; }
    bool isDirectUpdateAllowed() const { return m_directUpdateAllowed; }
    bool isUpdateModeRequested() const { return m_updateModeRequested; }
    bool isInAutoUpdateSubMode() const { return m_inAutoUpdateSubMode; }
    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getMessageBoxId() const { return m_messageBoxId; }
    bool isPollTimerRunning() const { return isTimerRunning(); }
    // The poll period in force while the timer runs: 1000 or 200 ms.
    std::uint32_t getPollTimerPeriod() const { return m_pollTimerPeriod; }

    // The parts, for the manager and for tests.
    CAslConfigurations& getConfiguration() const { return *m_configuration; }
    CASLMsgBusClient& getBusClient() const { return *m_busClient; }
    CSewWithZrl& getSewWithZrl() const { return *m_sewWithZrl; }
    CTestZrlSensor& getTestZrlSensor() const { return *m_testZrlSensor; }
    CInitZrlFoot& getInitZrlFoot() const { return *m_initZrlFoot; }
    CDownload& getDownload() const { return *m_download; }
    CZrlVersions& getVersions() const { return *m_versions; }
    CCommandRunner& getRunner1() const { return *m_runner1; }
    CCommandRunner& getRunner2() const { return *m_runner2; }

    // The event goes from the active leaf upwards; when a state took it, the state then active is
    // offered its completion rows (the null event) once: state_188 goes on as soon as an update is
    // asked for or the regulator mode has started.
    std::int32_t dispatchToRoot(std::int32_t eventId) override;

private:
    using Chart = FWK::CTableStatechart<CASL, State>;

    void createParts(FwThread* thread);
    void bindParts(CMode* modeTracker);

    // Actions.
    void openFootPort();
    void requestFootMode();
    void runFootInit();
    void runDownload();
    void runServiceInfo();
    void runSewing();
    void startSensorTest(const SYMI::CConfirmationTokenPtr& token);
    void stopSensorTest(const SYMI::CConfirmationTokenPtr& token);
    void startPollTimer(std::uint32_t periodMs);
    void stopPollTimer();
    void lockSystemMode(bool lock);
    void unlockAndRestoreMode();
    void requestUpdateMode();
    void reportFootAvailability(bool available);
    void publishFootInstalled(bool installed);
    void sendRange();
    void sendSewResult();
    void showCheckFootBox();
    void showRemoveFootBox();
    void showUpdateFailedBox();
    void prepareComponentsForTermination(const SYMI::CConfirmationTokenPtr& token);
    void registerWindows();
    void unregisterWindows();
    void post(FwEvent* event);
    template <class Event>
    const Event& currentEvent() const;

    // Owned parts, deleted in the order the destructor gives.
    std::unique_ptr<CCommandRunner> m_runner1;
    std::unique_ptr<CCommandRunner> m_runner2;
    std::unique_ptr<CAslConfigurations> m_configuration;
    std::unique_ptr<CASLMsgBusClient> m_busClient;
    std::unique_ptr<CZRLReader> m_reader;
    std::unique_ptr<CZRLWriter> m_writer;
    std::unique_ptr<CUartDeviceCB> m_uartCB;
    std::unique_ptr<CStartApplication> m_startApplication;
    std::unique_ptr<CStartMeasurement> m_startMeasurement;
    std::unique_ptr<CGetMode> m_getMode;
    std::unique_ptr<CStopMeasurement> m_stopMeasurement;
    std::unique_ptr<CGetVersion> m_getVersion;
    std::unique_ptr<CGetPageSize> m_getPageSize;
    std::unique_ptr<CCommand> m_command;
    std::unique_ptr<CGetResolutionX> m_resolutionX;
    std::unique_ptr<CGetResolutionY> m_resolutionY;
    std::unique_ptr<CGetSurfaceQuality> m_surfaceQuality;
    std::unique_ptr<CGetXYData> m_xyData;
    std::unique_ptr<CFillBuffer> m_fillBuffer;
    std::unique_ptr<CReadProgrammMemory> m_readMemory;
    std::unique_ptr<CPageWrite> m_pageWrite;
    std::unique_ptr<CSetLed> m_setLed;
    std::unique_ptr<CGetLed> m_getLed;
    std::unique_ptr<CGetSerialNumber> m_serialNumber;
    std::unique_ptr<CGetProductionDate> m_productionDate;
    std::unique_ptr<CGetChassisNumber> m_chassisNumber;
    std::unique_ptr<CSetAddress> m_setAddress;
    std::unique_ptr<CStartBootloaderMode> m_startBootloader;
    std::unique_ptr<CGetSensorData> m_sensorData;
    std::unique_ptr<CPositionNotification> m_positionUp;
    std::unique_ptr<CPositionNotification> m_positionUpFabric;
    std::unique_ptr<CPositionNotification> m_positionDown;
    std::unique_ptr<CZrlVersions> m_versions;
    std::unique_ptr<CInitZrlFoot> m_initZrlFoot;
    std::unique_ptr<CDownload> m_download;
    std::unique_ptr<CSewWithZrl> m_sewWithZrl;
    std::unique_ptr<CTestZrlSensor> m_testZrlSensor;
    std::unique_ptr<CGetServiceInfo> m_serviceInfo;
    // Not owned.
    CMode* m_modeTracker;
    IOPI::IUartDevice* m_uartDevice = nullptr;

    bool m_footAvailable = false;
    bool m_zrlSewingMode = false;
    bool m_serviceContext = false;
    bool m_startedInRegulatorMode = false;
    bool m_systemModeLocked = false;
    bool m_awaitingModeChange = false;
    std::int32_t m_runMode = 0;
    std::int32_t m_messageBoxId = -1; // none awaited
    std::int32_t m_sewRequestId = 0;
    bool m_directUpdateAllowed = true;
    bool m_updateModeRequested = false;
    bool m_inAutoUpdateSubMode = false;
    std::uint32_t m_pollPeriod = kPollPeriodMs;
    std::uint32_t m_fastPollPeriod = kFastPollPeriodMs;
    std::uint32_t m_pollTimerPeriod = 0;
    // One CASL exists in the process: these are the process's first-report and first-open flags.
    bool m_availabilityReported = false;
    bool m_portChecked = false;
    // The states and their transitions (the tables in the .cpp); built last, left first.
    static const Chart::StateRow kStates[];
    static std::vector<Chart::Row> transitions(const Chart& chart);
    Chart m_chart;
};

} // namespace ASL
