#pragma once
// Waits for the manual speed sensor's next request of another State than the last one and stores
// its State and its message id in the session variables named by "State" and "Id". "TimeoutMs" 0
// fails at once, a positive time bounds the wait and a negative one waits without limit.
// Thread: as every command; it waits on its session's speed-sensor context.
#include "commands/CMDI/core/ICmd.h"
#include "drives/MSSI/IMSSCmdContextCB.h"

#include <cstdint>
#include <string>

namespace MSSI {

class CCmdMSSGetStateChangeToVariable : public CMDI::ICmd, public IMSSCmdContextCB {
public:
    static constexpr const char* kClassName = "CCmdMSSGetStateChangeToVariable";
    static void registerClass();

    CCmdMSSGetStateChangeToVariable();
    ~CCmdMSSGetStateChangeToVariable() override;

    const char* getName() const override { return kClassName; }
    // "State", "Id": variable names; "TimeoutMs": long.
    void serialize(SERI::ISerContext& context) override;

    void onMSSSet(std::int32_t state, std::uint32_t value, std::int32_t id) override;

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    std::string m_stateVariable;
    std::string m_idVariable;
    std::int32_t m_timeoutMs = 0;
    std::int32_t m_startState = 0;
};

} // namespace MSSI
