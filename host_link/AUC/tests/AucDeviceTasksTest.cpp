// The backup device tasks on in-memory devices of the storage-device manager, which answer on the
// manager's thread: the order of records and deletions, the restore's updates, object ids and
// folder patterns, the record forms by format version, the check and free-space tasks, and runs
// that fail.
#include "host_link/AUC/CAUCDevice.h"
#include "host_link/AUC/CAUCDeviceBackup.h"
#include "host_link/AUC/CAUCDeviceCheckForFiles.h"
#include "host_link/AUC/CAUCDeviceErase.h"
#include "host_link/AUC/CAUCDeviceGetFreeSpace.h"
#include "host_link/AUC/CAUCDeviceRestore.h"
#include "host_link/AUC/CAUCEntry.h"
#include "host_link/AUC/CAUCExpFileData.h"
#include "host_link/AUC/CAUCElementTreePackerData.h"
#include "host_link/AUC/CAUCVersion.h"
#include "host_link/AUC/tests/AucDeviceTestSupport.h"

#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "host_link/AUCI/IAutomaticUpdateControllerMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/PLA/testsupport/RefusingStorage.h"
#include "persistence/testsupport/TestPersistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using aucdevtest::Lines;
using aucdevtest::patternBytes;
using aucdevtest::StoreProviderPtr;

// Records the object-id patches it is asked for.
class AucTasksPatchRecorder : public platest::RefusingStorage {
public:
    void patchObjectIds(const std::string& className, const ObjectIdRecords& records,
                        PLAI::IReceiveDataCB* callback) override
    {
        std::string line = className;
        for (const auto& [from, to] : records) {
            line += " " + std::to_string(from) + "->" + std::to_string(to);
        }
        patches.push_back(line);
        fail(callback);
    }
    Lines patches;
};

class AucTasksPersistence : public platest::PersistenceStub {
public:
    PLAI::IStorageHandler* getStorageHandler() override { return &storage; }
    AucTasksPatchRecorder storage;
};

// The update manager as the start-up publishes it: the thread manager gives it the "AUC" thread.
class AucTasksUpdateManager : public SYMI::CTestSubSystemMGR<AUCI::IAutomaticUpdateControllerMGR> {
public:
    AucTasksUpdateManager() : CTestSubSystemMGR("AUC") {}
    AUCI::IAutomaticUpdateController* getAutomaticUpdateController() override { return nullptr; }
};

class AucDeviceTasks : public aucdevtest::AucDeviceFixture {
protected:
    void SetUp() override
    {
        AucDeviceFixture::SetUp();
        ASSERT_TRUE(runners.runOn(thread, [this] {
            version = std::make_unique<AUC::CAUCVersion>();
            backup = std::make_unique<AUC::CAUCDeviceBackup>(thread);
            restore = std::make_unique<AUC::CAUCDeviceRestore>(thread);
            erase = std::make_unique<AUC::CAUCDeviceErase>(thread);
            check = std::make_unique<AUC::CAUCDeviceCheckForFiles>(thread);
            freeSpace = std::make_unique<AUC::CAUCDeviceGetFreeSpace>(thread);
        }));
    }
    void destroyTasks() override
    {
        backup.reset();
        restore.reset();
        erase.reset();
        check.reset();
        freeSpace.reset();
        version.reset();
    }
    // Sets the format version in force (as a restore does by loading the stick's version file).
    void useFormat(std::uint32_t format)
    {
        files->put("PC_CARD/Backup/AUCVersion.xml", "<AUCVersion ID=\"1\" VERSION=\"0\"><AucVersion>" +
                                                        std::to_string(format) +
                                                        "</AucVersion><ApplicationVersion>"
                                                        "\"old\"</ApplicationVersion></AUCVersion>");
        bool loaded = false;
        ASSERT_TRUE(runners.runOn(thread, [&] { loaded = version->load(); }));
        ASSERT_TRUE(loaded);
    }
    // "Personal": root with a (5000 bytes, object id 10) and b (4096 bytes, id 11), and a sub-folder
    // "Sub" with c (empty).
    StoreProviderPtr personal()
    {
        StoreProviderPtr device = addDevice("Personal");
        PCC::CatalogFolderPtr root = device->root();
        pcctest::factoryOf(root).createEntry("a")->setProperty(pcctest::longProperty(45, 10));
        pcctest::factoryOf(root).createEntry("b")->setProperty(pcctest::longProperty(45, 11));
        PCC::CatalogFolderPtr sub = pcctest::factoryOf(root).createFolder("Sub");
        pcctest::factoryOf(sub).createEntry("c");
        device->putObject("a", patternBytes(5000, 1));
        device->putObject("b", patternBytes(4096, 2));
        device->putObject("c", "");
        return device;
    }

