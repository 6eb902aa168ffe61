// The user settings saved to the memory stick and restored from it in the real program: a script
// on the PC link (port 2) changes to the sub-mode that saves, the service-test start command goes
// in through the message gateway (port 6) and its responses come back through the gateway's
// forwarding (port 5); the backup folder "PC_CARD/Backup" then holds the version record, the
// device records of the user folders and the settings file. After the settings file has changed,
// the sub-mode that restores brings the saved one back. The save before a software upload restarts
// the program, whose next start restores the settings by itself and restarts it once more; the
// start after that tells the user.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "persistence/PLA/CEepromDevice.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/ImageWords.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using apptest::changeRunMode;
using apptest::kGatewayForwardPort;
using apptest::RunningProgram;
using namespace std::chrono_literals;

class UserSettingsBackupEndToEnd : public ::testing::Test {
protected:
    // Sends the service-test start command and waits for the response that ends the test: 3
    // passed, 4 failed; -1 when none comes. "Running" (1) comes first.
    int runServiceTest()
    {
        EXPECT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgSRCTestCommand\"><Command>0 </Command></Message>"));
        bool running = false;
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::optional<std::string> forwarded = program.pc.receiveText(kGatewayForwardPort, 5s);
            if (!forwarded.has_value() || forwarded->find("CMsgSRCTestResponse") == std::string::npos) {
                continue;
            }
            for (int state : {1, 3, 4}) {
                if (forwarded->find("<Response>" + std::to_string(state)) == std::string::npos) {
                    continue;
                }
                if (state == 1) {
                    running = true;
                } else {
                    EXPECT_TRUE(running) << "the running state comes first";
                    return state;
                }
            }
        }
        return -1;
    }
    void writeSettings(const std::string& bytes)
    {
        std::ofstream(root / "work" / "UserSettings.oba", std::ios::binary) << bytes;
    }

    apptest::TemporaryFolder folder;
    std::filesystem::path root = folder / "machine";
    RunningProgram program{root.string(), {"--trace", "AUC=Info"}};
};

TEST_F(UserSettingsBackupEndToEnd, ASaveFillsTheBackupFolderAndARestoreBringsTheSavedSettingsBack)
{
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.pc.sendText(
        kGatewayForwardPort, "<Register> 1 </Register>\r\n<MessageName> \"CMsgSRCTestResponse\" </MessageName>\r\n"));
    const std::string saved = "the user's settings\n" + std::string(3000, 's');
    writeSettings(saved);

    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Setup", "SaveUserSettings"))) << program.output();
    ASSERT_EQ(runServiceTest(), 3) << program.output();
    const std::filesystem::path backup = root / platform::kPcCardFolder / "Backup";
    EXPECT_TRUE(std::filesystem::exists(backup / "AUCVersion.xml")) << program.output();
    EXPECT_TRUE(std::filesystem::exists(backup / "Personal.bin")) << program.output();
    EXPECT_TRUE(std::filesystem::exists(backup / "MyCombination.bin")) << program.output();
    EXPECT_FALSE(std::filesystem::exists(backup / "MyDesign.bin")) << "no embroidery subsystem";
    EXPECT_EQ(apptest::fileBytes(backup / "UserSettings.oba"), saved);

    writeSettings("changed since the save");
    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Setup", "RestoreUserSettings"))) << program.output();
    ASSERT_EQ(runServiceTest(), 3) << program.output();
    EXPECT_EQ(apptest::fileBytes(root / "work" / "UserSettings.oba"), saved);

    ASSERT_TRUE(program.scriptSucceeds(changeRunMode("Sewing"))) << program.output();
    const std::string output = program.output();
    EXPECT_EQ(output.find("Assertion failed"), std::string::npos) << output;
    EXPECT_EQ(output.find("SERI/Error/"), std::string::npos) << output;
    // The factory entries of the user's folders were still their import files: taken in first,
    // then copied whole.
    EXPECT_EQ(output.find("PLA/Error/"), std::string::npos) << output;
    EXPECT_EQ(output.find("AutomaticUpdateController) not in class catalog"), std::string::npos) << output;
    program.expectOrderlyEnd();
}

// The fixed-data word of the index in the EEPROM image.
std::int32_t imageWordOf(const std::filesystem::path& root, int index)
{
    const std::string image = apptest::fileBytes(root / "work" / "EEPROM");
    return static_cast<std::int32_t>(
        kvdtest::imageWord(image, PLA::CEepromDevice::kFixedDataOffset + 4 * static_cast<std::size_t>(index)));
}

TEST_F(UserSettingsBackupEndToEnd, TheSaveForAnUploadRestartsIntoTheRestoreWhichRestartsIntoSewing)
{
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.pc.sendText(
        kGatewayForwardPort, "<Register> 1 </Register>\r\n<MessageName> \"CMsgSRCTestResponse\" </MessageName>\r\n"));
    const std::string saved = "settings before the upload";
    writeSettings(saved);
    ASSERT_TRUE(program.scriptSucceeds(
        "<Element TYPE=\"CCmdFSAEepromWriteFixedData\"><Address>14 </Address><Data>4242 </Data></Element>" +
        changeRunMode("Setup", "UploadSoftware")))
        << program.output();
    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgSRCTestCommand\"><Command>0 </Command></Message>"));
    ASSERT_TRUE(program.waitForOutput("setEEPROMUpdateStatus( eUS_UpdateSoftwareRequested)", 120s)) << program.output();
    // The new software would bring settings of its own: the restore replaces them.
    writeSettings("settings of the new software");

    ASSERT_TRUE(program.waitForOutput("CAutomaticUpdateController::processStart: update completed!", 600s))
        << program.output();
    const std::string output = program.output();
    EXPECT_EQ(apptest::occurrences(output, "AUC/Info/Manual> rebootSystem()"), 2u) << output;
    const std::size_t restoreMode = output.find("******** Entering Setup::AutomaticUpdateRestoreUserSettings");
    ASSERT_NE(restoreMode, std::string::npos) << output;
    EXPECT_LT(output.find("setEEPROMUpdateStatus( eUS_UpdateSoftwareSucceeded)"), restoreMode) << output;
    EXPECT_NE(output.find("setEEPROMUpdateStatus( eUS_RestoreUserdataSucceeded)", restoreMode), std::string::npos);
    EXPECT_EQ(apptest::fileBytes(root / "work" / "UserSettings.oba"), saved);
    EXPECT_TRUE(program.waitForOutput("setEEPROMUpdateStatus( eUS_UpToDate)")) << program.output();
    // The status is traced before it is written: the image follows a moment later.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return imageWordOf(root, 1) == 0; })) << imageWordOf(root, 1);
    EXPECT_EQ(imageWordOf(root, 14), -1);
    EXPECT_EQ(program.output().find("Assertion failed"), std::string::npos) << program.output();
    EXPECT_EQ(program.endWithSigterm(), 0) << program.output();
}

} // namespace
