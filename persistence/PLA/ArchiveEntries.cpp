/*
 * Reads an entry's object id and class name through effectiveValue, which turns both a missing
 * property and a null handle into a null value, so each caller needs one check before its
 * fallback.
 */
#include "persistence/PLA/ArchiveEntries.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogNode.h"

namespace PLA {

namespace {

PARI::VariantConstPtr effectiveValue(const PCC::CCatalogNode& node, std::uint16_t id)
{
    if (!node.hasProperty(id)) {
        return PARI::VariantConstPtr();
    }
    const PARI::ParameterConstPtr property = node.getProperty(id);
    return property.isNull() ? PARI::VariantConstPtr() : property->getValue(PARI::CParameter::eTemporaryLayer, true);
}

} // namespace

std::uint16_t archiveObjectIdOf(const PCC::CCatalogNode& entry)
{
    const PARI::VariantConstPtr value = effectiveValue(entry, kPropertyObjectId);
    // A value that is not scalar counts as no id. The cast keeps the low 16 bits, so 65537 would
    // become 1.
    return value.isNull() || !value->isScalar() ? 0 : static_cast<std::uint16_t>(value->getLong());
}

bool archiveClassNameOf(const PCC::CCatalogNode& entry, std::string& className)
{
    const PARI::VariantConstPtr value = effectiveValue(entry, kPropertyClassName);
    if (!value.isNull() && value->isString() && !value->getString().empty()) {
        className = value->getString();
        return true;
    }
    const PCC::CatalogFolderPtr folder = entry.getParent();
    // Without a parent there is no fallback, and className keeps what the caller had in it.
    if (folder.isNull()) {
        return false;
    }
    className = folder->getNodeName();
    return true;
}

} // namespace PLA
