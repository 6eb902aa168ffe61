#include "io/VFM/CKeyCodeMap.h"

#include "io/VFM/CKeyCodeMapEntry.h"
#include "io/VFM/VfmTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace VFM {

namespace {

// The process's map and the flag under which it is created once; deleteInstance resets both.
struct Instance {
    std::optional<std::once_flag> once{std::in_place};
    std::unique_ptr<CKeyCodeMap> map;
};

Instance& instance()
{
    static Instance holder;
    return holder;
}

void traceWarning(const std::string& text)
{
    g_trace.line(TCSI::kTraceWarning, text);
}

std::unique_ptr<CKeyCodeMap> build(const CKeyCodeMap::Loader& loader)
{
    auto map = std::make_unique<CKeyCodeMap>();
    if (!loader(*map)) {
        // A stored map that does not read whole is refused whole (see NOTE 1).
        traceWarning(std::string("the key-code map \"") + CKeyCodeMap::kTypeName + "\" could not be loaded");
        map = std::make_unique<CKeyCodeMap>();
    }
    map->sortEntries();
    if (map->getEntryCount() == 0) {
        traceWarning("the key-code map is empty: no key triggers a virtual function");
    }
    return map;
}

} // namespace

CKeyCodeMap& CKeyCodeMap::getInstance()
{
    Instance& holder = instance();
    std::call_once(*holder.once, [&holder] { holder.map = build(&CKeyCodeMap::loadFromStore); });
    return *holder.map;
}

CKeyCodeMap& CKeyCodeMap::createInstance()
{
    return createInstance(&CKeyCodeMap::loadFromStore);
}

CKeyCodeMap& CKeyCodeMap::createInstance(const Loader& loader)
{
    Instance& holder = instance();
    bool created = false;
    std::call_once(*holder.once, [&] {
        holder.map = build(loader);
        created = true;
    });
    TCSI_ASSERT(created && "the key-code map exists already");
    return *holder.map;
}

void CKeyCodeMap::deleteInstance()
{
    Instance& holder = instance();
    holder.map.reset();
    holder.once.reset();
    holder.once.emplace();
}

bool CKeyCodeMap::loadFromStore(CKeyCodeMap& map)
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->loadObject(map, kTypeName);
}

CKeyCodeMap::CKeyCodeMap() = default;

CKeyCodeMap::~CKeyCodeMap()
{
    deleteEntries();
}

void CKeyCodeMap::deleteEntries()
{
    for (CKeyCodeMapEntry* entry : m_entries) {
        delete entry;
    }
    m_entries.clear();
}

SERI::IInputStreamer& CKeyCodeMap::readFrom(SERI::IInputStreamer& streamer)
{
    deleteEntries();
    return IComplexType::readFrom(streamer);
}

const CKeyCodeMapEntry* CKeyCodeMap::findEntry(std::uint16_t functionCode) const
{
    std::size_t low = 0;
    std::size_t high = m_entries.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::uint16_t code = m_entries[middle]->getVirtualFunctionCode();
        if (code < functionCode) {
            low = middle + 1;
        } else if (code > functionCode) {
            high = middle;
        } else {
            return m_entries[middle];
        }
    }
    return nullptr;
}

bool CKeyCodeMap::isKeyOfFunction(std::uint16_t functionCode, std::uint16_t keyCode) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const CKeyCodeMapEntry* entry) {
        const std::vector<std::uint16_t>& keys = entry->getKeyCodes();
        return entry->getVirtualFunctionCode() == functionCode &&
               std::find(keys.begin(), keys.end(), keyCode) != keys.end();
    });
}

void CKeyCodeMap::sortEntries()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const CKeyCodeMapEntry* a, const CKeyCodeMapEntry* b) {
        return a->getVirtualFunctionCode() < b->getVirtualFunctionCode();
    });
}

void CKeyCodeMap::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<std::vector<CKeyCodeMapEntry*>> entries("Entries", &m_entries, this);
    context.addCollection(entries);
}

std::unique_ptr<SERI::IComplexType> CKeyCodeMap::create(const char* typeName)
{
    if (typeName != nullptr && std::strcmp(typeName, CKeyCodeMapEntry::kTypeName) == 0) {
        return std::make_unique<CKeyCodeMapEntry>();
    }
    // See NOTE 1.
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, std::string("the key-code map holds an element of the unknown class ") +
                                            (typeName != nullptr ? typeName : "(none)") + "; it is left out");
    }
    return nullptr;
}

} // namespace VFM

// NOTE 1: The stored map is outside input. An element of another class is not created, and the
// reader then fails the document. A map that did not read whole is refused whole: the machine runs
// with an empty map and a Warning rather than with part of its entries, whose exclusions might
// name functions that never came in. Nothing stops the machine.
//
// NOTE 2: The persistence reads the import file into the map first and, when that fails, the
// archived record into the same map. The collection must start empty (it asserts that it does), so
// a failed import that left some entries behind would have stopped the machine; reading therefore
// starts by dropping what an earlier read left.
