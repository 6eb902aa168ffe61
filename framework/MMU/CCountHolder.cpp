#include "framework/MMU/CCountHolder.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"

#include <new>

namespace MMU {

namespace {
constexpr std::uint32_t kHolderCount = 5000;
} // namespace

CUntypedMemPool& CCountHolder::pool()
{
    // Never destroyed: pointers held by static objects release their holders while the process
    // exits, after a pool with static storage would be gone.
    alignas(CUntypedMemPool) static unsigned char storage[sizeof(CUntypedMemPool)];
    static CUntypedMemPool* holders = new (storage) CUntypedMemPool(kHolderCount, sizeof(CCountHolder), "CCountHolder");
    return *holders;
}

void* CCountHolder::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CCountHolder), 61);
    return pool().allocate();
}

void CCountHolder::operator delete(void* block)
{
    pool().deallocate(block);
}

std::uint16_t CCountHolder::addRef()
{
    return OSSI::incrementCounter(&m_refCount);
}

bool CCountHolder::releaseRef()
{
    if (m_object == nullptr) {
        TCSI_ASSERT_AT(m_refCount == 0, 71);
        return true;
    }
    const std::uint16_t count = OSSI::decrementCounter(&m_refCount);
    // The count wrapped below 0: more releases than references.
    TCSI_ASSERT(count != 0xFFFF);
    return count == 0;
}

} // namespace MMU
