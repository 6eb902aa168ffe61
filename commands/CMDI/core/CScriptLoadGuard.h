#pragma once
// Bounds what one script run loads: the commands read, the script files pulled in and the bytes
// of those files; and stops the loading early when the run's owner asks from another thread. The
// executer installs its guard on its thread while it reads and initialises the script; the command
// reader (ICmd::readFrom) and CCmdFromFile ask the guard installed there. Once a bound is hit or
// an abort is seen the guard stays stopped: every later command or file is refused, and the owner
// fails the run. The first stop for a bound is traced once, as an Error on "CMDI".
// Thread: the loading thread; only the abort request is shared. Owned by the executer (or, for
// files pulled in outside an executer, by the CCmdFromFile that loads them).
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace CMDI {

class CScriptLoadGuard {
public:
    // Asks a loading script to stop, from any thread (see NOTE 1 in the .cpp). The loading
    // thread arms it before the loading and disarms it after; a request outside that time does
    // nothing.
    class CAbortRequest {
    public:
        void arm() { m_state.store(kArmed); }
        // Any thread: true when a loading is under way; it is asked to stop (again).
        bool request()
        {
            int expected = kArmed;
            return m_state.compare_exchange_strong(expected, kRequested) || expected == kRequested;
        }
        bool isRequested() const { return m_state.load() == kRequested; }
        // The loading has ended: true when a request came while it ran.
        bool disarm() { return m_state.exchange(kIdle) == kRequested; }

    private:
        static constexpr int kIdle = 0;
        static constexpr int kArmed = 1;
        static constexpr int kRequested = 2;
        std::atomic<int> m_state{kIdle};
    };

    // See NOTE 2 in the .cpp for the sizes.
    struct Limits {
        std::uint32_t commands;
        std::uint32_t fileLoads;
        std::uint64_t bytes;
    };
    static constexpr Limits kLimits = {10000, 1000, 2 * 1024 * 1024};

    enum class Stop { kNone, kCommands, kFileLoads, kBytes, kAborted };

    CScriptLoadGuard() = default;
    CScriptLoadGuard(const CScriptLoadGuard&) = delete;
    CScriptLoadGuard& operator=(const CScriptLoadGuard&) = delete;

    // Installs the guard on the calling thread for the scope's life; the one installed before
    // comes back after it.
    class CScope {
    public:
        explicit CScope(CScriptLoadGuard& guard);
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CScriptLoadGuard* m_previous;
    };

    // The guard installed on the calling thread, or null.
    static CScriptLoadGuard* current();

    // The request (borrowed, may be null) that stops the loading; it must outlive every loading
    // under this guard.
    void setAbortRequest(const CAbortRequest* abort) { m_abort = abort; }

    // Counts one command read; false when the guard is stopped or stops now.
    bool admitCommand();
    // Counts one file about to be pulled in; false when the guard is stopped or stops now.
    bool admitFileLoad();
    // Counts the bytes of a file pulled in; false when the guard is stopped or stops now.
    bool admitBytes(std::uint64_t bytes);
    // Whether loading must end: a bound was hit or an abort was asked for (see NOTE 1).
    bool isStopped();
    Stop getStop() const { return m_stop; }

private:
    bool admit(std::uint64_t count, std::uint64_t limit, Stop stop);

    const CAbortRequest* m_abort = nullptr;
    Stop m_stop = Stop::kNone;
    std::uint32_t m_commands = 0;
    std::uint32_t m_fileLoads = 0;
    std::uint64_t m_bytes = 0;
};

} // namespace CMDI
