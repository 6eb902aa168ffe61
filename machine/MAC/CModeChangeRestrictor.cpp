/*
 * Reads and writes a map from a run mode to the run modes that may follow it. load() starts the
 * reading, serialize() hands the map to the context, and create() supplies the entry objects while
 * it is filled.
 */
#include "machine/MAC/CModeChangeRestrictor.h"

#include "machine/MAC/MacTrace.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>
#include <string>

namespace MAC {

void CModeChangeRestrictor::CWhiteListEntry::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleCollection<std::vector<std::uint16_t>> toModes("ToModes", &m_toModes);
    context.addCollection(toModes);
}

void CModeChangeRestrictor::serialize(SERI::ISerContext& context)
{
    // Passing this as the factory makes the map get its values from create().
    SERI::CComplexMap<WhiteMap> map("WhiteMap", &m_whiteMap, this);
    context.addCollection(map);
}

std::unique_ptr<SERI::IComplexType> CModeChangeRestrictor::create(const char* typeName)
{
    // The null test must come first, since strcmp() needs a valid string.
    if (typeName != nullptr && std::strcmp(typeName, CWhiteListEntry::kClassName) == 0) {
        return std::make_unique<CWhiteListEntry>();
    }
    g_trace.line(TCSI::kTraceError, std::string("ModeChangeWhiteList: an entry holds the unknown class ") +
                                        (typeName != nullptr ? typeName : "(none)"));
    return nullptr;
}

bool CModeChangeRestrictor::load(PLAI::IPersistenceMGR* persistence)
{
    // Both cases return before the map is touched, so an earlier list survives.
    if (persistence == nullptr || !persistence->hasClass(kClassName)) {
        return false;
    }
    if (persistence->loadObject(*this, kClassName)) {
        return true;
    }
    // A list read halfway is no list.
    m_whiteMap.clear();
    return false;
}

bool CModeChangeRestrictor::isAllowed(std::int32_t, std::int32_t) const
{
    return true;
}

} // namespace MAC
