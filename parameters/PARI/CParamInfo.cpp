#include "parameters/PARI/CParamInfo.h"

#include <array>
#include <cstring>
#include <string_view>

namespace PARI {

namespace {

constexpr const char* kUndefinedName = "UNDEF";
constexpr std::int32_t kUndefinedType = 0;
constexpr std::uint32_t kUndefinedFlags = 0x0F;

constexpr CParamInfo::Entry kEntries[] = {
#include "parameters/PARI/ParamInfoTable.inc"
};

static_assert(std::size(kEntries) == CParamInfo::kCount);
// Both searches work on 16-bit positions.
static_assert(CParamInfo::kCount < 0xEFFF);

// The lookup by name needs the table in ascending byte order of the names.
constexpr bool namesAscending()
{
    for (std::size_t position = 1; position < std::size(kEntries); ++position) {
        if (std::string_view(kEntries[position - 1].name) >= std::string_view(kEntries[position].name)) {
            return false;
        }
    }
    return true;
}
static_assert(namesAscending(), "the dictionary rows must be sorted by name");

// The ids run from 1 to kCount without gaps, so each id's pair sits at id - 1. An id outside
// that range, or twice in the table, makes this fail to compile.
constexpr std::array<CParamInfo::IdIndexEntry, CParamInfo::kCount> makeIdIndex()
{
    std::array<CParamInfo::IdIndexEntry, CParamInfo::kCount> index{};
    for (std::int16_t position = 0; position < CParamInfo::kCount; ++position) {
        const std::int16_t id = kEntries[position].id;
        CParamInfo::IdIndexEntry& pair = index.at(static_cast<std::size_t>(id - 1));
        if (pair.id != 0) {
            throw "duplicate parameter id";
        }
        pair = {id, position};
    }
    return index;
}

constexpr std::array<CParamInfo::IdIndexEntry, CParamInfo::kCount> kIdIndex = makeIdIndex();

// Binary search of the id index; the entry of that id, or nullptr.
const CParamInfo::Entry* findById(std::int16_t id)
{
    std::int32_t low = 0;
    std::int32_t high = CParamInfo::kCount - 1;
    while (low <= high) {
        const std::int32_t middle = (low + high) / 2;
        const CParamInfo::IdIndexEntry& pair = kIdIndex[static_cast<std::size_t>(middle)];
        if (pair.id < id) {
            low = middle + 1;
        } else if (pair.id > id) {
            high = middle - 1;
        } else {
            return &kEntries[pair.index];
        }
    }
    return nullptr;
}

// Binary search of the entry table; strcmp compares the bytes as unsigned, a prefix first.
const CParamInfo::Entry* findByName(const char* name)
{
    std::int32_t low = 0;
    std::int32_t high = CParamInfo::kCount - 1;
    while (low <= high) {
        const std::int32_t middle = (low + high) / 2;
        const CParamInfo::Entry& entry = kEntries[middle];
        const int order = std::strcmp(entry.name, name);
        if (order < 0) {
            low = middle + 1;
        } else if (order > 0) {
            high = middle - 1;
        } else {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

std::int32_t CParamInfo::getId(const char* name)
{
    // No name names no parameter.
    if (name == nullptr) {
        return -1;
    }
    const Entry* entry = findByName(name);
    return entry != nullptr ? entry->id : -1;
}

const char* CParamInfo::getName(std::int16_t id)
{
    const Entry* entry = findById(id);
    return entry != nullptr ? entry->name : kUndefinedName;
}

std::int32_t CParamInfo::getType(std::int16_t id)
{
    const Entry* entry = findById(id);
    return entry != nullptr ? entry->type : kUndefinedType;
}

std::uint32_t CParamInfo::getFlags(std::int16_t id)
{
    const Entry* entry = findById(id);
    return entry != nullptr ? entry->flags : kUndefinedFlags;
}

const char* CParamInfo::getNameByIndex(std::int16_t index)
{
    if (index < 0 || index >= kCount) {
        return kUndefinedName;
    }
    return kEntries[index].name;
}

} // namespace PARI
