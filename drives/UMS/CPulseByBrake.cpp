#include "drives/UMS/CPulseByBrake.h"

#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UMS {

CDrive::CHammerObserver::CPulseByBrake::~CPulseByBrake()
{
    stopTimer();
}

bool CDrive::CHammerObserver::CPulseByBrake::initialize()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    m_brake = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doMainMotorBrake"));
    return m_brake != nullptr;
}

void CDrive::CHammerObserver::CPulseByBrake::start()
{
    m_counterMs = 0;
    stopTimer();
    startCyclicTimer(kTickMs);
}

void CDrive::CHammerObserver::CPulseByBrake::stop()
{
    stopTimer();
    TCSI_ASSERT(m_brake != nullptr);
    m_brake->setValue(0);
}

void CDrive::CHammerObserver::CPulseByBrake::onTimeout(MSGI::CMsgTimer*)
{
    TCSI_ASSERT(m_brake != nullptr);
    m_counterMs += kTickMs;
    if (m_counterMs >= m_intervalMs) {
        m_counterMs = 0;
    }
    m_brake->setValue(m_counterMs < m_weightMs ? 0 : 1);
}

} // namespace UMS
