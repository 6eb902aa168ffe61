#pragma once
// The frame receiver of one channel context: while connected it keeps exactly one receive
// pending, a frame header and then its payload, and hands each payload to the port of the frame's
// type. A short header, a payload length of 0 or one beyond the type's frame limit is a
// transmission error: the frame is dropped and the next header is read. Frames of a type without
// a port are dropped silently. When the connection ends, every port drops its message under
// assembly and hears onConnectionLost. Thread: its context's. Owned by its context.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDS/CSpdReceiver.h"
#include "host_link/SPDS/SpdFrame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class FwThread;
class FwState;

namespace SPDS {

class CSpdCommunicationChannelContext;
class CSpdCommunicationChannelReceiver_ROOT;
class CSpdCommunicationChannelReceiver_started;
class CSpdCommunicationChannelReceiver_disconnected;
class CSpdCommunicationChannelReceiver_connected;
class CSpdCommunicationChannelReceiver_receiveHeader;
class CSpdCommunicationChannelReceiver_receiveData;

class CSpdCommunicationChannelReceiver : public FwReactive, public CSpdReceiver {
public:
    // The context is borrowed and must outlive the receiver.
    CSpdCommunicationChannelReceiver(CSpdCommunicationChannelContext& context, FwThread* thread);
    ~CSpdCommunicationChannelReceiver() override;

    // Triggers from the context, on its thread.
    void onCommunicationChannelConnected();
    void onCommunicationChannelDisconnected();
    void onCommunicationChannelReceived(std::int32_t count);

private:
    friend class CSpdCommunicationChannelReceiver_started;
    friend class CSpdCommunicationChannelReceiver_disconnected;
    friend class CSpdCommunicationChannelReceiver_connected;
    friend class CSpdCommunicationChannelReceiver_receiveHeader;
    friend class CSpdCommunicationChannelReceiver_receiveData;

    void trigger(std::int32_t id, std::int32_t count);
    void goTo(FwState* target);
    // A complete header starts the receive of its payload; anything else is a transmission error.
    void processHeader(std::int32_t count);
    // The payload goes to the port of the header's type, if there is one.
    void deliverFrame();
    void tellConnectionLost();
    void reportTransmissionError(const char* what, std::uint32_t value);

    std::int32_t onStarted(std::int32_t eventId);
    std::int32_t onDisconnected(std::int32_t eventId);
    std::int32_t onConnected(std::int32_t eventId);
    void enterReceiveHeader();
    std::int32_t onReceiveHeader(std::int32_t eventId);
    std::int32_t onReceiveData(std::int32_t eventId);

    CSpdCommunicationChannelContext& m_context;
    std::array<std::uint8_t, kFrameHeaderSize> m_header{};
    // The payload awaited or received for the current header; empty when there is none (a header
    // that announces no payload is refused).
    std::string m_payload;
    std::unique_ptr<CSpdCommunicationChannelReceiver_ROOT> m_root;
    std::unique_ptr<CSpdCommunicationChannelReceiver_started> m_started;
    std::unique_ptr<CSpdCommunicationChannelReceiver_disconnected> m_disconnected;
    std::unique_ptr<CSpdCommunicationChannelReceiver_connected> m_connected;
    std::unique_ptr<CSpdCommunicationChannelReceiver_receiveHeader> m_receiveHeader;
    std::unique_ptr<CSpdCommunicationChannelReceiver_receiveData> m_receiveData;
};

} // namespace SPDS
