#include "persistence/SDDI/WholeFiles.h"

#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/SDDI/TemporaryFiles.h"
#include "serialisation/SERI/CBufferedFileWriter.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

namespace SDDI {

bool writeFileWhole(const std::string& path, std::int32_t format,
                    const std::function<void(SERI::CTextFileOutput&)>& write,
                    const std::function<bool(std::uint64_t bytes)>& accept)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (path.empty() || files == nullptr) {
        return false;
    }
    if (format == SERI::kFormatByName) {
        format = SERI::chooseTextFileFormat(path);
    }
    const std::string temporary = temporaryPathBeside(path);
    bool written = false;
    {
        auto* file = new SERI::CBufferedFileWriter(temporary, format == SERI::kFormatBinary);
        const SERI::CTextFileOutput::WriterPtr writer(file);
        if (file->isOk()) {
            {
                SERI::CTextFileOutput output(writer, format);
                write(output);
                output.flush();
                written = output.isGood();
            }
            // The output's end (the XML form's closing tag) is in the file only now.
            file->flush();
            written = written && file->isOk() && (!accept || accept(static_cast<std::uint64_t>(file->getCurrentPos())));
        }
    }
    if (written && files->replaceFile(temporary, path)) {
        return true;
    }
    files->deleteFile(temporary);
    return false;
}

} // namespace SDDI
