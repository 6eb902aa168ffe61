#include "drives/UMS/CPulseByDigitalOut.h"

#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMS {

CDrive::CHammerObserver::CPulseByDigitalOut::~CPulseByDigitalOut()
{
    stopTimer();
}

void CDrive::CHammerObserver::CPulseByDigitalOut::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "DigitalOut", m_digitalOut);
    IPulser::serialize(context);
}

bool CDrive::CHammerObserver::CPulseByDigitalOut::initialize()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    m_output = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(m_digitalOut));
    return m_output != nullptr;
}

void CDrive::CHammerObserver::CPulseByDigitalOut::start()
{
    if (m_drive != nullptr) {
        m_drive->startHammer();
    }
    m_counterMs = 0;
    stopTimer();
    startCyclicTimer(kTickMs);
}

void CDrive::CHammerObserver::CPulseByDigitalOut::stop()
{
    stopTimer();
    TCSI_ASSERT(m_output != nullptr);
    m_output->setValue(m_output->getRangeMin());
    if (m_drive != nullptr) {
        m_drive->stopHammer();
    }
}

void CDrive::CHammerObserver::CPulseByDigitalOut::onTimeout(MSGI::CMsgTimer*)
{
    TCSI_ASSERT(m_output != nullptr);
    m_counterMs += kTickMs;
    if (m_counterMs >= m_intervalMs) {
        m_counterMs = 0;
    }
    m_output->setValue(m_counterMs < m_weightMs ? m_output->getRangeMin() : m_output->getRangeMax());
}

} // namespace UMS
