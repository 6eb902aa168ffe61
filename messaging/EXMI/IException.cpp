/*
 * Implements the intrusive reference count: it starts at 0, and the object deletes itself from
 * within release.
 */
#include "messaging/EXMI/IException.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

IException::IException(std::int32_t code, std::string info, std::int32_t severity)
    : m_code(code), m_info(std::move(info)), m_severity(severity)
{
}

IException::~IException()
{
    TCSI_ASSERT(m_refCount == 0);
}

void IException::addRef()
{
    OSSI::incrementCounter(&m_refCount);
}

void IException::release()
{
    // Tests the value the decrement returned; reading m_refCount again could see another holder's
    // change.
    if (OSSI::decrementCounter(&m_refCount) == 0) {
        delete this;
    }
}

} // namespace EXMI
