#pragma once
// What the platform's host-file code shares inside the layer: a file descriptor closed with its
// scope, and a walk over the entries of an open folder. Not for use outside platform/.
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <unistd.h>

namespace platform {

// An open file descriptor, closed at the end of its scope.
class HostHandle {
public:
    explicit HostHandle(int descriptor = -1) : m_descriptor(descriptor) {}
    HostHandle(const HostHandle&) = delete;
    HostHandle& operator=(const HostHandle&) = delete;
    ~HostHandle()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    int get() const { return m_descriptor; }
    int release()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return descriptor;
    }

private:
    int m_descriptor;
};

// Offers each entry of the open folder but "." and ".." to visit(name, type), from the folder's
// first entry on, which answers false to stop the listing; the folder's handle stays open. The
// reason the folder could not be opened for listing or read to its end, else 0 (also after a
// stop).
template <class Visit>
int forEachEntry(int folder, Visit&& visit)
{
    const int listed = ::dup(folder);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (listing == nullptr) {
        const int reason = errno;
        if (listed >= 0) {
            ::close(listed);
        }
        return reason;
    }
    // The duplicate shares the folder's position: a handle read before is read again from the start.
    ::rewinddir(listing);
    bool stopped = false;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && !visit(name, entry->d_type)) {
            stopped = true;
            break;
        }
        errno = 0;
    }
    const int reason = stopped ? 0 : errno;
    ::closedir(listing);
    return reason;
}

} // namespace platform
