#include "persistence/SDDI/CFileCatalogWriter.h"

#include "persistence/SDDI/WholeFiles.h"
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
    // See NOTE 1.
    return writeFileWhole(
        m_fileName, SERI::kFormatByName,
        [&](SERI::CTextFileOutput& output) {
            if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object)) {
                output.streamComplexType(*complex);
            } else {
                output.streamObject(object);
            }
        },
        [this](std::uint64_t bytes) { return acceptWritten(bytes); });
}

} // namespace SDDI

// NOTE 1: the object is written whole into a temporary file beside the entry's file first, and that
// file replaces the entry's only once it holds everything. A write that fails (a full disk, an
// object the output refuses, a device that has no room for it) leaves the entry's file as it was,
// or no file where there was none, and the temporary file is removed. Its name starts with
// kTemporaryNamePrefix, which no entry's name may, so that a listing never shows it, not even one
// left by a process that ended in the middle of a write; the device removes such a file when it is
// made at the next start (TemporaryFiles.h).
