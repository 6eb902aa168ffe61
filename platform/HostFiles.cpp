#include "platform/HostFiles.h"

#include "platform/HostFolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

std::string reasonOf(int code)
{
    return std::error_code(code, std::generic_category()).message();
}

// The process's file mode creation mask as the kernel reports it, without setting it (umask()
// would change it for every thread for a moment). Empty when the kernel does not say.
std::optional<mode_t> readCreationMask()
{
    HostHandle status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    if (status.get() < 0) {
        return std::nullopt;
    }
    char text[4096];
    const ssize_t length = ::read(status.get(), text, sizeof text - 1);
    if (length <= 0) {
        return std::nullopt;
    }
    text[length] = '\0';
    const char* line = std::strstr(text, "\nUmask:");
    if (line == nullptr) {
        return std::nullopt;
    }
    char* end = nullptr;
    const unsigned long mask = std::strtoul(line + 7, &end, 8);
    if (end == line + 7 || mask > 0777) {
        return std::nullopt;
    }
    return static_cast<mode_t>(mask);
}

// One walk of copyFolderTree: the source and target folders are open handles, and every entry is
// reached by its name inside them.
class TreeCopy {
public:
    TreeCopy(TakesTreeEntry takes, std::string& error) : m_takes(takes), m_error(error), m_mask(readCreationMask()) {}

    bool copyFolder(int source, int target, const std::string& sourcePath, const std::string& relative)
    {
        std::vector<std::string> folders;
        bool good = true;
        const int reason = forEachEntry(source, [&](const char* name, unsigned char type) {
            good = copyEntry(source, target, sourcePath, relative, name, type, folders);
            return good;
        });
        if (good && reason != 0) {
            good = fail("cannot read ", sourcePath, reason);
        }
        for (const std::string& name : folders) {
            if (!good) {
                break;
            }
            good = enterFolder(source, target, sourcePath + "/" + name, join(relative, name), name);
        }
        return good;
    }

private:
    static std::string join(const std::string& relative, const std::string& name)
    {
        return relative.empty() ? name : relative + "/" + name;
    }

    bool fail(const char* what, const std::string& path, int reason)
    {
        m_error = what + path + ": " + reasonOf(reason);
        return false;
    }

