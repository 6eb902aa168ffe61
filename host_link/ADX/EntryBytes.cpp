/*
 * Copies a byte-array property of a catalog entry into the caller's string. The string is cleared
 * before the first check, so each early false return leaves it empty, while an array without bytes
 * still counts as found and returns true.
 */
#include "host_link/ADX/EntryBytes.h"

#include "framework/BTI/CByteArray.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogNode.h"

namespace ADX {

bool readEntryBytes(const PCC::CCatalogNode& entry, std::int32_t id, std::string& bytes)
{
    bytes.clear();
    if (!entry.hasProperty(id)) {
        return false;
    }
    const auto parameter = entry.getProperty(id);
    if (parameter.get() == nullptr) {
        return false;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.get() == nullptr || !value->isByteArray()) {
        return false;
    }
    const BTI::CByteArray& array = value->getByteArray();
    // An empty array skips the copy, so its data pointer is not touched.
    if (array.getSize() > 0) {
        bytes.assign(reinterpret_cast<const char*>(array.getData()), array.getSize());
    }
    return true;
}

} // namespace ADX
