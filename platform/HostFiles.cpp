#include "platform/HostFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// For file systems that cannot rename without replacing (see NOTE 1).
bool moveAfterCheck(const std::string& from, const std::string& to)
{
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error))) {
        return false;
    }
    if (!fs::is_directory(fs::symlink_status(from, error)) && ::link(from.c_str(), to.c_str()) == 0) {
        return ::unlink(from.c_str()) == 0;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool copyAcrossFileSystems(const std::string& from, const std::string& to)
{
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(from, error))) {
        return false;
    }
    // copy_options::none fails when the target exists.
    if (!fs::copy_file(from, to, fs::copy_options::none, error)) {
        return false;
    }
    if (!fs::remove(from, error)) {
        fs::remove(to, error);
        return false;
    }
    return true;
}

} // namespace

bool moveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty()) {
        return false;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    switch (errno) {
    case EINVAL:
    case ENOSYS:
        return moveAfterCheck(from, to);
    case EXDEV:
        return copyAcrossFileSystems(from, to);
    default:
        return false;
    }
}

bool replaceFile(const std::string& path, const std::string& bytes)
{
    if (path.empty()) {
        errno = EINVAL;
        return false;
    }
    const std::string temporary = path + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool good = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    good = std::fclose(file) == 0 && good;
    if (good && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    const int reason = errno;
    std::remove(temporary.c_str());
    errno = reason;
    return false;
}

std::string createUniqueFolder(const std::string& parent, const std::string& prefix)
{
    std::string pattern = (fs::path(parent) / (prefix + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        return {};
    }
    return std::string(buffer.data());
}

} // namespace platform

// NOTE 1: renameat2 with RENAME_NOREPLACE checks and renames in one step, so a file that appears
// at the target meanwhile is never overwritten. Some file systems (older network and FUSE ones)
// refuse the flag; there a file is moved with link and unlink, which also never replaces, and
// only a folder is moved after a separate check.
