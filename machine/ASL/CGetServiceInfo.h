#pragma once
// The foot's service information as one foot command: it runs the version requests (bootloader,
// application, hardware), then, 50 ms later, the chassis-number, serial-number and production-
// date requests one after the other on its command runner, and reports one result for all: done,
// or failed at the first request that fails or times out (the values fetched so far stay stored).
// States: working (versionsIdle: idle, sendingCommandFailed; gettingVersions:
// gettingApplicationVersion, gettingHardwareVersion; gettingNumbers: pause, gettingSerialNumber,
// gettingChassisNumber, gettingProductionDate) and terminationPrepared.
// Thread: the stitch regulator's; build it there. Owned by the main statechart.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/ASL/CZrlCommand.h"
#include "machine/ASL/IZRLFootCB.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <cstdint>
#include <memory>

namespace ASL {

class CCommandRunner;
class CGetChassisNumber;
class CGetProductionDate;
class CGetSerialNumber;
class CGetVersion;

class CGetServiceInfo : public FwReactive,
                        public CZrlCommand,
                        public IZRLFootCB,
                        public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // The names are internal; see NOTE 1 in the .cpp for the two number states.
    enum class State {
        idle,
        sendingCommandFailed,
        gettingApplicationVersion,
        gettingHardwareVersion,
        pause,
        gettingSerialNumber,
        gettingChassisNumber,
        gettingProductionDate,
        terminationPrepared,
    };
    static constexpr std::uint32_t kPauseMs = 50;

    // A null thread is a fatal error.
    CGetServiceInfo(CZRLReader* reader, CZRLWriter* writer, FwThread* thread);
    ~CGetServiceInfo() override;

    // Bound once by the main statechart, not owned.
    void setCommandRunner(CCommandRunner* runner) { m_runner = runner; }
    void setChassisNumberRequest(CGetChassisNumber* request) { m_chassisNumber = request; }
    void setProductionDateRequest(CGetProductionDate* request) { m_productionDate = request; }
    void setSerialNumberRequest(CGetSerialNumber* request) { m_serialNumber = request; }
    void setVersionRequest(CGetVersion* request) { m_version = request; }

    // Settles in idle; a failed start is reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;
    // The step completes when the posted event is freed.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);

    // Foot command: stores requester and executor and asks for the bootloader version.
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;

    // IZRLFootCB of its requests: each becomes an event on its own queue.
    void onCommandDone() override;
    void onCommandFailed() override;
    void onCommandTimeout() override;
    // Never reported to it: a call is a fatal error.
    void onPageSizeIs(std::uint8_t words) override;

    // The pause's timer.
    void onTimeout(MSGI::CMsgTimer* message) override;

    // The active leaf; idle also before the start.
    State getState() const;

private:
    class CStatechart;

    std::int32_t onEvent(std::int32_t eventId);
    // Runs the request on the runner with this object as its requester.
    void run(CZrlCommand* request);
    void runVersion(char letter);
    void post(FwEvent* event);
    // Entries of the states, and the end of a run.
    void enterVersionsIdle();
    void enterSendingCommandFailed();
    void enterGettingVersions();
    void enterGettingApplicationVersion();
    void enterGettingHardwareVersion();
    void enterGettingNumbers();
    void enterPause();
    void exitPause();
    void enterGettingSerialNumber();
    void enterGettingChassisNumber();
    void enterGettingProductionDate();
    void sendCommandDone();

    CCommandRunner* m_runner = nullptr;
    CGetChassisNumber* m_chassisNumber = nullptr;
    CGetProductionDate* m_productionDate = nullptr;
    CGetSerialNumber* m_serialNumber = nullptr;
    CGetVersion* m_version = nullptr;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace ASL
