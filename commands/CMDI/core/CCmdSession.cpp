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

constexpr const char* kNotRunningText = "not running";

// A command as its trace line writes it, nested commands included, each "_" as a blank.
std::string runningCommandText(ICmd& command)
{
    ICmd::CTracer::CMsg2TraceStreamer streamer(true);
    streamer.writeCommand(command);
    std::string text = streamer.getText();
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

} // namespace

CCmdSession::CCmdSession(FwThread* thread, ICmdSessionCB* callback)
    : m_sessionId(++g_lastSessionId), m_thread(thread), m_callback(callback), m_newestText(kNotRunningText)
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(thread != FwDefaultThread::instance(false));
}

CCmdSession::~CCmdSession() = default;

void CCmdSession::addContext(std::unique_ptr<ICmdContext> context)
{
    TCSI_ASSERT(context != nullptr);
    const bool known = std::any_of(m_contexts.begin(), m_contexts.end(), [&](const std::unique_ptr<ICmdContext>& held) {
        return held.get() == context.get();
    });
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
    if (std::find(m_running.begin(), m_running.end(), command) != m_running.end()) {
        return;
    }
    m_running.push_back(command);
    m_runningTexts.push_back(runningCommandText(*command));
    publishNewestText();
}

void CCmdSession::removeRunningCommand(ICmd* command)
{
    auto found = std::find(m_running.begin(), m_running.end(), command);
    if (found == m_running.end()) {
        return;
    }
    const bool newest = found + 1 == m_running.end();
    m_runningTexts.erase(m_runningTexts.begin() + (found - m_running.begin()));
    m_running.erase(found);
    if (newest) {
        publishNewestText();
    }
}

void CCmdSession::updateRunningCommand(ICmd* command)
{
    auto found = std::find(m_running.begin(), m_running.end(), command);
    if (found == m_running.end()) {
        return;
    }
    m_runningTexts[static_cast<std::size_t>(found - m_running.begin())] = runningCommandText(*command);
    if (found + 1 == m_running.end()) {
        publishNewestText();
    }
}

void CCmdSession::publishNewestText()
{
    std::string text = m_runningTexts.empty() ? std::string(kNotRunningText) : m_runningTexts.back();
    std::lock_guard lock(m_newestTextMutex);
    m_newestText.swap(text);
}

std::string CCmdSession::getRunningCommandsText() const
{
    std::lock_guard lock(m_newestTextMutex);
    return m_newestText;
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

// NOTE 1: The text is written on the session's thread, where the commands and their attributes
// live; another thread that wrote a listed command itself would read attributes that the
// session's thread changes and a command that it may be deleting. So each command is written once
// when it starts (and again once its variables are copied in), which costs as much as its
// trace line, and the observers read a copy. A command that changes its attributes while it runs
// shows them as they were when it started.
