#pragma once
// The byte-array properties of a catalog entry that the data exchange sends to the PC: the colour
// information of a design and its thumbnail. Stateless; any thread.
#include "persistence/PCC/PccFwd.h"

#include <cstdint>
#include <string>

namespace ADX {

// EBY_DESIGN_COLOR_INFORMATION and KVD_THUMBNAIL.
constexpr std::int32_t kPropertyColourInformation = 79;
constexpr std::int32_t kPropertyThumbnail = 44;

// The bytes of the entry's property (its temporary layer, falling through to the lower layers)
// when that is a byte array; false, and bytes empty, when the entry has no such property or its
// value is no byte array.
bool readEntryBytes(const PCC::CCatalogNode& entry, std::int32_t id, std::string& bytes);

} // namespace ADX
