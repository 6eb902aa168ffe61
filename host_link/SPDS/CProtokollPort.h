#pragma once
// One open port of the serial protocol on a channel context: its user writes messages through
// writers that hand them to the context's frame sender, and the context's frame receiver adds the
// frames of the port's type, which the port joins into messages and queues for the user.
// A message under assembly is bounded (kMaxMessageSize, and kMaxAssembledBytes for all ports
// together) and is dropped when the connection ends, so that nothing the PC sends can grow
// without end or mix with the next connection's messages. The complete messages that wait for
// the user are bounded as well (kMaxQueuedBytes per port, kMaxQueuedBytesAll for all ports
// together): a PC that sends faster than the user takes loses the messages beyond the bound,
// traced once per burst, and the link stays up.
// A port still open when its manager goes is cut off the link (cutOff): its writers, also those
// its user still holds, drop what they flush; the user deletes the port later. The messages of
// the port carry its callback through a gate that the port shuts when it goes: a message still
// waiting in the sender then ends unheard, and the user may go with its port.
// Thread: frames come on the receiver's thread; writers and the queue are used on the user's
// threads; the message under assembly and the queue are under the port's lock, and the user is
// called outside it. Created by its context (CSpdContext::createPort); owned by the port's user.
#include "host_link/SPDI/IProtokollPort.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdCallbackGate;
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

    // The bytes that complete messages not yet taken by the port's user may hold, each counted
    // with kQueuedBytesPerMessage besides its buffer. The users take their messages as soon as
    // they hear of them, and apart from design files the PC sends commands and texts of at most
    // 64 KiB, so this leaves room for many; a message is let through above it when the port's
    // queue is empty, so that the longest message can always arrive.
    static constexpr std::size_t kMaxQueuedBytes = 1024u * 1024u;
    // What one waiting message holds besides its buffer (its reader and its place in the queue).
    static constexpr std::size_t kQueuedBytesPerMessage = 128;
    // The waiting messages of all ports of the process together: with some ten ports open, the
    // per-port bound alone would let each hold one longest message. This leaves room for two
    // longest messages and a port's worth of short ones. Together with the messages under
    // assembly and the answers waiting in the two contexts' senders, the link holds at most some
    // 27 000 000 bytes (more only for a moment while a buffer grows) of the machine's heap
    // (OSSI::kMemoryLimit, 44 000 000 bytes).
    static constexpr std::size_t kMaxQueuedBytesAll = 2 * kMaxMessageSize + kMaxQueuedBytes;

    // The bytes under assembly on all ports now (for tests).
    static std::size_t getAssembledBytes();
    // The bytes of the messages waiting on all ports now, counted as for the bound (for tests).
    static std::size_t getQueuedBytesAll();

    // The callback (not null) and the sender are borrowed and must outlive the port. Once the
    // port is deleted, its callback hears nothing more of its messages.
    CProtokollPort(std::uint8_t type, SPDI::IProtokollCB* callback, CSpdSender& sender);
    ~CProtokollPort() override;

    MMU::CGenericRcPtr<BTI::ITypedWriter> createWriter() override;
    std::unique_ptr<BTI::ITypedReader> getNextMessage() override;

    // One frame's payload of the port's type: appended to the message under assembly, or the
    // start of a new one; on the last frame the message is queued and the user hears onReceived.
    // A message that would grow beyond kMaxMessageSize, or all messages under assembly beyond
    // kMaxAssembledBytes, is traced as an Error and dropped together with its further frames up to
    // its last; the link stays up. A complete message that would take the waiting messages beyond
    // kMaxQueuedBytes or kMaxQueuedBytesAll is dropped unheard: the first of a burst is traced as
    // an Error, and the burst's end, once the port's waiting bytes are down to half its bound and
    // a message is taken or let through again, as a Warning with the number dropped.
    // Receiver's thread.
    void addFrame(bool lastFrame, const void* payload, std::size_t length);
    // The complete messages dropped for the bounds of waiting messages since the port opened
    // (any thread).
    std::uint64_t getRefusedCount() const { return m_refusedCount.load(); }
    // Forgets the message under assembly: its connection has ended. Receiver's thread.
    void dropMessageUnderAssembly();
    // Cuts the port and its writers off the sender: what they flush from now on is dropped.
    // Any thread; the sender may go once this returns.
    void cutOff();

private:
    // Drops the message under assembly and its bytes from the shared count; under m_mutex.
    void releaseAssembly();
    // Queues the complete message when the bounds let it in; otherwise drops it and counts it
    // into the burst, and at the burst's first refusal names the bound (refusedFor, limit) for
    // the trace. Whether it was queued; under m_mutex.
    bool queueMessage(std::unique_ptr<CSpdReader> message, const char*& refusedFor, std::size_t& limit);
    // Ends the burst of refusals when the port's waiting bytes are down to half the bound: the
    // number refused in it, 0 when no burst ended; under m_mutex.
    std::uint64_t endBurst();

    std::mutex m_mutex;
    std::unique_ptr<CSpdReader> m_assembly;
    // The frames of a message that was too long are skipped up to its last frame.
    bool m_skipping = false;
    std::deque<std::unique_ptr<CSpdReader>> m_messages;
    // The bytes m_messages holds, counted as for the bound.
    std::size_t m_queuedBytes = 0;
    // Refusals: all of them (read on any thread), and those of the burst under way (none when 0).
    std::atomic<std::uint64_t> m_refusedCount{0};
    std::uint64_t m_refusedInBurst = 0;
    std::shared_ptr<CSpdPortSender> m_sender;
    std::shared_ptr<CSpdCallbackGate> m_callbackGate;
};

} // namespace SPDS
