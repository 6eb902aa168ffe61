#pragma once
// The frame sender of one channel context: takes whole messages from the ports' writers, queues
// them and sends them as frames, one message at a time; the next frames go only after the channel
// reported the previous ones sent. On a channel that keeps no boundaries between sends (see
// IOPI::ICommunicationChannel::getSendBatchBytes) the frames of one message go in batches, one
// send each, which the peer receives as the same bytes in the same order; elsewhere one frame
// goes per send. A message is reported sent once its last frame is. A send not reported done
// within kSendTimeoutMs closes the channel. When the connection ends, the message in flight and then
// every queued one fail with onConnectionFailed, and the sender opens the channel again.
// The messages waiting in a sender, from sendMessage until they are sent or failed, hold at most
// kMaxHeldBytes: a PC that sends requests but reads no answers cannot make them pile up. A
// message over the bound is refused at once and fails with onConnectionFailed, as if the PC were
// gone; the first refusal of a burst is traced as an Error, and the burst's end, once the waiting
// bytes have fallen to half the bound, as a Warning with the number refused. A PC that reads
// nothing at all loses the connection by the send time-out anyway; one that reads slowly keeps
// it and loses only the answers beyond the bound.
// Thread: its context's (sendMessage from any thread). Owned by its context.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDS/CSpdSender.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class FwThread;
class FwState;

namespace SPDS {

class CSpdCommunicationChannelContext;
class CSpdSendJob;
class CSpdCommunicationChannelSender_ROOT;
class CSpdCommunicationChannelSender_started;
class CSpdCommunicationChannelSender_disconnected;
class CSpdCommunicationChannelSender_connected;
class CSpdCommunicationChannelSender_sending;
class CSpdCommunicationChannelSender_sendingData;
class CSpdCommunicationChannelSender_disconnecting;

class CSpdCommunicationChannelSender : public FwReactive, public CSpdSender {
public:
    static constexpr std::int32_t kSendTimeoutMs = 10000;
    // The bytes that messages waiting to be sent may hold together. A message is let through
    // above it when nothing waits, so that the longest message can always go.
    static constexpr std::size_t kMaxHeldBytes = 4u * 1024u * 1024u;
    // What one waiting message holds besides its bytes (its job, event and frame headers).
    static constexpr std::size_t kHeldBytesPerMessage = 128;

    // The context is borrowed and must outlive the sender. The statechart starts with
    // startBehavior, which opens the channel.
    CSpdCommunicationChannelSender(CSpdCommunicationChannelContext& context, FwThread* thread);
    // Drops the queued messages without telling their users.
    ~CSpdCommunicationChannelSender() override;

    void sendMessage(std::uint8_t type, std::string data, const std::shared_ptr<SPDI::IProtokollCB>& callback) override;
    // The body stays a block of its own in the send job, whose frames are cut from both parts.
    void sendMessageWithBody(std::uint8_t type, std::string data, BTI::CByteBlock body,
                             const std::shared_ptr<SPDI::IProtokollCB>& callback) override;

    // Triggers from the context, on its thread.
    void onCommunicationChannelConnected();
    void onCommunicationChannelDisconnected();
    // The count is not used: a channel completes a send whole or ends the connection.
    void onCommunicationChannelSent(std::int32_t count);

    // The bytes held by the messages waiting now (any thread; for tests and diagnostics).
    std::size_t getHeldBytes() const { return m_heldBytes.load(); }
    // The messages refused for the bound since the sender started (any thread).
    std::uint64_t getRefusedCount() const { return m_refusedCount.load(); }

private:
    friend class CSpdCommunicationChannelSender_started;
    friend class CSpdCommunicationChannelSender_disconnected;
    friend class CSpdCommunicationChannelSender_connected;
    friend class CSpdCommunicationChannelSender_sending;
    friend class CSpdCommunicationChannelSender_sendingData;
    friend class CSpdCommunicationChannelSender_disconnecting;

    void trigger(std::int32_t id, std::int32_t count);
    // The job carried by the current send event; null when it stood for a refused message,
    // which has been failed.
    std::unique_ptr<CSpdSendJob> takeEventJob();
    // The job's bytes stop counting against the bound and its callback hears how it ended.
    void finishJob(std::unique_ptr<CSpdSendJob> job, bool sent);
    // The first queued job becomes the current one, from its first frame.
    void startNextJob();
    // The current job and then every queued one hear onConnectionFailed and are deleted.
    void failAllJobs();

    std::int32_t onStarted(std::int32_t eventId);
    void enterDisconnected();
    std::int32_t onDisconnected(std::int32_t eventId);
    std::int32_t onConnected(std::int32_t eventId);
    std::int32_t onSending(std::int32_t eventId);
    void enterSendingData();
    void exitSendingData();
    std::int32_t onSendingData(std::int32_t eventId);
    void enterDisconnecting();
    std::int32_t onDisconnecting(std::int32_t eventId);

    CSpdCommunicationChannelContext& m_context;
    std::atomic<std::size_t> m_heldBytes{0};
    // Refusals: all of them (counted on the sender's thread, read on any), and those of the burst
    // under way (none when 0).
    std::atomic<std::uint64_t> m_refusedCount{0};
    std::uint64_t m_refusedInBurst = 0;
    std::unique_ptr<CSpdSendJob> m_current;
    std::deque<std::unique_ptr<CSpdSendJob>> m_queue;
    std::unique_ptr<CSpdCommunicationChannelSender_ROOT> m_root;
    std::unique_ptr<CSpdCommunicationChannelSender_started> m_started;
    std::unique_ptr<CSpdCommunicationChannelSender_disconnected> m_disconnected;
    std::unique_ptr<CSpdCommunicationChannelSender_connected> m_connected;
    std::unique_ptr<CSpdCommunicationChannelSender_sending> m_sending;
    std::unique_ptr<CSpdCommunicationChannelSender_sendingData> m_sendingData;
    std::unique_ptr<CSpdCommunicationChannelSender_disconnecting> m_disconnecting;
};

} // namespace SPDS
