// Fuzz target: the stored class catalog "ClassCatalog.oba" of the working folder, as a catalog
// reads it when no import file waits. The input is the file. A catalog read must be sorted, hold
// no archive class without a class id, and read the same a second time.
#include "fuzz/common/CatalogChecks.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path g_work;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_work = fs::path(kvdfuzz::installMachineRoot()) / "work";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const char* name : {"ClassCatalog.oba", "xxClassCatalog.oba", "yyClassCatalog.oba"}) {
        fs::remove(g_work / name);
    }
    kvdfuzz::writeInputFile((g_work / "ClassCatalog.oba").string(), data, size);
    kvdfuzz::checkCatalogLoads();
    return 0;
}