    std::unique_ptr<AUC::CAUCVersion> version;
    std::unique_ptr<AUC::CAUCDeviceBackup> backup;
    std::unique_ptr<AUC::CAUCDeviceRestore> restore;
    std::unique_ptr<AUC::CAUCDeviceErase> erase;
    std::unique_ptr<AUC::CAUCDeviceCheckForFiles> check;
    std::unique_ptr<AUC::CAUCDeviceGetFreeSpace> freeSpace;
};

TEST_F(AucDeviceTasks, BackupWritesTheRootsRecordFirstAndEraseDeletesTheSubFoldersEntriesLast)
{
    StoreProviderPtr device = personal();
    EXPECT_EQ(run(*backup, "Personal"), Lines{"succeeded"});
    EXPECT_EQ(device->requests(), (Lines{"read a", "read b", "read c"}));
    EXPECT_TRUE(hasBackupFile("Personal.bin"));
    EXPECT_TRUE(hasBackupFile("Sub.bin"));
    EXPECT_FALSE(hasBackupFile("Personal.xml"));
    // Each record holds its own folder's entries, in catalog order.
    std::vector<std::string> names;
    ASSERT_TRUE(runners.runOn(thread, [&] {
        for (const char* folder : {"Personal", "Sub"}) {
            names.push_back(restore->loadRecord(folder) ? restore->getDeviceName() + ":" : "unread:");
            for (const AUC::CAUCEntry* entry : restore->getEntries()) {
                names.back() += " " + entry->getEntryName() + "/" + std::to_string(entry->getChunkCount());
            }
        }
    }));
    EXPECT_EQ(names, (std::vector<std::string>{"Personal: a/3 b/2", "Personal: c/0"}));

    EXPECT_EQ(run(*erase, "Personal"), Lines{"succeeded"});
    const Lines requests = device->requests();
    EXPECT_EQ(Lines(requests.begin() + 3, requests.end()),
              (Lines{"delete Personal/a", "delete Personal/b", "delete Sub/c"}));
    EXPECT_EQ(pcctest::factoryOf(device->root()).getChildren().size(), 1u) << "the folders stay";
}

TEST_F(AucDeviceTasks, RestoreRecreatesEveryObjectByteForByteAndHandsTheChangedObjectIdsOverOnce)
{
    // Published as the start-up publishes it, to a running system manager.
    AucTasksPersistence persistence;
    SYM::CSystemMGR::createInstance();
    THM::CThreadMGR::instance()->registerThreadOwner(&persistence);
    PLAI::IPersistenceMGR::setInstance(&persistence);
    // The system manager handles the registration on its thread, before the manager may go.
    ASSERT_TRUE(runners.runOn(SYM::CSystemMGR::instance()->getThread(), [] {}));
    StoreProviderPtr device = personal();
    ASSERT_EQ(run(*backup, "Personal"), Lines{"succeeded"});
    ASSERT_EQ(run(*erase, "Personal"), Lines{"succeeded"});
    for (const char* name : {"a", "b", "c"}) {
        device->putObject(name, "gone");
    }
    device->newIds = {{"a", 20}, {"b", 11}};
    const std::size_t before = device->requests().size();

    EXPECT_EQ(run(*restore, "Personal"), Lines{"succeeded"});
    const Lines requests = device->requests();
    EXPECT_EQ(Lines(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end()),
              (Lines{"create Personal/a", "write a", "create Personal/b", "write b", "create Sub/c", "write c"}));
    EXPECT_EQ(device->object("a"), patternBytes(5000, 1));
    EXPECT_EQ(device->object("b"), patternBytes(4096, 2));
    EXPECT_EQ(device->object("c"), "");

    // c had no id and got none: only a's pair.
    EXPECT_EQ(restore->getObjectIdPairs(), (AUC::CAUCDeviceRestore::ObjectIdPairs{{10, 20}}));
    ASSERT_TRUE(runners.runOn(thread, [&] { restore->finish(); }));
    ASSERT_TRUE(runners.runOn(thread, [&] { restore->finish(); }));
    EXPECT_EQ(persistence.storage.patches, Lines{"PropertyStream 10->20"}) << "no pairs: nothing asked";
    SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&persistence);
    THM::CThreadMGR::instance()->unregisterThreadOwner(&persistence);
}

