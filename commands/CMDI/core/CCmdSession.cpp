#include "commands/CMDI/core/CCmdSession.h"

#include "commands/CMDI/core/CTracer.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdSessionCB.h"
#include "framework/statecharts/FwMainThread.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <atomic>

namespace CMDI {

namespace {

std::atomic<std::int32_t> g_lastSessionId{0};

} // namespace

CCmdSession::CCmdSession(FwThread* thread, ICmdSessionCB* callback)
    : m_sessionId(++g_lastSessionId), m_thread(thread), m_callback(callback)
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(thread != FwDefaultThread::instance(false));
}

CCmdSession::~CCmdSession() = default;

void CCmdSession::addContext(std::unique_ptr<ICmdContext> context)
{
    TCSI_ASSERT(context != nullptr);
    const bool known = std::any_of(m_contexts.begin(), m_contexts.end(),
                                   [&](const std::unique_ptr<ICmdContext>& held) { return held.get() == context.get(); });
    TCSI_ASSERT(!known);
    m_contexts.push_back(std::move(context));
}

ICmdContext* CCmdSession::findContext(const std::type_info& type) const
{
    for (const std::unique_ptr<ICmdContext>& context : m_contexts) {
        const ICmdContext& held = *context;
        if (typeid(held) == type) {
            return context.get();
        }
    }
    return nullptr;
}

CCmdSession::CVariableContext* CCmdSession::getVariableContext(bool create)
{
    return create ? &getContext<CVariableContext>() : findContext<CVariableContext>();
}

void CCmdSession::addActiveCount(std::int32_t delta)
{
    m_activeCount = std::max(m_activeCount + delta, 0);
}

void CCmdSession::addRunningCommand(ICmd* command)
{
    if (std::find(m_running.begin(), m_running.end(), command) == m_running.end()) {
        m_running.push_back(command);
    }
}

void CCmdSession::removeRunningCommand(ICmd* command)
{
    std::erase(m_running, command);
}

std::string CCmdSession::getRunningCommandsText() const
{
    if (m_running.empty()) {
        return "not running";
    }
    ICmd::CTracer::CMsg2TraceStreamer streamer(true);
    streamer.writeCommand(*m_running.back());
    std::string text = streamer.getText();
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

void CCmdSession::notifyContextsFailed()
{
    // By index: a context may add contexts while it is told.
    for (std::size_t i = 0; i < m_contexts.size(); ++i) {
        m_contexts[i]->onSessionFailed();
    }
}

void CCmdSession::notifyContextsSuccessful()
{
    // By index: a context may add contexts while it is told.
    for (std::size_t i = 0; i < m_contexts.size(); ++i) {
        m_contexts[i]->onSessionSuccessful();
    }
}

void CCmdSession::abort()
{
    if (m_callback != nullptr) {
        m_callback->onAbortSession();
    }
}

} // namespace CMDI
