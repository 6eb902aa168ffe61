#pragma once
// The fixed dictionary of every parameter the machine knows: each 16-bit id bound to a unique
// name, a value type (the variant type code) and flag bits. Only static members; the tables are
// constant data, so every operation may be called from any thread without locking.
#include <cstdint>

namespace PARI {

class CParamInfo {
public:
    // One parameter of the dictionary.
    struct Entry {
        std::int16_t id;
        std::uint32_t flags;
        const char* name;
        std::int32_t type;
    };
    // A place in the name-ordered entry table, found by id.
    struct IdIndexEntry {
        std::int16_t id;
        std::int16_t index;
    };

    static constexpr std::int16_t kCount = 615;

    CParamInfo() = delete;

    static std::int16_t getCount() { return kCount; }
    // The id of the entry with exactly that name (case-sensitive); -1 when there is none.
    static std::int32_t getId(const char* name);
    // "UNDEF" when the id is not in the dictionary.
    static const char* getName(std::int16_t id);
    // 0 (empty) when the id is not in the dictionary.
    static std::int32_t getType(std::int16_t id);
    // 15 when the id is not in the dictionary.
    static std::uint32_t getFlags(std::int16_t id);
    // The name at that position of the name order (0 to getCount() - 1); "UNDEF" elsewhere.
    // Positions move when names are added, so only ids are stable keys.
    static const char* getNameByIndex(std::int16_t index);
};

} // namespace PARI
