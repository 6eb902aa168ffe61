#include "drives/USSZB2/CInputPollerContext.h"

#include "drives/USSZB2/CUpperShaftSecurity.h"
#include "drives/USSZB2/UssTrace.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/UHD/CDigitalInputPoller.h"
#include "messaging/TCSI/assertionFailed.h"

namespace USSZB2 {

CInputPollerContext::CInputPollerContext(std::string name, FwThread* thread, CUpperShaftSecurity* owner)
    : m_name(std::move(name)), m_thread(thread), m_owner(owner)
{
}

CInputPollerContext::~CInputPollerContext() = default;

void CInputPollerContext::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    if (!points->isRegistered(m_name)) {
        // The circuit works without it: a missing main-motor input counts as on for ever, a
        // missing key input never starts the circuit.
        g_trace.line(TCSI::kTraceWarning, "the safety input " + m_name + " is not registered: it reads 1");
        return;
    }
    IOPI::IIOPoint* point = points->getIOPoint(m_name);
    TCSI_ASSERT(point != nullptr);
    IOPI::IDigitalInput* input = IOPI::IDigitalInput::fromIOPoint(point);
    TCSI_ASSERT(input != nullptr);
    static_cast<void>(input->check());
    static_cast<void>(input->open());
    m_poller = std::make_unique<UHD::CDigitalInputPoller>(m_period, this, input, m_thread);
    m_poller->initialize(token);
}

void CInputPollerContext::start()
{
    if (m_poller != nullptr) {
        m_poller->start();
    }
}

void CInputPollerContext::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    if (m_poller != nullptr && m_poller->isBehaviorStarted()) {
        m_poller->deinitialize(token);
    }
}

void CInputPollerContext::onInputChanged(std::int32_t value)
{
    m_value = value;
    g_trace.line(TCSI::kTraceInfo, m_name + ": " + std::to_string(value));
    m_owner->handleInputChange(this, value);
}

} // namespace USSZB2
