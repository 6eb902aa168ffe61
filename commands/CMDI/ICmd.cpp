/*
 * Carries a command from execute to its outcome across threads. execute stores the callback and
 * queues an event; the runner receives it on the session's thread and calls doExecute through
 * runAction; notifySuccessful and notifyFailed meet in finish, which posts the outcome to the
 * callback. m_callback doubles as the running flag: execute sets it, finish and terminate clear
 * it.
 */
#include "commands/CMDI/ICmd.h"

#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/CmdiEvents.h"
#include "commands/CMDI/CmdiTrace.h"
#include "commands/CMDI/ICmdCB.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace CMDI {

// Runs the command's action on the session's thread. Deleting it drops an action still queued.
class ICmd::CAsyncRunner : public FwReactive {
public:
    CAsyncRunner(ICmd& command, FwThread* thread) : FwReactive(thread, false), m_command(command) {}

    std::int32_t handleEvent(FwEvent* event) override
    {
        if (event->getId() != kEvCMDIDoExecute) {
            return kNotConsumed;
        }
        m_command.runAction();
        return kConsumed;
    }

private:
    // Stays valid because the command owns its runner.
    ICmd& m_command;
};

ICmd::ICmd() = default;

// Defined here because the header knows CAsyncRunner by name only, and unique_ptr needs the full
// type to delete it.
ICmd::~ICmd() = default;

void ICmd::init(CCmdSession* session)
{
    TCSI_ASSERT(session != nullptr);
    m_session = session;
    if (m_runner == nullptr) {
        m_runner = std::make_unique<CAsyncRunner>(*this, session->getThread());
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
    // Set before the send: the session's thread may take the event at once, and runAction skips a
    // command whose callback is null.
    m_callback = callback;
    m_session->addRunningCommand(this);
    const bool queued = m_runner->send(new FwEvent(kEvCMDIDoExecute));
    TCSI_ASSERT(queued); // a full queue on the session's thread is fatal, as for every event
}

void ICmd::terminate()
{
    if (m_session != nullptr) {
        m_session->removeRunningCommand(this);
    }
    m_callback = nullptr;
    onTerminate();
}

void ICmd::runAction()
{
    // Terminated between execute and now: the run is over before it began.
    if (isRunning()) {
        doExecute();
    }
}

void ICmd::notifySuccessful()
{
    finish(true);
}

void ICmd::notifyFailed()
{
    finish(false);
}

void ICmd::finish(bool successful)
{
    TCSI_ASSERT(m_runner != nullptr);
    m_session->removeRunningCommand(this);
    ICmdCB* callback = m_callback;
    // Cleared before the callback is told, since that may lead to the command being started again
    // at once, and clearing afterwards would wipe the new run's callback.
    m_callback = nullptr;
    if (callback == nullptr) {
        return;
    }
    if (successful) {
        callback->postSuccessful();
    } else {
        callback->postFailed();
    }
}

void ICmd::trace(const std::string& text, std::int32_t level) const
{
    TCSI::CTraceObservable* session = m_session != nullptr ? m_session->getObservable() : nullptr;
    TCSI::CTraceObservable& observable = session != nullptr ? *session : g_trace;
    if (!observable.isEnabled(level)) {
        return;
    }
    observable.getWriter(level, TCSI::kCategoryDefault)->writeCString(getName()).writeCString(": ").writeCString(text.c_str());
}

} // namespace CMDI
