#pragma once
// One open port of the serial protocol on a channel context: its user writes messages through
// writers that hand them to the context's frame sender, and the context's frame receiver adds the
// frames of the port's type, which the port joins into messages and queues for the user.
// A message under assembly is bounded (kMaxMessageSize, and kMaxAssembledBytes for all ports
// together) and is dropped when the connection ends, so that nothing the PC sends can grow
// without end or mix with the next connection's messages.
// A port still open when its manager goes is cut off the link (cutOff): its writers, also those
// its user still holds, drop what they flush; the user deletes the port later.
// Thread: frames come on the receiver's thread; writers and the queue are used on the user's
// threads; the message under assembly and the queue are under the port's lock, and the user is
// called outside it. Created by its context (CSpdContext::createPort); owned by the port's user.
#include "host_link/SPDI/IProtokollPort.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdPortSender;
class CSpdReader;
class CSpdSender;

class CProtokollPort : public SPDI::IProtokollPort {
public:
    // The longest message the port joins from frames; a longer one is dropped. The largest message
    // a PC sends is a design file stored on a device: as large as the internal drive's 4 MiB of
    // user space, with its request's names and design information (at most 64 KiB) around it.
    // While the buffer grows, it and its successor hold at most twice this, well inside the
    // machine's heap (OSSI::kMemoryLimit) also with several ports assembling at once.
    static constexpr std::size_t kMaxMessageSize = 4u * 1024u * 1024u + 128u * 1024u;
    // The bytes of the messages under assembly on all ports of the process together: a PC that
    // starts long messages on many ports at once cannot hold more. A frame that would pass it
    // drops its message as a too long one would be.
    static constexpr std::size_t kMaxAssembledBytes = 2 * kMaxMessageSize;

    // The bytes under assembly on all ports now (for tests).
    static std::size_t getAssembledBytes();

    // The callback (not null) and the sender are borrowed and must outlive the port.
    CProtokollPort(std::uint8_t type, SPDI::IProtokollCB* callback, CSpdSender& sender);
    ~CProtokollPort() override;

    MMU::CGenericRcPtr<BTI::ITypedWriter> createWriter() override;
    std::unique_ptr<BTI::ITypedReader> getNextMessage() override;

    // One frame's payload of the port's type: appended to the message under assembly, or the
    // start of a new one; on the last frame the message is queued and the user hears onReceived.
    // A message that would grow beyond kMaxMessageSize, or all messages under assembly beyond
    // kMaxAssembledBytes, is traced as an Error and dropped together with its further frames up to
    // its last; the link stays up. Receiver's thread.
    void addFrame(bool lastFrame, const void* payload, std::size_t length);
    // Forgets the message under assembly: its connection has ended. Receiver's thread.
    void dropMessageUnderAssembly();
    // Cuts the port and its writers off the sender: what they flush from now on is dropped.
    // Any thread; the sender may go once this returns.
    void cutOff();

private:
    // Drops the message under assembly and its bytes from the shared count; under m_mutex.
    void releaseAssembly();

    std::mutex m_mutex;
    std::unique_ptr<CSpdReader> m_assembly;
    // The frames of a message that was too long are skipped up to its last frame.
    bool m_skipping = false;
    std::deque<std::unique_ptr<CSpdReader>> m_messages;
    std::shared_ptr<CSpdPortSender> m_sender;
};

} // namespace SPDS
