#pragma once
// The class catalog as one stored object: the collection "CLASS_CATALOG" of class entries
// ("CClassClass" and "CZIPClassClass" records), object 1 of class 1 in "ClassCatalog.oba", or
// delivered once as the XML import file "v:\<prefix>1.xml". The loader works on a list it does
// not own; reading replaces the list's entries and leaves them sorted by name.
// Thread: the one that loads or stores the catalog.
#include "persistence/PLA/CStorageHandler.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PLA {

class CStorageHandler::CCatalogLoader : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    // The class id and object id of the stored catalog.
    static constexpr std::uint16_t kCatalogId = 1;
    static constexpr const char* kArchiveName = "ClassCatalog.oba";

    explicit CCatalogLoader(IClassClass::ClassList& list) : m_list(list) {}

    const char* getName() const override { return "CLASS_CATALOG"; }
    void serialize(SERI::ISerContext& context) override;
    // Deletes the list's entries, reads the new ones, drops those that cannot serve (an archive
    // class without a class id) and sorts the rest by name.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // An empty entry for "CClassClass" and "CZIPClassClass"; null for any other name.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // Loads the list: from the import file "v:\<prefix>1.xml" when there is one (it is then
    // stored into the archive and deleted), else from the archive. False, with an Error trace and
    // the list empty, when neither gives a catalog.
    static bool load(FSAI::IArchiveAccess& archive, IClassClass::ClassList& list, const std::string& importPrefix);
    // Writes the list as object 1 of class 1 into the archive.
    static bool store(FSAI::IArchiveAccess& archive, IClassClass::ClassList& list);
    // Deletes the entries and empties the list.
    static void clear(IClassClass::ClassList& list);

private:
    IClassClass::ClassList& m_list;
    std::uint16_t m_objectId = kCatalogId;
};

} // namespace PLA
