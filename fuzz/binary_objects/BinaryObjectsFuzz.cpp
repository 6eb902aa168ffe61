// Fuzz target: binary object files read into objects through the text file input
// (CByteStream2Obj over the binary value reader).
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
    kvdfuzz::fuzzObjectReader(kvdfuzz::Format::kBinary, data, size);
    return 0;
}
