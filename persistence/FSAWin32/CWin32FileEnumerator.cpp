#include "persistence/FSAWin32/CWin32FileEnumerator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace FSAWin32 {

namespace fs = std::filesystem;

namespace {

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool lessNoCase(const FSAI::CFileInfo& a, const FSAI::CFileInfo& b)
{
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

// The record of the entry that `lookup` names relative to the folder handle (AT_FDCWD: the
// working directory, for a whole path); the status of a link is that of its target, a broken link
// a plain file. One stat gives kind, size and permissions: a listing costs one look-up per entry,
// and the entries of an open folder are looked up from the folder rather than along the path.
FSAI::CFileInfo describeAt(int folder, const char* lookup, const std::string& name)
{
    FSAI::CFileInfo info;
    info.name = name;
    struct stat status {};
    if (::fstatat(folder, lookup, &status, 0) != 0 && ::fstatat(folder, lookup, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return info;
    }
    if (S_ISDIR(status.st_mode)) {
        info.flags |= FSAI::CFileInfo::kFolder;
    } else if (S_ISREG(status.st_mode)) {
        info.size = static_cast<std::uint32_t>(static_cast<std::uint64_t>(status.st_size) & 0xFFFFFFFFu);
    }
    if ((status.st_mode & S_IWUSR) == 0) {
        info.flags |= FSAI::CFileInfo::kReadOnly;
    }
    return info;
}

// Whether the folder's entry is a symbolic link; the kind the listing gives, else a look-up.
bool isLinkIn(int folder, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN) {
        return entry.d_type == DT_LNK;
    }
    struct stat status {};
    return ::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

bool enumeratorSameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool hasWildcard(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

} // namespace

CWin32FileEnumerator::CWin32FileEnumerator(const std::string& hostPattern, const std::vector<std::string>& addedFiles,
                                           bool leaveOutLinks)
{
    if (hostPattern.empty()) {
        return;
    }
    const fs::path pattern(hostPattern);
    const std::string last = pattern.filename().string();
    std::error_code error;
    if (!hasWildcard(last)) {
        if (fs::exists(fs::symlink_status(pattern, error))) {
            m_entries.push_back(describeAt(AT_FDCWD, pattern.c_str(), last));
        }
        return;
    }
    const fs::path folder = pattern.parent_path();
    // One handle on the folder: its entries are read and looked up through it.
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const int handle = ::dirfd(listing);
    for (const char* step : {".", ".."}) {
        if (matches(last, step)) {
            m_entries.push_back(describeAt(handle, step, step));
        }
    }
    const std::size_t steps = m_entries.size();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (leaveOutLinks && isLinkIn(handle, *entry))) {
            continue;
        }
        if (matches(last, name)) {
            m_entries.push_back(describeAt(handle, name.c_str(), name));
        }
    }
    ::closedir(listing);
    const std::size_t own = m_entries.size();
    for (const std::string& added : addedFiles) {
        const fs::path path(added);
        const std::string name = path.filename().string();
        const auto held =
            std::find_if(m_entries.begin() + static_cast<std::ptrdiff_t>(steps),
                         m_entries.begin() + static_cast<std::ptrdiff_t>(own),
                         [&](const FSAI::CFileInfo& info) { return enumeratorSameName(info.name, name); });
        if (matches(last, name) && held == m_entries.begin() + static_cast<std::ptrdiff_t>(own) &&
            fs::is_regular_file(path, error)) {
            m_entries.push_back(describeAt(AT_FDCWD, path.c_str(), name));
        }
    }
    std::sort(m_entries.begin() + static_cast<std::ptrdiff_t>(steps), m_entries.end(), lessNoCase);
}

void CWin32FileEnumerator::getNextFile(FSAI::CFileInfo& info)
{
    if (m_next >= m_entries.size()) {
        info = FSAI::CFileInfo();
        return;
    }
    info = m_entries[m_next++];
}

bool CWin32FileEnumerator::hasMoreFiles() const
{
    return m_next < m_entries.size();
}

bool CWin32FileEnumerator::matches(const std::string& pattern, const std::string& name)
{
    if (pattern == "*.*") {
        return true;
    }
    // Greedy matching with one back-track point for the last "*".
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace FSAWin32
