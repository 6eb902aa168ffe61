// The save and the restore of the user settings on a machine root with the host-folder devices of
// the memory stick and in-memory user folders "Personal" and "MyCombination", under the manual
// tick: what lands in "PC_CARD/Backup", what comes back, the missing stick (at once for the save,
// after the waits for the restore), the flat layout of older backups, a backup that lacks the
// settings file, a folder record that cannot be read, and a new start from inside the result.
#include "host_link/AUC/CAUCRestoreUserSettings.h"
#include "host_link/AUC/CAUCSaveUserSettings.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/AUC/CAUCDevice.h"
#include "host_link/AUC/IAUCTaskResult.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using AUC::IAUCTaskResult;
using Lines = std::vector<std::string>;

// The outcomes in order: "succeeded" or "failed <code>"; a hook may act inside the call.
class AucSettingsResults : public IAUCTaskResult {
public:
    void onTaskFailed(std::int32_t code) override { add("failed " + std::to_string(code)); }
    void onTaskSucceededWithValue(float) override { add("value"); }
    void onTaskSucceeded() override { add("succeeded"); }
    Lines lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    std::function<void()> inside;

private:
    void add(const std::string& line)
    {
        {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
        }
        if (inside) {
            std::function<void()> once = std::move(inside);
            inside = nullptr;
            once();
        }
    }
    mutable std::mutex m_mutex;
    Lines m_lines;
};

