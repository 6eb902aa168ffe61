#include "persistence/PLA/MachineFileCopy.h"

#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"

#include <memory>
#include <vector>

namespace PLA {

bool copyMachineFile(const std::string& source, const std::string& destination)
{
    constexpr std::uint32_t kBlock = 4096;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return false;
    }
    std::unique_ptr<FSAI::IReader> in = files->createReader(0, source);
    if (in == nullptr || !in->isOk()) {
        return false;
    }
    bool good = true;
    {
        std::unique_ptr<FSAI::IWriter> out = files->createWriter(0, destination, true);
        if (out == nullptr || !out->isOk()) {
            return false;
        }
        std::vector<char> block(kBlock);
        for (;;) {
            const std::uint32_t n = in->read(block.data(), kBlock);
            if (n > 0 && out->write(block.data(), n) != n) {
                good = false;
                break;
            }
            if (n < kBlock) {
                break;
            }
        }
        good = good && out->isOk();
    }
    if (!good) {
        files->deleteFile(destination);
    }
    return good;
}

} // namespace PLA
