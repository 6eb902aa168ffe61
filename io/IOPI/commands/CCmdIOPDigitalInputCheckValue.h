#pragma once
// Succeeds once the digital input "Name" reads "Value": it looks at execution and then every
// "PollingTimeMs" of machine time. With "TimeoutMs" above 0 it fails, without a trace, at the
// first poll by which that much time has passed (TimeoutMs 100, PollingTimeMs 30: looks at 0,
// 30, 60, 90 and 120 ms); with 0 it fails at once when the first look does not see the value;
// below 0 it polls until it sees the value or is terminated. A polling time that is not positive
// with a "TimeoutMs" other than 0 fails every run with an Error trace, before the first look. A
// name not registered as a digital input when the command is prepared fails every run with
// "Invalid DigitalInput <Name>" (Error).
// Thread: as every command; the polls run on the session's thread.
#include "io/IOPI/commands/AIOPointCmd.h"

#include <cstdint>
#include <string>

namespace IOPI {

class IDigitalInput;

class CCmdIOPDigitalInputCheckValue : public AIOPointCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPDigitalInputCheckValue";
    static void registerClass();

    CCmdIOPDigitalInputCheckValue();
    ~CCmdIOPDigitalInputCheckValue() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "Name": text; "Value": long; "PollingTimeMs": long.
    void serialize(SERI::ISerContext& context) override;

protected:
    void onPrepare() override;
    void doExecute() override;
    void onTimeout() override;

private:
    // The input exists, reads, and reads the value.
    bool showsValue();

    std::int32_t m_timeoutMs = 0;
    std::string m_name;
    std::int32_t m_value = 0;
    std::int32_t m_pollingTimeMs = 0;
    // Milliseconds polled so far in this run. Wider than the times it adds up, so that a long
    // time-out polled in long steps cannot wrap around and poll for ever.
    std::int64_t m_elapsedMs = 0;
    // Borrowed from the registry.
    IDigitalInput* m_input = nullptr;
};

} // namespace IOPI
