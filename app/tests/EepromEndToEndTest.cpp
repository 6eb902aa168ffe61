// The real program's EEPROM: on a fresh machine root the IIC device "IO_IicDevice" keeps the image
// in work/EEPROM, which the EEPROM device formats on its first access; a fixed word written by a script from the PC is
// read back by a script after a restart on the same root, from the same image. Both runs stay in
// Sewing without a fatal error and end with 0 on SIGTERM. A format by script leaves an image that
// the next start takes as it is, with word 15 and the identification block kept.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "persistence/PLA/CEepromDevice.h"
#include "platform/testsupport/ImageWords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using apptest::fileBytes;
using apptest::kScriptBound;
using apptest::RunningProgram;
using apptest::script;
using apptest::variableOf;

std::string readWord(int address, const std::string& variable)
{
    return "<Element TYPE=\"CCmdFSAEepromReadFixedData\"><Address>" + std::to_string(address) +
           " </Address><Variable>\"" + variable + "\"</Variable></Element>";
}

std::string writeWord(int address, int value)
{
    return "<Element TYPE=\"CCmdFSAEepromWriteFixedData\"><Address>" + std::to_string(address) + " </Address><Data>" +
           std::to_string(value) + " </Data></Element>";
}

// The fixed word of the index in the EEPROM image.
std::int32_t wordOf(const std::string& image, int index)
{
    return static_cast<std::int32_t>(
        kvdtest::imageWord(image, PLA::CEepromDevice::kFixedDataOffset + 4 * static_cast<std::size_t>(index)));
}

// Runs the script on the program; its response, which must tell success.
std::string runScript(RunningProgram& program, const std::string& commands)
{
    const std::string response = program.runScript(commands, kScriptBound);
    EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();
    return response;
}

TEST(EepromEndToEnd, ImageInTheWorkingFolderIsFormattedOnceAndReadBackAfterARestart)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    const fs::path image = fs::path(root) / "work" / "EEPROM";
    {
        RunningProgram program(root);
        ASSERT_TRUE(program.start());
        const std::string response = runScript(program, readWord(0, "Version") + writeWord(14, 4242));
        EXPECT_EQ(variableOf(response, "Version"), 1.0) << response;
        const std::string bytes = fileBytes(image);
        ASSERT_GE(bytes.size(), 72u);
        EXPECT_EQ(bytes.substr(0, 7), "TOLVANE");
        EXPECT_EQ(wordOf(bytes, 0), 1);
        EXPECT_EQ(wordOf(bytes, 2), 35);
        EXPECT_EQ(wordOf(bytes, 14), 4242);
        const std::string output = program.output();
        EXPECT_NE(output.find("EEPROM will be formatted and initialized!"), std::string::npos) << output;
        program.expectStillInSewing();
        program.expectOrderlyEnd();
    }
    const std::string written = fileBytes(image);
    RunningProgram restarted(root);
    ASSERT_TRUE(restarted.start());
    const std::string response = runScript(restarted, readWord(14, "Position") + readWord(3, "Brightness"));
    EXPECT_EQ(variableOf(response, "Position"), 4242.0) << response;
    EXPECT_EQ(variableOf(response, "Brightness"), 85.0) << response;
    EXPECT_EQ(restarted.output().find("formatted"), std::string::npos) << "the image is used as it is";
    EXPECT_EQ(fileBytes(image), written);
    restarted.expectStillInSewing();
    restarted.expectOrderlyEnd();
}

TEST(EepromEndToEnd, FormatByScriptLeavesAnImageTheNextStartTakesAsItIs)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    const fs::path image = fs::path(root) / "work" / "EEPROM";
    {
        RunningProgram program(root);
        ASSERT_TRUE(program.start());
        runScript(program, writeWord(15, 777) + writeWord(2, 50) + writeWord(14, 4242));
        // The emulated device keeps the image only as far as it was ever written.
        const std::string before = fileBytes(image);
        ASSERT_GE(before.size(), 4080u);
        const std::string response = runScript(program, "<Element TYPE=\"CCmdFSAFormatEeprom\"></Element>" +
                                                            readWord(0, "Version") + readWord(15, "Kept"));
        EXPECT_EQ(variableOf(response, "Version"), 1.0) << response;
        EXPECT_EQ(variableOf(response, "Kept"), 777.0) << response;
        const std::string after = fileBytes(image);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.substr(0, 7), "TOLVANE");
        EXPECT_EQ(wordOf(after, 2), 35);
        EXPECT_EQ(wordOf(after, 14), -1);
        EXPECT_EQ(wordOf(after, 15), 777);
        EXPECT_EQ(after.substr(4080), before.substr(4080)) << "the identification block stays";
        program.expectStillInSewing();
        program.expectOrderlyEnd();
    }
    RunningProgram restarted(root);
    ASSERT_TRUE(restarted.start());
    const std::string response = runScript(restarted, readWord(15, "Kept") + readWord(2, "Contrast"));
    EXPECT_EQ(variableOf(response, "Kept"), 777.0) << response;
    EXPECT_EQ(variableOf(response, "Contrast"), 35.0) << response;
    EXPECT_EQ(restarted.output().find("formatted"), std::string::npos) << "the image is valid as it is";
    restarted.expectStillInSewing();
    restarted.expectOrderlyEnd();
}

} // namespace
