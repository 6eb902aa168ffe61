#include "persistence/FSAWin32/CFileAccessFactory.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/FSAWin32/CFileReader.h"
#include "persistence/FSAWin32/CFileWriter.h"
#include "persistence/FSAWin32/CWin32FileEnumerator.h"
#include "persistence/FSAWin32/FSAWin32Trace.h"
#include "persistence/FSAWin32/MachinePaths.h"
#include "platform/HostFiles.h"
#include "platform/MachineRoot.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace FSAWin32 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProbeFileName = "checkreadwrite.txt";
constexpr const char* kTemporaryPrefix = "kvd-work-";
// The host may refuse to list a folder for a moment (a virus scanner, a sync tool).
constexpr int kListingAttempts = 11;

void traceText(std::int32_t level, const char* text, const std::string& value)
{
    g_trace.line(level, text, value);
}

std::string hostPathOf(const std::string& path, MappedEntry* entry = nullptr)
{
    std::string host;
    if (!mapMachinePath(path, host, entry)) {
        traceText(TCSI::kTraceError, "path refused: ", path);
    }
    return host;
}

// The host path a reader or a listing takes (MachinePaths.h).
std::string hostPathForReading(const std::string& path, bool* onDevice = nullptr, MappedEntry* entry = nullptr)
{
    std::string host;
    if (!mapMachinePathForReading(path, host, onDevice, entry)) {
        traceText(TCSI::kTraceError, "path refused: ", path);
    }
    return host;
}

bool lastPartHasWildcard(const std::string& hostPath)
{
    const std::size_t slash = hostPath.find_last_of('/');
    return hostPath.find_first_of("*?", slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

// Creates the empty probe file, which stays.
bool canWriteIn(const fs::path& folder)
{
    std::FILE* probe = std::fopen((folder / kProbeFileName).c_str(), "wb");
    if (probe == nullptr) {
        return false;
    }
    std::fclose(probe);
    return true;
}

// Copies the files (not the folders) of the working folder into a new folder of the host's
// temporary folder and makes the copies writable; the working folder itself when that fails.
std::string copyToTemporaryFolder(const fs::path& work)
{
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) {
        return work.string();
    }
    fs::create_directories(temporary, error);
    const std::string copy = platform::createUniqueFolder(temporary.string(), kTemporaryPrefix);
    if (copy.empty()) {
        return work.string();
    }
    fs::directory_iterator listing;
    for (int attempt = 0; attempt < kListingAttempts; ++attempt) {
        listing = fs::directory_iterator(work, error);
        if (!error) {
            break;
        }
    }
    for (const auto& entry : listing) {
        if (entry.is_directory(error)) {
            continue;
        }
        const fs::path target = fs::path(copy) / entry.path().filename();
        if (fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error)) {
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
        }
    }
    return copy;
}

// See NOTE 1.
std::string chooseWorkingFolder()
{
    const std::string work = platform::machinePath(platform::kWorkFolder);
    if (work.empty()) {
        return {};
    }
    platform::createHostFolders(work);
    if (canWriteIn(work)) {
        return work;
    }
    const std::string chosen = copyToTemporaryFolder(work);
    traceText(TCSI::kTraceWarning, "working folder cannot be written, working in ", chosen);
    return chosen;
}

std::uint64_t spaceOfWorkingFolder(bool free)
{
    std::error_code error;
    const fs::space_info space = fs::space(workingFolder(), error);
    if (error) {
        // A working folder gone with the whole machine root.
        static_cast<void>(platform::machineRootGone());
        return 0;
    }
    return free ? space.available : space.capacity;
}

} // namespace

CFileAccessFactory::CFileAccessFactory() : m_workingFolder(chooseWorkingFolder())
{
    setWorkingFolder(m_workingFolder);
}

CFileAccessFactory::~CFileAccessFactory()
{
    if (!m_workingFolder.empty() && workingFolder() == m_workingFolder) {
        setWorkingFolder({});
    }
}

// The operating system's failures are answered with false and not traced.
bool CFileAccessFactory::createDirectory(const std::string& path)
{
    const std::string host = hostPathOf(path);
    std::error_code error;
    if (host.empty()) {
        return false;
    }
    if (fs::create_directory(host, error)) {
        return true;
    }
    // A parent that is gone with the whole machine root.
    static_cast<void>(platform::machineRootGone());
    return false;
}

