#pragma once
// The callback of the mode master: the one component that asks the system manager for run-mode
// changes and hears how they went.
#include <cstdint>

namespace SYMI {

class IChangeRunModeCB {
public:
    virtual ~IChangeRunModeCB() = default;
    // A change asked for while another one was in progress; ask again after onRunModeChanged.
    virtual void onRunModeChangeRejected() = 0;
    // Every subsystem has booted; the mode master may now ask for the first run mode.
    virtual void onSystemReady() = 0;
    virtual void onRunModeChanged(std::int32_t, std::int32_t) {}
};

} // namespace SYMI
