/*
 * Supplies the level read for the polling statechart in CInputPoller, which calls readInput on
 * entering Running and on each tick, and treats a false result as fatal.
 */
#include "io/UHD/CDigitalInputPoller.h"

#include "io/IOPI/points/IDigitalInput.h"
#include "serialisation/SERI/AddSimple.h"

namespace UHD {

// Rate 0 fails the inherited checkSettings, so serialize must load one before initialize.
CDigitalInputPoller::CDigitalInputPoller(UHDI::IInputPollerCB* callback, IOPI::IDigitalInput* input, FwThread* thread)
    : CDigitalInputPoller(0, callback, input, thread)
{
}

CDigitalInputPoller::CDigitalInputPoller(std::uint32_t pollingRate, UHDI::IInputPollerCB* callback,
                                         IOPI::IDigitalInput* input, FwThread* thread)
    : CInputPoller(pollingRate, callback, input, thread), m_input(input)
{
}

void CDigitalInputPoller::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PollingRate", m_pollingRate);
}

bool CDigitalInputPoller::readInput(std::int32_t& value)
{
    return m_input->read(value);
}

} // namespace UHD
