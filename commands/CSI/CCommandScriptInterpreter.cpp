#include "commands/CSI/CCommandScriptInterpreter.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CSI/CResult.h"
#include "commands/CSI/CScriptVariableHandler.h"
#include "commands/CSI/CsiEvents.h"
#include "commands/CSI/CsiTrace.h"
#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwState.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace CSI {

// ROOT enters working by default.
class CCommandScriptInterpreter_ROOT : public FWK::CRootState {};

class CCommandScriptInterpreter_working : public FWK::CLeaf<CCommandScriptInterpreter> {
public:
    CCommandScriptInterpreter_working(CCommandScriptInterpreter* owner, CCommandScriptInterpreter_ROOT* root)
        : CLeaf(owner, root, root,
                {&CCommandScriptInterpreter::onWorking, &CCommandScriptInterpreter::enterWorking, nullptr})
    {
    }
};

// No event has an effect here any more.
class CCommandScriptInterpreter_deinitialized : public FWK::CLeaf<CCommandScriptInterpreter> {
public:
    CCommandScriptInterpreter_deinitialized(CCommandScriptInterpreter* owner, CCommandScriptInterpreter_ROOT* root)
        : CLeaf(owner, root, root, {})
    {
    }
};

namespace {

// A payload is read in pieces of this size, so that a length field announcing more than the
// stream holds costs no more memory than the stream itself.
constexpr std::size_t kReadPiece = 4096;
constexpr std::size_t kStartTagLength = std::char_traits<char>::length(CCommandScriptInterpreter::kCommandStartTag);
constexpr std::size_t kEndTagLength = std::char_traits<char>::length(CCommandScriptInterpreter::kCommandEndTag);
constexpr const char* kObjectEndTag = "</OBJECT>";

// Appends up to count bytes of the stream to target; answers how many came.
std::size_t readUpTo(BTI::ITypedReader& reader, std::string& target, std::size_t count)
{
    std::size_t got = 0;
    char piece[kReadPiece];
    while (got < count) {
        const auto wanted = static_cast<std::int32_t>(std::min(kReadPiece, count - got));
        const std::int32_t read = reader.readBlock(piece, wanted);
        if (read <= 0) {
            break;
        }
        target.append(piece, static_cast<std::size_t>(read));
        got += static_cast<std::size_t>(read);
        if (read < wanted) {
            break;
        }
    }
    return got;
}

// The length field as "%10u" reads it: blanks, then decimal digits up to the first other
// character; false without a digit or beyond 32 bits.
bool parseLength(const std::string& field, std::uint32_t& length)
{
    const char* begin = field.data();
    const char* end = begin + field.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, length);
    return error == std::errc() && stop != begin;
}

} // namespace

CCommandScriptInterpreter::CCommandScriptInterpreter(FwThread* thread) : FwReactive(thread)
{
    TCSI_ASSERT(thread != nullptr);
    m_root = std::make_unique<CCommandScriptInterpreter_ROOT>();
    m_working = std::make_unique<CCommandScriptInterpreter_working>(this, m_root.get());
    m_deinitialized = std::make_unique<CCommandScriptInterpreter_deinitialized>(this, m_root.get());
    m_root->setDefault(m_working.get());
    setRootState(m_root.get());
    setDeleteOnTerminate(false); // the manager deletes it
    m_variableHandler = std::make_unique<CScriptVariableHandler>(this, thread);
}

CCommandScriptInterpreter::~CCommandScriptInterpreter()
{
    SPDI::IProtokollPort* handlerPort = m_variableHandler->takePort();
    SPDI::ISerialProtokollMGR::releasePort(handlerPort);
    SPDI::ISerialProtokollMGR::releasePort(m_port);
    if (m_executer != nullptr) {
        m_executer->terminate();
        m_executer = nullptr;
    }
    m_variableHandler.reset();
    setRootState(nullptr);
}

bool CCommandScriptInterpreter::openPorts(SPDI::ISerialProtokollMGR& link)
{
    if (m_port == nullptr) {
        m_port = link.openPort(kPortNumber, this);
    }
    if (m_port == nullptr) {
        g_trace.line(TCSI::kTraceError, "CSI: the link did not open the script port 2");
        return false;
    }
    if (!m_variableHandler->hasPort()) {
        m_variableHandler->setPort(link.openPort(CScriptVariableHandler::kPortNumber, m_variableHandler.get()));
    }
    if (!m_variableHandler->hasPort()) {
        g_trace.line(TCSI::kTraceError, "CSI: the link did not open the variable port 22");
        return false;
    }
    return true;
}

