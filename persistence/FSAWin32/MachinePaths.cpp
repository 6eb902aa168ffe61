#include "persistence/FSAWin32/MachinePaths.h"

#include "framework/BTI/TextUtilities.h"
#include "persistence/FSAI/CFolderWalk.h"
#include "platform/FactoryFiles.h"
#include "platform/FolderNames.h"
#include "platform/MachineRoot.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Adds the name to the folder's path after one "/", in place: a deep path is built step by step in
// time linear in its length.
void appendStep(std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    folder += name;
}

// The folder's path with the name added after one "/".
std::string joined(const std::string& folder, const std::string& name)
{
    std::string path = folder;
    appendStep(path, name);
    return path;
}

// A NUL (where the host would end the name) or another control byte: no host file of the
// machine's is named so.
bool holdsControlByte(const std::string& name)
{
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Resolves "." and ".." among the components; false when ".." would step above the first one, a
// component names a drive or stream (":") or holds a control byte.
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
        if (name.find(':') != std::string::npos || holdsControlByte(name)) {
            return false;
        }
        resolved.push_back(name);
    }
    return true;
}

// What a look-up of an entry, links not followed, found there; unknown where none was made.
enum class EntryKind { unknown, none, link, other };

std::atomic<std::uint64_t> g_lookUps{0};

EntryKind entryKind(const std::string& path)
{
    g_lookUps.fetch_add(1, std::memory_order_relaxed);
    struct stat status {};
    if (::fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return EntryKind::none;
    }
    return S_ISLNK(status.st_mode) ? EntryKind::link : EntryKind::other;
}

// True when the path names an entry, a dangling link included.
bool entryExists(const std::string& path)
{
    return entryKind(path) != EntryKind::none;
}

// Whether the host path's entry, a step of a path already checked, was found to be no link:
// checked names it or a folder that it lies in.
bool isCheckedStep(const std::string& checked, const std::string& path, std::size_t end)
{
    return end <= checked.size() && (end == checked.size() || checked[end] == '/') &&
           checked.compare(0, end, path, 0, end) == 0;
}

// True when an entry of the path below the folder base (the path's own last one included) is a
// symbolic link: a device's folder is left through none (see NOTE 1). last is what the mapping
// already found of the path's own entry, which is not looked up again. Within a folder walk the
// steps that an earlier path of the walk passed are not looked up again either, and the walk keeps
// the steps of this path found to be no links (FSAI/CFolderWalk.h).
bool passesLink(const std::string& base, const std::string& path, EntryKind last)
{
    if (path.size() <= base.size()) {
        return false;
    }
    FSAI::CFolderWalk* walk = FSAI::CFolderWalk::current();
    std::string* checked = walk != nullptr ? &walk->checkedPath() : nullptr;
    std::size_t end = base.size();
    std::size_t passed = 0;
    bool link = false;
    while (end < path.size()) {
        end = path.find('/', end + 1);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (checked != nullptr && isCheckedStep(*checked, path, end)) {
            passed = end;
            continue;
        }
        const EntryKind kind = end == path.size() && last != EntryKind::unknown ? last : entryKind(path.substr(0, end));
        if (kind != EntryKind::other) {
            // Nothing there (yet): nothing below it either. Or a link.
            link = kind == EntryKind::link;
            break;
        }
        passed = end;
    }
    if (checked != nullptr && passed > base.size() && !isCheckedStep(*checked, path, passed)) {
        checked->assign(path, 0, passed);
    }
    return link;
}

// Looks in the folder for the entry that equals the name without regard to case: found receives
// the first such entry in the order the folder lists them, or stays empty when it holds none. False
// when the folder cannot be listed. The folder's names are kept between look-ups and kept up to
// date by the host's change notices (platform/FolderNames.h): the import folder of a first start
// is searched some hundred times for names that it does not hold.
bool listFolderFor(const std::string& folder, const std::string& name, std::string& found)
{
    return platform::findEntryIgnoringCase(folder, name, found);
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

// A last step with a wildcard is a listing's pattern: the enumerator matches it against the
// folder's names itself (without regard to case), so no entry of the folder is looked for under it.
bool isPattern(const std::string& step)
{
    return step.find_first_of("*?") != std::string::npos;
}

// The host path of the steps below the base folder. A path whose every step exists as written
// maps onto itself: one look-up instead of one per step and no listing. A path whose folder can be
// listed as written lists that folder only, for a name that differs in case or is not there yet (a
// pattern is kept as it is). Otherwise each step takes the entry that matches it without regard to
// case, where there is one. Answers what was seen of the path's own entry; last receives its kind
// where it was looked up.
MappedEntry lookUpSteps(const std::string& base, const std::vector<std::string>& steps, std::string& hostPath,
                        EntryKind& last)
{
    last = EntryKind::unknown;
    std::string folder = base;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        appendStep(folder, steps[i]);
    }
    if (steps.empty()) {
        hostPath = folder;
        return MappedEntry::unknown;
    }
    const std::string exact = joined(folder, steps.back());
    if (isPattern(steps.back())) {
        // A pattern in a folder that exists as written is the path itself, whatever the folder holds.
        if (steps.size() == 1 || entryExists(folder)) {
            hostPath = exact;
            return MappedEntry::unknown;
        }
    } else {
        last = entryKind(exact);
        if (last != EntryKind::none) {
            hostPath = exact;
            return MappedEntry::present;
        }
        // The listing tells a name that differs in case from one that is not there; a folder
        // that cannot be listed as written is looked for step by step.
        std::string match;
        if (listFolderFor(folder, steps.back(), match)) {
            if (match.empty()) {
                hostPath = exact;
                return MappedEntry::missing;
            }
            last = EntryKind::unknown;
            hostPath = joined(folder, match);
            return MappedEntry::present;
        }
        last = EntryKind::unknown;
        if (steps.size() == 1) {
            hostPath = exact;
            return MappedEntry::unknown;
        }
    }
    // Below a step that is not there in any case nothing is looked for: nothing can be there.
    std::string host = base;
    bool gone = false;
    bool listed = false;
    for (const std::string& step : steps) {
        if (gone) {
            appendStep(host, step);
            continue;
        }
        std::string match;
        if (entryExists(joined(host, step))) {
            match = step;
        } else if (listed = listFolderFor(host, step, match); match.empty()) {
            gone = true;
            match = step;
        }
        appendStep(host, match);
    }
    hostPath = host;
    return gone && listed && !isPattern(steps.back()) ? MappedEntry::missing : MappedEntry::unknown;
}

