#include "persistence/SDDI/CFileCatalogWriter.h"

#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/SDDI/EntryNames.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CBufferedFileWriter.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <atomic>
#include <random>
#include <utility>

namespace SDDI {

namespace {

// Numbers the temporary files of the process, so that two writes into one folder never share one;
// the process's own random part keeps them apart from those of another process on the root.
std::atomic<std::uint32_t> g_temporaryFiles{0};

std::uint32_t processPart()
{
    static const std::uint32_t part = std::random_device{}();
    return part;
}

// A new temporary file's machine path in the folder of the path.
std::string temporaryPathBeside(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    const std::string folder = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    return folder + kTemporaryNamePrefix + std::to_string(processPart()) + "-" +
           std::to_string(g_temporaryFiles.fetch_add(1)) + ".tmp";
}

} // namespace

CFileCatalogWriter::CFileCatalogWriter(std::string fileName) : m_fileName(std::move(fileName)) {}

void CFileCatalogWriter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
}

bool CFileCatalogWriter::writeObject(SERI::ISerializable& object)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (m_fileName.empty() || files == nullptr) {
        return false;
    }
    // See NOTE 1.
    const std::string temporary = temporaryPathBeside(m_fileName);
    const SERI::TextFileFormat format = SERI::chooseTextFileFormat(m_fileName);
    bool written = false;
    {
        auto* file = new SERI::CBufferedFileWriter(temporary, format == SERI::kFormatBinary);
        const SERI::CTextFileOutput::WriterPtr writer(file);
        if (file->isOk()) {
            {
                SERI::CTextFileOutput output(writer, format);
                if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object)) {
                    output.streamComplexType(*complex);
                } else {
                    output.streamObject(object);
                }
                output.flush();
                written = output.isGood();
            }
            // The output's end (the XML form's closing tag) is in the file only now.
            file->flush();
            written = written && file->isOk() && acceptWritten(static_cast<std::uint64_t>(file->getCurrentPos()));
        }
    }
    if (written && files->replaceFile(temporary, m_fileName)) {
        return true;
    }
    files->deleteFile(temporary);
    return false;
}

} // namespace SDDI

// NOTE 1: the object is written whole into a temporary file beside the entry's file first, and that
// file replaces the entry's only once it holds everything. A write that fails (a full disk, an
// object the output refuses, a device that has no room for it) leaves the entry's file as it was,
// or no file where there was none, and the temporary file is removed. Its name starts with
// kTemporaryNamePrefix, which no entry's name may, so that a listing never shows it, not even one
// left by a process that ended in the middle of a write.
