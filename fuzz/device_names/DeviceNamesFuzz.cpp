// Fuzz target: the names that a PC gives the data-exchange requests on port 4, on the machine's
// host-folder devices (the sticks PC_CARD, PC_CARD/Backup and EBY_PC_CARD as the start-up makes
// them) behind an installed storage-device manager. The input's first byte chooses the request
// (StoreFile, StoreFolder, RenameFile, DeleteFile, DeleteFolder, FileExist, LoadFile, LoadIcon,
// DirectoryRequest), the second the stick the path starts with (or none: the input names it), the
// rest is the path; for RenameFile a byte 0xFF parts it from the new name. Every input meets the
// same folders: a design with its colour and thumbnail files, the dealer data, an empty folder,
// and symbolic links to the working folder and to a file beside the machine root, as a sync tool
// leaves them. Whatever the name holds (a NUL, control bytes, separators, steps, wildcards, a side
// file's name, a long name), the request must end once, the files outside the sticks and the
// stored ones must keep their bytes, no file may appear outside the sticks, and every file in the
// sticks must be one that their listings show (or a design's side file), never a file left
// hidden. Thread: the fuzzer's; the devices answer on the manager's.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CCmdDeleteFile.h"
#include "host_link/ADX/CCmdDeleteFolder.h"
#include "host_link/ADX/CCmdFileExist.h"
#include "host_link/ADX/CCmdGetDirectory.h"
#include "host_link/ADX/CCmdLoadFile.h"
#include "host_link/ADX/CCmdLoadIcon.h"
#include "host_link/ADX/CCmdRenameFile.h"
#include "host_link/ADX/CCmdStoreFile.h"
#include "host_link/ADX/CCmdStoreFolder.h"
#include "host_link/ADX/IAdxDoneCallback.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CUtilities.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

SDD::CDeviceMGR* g_manager = nullptr;
SDDWin32::CHostFolderDevices* g_devices = nullptr;
fs::path g_root;
fs::path g_outside;

class NamesDone : public ADX::IAdxDoneCallback {
public:
    void onCommandDone(bool) override { ++calls; }
    std::atomic<int> calls{0};
};

// Answers a device request; the answer tells that the manager has handled what was queued before.
class NamesProbe : public SDDI::IDeviceNotificationCB {
public:
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) override {}
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice*) override { answered = true; }
    std::atomic<bool> answered{false};
};

template <typename Condition>
void waitFor(Condition condition, const std::string& what)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            kvdfuzz::reportFinding("no end within the bound: " + what);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

void settle()
{
    for (int round = 0; round < 2; ++round) {
        NamesProbe probe;
        g_manager->getDeviceByName("", &probe);
        waitFor([&] { return probe.answered.load(); }, "the storage-device manager");
    }
}

void put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files that every input meets; the links are made once more too.
void plantFolders()
{
    std::error_code error;
    for (const char* folder : {"PC_CARD", "EBY_PC_CARD", "work"}) {
        fs::remove_all(g_root / folder, error);
    }
    put(g_root / "EBY_PC_CARD/Heart.exp", "heart design");
    put(g_root / "EBY_PC_CARD/Heart.inf", "heart colours");
    put(g_root / "EBY_PC_CARD/Heart.bmp", "heart picture");
    put(g_root / "EBY_PC_CARD/designs/Rose.exp", "rose design");
    put(g_root / "PC_CARD/DEALERDATA.TXT", "dealer data");
    put(g_root / "work/EEPROM", "eeprom image");
    fs::create_directories(g_root / "PC_CARD/Backup");
    fs::create_directories(g_root / "PC_CARD/EMPTY");
    fs::create_directory_symlink(g_root / "work", g_root / "PC_CARD/WORKLINK", error);
    fs::create_symlink(g_outside, g_root / "EBY_PC_CARD/LINK.EXP", error);
    put(g_outside, "outside the root");
}

// What must not change: the stored files and every file outside the sticks, with their bytes.
std::map<std::string, std::string> guardedFiles()
{
    std::map<std::string, std::string> files;
    for (const char* name : {"EBY_PC_CARD/Heart.exp", "EBY_PC_CARD/Heart.inf", "EBY_PC_CARD/Heart.bmp",
                             "EBY_PC_CARD/designs/Rose.exp", "PC_CARD/DEALERDATA.TXT"}) {
        if (fs::exists(g_root / name)) {
            files[name] = bytesOf(g_root / name);
        }
    }
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(g_root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const std::string relative = fs::relative(it->path(), g_root).string();
        if (relative.rfind("PC_CARD", 0) == 0 || relative.rfind("EBY_PC_CARD", 0) == 0) {
            it.disable_recursion_pending();
            continue;
        }
        files[relative] = it->is_directory(error) ? "/" : bytesOf(it->path());
    }
    for (const auto& entry : fs::directory_iterator(g_root.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(g_root.filename().string(), 0) == 0 && entry.path() != g_root) {
            files["../" + name] = entry.is_directory(error) ? "/" : bytesOf(entry.path());
        }
    }
    return files;
}

bool isDesignName(const std::string& name)
{
    return SERI::CUtilities::endsWithIgnoreCase(name, ".exp") || SERI::CUtilities::endsWithIgnoreCase(name, ".dst");
}