// With `workName` given, it receives the name when the path is one entry of the working folder
// itself, else "". With `onDevice` given, it is set when the path lies in a device's folder (the
// internal drive, a memory stick), where a path through a symbolic link is refused.
bool mapPathSteps(const std::string& machinePath, std::string& hostPath, std::string* workName, bool* onDevice,
                  MappedEntry* entry)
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
    const bool device = base != fs::path(workingFolder());
    if (onDevice != nullptr) {
        *onDevice = device;
    }
    if (workName != nullptr) {
        *workName = !device && steps.size() == 1 ? steps[0] : std::string();
    }
    EntryKind last = EntryKind::unknown;
    const MappedEntry seen = lookUpSteps(base.string(), steps, hostPath, last);
    if (entry != nullptr) {
        *entry = seen;
    }
    return !device || !passesLink(base.string(), hostPath, last);
}

bool mapPlainPath(const std::string& machinePath, std::string& hostPath, std::string* workName = nullptr,
                  bool* onDevice = nullptr, MappedEntry* entry = nullptr)
{
    if (!mapPathSteps(machinePath, hostPath, workName, onDevice, entry)) {
        hostPath.clear();
        return false;
    }
    return true;
}

// The factory copy when the entry of the working folder is a program resource of the factory
// data set and the working folder has no copy of it modified later; true when it was taken.
bool preferFactoryResource(const std::string& workName, std::string& hostPath)
{
    if (workName.empty()) {
        return false;
    }
    const std::string factory = platform::factoryProgramResource(std::string(platform::kWorkFolder) + "/" + workName);
    if (factory.empty()) {
        return false;
    }
    std::error_code error;
    const fs::file_time_type own = fs::last_write_time(hostPath, error);
    if (!error && fs::is_regular_file(hostPath, error)) {
        const fs::file_time_type shipped = fs::last_write_time(factory, error);
        if (!error && own > shipped) {
            return false;
        }
    }
    hostPath = factory;
    return true;
}

} // namespace

bool mapMachinePathForReading(const std::string& machinePath, std::string& hostPath, bool* onDevice, MappedEntry* entry)
{
    hostPath.clear();
    if (entry != nullptr) {
        *entry = MappedEntry::unknown;
    }
    const std::size_t bar = machinePath.find('|');
    std::string workName;
    if (bar == std::string::npos) {
        if (!mapPlainPath(machinePath, hostPath, &workName, onDevice, entry)) {
            return false;
        }
        if (preferFactoryResource(workName, hostPath) && entry != nullptr) {
            *entry = MappedEntry::unknown;
        }
        return true;
    }
    std::string archive;
    std::string member;
    if (!mapPlainPath(machinePath.substr(0, bar), archive, &workName, onDevice) ||
        !resolveMember(machinePath.substr(bar + 1), member)) {
        return false;
    }
    preferFactoryResource(workName, archive);
    hostPath = archive + "|" + member;
    return true;
}

std::vector<std::string> programResourcesListedWith(const std::string& machinePattern)
{
    std::string hostPattern;
    if (machinePattern.find('|') != std::string::npos || !mapMachinePath(machinePattern, hostPattern)) {
        return {};
    }
    std::string folder = fs::path(hostPattern).parent_path().string();
    std::string work = workingFolder();
    for (std::string* path : {&folder, &work}) {
        while (path->size() > 1 && path->back() == '/') {
            path->pop_back();
        }
    }
    if (folder != work) {
        return {};
    }
    return platform::factoryProgramResources();
}

bool mapMachinePath(const std::string& machinePath, std::string& hostPath, MappedEntry* entry)
{
    hostPath.clear();
    if (entry != nullptr) {
        *entry = MappedEntry::unknown;
    }
    const std::size_t bar = machinePath.find('|');
    if (bar == std::string::npos) {
        return mapPlainPath(machinePath, hostPath, nullptr, nullptr, entry);
    }
    std::string archive;
    std::string member;
    if (!mapPlainPath(machinePath.substr(0, bar), archive) || !resolveMember(machinePath.substr(bar + 1), member)) {
        return false;
    }
    hostPath = archive + "|" + member;
    return true;
}

std::uint64_t hostEntryLookUps()
{
    return g_lookUps.load(std::memory_order_relaxed);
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

// NOTE 1: a device's folder is a host folder that other programs fill too (a sync tool, an image of
// a stick), and a symbolic link in it may lead anywhere: to the working folder's EEPROM image or
// out of the machine root. Every path below a device's own folder is therefore refused when one of
// its entries is a link, whoever asks (the PC link, the machine's own backups and designs), and a
// listing of such a folder leaves links out, so that nothing through a link is ever shown. The
// device folder itself may be a link (a stick mounted elsewhere): only what lies in it is looked at.
