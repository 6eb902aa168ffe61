/*
 * Stamps each message with its sender and passes it to the sender's one channel, where the sender
 * is listed from construction to destruction.
 */
#include "messaging/MSGI/IMsgSender.h"

#include "framework/BTI/RunTimeClassName.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>
#include <typeinfo>

namespace MSGI {

namespace {

IMsgChannel* checkedChannel(IMsgChannel* channel)
{
    TCSI_ASSERT(channel != nullptr);
    return channel;
}

std::uint64_t nextIdentity()
{
    // Starts at 1 because IMsgReceiver uses 0 for no ignored sender.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

IMsgSender::IMsgSender(IMsgChannel* channel)
    : m_channel(checkedChannel(channel)), m_thread(THM::CThreadMGR::getCallingWorkerThread()),
      m_identity(nextIdentity())
{
    m_channel->addSender(this);
}

IMsgSender::~IMsgSender()
{
    m_channel->removeSender(this);
}

std::uint32_t IMsgSender::send(IMessage* message, IMessage::ReceiverKey key, bool* delivered)
{
    TCSI_ASSERT(message != nullptr);
    if (m_thread == nullptr) {
        TCSI_ASSERT(THM::CThreadMGR::getCallingWorkerThread() != nullptr);
    }
    message->setSender(this);
    // Read before the send, because the channel may free a message without a reference, and the
    // pointer must not be used after that.
    std::uint32_t serialNumber = message->getSerialNumber();
    bool result = m_channel->send(message, key);
    if (delivered != nullptr) {
        *delivered = result;
    }
    return serialNumber;
}

const std::string& IMsgSender::getName() const
{
    std::call_once(m_nameOnce, [this] { m_name = BTI::runTimeClassName(typeid(*this)); });
    return m_name;
}

bool IMsgSender::leavesBurstReserve(const MMU::CUntypedMemPool& pool)
{
    MMU::CUntypedMemPool::Statistics statistics;
    pool.getStatistics(statistics);
    // Strictly more, so that taking one block still leaves the reserve: with 3 free the answer is
    // true and 2 remain, with 2 free it is false.
    return statistics.freeCount > kBurstReserve;
}

} // namespace MSGI
