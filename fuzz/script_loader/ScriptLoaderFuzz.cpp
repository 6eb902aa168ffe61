// Fuzz target: the loader of command scripts. The input is a script as the PC sends it and as
// script files hold it: XMLENV text read into the root composite through the text file input, as
// the executer's loadScriptString does, with every command class of the machine registered. A
// script that loads is then written in each of the three file forms (XMLENV, name-value, binary),
// stored on the internal drive and loaded again through the composite's readFile: the machine must
// load every script it writes, and what it loads must write the same bytes again (in XMLENV only
// scripts whose strings that form holds: it escapes nothing).
#include "commands/CMDI/flow/CCmdComposite.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFormats.h"
#include "fuzz/common/FuzzTarget.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/IStreamer.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct FileForm {
    std::int32_t format;
    const char* fileName;
};

constexpr FileForm kForms[] = {
    {SERI::kFormatXmlenv, "fuzz-script.xml"},
    {SERI::kFormatNameValue, "fuzz-script.txt"},
    {SERI::kFormatBinary, "fuzz-script.bin"},
};

std::string write(CMDI::CCmdComposite& script, std::int32_t format)
{
    std::string bytes;
    SERI::CTextFileOutput::WriterPtr writer;
    if (format == SERI::kFormatBinary) {
        writer = new SERI::CBinaryBufferWriter(bytes);
    } else {
        writer = new SERI::CStringBufferWriter(bytes);
    }
    {
        SERI::CTextFileOutput output(writer, format);
        output.streamComplexType(script);
    }
    writer = nullptr;
    return bytes;
}

// Stores the script in the form, loads it back through readFile and compares.
void checkFileForm(CMDI::CCmdComposite& script, const FileForm& form)
{
    const std::string first = write(script, form.format);
    const std::filesystem::path hostPath = std::filesystem::path(kvdfuzz::installMachineRoot()) / "V" / form.fileName;
    std::ofstream(hostPath, std::ios::binary | std::ios::trunc) << first;

    CMDI::CCmdComposite loaded;
    if (!loaded.readFile(std::string("V:\\") + form.fileName)) {
        kvdfuzz::reportFinding(
            std::string("script file ") + form.fileName + ": the loader refuses the script the machine wrote", first);
    }
    const std::string second = write(loaded, form.format);
    if (second != first) {
        kvdfuzz::reportFinding(std::string("script file ") + form.fileName + ": the loaded script writes other bytes",
                               first, second);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::installMachineRoot();
    kvdfuzz::registerMachineClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* text = size != 0 ? reinterpret_cast<const char*>(data) : "";
    CMDI::CCmdComposite script;
    {
        SERI::CTextFileInput::ReaderPtr reader(new SERI::CStringBufferReader(text, static_cast<std::int32_t>(size)));
        SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
        if (!input.isGood()) {
            return 0;
        }
        input.streamComplexType(script);
        if (input.getStatus() != SERI::kStreamGood) {
            return 0;
        }
    }
    const bool xmlenvHoldsIt = kvdfuzz::xmlenvHoldsEveryString(script);
    for (const FileForm& form : kForms) {
        if (form.format != SERI::kFormatXmlenv || xmlenvHoldsIt) {
            checkFileForm(script, form);
        }
    }
    return 0;
}
