/*
 * Runs the life cycle the pressure-control strategies share on three flags: create sets one,
 * serialize another, and initialise needs both before it sets the third. create and serialize each
 * clear the third again, so initialise has to follow them. Loading ends in a check of the values,
 * which can withdraw the configured flag.
 */
#include "drives/PCS/CBasePCSStrategy.h"

#include "drives/PCS/PcsTrace.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace PCS {

void CBasePCSStrategy::serialize(SERI::ISerContext& context)
{
    m_status.configured = true;
    m_status.initialised = false;
    declareConfig(context, "SharedConfig", m_sharedConfig);
    m_traceCount = 0;
    // Has to follow declareConfig, where a read fills m_sharedConfig; earlier, the period would
    // still be the previous one.
    m_tracePeriod = m_sharedConfig.getTrace();
}

void CBasePCSStrategy::declareConfig(SERI::ISerContext& context, const char* name, CBasePCSConfig& config)
{
    SERI::CComplexAttribute attribute(name, &config);
    context.addComplex(attribute);
}

void CBasePCSStrategy::create(const SYMI::CConfirmationTokenPtr&)
{
    m_status.created = true;
    m_status.initialised = false;
    m_lastTimeStamp = 0;
}

void CBasePCSStrategy::initialise()
{
    TCSI_ASSERT(m_status.created && m_status.configured);
    m_status.initialised = true;
    m_lastTimeStamp = 0;
    m_traceCount = 0;
}

bool CBasePCSStrategy::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*this, getName())) {
        traceConfigurationError("cannot be loaded");
        return false;
    }
    return checkConfiguration();
}

bool CBasePCSStrategy::checkConfiguration()
{
    if (!hasUsableValues()) {
        m_status.configured = false;
        return false;
    }
    return true;
}

void CBasePCSStrategy::requireInitialised() const
{
    TCSI_ASSERT(m_status.created && m_status.configured && m_status.initialised);
}

bool CBasePCSStrategy::isTraceDue()
{
    // With a period of 3 and a count of 0, the first call is due and sets the count to 3, the next
    // two are not, and the fourth is due again.
    --m_traceCount;
    if (m_traceCount > 0 || m_tracePeriod <= 0) {
        return false;
    }
    m_traceCount = m_tracePeriod;
    return true;
}

void CBasePCSStrategy::updateElapsedTime(std::int64_t timeStamp)
{
    // A stored 0 means no earlier stamp, so the first step after create or initialise reports 0
    // elapsed.
    m_elapsedUs =
        m_lastTimeStamp == 0 ? 0 : static_cast<std::int32_t>(OSSI::getElapsedMicroseconds(m_lastTimeStamp, timeStamp));
    m_lastTimeStamp = timeStamp;
}

void CBasePCSStrategy::traceConfigurationError(const std::string& text) const
{
    g_trace.line(TCSI::kTraceError, (std::string(getName()) + ": " + text).c_str());
}

} // namespace PCS
