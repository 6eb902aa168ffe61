#include "platform/MachineRoot.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string g_root;

// The held root: its open folder and its identity when it was opened. Set and reset while no
// other thread uses the root.
int g_rootFolder = -1;
dev_t g_rootDevice = 0;
ino_t g_rootInode = 0;
std::atomic<bool> g_rootGone{false};

std::mutex g_handlerMutex;
RootGoneHandler g_goneHandler;

bool isGoneNow()
{
    struct stat held {};
    if (::fstat(g_rootFolder, &held) == 0 && held.st_nlink == 0) {
        return true;
    }
    struct stat atPath {};
    if (::stat(g_root.c_str(), &atPath) != 0) {
        return errno == ENOENT || errno == ENOTDIR;
    }
    return atPath.st_dev != g_rootDevice || atPath.st_ino != g_rootInode;
}

// The relative path of a folder inside the root, empty for the root itself; false for any other.
bool insideRoot(const std::string& folder, std::string& relative)
{
    const std::string prefix = g_root + "/";
    if (folder.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    relative = folder.substr(prefix.size());
    return true;
}

// Makes each missing folder of the relative path below the open folder, opening one after the
// other, so that no name is looked up from the root's path again.
bool createBelow(int top, const std::string& relative)
{
    int at = ::dup(top);
    if (at < 0) {
        return false;
    }
    bool good = true;
    for (const std::filesystem::path& part : std::filesystem::path(relative)) {
        const std::string name = part.string();
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            good = false;
            break;
        }
        if (::mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST) {
            good = false;
            break;
        }
        const int next = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = next;
        if (at < 0) {
            return false;
        }
    }
    ::close(at);
    return good;
}

} // namespace

void setMachineRoot(const std::string& root)
{
    g_root = root;
}

const std::string& machineRoot()
{
    return g_root;
}

std::string machinePath(const std::string& relative)
{
    if (g_root.empty()) {
        return {};
    }
    return g_root + "/" + relative;
}

bool holdMachineRoot()
{
    releaseMachineRoot();
    const int folder = ::open(g_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (folder < 0 || ::fstat(folder, &status) != 0) {
        if (folder >= 0) {
            ::close(folder);
        }
        return false;
    }
    g_rootFolder = folder;
    g_rootDevice = status.st_dev;
    g_rootInode = status.st_ino;
    g_rootGone = false;
    return true;
}

void releaseMachineRoot()
{
    if (g_rootFolder >= 0) {
        ::close(g_rootFolder);
    }
    g_rootFolder = -1;
    g_rootGone = false;
}

RootGoneHandler installRootGoneHandler(RootGoneHandler handler)
{
    const std::lock_guard<std::mutex> lock(g_handlerMutex);
    return std::exchange(g_goneHandler, std::move(handler));
}

bool machineRootGone()
{
    if (g_rootFolder < 0) {
        return false;
    }
    if (g_rootGone) {
        return true;
    }
    if (!isGoneNow() || g_rootGone.exchange(true)) {
        return g_rootGone;
    }
    RootGoneHandler handler;
    {
        const std::lock_guard<std::mutex> lock(g_handlerMutex);
        handler = g_goneHandler;
    }
    // Called outside the lock, once: the handler may install another one.
    if (handler) {
        handler();
    }
    return true;
}

bool machineRootFoundGone()
{
    return g_rootGone;
}

bool createHostFolders(const std::string& folder)
{
    std::string relative;
    if (g_rootFolder < 0 || !insideRoot(folder, relative)) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        return !error || std::filesystem::is_directory(folder, error);
    }
    if (machineRootGone()) {
        return false;
    }
    if (createBelow(g_rootFolder, relative)) {
        return true;
    }
    static_cast<void>(machineRootGone());
    return false;
}

} // namespace platform
