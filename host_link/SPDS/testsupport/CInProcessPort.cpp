/*
 * Passes messages both ways between a port's user and whoever plays the PC, through two queues
 * under one lock. A writer's flush ends in send, which queues the message, tells the user and then
 * runs the hook. In the other direction pushReceived queues a message and calls the user, who
 * fetches it with getNextMessage. A null callback marks the port as detached, and both directions
 * then drop what they are given.
 */
#include "host_link/SPDS/testsupport/CInProcessPort.h"

#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CMessageBufferWriter.h"
#include "host_link/SPDS/CSpdReader.h"

#include <utility>

namespace SPDS {

namespace {

// The writer of one message: each flushed message is sent on the port.
class CMessageWriter : public CMessageBufferWriter {
public:
    explicit CMessageWriter(CInProcessPort& port) : m_port(port) {}
    // Flushed here because a virtual call from the base class's destructor would no longer reach
    // this sendMessage.
    ~CMessageWriter() override { flush(); }

private:
    void sendMessage(std::string& bytes) override { m_port.send(std::move(bytes)); }

    CInProcessPort& m_port;
};

} // namespace

CInProcessPort::CInProcessPort(std::uint8_t number, SPDI::IProtokollCB* callback)
    : IProtokollPort(number, callback), m_callback(callback)
{
}

MMU::CGenericRcPtr<BTI::ITypedWriter> CInProcessPort::createWriter()
{
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CMessageWriter(*this));
}

std::unique_ptr<BTI::ITypedReader> CInProcessPort::getNextMessage()
{
    std::string message;
    {
        std::lock_guard lock(m_mutex);
        if (m_received.empty()) {
            return nullptr;
        }
        message = std::move(m_received.front());
        m_received.pop_front();
    }
    return std::make_unique<CSpdReader>(message.data(), message.size());
}

SPDI::IProtokollCB* CInProcessPort::callback()
{
    std::lock_guard lock(m_mutex);
    return m_callback;
}

void CInProcessPort::pushReceived(std::string message)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_callback == nullptr) {
            return;
        }
        m_received.push_back(std::move(message));
    }
    // callback() takes the lock itself, so the block above must have released it; after a detach
    // in between it gives null and nobody is called.
    if (SPDI::IProtokollCB* user = callback()) {
        user->onReceived();
    }
}

std::vector<std::string> CInProcessPort::takeSentMessages()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> sent(std::make_move_iterator(m_sent.begin()), std::make_move_iterator(m_sent.end()));
    m_sent.clear();
    return sent;
}

std::size_t CInProcessPort::sentCount()
{
    std::lock_guard lock(m_mutex);
    return m_sent.size();
}

void CInProcessPort::failConnection()
{
    if (SPDI::IProtokollCB* user = callback()) {
        user->onConnectionFailed();
    }
}

void CInProcessPort::setSentHook(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_sentHook = std::move(hook);
}

void CInProcessPort::send(std::string message)
{
    std::function<void()> hook;
    {
        std::lock_guard lock(m_mutex);
        if (m_callback == nullptr) {
            return;
        }
        hook = m_sentHook;
        m_sent.push_back(std::move(message));
        // With 1000 messages kept, the next makes 1001 and the oldest goes.
        if (m_sent.size() > kMaxSentMessages) {
            m_sent.pop_front();
        }
    }
    if (SPDI::IProtokollCB* user = callback()) {
        user->onSent();
    }
    // Run from the copy taken above and without the lock, so the hook may push an answer into this
    // port or set another hook.
    if (hook) {
        hook();
    }
}

void CInProcessPort::detach()
{
    std::lock_guard lock(m_mutex);
    m_callback = nullptr;
    // Messages already sent stay in m_sent and can still be taken.
    m_received.clear();
}

} // namespace SPDS
