#pragma once
// Supervises working threads of the thread manager: one CThreadParasite on each tells whether
// its thread handled its last heartbeat within the deadline. The owner checks the threads one at
// a time (round robin) or all at once and decides what a missed deadline means; a miss is traced
// as a FatalError on "TWD", unless the owner tolerates late threads (the checks then answer true
// and only the parasites' flags tell). Thread: every operation on the owner's thread, nothing is
// locked.
// Owned by its owner; it owns its parasites, which must be stopped before it is deleted.
#include "framework/SYMI/CConfirmationToken.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class FwThread;

namespace THMI {
class IWorkingThread;
}

namespace TWD {

class CThreadParasite;

class CThreadWatchDog {
public:
    // What the checks make of a thread whose last heartbeat came later than the deadline.
    enum class LateThreads {
        missDeadline, // the check traces the missed deadline and answers false
        tolerated     // the check answers true; the parasite's alive flag is cleared all the same
    };

    // The owner's framework thread; null is a fatal error.
    explicit CThreadWatchDog(FwThread* thread, LateThreads lateThreads = LateThreads::missDeadline);
    // Deletes every parasite; each must have handled its stop (see stopAll).
    virtual ~CThreadWatchDog();

    CThreadWatchDog(const CThreadWatchDog&) = delete;
    CThreadWatchDog& operator=(const CThreadWatchDog&) = delete;

    // Places a parasite with the deadline on every working thread whose OS priority, taken as an
    // unsigned number, is at most the limit (0: exactly the threads at normal priority), in the
    // order of their OS thread ids, and starts the round robin at the first. The step is done when
    // the call returns: the token is only let go.
    void createParasites(std::uint32_t deadlineMs, std::uint32_t priorityLimit, SYMI::CConfirmationTokenPtr token);
    // Checks the parasite under the cursor. True when there is nothing to check or its thread is
    // alive (the cursor then moves on, wrapping to the first); false after the trace, with the
    // cursor left on it, so that the next call checks the same thread again.
    bool checkNext();
    // Checks every parasite, tracing each thread that missed its deadline; the cursor stays.
    bool checkAll();
    // Marks every supervised thread alive again.
    void resetAll();
    // Asks every parasite to stop and ends the round robin (checkNext answers true from now on).
    // Returns at once; the token is confirmed when every parasite has stopped.
    void stopAll(const SYMI::CConfirmationTokenPtr& token);

    // Traces the new thread's name at Info.
    virtual void onNewWorkingThread(THMI::IWorkingThread* workingThread);
    // Deletes the parasite of that thread, which must have stopped; the round robin goes on where
    // it was. Nothing for a thread without a parasite.
    virtual void onWorkingThreadRemoved(THMI::IWorkingThread* workingThread);

    FwThread* getThread() const { return m_thread; }
    LateThreads getLateThreads() const { return m_lateThreads; }
    std::size_t getParasiteCount() const { return m_parasites.size(); }
    CThreadParasite* getParasite(std::size_t index) const { return m_parasites.at(index).get(); }

private:
    // The cursor's place when there is nothing to check.
    static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

    // The parasite's answer as the checks take it.
    bool answersAlive(const CThreadParasite& parasite) const;

    FwThread* m_thread;
    LateThreads m_lateThreads;
    std::vector<std::unique_ptr<CThreadParasite>> m_parasites;
    std::size_t m_cursor = kEnd;
};

} // namespace TWD
