#pragma once
// The manager of the command-script interpreter on the PC link, the subsystem "CSI": it makes the
// interpreter on its thread, opens the interpreter's ports 2 and 22 when the relations are
// resolved, starts it when initialised, stops it from serving when the termination is prepared
// and deletes it at the end. Thread: its own working thread (life cycle). Owned by its subsystem
// runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace CSI {

class CCommandScriptInterpreter;

class CCommandScriptInterpreterMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CCommandScriptInterpreterMGR();
    // Stops being the published manager.
    ~CCommandScriptInterpreterMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CCommandScriptInterpreterMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CCommandScriptInterpreterMGR* getInstance();

    // Makes the interpreter on the manager's thread.
    void doCreateSubSystem() override;
    // Opens the ports 2 and 22; false without a serial-protocol manager or when a port does not
    // open.
    bool doResolveRelations() override;
    // Starts the interpreter and its variable handler; a start that fails fails the step.
    void doInitialize(Token token) override;
    // The interpreter stops serving the ports.
    void doPrepareTerminate(Token token) override;
    // Deletes the interpreter, which closes its ports.
    void doTerminate() override;

    // Null before the create step and after the terminate step.
    CCommandScriptInterpreter* getInterpreter() const { return m_interpreter.get(); }

private:
    std::unique_ptr<CCommandScriptInterpreter> m_interpreter;
};

} // namespace CSI
