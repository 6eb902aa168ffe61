/*
 * Hands out the owner's thread, asserting first that one is assigned.
 */
#include "framework/THMI/IThreadOwner.h"

#include "messaging/TCSI/assertionFailed.h"

namespace THMI {

FwThread* IThreadOwner::getThread() const
{
    TCSI_ASSERT_AT(m_thread != nullptr, 42);
    return m_thread;
}

} // namespace THMI
