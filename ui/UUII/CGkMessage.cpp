/*
 * Links and unlinks pending messages between two sentinels, so an empty list needs no special
 * case; the nodes' memory comes from one pool.
 */
#include "ui/UUII/CGkMessage.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UUII {

namespace {
MMU::CUntypedMemPool g_gkMessagePool(CGkMessage::kPoolSize, sizeof(CGkMessage), "CGkMessage");
} // namespace

void* CGkMessage::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CGkMessage), 32);
    return g_gkMessagePool.allocate();
}

void CGkMessage::operator delete(void* block)
{
    g_gkMessagePool.deallocate(block);
}

MMU::CUntypedMemPool& CGkMessage::getPool()
{
    return g_gkMessagePool;
}

CGkMessage::CGkMessage(const GkMessage* message) : m_valid(true)
{
    TCSI_ASSERT_AT(message != nullptr, 47);
    m_message = *message;
}

CGkMessage::~CGkMessage()
{
    unlink();
}

void CGkMessage::insertBefore(CGkMessage* node)
{
    m_next = node;
    // Read before it is redirected below: with head, A and tail, inserting B before the tail
    // changes A's next; in an empty list it changes the head's.
    m_prevLink = node->m_prevLink;
    *m_prevLink = this;
    node->m_prevLink = &m_next;
}

void CGkMessage::unlink()
{
    if (m_prevLink == nullptr) {
        return;
    }
    *m_prevLink = m_next;
    if (m_next != nullptr) {
        m_next->m_prevLink = m_prevLink;
    }
    // Cleared so that the destructor, coming after an explicit unlink, returns at once instead of
    // writing through a stale link.
    m_next = nullptr;
    m_prevLink = nullptr;
}

void CGkMessage::makeEmptyList(CGkMessage& head, CGkMessage& tail)
{
    head.m_next = &tail;
    head.m_prevLink = nullptr;
    tail.m_next = nullptr;
    tail.m_prevLink = &head.m_next;
}

} // namespace UUII
