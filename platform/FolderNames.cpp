#include "platform/FolderNames.h"

#include "platform/AsciiCase.h"
#include "platform/HostFolderWalk.h"

#include <cerrno>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What changes a folder's names, and the folder's own end; IN_IGNORED and IN_Q_OVERFLOW come
// unasked.
constexpr std::uint32_t kNotices =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Folders kept at most; a look-up beyond them starts the keeping over (see NOTE 2).
constexpr std::size_t kMostFolders = 64;

// One reading of the folder for the name, without keeping anything.
bool listFor(int folder, const std::string& name, std::string& found)
{
    found.clear();
    return forEachEntry(folder, [&](const char* entry, unsigned char) {
               if (!equalsIgnoringAsciiCase(entry, name.c_str())) {
                   return true;
               }
               found = entry;
               return false;
           }) == 0;
}

// The kept names of the folders looked in, each kept up to date by its folder's notices.
class KeptFolders {
public:
    bool find(const std::string& path, const std::string& name, std::string& found)
    {
        std::lock_guard lock(m_mutex);
        applyNotices();
        auto kept = m_folders.find(path);
        if (kept != m_folders.end()) {
            struct stat status {};
            if (::stat(path.c_str(), &status) == 0 && kept->second.device == status.st_dev &&
                kept->second.inode == status.st_ino) {
                if (answer(kept->second, name, found)) {
                    return true;
                }
            } else {
                // Gone, or another folder is at the path now (it or a folder above it was moved).
                forget(path);
                kept = m_folders.end();
            }
        }
        const HostHandle handle(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC));
        if (handle.get() < 0) {
            return false;
        }
        if (kept == m_folders.end()) {
            kept = keep(path, handle.get());
            if (kept != m_folders.end() && answer(kept->second, name, found)) {
                return true;
            }
        }
        return listFor(handle.get(), name, found);
    }

