#pragma once
// Script command that stops ("SoftStop" 0: with the needle up; 1: a soft stop with the needle up)
// or resumes (-1) the machine through the upper-shaft controller that the session's thread owns,
// and waits for the outcome: a resume succeeds on the start; a soft stop succeeds on a soft stop
// and fails on a hard one; a stop succeeds on a hard stop and goes on waiting after a soft one.
// While it runs it is the controller's started or stopped client, and clears that registration
// at its end. "TimeoutMs" 0 makes the request and fails at once, above 0 limits the wait, below 0
// waits without limit; default 1. Thread: as every command; the controller calls back on the same
// thread. Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/USCI/IUpperShaftControlCB.h"

#include <cstdint>

namespace USCI {

class IUpperShaftControl;

class CCmdUSCStopResume : public CMDI::ICmd, public IUpperShaftControlCB {
public:
    static constexpr const char* kClassName = "CCmdUSCStopResume";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdUSCStopResume();
    ~CCmdUSCStopResume() override;

    const char* getName() const override { return kClassName; }
    // "SoftStop" (whole number, default 1), then "TimeoutMs" (whole number, default 1).
    void serialize(SERI::ISerContext& context) override;

    void onStarted() override;
    void onStopped(bool softStop) override;

protected:
    void doExecute() override;
    void onTimeout() override;
    void onTerminate() override;

private:
    // The controller the session's thread owns; null when none.
    IUpperShaftControl* findControl();
    void unregister();

    std::int32_t m_softStop = 1;
    std::int32_t m_timeoutMs = 1;
};

} // namespace USCI
