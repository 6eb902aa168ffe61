#pragma once
// The manager of the machine controller (run modes and sub-modes, start-up mode). It makes the
// mode controller, the bus client, the start-up mode investigator, the stitch counter, the run-mode
// callback and the maintenance watchdog on its thread in the create step and takes them through the life cycle: the mode controller registers
// as the system's mode master while initialising; the calibrate, post-calibrate and
// prepare-mode-change steps go out as messages that carry the step's token; once the system is
// initialised the manager publishes the version and platform figures, releases the messages held
// since the start-up and runs the start-up scripts. Thread: its own working thread (every step,
// and the working objects it owns). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "machine/MACI/CMsgMACPrepareModeChange.h"
#include "machine/MACI/CMsgMACSystemDoCalibrate.h"
#include "machine/MACI/IMachineControllerMGR.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VER {
class CVersionInfo;
}

namespace MAC {

class CChangeRunModeCB;
class CMachineObserver;
class CBobbinWinderSwitch;
class CMaintenanceWatchDog;
class CMessageBusClient;
class CModeController;
class CStartupModeInvestigator;

class CMachineControllerMGR : public SYMI::CBasicSubSystemMGR<MACI::IMachineControllerMGR> {
public:
    CMachineControllerMGR();
    ~CMachineControllerMGR() override;

    MACI::IMachineController* getMachineController() override;

    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
    void doInitialize(Token token) override;
    void doCalibrate(Token token) override;
    void doPostCalibrate(Token token) override;
    void doStart() override;
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;
    void doPrepareModeChange(std::int32_t runMode, std::int32_t subMode, Token token) override;
    void doPrepareTerminate(Token token) override;
    void doTerminate() override;
    void onSystemInitialized() override;

    // major * 10000 + minor * 100 + build.
    static std::int32_t versionNumber(const VER::CVersionInfo& version);
    // "V%02d.%02d.%02d" of major, minor and build.
    static std::string versionText(const VER::CVersionInfo& version);
    // The memory size in KB; a size of 0 counts as 1 byte.
    static std::int32_t memorySizeKb(std::uint32_t bytes);

    // For tests.
    CModeController* getModeController() const { return m_modeController.get(); }
    CMessageBusClient* getBusClient() const { return m_busClient.get(); }
    CStartupModeInvestigator* getInvestigator() const { return m_investigator.get(); }
    CMachineObserver* getMachineObserver() const { return m_machineObserver.get(); }
    CMaintenanceWatchDog* getMaintenanceWatchDog() const { return m_watchDog.get(); }

private:
    void publishSystemParameters();
    void dropInvestigator();

    std::unique_ptr<CModeController> m_modeController;
    std::unique_ptr<CMessageBusClient> m_busClient;
    std::unique_ptr<CStartupModeInvestigator> m_investigator;
    std::unique_ptr<CMachineObserver> m_machineObserver;
    std::unique_ptr<CChangeRunModeCB> m_runModeCallback;
    std::unique_ptr<CMaintenanceWatchDog> m_watchDog;
    std::unique_ptr<CBobbinWinderSwitch> m_bobbinWinderSwitch;
    MACI::CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateSender m_calibrate;
    MACI::CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender m_prepareModeChange;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender m_parameterChanged;
};

} // namespace MAC
