/*
 * Pairs a type name with a creator function and finds names in a sorted array. All three orderings
 * use strcmp, so a table sorted entry against entry can be searched entry against name.
 */
#include "serialisation/SERI/CCreatorEntry.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IComplexType.h"

#include <algorithm>
#include <cstring>

namespace SERI {

CCreatorEntry::CCreatorEntry(const char* typeName, ComplexTypeCreator creator)
    : m_typeName(typeName), m_creator(creator)
{
    TCSI_ASSERT(typeName != nullptr && creator != nullptr);
}

std::unique_ptr<IComplexType> CCreatorEntry::create() const
{
    return m_creator();
}

bool operator<(const CCreatorEntry& a, const CCreatorEntry& b)
{
    return std::strcmp(a.m_typeName, b.m_typeName) < 0;
}

bool operator<(const CCreatorEntry& entry, const char* name)
{
    return std::strcmp(entry.m_typeName, name) < 0;
}

bool operator<(const char* name, const CCreatorEntry& entry)
{
    return std::strcmp(name, entry.m_typeName) < 0;
}

const CCreatorEntry* CCreatorEntry::find(const CCreatorEntry* begin, const CCreatorEntry* end, const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    const CCreatorEntry* found = std::lower_bound(begin, end, name);
    // The bound is the first entry not less than the name, which may be a different one: with "A"
    // and "C", searching "B" stops at "C", and "B" < "C" gives null.
    return found != end && !(name < *found) ? found : nullptr;
}

} // namespace SERI
