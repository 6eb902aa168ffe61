#pragma once
// The package's own class factory for the objects inside its tables: creates the pairs of a
// correction table by their type name while the table is read. A fixed table sorted by name at
// construction. One process-wide instance, built on first use; read-only afterwards, so any
// thread may use it.
#include "serialisation/SERI/CCreatorEntry.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <array>
#include <memory>

namespace PDU {

class CObjectFactory : public SERI::IComplexTypeFactory {
public:
    static CObjectFactory& instance();

    CObjectFactory(const CObjectFactory&) = delete;
    CObjectFactory& operator=(const CObjectFactory&) = delete;

    // A new object of the class of that name; null, with an error trace, for a name the table
    // does not hold (it comes from a file).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    CObjectFactory();

    std::array<SERI::CCreatorEntry, 1> m_entries;
};

} // namespace PDU
