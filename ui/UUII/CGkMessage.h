#pragma once
// A pending kit message in the UI thread's list: a node of a doubly linked list whose back link
// is the address of the previous node's next field, so that a node unlinks itself without
// knowing its list. Purging a message only marks its node invalid; the node stays in the list
// until the loop takes its event and then drops it. Nodes come from the pool "CGkMessage" of
// 500 blocks (an empty pool serves from the heap).
// Thread: the UI thread only; nothing is locked.
#include "gui_kit/core/GkMessage.h"

#include <cstddef>
#include <cstdint>

namespace MMU {
class CUntypedMemPool;
}

namespace UUII {

class CGkMessage {
public:
    // An allocation of another size than the node's is a fatal error.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    static MMU::CUntypedMemPool& getPool();
    static constexpr std::uint32_t kPoolSize = 500;

    // A sentinel: unlinked, invalid, an empty message.
    CGkMessage() = default;
    // A valid node holding a copy of the message; a null message is a fatal error.
    explicit CGkMessage(const GkMessage* message);
    // Unlinks the node when it is linked.
    ~CGkMessage();

    CGkMessage(const CGkMessage&) = delete;
    CGkMessage& operator=(const CGkMessage&) = delete;

    // Links the node in front of the given one (which must be linked, or be a list's tail).
    void insertBefore(CGkMessage* node);
    // Takes the node out of its list; an unlinked node is left as it is.
    void unlink();
    bool isLinked() const { return m_prevLink != nullptr; }

    // Makes an empty list of the two sentinels: head's next is the tail, tail's back link is the
    // address of head's next.
    static void makeEmptyList(CGkMessage& head, CGkMessage& tail);

    CGkMessage* m_next = nullptr;
    CGkMessage** m_prevLink = nullptr;
    bool m_valid = false;
    GkMessage m_message;
};

} // namespace UUII
