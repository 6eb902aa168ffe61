#pragma once
// Waits "TimeoutMs" milliseconds of machine time, then succeeds. A time below 1 (a script's
// value) fails the command with an Error trace when it runs; terminated earlier, the wait ends
// and its time-out is cancelled. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace CMDI {

class CCmdWait : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdWait";
    static void registerClass();

    CCmdWait();
    ~CCmdWait() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": whole number of milliseconds, at least 1.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    std::int32_t m_timeoutMs = 0;
};

} // namespace CMDI
