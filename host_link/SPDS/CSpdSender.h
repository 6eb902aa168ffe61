#pragma once
// What a port of the serial protocol needs of the frame sender of its context: a finished
// message handed over for sending. Implemented by CSpdCommunicationChannelSender.
#include "framework/BTI/CByteBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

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
    // The same for a message of two parts taken over: the data, then the body (a block that the
    // message's writer took whole, such as a file's bytes). By default the body is joined to the
    // data.
    virtual void sendMessageWithBody(std::uint8_t type, std::string data, BTI::CByteBlock body,
                                     const std::shared_ptr<SPDI::IProtokollCB>& callback);

protected:
    CSpdSender() = default;
    CSpdSender(const CSpdSender&) = default;
    CSpdSender& operator=(const CSpdSender&) = default;
};

inline void CSpdSender::sendMessageWithBody(std::uint8_t type, std::string data, BTI::CByteBlock body,
                                            const std::shared_ptr<SPDI::IProtokollCB>& callback)
{
    data.append(body.data(), body.size());
    body.clear();
    sendMessage(type, std::move(data), callback);
}

} // namespace SPDS
