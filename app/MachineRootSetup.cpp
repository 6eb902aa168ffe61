#include "app/MachineRootSetup.h"

#include "platform/FactoryFiles.h"
#include "platform/HostFiles.h"
#include "platform/MachineRoot.h"

#include <filesystem>
#include <fstream>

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

} // namespace APP
