// The device commands on the machine's host-folder devices, as the start-up registers them: the
// PC lists a stick's folder with the sizes of its host files, deletes a file and an empty folder
// of the host folders, and is answered each time.
#include "host_link/ADX/CCmdDeleteFile.h"
#include "host_link/ADX/CCmdDeleteFolder.h"
#include "host_link/ADX/CCmdGetDirectory.h"
#include "host_link/ADX/CCmdLoadFile.h"
#include "host_link/ADX/CCmdLoadIcon.h"
#include "host_link/ADX/CCmdRenameFile.h"

#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using adxdevtest::Outcome;

// Each test puts real files below a temporary root, builds a command with make, executes it with
// run, and compares both the reply text and the files left on disk. The fixture hooks the
// host-folder devices into the base fixture's device manager, so a request travels from its path
// item through the manager to the host file system and back. The root is a member, so every test
// starts with its own.
class HostFolderCommands : public adxdevtest::DeviceCommands {
protected:
    void SetUp() override
    {
        DeviceCommands::SetUp();
        // The base set-up comes first because the devices register with the base fixture's
        // manager; TearDown undoes the two steps in reverse.
        m_devices.createAndRegister(*manager);
        settle();
    }
    void TearDown() override
    {
        m_devices.unregisterAndRelease(*manager);
        DeviceCommands::TearDown();
    }

    bool exists(const std::string& relative) const { return std::filesystem::exists(m_files.path() / relative); }

    // Declared before m_devices, so the root is constructed before the devices and destroyed after
    // them.
    fsatest::MachineFilesRoot m_files{"kvd-adx-host"};

private:
    SDDWin32::CHostFolderDevices m_devices;
};

TEST_F(HostFolderCommands, ListsAndDeletesInTheHostFolders)
{
    m_files.put("PC_CARD/DESIGNS/rose.exp", "0123456789");
    m_files.put("PC_CARD/DESIGNS/notes.txt", "abc");
    // OLD stays empty while FULL gets a file, which gives the folder deletion one case to accept
    // and one to refuse.
    std::filesystem::create_directories(m_files.path() / "EBY_PC_CARD/OLD");
    std::filesystem::create_directories(m_files.path() / "EBY_PC_CARD/FULL");
    m_files.put("EBY_PC_CARD/FULL/tulip.exp", "design");

    auto listing = make<ADX::CCmdGetDirectory>({{"Path", "PC_CARD/DESIGNS"}});
    const Outcome listed = run(*listing);
    // The sizes are the byte counts put above, 10 and 3. The text also fixes the order: the folder
    // itself as ".", then rose.exp before notes.txt, so not alphabetical.
    EXPECT_EQ(listed.reply, "DirectoryInfo(Directory(Name=., ReadOnly=false), "
                            "File(Name=rose.exp, Size=10, Type=design, ReadOnly=false), "
                            "File(Name=notes.txt, Size=3, Type=unknown, ReadOnly=false))");

    // Backslashes and capitals must still find the host file rose.exp.
    auto deleteFile = make<ADX::CCmdDeleteFile>({{"Path", "PC_CARD\\DESIGNS\\ROSE.EXP"}}, nullptr);
    EXPECT_EQ(run(*deleteFile).reply, "Status(Result=true, Message=0)");
    EXPECT_FALSE(exists("PC_CARD/DESIGNS/rose.exp"));
    EXPECT_TRUE(exists("PC_CARD/DESIGNS/notes.txt"));

    auto deleteFull = make<ADX::CCmdDeleteFolder>({{"Path", "EBY_PC_CARD/FULL"}}, nullptr);
    EXPECT_EQ(run(*deleteFull).reply, "Status(Result=false, Message=24)");
    EXPECT_TRUE(exists("EBY_PC_CARD/FULL/tulip.exp"));

    // The host-folder device answers the deletion with the parent folder.
    auto deleteOld = make<ADX::CCmdDeleteFolder>({{"Path", "EBY_PC_CARD/OLD"}}, nullptr);
    const Outcome deleted = run(*deleteOld);
    // run counts done calls until the manager has settled, so a second one arriving by then would
    // fail here.
    EXPECT_EQ(deleted.doneCalls, 1);
    EXPECT_EQ(deleted.reply, "Status(Result=true, Message=0)");
    EXPECT_FALSE(exists("EBY_PC_CARD/OLD"));
}

