#pragma once
// The machine-mode record: the run mode and whether embroidery may run, sent as the notification
// "MachineModeChange" or as the reply "MachineMode" to the PC's "GetMachineMode". Thread: the
// host service's. Owned by the host service (a notification) or the command that replies.
#include "host_link/ADX/CProxyCommand.h"

#include <cstdint>
#include <string>

namespace ADX {

class CMachineMode : public CProxyCommand {
public:
    // change: true for the notification, false for the reply. The sub-mode is kept, not sent.
    CMachineMode(std::int32_t runMode, std::int32_t subMode, bool runningAllowed, bool change);

    // "Mode" with the run mode's name ("Unknown" for a run mode without one), then
    // "EbyRunningAllowed" as "true" or "false".
    void writeTo(std::string& out) const override;

    // Kept with the record; the PC is not told.
    std::int32_t getSubMode() const { return m_subMode; }

    // The name the PC reads for a run mode.
    static const char* getRunModeText(std::int32_t runMode);

private:
    bool m_change;
    bool m_runningAllowed;
    std::int32_t m_runMode;
    std::int32_t m_subMode;
};

} // namespace ADX
