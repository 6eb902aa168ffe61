// A PC names its files as it likes, and the machine's own files are files too: the EEPROM image,
// the settings and stitch archives, the start-up scripts and the UI's archives in the working
// folder, the factory files below the internal drive, the registry. Over the data exchange of the
// real program on a fresh root, the PC stores, loads, renames and deletes a file under the name of
// every one of them (in the machine's case and in another) on every device that the machine lists,
// and every file of the machine's is the same afterwards, and none has come.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "messaging/TCS/CLogController.h"
#include "platform/FactoryFiles.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pclink::AdxMessage;

constexpr std::uint8_t kDataExchangeType = 4;

// The working folder's place of the design folders' copies: the machine's own too.
constexpr const char* kCopiesFolder = "~kvd-copies";

// The folders of the root that hold the machine's own files.
const char* const kMachineFolders[] = {platform::kWorkFolder, platform::kInternalDriveFolder,
                                       platform::kRegistryFolder};

// Files the program makes in the working folder on demand, which a fresh root that only started
// does not hold yet: the sewing history, the parameters' EEPROM backup, the settings archive, the
// drawn embroidery design, the trace log and its older part.
const char* const kMadeOnDemand[] = {
    "sewhistory.bin", "ParamEEPromBackup.bin",           "UserSettings.oba",
    "EBYDesign.svg",  TCS::CLogController::kLogFileName, TCS::CLogController::kBackupFileName};

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of the machine's folders by its path below the root, with its bytes.
std::map<std::string, std::string> machineFiles(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const char* folder : kMachineFolders) {
        if (!fs::is_directory(root / folder)) {
            continue;
        }
        for (const auto& item : fs::recursive_directory_iterator(root / folder)) {
            const std::string name = fs::relative(item.path(), root).generic_string();
            if (item.is_regular_file() && name.find(kCopiesFolder) == std::string::npos) {
                files[name] = readBytes(item.path());
            }
        }
    }
    return files;
}

// The archive names of the class catalog in the factory's catalog files ("<ArchiveName>"X"").
std::set<std::string> catalogArchiveNames(const fs::path& drive)
{
    std::set<std::string> names;
    const std::regex archive("<ArchiveName>\"([^\"]+)\"</ArchiveName>");
    for (const auto& item : fs::directory_iterator(drive)) {
        if (item.path().extension() != ".xml") {
            continue;
        }
        const std::string text = readBytes(item.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), archive); match != std::sregex_iterator();
             ++match) {
            names.insert((*match)[1].str());
        }
    }
    return names;
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The PC's side of port 4: a request and its reply, the notifications before it acknowledged. A
// request that crossed a notification is taken by the machine as the notification's answer and
// gets no reply: it is sent again.
class DataExchange {
public:
    explicit DataExchange(pclink::PcLinkClient& pc) : m_pc(pc) {}

    std::optional<AdxMessage> request(const std::string& name, const pclink::AdxItems& items,
                                      const std::string& object = {})
    {
        using namespace std::chrono_literals;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!m_pc.send(kDataExchangeType, pclink::adxFrame(pclink::adxMessage(name, items), object))) {
                return std::nullopt;
            }
            bool crossed = false;
            for (int frames = 0; frames < 20; ++frames) {
                const std::optional<std::string> frame = m_pc.receive(kDataExchangeType, crossed ? 5s : 30s);
                if (!frame.has_value()) {
                    break;
                }
                std::optional<AdxMessage> message = pclink::decodeAdxFrame(*frame);
                if (!message.has_value()) {
                    return AdxMessage{"<bad frame>", {}, *frame};
                }
                if (!pclink::isAdxNotification(message->name)) {
                    return message;
                }
                m_pc.send(kDataExchangeType, pclink::adxAcknowledgement());
                crossed = true;
            }
            if (!crossed) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

private:
    pclink::PcLinkClient& m_pc;
};

// The Status reply as "Result/Message"; a text that says what came instead.
std::string statusOf(const std::optional<AdxMessage>& reply)
{
    if (!reply.has_value() || reply->name != "Status") {
        return "no Status reply: " + (reply ? reply->name : std::string("nothing"));
    }
    return reply->value("Result").value_or("?") + "/" + std::to_string(reply->number("Message").value_or(99));
}

// The device names of a DeviceList reply: the "DeviceName" item of each nested device.
std::vector<std::string> deviceNames(const AdxMessage& list)
{
    std::vector<std::string> names;
    for (const auto& item : list.items) {
        const std::optional<pclink::AdxItems> nested = pclink::decodeAdxItems(item.second);
        if (!nested.has_value()) {
            continue;
        }
        for (const auto& field : *nested) {
            if (field.first == "DeviceName" || field.first == "Name") {
                names.push_back(field.second);
            }
        }
    }
    return names;
}

