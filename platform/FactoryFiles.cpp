#include "platform/FactoryFiles.h"

#include "platform/AsciiCase.h"
#include "platform/HostFiles.h"
#include "platform/MachineRoot.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string g_factoryFolder;
std::mutex g_listingMutex;
// Guarded by g_listingMutex: the factory data set's files (paths relative to its folder), listed
// at the first search after the folder was set (see NOTE 1).
std::vector<std::string> g_listing;
// The same paths in lower case, for the searches, which ignore case.
std::vector<std::string> g_lowerListing;
bool g_listed = false;
std::mutex g_mendedMutex;
// Guarded by g_mendedMutex: host paths of the files mended so far.
std::set<std::string> g_mended;

constexpr const char* kDamagedSuffix = ".damaged";

bool sameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The host path of the root-relative path below the folder, each part matched without regard to
// case as the machine's file access matches names; parts not found keep the spelling given.
fs::path resolve(const fs::path& folder, const std::string& relative)
{
    fs::path at = folder;
    bool found = true;
    for (const fs::path& part : fs::path(relative)) {
        std::error_code failure;
        if (found && !fs::exists(at / part, failure)) {
            found = false;
            for (const auto& entry : fs::directory_iterator(at, failure)) {
                if (sameText(entry.path().filename().string(), part.string())) {
                    at = entry.path();
                    found = true;
                    break;
                }
            }
            if (found) {
                continue;
            }
        }
        at /= part;
    }
    return at;
}

// A path that would leave its folder ("..") names no factory file, whatever a script wrote.
bool leavesFolder(const std::string& relative)
{
    for (const fs::path& part : fs::path(relative)) {
        if (part == "..") {
            return true;
        }
    }
    return fs::path(relative).is_absolute();
}

bool isFile(const fs::path& path)
{
    std::error_code failure;
    return fs::is_regular_file(path, failure);
}

// Marks the file as mended; false when it was mended before.
bool markMended(const fs::path& file)
{
    std::lock_guard lock(g_mendedMutex);
    return g_mended.insert(file.lexically_normal().string()).second;
}

// Copies the factory copies over the root's files; the first failure's text, empty on success.
std::string putFactoryCopies(const std::vector<fs::path>& copies, const std::vector<std::string>& sources)
{
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const fs::path target = resolve(machineRoot(), sources[i]);
        std::error_code failure;
        if (!createHostFolders(target.parent_path().string())) {
            return "the factory copy of " + sources[i] + " cannot be put in place (its folder cannot be made)";
        }
        fs::copy_file(copies[i], target, fs::copy_options::overwrite_existing, failure);
        if (failure) {
            return "the factory copy of " + sources[i] + " cannot be put in place (" + failure.message() + ")";
        }
    }
    return {};
}

// Keeps the listing as the factory data set's; g_listingMutex held.
void keepListing(std::vector<std::string> listing)
{
    g_listing = std::move(listing);
    g_lowerListing.clear();
    g_lowerListing.reserve(g_listing.size());
    for (const std::string& relative : g_listing) {
        g_lowerListing.push_back(asciiLowerCase(relative));
    }
    g_listed = true;
}

// Lists the factory data set unless it is listed; g_listingMutex held.
void listUnlessListed()
{
    if (!g_listed) {
        keepListing(listFilesBelow(g_factoryFolder));
    }
}

} // namespace

void setFactoryDataFolder(const std::string& folder)
{
    g_factoryFolder = folder;
    std::lock_guard lock(g_listingMutex);
    g_listing.clear();
    g_lowerListing.clear();
    g_listed = false;
}

const std::string& factoryDataFolder()
{
    return g_factoryFolder;
}

std::string rootRelativePath(const std::string& machinePath)
{
    std::string path = machinePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t colon = path.find(':');
    std::string drive = kWorkFolder;
    if (colon != std::string::npos && path.find('/') > colon) {
        drive = path.substr(0, colon);
        if (sameText(drive, "V")) {
            drive = kInternalDriveFolder;
        }
        path.erase(0, colon + 1);
    } else if (const std::size_t slash = path.find('/'); slash != std::string::npos) {
        // "PC_CARD/..." and the other folders of the root name themselves.
        for (const char* folder : {kPcCardFolder, kEmbroideryCardFolder, kWorkFolder}) {
            if (sameText(path.substr(0, slash), folder)) {
                return folder + path.substr(slash);
            }
        }
    }
    while (!path.empty() && path.front() == '/') {
        path.erase(0, 1);
    }
    return drive + "/" + path;
}

