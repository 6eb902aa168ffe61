#include "commands/CMDI/core/CCmdExecuter.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/CmdiEvents.h"
#include "commands/CMDI/core/CmdiTrace.h"
#include "framework/BTI/ITypedWriter.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/IFileContainer.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <vector>

namespace CMDI {

// The only state: takes the variable and terminate requests.
class CCmdExecuter_running : public FWK::CLeaf<CCmdExecuter> {
public:
    CCmdExecuter_running(CCmdExecuter* owner, CCmdExecuter_ROOT* root)
        : CLeaf(owner, root, root, {&CCmdExecuter::onRunning, nullptr, nullptr})
    {
    }
};

namespace {

void traceError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, text.c_str());
}

void traceWarning(const std::string& text)
{
    g_trace.line(TCSI::kTraceWarning, text.c_str());
}

} // namespace

FwThread* CCmdExecuter::chooseThread(FwThread* thread)
{
    if (thread == nullptr) {
        thread = THM::CThreadMGR::getCallingWorkerThread();
    }
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(thread != FwDefaultThread::instance(false));
    return thread;
}

CCmdExecuter::CCmdExecuter(FwThread* thread)
    : FwReactive(chooseThread(thread), false),
      m_runningState(std::make_unique<CCmdExecuter_running>(this, &m_rootState))
{
    m_rootState.setDefault(m_runningState.get());
    setRootState(&m_rootState);
    TCSI_ASSERT(startBehavior());
    m_session = std::make_unique<CCmdSession>(getThread(), this);
    m_root = std::make_unique<CCmdComposite>();
    TCSI::CObservablesAdmin::getInstance()->addReactiveObservable(this);
}

CCmdExecuter::~CCmdExecuter()
{
    if (TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::findInstance()) {
        admin->removeReactiveObservable(this);
    }
    // A run given up before its end: stop every command and drop the end they report.
    m_root->terminate();
    cancelPendingOutcomes();
    m_root.reset();
    m_session.reset();
    m_observable.reset();
    setRootState(nullptr);
}

bool CCmdExecuter::read(SERI::IInputStreamer& input)
{
    if (input.isGood()) {
        input.streamComplexType(*m_root);
    }
    return input.isGood();
}

void CCmdExecuter::traceNotLoaded()
{
    const std::string what = m_scriptPath.empty() ? std::string(" in ScriptString") : ": " + m_scriptPath;
    if (m_loadGuard.getStop() == CScriptLoadGuard::Stop::kAborted) {
        traceWarning("Loading aborted" + what);
    } else {
        traceError("Failed to load" + what);
    }
}

bool CCmdExecuter::loadScriptFile(const std::string& path)
{
    {
        std::lock_guard lock(m_scriptPathMutex);
        m_scriptPath = path;
    }
    bool loaded = false;
    {
        CScriptLoadGuard::CScope scope(m_loadGuard);
        std::uint64_t bytes = 0;
        loaded = m_root->readFile(path, &bytes) && m_loadGuard.admitBytes(bytes);
    }
    if (!loaded || m_loadGuard.isStopped()) {
        traceNotLoaded();
        return false;
    }
    if (m_observable == nullptr) {
        m_observableName = path;
        m_observable = std::make_unique<TCSI::CTraceObservable>(m_observableName.c_str(), TCSI::kTraceError);
        m_session->setObservable(m_observable.get());
    }
    return true;
}

bool CCmdExecuter::loadScriptString(const std::string& text)
{
    bool loaded = false;
    // The text counts before it is parsed: parsing takes a multiple of its size.
    if (m_loadGuard.admitBytes(text.size())) {
        SERI::CTextFileInput::ReaderPtr reader(
            new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
        SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
        CScriptLoadGuard::CScope scope(m_loadGuard);
        loaded = read(input);
    }
    if (!loaded || m_loadGuard.isStopped()) {
        traceNotLoaded();
        return false;
    }
    return true;
}

std::int32_t CCmdExecuter::execute(ICmdExecuterCB* callback, bool deleteWhenDone)
{
    m_callback.store(callback);
    m_deleteWhenDone = deleteWhenDone;
    m_running = true;
    {
        // Initialisation pulls in the script's files.
        CScriptLoadGuard::CScope scope(m_loadGuard);
        m_root->init(m_session.get());
    }
    if (m_loadGuard.isStopped()) {
        traceNotLoaded();
        finish(false);
        return m_session->getSessionId();
    }
    m_root->prepare();
    m_root->execute(this);
    return m_session->getSessionId();
}

void CCmdExecuter::post(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

void CCmdExecuter::terminate()
{
    m_callback.store(nullptr);
    post(new evCMDITerminate);
}

void CCmdExecuter::setSessionVariable(const std::string& name, double value)
{
    post(new evCMDISetSessionVariable(name, value));
}

std::int32_t CCmdExecuter::onRunning(std::int32_t eventId)
{
    switch (static_cast<std::int16_t>(eventId)) {
    case evCMDITerminate::kId:
        m_runningState->exitState();
        setReachedTerminate();
        return kConsumed;
    case evCMDISetSessionVariable::kId: {
        const auto* request = static_cast<evCMDISetSessionVariable*>(getCurrentEvent());
        CCmdSession::CVariableContext* variables = m_session->getVariableContext(false);
        double old = 0.0;
        if (variables != nullptr && variables->getVariable(request->getName(), old)) {
            variables->setVariable(request->getName(), request->getValue());
        } else if (request->getName() == "$abort") {
            onCmdFailed();
        }
        return kConsumed;
    }
    default:
        return kNotConsumed;
    }
}

FwThread* CCmdExecuter::getNotifyThread()
{
    return m_session->getThread();
}

void CCmdExecuter::onCmdFailed()
{
    finish(false);
}

void CCmdExecuter::onCmdSuccessful()
{
    finish(true);
}

void CCmdExecuter::onAbortSession()
{
    finish(false);
}

void CCmdExecuter::finish(bool successful)
{
    // One outcome per run: an abort ends a run whose root would report its end later.
    if (!m_running) {
        return;
    }
    m_running = false;
    m_root->terminate();
    cancelPendingOutcomes();
    if (successful) {
        m_session->notifyContextsSuccessful();
    } else {
        m_session->notifyContextsFailed();
    }
    if (ICmdExecuterCB* callback = m_callback.load()) {
        successful ? callback->onCmdExecuterSuccessful() : callback->onCmdExecuterFailed();
    }
    if (m_deleteWhenDone) {
        terminate();
    }
}

void CCmdExecuter::writeState(BTI::ITypedWriter& writer)
{
    std::string path;
    {
        std::lock_guard lock(m_scriptPathMutex);
        path = m_scriptPath;
    }
    writer.writeULong(getThread()->getOsThreadId());
    writer.writeString(path);
    writer.writeString(m_session->getRunningCommandsText());
}

void CCmdExecuter::runScriptsInDirectory(const std::string& containerName)
{
    SERI::IFileContainer::ContainerPtr container =
        SERI::IFileContainer::CFactory::instance().openContainer(containerName);
    if (container.get() == nullptr) {
        return;
    }
    std::vector<std::string> members;
    container->getMembers(members);
    for (const std::string& member : members) {
        if (member.empty() || member.front() == '_' || !SERI::CUtilities::endsWithIgnoreCase(member, ".xml")) {
            continue;
        }
        auto* executer = new CCmdExecuter;
        if (executer->loadScriptFile(containerName + "|" + member)) {
            executer->execute(nullptr, true);
        } else {
            executer->terminate();
        }
    }
}

} // namespace CMDI
