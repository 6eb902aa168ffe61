#pragma once
// Waits until the manual speed sensor requests "State" with "Value" (any value when negative):
// succeeds at once when the last request already matches; otherwise "TimeoutMs" 0 fails at once,
// a positive time bounds the wait and a negative one waits without limit.
// Thread: as every command; it waits on its session's speed-sensor context.
#include "commands/CMDI/core/ICmd.h"
#include "drives/MSSI/IMSSCmdContextCB.h"

#include <cstdint>

namespace MSSI {

class CCmdMSSGet : public CMDI::ICmd, public IMSSCmdContextCB {
public:
    static constexpr const char* kClassName = "CCmdMSSGet";
    static void registerClass();

    CCmdMSSGet();
    ~CCmdMSSGet() override;

    const char* getName() const override { return kClassName; }
    // "State", "Value", "TimeoutMs": long.
    void serialize(SERI::ISerContext& context) override;

    void onMSSSet(std::int32_t state, std::uint32_t value, std::int32_t id) override;

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    std::int32_t m_state = 0;
    std::int32_t m_value = 0;
    std::int32_t m_timeoutMs = 0;
};

} // namespace MSSI
