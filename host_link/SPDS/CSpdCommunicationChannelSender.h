#pragma once
// The frame sender of one channel context: takes whole messages from the ports' writers, queues
// them and sends them as frames, one message and one frame at a time; the next frame goes only
// after the channel reported the previous one sent. A frame not reported sent within
// kSendTimeoutMs closes the channel. When the connection ends, the message in flight and then
// every queued one fail with onConnectionFailed, and the sender opens the channel again.
// Thread: its context's (sendMessage from any thread). Owned by its context.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDS/CSpdSender.h"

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

    // The context is borrowed and must outlive the sender. The statechart starts with
    // startBehavior, which opens the channel.
    CSpdCommunicationChannelSender(CSpdCommunicationChannelContext& context, FwThread* thread);
    // Drops the queued messages without telling their users.
    ~CSpdCommunicationChannelSender() override;

    void sendMessage(std::uint8_t type, std::string_view data, SPDI::IProtokollCB* callback) override;

    // Triggers from the context, on its thread.
    void onCommunicationChannelConnected();
    void onCommunicationChannelDisconnected();
    // The count is not used: a channel completes a send whole or ends the connection.
    void onCommunicationChannelSent(std::int32_t count);

private:
    friend class CSpdCommunicationChannelSender_started;
    friend class CSpdCommunicationChannelSender_disconnected;
    friend class CSpdCommunicationChannelSender_connected;
    friend class CSpdCommunicationChannelSender_sending;
    friend class CSpdCommunicationChannelSender_sendingData;
    friend class CSpdCommunicationChannelSender_disconnecting;

    void trigger(std::int32_t id, std::int32_t count);
    void goTo(FwState* target);
    // The job carried by the current send event.
    std::unique_ptr<CSpdSendJob> takeEventJob();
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
