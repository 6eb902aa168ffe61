/*
 * Registering overwrites a slot in a fixed array of function pointers, and creating copies the
 * pointer out before calling it.
 */
#include "messaging/MSGI/CArchiveCreatorRegistry.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IArchiveAccess.h"

namespace MSGI {

CArchiveCreatorRegistry& CArchiveCreatorRegistry::getInstance()
{
    static CArchiveCreatorRegistry registry;
    return registry;
}

void CArchiveCreatorRegistry::registerCreator(std::int32_t index, Creator creator)
{
    TCSI_ASSERT(index >= 0 && index < kSlots);
    std::lock_guard lock(m_mutex);
    // A null creator empties the slot again.
    m_creators[static_cast<std::size_t>(index)] = creator;
}

std::unique_ptr<FSAI::IArchiveAccess> CArchiveCreatorRegistry::createArchive(std::int32_t index,
                                                                             const std::string& name) const
{
    if (index < 0 || index >= kSlots) {
        return nullptr;
    }
    Creator creator = nullptr;
    {
        // Held only for the copy: the creator runs unlocked, so it may call this registry itself
        // without deadlocking on the non-recursive mutex.
        std::lock_guard lock(m_mutex);
        creator = m_creators[static_cast<std::size_t>(index)];
    }
    return creator != nullptr ? creator(name) : nullptr;
}

} // namespace MSGI
