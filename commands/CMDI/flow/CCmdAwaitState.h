#pragma once
// A script command that waits for a state: it succeeds at once when the state holds already, else
// waits for a state message that brings it, by its "TimeoutMs": 0 does not wait (the command
// fails), above 0 limits the wait (the command then fails), below 0 waits without limit.
// Listening starts before the state is read, so that a state sent in between is not missed: it is
// either the state read or a message that arrives afterwards. A subclass says how it listens and
// what holds, reads its own attributes (m_timeoutMs among them) and hands each state that arrives
// to onStateArrived. Thread: the command's session's. Owned by its script.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace CMDI {

class CCmdAwaitState : public ICmd {
protected:
    // What a state that arrives and is not the one waited for does.
    enum class OtherState { keepWaiting, fail };

    CCmdAwaitState(std::int32_t defaultTimeoutMs, OtherState otherState);

    // Puts the command's receiver on (or off) the channel its states arrive on.
    virtual void startListening() = 0;
    virtual void stopListening() = 0;
    // Whether the state waited for holds now, by the last state known.
    virtual bool holdsNow() const = 0;

    // A state arrived; holds says whether it is the one waited for. States still queued from an
    // earlier run arrive while the command does not run and are passed over.
    void onStateArrived(bool holds);

    void doExecute() final;
    void onTimeout() final;
    void onTerminate() final;

    std::int32_t m_timeoutMs;

private:
    OtherState m_otherState;
};

} // namespace CMDI
