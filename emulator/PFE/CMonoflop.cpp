/*
 * Derives a timed pulse from the levels of three inputs and their values at the previous compute.
 * An edge sets the start stamp and requests the tick; each tick then updates the node until
 * compute finds the time exceeded and drops the output to 0.
 */
#include "emulator/PFE/CMonoflop.h"

#include "emulator/PFE/CTickDemand.h"
#include "emulator/PFE/ExpressionLock.h"
#include "framework/OSSI/IOSServiceMGR.h"

namespace PFE {

CMonoflop::CMonoflop()
{
    setSynchronous(true);
}

void CMonoflop::resolveInputs()
{
    m_b = addInput("InputB");
    m_notA = addInput("InputNotA");
    m_notReset = addInput("InputNotReset");
    readUnsigned("Time", m_time);
}

bool CMonoflop::expired() const
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    return static_cast<double>(OSSI::getElapsedMicroseconds(m_startStamp, now)) / 1000000.0 >
           static_cast<double>(m_time);
}

double CMonoflop::compute()
{
    // Not dirty any more: this is the previous output.
    double q = getValue();
    if (m_running && expired()) {
        q = 0.0;
        m_running = false;
    }
    const double r = m_notReset->getValue();
    if (r == 0.0) {
        q = 0.0;
    } else if (const double a = m_notA->getValue(); a > 0.0) {
        // An inactive NotA, like a B of 0 below, blocks a start but does not cut short a running
        // pulse.
        if (!m_running) {
            q = 0.0;
        }
    } else if (const double b = m_b->getValue(); b == 0.0) {
        if (!m_running) {
            q = 0.0;
        }
    } else {
        // The remembered inputs begin at 0, so a first compute with NotA 0, B 1 and NotReset 1
        // already counts as a rising B and starts a pulse.
        const bool fallingNotA = r > 0.0 && a == 0.0 && m_lastNotA > 0.0;
        const bool risingB = r > 0.0 && b > 0.0 && m_lastB == 0.0;
        const bool resetReleased = a == 0.0 && b > 0.0 && m_lastNotReset == 0.0 && r > 0.0;
        if (fallingNotA || risingB || resetReleased) {
            q = 1.0;
            m_running = true;
            // Restamping also extends a running pulse: with Time 3, an edge at 0 s and another at
            // 2 s end it at the first tick past 5 s.
            OSSI::getTimeStamp(m_startStamp);
            CTickDemand::instance().request();
        }
    }
    m_lastNotA = m_notA->getValue();
    m_lastB = m_b->getValue();
    m_lastNotReset = m_notReset->getValue();
    return q;
}

void CMonoflop::onMsgPFETick(CMsgPFETick*)
{
    // A tick can reach the nodes of a network that is still being read, or was refused.
    if (!isUsable()) {
        return;
    }
    CExpressionLock lock;
    update();
    // Checked after the update, which may just have ended the pulse.
    if (m_running) {
        // The pulse ends at a tick.
        CTickDemand::instance().keep();
    }
}

} // namespace PFE