TEST_F(HostFolderCommands, LoadFileReadsEveryHostFileAsItIsWhateverItsName)
{
    // An XML file would be parsed by its name's form, which has no raw reads; a text file read as
    // text. Both go to the PC byte for byte, as does a design with its colour file.
    const std::string xml("<root><CDesignData/></root>\r\n\0\xff", 31);
    // The 31 bytes are 27 of markup, CR LF, a NUL and 0xff. The explicit length keeps the last
    // two, which a plain literal would lose at the NUL.
    m_files.put("PC_CARD/DESIGNS/catalog.XML", xml);
    m_files.put("PC_CARD/notes.txt", "a = 1\r\n");
    m_files.put("PC_CARD/empty.xml", "");
    m_files.put("EBY_PC_CARD/rose.exp", std::string("\0\1\2design", 9));
    m_files.put("EBY_PC_CARD/rose.inf", "colours");
    struct Case {
        const char* path;
        std::string bytes;
        const char* designInfo;
    };
    // Three of the paths differ in case from the stored names, so the lookup is tested along with
    // the bytes.
    const Case cases[] = {{"PC_CARD/DESIGNS/catalog.xml", xml, nullptr},
                          {"PC_CARD/NOTES.TXT", "a = 1\r\n", nullptr},
                          {"PC_CARD/empty.xml", "", nullptr},
                          {"EBY_PC_CARD/Rose.exp", std::string("\0\1\2design", 9), "colours"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto command = make<ADX::CCmdLoadFile>({{"Path", c.path}}, nullptr);
        const Outcome outcome = run(*command);
        // A failed load ends the test here, because the data and header below mean something only
        // after success.
        ASSERT_TRUE(outcome.success);
        EXPECT_TRUE(command->getDesignData().getData() == c.bytes);
        const std::string header = adxdevtest::describe(command->getObjectReplyHeader());
        // Both sides are truth values: the colours must appear for the design and be absent for
        // the others. Only whether designInfo is null counts.
        EXPECT_EQ(header.find("DesignInfo=colours") != std::string::npos, c.designInfo != nullptr) << header;
    }
}

TEST_F(HostFolderCommands, RenameFileRenamesAStickFileWithItsSideFilesAndLoadIconReadsTheBitmap)
{
    m_files.put("EBY_PC_CARD/DESIGNS/rose.exp", "design");
    m_files.put("EBY_PC_CARD/DESIGNS/rose.inf", "colours");
    m_files.put("EBY_PC_CARD/DESIGNS/rose.bmp", "BM-bits");
    m_files.put("EBY_PC_CARD/DESIGNS/lily.exp", "design");

    auto icon = make<ADX::CCmdLoadIcon>({{"Path", "EBY_PC_CARD/DESIGNS/ROSE.EXP"}}, nullptr);
    // The value is the prefix "bmp" followed by the bytes of rose.bmp.
    EXPECT_EQ(run(*icon).reply, "LoadResult(Valid=true, DesignInfo=bmpBM-bits)");

    // A file of the new name is never replaced: the device refuses.
    auto taken = make<ADX::CCmdRenameFile>(
        {{"SourcePath", "EBY_PC_CARD/designs/rose.exp"}, {"DestinationName", "lily.exp"}}, nullptr);
    EXPECT_EQ(run(*taken).reply, "Status(Result=false, Message=15)");
    EXPECT_TRUE(exists("EBY_PC_CARD/DESIGNS/rose.exp"));

    auto rename = make<ADX::CCmdRenameFile>(
        {{"SourcePath", "EBY_PC_CARD\\DESIGNS\\rose.exp"}, {"DestinationName", "tulip.exp"}}, nullptr);
    EXPECT_EQ(run(*rename).reply, "Status(Result=true, Message=0)");
    EXPECT_FALSE(exists("EBY_PC_CARD/DESIGNS/rose.exp"));
    // The new name is stored in capitals although the request says tulip.exp, and the side files
    // keep lower-case endings.
    EXPECT_TRUE(exists("EBY_PC_CARD/DESIGNS/TULIP.EXP"));
    EXPECT_TRUE(exists("EBY_PC_CARD/DESIGNS/TULIP.inf"));
    EXPECT_TRUE(exists("EBY_PC_CARD/DESIGNS/TULIP.bmp"));

    auto renamedIcon = make<ADX::CCmdLoadIcon>({{"Path", "EBY_PC_CARD/DESIGNS/tulip.exp"}}, nullptr);
    EXPECT_EQ(run(*renamedIcon).reply, "LoadResult(Valid=true, DesignInfo=bmpBM-bits)");
    auto noIcon = make<ADX::CCmdLoadIcon>({{"Path", "EBY_PC_CARD/DESIGNS/lily.exp"}}, nullptr);
    // lily.exp has no bitmap beside it, so a Status with code 18 replaces the LoadResult.
    EXPECT_EQ(run(*noIcon).reply, "Status(Result=false, Message=18)");
}

} // namespace
