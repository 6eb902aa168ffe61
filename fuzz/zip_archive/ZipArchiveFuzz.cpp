// Fuzz target: ZIP archives from outside (the working folder, the memory stick, the internal
// drive) opened as file containers (CZIPFileContainer): the directory is loaded, the members are
// listed by a few patterns, and every member is read to its end. Reads must end; an archive that
// opens must answer its own members.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CZIPFileContainer.h"
#include "platform/MachineRoot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path g_root;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    char pattern[] = "/tmp/kvd-fuzz-zip-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    g_root = pattern;
    for (const char* folder : {"V", "PC_CARD", "work"}) {
        std::filesystem::create_directories(g_root / folder);
    }
    platform::setMachineRoot(g_root.string());
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(g_root, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(g_root / "work" / "f.zip", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PLA::CZIPFileContainer container("f.zip");
    if (!container.open()) {
        return 0;
    }
    for (const char* pattern : {"", "*.xml", "a*"}) {
        MMU::CRcPtr<FSAI::IFileEnumerator> files = container.createEnumerator(pattern);
        while (files.get() != nullptr && files->hasMoreFiles()) {
            FSAI::CFileInfo info;
            files->getNextFile(info);
        }
    }
    std::vector<std::string> members;
    container.getMembers(members);
    std::vector<char> buffer(4096);
    for (const std::string& member : members) {
        if (!container.hasMember(member)) {
            std::abort();
        }
        SERI::IFileContainer::ReaderPtr reader = container.openMember(member);
        if (reader.get() == nullptr) {
            std::abort();
        }
        for (int reads = 0; reader->read(buffer.data(), static_cast<std::uint32_t>(buffer.size())) > 0; ++reads) {
            if (reads > 100000) {
                std::abort();
            }
        }
    }
    return 0;
}
