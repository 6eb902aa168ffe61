#include "commands/CSI/CScriptVariableHandler.h"

#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CSI/CsiEvents.h"
#include "commands/CSI/CsiTrace.h"
#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwState.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdio>
#include <vector>

namespace CSI {

// ROOT enters Idle by default.
class CScriptVariableHandler_ROOT : public FWK::CRootState {};

class CScriptVariableHandler_Idle : public FWK::CLeaf<CCommandScriptInterpreter::CScriptVariableHandler> {
public:
    CScriptVariableHandler_Idle(CCommandScriptInterpreter::CScriptVariableHandler* owner,
                                CScriptVariableHandler_ROOT* root)
        : CLeaf(owner, root, root, {&CCommandScriptInterpreter::CScriptVariableHandler::onIdle, nullptr, nullptr})
    {
    }
};

namespace {

// "%s %lf": the name, a blank and the value with six decimals.
std::string formatVariable(const std::string& name, double value)
{
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::vector<char> number(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::snprintf(number.data(), number.size(), "%f", value);
    return name + " " + number.data();
}

// The variables of the running script, or null when no script runs or it has none.
const CMDI::CCmdSession::CVariableContext* runningVariables(const CCommandScriptInterpreter& interpreter)
{
    CMDI::CCmdExecuter* executer = interpreter.getExecuter();
    return executer != nullptr ? executer->getSession()->getVariableContext(false) : nullptr;
}

} // namespace

CCommandScriptInterpreter::CScriptVariableHandler::CScriptVariableHandler(CCommandScriptInterpreter* interpreter,
                                                                          FwThread* thread)
    : FwReactive(thread), m_interpreter(interpreter)
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(interpreter != nullptr);
    m_root = std::make_unique<CScriptVariableHandler_ROOT>();
    m_idle = std::make_unique<CScriptVariableHandler_Idle>(this, m_root.get());
    m_root->setDefault(m_idle.get());
    setRootState(m_root.get());
    setDeleteOnTerminate(false); // the interpreter deletes it
}

CCommandScriptInterpreter::CScriptVariableHandler::~CScriptVariableHandler()
{
    setRootState(nullptr);
}

SPDI::IProtokollPort* CCommandScriptInterpreter::CScriptVariableHandler::takePort()
{
    SPDI::IProtokollPort* port = m_port;
    m_port = nullptr;
    return port;
}

void CCommandScriptInterpreter::CScriptVariableHandler::queue(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

void CCommandScriptInterpreter::CScriptVariableHandler::onConnectionFailed()
{
    queue(new evCSIOnAbortStreamError);
}

void CCommandScriptInterpreter::CScriptVariableHandler::onReceived()
{
    queue(new evCSIOnAbortStreamReceived);
}

void CCommandScriptInterpreter::CScriptVariableHandler::onSent()
{
    queue(new evCSIOnAbortStreamSent);
}

std::int32_t CCommandScriptInterpreter::CScriptVariableHandler::onIdle(std::int32_t eventId)
{
    switch (static_cast<std::int16_t>(eventId)) {
    case evCSIOnAbortStreamReceived::kId:
        handleRequest();
        return kConsumed;
    case evCSIOnAbortStreamSent::kId:
    case evCSIOnAbortStreamError::kId:
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CCommandScriptInterpreter::CScriptVariableHandler::handleRequest()
{
    std::unique_ptr<BTI::ITypedReader> reader = m_port != nullptr ? m_port->getNextMessage() : nullptr;
    std::string text;
    if (reader != nullptr && reader->isOk()) {
        reader->readString(text);
    }
    if (reader == nullptr || !reader->isOk() || text.empty()) {
        g_trace.line(TCSI::kTraceError, "CSI: a variable request holds no text; it is dropped");
        return;
    }
    const std::size_t blank = text.find(' ');
    const std::string name = text.substr(0, blank);
    // A text without a blank is its own value part.
    const std::string rest = blank == std::string::npos ? text : text.substr(blank + 1);
    if (name == "?") {
        answerAll();
    } else if (rest == "?") {
        answerOne(name);
    } else {
        setVariable(name, rest);
    }
}

void CCommandScriptInterpreter::CScriptVariableHandler::answer(const std::string& text)
{
    if (m_port == nullptr) {
        return;
    }
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = m_port->createWriter();
    if (writer.get() == nullptr) {
        g_trace.line(TCSI::kTraceError, "CSI: the link gave no writer; the answer is dropped");
        return;
    }
    writer->writeString(text);
    // Releasing the writer sends the stream.
}

void CCommandScriptInterpreter::CScriptVariableHandler::answerAll()
{
    const CMDI::CCmdSession::CVariableContext* variables = runningVariables(*m_interpreter);
    if (variables == nullptr) {
        return;
    }
    for (const auto& [name, value] : variables->getVariables()) {
        answer(formatVariable(name, value));
    }
}

void CCommandScriptInterpreter::CScriptVariableHandler::answerOne(const std::string& name)
{
    const CMDI::CCmdSession::CVariableContext* variables = runningVariables(*m_interpreter);
    double value = 0.0;
    if (variables != nullptr && variables->getVariable(name, value)) {
        answer(formatVariable(name, value));
    } else {
        answer(name + " ---");
    }
}

void CCommandScriptInterpreter::CScriptVariableHandler::setVariable(const std::string& name,
                                                                    const std::string& valueText)
{
    CMDI::CCmdExecuter* executer = m_interpreter->getExecuter();
    if (executer == nullptr) {
        g_trace.line(TCSI::kTraceInfo, "CSI: no script runs; the variable " + name + " is not set");
        return;
    }
    double value = 0.0;
    if (std::sscanf(valueText.c_str(), "%lf", &value) != 1) {
        value = 0.0;
    }
    executer->setSessionVariable(name, value);
}

} // namespace CSI
