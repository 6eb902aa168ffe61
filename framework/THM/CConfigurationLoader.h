#pragma once
// The root object of "ThreadOwnerData.xml" (type name "ThreadOwnerConfiguration"): the map
// "SubsystemConfiguration" from owner and thread names to configuration items, read straight
// into the thread manager's table. It is also the factory of the map's items. Lives for one read
// on the thread that reads; the table it is built on must outlive it.
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace THM {

class CConfigurationItem;

class CConfigurationLoader : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    using Table = std::map<std::string, std::unique_ptr<CConfigurationItem>>;

    static constexpr const char* kTypeName = "ThreadOwnerConfiguration";

    // A null table is a programming error (assertion).
    explicit CConfigurationLoader(Table* table);

    // SERI::IComplexType. Reading first empties the table; the entries read before a failure
    // stay in it.
    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // SERI::IComplexTypeFactory: a new empty item for "THM::ConfigurationItem"; null for any
    // other type name, traced at level Error (see NOTE 1 in the .cpp).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    Table* m_table;
    std::uint16_t m_objectId = 0;
};

} // namespace THM
