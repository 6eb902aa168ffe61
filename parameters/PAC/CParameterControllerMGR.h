#pragma once
// The manager of the parameter controller, the machine's side of the PC's parameter protocol on
// port 1 of the PC link: it creates the controller on its thread, opens the port when the
// relations are resolved, starts the controller's statechart at initialisation, and closes the
// port and deletes the controller at termination. Thread: its own working thread. Owned by its
// subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace PAC {

class CParameterController;

class CParameterControllerMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CParameterControllerMGR();
    // Deletes a controller that no termination deleted (its port closed first), and stops being
    // the published manager.
    ~CParameterControllerMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CParameterControllerMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CParameterControllerMGR* getInstance();

    // Creates the controller on the manager's thread; a second creation is a fatal error.
    void doCreateSubSystem() override;
    // Opens port 1 for the controller when the serial protocol is installed.
    bool doResolveRelations() override;
    // Starts the controller's statechart; a start that fails is reported on the token.
    void doInitialize(Token token) override;
    // Closes the controller's port, if it has one, and deletes the controller; nothing without
    // a controller.
    void doTerminate() override;

    // The controller, null before creation and after termination. On the manager's thread.
    CParameterController* getController() const { return m_controller.get(); }

private:
    std::unique_ptr<CParameterController> m_controller;
};

} // namespace PAC
