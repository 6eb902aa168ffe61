/*
 * Turns raw slider readings into a calibrated position for the sensor and a percentage for
 * parameter listeners. findInput has to succeed before initialize, which builds the poller that
 * activate and deactivate then need. The poller reports through onInputChanged, where a reading is
 * corrected, compared with the last accepted one and, if it moved far enough, passed on.
 */
#include "drives/MSSZB2/CStartStopSensorObserver.h"

#include "drives/MSSZB2/MssTrace.h"
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/UHD/CAnalogInputPoller.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CPublicParamSetPacker.h"

#include <algorithm>

namespace MSSZB2 {

using Slider = CManualSpeedSensor::CStartStopSensorObserver;

std::uint32_t Slider::normalise(std::uint32_t r, std::uint32_t rangeMin, std::uint32_t rangeMax,
                                std::int32_t minCorrection, std::int32_t maxCorrection)
{
    // The corrections move both edges inwards: with a range of 0 ... 255, corrections of 20 and 35
    // leave 20 ... 220, so a reading of 120 becomes 100 * 255 / 200 = 127. Multiplying before
    // dividing keeps the precision an integer quotient would lose.
    const std::uint32_t lower = rangeMin + static_cast<std::uint32_t>(minCorrection);
    const std::uint32_t upper = rangeMax - static_cast<std::uint32_t>(maxCorrection);
    if (r < lower) {
        return rangeMin;
    }
    // The calibrated span counts from its lower edge (RangeMin is in it already).
    std::uint32_t result = (r - lower) * (rangeMax - rangeMin);
    if (upper != lower) {
        result /= upper - lower;
    }
    return std::min(result, rangeMax);
}

Slider::CStartStopSensorObserver(CManualSpeedSensor* owner, FwThread* thread) : m_thread(thread), m_owner(owner) {}

Slider::~CStartStopSensorObserver() = default;

bool Slider::findInput()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    // An unregistered name and a point of another kind both end as null, so the single test below
    // covers them.
    m_input =
        points->isRegistered(kInputName) ? IOPI::IAnalogInput::fromIOPoint(points->getIOPoint(kInputName)) : nullptr;
    if (m_input == nullptr) {
        g_trace.line(TCSI::kTraceError, std::string(kInputName) + " is no registered analog input");
        return false;
    }
    return true;
}

void Slider::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    TCSI_ASSERT(m_input != nullptr);
    static_cast<void>(m_input->open());
    m_poller = std::make_unique<UHD::CAnalogInputPoller>(m_pollingRate, m_filterCount, m_discriminator, this, m_input,
                                                         m_thread);
    m_poller->initialize(token);
}

void Slider::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    if (m_poller != nullptr && m_poller->isBehaviorStarted()) {
        m_poller->deinitialize(token);
    }
}

void Slider::activate()
{
    TCSI_ASSERT(m_poller != nullptr);
    m_poller->start();
}

void Slider::deactivate()
{
    TCSI_ASSERT(m_poller != nullptr);
    m_poller->stop();
}

std::uint32_t Slider::getRangeMax() const
{
    TCSI_ASSERT(m_input != nullptr);
    return m_input->getRangeMax();
}

std::uint32_t Slider::getRangeMin() const
{
    TCSI_ASSERT(m_input != nullptr);
    return m_input->getRangeMin();
}

// Looked up afresh for each reading instead of being cached. A value that is not scalar counts as
// no correction, and a fraction is cut towards zero.
std::int32_t Slider::correction(std::uint16_t id) const
{
    if (m_calibrationSet == nullptr) {
        return 0;
    }
    const PARI::ParameterConstPtr parameter = m_calibrationSet->getParameter(id);
    if (parameter.isNull()) {
        return 0;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !PARI::CVariant::isScalarType(value->getType())) {
        return 0;
    }
    return static_cast<std::int32_t>(value->getDouble());
}

void Slider::onInputChanged(std::int32_t value)
{
    const std::uint32_t rangeMax = getRangeMax();
    const std::uint32_t s = normalise(static_cast<std::uint32_t>(value), getRangeMin(), rangeMax,
                                      correction(kMinCorrectionParameter), correction(kMaxCorrectionParameter));
    // Unsigned on purpose: while the last value is below the hysteresis every report counts.
    if (!(s < m_lastSliderValue - kHysteresis || s > m_lastSliderValue + kHysteresis)) {
        // The last accepted value stays as it was, so slow drift adds up: after 100, a reading of
        // 103 is dropped, but 104 passes because it is still measured against 100.
        return;
    }
    m_owner->onSliderValue(s);
    // Integer percent of the upper end, so 127 of 255 gives 12700 / 255 = 49; a maximum of 0
    // yields 0 instead of a division by zero.
    const auto percent = static_cast<std::int32_t>(rangeMax != 0 ? s * 100u / rangeMax : 0u);
    PARI::ParameterPtr parameter(new PARI::CParameter(kPositionParameter, PARI::VariantPtr(new PARI::CVariant(percent)),
                                                      PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                                      PARI::VariantPtr(new PARI::CVariant(std::int32_t{100}))));
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(parameter));
    m_lastSliderValue = s;
}

} // namespace MSSZB2
