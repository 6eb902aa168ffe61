/*
 * Works out the target file name and leaves the writing to the base class.
 */
#include "persistence/PLA/CXMLFileDeviceWriter.h"

#include "persistence/PCC/CCatalogEntry.h"

namespace PLA {

namespace {

// A free function because the base class needs the name before this object's own part is
// constructed.
std::string writtenFileName(const std::string& basePath, const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        return std::string();
    }
    std::string folderPath;
    entry->getParentPath(folderPath);
    return basePath + "\\" + folderPath + "\\" + entry->getNodeName();
}

} // namespace

CXMLFileDeviceWriter::CXMLFileDeviceWriter(const std::string& basePath, const PCC::CatalogEntryPtr& entry)
    : CFileCatalogWriter(writtenFileName(basePath, entry))
{
}

} // namespace PLA
