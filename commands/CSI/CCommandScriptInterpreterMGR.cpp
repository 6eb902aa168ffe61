#include "commands/CSI/CCommandScriptInterpreterMGR.h"

#include "commands/CSI/CCommandScriptInterpreter.h"
#include "commands/CSI/CScriptVariableHandler.h"
#include "commands/CSI/CsiEvents.h"
#include "commands/CSI/CsiTrace.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace CSI {

CCommandScriptInterpreterMGR::CCommandScriptInterpreterMGR() : CBasicSubSystemMGR({"CSI", 19}, g_trace) {}

CCommandScriptInterpreterMGR::~CCommandScriptInterpreterMGR()
{
    m_interpreter.reset();
    SYMI::CManagerSingleton<CCommandScriptInterpreterMGR>::clearInstanceIf(this);
}

void CCommandScriptInterpreterMGR::setInstance(CCommandScriptInterpreterMGR* manager)
{
    SYMI::CManagerSingleton<CCommandScriptInterpreterMGR>::setInstance(manager);
}

CCommandScriptInterpreterMGR* CCommandScriptInterpreterMGR::getInstance()
{
    return SYMI::CManagerSingleton<CCommandScriptInterpreterMGR>::getInstance();
}

void CCommandScriptInterpreterMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_interpreter = std::make_unique<CCommandScriptInterpreter>(getThread());
    TCSI_ASSERT(m_interpreter != nullptr);
}

bool CCommandScriptInterpreterMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    TCSI_ASSERT(m_interpreter != nullptr);
    SPDI::ISerialProtokollMGR* link = SPDI::ISerialProtokollMGR::getInstance();
    if (link == nullptr) {
        g_trace.line(TCSI::kTraceError, "CSI: there is no serial-protocol manager to open the ports on");
        return false;
    }
    return m_interpreter->openPorts(*link);
}

void CCommandScriptInterpreterMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    TCSI_ASSERT(m_interpreter != nullptr);
    if (!m_interpreter->startBehavior() || !m_interpreter->getVariableHandler().startBehavior()) {
        token->reportFailure();
    }
}

void CCommandScriptInterpreterMGR::doPrepareTerminate(Token)
{
    traceStep("::doPrepareTerminate");
    if (m_interpreter != nullptr) {
        TCSI_ASSERT(m_interpreter->send(new evCSIdoPrepareTerminate));
    }
    // The token goes with the call, which confirms the step.
}

void CCommandScriptInterpreterMGR::doTerminate()
{
    traceStep("::doTerminate");
    m_interpreter.reset();
}

} // namespace CSI
