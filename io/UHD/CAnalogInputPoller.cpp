/*
 * Gives the polling statechart its analog behaviour. The base class runs checkSettings during
 * initialize, before anything is polled, and calls readInput on entering Running and on each timer
 * tick. On a tick, isChange then decides whether the new value replaces the reported one and
 * reaches the callback.
 */
#include "io/UHD/CAnalogInputPoller.h"

#include "io/IOPI/points/IAnalogInput.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>

namespace UHD {

CAnalogInputPoller::CAnalogInputPoller(std::uint32_t pollingRate, std::uint16_t filterCount,
                                       std::uint32_t discriminator, UHDI::IInputPollerCB* callback,
                                       IOPI::IAnalogInput* input, FwThread* thread)
    : CInputPoller(pollingRate, callback, input, thread), m_discriminator(discriminator), m_filterCount(filterCount),
      m_input(input)
{
}

// Rate 0 and filter count 0 both fail checkSettings, so serialize must load real values before
// initialize.
CAnalogInputPoller::CAnalogInputPoller(UHDI::IInputPollerCB* callback, IOPI::IAnalogInput* input, FwThread* thread)
    : CAnalogInputPoller(0, 0, 0, callback, input, thread)
{
}

void CAnalogInputPoller::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PollingRate", m_pollingRate);
    SERI::addSimple(context, "FilterCount", m_filterCount);
    SERI::addSimple(context, "Discriminator", m_discriminator);
}

bool CAnalogInputPoller::checkSettings()
{
    // The base result is kept, not returned early, so a bad rate and a bad filter count are both
    // traced.
    bool good = CInputPoller::checkSettings();
    if (m_filterCount < kMinFilterCount || m_filterCount > kMaxFilterCount) {
        traceError(("FilterCount " + std::to_string(m_filterCount) + " is outside " + std::to_string(kMinFilterCount) +
                    ".." + std::to_string(kMaxFilterCount))
                       .c_str());
        good = false;
    }
    return good;
}

bool CAnalogInputPoller::readInput(std::int32_t& value)
{
    return m_input->read(value, m_filterCount);
}

bool CAnalogInputPoller::isChange(std::int32_t reported, std::int32_t read) const
{
    // In 64 bits, so that the distance between any two values is exact.
    const std::int64_t difference = static_cast<std::int64_t>(read) - reported;
    const auto distance = static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
    // With discriminator 5 and 100 reported, 105 stays silent and 106 is reported; with 0, any
    // difference counts.
    return distance > m_discriminator;
}

} // namespace UHD
