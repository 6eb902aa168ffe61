#pragma once
// Checks that the manual speed sensor stays in the range "State"/"Value" ("InRange" true; Value
// negative: any value) or out of it (false) for "TimeoutMs": fails at once, or at the first
// request, that breaks the condition, and succeeds when the time has passed. A negative time
// watches without limit; with 0 the command ends only when the script terminates it.
// Thread: as every command; it waits on its session's speed-sensor context.
#include "commands/CMDI/core/ICmd.h"
#include "drives/MSSI/IMSSCmdContextCB.h"

#include <cstdint>

namespace MSSI {

class CCmdMSSWait : public CMDI::ICmd, public IMSSCmdContextCB {
public:
    static constexpr const char* kClassName = "CCmdMSSWait";
    static void registerClass();

    CCmdMSSWait();
    ~CCmdMSSWait() override;

    const char* getName() const override { return kClassName; }
    // "State", "Value": long; "InRange": bool; "TimeoutMs": long.
    void serialize(SERI::ISerContext& context) override;

    void onMSSSet(std::int32_t state, std::uint32_t value, std::int32_t id) override;

protected:
    void doExecute() override;
    // The condition held the whole time.
    void onTimeout() override;

private:
    bool holds(std::int32_t state, std::uint32_t value) const;

    std::int32_t m_state = 0;
    std::int32_t m_value = 0;
    bool m_inRange = true;
    std::int32_t m_timeoutMs = 0;
};

} // namespace MSSI
