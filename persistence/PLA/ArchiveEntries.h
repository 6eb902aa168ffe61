#pragma once
// What the archive-based device, its node factory, reader and writer read off an entry: the
// stored object it names (KVD_PERSISTENT_OBJECT_ID) and the class of that object
// (KVD_PERSISTENT_CLASS_NAME, else the name of the entry's folder). Internal to the package.
// Thread: the caller's; the entry is read only.
#include "persistence/PCC/PccFwd.h"

#include <cstdint>
#include <string>

namespace PLA {

constexpr std::uint16_t kPropertyObjectId = 45;   // KVD_PERSISTENT_OBJECT_ID
constexpr std::uint16_t kPropertyClassName = 201; // KVD_PERSISTENT_CLASS_NAME

// The object id the entry names, as unsigned 16 bits; 0 when it has none.
std::uint16_t archiveObjectIdOf(const PCC::CCatalogNode& entry);

// The class of the entry's object: its KVD_PERSISTENT_CLASS_NAME when it has a text that is not
// empty, else the name of its folder. False when it has neither.
bool archiveClassNameOf(const PCC::CCatalogNode& entry, std::string& className);

} // namespace PLA
