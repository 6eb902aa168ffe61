/*
 * Drives the two sensitivity outputs and the filter switch of the length sensor. resolveRelations
 * finds the points and takeConfiguration copies the calibrated values; initialize then opens the
 * points, writes these values and learns the common maximum. Later calls go straight to the
 * outputs and do nothing for a point that was not found.
 */
#include "drives/LMSQel/CSensitivityAdjust.h"

#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/LMSQel/LmsTrace.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"

#include <string>

namespace LMSQel {

namespace {

// The name lookup is shared by the analog and digital points; T decides which kind the found point
// has to be.
template <class T>
T* findLmsPoint(IOPI::IIOPointMGR& points, const char* name)
{
    return T::fromIOPoint(points.getIOPoint(name));
}

// Checks and opens the point; a missing or failing one is traced and answers false.
template <class T>
bool openLmsPoint(T* point, const char* name)
{
    if (point == nullptr) {
        g_trace.line(TCSI::kTraceError, std::string("the IO point ") + name + " is missing");
        return false;
    }
    // Both calls are made before either result is looked at, so a failed check does not keep the
    // point from being opened.
    const bool checked = point->check();
    const bool opened = point->open();
    if (!checked || !opened) {
        g_trace.line(TCSI::kTraceError, std::string("the IO point ") + name + " cannot be opened");
        return false;
    }
    return true;
}

} // namespace

bool CSensitivityAdjust::resolveRelations()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr) {
        return false;
    }
    m_channelA = findLmsPoint<IOPI::IAnalogOutput>(*points, kChannelAPoint);
    m_channelB = findLmsPoint<IOPI::IAnalogOutput>(*points, kChannelBPoint);
    m_filter = findLmsPoint<IOPI::IDigitalOutput>(*points, kFilterPoint);
    return true;
}

bool CSensitivityAdjust::takeConfiguration(const CLMSQelConfiguration& configuration)
{
    const std::optional<std::int32_t> a = configuration.getSensitivityA();
    const std::optional<std::int32_t> b = configuration.getSensitivityB();
    if (!a || !b) {
        g_trace.line(TCSI::kTraceError, std::string("a calibrated sensitivity of ") +
                                            CLMSQelConfiguration::kParameterSetName + " has no value");
        return false;
    }
    // Reached only when both values exist, so the pair is never half updated.
    m_sensitivityA = *a;
    m_sensitivityB = *b;
    return true;
}

void CSensitivityAdjust::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    bool success = openLmsPoint(m_channelA, kChannelAPoint);
    // The call stands before && success so that channel B is opened, and its fault traced, even
    // when A has failed.
    success = openLmsPoint(m_channelB, kChannelBPoint) && success;
    if (success) {
        // Start values only: the statechart's initialisation soon writes its own, shifted by the
        // offset.
        m_channelA->setValue(static_cast<std::uint32_t>(m_sensitivityA));
        m_channelB->setValue(static_cast<std::uint32_t>(m_sensitivityB));
        const std::uint32_t maxA = m_channelA->getRangeMax();
        const std::uint32_t maxB = m_channelB->getRangeMax();
        // One maximum serves both channels, so their ranges must be equal. Otherwise
        // m_maxSensitivity keeps its initial 0, and a clamp against it yields 0 for any value.
        if (maxA != maxB) {
            g_trace.line(TCSI::kTraceError, "the channel outputs' ranges differ (" + std::to_string(maxA) + ", " +
                                                std::to_string(maxB) + ")");
            success = false;
        } else {
            m_maxSensitivity = static_cast<std::int32_t>(maxA);
        }
    }
    // Handled apart from the channels, so the filter is switched off even when one of them has
    // failed.
    if (openLmsPoint(m_filter, kFilterPoint)) {
        m_filter->setValue(0);
    } else {
        success = false;
    }
    if (!success && !token.isNull()) {
        token->reportFailure();
    }
}

void CSensitivityAdjust::setSensitivityA(std::int32_t value)
{
    g_trace.line(TCSI::kTraceInfo, "setSensitivityA( " + std::to_string(value) + ");");
    if (m_channelA != nullptr) {
        // The cast does not check: a negative value would arrive as a very large one.
        m_channelA->setValue(static_cast<std::uint32_t>(value));
    }
}

void CSensitivityAdjust::setSensitivityB(std::int32_t value)
{
    g_trace.line(TCSI::kTraceInfo, "setSensitivityB( " + std::to_string(value) + ");");
    if (m_channelB != nullptr) {
        m_channelB->setValue(static_cast<std::uint32_t>(value));
    }
}

void CSensitivityAdjust::enableFilter()
{
    if (m_filter != nullptr) {
        m_filter->setValue(1);
    }
}

void CSensitivityAdjust::disableFilter()
{
    if (m_filter != nullptr) {
        m_filter->setValue(0);
    }
}

} // namespace LMSQel
