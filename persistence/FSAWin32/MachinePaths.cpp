#include "persistence/FSAWin32/MachinePaths.h"

#include "platform/MachineRoot.h"

#include <cctype>
#include <filesystem>
#include <vector>

namespace FSAWin32 {

namespace {

bool equalNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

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

// The name of an entry of the folder that equals the name without regard to case; the name
// itself when the folder has none (or cannot be read).
std::string matchEntry(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    if (std::filesystem::exists(folder / name, error)) {
        return name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string candidate = entry.path().filename().string();
        if (equalNoCase(candidate, name)) {
            return candidate;
        }
    }
    return name;
}

} // namespace

bool mapMachinePath(const std::string& machinePath, std::string& hostPath)
{
    hostPath.clear();
    const std::string& root = platform::machineRoot();
    if (root.empty() || machinePath.empty() || machinePath[0] == '/' || machinePath[0] == '\\') {
        return false;
    }
    std::string rest = machinePath;
    std::filesystem::path base = std::filesystem::path(root) / platform::kWorkFolder;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (std::tolower(static_cast<unsigned char>(rest[0])) != 'v') {
            return false;
        }
        base = std::filesystem::path(root) / platform::kInternalDriveFolder;
        rest = rest.substr(2);
    }
    std::vector<std::string> components = splitComponents(rest);
    std::size_t first = 0;
    if (base.filename() == platform::kWorkFolder && !components.empty()) {
        for (const char* device : {platform::kPcCardFolder, platform::kEmbroideryCardFolder}) {
            if (equalNoCase(components[0], device)) {
                base = std::filesystem::path(root) / device;
                first = 1;
            }
        }
    }
    std::filesystem::path host = base;
    for (std::size_t i = first; i < components.size(); ++i) {
        const std::string& name = components[i];
        if (name == "..") {
            return false;
        }
        if (name == "." ) {
            continue;
        }
        if (name.find(':') != std::string::npos) {
            return false;
        }
        host /= matchEntry(host, name);
    }
    hostPath = host.string();
    return true;
}

} // namespace FSAWin32
