#pragma once
// One program per machine root: the program holds an exclusive lock on a file in the root's working
// folder for as long as it runs, and a second start on the same root finds it taken. The lock is the
// host's advisory file lock, which the host releases with the process however it ends, so a killed
// program never leaves a stale lock; the file itself stays. The holder writes its process id and,
// once its PC link listens, the link's port into the file, so that a refused start can say which
// program holds the root. Thread: the start-up thread takes and releases it; writePcLinkPort from
// any thread.
#include <cstdint>
#include <mutex>
#include <string>

namespace platform {

// The lock file in the root's working folder.
constexpr const char* kRootLockFileName = "kvd-emulator.lock";

class MachineRootLock {
public:
    enum class Outcome {
        taken,       // this process holds the root now
        inUse,       // another process holds it: holder() says which
        missing,     // no lock file and none was to be made
        cannotWrite, // the file cannot be opened for writing: problem() says why
    };

    // What the holding program wrote: its process id (0 when not known) and its PC link's port (0
    // while it does not listen yet, or when it runs without the link).
    struct Holder {
        long processId = 0;
        std::uint16_t pcLinkPort = 0;
    };

    MachineRootLock() = default;
    MachineRootLock(const MachineRootLock&) = delete;
    MachineRootLock& operator=(const MachineRootLock&) = delete;
    ~MachineRootLock();

    // Opens <root>/work/kvd-emulator.lock for writing (made when create is set and the working
    // folder exists) and takes its lock without waiting. A lock already held by this object is kept.
    Outcome take(const std::string& root, bool create);
    bool held() const;
    // The holder that the last take found in the file (inUse).
    const Holder& holder() const { return m_holder; }
    // Why the last take could not open the file (cannotWrite), as the host says it.
    const std::string& problem() const { return m_problem; }

    // Writes the port into the held lock file beside the process id; nothing without a lock.
    void writePcLinkPort(std::uint16_t port);
    // Gives the lock back to the host; the file stays.
    void release();

private:
    void writeContent(std::uint16_t port);

    mutable std::mutex m_mutex;
    int m_file = -1;
    Holder m_holder;
    std::string m_problem;
};

} // namespace platform
