// StoreFile and StoreFolder on the machine's host-folder devices, as the start-up registers them:
// the file lands in the host folder byte for byte, a design's colour information and thumbnail in
// its ".inf" and ".bmp" side files, and a new folder is a host folder.
#include "host_link/ADX/CCmdGetDirectory.h"
#include "host_link/ADX/CCmdStoreFile.h"
#include "host_link/ADX/CCmdStoreFolder.h"

#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using adxdevtest::Items;
using adxdevtest::Outcome;

class HostFolderStore : public adxdevtest::DeviceCommands {
protected:
    void SetUp() override
    {
        DeviceCommands::SetUp();
        m_devices.createAndRegister(*manager);
        settle();
    }
    void TearDown() override
    {
        m_devices.unregisterAndRelease(*manager);
        DeviceCommands::TearDown();
    }

    // The host file's bytes; "-" when there is no such file.
    std::string contentOf(const std::string& relative) const
    {
        std::ifstream in(m_files.path() / relative, std::ios::binary);
        if (!in) {
            return "-";
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The command made from a frame whose file bytes follow the body.
    template <typename Command>
    std::unique_ptr<Command> makeStore(const Items& items, const std::string& file = std::string())
    {
        std::string body;
        for (const auto& [tag, value] : items) {
            body += adxtest::item(tag, value);
        }
        m_frames.push_back(std::make_unique<std::string>(body + file));
        const std::string& frame = *m_frames.back();
        m_readers.push_back(std::make_unique<SERI::CStringBufferReader>(frame.data(), static_cast<std::int32_t>(frame.size())));
        auto command = std::make_unique<Command>(*m_readers.back(), static_cast<std::uint32_t>(body.size()), nullptr, nullptr);
        command->setMessageSize(static_cast<std::uint32_t>(frame.size()));
        return command;
    }

    fsatest::MachineFilesRoot m_files{"kvd-adx-store"};

private:
    SDDWin32::CHostFolderDevices m_devices;
    std::vector<std::unique_ptr<std::string>> m_frames;
    std::vector<std::unique_ptr<SERI::CStringBufferReader>> m_readers;
};

TEST_F(HostFolderStore, AStoredDesignLandsInTheHostFolderWithItsSideFiles)
{
    std::filesystem::create_directories(m_files.path() / "EBY_PC_CARD/DESIGNS");
    std::string design;
    for (int i = 0; i < 5000; ++i) {
        design += static_cast<char>(i * 7);
    }
    auto store = makeStore<ADX::CCmdStoreFile>(
        {{"Path", "EBY_PC_CARD/DESIGNS/rose.exp"}, {"DesignInfo", "colours"}, {"Bitmap", "bmpBMpicture"}}, design);
    EXPECT_EQ(run(*store).reply, "Status(Result=true, Message=0)");
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.EXP"), design);
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.inf"), "colours");
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.bmp"), "BMpicture") << "without the property's prefix";

    // Listed as a design with its size; the side files are no designs.
    auto listing = make<ADX::CCmdGetDirectory>({{"Path", "EBY_PC_CARD/DESIGNS"}});
    EXPECT_EQ(run(*listing).reply, "DirectoryInfo(Directory(Name=., ReadOnly=false), "
                                   "File(Name=ROSE.EXP, Size=5000, Type=design, ReadOnly=false))");

    // A second store of the name is refused and leaves the file as it is.
    auto again = makeStore<ADX::CCmdStoreFile>({{"Path", "EBY_PC_CARD/DESIGNS/Rose.exp"}, {"DesignInfo", "new"}}, "x");
    EXPECT_EQ(run(*again).reply, "Status(Result=false, Message=14)");
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.EXP"), design);
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.inf"), "colours");

    // Other files keep no side files.
    auto text = makeStore<ADX::CCmdStoreFile>({{"Path", "PC_CARD/notes.txt"}, {"DesignInfo", "colours"}}, "abc");
    EXPECT_EQ(run(*text).reply, "Status(Result=true, Message=0)");
    EXPECT_EQ(contentOf("PC_CARD/NOTES.TXT"), "abc");
    EXPECT_EQ(contentOf("PC_CARD/NOTES.inf"), "-");
}

TEST_F(HostFolderStore, ANewFolderOfTheStickIsAHostFolder)
{
    auto store = makeStore<ADX::CCmdStoreFolder>({{"Path", "EBY_PC_CARD/flowers"}, {"Bitmap", "BMicon"}});
    const Outcome made = run(*store);
    EXPECT_EQ(made.doneCalls, 1);
    EXPECT_EQ(made.reply, "Status(Result=true, Message=0)");
    EXPECT_TRUE(std::filesystem::is_directory(m_files.path() / "EBY_PC_CARD/FLOWERS"));

    // Found by the scan the second time.
    auto again = makeStore<ADX::CCmdStoreFolder>({{"Path", "EBY_PC_CARD/FLOWERS"}});
    EXPECT_EQ(run(*again).reply, "Status(Result=true, Message=0)");
}

} // namespace
