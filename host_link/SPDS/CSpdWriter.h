#pragma once
// The writer of outgoing messages of one port of the serial protocol: each flushed message goes
// to the context's frame sender. The last release of the writer flushes, so a message leaves
// when its writer is dropped; a writer that got nothing sends nothing. Thread: the
// port user's, one at a time. Handed out by CProtokollPort::createWriter as a counted pointer.
#include "host_link/SPDS/CMessageBufferWriter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdSender;

class CSpdWriter : public CMessageBufferWriter {
public:
    // The sender is shared with the port; the callback is borrowed and must outlive the writer.
    CSpdWriter(std::uint8_t type, std::shared_ptr<CSpdSender> sender, SPDI::IProtokollCB* callback);
    ~CSpdWriter() override;

private:
    void sendMessage(std::string& bytes) override;

    std::uint8_t m_type;
    std::shared_ptr<CSpdSender> m_sender;
    SPDI::IProtokollCB* m_callback;
};

} // namespace SPDS
