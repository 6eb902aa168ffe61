#include "io/IOPI/points/CCommunicationChannelAbstract.h"

#include "framework/BTI/CMutexGuard.h"
#include "io/IOPI/points/ICommunicationChannelCB.h"
#include "messaging/TCSI/assertionFailed.h"

namespace IOPI {

CCommunicationChannelAbstract::CCommunicationChannelAbstract() = default;

CCommunicationChannelAbstract::~CCommunicationChannelAbstract() = default;

bool CCommunicationChannelAbstract::close()
{
    BTI::CMutexGuard guard(m_mutex);
    if (!m_open) {
        return false;
    }
    doClose();
    m_open = false;
    return true;
}

bool CCommunicationChannelAbstract::open()
{
    BTI::CMutexGuard guard(m_mutex);
    if (m_callback == nullptr || m_open) {
        return false;
    }
    doOpen();
    m_open = true;
    return true;
}

bool CCommunicationChannelAbstract::receive(void* buffer, std::uint32_t length)
{
    BTI::CMutexGuard guard(m_mutex);
    TCSI_ASSERT(buffer != nullptr || length == 0);
    if (!m_open || !m_connected || m_receivePending) {
        return false;
    }
    m_receivePending = true;
    if (length > 0) {
        doReceive(buffer, length);
    } else {
        notifyReceived(0);
    }
    return true;
}

bool CCommunicationChannelAbstract::setCallback(ICommunicationChannelCB* callback)
{
    BTI::CMutexGuard guard(m_mutex);
    TCSI_ASSERT(callback != nullptr);
    if (m_callback != nullptr) {
        return false;
    }
    m_callback = callback;
    return true;
}

bool CCommunicationChannelAbstract::send(const void* data, std::uint32_t length)
{
    BTI::CMutexGuard guard(m_mutex);
    TCSI_ASSERT(data != nullptr || length == 0);
    if (!m_open || !m_connected || m_sendPending) {
        return false;
    }
    m_sendPending = true;
    if (length > 0) {
        doSend(data, length);
    } else {
        notifySent(0);
    }
    return true;
}

bool CCommunicationChannelAbstract::configure(int first, int second)
{
    BTI::CMutexGuard guard(m_mutex);
    if (m_open) {
        return false;
    }
    return doConfigure(first, second);
}

bool CCommunicationChannelAbstract::removeCallback(ICommunicationChannelCB* callback)
{
    BTI::CMutexGuard guard(m_mutex);
    TCSI_ASSERT(callback != nullptr);
    if (callback != m_callback) {
        return false;
    }
    m_callback = nullptr;
    return true;
}

template <class Change>
ICommunicationChannelCB& CCommunicationChannelAbstract::changeFlags(Change change)
{
    BTI::CMutexGuard guard(m_mutex);
    TCSI_ASSERT(m_callback != nullptr);
    change();
    return *m_callback;
}

void CCommunicationChannelAbstract::notifyConnected()
{
    changeFlags([this] {
        TCSI_ASSERT(!m_connected);
        m_connected = true;
    }).onConnected();
}

void CCommunicationChannelAbstract::notifyDisconnected()
{
    changeFlags([this] {
        m_connected = false;
        m_open = false;
        m_receivePending = false;
        m_sendPending = false;
    }).onDisconnected();
}

void CCommunicationChannelAbstract::notifyReceived(int count)
{
    changeFlags([this] {
        TCSI_ASSERT(m_receivePending);
        m_receivePending = false;
    }).onReceived(count);
}

void CCommunicationChannelAbstract::notifySent(int count)
{
    changeFlags([this] {
        TCSI_ASSERT(m_sendPending);
        m_sendPending = false;
    }).onSent(count);
}

void CCommunicationChannelAbstract::notifyTransmissionError()
{
    changeFlags([] {}).onTransmissionError();
}

bool CCommunicationChannelAbstract::isOpen() const
{
    BTI::CMutexGuard guard(m_mutex);
    return m_open;
}

bool CCommunicationChannelAbstract::isConnected() const
{
    BTI::CMutexGuard guard(m_mutex);
    return m_connected;
}

} // namespace IOPI
