#pragma once
// The manager of the main-shaft drive. It makes the six components of the drive on its thread (the
// shaft's position windows, the position controller, the main drive, the minimum-time manager, the
// speed publisher and the current supervision), wires them together, takes them through the life
// cycle and starts them once they are initialised. It handles no messages itself. Thread: its own working thread. Owned by its
// subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace UMS {

class CCurrentObserver;
class CDrive;
class CMinTimeManager;
class CPositionController;
class CSpeedMsgHandler;
class CWindowEncoderManager;

class CUpperMainShaftMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CUpperMainShaftMGR();
    ~CUpperMainShaftMGR() override;

    // Makes the position windows, the position controller, the drive, the minimum-time manager,
    // the speed publisher and the current supervision on the manager's thread (the drive's).
    void doCreateSubSystem() override;
    // Wires the components together and lets each make its parts.
    bool doResolveRelations() override;
    // Reads the configuration of the drive, the windows, the current supervision, the position
    // controller (with the public set "UMS") and the minimum-time manager, each whatever the
    // others give; the step succeeds when all do.
    bool doReadConfiguration() override;
    // Initialises the drive, the windows, the position controller and the current supervision
    // (each may fail the token), starts the statecharts of the drive, the position controller and
    // the minimum-time manager (one that does not start is a fatal error), then the speed
    // publisher.
    void doInitialize(Token token) override;
    // Lets the position controller, the drive, the speed publisher, the current supervision, the
    // minimum-time manager and the windows go, in this order.
    void doTerminate() override;
    // The system's fatal error: the position controller stops the move.
    void onFatalError() override;

    // The position windows; null before the create step and after terminate.
    CWindowEncoderManager* getWindowManager() const { return m_windows.get(); }
    CPositionController* getPositionController() const { return m_positionController.get(); }

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CUpperMainShaftMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CUpperMainShaftMGR* getInstance();

private:
    std::unique_ptr<CCurrentObserver> m_currentObserver;
    std::unique_ptr<CDrive> m_drive;
    std::unique_ptr<CMinTimeManager> m_minTimeManager;
    std::unique_ptr<CPositionController> m_positionController;
    std::unique_ptr<CSpeedMsgHandler> m_speedMsgHandler;
    std::unique_ptr<CWindowEncoderManager> m_windows;
};

} // namespace UMS
