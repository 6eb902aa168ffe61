#include "messaging/MSBI/CMsg.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSBI {

CMsg::~CMsg()
{
    TCSI_ASSERT(m_refCount == 0);
}

void CMsg::addRef() const
{
    OSSI::interlockedIncrement(&m_refCount);
}

void CMsg::release() const
{
    const std::int32_t count = OSSI::interlockedDecrement(&m_refCount);
    TCSI_ASSERT(count >= 0);
    if (count == 0) {
        free();
    }
}

void CMsg::free() const
{
    delete this;
}

} // namespace MSBI
