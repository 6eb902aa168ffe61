// Fuzz target: the XML-file device's catalog listed from a ZIP archive from outside (the working
// folder, the internal drive): every member becomes a folder, a design with its colour
// information or an entry with the MetaParams of its text, and every folder is listed in turn.
// Listing must end, and no node may name a file outside the drive.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/CXMLFileNodeFactory.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/SDDI/EntryNames.h"
#include "platform/MachineRoot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::filesystem::path g_root;
PLA::CZIPFileHandler* g_zipFiles = nullptr;

void listFolder(const PCC::CatalogFolderPtr& folder, int depth)
{
    for (const PCC::CatalogNodePtr& node : folder->getFactory()->getChildren()) {
        const std::string& name = node->getNodeName();
        const std::size_t bar = name.find('|');
        if (!SDDI::isSafeMemberName(bar == std::string::npos ? name : name.substr(bar + 1))) {
            std::abort();
        }
        if (!node->isEntry() && depth < 2) {
            listFolder(PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(node.get())), depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    char pattern[] = "/tmp/kvd-fuzz-zipcat-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    g_root = pattern;
    for (const char* folder : {"V", "PC_CARD", "work/Practical"}) {
        std::filesystem::create_directories(g_root / folder);
    }
    platform::setMachineRoot(g_root.string());
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    g_zipFiles = new PLA::CZIPFileHandler;
    std::atexit([] {
        delete g_zipFiles;
        std::error_code error;
        std::filesystem::remove_all(g_root, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(g_root / "work" / "Practical.zip", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The archive is read afresh for each input.
    g_zipFiles->closeContainer("");
    PCC::CatalogFolderPtr root(
        new PCC::CCatalogFolder("Practical", nullptr, std::make_unique<PLA::CXMLFileNodeFactory>("Practical")));
    listFolder(root, 0);
    return 0;
}
