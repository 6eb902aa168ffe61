#include "persistence/FSAWin32/HostStream.h"

#include "platform/MachineRoot.h"

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FSAWin32 {

int openHostFileForReading(const std::string& hostPath)
{
    if (hostPath.empty()) {
        return -1;
    }
    const int file = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        // A file missing because the whole machine root is gone.
        if (errno == ENOENT) {
            static_cast<void>(platform::machineRootGone());
        }
        return -1;
    }
    // The host opens a folder for reading; the machine's file system does not.
    struct stat status {};
    if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(file);
        return -1;
    }
    return file;
}

int openHostFileForWriting(const std::string& hostPath, bool truncate)
{
    if (hostPath.empty()) {
        return -1;
    }
    // A folder is refused by the host itself (EISDIR).
    const int file = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0666);
    if (file < 0) {
        // A machine root removed under the program fails every file's creation from now on.
        const int reason = errno;
        static_cast<void>(platform::machineRootGone());
        errno = reason;
    }
    return file;
}

void closeHostFile(int file)
{
    if (file >= 0) {
        ::close(file);
    }
}

bool seekTarget(int file, std::int64_t current, std::int32_t offset, std::int32_t origin, std::int64_t& target)
{
    std::int64_t base = 0;
    switch (origin) {
    case 0:
        break;
    case 1:
        base = current;
        break;
    case 2: {
        struct stat status {};
        if (::fstat(file, &status) != 0) {
            return false;
        }
        base = static_cast<std::int64_t>(status.st_size);
        break;
    }
    default:
        return false;
    }
    if (base + offset < 0) {
        return false;
    }
    target = base + offset;
    return true;
}

std::int32_t streamPosition(std::int64_t position)
{
    if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    return static_cast<std::int32_t>(position);
}

std::uint32_t readOnce(int file, std::int64_t offset, char* buffer, std::uint32_t length, bool& end, bool& error)
{
    for (;;) {
        const ssize_t got = ::pread(file, buffer, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = true;
            return 0;
        }
        if (got == 0) {
            end = true;
        }
        return static_cast<std::uint32_t>(got);
    }
}

std::uint32_t writeAt(int file, std::int64_t offset, const char* data, std::uint32_t length, bool& error)
{
    std::uint32_t done = 0;
    while (done < length) {
        const ssize_t put = ::pwrite(file, data + done, length - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            error = true;
            break;
        }
        done += static_cast<std::uint32_t>(put);
    }
    return done;
}

} // namespace FSAWin32

// NOTE 1: the C library's streams asked the host for more than the machine's files need: a status
// before the open (to refuse folders), two more at the first operation, a seek to the block of a
// new position with a read of that block even in a stream opened for update that was only written,
// and a seek at the close. Every stored object is read and written through these files many times
// at each start, so the reader and writer keep their position themselves and read and write at it
// (pread, pwrite). The reader keeps a block of the file as the streams did, so small reads still
// cost no call each; the writer writes what it is given at once (its callers hand over whole
// records or buffers).
