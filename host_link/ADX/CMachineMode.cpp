#include "host_link/ADX/CMachineMode.h"

#include "host_link/ADX/CMessage.h"

#include <iterator>

namespace ADX {

namespace {

// The run modes the PC knows by name, indexed by run mode.
constexpr const char* kRunModeTexts[] = {
    "Sewing", "Embroidery", "Service", "Setup", "ProductionTest", "UICalibration", "StitchRegulator",
};

} // namespace

CMachineMode::CMachineMode(std::int32_t runMode, std::int32_t subMode, bool runningAllowed, bool change)
    : m_change(change), m_runningAllowed(runningAllowed), m_runMode(runMode), m_subMode(subMode)
{
}

const char* CMachineMode::getRunModeText(std::int32_t runMode)
{
    if (runMode < 0 || runMode >= static_cast<std::int32_t>(std::size(kRunModeTexts))) {
        return "Unknown";
    }
    return kRunModeTexts[runMode];
}

void CMachineMode::writeTo(std::string& out) const
{
    out.clear();
    out.reserve(30);
    const std::string name = m_change ? "MachineModeChange" : "MachineMode";
    CMessage::appendLong(out, static_cast<std::uint32_t>(name.size()));
    out.append(name);
    const std::size_t body = out.size();
    CMessage::appendLong(out, 0);
    CMessage::appendItem(out, "Mode", getRunModeText(m_runMode));
    CMessage::appendItem(out, "EbyRunningAllowed", m_runningAllowed ? "true" : "false");
    CMessage::patchLength(out, body);
}

} // namespace ADX
