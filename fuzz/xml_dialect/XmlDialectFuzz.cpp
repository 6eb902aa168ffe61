// Fuzz target: texts of the indented XML dialect read into objects, as the PC link's
// message gateway and script results are read (CXML2ObjStreamer over the text value reader).
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFormats.h"
#include "fuzz/common/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::registerMachineClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvdfuzz::fuzzObjectReader(kvdfuzz::Format::kXmlDialect, data, size);
    return 0;
}
