#pragma once
// The manager of the packet protocol to an external application: owns the link over the UART
// "uartPS2", the interpreter of the packages addressed to the machine and the parameter
// controller, and moves them through the life cycle. The link starts once per process, at the
// first start phase, and never when the run mode ProductionTest came before it.
// Thread: its own working thread, which runs all three. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace QDL {

class CQDLController;
class CQDLInterpreter;
class CQDLUART;

class CQDLMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    static constexpr const char* kDeviceName = "uartPS2";

    CQDLMGR();
    // Deletes what a termination has not deleted, and stops being the published manager.
    ~CQDLMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CQDLMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CQDLMGR* getInstance();

    // Creates the controller, the interpreter and the link on the manager's thread; a second
    // creation is a fatal error.
    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
    // Initialises the controller, binds the link's UART and starts the link's statechart.
    void doInitialize(Token token) override;
    // Starts the link the first time any manager of the class gets here, unless ProductionTest
    // was entered before.
    void doStart() override;
    // Keeps the link stopped for the rest of the run; the controller is not told.
    void doEnterProductionTest(std::int32_t subMode, Token token) override;
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;
    void doPrepareModeChange(Token token) override;
    void doPrepareTerminate(Token token) override;
    void doTerminate() override;

    // On the manager's thread; null before creation and after termination.
    CQDLUART* getLink() const { return m_link.get(); }
    CQDLInterpreter* getInterpreter() const { return m_interpreter.get(); }
    CQDLController* getController() const { return m_controller.get(); }

private:
    void deleteComponents();

    bool m_productionTest = false;
    std::unique_ptr<CQDLController> m_controller;
    std::unique_ptr<CQDLInterpreter> m_interpreter;
    std::unique_ptr<CQDLUART> m_link;
};

} // namespace QDL