void listFactoryData()
{
    if (g_factoryFolder.empty()) {
        return;
    }
    {
        std::lock_guard lock(g_listingMutex);
        if (g_listed) {
            return;
        }
    }
    // Listed without the lock, so that a search never waits for this listing.
    std::vector<std::string> listing = listFilesBelow(g_factoryFolder);
    std::lock_guard lock(g_listingMutex);
    if (!g_listed) {
        keepListing(std::move(listing));
    }
}

std::vector<std::string> findFactoryFiles(const std::string& prefix, const std::string& extension)
{
    std::vector<std::string> found;
    if (g_factoryFolder.empty()) {
        return found;
    }
    const std::string wantedPrefix = asciiLowerCase(prefix);
    const std::string wantedExtension = asciiLowerCase(extension);
    std::lock_guard lock(g_listingMutex);
    listUnlessListed();
    for (std::size_t i = 0; i < g_listing.size(); ++i) {
        const std::string& lower = g_lowerListing[i];
        if (lower.rfind(wantedPrefix, 0) == 0 && lower.size() >= wantedPrefix.size() + wantedExtension.size() &&
            lower.compare(lower.size() - wantedExtension.size(), wantedExtension.size(), wantedExtension) == 0) {
            found.push_back(g_listing[i]);
        }
    }
    return found;
}

bool isProgramResource(const std::string& rootRelative)
{
    const std::string lower = asciiLowerCase(rootRelative);
    const std::string prefix = std::string(kWorkFolder) + "/ui_";
    return lower.size() > prefix.size() + 4 && lower.rfind(prefix, 0) == 0 &&
           lower.find('/', prefix.size()) == std::string::npos && lower.compare(lower.size() - 4, 4, ".zip") == 0;
}

std::string factoryProgramResource(const std::string& rootRelative)
{
    if (!isProgramResource(rootRelative)) {
        return {};
    }
    const std::string wanted = asciiLowerCase(rootRelative);
    for (const std::string& relative : findFactoryFiles(std::string(kWorkFolder) + "/ui_", ".zip")) {
        if (asciiLowerCase(relative) == wanted) {
            return (fs::path(g_factoryFolder) / relative).string();
        }
    }
    return {};
}

std::vector<std::string> factoryProgramResources()
{
    std::vector<std::string> paths;
    for (const std::string& relative : findFactoryFiles(std::string(kWorkFolder) + "/ui_", ".zip")) {
        if (isProgramResource(relative)) {
            paths.push_back((fs::path(g_factoryFolder) / relative).string());
        }
    }
    return paths;
}

FactoryFileMending mendFactoryFile(const std::string& file, const std::vector<std::string>& sources,
                                   const std::string& problem, const std::string& replacement)
{
    FactoryFileMending answer;
    if (g_factoryFolder.empty() || machineRoot().empty()) {
        return answer;
    }
    // A file that went with the whole machine root is no damage of its own, and nothing is put
    // in its place.
    if (machineRootGone()) {
        return answer;
    }
    if (leavesFolder(file)) {
        return answer;
    }
    std::vector<fs::path> copies;
    for (const std::string& source : sources) {
        if (leavesFolder(source)) {
            return answer;
        }
        copies.push_back(resolve(g_factoryFolder, source));
        if (!isFile(copies.back())) {
            return answer;
        }
    }
    if (copies.empty()) {
        return answer;
    }
    const fs::path damaged = resolve(machineRoot(), file);
    std::error_code failure;
    const bool present = fs::exists(damaged, failure);
    const std::string head = "Factory file " + file + (present ? " " + problem : std::string(" is missing"));
    if (!markMended(damaged)) {
        answer.text = head + " after its factory copy was put in place; it is left as it is";
        return answer;
    }
    std::string kept;
    if (present) {
        fs::path aside = damaged;
        aside += kDamagedSuffix;
        fs::rename(damaged, aside, failure);
        if (failure) {
            answer.text = head + ": it cannot be kept aside (" + failure.message() + ")";
            return answer;
        }
        kept = ": kept as " + file + kDamagedSuffix;
    }
    if (const std::string failed = putFactoryCopies(copies, sources); !failed.empty()) {
        answer.text = head + kept + "; " + failed;
        return answer;
    }
    answer.mended = true;
    answer.text = head + kept + "; " + replacement;
    return answer;
}

FactoryFileMending mendFactoryFile(const std::string& machinePath, const std::string& problem)
{
    const std::string file = rootRelativePath(machinePath);
    return mendFactoryFile(file, {file}, problem, "its factory copy is used");
}

void forgetMendedFactoryFiles()
{
    std::lock_guard lock(g_mendedMutex);
    g_mended.clear();
}

} // namespace platform

// NOTE 1: The factory data set belongs to the program and does not change while it runs, and the
// persistence layer looks for import files in it once per class at every start (some thirty
// searches): walking the folder tree each time was a noticeable part of the start. It is walked
// once, at the first search after the folder is set.
