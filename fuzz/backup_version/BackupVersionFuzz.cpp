// Fuzz target: the version file "AUCVersion.xml" of a backup, read from the memory stick as a
// restore reads it. A file that reads sets the format version in force to the value read (with the
// entry updater exactly for format 1); one that does not leaves the format as it was. Either way an
// entry read afterwards, and a save and load of the version record, must work.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/AUC/CAUCElementTreePackerData.h"
#include "host_link/AUC/CAUCEntry.h"
#include "host_link/AUC/CAUCVersion.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

FwThread* g_backupVersionThread = nullptr;
std::string g_backupVersionRoot;

// An entry through its XML form, as a restore of an old backup reads one.
void backupVersionReadEntry()
{
    AUC::CAUCEntry entry(std::make_unique<AUC::CAUCElementTreePackerData>());
    entry.setName("Pattern");
    std::string text;
    {
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(entry);
    }
    AUC::CAUCEntry read(std::make_unique<AUC::CAUCElementTreePackerData>());
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(read);
    if (streamer.getStatus() != SERI::kStreamGood) {
        kvdfuzz::reportFinding("an entry written in the format in force does not read back", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_backupVersionRoot = kvdfuzz::installMachineRoot();
    std::filesystem::create_directories(g_backupVersionRoot + "/PC_CARD/Backup");
    kvdfuzz::startFramework();
    g_backupVersionThread = kvdfuzz::makeWorkingThread("AUC");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvdfuzz::writeInputFile(g_backupVersionRoot + "/PC_CARD/Backup/AUCVersion.xml", data, size);
    kvdfuzz::runOn(g_backupVersionThread, [&] {
        AUC::CAUCVersion record;
        const bool read = record.load();
        const std::uint32_t format = AUC::CAUCVersion::getAucVersion();
        if (!read && format != AUC::CAUCVersion::kCurrentFormatVersion) {
            kvdfuzz::reportFinding("a file that did not read changed the format to " + std::to_string(format));
        }
        if (AUC::CAUCVersion::hasEntryUpdater() != (read && format == 1)) {
            kvdfuzz::reportFinding("the entry updater does not follow the format read");
        }
        backupVersionReadEntry();
        record.save();
        if (!record.load() || AUC::CAUCVersion::getAucVersion() != AUC::CAUCVersion::kCurrentFormatVersion) {
            kvdfuzz::reportFinding("the saved version file does not read back");
        }
    });
    return 0;
}
