// StoreFile and StoreFolder on the machine's host-folder devices, as the start-up registers them:
// the file lands in the host folder byte for byte, a design's colour information and thumbnail in
// its ".inf" and ".bmp" side files, and a new folder is a host folder.
#include "host_link/ADX/CCmdDeleteFile.h"
#include "host_link/ADX/CCmdFileExist.h"
#include "host_link/ADX/CCmdGetDirectory.h"
#include "host_link/ADX/CCmdLoadFile.h"
#include "host_link/ADX/CCmdLoadIcon.h"
#include "host_link/ADX/CCmdRenameFile.h"
#include "host_link/ADX/CCmdStoreFile.h"
#include "host_link/ADX/CCmdStoreFolder.h"

#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using adxdevtest::Items;
using adxdevtest::Outcome;

// Sends store requests, and the requests that read, rename or delete what was stored, to
// host-folder devices over a temporary root. makeStore builds a frame of items followed by file
// bytes, the inherited make builds requests without file bytes, and run executes either kind and
// returns the reply as text. The results are then checked on disk, with contentOf for one file or
// stickFiles for a snapshot of both sticks. The two table-driven tests rely on the snapshot: a
// refused request must leave it unchanged.
class HostFolderStore : public adxdevtest::DeviceCommands {
protected:
    void SetUp() override
    {
        DeviceCommands::SetUp();
        // The manager belongs to the base fixture, so the devices join after its set-up and leave
        // before its tear-down.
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
        // Binary mode keeps line ends as stored, so the comparison is byte for byte. An existing
        // empty file gives "", which stays distinct from the "-" of a missing one.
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
        // The string lives on the heap, so its characters keep their address when the vector
        // grows; the reader is given a pointer to them.
        m_frames.push_back(std::make_unique<std::string>(body + file));
        const std::string& frame = *m_frames.back();
        m_readers.push_back(
            std::make_unique<SERI::CStringBufferReader>(frame.data(), static_cast<std::int32_t>(frame.size())));
        // The command is told the length of the items alone, although the reader covers the whole
        // frame.
        auto command =
            std::make_unique<Command>(*m_readers.back(), static_cast<std::uint32_t>(body.size()), nullptr, nullptr);
        // The message size counts the file bytes too, so the difference between the two lengths is
        // the file. For the notes.txt request below, the Path item takes 4+4+4+17=29 bytes and
        // DesignInfo 4+10+4+7=25; the body is 54, the frame 57, and 3 bytes remain for "abc".
        command->setMessageSize(static_cast<std::uint32_t>(frame.size()));
        return command;
    }

    // Must stay ahead of m_devices: members are destroyed in reverse order, so the root outlives
    // the devices that work in it.
    fsatest::MachineFilesRoot m_files{"kvd-adx-store"};

private:
    SDDWin32::CHostFolderDevices m_devices;
    // Declared before m_readers, so the readers are destroyed before the bytes they point to.
    std::vector<std::unique_ptr<std::string>> m_frames;
    std::vector<std::unique_ptr<SERI::CStringBufferReader>> m_readers;
};