// The PC's bytes for a name: text no file of the machine's holds.
std::string pcBytes(const std::string& name)
{
    return "bytes of the PC's file " + name + " (no file of the machine's)";
}

// Store, load, rename and delete the name on the device; what the machine answered to each, for the
// failure message. A store that the device accepts must load back the PC's bytes (or, for an XML
// file, an object read from them); no load answers the bytes of a file of the working folder's.
std::string storeLoadRenameDelete(DataExchange& exchange, const std::string& device, const std::string& name,
                                  const std::string& renamed, const std::set<std::string>& workBytes)
{
    const auto load = [&](const std::string& path) {
        std::optional<AdxMessage> loaded = exchange.request("LoadFile", {{"Path", path}});
        EXPECT_FALSE(loaded.has_value() && loaded->name == "LoadResult" && workBytes.count(loaded->object) == 1)
            << path << " loads a file of the working folder's";
        return loaded;
    };
    const std::string path = device + "/" + name;
    const std::string stored = statusOf(exchange.request("StoreFile", {{"Path", path}}, pcBytes(name)));
    std::string trail = "store " + stored;
    if (stored == "true/0") {
        const std::optional<AdxMessage> loaded = load(path);
        // A memory stick reads an XML file as an object and answers that object's XML.
        const bool xml = lower(fs::path(name).extension().string()) == ".xml";
        const bool same =
            loaded.has_value() && loaded->name == "LoadResult" && (xml || loaded->object == pcBytes(name));
        EXPECT_TRUE(same) << path << ": the stored bytes load back, not "
                          << (loaded ? loaded->name + " of " + std::to_string(loaded->object.size()) +
                                           " bytes: " + loaded->object.substr(0, 80)
                                     : std::string("nothing"));
        trail += same ? ", load ok" : ", load " + (loaded ? loaded->name : std::string("nothing"));
    } else {
        // The name is refused, or taken by a file of the device's own.
        const std::optional<AdxMessage> loaded = load(path);
        trail += ", load " + (loaded ? loaded->name : std::string("nothing"));
    }
    if (stored == "false/14") {
        // The device lists a file of the name already, in some case: one of its own designs (a
        // factory design, a font), which is the device's to rename and delete, not the PC's.
        return trail + ", the device's own";
    }
    const std::string moved =
        statusOf(exchange.request("RenameFile", {{"SourcePath", path}, {"DestinationName", renamed}}));
    trail += ", rename " + moved;
    const std::string gone = device + "/" + (moved == "true/0" ? upper(renamed) : name);
    trail += ", delete " + statusOf(exchange.request("DeleteFile", {{"Path", gone}}));
    if (stored == "true/0") {
        const std::optional<AdxMessage> after = load(gone);
        EXPECT_FALSE(after.has_value() && after->name == "LoadResult") << gone << ": deleted";
    }
    return trail;
}

} // namespace

// The devices are taken in four shares, one program each, which each run within their own time.
constexpr int kShares = 4;

class MachineFileNamesEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(MachineFileNamesEndToEnd, APcStoringLoadingRenamingAndDeletingTheMachinesFileNamesOnEveryDeviceChangesNoneOfThem)
{
    apptest::TemporaryFolder folder;
    const fs::path root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root.string(), kvdtest::factoryDataDir(), error)) << error;
    apptest::RunningProgram program(root);
    std::vector<std::uint8_t> portsAtHello;
    ASSERT_TRUE(program.startWithPcFirst(portsAtHello));
    // The data exchange had not opened its port when the PC came (the usual case): its first
    // notification, the machine's state, is there to acknowledge.
    if (std::find(portsAtHello.begin(), portsAtHello.end(), kDataExchangeType) == portsAtHello.end()) {
        ASSERT_TRUE(program.pc.receive(kDataExchangeType).has_value()) << program.output();
        ASSERT_TRUE(program.pc.send(kDataExchangeType, pclink::adxAcknowledgement()));
    }
    DataExchange exchange(program.pc);
    const std::optional<AdxMessage> list = exchange.request("GetDeviceList", {});
    ASSERT_TRUE(list.has_value() && list->name == "DeviceList") << program.output();
    const std::vector<std::string> listed = deviceNames(*list);
    ASSERT_GE(listed.size(), 20u) << "every internal folder and the sticks";
    std::vector<std::string> devices;
    for (std::size_t index = static_cast<std::size_t>(GetParam()); index < listed.size(); index += kShares) {
        devices.push_back(listed[index]);
    }
    for (const char* fileDevice : {"MyDesign", "Motifs", "EmbroideryUserDesigns", "EmbroideryTestDesigns"}) {
        EXPECT_EQ(std::count(listed.begin(), listed.end(), fileDevice), 1) << fileDevice << " is listed";
    }

    // One round with a name of the PC's own first: what it changes is the devices' own storage (the
    // design lists and the class catalog's free ids), which the names' rounds may change too.
    const std::map<std::string, std::string> started = machineFiles(root);
    std::set<std::string> workBytes;
    for (const auto& [path, bytes] : started) {
        if (path.rfind(std::string(platform::kInternalDriveFolder) + "/", 0) != 0 && !bytes.empty()) {
            workBytes.insert(bytes);
        }
    }
    for (const std::string& device : devices) {
        storeLoadRenameDelete(exchange, device, "PCDESIGN.EXP", "PCOTHER.EXP", workBytes);
    }
    const std::map<std::string, std::string> before = machineFiles(root);
    std::set<std::string> ownStorage;
    for (const auto& [path, bytes] : before) {
        const auto then = started.find(path);
        if (then == started.end() || then->second != bytes) {
            ownStorage.insert(path);
        }
    }

    // The names: every file's of the machine's folders, the class catalog's archives, the factory
    // data set's files of the working folder (the program resources that it shows from there among
    // them) and of the drive, and the files made on demand.
    std::set<std::string> names;
    for (const auto& [path, bytes] : before) {
        names.insert(fs::path(path).filename().string());
    }
    for (const std::string& archive : catalogArchiveNames(root / platform::kInternalDriveFolder)) {
        names.insert(archive);
    }
    platform::setFactoryDataFolder(kvdtest::factoryDataDir());
    for (const char* prefix : {"work/", "V/"}) {
        for (const std::string& file : platform::findFactoryFiles(prefix, "")) {
            names.insert(fs::path(file).filename().string());
        }
    }
    platform::setFactoryDataFolder("");
    names.insert(std::begin(kMadeOnDemand), std::end(kMadeOnDemand));
    ASSERT_GT(names.size(), 40u);
    for (const char* name : {"EEPROM", "Parameters.oba", "SewStitches.oba", "startupscripts.zip", "ClassCatalog.oba"}) {
        EXPECT_EQ(names.count(name), 1u) << name << " is among the machine's files";
    }

    // Each name in the machine's case and in another one, renamed to the next name's other case.
    std::vector<std::string> variants;
    for (const std::string& name : names) {
        variants.push_back(name);
        variants.push_back(upper(name) != name ? upper(name) : lower(name));
    }
    for (const std::string& device : devices) {
        for (std::size_t index = 0; index < variants.size(); ++index) {
            const std::string& name = variants[index];
            const std::string& renamed = variants[(index + 3) % variants.size()];
            SCOPED_TRACE(device + "/" + name + " -> " + renamed);
            const std::string trail = storeLoadRenameDelete(exchange, device, name, renamed, workBytes);
            ASSERT_FALSE(trail.find("no Status reply: nothing") != std::string::npos) << trail << program.output();
        }
    }

    // Every file of the machine's is there and none came; their bytes are the same, but for the
    // devices' own lists, which hold no bytes of the PC's.
    const std::map<std::string, std::string> after = machineFiles(root);
    // The trace log, which the requests' traces fill, is the machine's own to rotate.
    const std::string log = std::string(platform::kWorkFolder) + "/" + TCS::CLogController::kLogFileName;
    const std::string olderLog = std::string(platform::kWorkFolder) + "/" + TCS::CLogController::kBackupFileName;
    ownStorage.insert(log);
    ownStorage.insert(olderLog);
    for (const auto& [path, bytes] : after) {
        EXPECT_TRUE(before.count(path) == 1 || path == olderLog) << path << " came";
        EXPECT_EQ(bytes.find("(no file of the machine's)"), std::string::npos) << path << " holds the PC's bytes";
    }
    for (const auto& [path, bytes] : before) {
        SCOPED_TRACE(path);
        const auto now = after.find(path);
        if (now == after.end()) {
            ADD_FAILURE() << "gone";
            continue;
        }
        if (ownStorage.count(path) == 0) {
            EXPECT_TRUE(now->second == bytes) << "changed";
        }
    }

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

INSTANTIATE_TEST_SUITE_P(Shares, MachineFileNamesEndToEnd, ::testing::Range(0, kShares));
