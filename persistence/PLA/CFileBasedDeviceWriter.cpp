#include "persistence/PLA/CFileBasedDeviceWriter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PLA/CStorageHandler.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <memory>

namespace PLA {

namespace {

// The class factory hands the new object over uncounted; its holder deletes it through the
// serialisable base, whose destructor is public.
std::unique_ptr<SERI::IComplexType> createFileWriter()
{
    return std::unique_ptr<SERI::IComplexType>(new CFileBasedDeviceWriter);
}

} // namespace

CFileBasedDeviceWriter::CFileBasedDeviceWriter(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler)
    : m_storageHandler(storageHandler)
{
    TCSI_ASSERT_AT(!entry.isNull() && storageHandler != nullptr, 40);
    m_fileName = entry->getNodeName();
}

void CFileBasedDeviceWriter::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator("FILE_BASESD_DEVICE_WRITER", &createFileWriter);
}

void CFileBasedDeviceWriter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
}

bool CFileBasedDeviceWriter::writeObject(SERI::ISerializable& object)
{
    if (m_storageHandler == nullptr) {
        return false;
    }
    return m_storageHandler->storeSerializable(object, m_fileName);
}

} // namespace PLA
