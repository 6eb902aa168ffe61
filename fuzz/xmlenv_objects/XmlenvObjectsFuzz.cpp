// Fuzz target: XMLENV files read into objects through the text file input, as the machine loads
// its configuration files, tables and scripts (CXMLENV2ObjStreamer over the parser): into the
// fuzz model, and into the thread manager's configuration, the file that the start-up reads first
// (the factory data set's file is a seed).
#include "framework/THM/CConfigurationItem.h"
#include "framework/THM/CConfigurationLoader.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFormats.h"
#include "fuzz/common/FuzzTarget.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

namespace {

void readThreadConfiguration(const std::uint8_t* data, std::size_t size)
{
    THM::CConfigurationLoader::Table table;
    THM::CConfigurationLoader loader(&table);
    const char* text = size != 0 ? reinterpret_cast<const char*>(data) : "";
    SERI::CTextFileInput::ReaderPtr reader(new SERI::CStringBufferReader(text, static_cast<std::int32_t>(size)));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    input.streamComplexType(loader);
    // The thread manager turns each entry's priority number into the host's priority.
    for (const auto& entry : table) {
        static_cast<void>(entry.second->getOsPriority());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::registerMachineClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvdfuzz::fuzzObjectReader(kvdfuzz::Format::kXmlenv, data, size);
    readThreadConfiguration(data, size);
    return 0;
}