// Every file of the sticks is one that a listing shows: a plain name without a wildcard, and on the
// embroidery stick a design or a side file of a design beside it. The planted links are left aside.
void checkNothingHidden(const std::string& input)
{
    std::error_code error;
    for (const char* stick : {"PC_CARD", "EBY_PC_CARD"}) {
        const bool designs = std::string(stick) == "EBY_PC_CARD";
        std::map<fs::path, std::vector<std::string>> folders;
        for (auto it = fs::recursive_directory_iterator(g_root / stick, error);
             it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (it->is_symlink(error)) {
                it.disable_recursion_pending();
                continue;
            }
            if (!SDDI::isPlainName(name) || name.find_first_of("*?") != std::string::npos) {
                kvdfuzz::reportFinding("a file no listing shows", input, it->path().string());
            }
            if (!it->is_directory(error)) {
                std::string upper = name;
                SERI::CUtilities::toUpper(upper);
                folders[it->path().parent_path()].push_back(upper);
            }
        }
        if (!designs) {
            continue;
        }
        for (const auto& [folder, names] : folders) {
            for (const std::string& name : names) {
                if (isDesignName(name)) {
                    continue;
                }
                const std::string base = name.size() >= 3 ? name.substr(0, name.size() - 3) : name;
                const bool hasDesign = std::find(names.begin(), names.end(), base + "EXP") != names.end() ||
                                       std::find(names.begin(), names.end(), base + "DST") != names.end();
                if (!hasDesign) {
                    kvdfuzz::reportFinding("a file of the embroidery stick that is no design's", input,
                                           (folder / name).string());
                }
            }
        }
    }
}

// One item of a request's body: tag and value, each behind its 32-bit length.
std::string item(const std::string& tag, const std::string& value)
{
    std::string bytes;
    for (const std::string* part : {&tag, &value}) {
        const auto length = static_cast<std::uint32_t>(part->size());
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((length >> shift) & 0xFF);
        }
        bytes += *part;
    }
    return bytes;
}

ADX::CCmdBase* makeCommand(std::uint8_t kind, const std::string& body, BTI::ITypedReader& reader)
{
    const auto length = static_cast<std::uint32_t>(body.size());
    switch (kind % 9) {
    case 0:
        return new ADX::CCmdStoreFile(reader, length, nullptr, nullptr);
    case 1:
        return new ADX::CCmdStoreFolder(reader, length, nullptr, nullptr);
    case 2:
        return new ADX::CCmdRenameFile(reader, length, nullptr);
    case 3:
        return new ADX::CCmdDeleteFile(reader, length, nullptr);
    case 4:
        return new ADX::CCmdDeleteFolder(reader, length, nullptr);
    case 5:
        return new ADX::CCmdFileExist(reader, length, nullptr);
    case 6:
        return new ADX::CCmdLoadFile(reader, length, nullptr);
    case 7:
        return new ADX::CCmdLoadIcon(reader, length, nullptr);
    default:
        return new ADX::CCmdGetDirectory(reader, length);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::startFramework();
    g_root = kvdfuzz::installMachineRoot();
    g_outside = g_root.parent_path() / (g_root.filename().string() + "-outside.exp");
    plantFolders();
    g_manager = new SDD::CDeviceMGR;
    SDDI::IDeviceMGR::setInstance(g_manager);
    g_devices = new SDDWin32::CHostFolderDevices;
    g_devices->createAndRegister(*g_manager);
    settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::uint8_t kind = data[0];
    static const char* const kSticks[] = {"EBY_PC_CARD/", "PC_CARD/", "PC_CARD/Backup/", ""};
    std::string path = kSticks[data[1] % 4];
    std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string newName;
    const std::size_t split = rest.find('\xFF');
    if (split != std::string::npos) {
        newName = rest.substr(split + 1);
        rest.erase(split);
    }
    path += rest;

    plantFolders();
    const std::map<std::string, std::string> before = guardedFiles();
    std::string body;
    if (kind % 9 == 2) {
        body = item("SourcePath", path) + item("DestinationName", newName);
    } else {
        body = item("Path", path);
    }
    const std::string frame = body + "FUZZ-STORED";
    SERI::CStringBufferReader reader(frame.data(), static_cast<std::int32_t>(frame.size()));
    ADX::CCmdBase* command = makeCommand(kind, body, reader);
    command->setMessageSize(static_cast<std::uint32_t>(frame.size()));
    NamesDone done;
    command->setDoneCallback(&done);
    if (command->execute()) {
        waitFor([&] { return done.calls.load() > 0; }, command->getName());
    }
    settle();
    const std::string input = path + (newName.empty() ? std::string() : " -> " + newName);
    if (done.calls.load() > 1) {
        kvdfuzz::reportFinding(std::string("a command ended twice: ") + command->getName(), input);
    }
    command->stopReports();
    command->getReply();
    ADX::CCmdBase::release(command);

    // A stored file may go with DeleteFile and RenameFile (the PC may delete and rename); no
    // request changes its bytes, and none changes what lies outside the sticks.
    const bool removes = kind % 9 == 2 || kind % 9 == 3;
    const std::map<std::string, std::string> after = guardedFiles();
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        const bool onStick = name.rfind("PC_CARD", 0) == 0 || name.rfind("EBY_PC_CARD", 0) == 0;
        if (now == after.end() ? !(removes && onStick && !fs::exists(g_root / name)) : now->second != bytes) {
            kvdfuzz::reportFinding("a guarded file changed or went: " + name, input);
        }
    }
    for (const auto& [name, bytes] : after) {
        if (before.find(name) == before.end()) {
            kvdfuzz::reportFinding("a file appeared outside the sticks: " + name, input);
        }
    }
    checkNothingHidden(input);
    return 0;
}
