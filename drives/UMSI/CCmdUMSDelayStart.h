#pragma once
// Runs its "Commands" and holds every start of the main drive requested before they end: their
// success lets the start go on, their failure refuses it. "TimeoutMs" bounds how long a start
// request may be held, counted from the request (negative: without limit); 0 fails the command at
// a request that comes while the commands still run, and the start stays held until they end.
// Without "Commands" it succeeds at once and leaves the start permission alone.
// Thread: as every command.
#include "drives/UMSI/AStartVoiceCmd.h"

#include <cstdint>
#include <memory>

namespace UMSI {

class CCmdUMSDelayStart : public AStartVoiceCmd {
public:
    static constexpr const char* kClassName = "CCmdUMSDelayStart";
    static void registerClass();

    CCmdUMSDelayStart();
    ~CCmdUMSDelayStart() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "Commands": a nested command, may be absent.
    void serialize(SERI::ISerContext& context) override;

    // The nested command's outcome.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    void onTimeout() override;
    void onStartRequest() override;
    std::vector<CMDI::ICmd*> getNestedCommands() const override;

private:
    std::int32_t m_timeoutMs = 0;
    std::unique_ptr<CMDI::ICmd> m_commands;
};

} // namespace UMSI
