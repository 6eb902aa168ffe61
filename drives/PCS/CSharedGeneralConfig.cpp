#include "drives/PCS/CSharedGeneralConfig.h"

#include "drives/PCS/PcsTrace.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>

namespace PCS {

void CSharedGeneralConfig::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Trace", m_trace);
    SERI::addSimple(context, "ResolutionPosEncoder", m_resolutionPosEncoder);
    SERI::addSimple(context, "FeedDogHub", m_feedDogHub);
    SERI::addSimple(context, "SpringF0", m_springF0);
    SERI::addSimple(context, "SpringRate", m_springRate);
}

float CSharedGeneralConfig::getSpringMinPressure() const
{
    const std::optional<float> delivered = lastParameterAsFloat(kSpringMinPressureParameter);
    return (delivered ? *delivered : static_cast<float>(m_springF0)) / 1000.0F;
}

float CSharedGeneralConfig::getSpringRate() const
{
    const std::optional<float> delivered = lastParameterAsFloat(kSpringRateParameter);
    if (!delivered) {
        return m_springRate;
    }
    if (*delivered <= 0.0F) {
        // see NOTE 1
        g_trace.line(
            TCSI::kTraceWarning,
            ("KVD_PFP_SPRING_RATE " + std::to_string(*delivered) + " is not above 0; SpringRate used").c_str());
        return m_springRate;
    }
    return *delivered;
}

} // namespace PCS

// NOTE 1: the pressure controller turns a pressure into a distance by dividing by the spring rate.
// The PC link can set parameter 331 to any number; 0 would divide by zero and a negative rate
// would drive the foot the wrong way, so such a value is ignored and the configured rate used.