TEST_F(HostFolderStore, AStoredDesignLandsInTheHostFolderWithItsSideFiles)
{
    std::filesystem::create_directories(m_files.path() / "EBY_PC_CARD/DESIGNS");
    std::string design;
    // Steps of 7 run through all 256 byte values before repeating, so the design contains NUL, CR,
    // LF and bytes above 127; a text-mode or NUL-terminated write would show.
    for (int i = 0; i < 5000; ++i) {
        design += static_cast<char>(i * 7);
    }
    auto store = makeStore<ADX::CCmdStoreFile>(
        {{"Path", "EBY_PC_CARD/DESIGNS/rose.exp"}, {"DesignInfo", "colours"}, {"Bitmap", "bmpBMpicture"}}, design);
    EXPECT_EQ(run(*store).reply, "Status(Result=true, Message=0)");
    // The path said rose.exp; the stored name is in capitals, and the side files take the same
    // stem with lower-case endings.
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.EXP"), design);
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.inf"), "colours");
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.bmp"), "BMpicture") << "without the property's prefix";

    // Listed as a design with its size; the side files are no designs.
    auto listing = make<ADX::CCmdGetDirectory>({{"Path", "EBY_PC_CARD/DESIGNS"}});
    EXPECT_EQ(run(*listing).reply, "DirectoryInfo(Directory(Name=., ReadOnly=false), "
                                   "File(Name=ROSE.EXP, Size=5000, Type=design, ReadOnly=false))");

    // A second store of the name is refused and leaves the file as it is.
    auto again = makeStore<ADX::CCmdStoreFile>({{"Path", "EBY_PC_CARD/DESIGNS/Rose.exp"}, {"DesignInfo", "new"}}, "x");
    // Rose.exp counts as the same name as ROSE.EXP. The refusal covers the side file as well:
    // "new" does not replace "colours".
    EXPECT_EQ(run(*again).reply, "Status(Result=false, Message=14)");
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.EXP"), design);
    EXPECT_EQ(contentOf("EBY_PC_CARD/DESIGNS/ROSE.inf"), "colours");

    // Other files keep no side files.
    auto text = makeStore<ADX::CCmdStoreFile>({{"Path", "PC_CARD/notes.txt"}, {"DesignInfo", "colours"}}, "abc");
    // The DesignInfo item does not make the request fail; it is simply not written for a text
    // file.
    EXPECT_EQ(run(*text).reply, "Status(Result=true, Message=0)");
    EXPECT_EQ(contentOf("PC_CARD/NOTES.TXT"), "abc");
    EXPECT_EQ(contentOf("PC_CARD/NOTES.inf"), "-");
}

TEST_F(HostFolderStore, ANewFolderOfTheStickIsAHostFolder)
{
    // No file bytes are passed, so the message size equals the body size.
    auto store = makeStore<ADX::CCmdStoreFolder>({{"Path", "EBY_PC_CARD/flowers"}, {"Bitmap", "BMicon"}});
    const Outcome made = run(*store);
    EXPECT_EQ(made.doneCalls, 1);
    EXPECT_EQ(made.reply, "Status(Result=true, Message=0)");
    EXPECT_TRUE(std::filesystem::is_directory(m_files.path() / "EBY_PC_CARD/FLOWERS"));

    // Found by the scan the second time.
    auto again = makeStore<ADX::CCmdStoreFolder>({{"Path", "EBY_PC_CARD/FLOWERS"}});
    // Unlike a second store of a file, asking for a folder that exists succeeds.
    EXPECT_EQ(run(*again).reply, "Status(Result=true, Message=0)");
}

