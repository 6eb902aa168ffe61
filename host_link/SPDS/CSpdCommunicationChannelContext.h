#pragma once
// One channel of the serial protocol: binds a communication channel to a frame sender and a
// frame receiver, turns the channel's notifications (which come on the channel's threads, or on
// the context's own when the channel serves a request at once) into events on its own thread and
// hands them on there in order of arrival. The sender opens the
// channel at once and again after every disconnection, so the context is ready for the next peer.
// Thread: the one given at construction, for the context, its sender and its receiver; build and
// delete it on that thread or after the framework has ended. Owned by the serial-protocol manager.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDS/CSpdContext.h"
#include "io/IOPI/points/ICommunicationChannelCB.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace IOPI {
class ICommunicationChannel;
}

namespace SPDS {

class CSpdCommunicationChannelContext_ROOT;
class CSpdCommunicationChannelContext_started;
class CSpdCommunicationChannelReceiver;
class CSpdCommunicationChannelSender;

class CSpdCommunicationChannelContext : public FwReactive, public IOPI::ICommunicationChannelCB, public CSpdContext {
public:
    // The channel (borrowed, not null) must take the context as its callback; the sender opens it
    // before the constructor returns.
    CSpdCommunicationChannelContext(IOPI::ICommunicationChannel* channel, std::string name, FwThread* thread);
    // Deletes the sender (pending messages are dropped unheard) and the receiver, closes the
    // channel and leaves it.
    ~CSpdCommunicationChannelContext() override;

    // The channel's receive and send; the buffers must live until the matching notification.
    virtual bool receive(void* buffer, std::uint32_t length);
    virtual bool send(const void* data, std::uint32_t length);
    // The bytes the channel holds for a receive started now: one of at most these completes at
    // once (see IOPI::ICommunicationChannel::getReadyBytes).
    std::uint32_t getReadyBytes();
    // The most bytes of frames that one send may carry (see
    // IOPI::ICommunicationChannel::getSendBatchBytes); 0: one frame per send.
    std::uint32_t getSendBatchBytes();
    // Sending events to the context stays as the framework has it, beside the channel's send.
    using FwReactive::send;
    // The channel's open and close.
    bool enable();
    bool disable();

    const std::string& getName() const { return m_name; }

    // IOPI::ICommunicationChannelCB: each queues its event to the context. Any thread.
    void onConnected() override;
    void onDisconnected() override;
    void onReceived(int count) override;
    void onSent(int count) override;
    void onTransmissionError() override;

private:
    friend class CSpdCommunicationChannelContext_started;

    std::int32_t onStarted(std::int32_t eventId);
    void post(FwEvent* event);

    IOPI::ICommunicationChannel* m_channel;
    std::string m_name;
    std::unique_ptr<CSpdCommunicationChannelContext_ROOT> m_root;
    std::unique_ptr<CSpdCommunicationChannelContext_started> m_started;
    std::unique_ptr<CSpdCommunicationChannelReceiver> m_receiver;
    std::unique_ptr<CSpdCommunicationChannelSender> m_sender;
    // Set while the destructor closes the channel: its notification then goes nowhere.
    std::atomic<bool> m_destroying{false};
};

} // namespace SPDS