    // A file is copied at once; a folder is made at once and entered once its folder's listing is
    // done, so that only one listing is open per level.
    bool copyEntry(int source, int target, const std::string& sourcePath, const std::string& relative, const char* name,
                   unsigned char type, std::vector<std::string>& folders)
    {
        const std::string path = sourcePath + "/" + name;
        bool folder = type == DT_DIR;
        if (type != DT_DIR && type != DT_REG) {
            struct stat status {};
            if (::fstatat(source, name, &status, 0) != 0) {
                return fail("cannot copy ", path, errno);
            }
            if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) {
                return fail("cannot copy ", path, ENOTSUP);
            }
            folder = S_ISDIR(status.st_mode);
        }
        const std::string entryRelative = join(relative, name);
        if (!m_takes(entryRelative, folder)) {
            return true;
        }
        if (!folder) {
            return copyFile(source, target, path, name);
        }
        if (::mkdirat(target, name, 0777) != 0 && errno != EEXIST) {
            return fail("cannot copy ", path, errno);
        }
        // A linked folder is made, not entered, so that a link never leads the walk in a circle.
        if (type == DT_DIR) {
            folders.emplace_back(name);
        }
        return true;
    }

    bool enterFolder(int source, int target, const std::string& path, const std::string& relative,
                     const std::string& name)
    {
        HostHandle from(::openat(source, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (from.get() < 0) {
            return fail("cannot read ", path, errno);
        }
        HostHandle to(::openat(target, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (to.get() < 0) {
            return fail("cannot copy ", path, errno);
        }
        return copyFolder(from.get(), to.get(), path, relative);
    }

    bool copyFile(int source, int target, const std::string& path, const char* name)
    {
        HostHandle in(::openat(source, name, O_RDONLY | O_CLOEXEC));
        struct stat status {};
        if (in.get() < 0 || ::fstat(in.get(), &status) != 0) {
            return fail("cannot copy ", path, errno);
        }
        if (!S_ISREG(status.st_mode)) {
            return fail("cannot copy ", path, ENOTSUP);
        }
        const mode_t permissions = status.st_mode & 07777;
        HostHandle out(::openat(target, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
        if (out.get() < 0) {
            // A file already at the target is kept.
            return errno == EEXIST || fail("cannot copy ", path, errno);
        }
        // The creation mask took bits off: they are given back, as the source has them.
        if ((!m_mask || (permissions & ~*m_mask) != permissions) && ::fchmod(out.get(), permissions) != 0) {
            return fail("cannot copy ", path, errno);
        }
        if (!copyBytes(in.get(), out.get(), status.st_size)) {
            return fail("cannot copy ", path, errno);
        }
        if (::close(out.release()) != 0) {
            return fail("cannot copy ", path, errno);
        }
        return true;
    }

    // The kernel's copy where the file systems allow it, else through a buffer.
    static bool copyBytes(int in, int out, off_t size)
    {
        off_t left = size;
        while (left > 0) {
            const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(left), 0);
            if (copied > 0) {
                left -= copied;
                continue;
            }
            if (copied == 0) {
                // The file became shorter while it was copied: what it holds now is copied.
                return true;
            }
            if (errno == EINTR) {
                continue;
            }
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM) {
                return false;
            }
            return copyThroughBuffer(in, out);
        }
        // A file that grew meanwhile: the rest too.
        return copyThroughBuffer(in, out);
    }

    static bool copyThroughBuffer(int in, int out)
    {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t length = ::read(in, buffer, sizeof buffer);
            if (length == 0) {
                return true;
            }
            if (length < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            for (ssize_t written = 0; written < length;) {
                const ssize_t part = ::write(out, buffer + written, static_cast<std::size_t>(length - written));
                if (part < 0) {
                    if (errno == EINTR) {
                        continue;
                    }
                    return false;
                }
                written += part;
            }
        }
    }

    TakesTreeEntry m_takes;
    std::string& m_error;
    const std::optional<mode_t> m_mask;
};

// The regular files below the open folder, reached by name inside it (see listFilesBelow).
void listFolder(int folder, const std::string& relative, std::vector<std::string>& files)
{
    std::vector<std::string> folders;
    forEachEntry(folder, [&](const char* name, unsigned char type) {
        bool file = type == DT_REG;
        if (type == DT_DIR) {
            folders.emplace_back(name);
        } else if (type != DT_REG) {
            struct stat status {};
            file = ::fstatat(folder, name, &status, 0) == 0 && S_ISREG(status.st_mode);
        }
        if (file) {
            files.push_back(relative.empty() ? std::string(name) : relative + "/" + name);
        }
        return true;
    });
    for (const std::string& name : folders) {
        HostHandle inner(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (inner.get() >= 0) {
            listFolder(inner.get(), relative.empty() ? name : relative + "/" + name, files);
        }
    }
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

long readFileRange(const std::string& path, long offset, void* buffer, unsigned long length)
{
    HostHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return errno == ENOENT ? 0 : -1;
    }
    unsigned long done = 0;
    while (done < length) {
        const ssize_t count = ::pread(file.get(), static_cast<char*>(buffer) + done, length - done,
                                      static_cast<off_t>(offset + static_cast<long>(done)));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        done += static_cast<unsigned long>(count);
    }
    return static_cast<long>(done);
}

bool writeFileRange(const std::string& path, long offset, const void* data, unsigned long length, long sizeLimit)
{
    HostHandle file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return false;
    }
    if (status.st_size > sizeLimit && ::ftruncate(file.get(), static_cast<off_t>(sizeLimit)) != 0) {
        return false;
    }
    // A regular file takes the bytes of one write whole unless its medium is full.
    const ssize_t count = ::pwrite(file.get(), data, length, static_cast<off_t>(offset));
    if (count < 0) {
        return false;
    }
    if (static_cast<unsigned long>(count) != length) {
        errno = ENOSPC;
        return false;
    }
    return true;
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

bool copyFolderTree(const std::string& from, const std::string& to, TakesTreeEntry takes, std::string& error)
{
    HostHandle source(::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (source.get() < 0) {
        error = "cannot read " + from + ": " + reasonOf(errno);
        return false;
    }
    HostHandle target(::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (target.get() < 0) {
        error = "cannot copy to " + to + ": " + reasonOf(errno);
        return false;
    }
    TreeCopy copy(takes, error);
    return copy.copyFolder(source.get(), target.get(), from, "");
}

std::vector<std::string> listFilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    HostHandle top(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (top.get() >= 0) {
        listFolder(top.get(), "", files);
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace platform

// NOTE 1: renameat2 with RENAME_NOREPLACE checks and renames in one step, so a file that appears
// at the target meanwhile is never overwritten. Some file systems (older network and FUSE ones)
// refuse the flag; there a file is moved with link and unlink, which also never replaces, and
// only a folder is moved after a separate check.

// NOTE 2: a machine root's first start copies some two hundred small files, and the kernel's work
// to create each is most of the start's first milliseconds. std::filesystem's walk and copy_file
// look each path up several times (the walk's status of each entry, the target's status for
// skip_existing, the source's status, then both opens from the root down, and a chmod always);
// here the listing's entry types answer what each entry is, names are opened inside open folder
// handles, and the permissions are set again only when the creation mask took some away: about
// a fifth less time for the factory data set. listFilesBelow walks the same way, in half the time
// of std::filesystem's recursive walk.
