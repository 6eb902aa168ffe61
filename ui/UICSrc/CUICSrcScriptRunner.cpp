#include "ui/UICSrc/CUICSrcScriptRunner.h"

#include "framework/SYMI/RunModes.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICSrc/UICSrcTrace.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cstdio>

namespace UICSrc {

namespace {

constexpr const char* kRunnerRunningText = "Running...";
constexpr const char* kRunnerFailedToLoadText = "Failed to Load: ";
constexpr const char* kRunnerFailedText = "Test failed!";
constexpr const char* kRunnerSuccessfulText = "Successful!";
constexpr const char* kRunnerAbortVariable = "$abort";

} // namespace

CUICSrcScriptRunner::CUICSrcScriptRunner()
{
    // The output lines are taken only while a script runs.
    CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver::getChannel()->removeReceiver(
        static_cast<CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver*>(this));
}

CUICSrcScriptRunner::~CUICSrcScriptRunner()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

std::string CUICSrcScriptRunner::scriptAddress(std::int32_t subMode)
{
    if (subMode >= 0 && subMode <= 2) {
        return {};
    }
    if (!SYMI::isSubMode(subMode)) {
        g_trace.line(TCSI::kTraceWarning,
                     "CUICSrcScriptRunner: sub-mode " + std::to_string(subMode) + " has no name, no script");
        return {};
    }
    return std::string(kArchive) + "|" + SYMI::getSubModeName(subMode) + ".xml";
}

void CUICSrcScriptRunner::runCommand(std::int32_t /*runMode*/, std::int32_t subMode, std::int32_t command)
{
    if (command == kStart || command == kStep) {
        if (isRunning()) {
            abortRun();
            return;
        }
        const std::string address = scriptAddress(subMode);
        if (!address.empty()) {
            startScript(address);
        }
    } else if (command == kStop) {
        abortRun();
    }
}

void CUICSrcScriptRunner::startScript(const std::string& address)
{
    m_executer = new CMDI::CCmdExecuter(nullptr);
    if (!m_executer->loadScriptFile(address)) {
        m_executer->terminate();
        m_executer = nullptr;
        setStatus(kRunnerFailedToLoadText, address);
        g_trace.line(TCSI::kTraceWarning, std::string("CUICSrcScriptRunner: ") + kRunnerFailedToLoadText + address);
        notifyObservers();
        return;
    }
    // The runner lives while its script runs.
    addRef();
    setStatus(kRunnerRunningText, std::string());
    CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver::getChannel()->addReceiver(
        static_cast<CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver*>(this));
    CMDI::CCmdExecuter* executer = m_executer;
    const std::int32_t session = executer->execute(this, false);
    // A run can end inside execute (a load bound): then its end was reported already.
    if (m_executer != executer) {
        return;
    }
    m_sessionId = session;
    g_trace.line(TCSI::kTraceInfo, "CUICSrcScriptRunner: " + address + " runs in session " + std::to_string(session));
    notifyObservers();
    SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender::send(SRCI::CMsgSRCTestResponse::eTestRunning);
}

void CUICSrcScriptRunner::abortRun()
{
    if (isRunning()) {
        m_executer->setSessionVariable(kRunnerAbortVariable, 1.0);
    }
}

void CUICSrcScriptRunner::endRun(bool successful)
{
    if (!isRunning()) {
        return;
    }
    CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver::getChannel()->removeReceiver(
        static_cast<CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver*>(this));
    m_executer->terminate();
    m_executer = nullptr;
    const char* const outcome = successful ? kRunnerSuccessfulText : kRunnerFailedText;
    setStatus(outcome, std::string());
    g_trace.line(TCSI::kTraceInfo, std::string("CUICSrcScriptRunner: ") + outcome);
    SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender::send(successful ? SRCI::CMsgSRCTestResponse::eTestPassed
                                                                          : SRCI::CMsgSRCTestResponse::eTestFailed);
    notifyObservers();
    // The reference of the run: the last one when the owner has let the runner go meanwhile.
    release();
}

void CUICSrcScriptRunner::setStatus(const char* programText, const std::string& rest)
{
    m_statusProgramText = programText;
    m_statusText = rest;
}

std::string CUICSrcScriptRunner::getStatusText() const
{
    if (m_statusProgramText == nullptr) {
        return m_statusText;
    }
    return UICUtil::CUIBitmapStreamFactory::languageText(m_statusProgramText) + m_statusText;
}

void CUICSrcScriptRunner::clearText()
{
    setStatus(nullptr, std::string());
    notifyObservers();
}

UIF::IUIFTextProvider* CUICSrcScriptRunner::getTextProvider()
{
    std::snprintf(m_display, sizeof(m_display), "%s", getStatusText().c_str());
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_display, false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

void CUICSrcScriptRunner::onCmdExecuterFailed()
{
    endRun(false);
}

void CUICSrcScriptRunner::onCmdExecuterSuccessful()
{
    endRun(true);
}

void CUICSrcScriptRunner::onMsgCMDOutput(CMDI::CMsgCMDOutput* message)
{
    if (isRunning() && message->getSessionId() == m_sessionId) {
        setStatus(nullptr, message->getText());
        notifyObservers();
    }
}

void CUICSrcScriptRunner::onMsgSRCTestResponse(SRCI::CMsgSRCTestResponse* message)
{
    if (message->getResponse() == SRCI::CMsgSRCTestResponse::eTestPassed) {
        endRun(true);
    } else if (message->getResponse() == SRCI::CMsgSRCTestResponse::eTestFailed) {
        endRun(false);
    }
}

void CUICSrcScriptRunner::onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* /*message*/)
{
    abortRun();
}

} // namespace UICSrc
