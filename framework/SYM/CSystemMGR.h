#pragma once
// The conductor of the system's life cycle. Every subsystem manager registers with it; it keeps
// one runner per subsystem in an ordered list and walks the list phase by phase (create, resolve
// relations, read configuration, initialise, calibrate, post-calibrate), one step at a time,
// then enters the run modes the mode master asks for, and at the end prepares termination and
// terminates, back to front. A reactive object on the framework's main thread; its public
// operations post events and may be called from any thread.
#include "framework/SYMI/IManagerCB.h"
#include "framework/statecharts/FwGuardedObject.h"
#include "framework/statecharts/FwReactive.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace SYMI {
class IChangeRunModeCB;
class ISubSystemMGR;
} // namespace SYMI
namespace THM {
class CTHMThreadPriorityBooster;
}
namespace VER {
class CVersionInfo;
}

namespace SYM {

class CSubSystemList;
class CSubSystemRunner;

// Where a fatal error stopped the system: the subsystem whose step failed and the runner's text of
// that step ("Initializing", ...). Both empty when no single step was outstanding (no subsystem
// registered, or a failure while a run mode was in force). afterFirstRunMode tells a machine that
// had entered its first run mode (it had started and was running) from a start that failed.
struct FatalErrorCause {
    std::string subsystem;
    std::string step;
    bool afterFirstRunMode = false;
};

class CSystemMGR : public FwReactive, public SYMI::IManagerCB {
public:
    // Told once on the system manager's thread when a fatal error has stopped the system, after
    // the fatal trace has been written. Null: nobody. Set before createInstance.
    using FatalErrorListener = void (*)(const FatalErrorCause& cause);
    static void setFatalErrorListener(FatalErrorListener listener);

    // Creates the system manager on the framework's main thread, with the shutdown flag, and
    // starts it. A second one is a fatal error.
    static void createInstance();
    // The system manager; none is a fatal error.
    static CSystemMGR* instance();
    static CSystemMGR* existingInstance();
    // Tells the system manager that every subsystem has registered, then waits until it has
    // terminated the system.
    static void runUntilTerminated();

    void registerSubSystem(SYMI::ISubSystemMGR* subsystem);
    void resolveRelation(SYMI::ISubSystemMGR* subsystem);
    bool isSubSystemRegistered(const std::string& name);
    void receiveEvChangeRunMode(std::int32_t runMode, std::int32_t subMode, SYMI::IChangeRunModeCB* callback);
    // Deprecated form without a sub-mode.
    void receiveEvChangeRunMode(std::int32_t runMode, SYMI::IChangeRunModeCB* callback);
    void terminate();
    void registerModeMaster(SYMI::IChangeRunModeCB* callback);
    const VER::CVersionInfo& getVersionInfo() const { return *m_version; }

    void onStepDone() override;
    void onStepFailed() override;

    // The subsystems' names in the order settled by resolving relations (empty before).
    std::string getResolvedOrder();
    // True once a fatal error has stopped the boot (until the end of the program).
    bool hasFatalError() const { return m_fatalError.load(); }
    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }

    void enterRootDefault() override;

private:
    class Impl;
    friend class Impl;
    CSystemMGR();
    ~CSystemMGR() override;

    FwGuardedObject m_registrationGuard;
    std::map<std::string, bool> m_registered;
    std::unique_ptr<THM::CTHMThreadPriorityBooster> m_booster;
    std::int64_t m_phaseStart = 0;
    std::int64_t m_lastConfirmation = 0;
    std::int32_t m_runMode = 0;
    std::int32_t m_subMode = 0;
    bool m_relationsResolved = false;
    std::atomic<bool> m_fatalError{false};
    std::unique_ptr<VER::CVersionInfo> m_version;
    std::unique_ptr<CSubSystemList> m_list;
    SYMI::IChangeRunModeCB* m_modeMaster = nullptr;
    std::string m_resolvedOrder;
    std::unique_ptr<Impl> m_impl;
};

} // namespace SYM
