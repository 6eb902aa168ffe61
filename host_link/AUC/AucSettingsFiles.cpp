#include "host_link/AUC/AucSettingsFiles.h"

#include "framework/SYM/CSystemMGR.h"
#include "host_link/AUC/CAUCDevice.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/CBufferedFileReader.h"
#include "serialisation/SERI/CBufferedFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AUC {

const char* const kAucSettingsFiles[3] = {"UserSettings.oba", "ParamEEPromBackup.bin", "sewhistory.bin"};

namespace {

constexpr std::int32_t kAucCopyBlockSize = 1024;
// The reader's raw byte form.
constexpr std::int32_t kAucRawBytes = 3;

// The size of the file that the reader found; -1 when it cannot be told.
std::int32_t aucFoundFileSize(const SERI::CBufferedFileReader& reader)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr || reader.getFoundPath().empty()) {
        return -1;
    }
    std::unique_ptr<FSAI::IReader> file = files->createReader(0, reader.getFoundPath());
    if (!file->isOk()) {
        return -1;
    }
    file->seek(0, 2);
    return file->isOk() ? file->tell() : -1;
}

bool copyAucSettingsFile(const std::string& from, const std::string& to, bool stopOnBadDestination)
{
    SERI::CBufferedFileReader reader(from, std::string(), kAucRawBytes, false);
    SERI::CBufferedFileWriter writer(0, to, false);
    // The reader traces a read that asks for more than is left: the blocks are cut to the size.
    std::int32_t left = reader.isOk() ? aucFoundFileSize(reader) : 0;
    std::vector<char> buffer(kAucCopyBlockSize);
    while (left > 0 && reader.isOk() && (!stopOnBadDestination || writer.isOk())) {
        const std::int32_t wanted = std::min(left, kAucCopyBlockSize);
        const std::int32_t count = reader.readBlock(buffer.data(), wanted);
        if (count > 0) {
            writer.writeBlock(buffer.data(), count);
        }
        if (count < wanted) {
            break;
        }
        left -= count;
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