class AucSettingsTest : public sddtest::InstalledDeviceManagerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        InstalledDeviceManagerFixture::SetUp();
        files = std::make_unique<fsatest::MachineFilesRoot>("aucsettings");
        sticks.createAndRegister(*manager);
        personal = sddtest::FakeProviderPtr(new sddtest::CFakeProvider("Personal"));
        combination = sddtest::FakeProviderPtr(new sddtest::CFakeProvider("MyCombination"));
        manager->registerDevice(personal.get());
        manager->registerDevice(combination.get());
        settle();
        thread = new FwThread;
        thread->start();
        ASSERT_TRUE(runners.runOn(thread, [this] {
            saver = std::make_unique<AUC::CAUCSaveUserSettings>(thread);
            restorer = std::make_unique<AUC::CAUCRestoreUserSettings>(thread);
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runners.runOn(thread, [this] {
            saver.reset();
            restorer.reset();
        }));
        manager->unregisterDevice(combination.get());
        manager->unregisterDevice(personal.get());
        sticks.unregisterAndRelease(*manager);
        settle();
        files.reset();
        InstalledDeviceManagerFixture::TearDown();
    }

    // Starts the task and waits for its outcome (the device answers come on the manager's thread).
    Lines run(AUC::IAUCUserSettingsTask& task, std::size_t outcomes = 1)
    {
        const std::size_t before = results.lines().size();
        EXPECT_TRUE(runners.runOn(thread, [&] { task.start(&results); }));
        EXPECT_TRUE(kvdtest::waitUntil([&] { return results.lines().size() >= before + outcomes; }));
        settle();
        EXPECT_TRUE(runners.runOn(thread, [] {}));
        const Lines all = results.lines();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    std::filesystem::path host(const std::string& relative) const { return files->path() / relative; }
    std::string bytes(const std::string& relative) const
    {
        std::ifstream in(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }
    std::string restorerState()
    {
        std::string name;
        EXPECT_TRUE(runners.runOn(thread, [&] { name = restorer->getStateName(); }));
        return name;
    }
    // Advances machine time tick by tick; the task thread takes what fell due at each tick before
    // the next, as it would in real time.
    void advance(std::uint32_t tickCount)
    {
        for (std::uint32_t i = 0; i < tickCount; ++i) {
            ticks.tick(1);
            ASSERT_TRUE(runners.runOn(thread, [] {}));
        }
    }
    void startAndSettle(AUC::IAUCUserSettingsTask& task)
    {
        ASSERT_TRUE(runners.runOn(thread, [&] { task.start(&results); }));
        ASSERT_TRUE(runners.runOn(thread, [] {}));
        ASSERT_TRUE(runners.runOn(thread, [] {}));
    }
    // Ticks while the restorer waits for the stick, at most the bound; the ticks given.
    std::uint32_t advanceWhileWaiting(std::uint32_t bound)
    {
        std::uint32_t given = 0;
        while (given < bound && restorerState() == "retryCheck") {
            advance(1);
            ++given;
        }
        return given;
    }
    int retries()
    {
        int count = -1;
        EXPECT_TRUE(runners.runOn(thread, [&] { count = restorer->getRetryCount(); }));
        return count;
    }
    std::size_t errors() const
    {
        std::size_t count = 0;
        for (const std::string& line : traces.lines()) {
            count += line.find("/Error/") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    static inline FwManualTickTimerFactory ticks;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    std::unique_ptr<fsatest::MachineFilesRoot> files;
    SDDWin32::CHostFolderDevices sticks;
    sddtest::FakeProviderPtr personal;
    sddtest::FakeProviderPtr combination;
    FwThread* thread = nullptr;
    std::unique_ptr<AUC::CAUCSaveUserSettings> saver;
    std::unique_ptr<AUC::CAUCRestoreUserSettings> restorer;
    AucSettingsResults results;
};

TEST_F(AucSettingsTest, ASaveWritesTheVersionTheFolderRecordsAndTheSettingsFilesIntoTheBackupFolder)
{
    // A whole number of copy blocks, one with a short last block, and one missing file.
    const std::string settings(2048, 'u');
    const std::string parameters = std::string(3000, 'p') + "end";
    files->put("work/UserSettings.oba", settings);
    files->put("work/ParamEEPromBackup.bin", parameters);

    EXPECT_EQ(run(*saver), (Lines{"succeeded"}));
    EXPECT_TRUE(exists("PC_CARD/Backup/AUCVersion.xml"));
    EXPECT_TRUE(exists("PC_CARD/Backup/Personal.bin"));
    EXPECT_TRUE(exists("PC_CARD/Backup/MyCombination.bin"));
    EXPECT_FALSE(exists("PC_CARD/Backup/MyDesign.bin")) << "no embroidery subsystem";
    EXPECT_EQ(bytes("PC_CARD/Backup/UserSettings.oba"), settings);
    EXPECT_EQ(bytes("PC_CARD/Backup/ParamEEPromBackup.bin"), parameters);
    EXPECT_TRUE(exists("PC_CARD/Backup/sewhistory.bin")) << "a missing source gives an empty copy";
    EXPECT_EQ(bytes("PC_CARD/Backup/sewhistory.bin"), "");
    EXPECT_EQ(errors(), 0u) << traces.text();
}

TEST_F(AucSettingsTest, ASaveWithoutTheStickFailsBeforeItWritesAnything)
{
    std::filesystem::remove_all(host("PC_CARD"));
    EXPECT_EQ(run(*saver), (Lines{"failed " + std::to_string(IAUCTaskResult::eTR_NoMemoryStick)}));
    EXPECT_FALSE(exists("PC_CARD"));
}

TEST_F(AucSettingsTest, TheVersionRecordIsWrittenBeforePersonalAlsoWhenPersonalFails)
{
    manager->unregisterDevice(personal.get());
    settle();
    EXPECT_EQ(run(*saver), (Lines{"failed " + std::to_string(IAUCTaskResult::eTR_Failed)}));
    EXPECT_TRUE(exists("PC_CARD/Backup/AUCVersion.xml"));
    EXPECT_FALSE(exists("PC_CARD/Backup/Personal.bin"));
    EXPECT_FALSE(exists("PC_CARD/Backup/UserSettings.oba"));
}

TEST_F(AucSettingsTest, AClientMayStartTheNextSaveOrRestoreFromInsideTheResult)
{
    results.inside = [this] { saver->start(&results); };
    EXPECT_EQ(run(*saver, 2), (Lines{"succeeded", "succeeded"}));
    results.inside = [this] { restorer->start(&results); };
    EXPECT_EQ(run(*restorer, 2), (Lines{"succeeded", "succeeded"}));
}

TEST_F(AucSettingsTest, ARestoreBringsTheSavedSettingsBack)
{
    files->put("work/UserSettings.oba", "saved settings");
    files->put("work/sewhistory.bin", "history");
    ASSERT_EQ(run(*saver), (Lines{"succeeded"}));
    files->put("work/UserSettings.oba", "changed since");
    files->put("work/sewhistory.bin", "changed too");

    EXPECT_EQ(run(*restorer), (Lines{"succeeded"}));
    EXPECT_EQ(bytes("work/UserSettings.oba"), "saved settings");
    EXPECT_EQ(bytes("work/sewhistory.bin"), "history");
    EXPECT_EQ(restorerState(), "idle");
    EXPECT_EQ(errors(), 0u) << traces.text();
}

TEST_F(AucSettingsTest, AFlatBackupDirectlyOnTheStickIsReadFlatThroughoutAndTheLayoutIsResetAfterwards)
{
    files->put("work/UserSettings.oba", "flat settings");
    ASSERT_EQ(run(*saver), (Lines{"succeeded"}));
    for (const auto& entry : std::filesystem::directory_iterator(host("PC_CARD/Backup"))) {
        std::filesystem::rename(entry.path(), host("PC_CARD") / entry.path().filename());
    }
    files->put("work/UserSettings.oba", "changed since");

    EXPECT_EQ(run(*restorer), (Lines{"succeeded"}));
    EXPECT_EQ(bytes("work/UserSettings.oba"), "flat settings") << "the copy back read the flat file";
    bool flat = true;
    ASSERT_TRUE(runners.runOn(thread, [&] { flat = AUC::CAUCDevice::isFlatLayout(); }));
    EXPECT_FALSE(flat);
}

TEST_F(AucSettingsTest, ABackupWithoutTheSettingsFileFailsBeforeAnythingIsErased)
{
    ASSERT_EQ(run(*saver), (Lines{"succeeded"}));
    std::filesystem::remove(host("PC_CARD/Backup/UserSettings.oba"));
    personal->root()->getFactory()->createEntry("kept");
    files->put("work/UserSettings.oba", "kept too");

    EXPECT_EQ(run(*restorer), (Lines{"failed " + std::to_string(IAUCTaskResult::eTR_InvalidFiles)}));
    EXPECT_FALSE(personal->root()->findChild("kept").isNull()) << "nothing erased";
    EXPECT_EQ(bytes("work/UserSettings.oba"), "kept too");
}

TEST_F(AucSettingsTest, AFailingCombinationsRestoreLeavesPersonalRestoredAndTheSettingsAlone)
{
    ASSERT_EQ(run(*saver), (Lines{"succeeded"}));
    std::filesystem::remove(host("PC_CARD/Backup/MyCombination.bin"));
    personal->root()->getFactory()->createEntry("erased");
    files->put("work/UserSettings.oba", "not restored");

    EXPECT_EQ(run(*restorer), (Lines{"failed " + std::to_string(IAUCTaskResult::eTR_InvalidFiles)}));
    EXPECT_TRUE(personal->root()->findChild("erased").isNull()) << "Personal was erased and restored";
    EXPECT_EQ(bytes("work/UserSettings.oba"), "not restored");
}

TEST_F(AucSettingsTest, TheRestoreWaitsForTheStickASecondAtATimeTwentyTimes)
{
    files->put("work/UserSettings.oba", "late stick");
    ASSERT_EQ(run(*saver), (Lines{"succeeded"}));
    files->put("work/UserSettings.oba", "changed since");
    std::filesystem::rename(host("PC_CARD"), host("away"));

    // Plugged in 4.5 s after the start: found at the sixth test, about 5 s after the start.
    startAndSettle(*restorer);
    advance(450);
    EXPECT_EQ(restorerState(), "retryCheck");
    std::filesystem::rename(host("away"), host("PC_CARD"));
    const std::uint32_t found = 450 + advanceWhileWaiting(100);
    EXPECT_GE(found, 500u);
    EXPECT_LE(found, 510u);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return results.lines().size() == 2; }));
    EXPECT_EQ(results.lines().back(), "succeeded");
    EXPECT_EQ(retries(), 5);
    EXPECT_EQ(bytes("work/UserSettings.oba"), "late stick");

    // Never plugged in: 21 tests over about 20 s.
    std::filesystem::rename(host("PC_CARD"), host("away"));
    startAndSettle(*restorer);
    const std::uint32_t gaveUp = advanceWhileWaiting(2100);
    EXPECT_GE(gaveUp, 2000u);
    EXPECT_LE(gaveUp, 2030u);
    ASSERT_EQ(results.lines().size(), 3u);
    EXPECT_EQ(results.lines().back(), "failed " + std::to_string(IAUCTaskResult::eTR_NoMemoryStick));
    EXPECT_EQ(retries(), 20);
    std::filesystem::rename(host("away"), host("PC_CARD"));
}

} // namespace
