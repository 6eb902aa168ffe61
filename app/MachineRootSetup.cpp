#include "app/MachineRootSetup.h"

#include "platform/FactoryFiles.h"
#include "platform/HostFiles.h"
#include "platform/MachineRoot.h"
#include "platform/MachineRootLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace APP {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMachineFolders[] = {
    platform::kInternalDriveFolder, platform::kPcCardFolder, platform::kEmbroideryCardFolder,
    platform::kRegistryFolder,      platform::kWorkFolder,
};

bool isEmptyFolder(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder, error) && fs::is_empty(folder, error) && !error;
}

bool createFolders(const fs::path& root, std::string& error)
{
    for (const char* name : kMachineFolders) {
        std::error_code failure;
        fs::create_directories(root / name, failure);
        if (failure) {
            error = "cannot create " + (root / name).string() + ": " + failure.message();
            return false;
        }
    }
    return true;
}

// The screen files of the generated windows, which the UI reads from the factory data set alone.
constexpr const char* kScreensFolder = "screens";

// The notes and the tables that tools/ builds factory files from stay out of the root, and so do
// the program resources (the UI's archives), which the file access reads from the factory data set.
bool staysInFactoryData(const std::string& relative)
{
    return relative == "README.md" || relative == "ParameterSetDefaults.txt" || platform::isProgramResource(relative);
}

// The root takes every entry of the factory data set but those that stay there.
bool takesFactoryEntry(const std::string& relative, bool folder)
{
    return !(folder ? relative == kScreensFolder : staysInFactoryData(relative));
}

bool copyFactoryData(const fs::path& factoryData, const fs::path& root, std::string& error)
{
    std::error_code failure;
    if (!fs::is_directory(factoryData, failure)) {
        return true;
    }
    return platform::copyFolderTree(factoryData.string(), root.string(), &takesFactoryEntry, error);
}

bool writeMarker(const fs::path& root, std::string& error)
{
    std::ofstream marker(root / kRootMarkerName);
    marker << "Machine root of the Kvd machine emulator.\n";
    if (!marker) {
        error = "cannot write " + (root / kRootMarkerName).string();
        return false;
    }
    return true;
}

std::string inUseText(const std::string& root, const platform::MachineRootLock::Holder& holder)
{
    std::string text = "the machine root " + root + " is in use by another kvd-emulator";
    if (holder.processId != 0) {
        text += " (process " + std::to_string(holder.processId) + ")";
    }
    text += holder.pcLinkPort != 0 ? ", whose PC link listens on 127.0.0.1 port " + std::to_string(holder.pcLinkPort)
                                   : ", whose PC link does not listen (yet)";
    return text + ": end that program first, or give another root with --root DIR";
}

std::string cannotWriteText(const std::string& root, const std::string& problem)
{
    return "the machine root " + root + " cannot be written (" + problem + ")";
}

// Takes the lock of a root whose working folder exists; false with the refusal otherwise.
bool takeLock(const std::string& root, platform::MachineRootLock& lock, std::string& error)
{
    switch (lock.take(root, true)) {
    case platform::MachineRootLock::Outcome::taken:
        return true;
    case platform::MachineRootLock::Outcome::inUse:
        error = inUseText(root, lock.holder());
        return false;
    case platform::MachineRootLock::Outcome::missing:
    case platform::MachineRootLock::Outcome::cannotWrite:
        break;
    }
    error = cannotWriteText(root, lock.problem());
    return false;
}

// The root and each of its machine folders must take new files: a root on a read-only medium
// would leave every store of the machine unkept (and its files naming a run long gone).
bool checkWritable(const fs::path& root, std::string& error)
{
    std::vector<fs::path> folders{root};
    for (const char* name : kMachineFolders) {
        folders.push_back(root / name);
    }
    for (const fs::path& folder : folders) {
        std::error_code failure;
        if (fs::is_directory(folder, failure) && ::access(folder.c_str(), W_OK) != 0) {
            error = cannotWriteText(root.string(), folder.string() + ": " + std::strerror(errno));
            return false;
        }
    }
    return true;
}

} // namespace

std::string chooseMachineRoot(const std::string& option, const char* environmentRoot, const char* home)
{
    fs::path root;
    if (!option.empty()) {
        root = option;
    } else if (environmentRoot != nullptr && *environmentRoot != '\0') {
        root = environmentRoot;
    } else if (home != nullptr && *home != '\0') {
        root = fs::path(home) / ".local" / "share" / "kvd-emulator";
    } else {
        return {};
    }
    std::error_code error;
    fs::path absolute = fs::absolute(root, error);
    std::string text = (error ? root : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

bool prepareMachineRoot(const std::string& root, const std::string& factoryData, std::string& error)
{
    fs::path folder(root);
    std::error_code failure;
    bool exists = fs::exists(folder, failure);
    if (exists && !fs::is_directory(folder, failure)) {
        error = root + " is not a folder";
        return false;
    }
    if (exists && !isEmptyFolder(folder)) {
        if (!fs::exists(folder / kRootMarkerName, failure)) {
            error = root + " is neither empty nor a machine root (it has no " + kRootMarkerName + ")";
            return false;
        }
        return createFolders(folder, error);
    }
    fs::create_directories(folder, failure);
    if (failure) {
        error = "cannot create " + root + ": " + failure.message();
        return false;
    }
    return createFolders(folder, error) && copyFactoryData(factoryData, folder, error) && writeMarker(folder, error);
}

namespace {

bool prepareLockedRoot(const std::string& root, const std::string& factoryData, platform::MachineRootLock& lock,
                       std::string& error)
{
    const fs::path folder(root);
    std::error_code failure;
    const bool exists = fs::exists(folder, failure);
    if (exists && fs::is_directory(folder, failure) && !isEmptyFolder(folder)) {
        if (!fs::exists(folder / kRootMarkerName, failure)) {
            // A root that another program is seeding has its lock before its marker.
            if (lock.take(root, false) == platform::MachineRootLock::Outcome::inUse) {
                error = inUseText(root, lock.holder());
                return false;
            }
            lock.release();
            return prepareMachineRoot(root, factoryData, error);
        }
        if (!takeLock(root, lock, error)) {
            return false;
        }
        return checkWritable(folder, error) && prepareMachineRoot(root, factoryData, error);
    }
    if (exists && !fs::is_directory(folder, failure)) {
        return prepareMachineRoot(root, factoryData, error);
    }
    // A new or empty root: its working folder first, for the lock, then the seeding.
    fs::create_directories(folder / platform::kWorkFolder, failure);
    if (failure) {
        error = cannotWriteText(root, (folder / platform::kWorkFolder).string() + ": " + failure.message());
        return false;
    }
    if (!takeLock(root, lock, error) || !checkWritable(folder, error)) {
        return false;
    }
    return createFolders(folder, error) && copyFactoryData(factoryData, folder, error) && writeMarker(folder, error);
}

} // namespace

bool prepareMachineRoot(const std::string& root, const std::string& factoryData, platform::MachineRootLock& lock,
                        std::string& error)
{
    if (prepareLockedRoot(root, factoryData, lock, error)) {
        return true;
    }
    // A refused root is not held.
    lock.release();
    return false;
}

} // namespace APP
