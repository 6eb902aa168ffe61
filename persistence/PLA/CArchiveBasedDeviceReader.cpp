/*
 * Loads the stored object that belongs to one catalog entry. The constructor copies the entry's
 * name, class and object id, so that a later readObject() needs only these and the storage
 * handler, not the entry. A reader made by the class factory has no handler and refuses to read.
 */
#include "persistence/PLA/CArchiveBasedDeviceReader.h"

#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PLA/ArchiveEntries.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <memory>

namespace PLA {

namespace {

// The class factory hands the new object over uncounted; its holder deletes it through the
// serialisable base, whose destructor is public.
std::unique_ptr<SERI::IComplexType> createArchiveReader()
{
    // std::make_unique would return a pointer to the derived type, whose protected destructor the
    // default deleter cannot call.
    return std::unique_ptr<SERI::IComplexType>(new CArchiveBasedDeviceReader);
}

} // namespace

CArchiveBasedDeviceReader::CArchiveBasedDeviceReader(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler)
    : m_storageHandler(storageHandler)
{
    TCSI_ASSERT_AT(!entry.isNull() && storageHandler != nullptr, 41);
    m_fileName = entry->getNodeName();
    // The call also fills m_className, so it stands outside the assertion and runs whether or not
    // the assertion evaluates its argument.
    const bool hasClass = archiveClassNameOf(*entry, m_className);
    TCSI_ASSERT_AT(hasClass, 52);
    TCSI_ASSERT_AT(entry->hasProperty(kPropertyObjectId), 64);
    setObjectId(archiveObjectIdOf(*entry));
}

void CArchiveBasedDeviceReader::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator("ARCHIVE_BASESD_DEVICE_READER", &createArchiveReader);
}

void CArchiveBasedDeviceReader::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
    SERI::addSimple(context, "ClassName", m_className);
}

bool CArchiveBasedDeviceReader::readObject(SERI::ISerializable& object)
{
    TCSI::CScopedTimeTrace timing(g_trace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                                  "PLA::CArchiveBasedDeviceReader::read(SERI::SERISerializable & aSerializable)");
    auto* complex = dynamic_cast<SERI::IComplexType*>(&object);
    if (complex == nullptr || m_storageHandler == nullptr) {
        return false;
    }
    // The id must be set before the load: loadObject() is passed only the object, the file name
    // and the class, so the object itself has to carry the id.
    complex->setObjectId(getObjectId());
    return m_storageHandler->loadObject(*complex, m_fileName, m_className);
}

} // namespace PLA
