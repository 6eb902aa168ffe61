#pragma once
// The machine-state record, the notification "MachineState": the first one the PC hears after
// the start ("Started"). Thread: the host service's. Owned by the host service.
#include "host_link/ADX/CProxyCommand.h"

#include <cstdint>
#include <string>

namespace ADX {

class CMachineState : public CProxyCommand {
public:
    // The state the start-up reports.
    static constexpr std::int32_t kStarted = 0;

    explicit CMachineState(std::int32_t state);

    // "State" as "Started" for kStarted, else "Unknown".
    void writeTo(std::string& out) const override;

private:
    std::int32_t m_state;
};

} // namespace ADX
