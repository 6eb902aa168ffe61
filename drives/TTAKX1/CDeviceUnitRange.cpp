/*
 * Supplies the step limits and clamps values to them. The configured bounds are the outer limits;
 * a calibrated bound replaces one only when calibration is marked done and the value does not lie
 * outside it.
 */
#include "drives/TTAKX1/CDeviceUnitRange.h"

#include "drives/TTAKX1/TtaParameters.h"
#include "serialisation/SERI/AddSimple.h"

namespace TTAKX1 {

void CTTAHandler::CDeviceUnitRange::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Min", m_min);
    SERI::addSimple(context, "Max", m_max);
}

std::int32_t CTTAHandler::CDeviceUnitRange::getMax()
{
    return calibratedBound(kMaxId, m_max, true, m_correctedMax);
}

std::int32_t CTTAHandler::CDeviceUnitRange::getMin()
{
    return calibratedBound(kMinId, m_min, false, m_correctedMin);
}

// Not a pure calculation: fetching the bounds can send parameter corrections. The minimum is
// applied last.
void CTTAHandler::CDeviceUnitRange::clamp(std::int32_t& value)
{
    const std::int32_t max = getMax();
    if (value > max) {
        value = max;
    }
    const std::int32_t min = getMin();
    if (value < min) {
        value = min;
    }
}

std::int32_t CTTAHandler::CDeviceUnitRange::calibratedBound(std::uint16_t id, std::int32_t configured,
                                                            bool outsideAbove,
                                                            std::optional<std::int32_t>& lastCorrected)
{
    const std::optional<bool> done = lastBoolParameter(kDoneId);
    const std::optional<std::int32_t> calibrated = lastLongParameter(id);
    if (!done.value_or(false) || !calibrated) {
        return configured;
    }
    const bool outside = outsideAbove ? *calibrated > configured : *calibrated < configured;
    if (!outside) {
        // Forgetting the corrected value lets the same bad value be corrected again if it returns
        // later.
        lastCorrected.reset();
        return *calibrated;
    }
    // With a configured maximum of 1000 and a calibrated 1040, 1000 is sent and saved once;
    // further calls that still read 1040 send nothing.
    if (lastCorrected != calibrated) {
        lastCorrected = calibrated;
        CMsgPARChangeParameterSender::send(id, configured);
        CMsgPARSaveParameterSettingsSender::send();
    }
    return configured;
}

} // namespace TTAKX1
