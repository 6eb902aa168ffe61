#include "host_link/QDL/CQDLInterpreter.h"

#include "host_link/QDL/CQDL_CMP.h"
#include "host_link/QDL/CQDL_SP.h"
#include "host_link/QDL/QdlTrace.h"

#include <memory>
#include <utility>

namespace QDL {

// ---- application scripts -----------------------------------------------------------------------

CQDLInterpreter::CAppScript::CAppScript(std::string app) : m_app(std::move(app))
{
    g_trace.line(TCSI::kTraceWarning, "Application: " + m_app + " started");
    loadAndRun();
}

CQDLInterpreter::CAppScript::~CAppScript()
{
    g_trace.line(TCSI::kTraceWarning, "Application: " + m_app + " terminated");
}

void CQDLInterpreter::CAppScript::loadAndRun()
{
    const std::string path = m_app + "scripts.zip|enter.xml";
    // The name comes from the peer's messages: it goes through the machine's path layer, which
    // keeps it below the machine root (see NOTE 2 of CQDL_SP.cpp).
    auto* executer = new CMDI::CCmdExecuter();
    if (executer->loadScriptFile(path)) {
        m_executer = executer;
        m_starting = true;
        m_endedAtStart = false;
        executer->execute(this, true);
        m_starting = false;
        if (m_endedAtStart && !m_terminating) {
            // Run again from here, the next start would fail the same way, one stack frame deeper
            // each time. The script stays idle until the application goes.
            g_trace.line(TCSI::kTraceError,
                         "Application: " + m_app + " script " + path + " ended as it started; it is not run again");
        }
        return;
    }
    send(1, "Failed to load script: " + path);
    executer->terminate();
    m_executer = nullptr;
}

void CQDLInterpreter::CAppScript::onRunEnded()
{
    m_executer = nullptr;
    if (m_starting) {
        m_endedAtStart = true;
        return;
    }
    if (m_terminating) {
        delete this;
        return;
    }
    loadAndRun();
}

void CQDLInterpreter::CAppScript::terminate()
{
    if (m_executer == nullptr) {
        delete this;
        return;
    }
    m_terminating = true;
    m_executer->setSessionVariable("$abort", 1.0);
}

// ---- the interpreter ---------------------------------------------------------------------------

CQDLInterpreter::CQDLInterpreter() = default;

CQDLInterpreter::~CQDLInterpreter()
{
    for (CAppScript* script : std::exchange(m_scripts, {})) {
        script->terminate();
    }
}

void CQDLInterpreter::onMsgQDLPackage(QDLI::CMsgQDLPackage* message)
{
    const MMU::CRcPtr<QDLI::CQDLPackage> package = message->getPackage();
    if (package.isNull() || !package->isValid() ||
        package->getDestinationAddress() != QDLI::CQDLPackage::kMachineAddress) {
        return;
    }
    std::unique_ptr<CQDLHandler> handler;
    switch (package->getProtocolId()) {
    case QDLI::CQDLPackage::kProtocolCMP:
        handler = std::make_unique<CQDL_CMP>();
        break;
    case QDLI::CQDLPackage::kProtocolSP:
        handler = std::make_unique<CQDL_SP>();
        break;
    default:
        g_trace.line(TCSI::kTraceError,
                     "Unknown ProtocolID: " + std::to_string(package->getProtocolId()) + " received");
        CMsgQDLPackageSender::send(MMU::CRcPtr<QDLI::CQDLPackage>(new QDLI::CQDLPackage(
            QDLI::CQDLPackage::makeBytes(QDLI::CQDLPackage::kProtocolCMP, package->getSourceAddress(),
                                         std::string(1, static_cast<char>(CQDL_CMP::kRejection))))));
        return;
    }
    handler->handle(package);
}

void CQDLInterpreter::onMsgQDLAppConnected(QDLI::CMsgQDLAppConnected* message)
{
    const std::string app = message->getApp();
    for (auto at = m_scripts.begin(); at != m_scripts.end(); ++at) {
        if ((*at)->getApp() != app) {
            continue;
        }
        if (!message->isConnected()) {
            CAppScript* script = *at;
            m_scripts.erase(at);
            script->terminate();
        }
        return;
    }
    if (message->isConnected()) {
        m_scripts.push_back(new CAppScript(app));
    }
}

void CQDLInterpreter::onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged*)
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (subMode != kSubModeThreadRegulator) {
        return;
    }
    CMsgCCVConditionItemStateChangedSender::send(CCVI::eLowerThreadInserted, true, false);
    CMsgCCVConditionItemStateChangedSender::send(CCVI::eUpperThreadInserted, true, false);
}

std::vector<std::string> CQDLInterpreter::getApps() const
{
    std::vector<std::string> apps;
    for (const CAppScript* script : m_scripts) {
        apps.push_back(script->getApp());
    }
    return apps;
}

} // namespace QDL
