#pragma once
// The frame receiver of one channel context: while connected it keeps exactly one receive
// pending, a frame header (its first byte, then the rest; whole when the channel holds it
// already) and then its payload, and hands each
// payload to the port of the frame's type. A short header or a payload length of 0 is a
// transmission error: the frame is dropped and the next header is read. Frames of a type without
// a port are dropped silently. The stream has no mark to find the next frame by, so a header whose
// length is beyond the type's frame limit, and a frame not complete within kFrameTimeoutMs of its
// first byte, close the connection with an Error trace; an idle connection between frames stays
// open. When the connection ends, every port drops its message under assembly and hears
// onConnectionLost. Thread: its context's. Owned by its context.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDS/CSpdReceiver.h"
#include "host_link/SPDS/SpdFrame.h"

#include <array>
#include <cstdint>
#include <memory>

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
class CSpdCommunicationChannelReceiver_disconnecting;

class CSpdCommunicationChannelReceiver : public FwReactive, public CSpdReceiver {
public:
    // From a frame's first byte to its last: a PC that stops inside a frame holds the link no
    // longer than this.
    static constexpr std::int32_t kFrameTimeoutMs = 10000;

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
    friend class CSpdCommunicationChannelReceiver_disconnecting;

    void trigger(std::int32_t id, std::int32_t count);
    // A complete header starts the receive of its payload and answers true; a short one or one
    // without payload is a transmission error. False for a header that cannot be valid: the
    // connection is to be closed.
    bool processHeader(std::int32_t count);
    // The payload goes to the port of the header's type, if there is one.
    void deliverFrame();
    void tellConnectionLost();
    void reportTransmissionError(const char* what, std::uint32_t value);
    void traceError(const char* what, std::uint32_t value, const char* more);
    // The frame's first byte has come: its time runs. And the frame is over, whole or not.
    void beginFrame();
    void endFrame();

    std::int32_t onStarted(std::int32_t eventId);
    std::int32_t onDisconnected(std::int32_t eventId);
    std::int32_t onConnected(std::int32_t eventId);
    void enterReceiveHeader();
    std::int32_t onReceiveHeader(std::int32_t eventId);
    std::int32_t onReceiveData(std::int32_t eventId);
    void enterDisconnecting();
    std::int32_t onDisconnecting(std::int32_t eventId);

    CSpdCommunicationChannelContext& m_context;
    std::array<std::uint8_t, kFrameHeaderSize> m_header{};
    // Whether the frame's time-out is set: its header's first byte has come, or its payload is
    // awaited and was not all there.
    bool m_frameBegun = false;
    // Whether the header was asked for whole, as the channel held it already.
    bool m_headerWhole = false;
    // The payload awaited or received for the current header, in a buffer of the longest frame
    // that is used for every frame; its length is 0 when there is none (a header that announces
    // no payload is refused).
    std::array<char, kMaxCarrierFrameSize> m_payload{};
    std::uint32_t m_payloadLength = 0;
    std::unique_ptr<CSpdCommunicationChannelReceiver_ROOT> m_root;
    std::unique_ptr<CSpdCommunicationChannelReceiver_started> m_started;
    std::unique_ptr<CSpdCommunicationChannelReceiver_disconnected> m_disconnected;
    std::unique_ptr<CSpdCommunicationChannelReceiver_connected> m_connected;
    std::unique_ptr<CSpdCommunicationChannelReceiver_receiveHeader> m_receiveHeader;
    std::unique_ptr<CSpdCommunicationChannelReceiver_receiveData> m_receiveData;
    std::unique_ptr<CSpdCommunicationChannelReceiver_disconnecting> m_disconnecting;
};

} // namespace SPDS
