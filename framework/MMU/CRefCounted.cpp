#include "framework/MMU/CRefCounted.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MMU {

CRefCounted::~CRefCounted()
{
    // Holders would be left with a dangling pointer.
    TCSI_ASSERT(m_refCount == 0);
}

void CRefCounted::addRef() const
{
    // 0 after an increment: the count wrapped, and the next release would dispose of an object
    // that 65536 holders still use.
    const std::uint16_t count = OSSI::incrementCounter(&m_refCount);
    TCSI_ASSERT(count != 0);
}

void CRefCounted::release() const
{
    const std::uint16_t count = OSSI::decrementCounter(&m_refCount);
    TCSI_ASSERT(count != 0xFFFF);
    if (count == 0) {
        dispose();
    }
}

void CRefCounted::dispose() const
{
    delete this;
}

} // namespace MMU
