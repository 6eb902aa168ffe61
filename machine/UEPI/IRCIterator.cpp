#include "machine/UEPI/IRCIterator.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UEPI {

void IRCIterator::release()
{
    TCSI_ASSERT_AT(m_refCount >= 1, 43);
    if (--m_refCount == 0) {
        destroySelf();
    }
}

} // namespace UEPI
