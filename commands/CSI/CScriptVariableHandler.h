#pragma once
// Serves the link's port 22 for the interpreter: the PC asks for the variables of the running
// script and sets them while it runs. Each received stream holds one text (the typed string form);
// each answer is one stream of one text:
//   "?" (or "? ...")   one answer "name value" per variable ("%s %lf"), none without a script;
//   "name ?"           "name value", or "name ---" when the script has no such variable or no
//                      script runs;
//   "name value"       sets the running script's variable to the value ("%lf", 0 when it does not
//                      parse), no answer; a text without a blank is name and value at once.
// State: Idle, for the rest of the program's life.
// Thread: the interpreter's; the link's callbacks only queue events. Owned by the interpreter.
#include "commands/CSI/CCommandScriptInterpreter.h"
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDI/IProtokollCB.h"

#include <cstdint>
#include <memory>
#include <string>

namespace CSI {

class CScriptVariableHandler_ROOT;
class CScriptVariableHandler_Idle;

class CCommandScriptInterpreter::CScriptVariableHandler : public FwReactive, public SPDI::IProtokollCB {
public:
    static constexpr std::uint8_t kPortNumber = 22;

    // A null thread is a programming error (assertion).
    CScriptVariableHandler(CCommandScriptInterpreter* interpreter, FwThread* thread);
    ~CScriptVariableHandler() override;

    // The port the link opened for the handler; taken over.
    void setPort(SPDI::IProtokollPort* port) { m_port = port; }
    bool hasPort() const { return m_port != nullptr; }
    // Gives the port back to the caller, which closes it.
    SPDI::IProtokollPort* takePort();

    // IProtokollCB, on the link's threads: each queues one event; a lost connection concerns
    // nobody here.
    void onConnectionFailed() override;
    void onConnectionLost() override {}
    void onReceived() override;
    void onSent() override;

    std::int32_t onIdle(std::int32_t eventId);

private:
    void queue(FwEvent* event);
    void handleRequest();
    void answer(const std::string& text);
    void answerAll();
    void answerOne(const std::string& name);
    void setVariable(const std::string& name, const std::string& valueText);

    CCommandScriptInterpreter* m_interpreter;
    SPDI::IProtokollPort* m_port = nullptr;
    std::unique_ptr<CScriptVariableHandler_ROOT> m_root;
    std::unique_ptr<CScriptVariableHandler_Idle> m_idle;
};

} // namespace CSI
