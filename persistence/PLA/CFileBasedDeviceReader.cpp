/*
 * Splits a catalogue entry into folder path and file name once, at construction, and later hands
 * both to the storage handler, which does the actual reading.
 */
#include "persistence/PLA/CFileBasedDeviceReader.h"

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
std::unique_ptr<SERI::IComplexType> createFileReader()
{
    return std::unique_ptr<SERI::IComplexType>(new CFileBasedDeviceReader);
}

} // namespace

CFileBasedDeviceReader::CFileBasedDeviceReader(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler,
                                               const std::string& parentPath)
    : m_storageHandler(storageHandler)
{
    // Has to come before the entry is dereferenced below.
    TCSI_ASSERT_AT(!entry.isNull() && storageHandler != nullptr, 40);
    m_fileName = entry->getNodeName();
    std::string folderPath;
    entry->getParentPath(folderPath);
    // Parent "DATA" and folder "Motifs" give "DATA\Motifs"; an empty parent gives "Motifs", with
    // no leading backslash.
    m_pathName = parentPath.empty() ? folderPath : parentPath + "\\" + folderPath;
}

void CFileBasedDeviceReader::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator("FILE_BASESD_DEVICE_READER", &createFileReader);
}

void CFileBasedDeviceReader::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
    SERI::addSimple(context, "PathName", m_pathName);
}

bool CFileBasedDeviceReader::readObject(SERI::ISerializable& object)
{
    // The handler is not among the serialised fields, so a factory-made reader still has none
    // after its names are restored, and ends here.
    if (m_storageHandler == nullptr) {
        return false;
    }
    // Path first, then name: both are strings, so swapping them would still compile.
    return m_storageHandler->loadSerializable(object, m_pathName, m_fileName);
}

} // namespace PLA
