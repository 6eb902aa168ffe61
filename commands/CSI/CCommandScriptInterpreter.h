#pragma once
// Runs command scripts sent by the PC on the link's port 2 and answers each with its outcome and
// its session's variables. A stream holds one frame: "<CSI_Command>", the script's length as
// decimal text in 10 characters, the script, "</CSI_Command>". One script runs at a time: a frame
// that arrives while one runs aborts that one (through its "$abort" variable) and is not run
// itself. The response is one stream: "<Response_CSI>", the body's length as "%10d", the body
// (the result in the XML dialect), "</Response_CSI>". Its variable handler serves port 22.
// A stream that arrives while a script loads stops the loading (the link's thread sets the load
// abort request): the script is answered as failed, and the stream is dropped.
// States: working (serves the ports), then deinitialized (ignores everything) once the manager
// prepares the termination.
// Thread: the manager's ("CSI"); the link's callbacks, which come on the link's threads, only
// queue events. Owned by the manager, which deletes it (it closes its ports then).
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/core/CScriptLoadGuard.h"
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDI/IProtokollCB.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace BTI {
class ITypedReader;
}

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
}

namespace CSI {

class CCommandScriptInterpreter_ROOT;
class CCommandScriptInterpreter_working;
class CCommandScriptInterpreter_deinitialized;

class CCommandScriptInterpreter : public FwReactive,
                                  public CMDI::CCmdExecuter::ICmdExecuterCB,
                                  public SPDI::IProtokollCB {
public:
    class CScriptVariableHandler;
    class CResult;
    class CVariable;

    static constexpr std::uint8_t kPortNumber = 2;
    static constexpr std::size_t kLengthFieldWidth = 10;
    static constexpr const char* kCommandStartTag = "<CSI_Command>";
    static constexpr const char* kCommandEndTag = "</CSI_Command>";
    static constexpr const char* kResponseStartTag = "<Response_CSI>";
    static constexpr const char* kResponseEndTag = "</Response_CSI>";

    // Where the frame reader stands; kStartTag between frames.
    enum ReceiveState : std::int32_t { kStartTag = 1, kLength = 2, kPayload = 3, kEndTag = 4, kDone = 5 };

    // Runs on the thread and makes its variable handler there; a null thread is a programming
    // error (assertion).
    explicit CCommandScriptInterpreter(FwThread* thread);
    // Closes the ports (or deletes them when the link has gone first) and gives up a running
    // script; its owner hears nothing more.
    ~CCommandScriptInterpreter() override;

    // Opens port 2 for the interpreter and port 22 for the variable handler; true when both are
    // open.
    bool openPorts(SPDI::ISerialProtokollMGR& link);
    CScriptVariableHandler& getVariableHandler() { return *m_variableHandler; }
    // The executer of the running script, or null while none runs.
    CMDI::CCmdExecuter* getExecuter() const { return m_executer; }
    ReceiveState getReceiveState() const { return m_receiveState; }

    // IProtokollCB, on the link's threads: each queues one event.
    void onConnectionFailed() override;
    void onConnectionLost() override;
    void onReceived() override;
    void onSent() override;

    // ICmdExecuterCB, on the interpreter's thread: the running script has ended.
    void onCmdExecuterFailed() override;
    void onCmdExecuterSuccessful() override;

    // The statechart's actions.
    void enterWorking();
    std::int32_t onWorking(std::int32_t eventId);

private:
    enum class FrameResult { kComplete, kNoStartTag, kCut, kBadLength, kBadEndTag };

    void queue(FwEvent* event);
    // abortedLoading: the stream has stopped a loading script and is only read and dropped.
    void onStreamReceived(bool abortedLoading);
    // Reads one frame from the stream into m_script; the receive state follows the reading.
    FrameResult readFrame(BTI::ITypedReader& reader);
    void startScript();
    void abortRunningScript();
    // Answers the PC and ends the running script, when there is one.
    void sendResponse(bool successful);

    std::string m_script;
    ReceiveState m_receiveState = kStartTag;
    std::uint32_t m_payloadLength = 0;
    std::string m_response;
    // The bytes of the last response, until the link reports it sent.
    std::string m_sentResponse;
    // Deletes itself once terminated; null while no script runs.
    CMDI::CCmdExecuter* m_executer = nullptr;
    // Armed while a script loads; the link's threads set it.
    CMDI::CScriptLoadGuard::CAbortRequest m_loadAbort;
    std::unique_ptr<CScriptVariableHandler> m_variableHandler;
    // Ours from the opening; null while not open.
    SPDI::IProtokollPort* m_port = nullptr;

    std::unique_ptr<CCommandScriptInterpreter_ROOT> m_root;
    std::unique_ptr<CCommandScriptInterpreter_working> m_working;
    std::unique_ptr<CCommandScriptInterpreter_deinitialized> m_deinitialized;
};

} // namespace CSI
