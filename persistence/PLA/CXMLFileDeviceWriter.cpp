#include "persistence/PLA/CXMLFileDeviceWriter.h"

#include "persistence/PCC/CCatalogEntry.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/TextFileFormat.h"

namespace PLA {

CXMLFileDeviceWriter::CXMLFileDeviceWriter(const std::string& basePath, const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        return;
    }
    std::string folderPath;
    entry->getParentPath(folderPath);
    m_fileName = basePath + "\\" + folderPath + "\\" + entry->getNodeName();
}

void CXMLFileDeviceWriter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
}

bool CXMLFileDeviceWriter::writeObject(SERI::ISerializable& object)
{
    SERI::CTextFileOutput output(m_fileName, SERI::kFormatByName);
    if (!output.isGood()) {
        return false;
    }
    if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object)) {
        output.streamComplexType(*complex);
    } else {
        output.streamObject(object);
    }
    output.flush();
    return output.isGood();
}

} // namespace PLA
