// Fuzz target: firmware files of the stitch-regulator foot (Intel HEX text from a memory stick)
// cut into pages. The first byte chooses the foot's page size in words (0 to 255), the rest is the
// file; the reader must answer with pages or a failed read, never stop the process, and every
// page it lets through must be fit for the fill and verification steps.
#include "fuzz/common/FuzzEnvironment.h"
#include "machine/ASL/CPage.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    ASL::CPage::setPageSize(data[0]);
    SERI::CStringBufferReader reader(reinterpret_cast<const char*>(data + 1), static_cast<std::int32_t>(size - 1));
    SERI::CString2ObjStreamer input(&reader, nullptr);
    std::vector<std::unique_ptr<ASL::CPage>> pages;
    if (!ASL::CPage::readAll(input, pages)) {
        if (!pages.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const auto& page : pages) {
        const std::uint32_t bytes = page->getSize();
        if (bytes == 0 || bytes % 2 != 0 || bytes > ASL::CPage::kMaxPageBytes) {
            std::abort();
        }
        static_cast<void>(page->getByte(bytes - 1));
    }
    return 0;
}
