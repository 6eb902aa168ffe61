// Fuzz target: the class catalog's XML import file "V:\<version>_1.xml", as a catalog finds it on
// the internal drive. The input is the file. A catalog taken in must be sorted, hold no archive
// class without a class id, and read back the same from "ClassCatalog.oba"; the file is consumed.
#include "fuzz/common/CatalogChecks.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "persistence/PLA/CClassCatalog.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path g_root;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_root = kvdfuzz::installMachineRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string importName = PLA::CClassCatalog::versionedImportFileName();
    fs::remove(g_root / "work" / "ClassCatalog.oba");
    kvdfuzz::writeInputFile((g_root / "V" / importName).string(), data, size);
    kvdfuzz::checkCatalogLoads();
    fs::remove(g_root / "V" / importName);
    return 0;
}
