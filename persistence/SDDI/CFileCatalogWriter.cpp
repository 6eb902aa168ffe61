#include "persistence/SDDI/CFileCatalogWriter.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <utility>

namespace SDDI {

CFileCatalogWriter::CFileCatalogWriter(std::string fileName) : m_fileName(std::move(fileName)) {}

void CFileCatalogWriter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
}

bool CFileCatalogWriter::writeObject(SERI::ISerializable& object)
{
    if (m_fileName.empty()) {
        return false;
    }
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
    // Also false when the file refused a write: the object is then not in it whole.
    return output.isGood();
}

} // namespace SDDI