void CCommandScriptInterpreter::queue(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

void CCommandScriptInterpreter::onConnectionFailed()
{
    m_loadAbort.request();
    queue(new evCSIOnStreamError);
}

void CCommandScriptInterpreter::onConnectionLost()
{
    m_loadAbort.request();
    queue(new evCSIOnStreamError);
}

void CCommandScriptInterpreter::onReceived()
{
    // While a script loads, this thread cannot take the event; the request stops the loading
    // (see NOTE 3).
    const bool abortedLoading = m_loadAbort.request();
    queue(new evCSIOnStreamReceived(abortedLoading));
}

void CCommandScriptInterpreter::onSent()
{
    queue(new evCSIOnStreamSent);
}

void CCommandScriptInterpreter::enterWorking()
{
    g_trace.line(TCSI::kTraceInfo, "CSI Running");
}

std::int32_t CCommandScriptInterpreter::onWorking(std::int32_t eventId)
{
    switch (static_cast<std::int16_t>(eventId)) {
    case evCSIOnStreamReceived::kId:
        onStreamReceived(static_cast<evCSIOnStreamReceived*>(getCurrentEvent())->hasAbortedLoading());
        return kConsumed;
    case evCSIOnStreamError::kId:
        abortRunningScript();
        return kConsumed;
    case evCSIOnStreamSent::kId:
        m_sentResponse.clear();
        m_sentResponse.shrink_to_fit();
        return kConsumed;
    case evCSIdoPrepareTerminate::kId:
        FWK::changeState(m_root.get(), m_deinitialized.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CCommandScriptInterpreter::onStreamReceived(bool abortedLoading)
{
    std::unique_ptr<BTI::ITypedReader> reader = m_port != nullptr ? m_port->getNextMessage() : nullptr;
    if (reader == nullptr || !reader->isOk()) {
        // An empty stream from the PC: nothing to read (see NOTE 1).
        g_trace.line(TCSI::kTraceError, "CSI: received an empty stream; it is dropped");
        return;
    }
    const FrameResult result = readFrame(*reader);
    m_receiveState = kStartTag;
    if (abortedLoading) {
        // As a frame that arrives while a script runs: it has aborted that script and does not
        // run itself.
        g_trace.line(TCSI::kTraceWarning, "CSI: a stream arrived while a script loaded; the loading one is aborted");
        m_script.clear();
        return;
    }
    switch (result) {
    case FrameResult::kComplete:
        startScript();
        return;
    case FrameResult::kNoStartTag:
        g_trace.line(TCSI::kTraceError, "CSI: a received stream holds no <CSI_Command>; it is dropped");
        return;
    case FrameResult::kCut:
        g_trace.line(TCSI::kTraceError, "CSI: a received stream ends inside its frame; the frame is dropped");
        return;
    case FrameResult::kBadLength:
        g_trace.line(TCSI::kTraceError, "CSI: the length field of a received frame is no number; the frame is dropped");
        return;
    case FrameResult::kBadEndTag:
        g_trace.line(TCSI::kTraceError,
                     "CSI: the script of a received frame is not followed by </CSI_Command>; the frame is dropped");
        return;
    }
}

CCommandScriptInterpreter::FrameResult CCommandScriptInterpreter::readFrame(BTI::ITypedReader& reader)
{
    m_receiveState = kStartTag;
    std::string window;
    readUpTo(reader, window, kStartTagLength);
    while (window.size() == kStartTagLength && window != kCommandStartTag) {
        // Skip to the next "<" after the window's first byte, or past the whole window.
        const std::size_t open = window.find('<');
        const std::size_t drop = open == std::string::npos ? kStartTagLength : std::max<std::size_t>(open, 1);
        window.erase(0, drop);
        readUpTo(reader, window, kStartTagLength - window.size());
    }
    if (window.size() < kStartTagLength) {
        return FrameResult::kNoStartTag;
    }

    m_receiveState = kLength;
    std::string field;
    if (readUpTo(reader, field, kLengthFieldWidth) < kLengthFieldWidth) {
        return FrameResult::kCut;
    }
    if (!parseLength(field, m_payloadLength)) {
        return FrameResult::kBadLength;
    }

    m_receiveState = kPayload;
    m_script.clear();
    if (readUpTo(reader, m_script, m_payloadLength) < m_payloadLength) {
        m_script.clear();
        return FrameResult::kCut;
    }
    const std::size_t objectEnd = m_script.rfind(kObjectEndTag);
    if (objectEnd != std::string::npos) {
        m_script.erase(objectEnd + std::strlen(kObjectEndTag));
    }

    m_receiveState = kEndTag;
    std::string endTag;
    if (readUpTo(reader, endTag, kEndTagLength) < kEndTagLength) {
        return FrameResult::kCut;
    }
    m_receiveState = kDone;
    return endTag == kCommandEndTag ? FrameResult::kComplete : FrameResult::kBadEndTag;
}

void CCommandScriptInterpreter::startScript()
{
    if (m_executer != nullptr) {
        g_trace.line(TCSI::kTraceWarning, "CSI: a script arrived while another runs; the running one is aborted");
        abortRunningScript();
        return;
    }
    auto* executer = new CMDI::CCmdExecuter(getThread());
    executer->setLoadAbortRequest(&m_loadAbort);
    m_loadAbort.arm();
    if (!executer->loadScriptString(m_script)) {
        // The executer has traced the reading error or the abort; the PC hears that the script
        // failed.
        executer->terminate();
        if (!m_loadAbort.disarm()) {
            g_trace.line(TCSI::kTraceError, "CSI: the received script does not load");
        }
        sendResponse(false);
        return;
    }
    m_executer = executer;
    // Pulls in the script's files; a script that stops loading has been answered when this returns.
    m_executer->execute(this, false);
    if (m_loadAbort.disarm() && m_executer != nullptr) {
        // The request came just after the loading ended: the run it was meant for has begun.
        abortRunningScript();
    }
}

void CCommandScriptInterpreter::abortRunningScript()
{
    if (m_executer != nullptr) {
        m_executer->setSessionVariable("$abort", 1.0);
    }
}

void CCommandScriptInterpreter::onCmdExecuterFailed()
{
    sendResponse(false);
}

void CCommandScriptInterpreter::onCmdExecuterSuccessful()
{
    sendResponse(true);
}

void CCommandScriptInterpreter::sendResponse(bool successful)
{
    // The PC may send its next script the moment it reads this answer, while the script that
    // stopped loading is still being taken apart here: from now on a stream is a new script,
    // not a request to stop this loading.
    m_loadAbort.disarm();
    m_response.clear();
    CResult result(successful);
    if (m_executer != nullptr) {
        if (const auto* variables = m_executer->getSession()->getVariableContext(false)) {
            for (const auto& [name, value] : variables->getVariables()) {
                result.setVariable(name, value);
            }
        }
    }
    {
        SERI::CStringBufferWriter writer(m_response);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(result);
        writer.flush();
    }

    char length[kLengthFieldWidth + 1];
    std::snprintf(length, sizeof(length), "%10d", static_cast<int>(m_response.size()));
    m_sentResponse = std::string(kResponseStartTag) + length + m_response + kResponseEndTag;

    MMU::CGenericRcPtr<BTI::ITypedWriter> writer;
    if (m_port != nullptr) {
        writer = m_port->createWriter();
    }
    if (writer.get() == nullptr) {
        // See NOTE 2.
        g_trace.line(TCSI::kTraceError, "CSI: the link gave no writer; the response is dropped");
    } else {
        writer->writeBlock(m_sentResponse.data(), static_cast<std::int32_t>(m_sentResponse.size()));
        writer->flush();
        if (!writer->isOk()) {
            g_trace.line(TCSI::kTraceError, "CSI: the response could not be written to the link");
        }
    }
    g_trace.line(TCSI::kTraceInfo, "CommandExecution Result:" + m_sentResponse);

    if (m_executer != nullptr) {
        m_executer->terminate();
        m_executer = nullptr;
    }
}

} // namespace CSI

// NOTE 1: a stream without bytes, or one the port does not hand over, is outside input gone
// wrong, not a fault of this program: it is traced and dropped, and the interpreter goes on.
//
// NOTE 2: without a writer the PC cannot be answered. The script has ended all the same, so its
// executer is ended too and the next script can run; the PC only misses this one response.
//
// NOTE 3: a script is loaded (read, and its files pulled in) inside the one event that starts
// it, so an event that says a stream came cannot be taken before the loading ends, which for a
// script that pulls in many files takes long. The link's thread therefore also sets the load abort
// request itself (it does nothing unless a loading runs), and the executer's load guard stops the
// loading at the next command or file; the loading script is answered as failed. The stream is
// then read as usual and dropped, marked by its event, just as a frame that arrives while a
// script runs aborts that script and is not run itself. Whatever the stream holds, it stops the
// loading: only this thread could read it, and it is busy loading. A link failure stops a loading
// too, as it aborts a running script.
