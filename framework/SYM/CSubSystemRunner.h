#pragma once
// Drives one subsystem manager through its life cycle on the subsystem's own thread: the system
// manager asks by event for the next step, the runner calls the manager's phase operation,
// times it and reports the outcome back. Its statechart remembers how far the subsystem has
// come. Created by the system manager; deleted by the framework when its statechart ends, and
// it deletes the subsystem manager with it.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/statecharts/FwReactive.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class FwState;

namespace SYMI {
class ISubSystemMGR;
}
namespace THM {
class CTHMThreadPriorityBooster;
}

namespace FWK {
template <class Owner>
class CLeaf;
template <class Owner>
class COrState;
} // namespace FWK

namespace SYM {

class CSubSystemRunner : public FwReactive, public SYMI::IManagerCB {
public:
    // Binds to the subsystem's thread and starts the statechart (it rests in Registered).
    CSubSystemRunner(SYMI::ISubSystemMGR* subsystem, SYMI::IManagerCB* systemManager);
    ~CSubSystemRunner() override;

    // Requests of the system manager, on its thread: each posts an event to the runner.
    void sendNextStep();
    void sendEnterRunMode(std::int32_t runMode, std::int32_t subMode);
    void sendPrepareModeChange(std::int32_t runMode, std::int32_t subMode);
    void sendSystemCalibrated();
    void sendSystemInitialized();
    void sendTerminate();
    void sendFatalError();

    SYMI::ISubSystemMGR* getSubSystem() const { return m_subsystem; }
    std::uint32_t getIndex() const { return m_index; }
    void setIndex(std::uint32_t index) { m_index = index; }
    bool isRelationsResolved() const { return m_relationsResolved; }
    void setRelationsResolved(bool resolved) { m_relationsResolved = resolved; }
    const char* getName() const;
    // The text of the last step the runner called ("Initializing", ...); read by the system
    // manager after the runner reported on it.
    const std::string& getStepName() const { return m_stepName; }

    // The token of the runner's own step; its deletion calls these.
    void onStepDone() override;
    void onStepFailed() override;

    void enterRootDefault() override;

private:
    using Leaf = FWK::CLeaf<CSubSystemRunner>;
    using OrState = FWK::COrState<CSubSystemRunner>;
    friend class FWK::CLeaf<CSubSystemRunner>;
    friend class FWK::COrState<CSubSystemRunner>;

    void post(FwEvent* event, bool mustSucceed);
    void trace(const std::string& text) const;
    void traceCall(const char* callText) const;
    void traceStepElapsed(const std::string& stepText) const;
    void startCall(const char* stepText);
    SYMI::CConfirmationTokenPtr newToken();
    void reportDone();
    void reportFailed();
    void finish();
    void go(FwState* target);

    // Handlers and actions of the states.
    std::int32_t onRegistered(std::int32_t id);
    std::int32_t onSubSystemCreated(std::int32_t id);
    std::int32_t onRelationsResolved(std::int32_t id);
    std::int32_t onConfigurationRead(std::int32_t id);
    std::int32_t onBooting(std::int32_t id);
    std::int32_t onInitializing(std::int32_t id);
    std::int32_t onCalibrating(std::int32_t id);
    std::int32_t onModeChangePrepared(std::int32_t id);
    std::int32_t onEnteringRunMode(std::int32_t id);
    std::int32_t onRunModeEntered(std::int32_t id);
    std::int32_t onRunning(std::int32_t id);
    std::int32_t onFatalErrorOccured(std::int32_t id);
    std::int32_t onTerminationPrepared(std::int32_t id);
    std::int32_t onTerminating(std::int32_t id);
    void enterEnteringRunMode();
    void exitEnteringRunMode();
    void enterFatalErrorOccured();
    void enterTerminationPrepared();
    void enterTerminating();
    void exitTerminating();

    bool m_relationsResolved = false;
    std::string m_stepName;
    std::unique_ptr<THM::CTHMThreadPriorityBooster> m_booster;
    std::int64_t m_callStart = 0;
    std::int64_t m_requestTime = 0; // of the step being run, copied from its request event
    std::uint32_t m_index = 0;
    SYMI::ISubSystemMGR* m_subsystem;
    SYMI::IManagerCB* m_systemManager;
    std::atomic<bool> m_inEnteringRunMode{false};
    int m_terminateRequestsWhileRegistered = 0;

    struct States;
    std::unique_ptr<States> m_states;
};

} // namespace SYM
