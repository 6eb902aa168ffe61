#include "drives/MSSI/CMSSCmdContext.h"

#include "drives/MSSI/IMSSCmdContextCB.h"
#include "messaging/MSGI/CHandledWatch.h"

namespace MSSI {

IMSSCmdContextCB::~IMSSCmdContextCB()
{
    if (m_context != nullptr) {
        m_context->clearCallback(this);
    }
}

CMSSCmdContext::~CMSSCmdContext()
{
    setCallback(nullptr);
}

void CMSSCmdContext::sendResult(std::int32_t state, MSGI::CHandledWatch* watch)
{
    auto* message = new CMsgMSSResult(m_lastId, state);
    if (watch != nullptr) {
        watch->watch(message);
    }
    MSGI::IMsgSender::send(message);
}

void CMSSCmdContext::setCallback(IMSSCmdContextCB* callback)
{
    if (m_callback == callback) {
        return;
    }
    if (m_callback != nullptr) {
        m_callback->m_context = nullptr;
    }
    if (callback != nullptr && callback->m_context != nullptr) {
        callback->m_context->clearCallback(callback);
    }
    m_callback = callback;
    if (callback != nullptr) {
        callback->m_context = this;
    }
}

void CMSSCmdContext::clearCallback(IMSSCmdContextCB* callback)
{
    if (m_callback == callback) {
        setCallback(nullptr);
    }
}

void CMSSCmdContext::onMsgMSSSet(CMsgMSSSet* message)
{
    m_lastId = static_cast<std::int32_t>(message->getSerialNumber());
    if (m_callback != nullptr) {
        m_callback->onMSSSet(message->getState(), message->getValue(), m_lastId);
    }
}

} // namespace MSSI
