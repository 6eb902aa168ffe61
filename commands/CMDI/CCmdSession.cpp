/*
 * Numbers the sessions of the process and keeps the list of running commands, which ICmd fills in
 * execute and empties in finish and terminate.
 */
#include "commands/CMDI/CCmdSession.h"

#include "commands/CMDI/CVariableContext.h"
#include "framework/statecharts/FwMainThread.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <atomic>

namespace CMDI {

namespace {

std::atomic<std::int32_t> g_lastSessionId{0};

} // namespace

// The atomic increment gives distinct ids even when sessions are made on several threads.
CCmdSession::CCmdSession(FwThread* thread) : m_sessionId(++g_lastSessionId), m_thread(thread)
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(thread != FwDefaultThread::instance(false));
}

CCmdSession::~CCmdSession() = default;

CCmdSession::CVariableContext* CCmdSession::getVariableContext(bool create)
{
    if (m_variables == nullptr && create) {
        m_variables = std::make_unique<CVariableContext>();
    }
    return m_variables.get();
}

void CCmdSession::addRunningCommand(ICmd* command)
{
    if (std::find(m_running.begin(), m_running.end(), command) == m_running.end()) {
        m_running.push_back(command);
    }
}

void CCmdSession::removeRunningCommand(ICmd* command)
{
    // Removing a command that is not listed does nothing, so terminate can follow an outcome.
    std::erase(m_running, command);
}

} // namespace CMDI
