#pragma once
// Waits for the main drive's next start request and runs "CommandBeforeStart" before the start
// may go on: its success lets the start go on, its failure refuses it; without the command the
// start goes on at once and the command succeeds. "TimeoutMs" bounds the wait for the request
// and the command together, counted from the run's start (0 fails at once, negative waits
// without limit); at its end the start is refused. Thread: as every command.
#include "drives/UMSI/AStartVoiceCmd.h"

#include <cstdint>
#include <memory>

namespace UMSI {

class CCmdUMSBeforeStart : public AStartVoiceCmd {
public:
    static constexpr const char* kClassName = "CCmdUMSBeforeStart";
    static void registerClass();

    CCmdUMSBeforeStart();
    ~CCmdUMSBeforeStart() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "CommandBeforeStart": a nested command, may be absent.
    void serialize(SERI::ISerContext& context) override;

    // The nested command's outcome.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    void onTimeout() override;
    void onStartRequest() override;
    void onTerminate() override;
    std::vector<CMDI::ICmd*> getNestedCommands() const override;

private:
    void answer(bool allowed);

    std::int32_t m_timeoutMs = 0;
    std::unique_ptr<CMDI::ICmd> m_command;
    // Set while the nested command runs for a start request.
    bool m_commandRunning = false;
};

} // namespace UMSI