// Every host file below the root's sticks with its bytes, sorted.
std::vector<std::string> stickFiles(const std::filesystem::path& root)
{
    // Files appear as "path=bytes" and folders as "path/", so a folder left behind by a refused
    // request is noticed even when it is empty.
    std::vector<std::string> files;
    for (const char* stick : {"PC_CARD", "EBY_PC_CARD"}) {
        // Throws when a stick's folder is missing, so both must exist below the root before a
        // snapshot is taken.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / stick)) {
            if (entry.is_directory()) {
                files.push_back(std::filesystem::relative(entry.path(), root).string() + "/");
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            files.push_back(std::filesystem::relative(entry.path(), root).string() + "=" +
                            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
    }
    // Directory iteration has no specified order; sorting makes two snapshots comparable with ==.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(HostFolderStore, NamesNoListingShowsAreRefusedByEveryRequestAndReachNoFile)
{
    m_files.put("EBY_PC_CARD/Heart.exp", "heart");
    m_files.put("EBY_PC_CARD/Heart.inf", "colours");
    m_files.put("EBY_PC_CARD/Notes.txt", "hidden");
    m_files.put("PC_CARD/DEALERDATA.TXT", "dealer");
    // One snapshot serves the whole table, since no case may change anything.
    const std::vector<std::string> before = stickFiles(m_files.path());
    // The length is needed: built from the literal alone, the string would be empty and the names
    // below would carry no NUL.
    const std::string nul("\0", 1);
    using Maker = std::function<std::unique_ptr<ADX::CCmdBase>()>;
    struct Case {
        const char* name;
        // A function instead of a finished command, so each command is made inside the loop, under
        // its own trace name.
        Maker make;
    };
    // The path is captured by value, because the strings passed in the table are temporaries that
    // are gone when the loop calls the maker.
    const auto store = [this](const std::string& path) {
        return Maker([this, path] { return makeStore<ADX::CCmdStoreFile>({{"Path", path}}, "MARK"); });
    };
    const auto folder = [this](const std::string& path) {
        return Maker([this, path] { return makeStore<ADX::CCmdStoreFolder>({{"Path", path}}); });
    };
    const auto rename = [this](const std::string& path, const std::string& name) {
        return Maker([this, path, name] {
            return make<ADX::CCmdRenameFile>({{"SourcePath", path}, {"DestinationName", name}}, nullptr);
        });
    };
    const auto onFile = [this](const char* kind, const std::string& path) {
        // Copied into a string so that the comparisons below look at the text and not at pointers.
        const std::string which = kind;
        // The branches return pointers to different command types, so the common return type has
        // to be spelled out.
        return Maker([this, which, path]() -> std::unique_ptr<ADX::CCmdBase> {
            if (which == "load") {
                return make<ADX::CCmdLoadFile>({{"Path", path}}, nullptr);
            }
            if (which == "icon") {
                return make<ADX::CCmdLoadIcon>({{"Path", path}}, nullptr);
            }
            if (which == "exists") {
                return make<ADX::CCmdFileExist>({{"Path", path}}, nullptr);
            }
            // Every kind not named above ends here, which in the table is "delete".
            return make<ADX::CCmdDeleteFile>({{"Path", path}}, nullptr);
        });
    };
    // The first group needs no particular stick, as the names themselves are refused. The second
    // depends on EBY_PC_CARD: a text is an ordinary entry of PC_CARD, where the first test stores
    // notes.txt.
    const Case cases[] = {
        // A NUL, where the host would end the name: the file of the name before it is not reached.
        {"store over a design", store("EBY_PC_CARD/HEART.EXP" + nul)},
        {"store over the dealer data", store("PC_CARD/DEALERDATA.TXT" + nul)},
        {"store with a control byte", store("PC_CARD/DEALER\nDATA.TXT")},
        {"store a pattern", store("PC_CARD/DEALERDATA.*")},
        {"new folder", folder("EBY_PC_CARD/A" + nul + "B")},
        {"rename into a cut name", rename("EBY_PC_CARD/Heart.exp", "X" + nul + "Y.EXP")},
        {"rename from a cut name", rename("EBY_PC_CARD/Heart.exp" + nul, "Y.EXP")},
        {"load", onFile("load", "EBY_PC_CARD/Heart.exp" + nul)},
        {"delete", onFile("delete", "PC_CARD/DEALERDATA.TXT" + nul)},
        {"exists", onFile("exists", "PC_CARD/DEALERDATA.TXT" + nul)},
        // The embroidery stick lists designs only: a design's side files and other files are none
        // of its entries.
        {"store the colours", store("EBY_PC_CARD/HEART.INF")},
        {"store a thumbnail", store("EBY_PC_CARD/HEART.BMP")},
        {"store a text", store("EBY_PC_CARD/NOTES.TXT")},
        {"rename into a text", rename("EBY_PC_CARD/Heart.exp", "HEART.TXT")},
        {"rename the colours", rename("EBY_PC_CARD/Heart.inf", "ROSE.INF")},
        {"load the colours", onFile("load", "EBY_PC_CARD/Heart.inf")},
        {"icon of a text", onFile("icon", "EBY_PC_CARD/Notes.txt")},
        {"delete the colours", onFile("delete", "EBY_PC_CARD/Heart.inf")},
        {"delete a hidden text", onFile("delete", "EBY_PC_CARD/Notes.txt")},
        {"does a text exist", onFile("exists", "EBY_PC_CARD/Notes.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ADX::CCmdBase> command = c.make();
        const std::string reply = run(*command).reply;
        // FileExist has no Status reply: it finds no such file.
        if (reply.rfind("FileExistResult(", 0) == 0) {
            // The reply is recognised by its beginning. The hidden file must look absent, not
            // forbidden.
            EXPECT_NE(reply.find("FileFound=false"), std::string::npos) << reply;
        } else {
            // Every other request gets the same code 4, whether the name is malformed or belongs
            // to a file the stick does not list.
            EXPECT_EQ(reply, "Status(Result=false, Message=4)");
        }
        EXPECT_EQ(stickFiles(m_files.path()), before);
    }
    // The design itself is there as ever.
    auto load = make<ADX::CCmdLoadFile>({{"Path", "EBY_PC_CARD/HEART.EXP"}}, nullptr);
    // Shows that the refusals came from the names: the same design loads when asked for properly,
    // even in capitals.
    EXPECT_TRUE(run(*load).success);
}

TEST_F(HostFolderStore, ADeletedDesignTakesItsSideFilesAndAFolderIsListedWithoutLinks)
{
    m_files.put("EBY_PC_CARD/Heart.exp", "heart");
    m_files.put("EBY_PC_CARD/Heart.inf", "colours");
    m_files.put("EBY_PC_CARD/Heart.bmp", "picture");
    m_files.put("work/secret.exp", "secret");
    // The link has a design's ending and points to an existing file, so its being a link is what
    // must keep it out of the listing.
    std::filesystem::create_symlink(m_files.path() / "work/secret.exp", m_files.path() / "EBY_PC_CARD/LINK.EXP");
    std::filesystem::create_directory_symlink(m_files.path() / "work", m_files.path() / "PC_CARD/WORKLINK");

    auto listing = make<ADX::CCmdGetDirectory>({{"Path", "EBY_PC_CARD"}});
    // Size 5 is "heart". The side files are missing from the list as well as the link.
    EXPECT_EQ(run(*listing).reply, "DirectoryInfo(Directory(Name=., ReadOnly=false), "
                                   "File(Name=Heart.exp, Size=5, Type=design, ReadOnly=false))");
    auto linked = make<ADX::CCmdGetDirectory>({{"Path", "PC_CARD/WORKLINK"}});
    // Asked for by name, the linked folder is answered with code 17 and the linked file below with
    // 16, so neither can be reached through its link.
    EXPECT_EQ(run(*linked).reply, "Status(Result=false, Message=17)");
    auto loadLinked = make<ADX::CCmdLoadFile>({{"Path", "EBY_PC_CARD/LINK.EXP"}}, nullptr);
    EXPECT_EQ(run(*loadLinked).reply, "Status(Result=false, Message=16)");

    auto remove = make<ADX::CCmdDeleteFile>({{"Path", "EBY_PC_CARD/HEART.EXP"}}, nullptr);
    EXPECT_EQ(run(*remove).reply, "Status(Result=true, Message=0)");
    EXPECT_EQ(contentOf("EBY_PC_CARD/Heart.inf"), "-");
    EXPECT_EQ(contentOf("EBY_PC_CARD/Heart.bmp"), "-");
    // The link's target lies outside the sticks and must survive the deletion beside it.
    EXPECT_EQ(contentOf("work/secret.exp"), "secret");
}

} // namespace

// A path deeper than the bound is refused before any folder on its way is read; at the bound every
// request is served. The host may hold deeper folders (copied onto the stick), which stay as they are.
TEST_F(HostFolderStore, APathThroughMoreFoldersThanTheBoundIsRefusedByEveryRequest)
{
    // Taken from the command class, so the paths below follow when the bound changes.
    const std::size_t bound = ADX::CDeviceCatalogCommand::kMaxFolderDepth;
    std::string atBound = "EBY_PC_CARD";
    // With a bound of 3 this gives "EBY_PC_CARD/D/D/D"; the stick's own name is not counted as a
    // level.
    for (std::size_t level = 0; level < bound; ++level) {
        atBound += "/D";
    }
    // Drops the stick's name and slash, leaving "D/D/D" in that example. The bound must be at
    // least 1, otherwise substr starts past the end and throws.
    const std::string relative = atBound.substr(std::string("EBY_PC_CARD/").size());
    m_files.put("EBY_PC_CARD/" + relative + "/Heart.exp", "heart");
    // A real file below the bound, so the refusals of load, icon, rename and delete cannot be
    // explained by a missing file.
    m_files.put("EBY_PC_CARD/" + relative + "/E/Rose.exp", "rose");
    const std::string over = atBound + "/E";
    using Maker = std::function<std::unique_ptr<ADX::CCmdBase>()>;
    struct Case {
        const char* name;
        Maker make;
        bool served; // false: refused with code 4, nothing on the stick changed
    };
    const auto store = [this](const std::string& path) {
        return Maker([this, path] { return makeStore<ADX::CCmdStoreFile>({{"Path", path}}, "MARK"); });
    };
    const auto folder = [this](const std::string& path) {
        return Maker([this, path] { return makeStore<ADX::CCmdStoreFolder>({{"Path", path}}); });
    };
    const auto load = [this](const std::string& path) {
        return Maker([this, path] { return make<ADX::CCmdLoadFile>({{"Path", path}}, nullptr); });
    };
    const auto icon = [this](const std::string& path) {
        return Maker([this, path] { return make<ADX::CCmdLoadIcon>({{"Path", path}}, nullptr); });
    };
    const auto remove = [this](const std::string& path) {
        return Maker([this, path] { return make<ADX::CCmdDeleteFile>({{"Path", path}}, nullptr); });
    };
    const auto list = [this](const std::string& path) {
        return Maker([this, path] { return make<ADX::CCmdGetDirectory>({{"Path", path}}); });
    };
    // The new name is a valid design name, which leaves the depth of the source path as the reason
    // for refusal.
    const auto rename = [this](const std::string& path) {
        return Maker([this, path] {
            return make<ADX::CCmdRenameFile>({{"SourcePath", path}, {"DestinationName", "TULIP.EXP"}}, nullptr);
        });
    };
    // A file's own name does not count towards the depth, so HEART.EXP loads from the folder at
    // the bound. A folder to be created does count: "/F" under that same folder is one level too
    // many.
    const Case cases[] = {
        {"list at the bound", list(atBound), true},
        {"load at the bound", load(atBound + "/HEART.EXP"), true},
        {"list below the bound", list(over), false},
        {"load below the bound", load(over + "/ROSE.EXP"), false},
        {"icon below the bound", icon(over + "/ROSE.EXP"), false},
        {"rename below the bound", rename(over + "/ROSE.EXP"), false},
        {"delete below the bound", remove(over + "/ROSE.EXP"), false},
        {"store below the bound", store(over + "/NEW.EXP"), false},
        {"folder below the bound", folder(over + "/F"), false},
        {"folder one past the bound", folder(atBound + "/F"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case, so a change is reported against the request that made it.
        const std::vector<std::string> before = stickFiles(m_files.path());
        const std::unique_ptr<ADX::CCmdBase> command = c.make();
        const Outcome outcome = run(*command);
        if (c.served) {
            EXPECT_TRUE(outcome.success) << outcome.reply;
        } else {
            EXPECT_EQ(outcome.reply, "Status(Result=false, Message=4)");
            EXPECT_EQ(stickFiles(m_files.path()), before);
        }
    }
    // A folder at the bound is made; a design is stored into it and into the deepest reachable one.
    auto made = makeStore<ADX::CCmdStoreFolder>({{"Path", atBound.substr(0, atBound.size() - 2) + "/G"}});
    // Cutting the last "/D" and adding "/G" gives a new folder exactly at the bound,
    // "EBY_PC_CARD/D/D/G" for a bound of 3.
    EXPECT_EQ(run(*made).reply, "Status(Result=true, Message=0)");
    auto stored = makeStore<ADX::CCmdStoreFile>({{"Path", atBound + "/NEW.EXP"}}, "MARK");
    EXPECT_EQ(run(*stored).reply, "Status(Result=true, Message=0)");
    // Read back from the host, so the store at the deepest level is proved by the file and not by
    // the reply alone.
    EXPECT_EQ(contentOf("EBY_PC_CARD/" + relative + "/NEW.EXP"), "MARK");
}
