/*
 * Counts an object's holders and destroys it when release takes the count from 1 to 0.
 */
#include "ui/UIF/IUIFReferenceCounted.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UIF {

IUIFReferenceCounted::~IUIFReferenceCounted()
{
    TCSI_ASSERT_AT(m_count == 0, 32);
}

void IUIFReferenceCounted::addRef()
{
    ++m_count;
}

void IUIFReferenceCounted::release()
{
    TCSI_ASSERT_AT(m_count >= 1, 57);
    --m_count;
    if (m_count == 0) {
        // The object may be gone after this call, so no member may be used.
        destroySelf();
    }
}

void IUIFReferenceCounted::destroySelf()
{
    TCSI_ASSERT_AT(m_count == 0, 44);
    delete this;
}

} // namespace UIF
