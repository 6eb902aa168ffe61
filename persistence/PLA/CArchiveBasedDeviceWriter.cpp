/*
 * Stores a client's object under the class and object id of one catalog entry. The constructor
 * takes both from the entry, and writeObject() stamps the id on the object before the handler
 * stores it.
 */
#include "persistence/PLA/CArchiveBasedDeviceWriter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PLA/ArchiveEntries.h"
#include "persistence/PLA/CStorageHandler.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <memory>

namespace PLA {

namespace {

// The class factory hands the new object over uncounted; its holder deletes it through the
// serialisable base, whose destructor is public.
std::unique_ptr<SERI::IComplexType> createArchiveWriter()
{
    return std::unique_ptr<SERI::IComplexType>(new CArchiveBasedDeviceWriter);
}

} // namespace

CArchiveBasedDeviceWriter::CArchiveBasedDeviceWriter(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler)
    : m_storageHandler(storageHandler)
{
    TCSI_ASSERT_AT(!entry.isNull() && storageHandler != nullptr, 42);
    const bool hasClass = archiveClassNameOf(*entry, m_className);
    TCSI_ASSERT_AT(hasClass, 53);
    // Only the presence of the property is asserted here; an id of 0 is caught later, in
    // writeObject().
    TCSI_ASSERT_AT(entry->hasProperty(kPropertyObjectId), 59);
    setObjectId(archiveObjectIdOf(*entry));
}

void CArchiveBasedDeviceWriter::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator("ARCHIVE_BASESD_DEVICE_WRITER", &createArchiveWriter);
}

void CArchiveBasedDeviceWriter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ClassName", m_className);
}

bool CArchiveBasedDeviceWriter::writeObject(SERI::ISerializable& object)
{
    auto* complex = dynamic_cast<SERI::IComplexType*>(&object);
    // Id 0 must not reach the store: CClassClass::storeObject() takes it as a request for a new
    // id, and the object would then lie under an id that the entry does not know.
    if (complex == nullptr || getObjectId() == 0 || m_storageHandler == nullptr) {
        return false;
    }
    // The entry's id replaces the object's own: an object carrying 7, written through an entry
    // with id 103, is stored as 103.
    complex->setObjectId(getObjectId());
    return m_storageHandler->storeObjectAndWait(*complex, m_className.c_str());
}

} // namespace PLA
