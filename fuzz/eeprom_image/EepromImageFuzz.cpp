// Fuzz target: the EEPROM image file "work/EEPROM" under the machine root, read by the EEPROM device
// through the emulated IIC device as at a start of the machine. The file outlives the process
// that wrote it and may be cut off, damaged or replaced. The input is the file's content. Every
// reading operation runs (the layout check first, which formats an unusable image); afterwards
// the image must carry a valid layout, and parameter data that was read must read back the same
// once written again.
#include "emulator/PFE/CSimIIcDevice.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/FSAWin32/CEepRomArchiveSimulation.h"
#include "persistence/PLA/CEepromDevice.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Larger files hold nothing more for the device: it reads the first 4096 bytes.
constexpr std::size_t kMaxInput = 8192;

std::string g_imagePath;
PFE::CSimIIcDevice* g_iic = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    const std::string& root = kvdfuzz::installMachineRoot();
    g_imagePath = (std::filesystem::path(root) / "work" / PFE::CSimIIcDevice::kImageFileName).string();
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    static PFE::CSimIIcDevice iic(g_imagePath);
    g_iic = &iic;
    IOPI::IIOPointMGR::getInstance()->registerIOPoint(PLA::CEepromDevice::kIicDeviceName, g_iic);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput) {
        return 0;
    }
    std::ofstream(g_imagePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A new device checks the layout again, as at a start; no pause between the attempts.
    FSAI::IEepromDevice::setInstance(new PLA::CEepromDevice(0));
    FSAI::IEepromDevice& eeprom = *FSAI::IEepromDevice::getInstance();

    std::int32_t version = 0;
    if (!eeprom.readFixedData(0, version) || version != PLA::CEepromDevice::kLayoutVersion) {
        kvdfuzz::reportFinding("the layout version is not 1 after the layout check: " + std::to_string(version));
    }
    for (std::int32_t index = 1; index < PLA::CEepromDevice::kFixedWordCount; ++index) {
        std::int32_t word = 0;
        if (!eeprom.readFixedData(index, word)) {
            kvdfuzz::reportFinding("fixed word " + std::to_string(index) + " cannot be read");
        }
    }
    FSAI::CServiceData counters;
    std::string identification;
    if (!eeprom.readServiceData(counters) || !eeprom.readIdentification(identification)) {
        kvdfuzz::reportFinding("the usage counters or the identification cannot be read");
    }
    FSAWin32::CEepRomArchiveSimulation archive;
    for (const auto& block : FSAWin32::CEepRomArchiveSimulation::kBlocks) {
        std::string object;
        if (!archive.readObjectData(FSAWin32::CEepRomArchiveSimulation::kClassId, block.objectId, object) ||
            object.size() != block.size) {
            kvdfuzz::reportFinding("service object " + std::to_string(block.objectId) + " cannot be read whole");
        }
    }

    std::string parameters;
    if (eeprom.readParamData(parameters) && eeprom.writeParamData(parameters)) {
        std::string again;
        if (!eeprom.readParamData(again) || again != parameters) {
            kvdfuzz::reportFinding("parameter data written back reads otherwise", parameters, again);
        }
    }
    FSAI::IEepromDevice::deleteInstance();
    return 0;
}
