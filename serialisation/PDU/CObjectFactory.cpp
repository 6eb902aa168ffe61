/*
 * Looks a type name up in a table of creators and runs the one found; an unknown name gives null
 * and an error trace. CCorrectionTable passes this factory to the collection that streams its
 * pairs.
 */
#include "serialisation/PDU/CObjectFactory.h"

#include "serialisation/PDU/CCorrectionTable.h"
#include "serialisation/PDU/PduTrace.h"
#include "serialisation/SERI/IComplexType.h"

#include <algorithm>
#include <string>

namespace PDU {

CObjectFactory& CObjectFactory::instance()
{
    // Built on the first call; threads arriving meanwhile wait until the constructor, sort
    // included, has finished.
    static CObjectFactory factory;
    return factory;
}

CObjectFactory::CObjectFactory()
    : m_entries{{
          {CCorrectionTable::CKeyValuePair::kTypeName, &SERI::creatorOf<CCorrectionTable::CKeyValuePair>},
      }}
{
    // The search counts in 16 bits.
    static_assert(std::tuple_size_v<decltype(m_entries)> < 0xEFFF);
    // Entries may be listed above in any order, since they are sorted here before create can
    // search them.
    std::sort(m_entries.begin(), m_entries.end());
}

std::unique_ptr<SERI::IComplexType> CObjectFactory::create(const char* typeName)
{
    const SERI::CCreatorEntry* entry =
        SERI::CCreatorEntry::find(m_entries.data(), m_entries.data() + m_entries.size(), typeName);
    if (entry == nullptr) {
        // The machine stopped here; the name comes from a file, so it is refused instead.
        g_trace.line(TCSI::kTraceError, std::string("PDU::CObjectFactory: no class creator for class: ") +
                                            (typeName != nullptr ? typeName : ""));
        return nullptr;
    }
    return entry->create();
}

} // namespace PDU