private:
    struct Folder {
        int watch = -1;
        dev_t device = 0;
        ino_t inode = 0;
        // The entries' own names by their lower-case form.
        std::unordered_map<std::string, std::vector<std::string>> names;
    };
    using Folders = std::unordered_map<std::string, Folder>;

    // The notices are asked for the folder just opened (through its handle, so that they are the
    // notices of the folder that is read), then the folder is read; notices of changes meanwhile
    // are applied with the next ones. End when it cannot be kept.
    Folders::iterator keep(const std::string& path, int handle)
    {
        struct stat status {};
        if (!openNotices() || ::fstat(handle, &status) != 0) {
            return m_folders.end();
        }
        if (m_folders.size() >= kMostFolders) {
            forgetAll();
        }
        const std::string self = "/proc/self/fd/" + std::to_string(handle);
        const int watch = ::inotify_add_watch(m_notices, self.c_str(), kNotices);
        if (watch < 0) {
            return m_folders.end();
        }
        if (m_paths.find(watch) != m_paths.end()) {
            // The same folder under another path: its notices go to the path kept first.
            return m_folders.end();
        }
        Folder folder;
        folder.watch = watch;
        folder.device = status.st_dev;
        folder.inode = status.st_ino;
        const int failure = forEachEntry(handle, [&](const char* entry, unsigned char) {
            add(folder, entry);
            return true;
        });
        if (failure != 0) {
            ::inotify_rm_watch(m_notices, watch);
            return m_folders.end();
        }
        m_paths.emplace(watch, path);
        return m_folders.insert_or_assign(path, std::move(folder)).first;
    }

    // The kept names' answer; false where several names differ only in case, where the listing's
    // order decides which one is meant.
    static bool answer(const Folder& folder, const std::string& name, std::string& found)
    {
        const auto names = folder.names.find(asciiLowerCase(name));
        if (names == folder.names.end()) {
            found.clear();
            return true;
        }
        if (names->second.size() != 1) {
            return false;
        }
        found = names->second.front();
        return true;
    }

    bool openNotices()
    {
        if (m_notices < 0 && !m_refused) {
            m_notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            m_refused = m_notices < 0;
        }
        return m_notices >= 0;
    }

    static void add(Folder& folder, const char* name)
    {
        std::vector<std::string>& same = folder.names[asciiLowerCase(name)];
        for (const std::string& entry : same) {
            if (entry == name) {
                return;
            }
        }
        same.emplace_back(name);
    }

    static void remove(Folder& folder, const char* name)
    {
        const auto same = folder.names.find(asciiLowerCase(name));
        if (same == folder.names.end()) {
            return;
        }
        std::erase(same->second, std::string_view(name));
        if (same->second.empty()) {
            folder.names.erase(same);
        }
    }

    // Reads every notice the kernel holds and applies it to the folder it is for.
    void applyNotices()
    {
        if (m_notices < 0) {
            return;
        }
        alignas(struct inotify_event) char block[8192];
        for (;;) {
            const ssize_t filled = ::read(m_notices, block, sizeof block);
            if (filled <= 0) {
                if (filled < 0 && errno == EINTR) {
                    continue;
                }
                return;
            }
            for (ssize_t at = 0; at < filled;) {
                const auto* notice = reinterpret_cast<const struct inotify_event*>(block + at);
                at += static_cast<ssize_t>(sizeof(struct inotify_event) + notice->len);
                apply(*notice);
            }
        }
    }

    void apply(const struct inotify_event& notice)
    {
        if ((notice.mask & IN_Q_OVERFLOW) != 0) {
            // Notices were lost: nothing kept can be trusted.
            forgetAll();
            return;
        }
        const auto path = m_paths.find(notice.wd);
        if (path == m_paths.end()) {
            return;
        }
        if ((notice.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) != 0) {
            forget(path->second);
            return;
        }
        Folder& folder = m_folders.at(path->second);
        if (notice.len == 0) {
            return;
        }
        if ((notice.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
            add(folder, notice.name);
        } else if ((notice.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) {
            remove(folder, notice.name);
        }
    }

    void forget(const std::string& path)
    {
        const auto kept = m_folders.find(path);
        if (kept == m_folders.end()) {
            return;
        }
        ::inotify_rm_watch(m_notices, kept->second.watch);
        m_paths.erase(kept->second.watch);
        m_folders.erase(kept);
    }

    void forgetAll()
    {
        for (const auto& [path, folder] : m_folders) {
            ::inotify_rm_watch(m_notices, folder.watch);
        }
        m_folders.clear();
        m_paths.clear();
    }

    std::mutex m_mutex;
    // Guarded by m_mutex.
    int m_notices = -1;
    bool m_refused = false;
    Folders m_folders;
    std::unordered_map<int, std::string> m_paths;
};

KeptFolders& keptFolders()
{
    static KeptFolders* folders = new KeptFolders; // used until the process ends, by any thread
    return *folders;
}

} // namespace

bool findEntryIgnoringCase(const std::string& folder, const std::string& name, std::string& found)
{
    found.clear();
    return keptFolders().find(folder, name, found);
}

} // namespace platform

// NOTE 1: a machine's start looks for some three hundred files in folders that do not hold them
// (the import folder, the memory stick's application folder and the working folder are searched
// in turn for each object's import file), and each look-up for a name that is not there must read
// the whole folder to tell a name written in another case from none. The import folder of a first
// start holds some seventy entries and takes about 30 us to read, so the start spent milliseconds
// reading the same folders again. Notices are queued by the system call that changes the folder,
// before it returns, so every change made before a look-up has its notice read by that look-up;
// the folder is opened and its identity checked at each look-up, so that a folder moved away with
// another put in its place is read afresh. Without inotify (or /proc, through which the notices
// are asked for the folder that was opened) every look-up reads the folder, as before.
//
// NOTE 2: a kept folder costs one watch of the user's inotify allowance; a long run that looks in
// many folders starts over instead of holding more.