TEST_F(AucDeviceTasks, ACombinationFolderKeepsItsPatternIdAndRestoreUpdatesEntriesThatHaveData)
{
    StoreProviderPtr device = addDevice("MyCombination");
    PCC::CatalogFolderPtr root = device->root();
    pcctest::factoryOf(root).createEntry("p1");
    pcctest::factoryOf(root).createEntry("empty");
    pcctest::factoryOf(root).createEntry("p3");
    PCC::CatalogFolderPtr combination = pcctest::factoryOf(root).createFolder("Combi1");
    combination->setProperty(pcctest::stringProperty(18, "42"));
    pcctest::factoryOf(combination).createEntry("q");
    device->putObject("p1", patternBytes(300, 4));
    device->putObject("p3", patternBytes(10, 5));
    device->putObject("q", patternBytes(20, 6));
    ASSERT_EQ(run(*backup, "MyCombination"), Lines{"succeeded"});
    EXPECT_THAT(backupFile("Combi1.bin"), testing::HasSubstr("MyCombination::42"));
    EXPECT_THAT(backupFile("MyCombination.bin"), testing::Not(testing::HasSubstr("::")));

    // On the device: the pattern id is gone, "empty" is gone, and "p3" is now a folder (with a
    // record of its own, made by a backup of an empty device of that name).
    combination->setProperty(pcctest::stringProperty(18, "0"));
    ASSERT_TRUE(pcctest::factoryOf(root).removeEntry("p3"));
    ASSERT_TRUE(pcctest::factoryOf(root).removeEntry("empty"));
    addDevice("p3");
    ASSERT_EQ(run(*backup, "p3"), Lines{"succeeded"});
    pcctest::factoryOf(root).createFolder("p3");
    device->putObject("p1", "old");
    device->putObject("q", "old");
    const std::size_t before = device->requests().size();

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(run(*restore, "MyCombination"), Lines{"succeeded"});
    const Lines requests = device->requests();
    EXPECT_EQ(
        Lines(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end()),
        (Lines{"change p1 discard", "write p1", "folder Combi1 SEW_PATTERN_ID=42", "change q discard", "write q"}));
    EXPECT_EQ(device->object("p1"), patternBytes(300, 4));
    EXPECT_EQ(device->object("q"), patternBytes(20, 6));
    EXPECT_EQ(combination->getProperty(18)->getValue(2, true)->getString(), "42");
    EXPECT_THAT(capture.text(), testing::HasSubstr("a folder has the name of the entry p3"));
}

