#include "messaging/EXMI/CExceptionHandler.h"

#include "framework/statecharts/FwMainThread.h"
#include "messaging/EXMI/CHandlerAutomaton.h"
#include "messaging/EXMI/ExmiTrace.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace EXMI {

namespace {

bool isMainThread(FwThread* thread)
{
    return thread == nullptr || thread == FwDefaultThread::instance(false);
}

} // namespace

CExceptionHandler::CExceptionHandler(FwThread* thread) : CExceptionHandler(this, thread) {}

CExceptionHandler::CExceptionHandler(IExceptionHandler* handler, FwThread* thread)
{
    TCSI_ASSERT(!isMainThread(thread));
    m_automaton = new CHandlerAutomaton(handler, thread);
    TCSI_ASSERT(m_automaton != nullptr);
}

CExceptionHandler::~CExceptionHandler()
{
    if (SYMI::CManagerSingleton<IExmMGR>::peekInstance() != nullptr && m_registered) {
        setRegistered(false);
        g_trace.line(TCSI::kTraceWarning,
                     "EXMI::CExceptionHandler deleted while still registered - handler will be unregistered!");
    }
    if (m_automaton != nullptr) {
        if (m_started) {
            m_automaton->terminate();
        } else {
            delete m_automaton; // never started: nothing of it is queued (see NOTE 1)
        }
        m_automaton = nullptr;
    }
}

bool CExceptionHandler::start()
{
    m_started = m_automaton != nullptr && m_automaton->startBehavior();
    return m_started;
}

void CExceptionHandler::setRegistered(bool registered)
{
    IExmMGR* manager = SYMI::CManagerSingleton<IExmMGR>::getInstance();
    if (manager == nullptr) {
        return;
    }
    m_registered = registered;
    if (registered) {
        manager->registerExceptionHandler(this);
    } else {
        manager->unregisterExceptionHandler(this);
    }
}

void CExceptionHandler::handle(IException* exception)
{
    TCSI_ASSERT(m_started);
    m_automaton->post(exception);
}

} // namespace EXMI

// NOTE 1: an automaton whose behaviour never started has no start event queued and took no
// exception (handle refuses before that), so the handler deletes it at once instead of sending
// it a terminate event that its statechart, never entered, could not take; that would leave it
// alive until the framework ends.
