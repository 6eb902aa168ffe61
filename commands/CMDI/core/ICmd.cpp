#include "commands/CMDI/core/ICmd.h"

#include "commands/CMDI/core/CAsyncRunner.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/CScriptLoadGuard.h"
#include "commands/CMDI/core/CTracer.h"
#include "commands/CMDI/messages/CVariableToAttributeStreamer.h"
#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmdCB.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IInputStreamer.h"

namespace CMDI {

ICmd::ICmd() = default;

// The runner goes first: its thread drops what is still queued for it.
ICmd::~ICmd() = default;

bool ICmd::admitRead(SERI::IInputStreamer& streamer)
{
    CScriptLoadGuard* guard = CScriptLoadGuard::current();
    if (guard == nullptr || guard->admitCommand()) {
        return true;
    }
    // The guard has traced why; the reading stops here (see NOTE 2).
    if (streamer.getStatus() == SERI::kStreamGood) {
        streamer.setStatus(SERI::kStreamReadWriteError);
    }
    return false;
}

SERI::IInputStreamer& ICmd::readFrom(SERI::IInputStreamer& streamer)
{
    if (!admitRead(streamer)) {
        return streamer;
    }
    m_aliases.clear();
    const std::size_t before = streamer.getAliases().size();
    SERI::IComplexType::readFrom(streamer);
    const AliasList& collected = streamer.getAliases();
    m_aliases.insert(m_aliases.end(), collected.begin() + static_cast<std::ptrdiff_t>(before), collected.end());
    return streamer;
}

void ICmd::init(CCmdSession* session)
{
    TCSI_ASSERT(session != nullptr);
    m_session = session;
    if (m_runner == nullptr) {
        m_runner = std::make_unique<CAsyncRunner>(this, session->getThread());
    }
    onInit();
}

void ICmd::prepare()
{
    onPrepare();
}

void ICmd::execute(ICmdCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    TCSI_ASSERT(m_runner != nullptr);
    m_callback.store(callback);
    m_session->addRunningCommand(this);
    CTracer(this).traceExecuting();
    m_session->addActiveCount(1);
    m_runner->postDoExecute();
}

void ICmd::terminate()
{
    if (m_session != nullptr) {
        m_session->removeRunningCommand(this);
    }
    ICmdCB* callback = m_callback.exchange(nullptr);
    if (m_runner != nullptr) {
        m_runner->cancelTimeout();
    }
    onTerminate();
    // Our nested commands, terminated by onTerminate, have reported their ends to us.
    if (auto* self = dynamic_cast<ICmdCB*>(this)) {
        self->cancelPendingOutcomes();
    }
    if (callback != nullptr) {
        callback->postFailed();
    }
}

bool ICmd::waitForAnswer(std::int32_t timeoutMs)
{
    if (timeoutMs == 0) {
        notifyFailed();
        return false;
    }
    if (timeoutMs > 0) {
        startTimeout(timeoutMs);
    }
    return true;
}

void ICmd::startTimeout(std::int32_t ms)
{
    TCSI_ASSERT(m_runner != nullptr);
    if (ms <= 0) {
        trace("Time-out of " + std::to_string(ms) + " ms is not positive", TCSI::kTraceError);
        if (isRunning()) {
            notifyFailed();
        }
        return;
    }
    m_runner->postWaitForTimeout(ms);
}

void ICmd::restartTimeout(std::int32_t ms)
{
    TCSI_ASSERT(m_runner != nullptr);
    if (ms <= 0) {
        startTimeout(ms);
        return;
    }
    m_runner->postRestartTimeout(ms);
}

void ICmd::runAction()
{
    // Terminated between execute and now: the run ended before it began.
    if (!isRunning()) {
        return;
    }
    if (resolveVariables()) {
        if (!m_aliases.empty()) {
            // The copied variables show in the running-command text.
            m_session->updateRunningCommand(this);
        }
        doExecute();
    } else {
        notifyFailed();
    }
}

bool ICmd::resolveVariables()
{
    if (m_aliases.empty()) {
        return true;
    }
    CVariableToAttributeStreamer streamer(*this);
    for (const MMU::CGenericRcPtr<SERI::ISimpleAttribute>& binding : m_aliases) {
        if (!streamer.copy(*binding)) {
            trace(streamer.getErrorText(), TCSI::kTraceError);
            return false;
        }
    }
    return true;
}

void ICmd::notifySuccessful()
{
    finish(true);
}

void ICmd::notifyFailed()
{
    finish(false);
}

void ICmd::notifyFailed(const std::string& text)
{
    trace(text, TCSI::kTraceError);
    finish(false);
}

void ICmd::finish(bool successful)
{
    if (m_session != nullptr) {
        m_session->removeRunningCommand(this);
        m_session->addActiveCount(-1);
    }
    TCSI_ASSERT(m_runner != nullptr);
    m_runner->cancelTimeout();
    if (successful) {
        CTracer(this).traceSuccessful();
    } else {
        CTracer(this).traceFailed();
    }
    ICmdCB* callback = m_callback.exchange(nullptr);
    if (callback == nullptr) {
        return;
    }
    if (successful) {
        callback->postSuccessful();
    } else {
        callback->postFailed();
    }
}

TCSI::CTraceObservable& ICmd::getTraceObservable() const
{
    TCSI::CTraceObservable* own = m_session != nullptr ? m_session->getObservable() : nullptr;
    return own != nullptr ? *own : g_trace;
}

void ICmd::trace(const std::string& text, std::int32_t level) const
{
    TCSI::CTraceObservable& observable = getTraceObservable();
    if (!observable.isEnabled(level)) {
        return;
    }
    observable.line(level, getName(), ": ", text.c_str());
}

} // namespace CMDI

// NOTE 1: a command's end is what its parent waits for. A command terminated while it runs
// (a function body whose definition is terminated, a nested command stopped by anything but its
// parent) would otherwise leave its parent, and with it the whole script, waiting for ever; so
// terminate tells the callback that the run failed. When the parent is terminated itself (the
// usual case: terminate passes down the tree), the parent drops these outcomes before any of its
// handlers sees them, so a terminated tree starts nothing new. terminate writes no trace line and
// leaves the session's active count as it is.
//
// NOTE 2: a script run reads its commands under the load guard of its executer, which bounds how
// many a run may read (CScriptLoadGuard). Over the bound, or once the run's owner has asked the
// loading to stop, the command reads nothing and fails the stream, so that the reader stops at once
// instead of creating the rest of the file's commands only to drop them. The half-read command is
// dropped by the collection that holds it, and the file does not load.