TEST_F(AucDeviceTasks, OlderFormatsUseXmlRecordsAndTheCurrentOnesBinaryRecords)
{
    StoreProviderPtr device = personal();
    struct Case {
        std::uint32_t format;
        const char* written;
        const char* absent;
    };
    for (const Case& c : {Case{2, "Personal.xml", "Personal.bin"}, Case{3, "Personal.bin", "Personal.xml"}}) {
        SCOPED_TRACE(c.format);
        std::filesystem::remove(files->path() / "PC_CARD/Backup/Personal.xml");
        std::filesystem::remove(files->path() / "PC_CARD/Backup/Personal.bin");
        useFormat(c.format);
        ASSERT_EQ(run(*backup, "Personal"), Lines{"succeeded"});
        EXPECT_TRUE(hasBackupFile(c.written));
        EXPECT_FALSE(hasBackupFile(c.absent));
        EXPECT_EQ(run(*restore, "Personal"), Lines{"succeeded"}) << "read back in the same form";
    }
    // Format 3 or more reads only the ".bin" record.
    std::filesystem::remove(files->path() / "PC_CARD/Backup/Personal.bin");
    useFormat(2);
    ASSERT_EQ(run(*backup, "Personal"), Lines{"succeeded"});
    useFormat(4);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(run(*restore, "Personal"), Lines{"failed 2"});
    EXPECT_THAT(capture.text(), testing::HasSubstr("CAUCDeviceRestore: could not load file: Personal.xml/.bin"));
}

TEST_F(AucDeviceTasks, EntryKindsFollowTheDeviceName)
{
    addDevice("MyDesign");
    addDevice("MyCombination");
    addDevice("Personal");
    for (const char* name : {"MyDesign", "MyCombination", "Personal"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run(*backup, name), Lines{"succeeded"});
        bool design = false;
        ASSERT_TRUE(runners.runOn(thread, [&] {
            std::unique_ptr<AUC::CAUCEntry> entry(backup->newEntry());
            design = dynamic_cast<AUC::CAUCExpFileData*>(&entry->getData()) != nullptr;
        }));
        EXPECT_EQ(design, std::string(name) == "MyDesign");
    }
}

TEST_F(AucDeviceTasks, CheckFindsTheRequiredNamesAmongTheRootsEntriesOnly)
{
    StoreProviderPtr device = addDevice("Backup");
    PCC::CatalogFolderPtr root = device->root();
    pcctest::factoryOf(root).createEntry("Personal.bin");
    pcctest::factoryOf(root).createEntry("UserSettings.oba");
    PCC::CatalogFolderPtr sub = pcctest::factoryOf(root).createFolder("Old");
    pcctest::factoryOf(sub).createEntry("AUCVersion.xml");
    pcctest::factoryOf(root).createEntry("AUCVersion.xml");
    struct Case {
        std::vector<const char*> required;
        const char* result;
    };
    for (const Case& c : {Case{{"UserSettings.oba", "AUCVersion.xml"}, "succeeded"},
                          Case{{"UserSettings.oba", "Missing.xml"}, "failed 2"}, Case{{"userSettings.oba"}, "failed 2"},
                          Case{{}, "succeeded"}, Case{{"AUCVersion.xml", "AUCVersion.xml"}, "failed 2"}}) {
        SCOPED_TRACE(c.result);
        ASSERT_TRUE(runners.runOn(thread, [&] {
            for (const char* name : c.required) {
                check->addRequiredFile(name);
            }
        }));
        EXPECT_EQ(run(*check, "Backup"), Lines{c.result});
    }
    // The names of a failed run are gone.
    EXPECT_EQ(run(*check, "Backup"), Lines{"succeeded"});
}

TEST_F(AucDeviceTasks, AnEmptyRootFolderGivesOneEmptyRecordAndTheOtherTasksSucceedAtOnce)
{
    addDevice("Personal");
    EXPECT_EQ(run(*restore, "Personal"), Lines{"failed 2"}) << "the root's record is needed";
    EXPECT_EQ(run(*backup, "Personal"), Lines{"succeeded"});
    EXPECT_TRUE(hasBackupFile("Personal.bin"));
    EXPECT_EQ(run(*erase, "Personal"), Lines{"succeeded"});
    EXPECT_EQ(run(*check, "Personal"), Lines{"succeeded"});
    EXPECT_EQ(run(*restore, "Personal"), Lines{"succeeded"});
}

TEST_F(AucDeviceTasks, FreeSpaceOfAKnownDeviceAndMinusOneForAnUnknownName)
{
    addDevice("PC_CARD");
    EXPECT_EQ(run(*freeSpace, "PC_CARD"), Lines{"value 1000"});
    EXPECT_EQ(run(*freeSpace, "NoSuchDevice"), Lines{"value -1"});
}