bool CFileAccessFactory::removeDirectory(const std::string& path)
{
    const std::string host = hostPathOf(path);
    std::error_code error;
    if (host.empty() || !fs::is_directory(fs::symlink_status(host, error))) {
        return false;
    }
    return fs::remove(host, error);
}

// A plain path is answered from its mapping, which has just looked its entry up (see NOTE 2); a
// pattern lists its folder.
bool CFileAccessFactory::exists(const std::string& path)
{
    MappedEntry entry = MappedEntry::unknown;
    const std::string host = hostPathForReading(path, nullptr, &entry);
    if (host.empty()) {
        return false;
    }
    if (lastPartHasWildcard(host)) {
        MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
        createEnumerator(enumerator, path);
        TCSI_ASSERT(!enumerator.isNull());
        return enumerator->hasMoreFiles();
    }
    if (entry != MappedEntry::unknown) {
        return entry == MappedEntry::present;
    }
    std::error_code error;
    return fs::exists(fs::symlink_status(host, error));
}

// A folder is not removed: the host's unlink refuses it.
bool CFileAccessFactory::deleteFile(const std::string& path)
{
    MappedEntry entry = MappedEntry::unknown;
    const std::string host = hostPathOf(path, &entry);
    return !host.empty() && entry != MappedEntry::missing && ::unlink(host.c_str()) == 0;
}

bool CFileAccessFactory::moveFile(const std::string& fromPath, const std::string& toPath)
{
    const std::string from = hostPathOf(fromPath);
    const std::string to = hostPathOf(toPath);
    return platform::moveWithoutReplacing(from, to);
}

bool CFileAccessFactory::replaceFile(const std::string& fromPath, const std::string& toPath)
{
    const std::string from = hostPathOf(fromPath);
    const std::string to = hostPathOf(toPath);
    std::error_code error;
    if (from.empty() || to.empty() || !fs::is_regular_file(fs::symlink_status(from, error)) ||
        fs::is_directory(fs::symlink_status(to, error))) {
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::uint64_t CFileAccessFactory::getFreeSpace(std::int32_t)
{
    return spaceOfWorkingFolder(true);
}

std::uint64_t CFileAccessFactory::getTotalSpace(std::int32_t)
{
    return spaceOfWorkingFolder(false);
}

void CFileAccessFactory::createEnumerator(MMU::CRcPtr<FSAI::IFileEnumerator>& result, const std::string& pattern)
{
    std::string host;
    bool onDevice = false;
    if (!mapMachinePathForReading(pattern, host, &onDevice)) {
        traceText(TCSI::kTraceError, "path refused: ", pattern);
    }
    // The program's resources are listed with the working folder only, never on a device.
    result = new CWin32FileEnumerator(host, onDevice ? std::vector<std::string>() : programResourcesListedWith(pattern),
                                      onDevice);
}

std::unique_ptr<FSAI::IReader> CFileAccessFactory::createReader(std::int32_t, const std::string& path)
{
    MappedEntry entry = MappedEntry::unknown;
    const std::string host = hostPathForReading(path, nullptr, &entry);
    // A file that the mapping has just found missing is not asked for again.
    return std::make_unique<CFileReader>(entry == MappedEntry::missing ? std::string() : host);
}

std::unique_ptr<FSAI::IWriter> CFileAccessFactory::createWriter(std::int32_t, const std::string& path, bool truncate)
{
    return std::make_unique<CFileWriter>(hostPathOf(path), truncate);
}

} // namespace FSAWin32

// NOTE 1: All machine state lives below the machine root, so the working folder is the root's
// "work" folder, made when it is missing, and never a folder elsewhere named after the program.
// The empty file "checkreadwrite.txt" proves that it can be written. The program refuses a root
// that cannot be written before it starts (app/MachineRootSetup.h); the file access on its own
// still copes with a working folder that cannot be written: its working files are copied,
// without the sub-folders, into a new private folder of the host's temporary folder, where logs,
// snapshots and the EEPROM image can then be written. A fresh folder is taken rather than the
// temporary folder itself, which other users and other machines share on this host.
//
// NOTE 2: the mapping of a machine path looks the path's entry up (or lists its folder for a name
// that differs in case), so asking the host once more straight after it only repeats the question:
// whether a plain path exists, and whether a reader's or a deletion's file is there at all, are
// answered from what the mapping saw. Nothing of it is kept beyond the one call: a file made,
// renamed or removed by anyone between two calls is seen by the next one.
