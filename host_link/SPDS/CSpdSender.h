#pragma once
// What a port of the serial protocol needs of the frame sender of its context: a finished
// message handed over for sending. Implemented by CSpdCommunicationChannelSender.
#include <cstdint>
#include <memory>
#include <string>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdSender {
public:
    virtual ~CSpdSender() = default;

    // Sends the message as frames of the type; the message's bytes are taken over (a caller that
    // keeps its own moves a copy in), so a long message is not copied on its way to the frames.
    // The callback (not null), kept with the message, later hears onSent or onConnectionFailed on
    // the sender's thread. Any thread.
    virtual void sendMessage(std::uint8_t type, std::string data,
                             const std::shared_ptr<SPDI::IProtokollCB>& callback) = 0;

protected:
    CSpdSender() = default;
    CSpdSender(const CSpdSender&) = default;
    CSpdSender& operator=(const CSpdSender&) = default;
};

} // namespace SPDS
