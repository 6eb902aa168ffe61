/*
 * Works out a file name from a catalog entry once, at construction, and reads an object from that
 * file on request. The entry itself is not kept, so a later change of its name does not reach the
 * reader. Each readObject opens the file anew.
 */
#include "persistence/PLA/CXMLFileDeviceReader.h"

#include "persistence/PCC/CCatalogEntry.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/TextFileFormat.h"

namespace PLA {

CXMLFileDeviceReader::CXMLFileDeviceReader(const std::string& basePath, const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        return;
    }
    // With an empty base path "D.zip|a.xml" stays as it is; base path "D", folder path "P" and
    // name "a.xml" give "D\P\a.xml".
    if (basePath.empty()) {
        m_fileName = entry->getNodeName();
        return;
    }
    std::string folderPath;
    entry->getParentPath(folderPath);
    m_fileName = basePath + "\\" + folderPath + "\\" + entry->getNodeName();
}

void CXMLFileDeviceReader::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
}

bool CXMLFileDeviceReader::readObject(SERI::ISerializable& object)
{
    SERI::CTextFileInput input(m_fileName, SERI::kFormatXmlenv);
    if (!input.isGood()) {
        return false;
    }
    if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object)) {
        input.streamComplexType(*complex);
    } else {
        input.streamObject(object);
    }
    // Asked again because errors in the text show only while it is streamed; on false the object
    // may already be partly filled.
    return input.isGood();
}

} // namespace PLA
