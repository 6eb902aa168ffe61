#pragma once
// Makes the control window's message end (CGuiEnvironment) on the Windows UI thread, where its
// receivers must bind, while the starting manager waits; at the end deletes it there and then
// itself. States: ROOT > running.
// Thread: the Windows UI thread; start and shutdown are called on the start-up thread and wait for
// it. Made by the manager; it deletes itself on its thread at shutdown.
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"

#include <cstdint>
#include <memory>

class FwOsEventFlag;

namespace PFGWin32 {

class CControlMailbox;
class CGuiEnvironment;
class CGuiEnvironmentCreator_ROOT;
class CGuiEnvironmentCreator_running;

class CGuiEnvironmentCreator : public FwReactive {
public:
    // The environment will feed the mailbox.
    CGuiEnvironmentCreator(FwThread* thread, CControlMailbox& mailbox);
    ~CGuiEnvironmentCreator() override;

    // Sends evPFGWin32Startup with the window thread's id and waits without limit until the
    // environment exists. Not on the creator's thread.
    void start(std::uint32_t windowThreadId);
    // Deletes the environment and the creator on the creator's thread and waits until it has. Not
    // on the creator's thread; the creator is gone when it returns.
    void shutdown();

    CGuiEnvironment* getEnvironment() const { return m_environment.get(); }

    std::int32_t onRunning(std::int32_t eventId);

private:
    CControlMailbox& m_mailbox;
    FwOsEventFlag* m_startedFlag = nullptr;
    // The waiting shutdown's flag, signalled by the destructor; owned by shutdown.
    FwOsEventFlag* m_endedFlag = nullptr;
    std::unique_ptr<CGuiEnvironment> m_environment;
    std::unique_ptr<CGuiEnvironmentCreator_ROOT> m_root;
    std::unique_ptr<CGuiEnvironmentCreator_running> m_running;
};

} // namespace PFGWin32
