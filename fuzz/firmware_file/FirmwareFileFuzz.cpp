// Fuzz target: the stitch-regulator foot's firmware file as the download reads it, named after a
// release of the update table (a factory file that can be damaged) and found through the file
// access below the machine root. The first byte chooses the page size in words, the next four are
// the release's characters in the name "ZRLApplication????.hex", the rest is the file. The file is
// written on the memory stick under that name when its characters are letters and digits, else
// under a name of its own. A read may succeed only for a plain name; for a file written under its
// name it must give the same pages as the page reader over the same bytes in memory, and every
// page must fit the fill and verification steps.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "machine/ASL/CDownload.h"
#include "machine/ASL/CPage.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string g_root;

using Pages = std::vector<std::unique_ptr<ASL::CPage>>;

bool isPlain(const std::string& characters)
{
    for (const char c : characters) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

std::string describe(const Pages& pages)
{
    std::string text;
    for (const auto& page : pages) {
        text += std::to_string(page->getAddress()) + ":" + std::to_string(page->getSize()) + " ";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_root = kvdfuzz::installMachineRoot();
    std::filesystem::create_directories(std::filesystem::path(g_root) / "PC_CARD" / "AppData");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5) {
        return 0;
    }
    ASL::CPage::setPageSize(data[0]);
    const std::string characters(reinterpret_cast<const char*>(data + 1), 4);
    const std::string name = "ZRLApplication" + characters + ".hex";
    const bool plain = isPlain(characters);
    const std::string written = plain ? name : "ZRLApplicationFUZZ.hex";
    const std::string folder = g_root + "/PC_CARD/AppData/";
    kvdfuzz::writeInputFile(folder + written, data + 5, size - 5);

    Pages pages;
    const bool read = ASL::CDownload::readFirmwareFile(name, pages);
    std::error_code error;
    std::filesystem::remove(folder + written, error);
    if (!read) {
        if (!pages.empty()) {
            kvdfuzz::reportFinding("a failed read left pages: " + describe(pages));
        }
        return 0;
    }
    if (name.find_first_of("\\/|:") != std::string::npos) {
        kvdfuzz::reportFinding("a name that is not plain was read: " + name);
    }
    for (const auto& page : pages) {
        const std::uint32_t bytes = page->getSize();
        if (bytes == 0 || bytes % 2 != 0 || bytes > ASL::CPage::kMaxPageBytes) {
            kvdfuzz::reportFinding("a page of " + std::to_string(bytes) + " bytes");
        }
    }
    if (plain) {
        SERI::CStringBufferReader reader(reinterpret_cast<const char*>(data + 5), static_cast<std::int32_t>(size - 5));
        SERI::CString2ObjStreamer input(&reader, nullptr);
        Pages inMemory;
        if (!ASL::CPage::readAll(input, inMemory) || describe(inMemory) != describe(pages)) {
            kvdfuzz::reportFinding("the file reads otherwise than its bytes in memory: " + describe(pages) + "| " +
                                   describe(inMemory));
        }
    }
    return 0;
}
