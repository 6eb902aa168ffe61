#pragma once
// One row of a fixed factory table: a type name and the creator of its class. Factories with a
// fixed set of classes keep an array of entries, sort it once and find names by binary search
// (find below). A plain value; the name is not copied (tables use string literals).
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <memory>

namespace SERI {

class CCreatorEntry {
public:
    // A null name or creator is a programming error (assertion).
    CCreatorEntry(const char* typeName, ComplexTypeCreator creator);

    const char* getTypeName() const { return m_typeName; }
    // A new object of the entry's class.
    std::unique_ptr<IComplexType> create() const;

    // Order by type name (byte-wise string comparison), with names on either side.
    friend bool operator<(const CCreatorEntry& a, const CCreatorEntry& b);
    friend bool operator<(const CCreatorEntry& entry, const char* name);
    friend bool operator<(const char* name, const CCreatorEntry& entry);

    // The entry of that name in a table sorted by name, or null.
    static const CCreatorEntry* find(const CCreatorEntry* begin, const CCreatorEntry* end, const char* name);

private:
    const char* m_typeName;
    ComplexTypeCreator m_creator;
};

} // namespace SERI
