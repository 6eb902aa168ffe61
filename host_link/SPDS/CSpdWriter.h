#pragma once
// The writer of outgoing messages of one port of the serial protocol: each flushed message goes
// to the context's frame sender. The last release of the writer flushes, so a message leaves
// when its writer is dropped; a writer that got nothing sends nothing. Thread: the
// port user's, one at a time. Handed out by CProtokollPort::createWriter as a counted pointer.
#include "host_link/SPDS/CMessageBufferWriter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SPDS {

class CSpdCallbackGate;
class CSpdSender;

class CSpdWriter : public CMessageBufferWriter {
public:
    // The sender and the callback's gate are shared with the port.
    CSpdWriter(std::uint8_t type, std::shared_ptr<CSpdSender> sender, std::shared_ptr<CSpdCallbackGate> callback);
    ~CSpdWriter() override;

private:
    void sendMessage(std::string& bytes) override;
    void sendMessageWithBody(std::string& bytes, BTI::CByteBlock& body) override;

    std::uint8_t m_type;
    std::shared_ptr<CSpdSender> m_sender;
    std::shared_ptr<CSpdCallbackGate> m_callback;
};

} // namespace SPDS
