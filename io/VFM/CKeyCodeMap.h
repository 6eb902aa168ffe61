#pragma once
// The key-code map: which key or key combination triggers which virtual function, on pressing or on
// releasing, and how functions that share a key exclude each other. One instance in the process,
// loaded from the store (class "VFM::CKeyCodeMap", object 1) at its first use and read-only
// afterwards; while it is read it creates its own entries.
// Thread: created once by whichever thread first asks for it (creation runs once, under a lock),
// then read by any thread without a lock. Deleted by the start-up's tear-down.
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VFM {

class CKeyCodeMapEntry;

class CKeyCodeMap : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kTypeName = "VFM::CKeyCodeMap";
    // The object id of the one stored map.
    static constexpr std::uint16_t kObjectId = 1;
    static constexpr std::int32_t kVersion = 1;

    // Fills a new, empty map; false when nothing could be read.
    using Loader = std::function<bool(CKeyCodeMap& map)>;

    // The map, created and loaded from the store on the first call.
    static CKeyCodeMap& getInstance();
    // Creates the map and fills it with the loader (by default from the store); a map that exists
    // already is a fatal error. A map that is left empty is traced as a Warning.
    static CKeyCodeMap& createInstance();
    static CKeyCodeMap& createInstance(const Loader& loader);
    // Deletes the map and its entries, if there is one; the next getInstance loads it again. No other
    // thread may use the map any more.
    static void deleteInstance();
    // The default loader: the persistence manager's blocking loadObject of "VFM::CKeyCodeMap"; false
    // when there is no persistence manager or the load fails.
    static bool loadFromStore(CKeyCodeMap& map);

    CKeyCodeMap();
    ~CKeyCodeMap() override;
    CKeyCodeMap(const CKeyCodeMap&) = delete;
    CKeyCodeMap& operator=(const CKeyCodeMap&) = delete;

    // The entry of the function code (one of them when several have it), or null.
    const CKeyCodeMapEntry* findEntry(std::uint16_t functionCode) const;
    // Whether the key code is among the keys of an entry of the function code.
    bool isKeyOfFunction(std::uint16_t functionCode, std::uint16_t keyCode) const;
    const std::vector<CKeyCodeMapEntry*>& getEntries() const { return m_entries; }
    std::size_t getEntryCount() const { return m_entries.size(); }
    // Puts the entries in ascending order of function code, as lookups need; loading does it.
    void sortEntries();

    // SERI::IComplexType: the one collection "Entries" of "KeyCodeMapEntry" elements. Version 1.
    // Reading first drops the entries there are (see NOTE 2 in the .cpp).
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return m_version; }
    void setVersion(std::int32_t version) override { m_version = static_cast<std::int16_t>(version); }

    // SERI::IComplexTypeFactory: a new empty entry for "KeyCodeMapEntry"; null, with an Error trace,
    // for any other class (the element is then left out of the map).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    void deleteEntries();

    std::int16_t m_version = kVersion;
    std::uint16_t m_objectId = kObjectId;
    // Owned.
    std::vector<CKeyCodeMapEntry*> m_entries;
};

} // namespace VFM
