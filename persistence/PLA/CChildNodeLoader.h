#pragma once
// The stored form of one folder's child list: one object of the class that bears the device's
// name, with the folder's id as its object id, holding the nodes as the collection
// "FolderEntries". The nodes read are created through the factory that owns the loader.
// Thread: its factory's, under the factory's lock.
#include "persistence/PCC/IChildNodeFactory.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace SERI {
class IComplexTypeFactory;
}

namespace PLA {

class CChildNodeLoader : public SERI::IComplexType {
public:
    // The children and the class name are the factory's and outlive the loader; a null creator
    // is a programming error (assertion).
    CChildNodeLoader(PCC::IChildNodeFactory::NodeList& children, SERI::IComplexTypeFactory* creator,
                     const std::string& className);

    // The device's name.
    const char* getName() const override { return m_className.c_str(); }
    // "FolderEntries": the catalog nodes, each an "Element" of type "CatalogFolder" or "CatalogEntry".
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    // The nodes of the last read beyond the children a folder takes, read past and dropped.
    std::size_t getDroppedOnRead() const { return m_dropped; }

private:
    PCC::IChildNodeFactory::NodeList& m_children;
    const std::string& m_className;
    std::uint16_t m_objectId = 0;
    SERI::IComplexTypeFactory* m_creator;
    std::size_t m_dropped = 0;
};

} // namespace PLA
