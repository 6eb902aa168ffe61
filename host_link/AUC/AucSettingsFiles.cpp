#include "host_link/AUC/AucSettingsFiles.h"

#include "framework/SYM/CSystemMGR.h"
#include "host_link/AUC/CAUCDevice.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "serialisation/SERI/CBufferedFileReader.h"
#include "serialisation/SERI/CBufferedFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AUC {

const char* const kAucSettingsFiles[3] = {"UserSettings.oba", "ParamEEPromBackup.bin", "sewhistory.bin"};

namespace {

constexpr std::int32_t kAucCopyBlockSize = 1024;
// The reader's raw byte form.
constexpr std::int32_t kAucRawBytes = 3;

bool copyAucSettingsFile(const std::string& from, const std::string& to, bool stopOnBadDestination)
{
    SERI::CBufferedFileReader reader(from, std::string(), kAucRawBytes, false);
    SERI::CBufferedFileWriter writer(0, to, false);
    std::vector<char> buffer(kAucCopyBlockSize);
    while (reader.isOk() && (!stopOnBadDestination || writer.isOk())) {
        const std::int32_t count = reader.readBlock(buffer.data(), kAucCopyBlockSize);
        if (count <= 0) {
            break;
        }
        writer.writeBlock(buffer.data(), count);
    }
    return writer.isOk();
}

} // namespace

bool copyAucSettingsFiles(bool toMedium)
{
    bool copied = true;
    for (const char* name : kAucSettingsFiles) {
        const std::string onDrive = name;
        const std::string onMedium = CAUCDevice::makePath(name, true);
        const bool ok =
            toMedium ? copyAucSettingsFile(onDrive, onMedium, true) : copyAucSettingsFile(onMedium, onDrive, false);
        if (name == kAucSettingsFiles[0]) {
            copied = ok;
        }
    }
    return copied;
}

bool isAucMediumPresent()
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    return files != nullptr && files->exists(CAUCDevice::kMediumName);
}

bool isAucEmbroideryRegistered()
{
    SYM::CSystemMGR* system = SYM::CSystemMGR::existingInstance();
    return system != nullptr && system->isSubSystemRegistered("EBY");
}

} // namespace AUC
