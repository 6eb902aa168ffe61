// Fuzz target: the record file of one folder of a user folder's backup, read from the memory stick
// as a restore reads it ("<folder>.bin" in the binary form from format version 3 on, "<folder>.xml"
// in the XML dialect before), then written back object by object as the restore writes it to the
// device. The first byte chooses the format version in force (1 to 4) and the device ("Personal",
// "MyCombination", "MyDesign": the kinds of entry data); the rest is the file. A record from the
// stick must never reach the assertion handler: a chunk that the transfer cannot take back, an
// element of another type or a cut record fail the read instead.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/AUC/CAUCDeviceRestore.h"
#include "host_link/AUC/CAUCEntry.h"
#include "host_link/AUC/CAUCVersion.h"
#include "host_link/AUC/IAUCTaskResult.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CObj2ByteStream.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

class BackupRecordsResults : public AUC::IAUCTaskResult {
public:
    void onTaskFailed(std::int32_t) override {}
    void onTaskSucceededWithValue(float) override {}
    void onTaskSucceeded() override {}
};

// The device's side of a restored object: its bytes as the object writes them.
class BackupRecordsWriter : public SDDI::CDeviceCatalogWriter {
public:
    bool writeObject(SERI::ISerializable& object) override
    {
        std::string bytes;
        SERI::CBinaryBufferWriter writer(bytes);
        SERI::CObj2ByteStream streamer(&writer, nullptr);
        object.writeTo(streamer);
        return true;
    }
};

FwThread* g_backupRecordsThread = nullptr;
std::string g_backupRecordsRoot;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_backupRecordsRoot = kvdfuzz::installMachineRoot();
    std::filesystem::create_directories(g_backupRecordsRoot + "/PC_CARD/Backup");
    kvdfuzz::startFramework();
    g_backupRecordsThread = kvdfuzz::makeWorkingThread("AUC");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::uint32_t format = 1 + (data[0] & 3);
    static const char* const devices[] = {"Personal", "MyCombination", "MyDesign", "Personal"};
    const char* device = devices[(data[0] >> 2) & 3];
    const std::string file = std::string("PC_CARD/Backup/Folder") + (format >= 3 ? ".bin" : ".xml");
    kvdfuzz::writeInputFile(g_backupRecordsRoot + "/" + file, data + 1, size - 1);
    const std::string version =
        "<AUCVersion ID=\"1\" VERSION=\"0\"><AucVersion>" + std::to_string(format) + "</AucVersion>" +
        (format >= 2 ? "<ApplicationVersion>\"old\"</ApplicationVersion>" : "") + "</AUCVersion>";
    kvdfuzz::writeInputFile(g_backupRecordsRoot + "/PC_CARD/Backup/AUCVersion.xml",
                            reinterpret_cast<const std::uint8_t*>(version.data()), version.size());

    BackupRecordsResults results;
    std::unique_ptr<AUC::CAUCVersion> record;
    std::unique_ptr<AUC::CAUCDeviceRestore> restore;
    kvdfuzz::runOn(g_backupRecordsThread, [&] {
        record = std::make_unique<AUC::CAUCVersion>();
        if (!record->load() || AUC::CAUCVersion::getAucVersion() != format) {
            kvdfuzz::reportFinding("the version file of the target was not read");
        }
        restore = std::make_unique<AUC::CAUCDeviceRestore>(g_backupRecordsThread);
        // No storage system: the run ends at once, but the device name (the entry kinds) is set.
        restore->start(device, &results);
    });
    kvdfuzz::settle(g_backupRecordsThread);
    kvdfuzz::runOn(g_backupRecordsThread, [&] {
        if (restore->loadRecord("Folder")) {
            for (AUC::CAUCEntry* entry : restore->getEntries()) {
                static_cast<void>(entry->getPropertySet());
                entry->restoreData(SDDI::DeviceCatalogWriterPtr(new BackupRecordsWriter));
            }
        } else if (!restore->getEntries().empty()) {
            kvdfuzz::reportFinding("a record that failed its read left entries");
        }
        restore.reset();
        record.reset();
    });
    return 0;
}
