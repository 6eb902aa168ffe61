#include "framework/MMU/CGenericRcPtrBase.h"

#include "framework/MMU/CCountHolder.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MMU {

CGenericRcPtrBase::CGenericRcPtrBase() : m_countHolder(new CCountHolder) {}

CGenericRcPtrBase::CGenericRcPtrBase(void* object) : m_countHolder(new CCountHolder(object))
{
    addRefStep();
}

CGenericRcPtrBase::CGenericRcPtrBase(const CGenericRcPtrBase& other) : m_countHolder(holderFor(other))
{
    addRefStep();
}

// Empty pointers never share a holder: an empty holder carries no count.
CCountHolder* CGenericRcPtrBase::holderFor(const CGenericRcPtrBase& other)
{
    if (other.m_countHolder == nullptr || other.m_countHolder->getObject() == nullptr) {
        return new CCountHolder;
    }
    return other.m_countHolder;
}

bool CGenericRcPtrBase::isNull() const
{
    return object() == nullptr;
}

std::uint16_t CGenericRcPtrBase::getRefCount() const
{
    return m_countHolder == nullptr ? 0 : m_countHolder->getRefCount();
}

void* CGenericRcPtrBase::object() const
{
    return m_countHolder == nullptr ? nullptr : m_countHolder->getObject();
}

void CGenericRcPtrBase::addRefStep()
{
    if (m_countHolder->getObject() == nullptr) {
        return;
    }
    // A count that wraps to 0 after 65535 references ends up here as well.
    const std::uint16_t count = m_countHolder->addRef();
    TCSI_ASSERT_AT(count > 0, 81);
}

void* CGenericRcPtrBase::dropHolder(CCountHolder* holder)
{
    if (holder == nullptr || !holder->releaseRef()) {
        return nullptr;
    }
    void* object = holder->getObject();
    delete holder;
    return object;
}

void* CGenericRcPtrBase::releaseStep()
{
    CCountHolder* holder = m_countHolder;
    m_countHolder = nullptr;
    return dropHolder(holder);
}

void* CGenericRcPtrBase::replaceHolder(CCountHolder* holder)
{
    CCountHolder* old = m_countHolder;
    m_countHolder = holder;
    addRefStep();
    return dropHolder(old);
}

void* CGenericRcPtrBase::assign(const CGenericRcPtrBase& other)
{
    if (&other == this || object() == other.object()) {
        return nullptr;
    }
    return replaceHolder(holderFor(other));
}

void* CGenericRcPtrBase::assign(void* object)
{
    if (object == this->object()) {
        return nullptr;
    }
    return replaceHolder(new CCountHolder(object));
}

} // namespace MMU

// NOTE 1: The machine dropped the old reference first and then took the new one. When the
// pointer held the last reference to an object that owns the source (p = p->next), dropping it
// deleted the source before it was read. Taking the new reference first makes that safe.
