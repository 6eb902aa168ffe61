#pragma once
// Brings an attached stitch-regulator foot into working order, as one foot command: it reads the
// application, bootloader and hardware versions, asks the firmware download whether a newer
// application must be installed, asks the foot's mode, starts the application when the
// bootloader runs (and asks again), then reads the sensor's X and Y resolutions. Each run ends in
// one report to its requester: the application is started, a download is necessary, or failed.
// Every step is a command on the second runner with this object as requester.
// States: working (initZrlFootIdle: idle, sendingCommandFailed; initRunning:
// gettingBootloaderVersion, gettingHardwareVersion, gettingMode, startingApplication,
// gettingResolutionX, gettingResolutionY) and terminationPrepared, where every late answer of a
// step is dropped.
// Thread: the stitch regulator's; build it there. Owned by the main statechart; one object,
// reused for every initialisation.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/ASL/CZrlCommand.h"
#include "machine/ASL/IZRLFootCB.h"

#include <cstdint>
#include <memory>

namespace ASL {

class CCommandRunner;
class CDownload;
class CGetMode;
class CGetResolutionX;
class CGetResolutionY;
class CGetVersion;
class CStartApplication;
class CZrlVersions;

class CInitZrlFoot : public FwReactive, public CZrlCommand, public IZRLFootCB {
public:
    enum class State {
        idle,
        sendingCommandFailed,
        gettingBootloaderVersion,
        gettingHardwareVersion,
        gettingMode,
        startingApplication,
        gettingResolutionX,
        gettingResolutionY,
        terminationPrepared,
    };

    // A null thread is a fatal error. Reader and writer may be null: the object never reads or
    // writes itself.
    CInitZrlFoot(CZRLReader* reader, CZRLWriter* writer, FwThread* thread);
    ~CInitZrlFoot() override;

    // Bound once by the main statechart, not owned; each must be set before the first execute.
    void setCommandRunner(CCommandRunner* runner) { m_runner = runner; }
    void setVersionRequest(CGetVersion* request) { m_version = request; }
    void setModeRequest(CGetMode* request) { m_mode = request; }
    void setStartApplication(CStartApplication* command) { m_startApplication = command; }
    void setResolutionXRequest(CGetResolutionX* request) { m_resolutionX = request; }
    void setResolutionYRequest(CGetResolutionY* request) { m_resolutionY = request; }
    void setVersions(CZrlVersions* versions) { m_versions = versions; }
    void setDownload(CDownload* download) { m_download = download; }

    // Settles in idle; a failed start is reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;
    // The step completes when the posted event is freed.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);

    // Foot command: clears the resolution failure, stores requester and executor and reads the
    // application version; the run goes on with its answer.
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    // A resolution read of the last run reported a failure (not a time-out).
    bool isResolutionFailed() const { return m_resolutionFailed; }

    // IZRLFootCB of its steps: each becomes an event on its own queue.
    void onCommandDone() override;
    void onCommandFailed() override;
    void onCommandTimeout() override;
    void onModeIs(char mode) override;
    void onResolutionIs(float value) override;
    // The two ends of a successful run, called by its own statechart: trace, report to the
    // requester and finish.
    void onApplicationStarted() override;
    void onDownloadIsNecessary() override;
    // Never reported here: a call is a fatal error.
    void onPageSizeIs(std::uint8_t words) override;

    // The active leaf; idle also before the start.
    State getState() const;

private:
    class CStatechart;

    std::int32_t onEvent(std::int32_t eventId);
    bool isDownloadNecessary() const;
    bool isModeA() const;
    bool isModeP() const;
    void startResolutionX();
    void startResolutionY();
    void readApplicationVersion() { readVersion('E'); }
    void clearVersions();
    void markResolutionFailed() { m_resolutionFailed = true; }
    // Entries of the states.
    void enterInitZrlFootIdle();
    void enterSendingCommandFailed();
    void enterGettingBootloaderVersion() { readVersion('B'); }
    void enterGettingHardwareVersion() { readVersion('H'); }
    void enterGettingMode();
    void enterStartingApplication();
    void enterGettingResolutionX();
    void enterGettingResolutionY();
    void readVersion(char letter);
    void run(CZrlCommand* command);
    void post(FwEvent* event);

    CCommandRunner* m_runner = nullptr;
    CGetVersion* m_version = nullptr;
    CGetMode* m_mode = nullptr;
    CStartApplication* m_startApplication = nullptr;
    CGetResolutionX* m_resolutionX = nullptr;
    CGetResolutionY* m_resolutionY = nullptr;
    CZrlVersions* m_versions = nullptr;
    CDownload* m_download = nullptr;
    bool m_resolutionFailed = false;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace ASL