TEST_F(AucDeviceTasks, ADeviceErrorOrAMissingDeviceEndsTheRunAsFailed)
{
    StoreProviderPtr device = personal();
    device->failReaders = true;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(run(*backup, "Personal"), Lines{"failed 3"});
    for (AUC::CAUCDevice* task : std::vector<AUC::CAUCDevice*>{backup.get(), restore.get(), erase.get(), check.get()}) {
        EXPECT_EQ(run(*task, "NoSuchDevice"), Lines{"failed 3"});
    }
    EXPECT_THAT(capture.text(), testing::HasSubstr("Logic Device Error received!"));
    EXPECT_THAT(capture.text(), testing::HasSubstr("CAUCDevice: no device named NoSuchDevice"));
    // The task is ready for the next run.
    device->failReaders = false;
    EXPECT_EQ(run(*backup, "Personal"), Lines{"succeeded"});
}

TEST_F(AucDeviceTasks, ADeviceErrorBeforeTheFirstStartIsOnlyTraced)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(runners.runOn(thread, [&] { backup->logicDeviceError(); }));
    EXPECT_EQ(results.count(), 0u);
    EXPECT_THAT(capture.text(), testing::HasSubstr("Logic Device Error received!"));
}

TEST_F(AucDeviceTasks, ARecordWhoseEntriesHoldAnotherTypeFailsTheRestore)
{
    personal();
    useFormat(2);
    ASSERT_EQ(run(*backup, "Personal"), Lines{"succeeded"});
    std::string text = backupFile("Personal.xml");
    for (std::size_t at = text.find("AUCEntry"); at != std::string::npos; at = text.find("AUCEntry", at)) {
        text.replace(at, 8, "AUCEntrz");
    }
    files->put("PC_CARD/Backup/Personal.xml", text);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(run(*restore, "Personal"), Lines{"failed 2"});
    EXPECT_THAT(capture.text(), testing::HasSubstr("CAUCDeviceRestore: record refused: PC_CARD/Backup/Personal.xml"));
    EXPECT_THAT(capture.text(), testing::HasSubstr("could not load file: Personal.xml/.bin"));
}

TEST_F(AucDeviceTasks, TheLayoutTheFormatAndTheUpdaterAreTouchedOnTheUpdateSubsystemsThreadOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AucTasksUpdateManager updates;
    SYM::CSystemMGR::createInstance();
    THM::CThreadMGR::instance()->registerThreadOwner(&updates);
    SYMI::CManagerSingleton<AUCI::IAutomaticUpdateControllerMGR>::setInstance(&updates);
    ASSERT_TRUE(runners.runOn(SYM::CSystemMGR::instance()->getThread(), [] {}));
    std::string path;
    ASSERT_TRUE(runners.runOn(updates.getThread(), [&] {
        AUC::CAUCDevice::setFlatLayout(true);
        path = AUC::CAUCDevice::makePath("x", true);
        AUC::CAUCDevice::setFlatLayout(false);
        AUC::CAUCVersion other;
    }));
    EXPECT_EQ(path, "PC_CARD/x");
    EXPECT_DEATH(AUC::CAUCDevice::setFlatLayout(true), "Assertion failed");
    EXPECT_DEATH(static_cast<void>(AUC::CAUCDevice::makePath("x", true)), "Assertion failed");
    EXPECT_DEATH(static_cast<void>(AUC::CAUCVersion::getAucVersion()), "Assertion failed");
    EXPECT_DEATH(static_cast<void>(AUC::CAUCVersion::hasEntryUpdater()), "Assertion failed");
    // The tasks of this fixture run on a thread of their own: the manager goes before they end.
    SYMI::CManagerSingleton<AUCI::IAutomaticUpdateControllerMGR>::clearInstanceIf(&updates);
    THM::CThreadMGR::instance()->unregisterThreadOwner(&updates);
}

} // namespace
