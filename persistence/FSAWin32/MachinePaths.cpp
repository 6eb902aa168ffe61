#include "persistence/FSAWin32/MachinePaths.h"

#include "framework/BTI/TextUtilities.h"
#include "platform/MachineRoot.h"

#include <cctype>
#include <filesystem>
#include <mutex>
#include <vector>

namespace FSAWin32 {

namespace fs = std::filesystem;

namespace {

std::mutex g_workingFolderMutex;
std::string g_workingFolder;

std::vector<std::string> splitComponents(const std::string& path)
{
    std::vector<std::string> components;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) {
                components.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        components.push_back(current);
    }
    return components;
}

// Resolves "." and ".." among the components; false when ".." would step above the first one or
// a component names a drive or stream (":").
bool resolveSteps(const std::vector<std::string>& components, std::vector<std::string>& resolved)
{
    resolved.clear();
    for (const std::string& name : components) {
        if (name == ".") {
            continue;
        }
        if (name == "..") {
            if (resolved.empty()) {
                return false;
            }
            resolved.pop_back();
            continue;
        }
        if (name.find(':') != std::string::npos) {
            return false;
        }
        resolved.push_back(name);
    }
    return true;
}

// The name of an entry of the folder that equals the name without regard to case; the name
// itself when the folder has none (or cannot be read).
std::string matchEntry(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    if (fs::exists(fs::symlink_status(folder / name, error))) {
        return name;
    }
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string candidate = entry.path().filename().string();
        if (BTI::equalsIgnoreCase(candidate.c_str(), name.c_str())) {
            return candidate;
        }
    }
    return name;
}

// The member part of "archive|member": separators made "/", steps resolved within the archive.
bool resolveMember(const std::string& member, std::string& resolved)
{
    if (member.empty() || member[0] == '\\' || member[0] == '/') {
        return false;
    }
    std::vector<std::string> steps;
    if (!resolveSteps(splitComponents(member), steps) || steps.empty()) {
        return false;
    }
    resolved.clear();
    for (const std::string& step : steps) {
        resolved += resolved.empty() ? step : "/" + step;
    }
    return true;
}

bool mapPlainPath(const std::string& machinePath, std::string& hostPath)
{
    const std::string& root = platform::machineRoot();
    if (root.empty() || machinePath.empty() || machinePath[0] == '/' || machinePath[0] == '\\') {
        return false;
    }
    std::string rest = machinePath;
    fs::path base;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (std::tolower(static_cast<unsigned char>(rest[0])) != 'v') {
            return false;
        }
        base = fs::path(root) / platform::kInternalDriveFolder;
        rest = rest.substr(2);
    }
    // Steps are resolved first: "sub\..\PC_CARD\x" is on the memory stick, as on the machine,
    // where the sticks' folders lie in the working folder.
    std::vector<std::string> steps;
    if (!resolveSteps(splitComponents(rest), steps)) {
        return false;
    }
    if (base.empty()) {
        base = workingFolder();
        for (const char* device : {platform::kPcCardFolder, platform::kEmbroideryCardFolder}) {
            if (!steps.empty() && BTI::equalsIgnoreCase(steps[0].c_str(), device)) {
                base = fs::path(root) / device;
                steps.erase(steps.begin());
                break;
            }
        }
    }
    // A path whose every step exists as written maps onto itself: one look-up instead of one per
    // step and no listing. Otherwise each step takes the entry that matches it without regard to
    // case, where there is one.
    fs::path exact = base;
    for (const std::string& step : steps) {
        exact /= step;
    }
    std::error_code error;
    if (fs::exists(fs::symlink_status(exact, error))) {
        hostPath = exact.string();
        return true;
    }
    fs::path host = base;
    for (const std::string& step : steps) {
        host /= matchEntry(host, step);
    }
    hostPath = host.string();
    return true;
}

} // namespace

bool mapMachinePath(const std::string& machinePath, std::string& hostPath)
{
    hostPath.clear();
    const std::size_t bar = machinePath.find('|');
    if (bar == std::string::npos) {
        return mapPlainPath(machinePath, hostPath);
    }
    std::string archive;
    std::string member;
    if (!mapPlainPath(machinePath.substr(0, bar), archive) || !resolveMember(machinePath.substr(bar + 1), member)) {
        return false;
    }
    hostPath = archive + "|" + member;
    return true;
}

std::string workingFolder()
{
    {
        std::lock_guard<std::mutex> lock(g_workingFolderMutex);
        if (!g_workingFolder.empty()) {
            return g_workingFolder;
        }
    }
    return platform::machinePath(platform::kWorkFolder);
}

void setWorkingFolder(const std::string& hostFolder)
{
    std::lock_guard<std::mutex> lock(g_workingFolderMutex);
    g_workingFolder = hostFolder;
}

} // namespace FSAWin32
