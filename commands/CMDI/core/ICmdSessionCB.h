#pragma once
// The owner of a session (the script executer): a command asks it, through the session, to end
// the whole run as failed. Thread: the session's.

namespace CMDI {

class ICmdSessionCB {
public:
    virtual ~ICmdSessionCB() = default;

    virtual void onAbortSession() = 0;

protected:
    ICmdSessionCB() = default;
    ICmdSessionCB(const ICmdSessionCB&) = default;
    ICmdSessionCB& operator=(const ICmdSessionCB&) = default;
};

} // namespace CMDI
