#include "persistence/PLA/CFileBasedDeviceWriter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/SDDI/TemporaryFiles.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <algorithm>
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

CFileBasedDeviceWriter::CFileBasedDeviceWriter(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler,
                                               const std::string& parentPath)
    : m_storageHandler(storageHandler)
{
    TCSI_ASSERT_AT(!entry.isNull() && storageHandler != nullptr, 40);
    m_fileName = entry->getNodeName();
    std::string folderPath;
    entry->getParentPath(folderPath);
    m_pathName = parentPath.empty() ? folderPath : parentPath + "\\" + folderPath;
}

std::string CFileBasedDeviceWriter::filePathOf(const std::string& pathName, const std::string& fileName)
{
    return pathName.empty() ? "V:\\" + fileName : "V:\\" + pathName + "\\" + fileName;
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
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    // The folders one by one from the top; an existing one is left as it is.
    std::string folder = "V:";
    std::size_t start = 0;
    while (start < m_pathName.size()) {
        const std::size_t end = std::min(m_pathName.find('\\', start), m_pathName.size());
        folder += '\\';
        folder.append(m_pathName, start, end - start);
        if (!files->exists(folder)) {
            files->createDirectory(folder);
        }
        start = end + 1;
    }
    // See NOTE 2.
    const std::string path = filePathOf(m_pathName, m_fileName);
    const std::string temporary = SDDI::temporaryPathBeside(path);
    if (m_storageHandler->storeSerializable(object, temporary) && files->replaceFile(temporary, path)) {
        return true;
    }
    files->deleteFile(temporary);
    return false;
}

} // namespace PLA

// NOTE 1: the file lies where the device's reader looks for it first, in the folder of the entry
// below the device's own ("V:\EBY_DATA\...\MyDesign\Rose.exp"). Written into the working folder
// under its bare name, as the storage handler's file operations do by themselves, it would be
// found by the reader only through its fallback to the working folder, and two entries of one name
// in different folders (a "Rose.exp" in "Motifs" and in "MyDesign") would share one file, the
// later overwriting the earlier.
//
// NOTE 2: the object goes into a temporary file beside the entry's file first, which replaces the
// entry's file only once the object lies in it whole, as on the memory sticks. A write that fails,
// and a process that ends in the middle of one, leave the entry's file as it was (or no file where
// there was none); the temporary file is deleted, or, left by a process that ended, removed when
// the device is made at the next start.
