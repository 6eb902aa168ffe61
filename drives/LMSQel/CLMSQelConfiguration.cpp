/*
 * Reads and writes the length sensor's settings by two separate routes. Plain settings come in
 * through the persistence manager and the serialisation keys, while the two channel sensitivities
 * are read from a parameter set. load() has to run before the sensitivity getters can be expected
 * to deliver stored values. Storing does not write to that set: it sends a change request as a
 * message.
 */
#include "drives/LMSQel/CLMSQelConfiguration.h"

#include "drives/LMSQel/LmsTrace.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>

namespace LMSQel {

CLMSQelConfiguration::CLMSQelConfiguration()
    : m_parameters(std::make_unique<PARI::CPublicParamSetPacker>(kParameterSetName))
{
}

// Defaulted here because the header only forward-declares the packer, and unique_ptr needs the
// complete type to delete it.
CLMSQelConfiguration::~CLMSQelConfiguration() = default;

void CLMSQelConfiguration::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "SignalAdjustDelay", m_signalAdjustDelay);
    SERI::addSimple(context, "FilterCircuitEnable", m_filterCircuitEnable);
    SERI::addSimple(context, "CalibrateStepperSinglePeriod", m_calibrateStepperSinglePeriod);
    SERI::addSimple(context, "CalibrateStepperMoveRepeater", m_calibrateStepperMoveRepeater);
    SERI::addSimple(context, "CalibratePreDetectMinCount", m_calibratePreDetectMinCount);
    SERI::addSimple(context, "CalibrateFineDetectMinCount", m_calibrateFineDetectMinCount);
    SERI::addSimple(context, "CalibrationCorrection", m_calibrationCorrection);
    SERI::addSimple(context, "Offset9mmCorrection", m_offset9mmCorrection);
    SERI::addSimple(context, "StopDelayMs", m_stopDelayMs);
}

bool CLMSQelConfiguration::load()
{
    // Without a stored form the defaults hold; that is no failure.
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        // The outcome is not looked at, so load() succeeds or fails on the parameter set alone.
        persistence->loadObject(*this, kClassName);
    }
    if (!m_parameters->load()) {
        g_trace.line(TCSI::kTraceError, std::string("the parameter set ") + kParameterSetName + " cannot be loaded");
        return false;
    }
    return true;
}

std::optional<std::int32_t> CLMSQelConfiguration::sensitivity(std::uint16_t id) const
{
    const PARI::ParameterConstPtr parameter = m_parameters->getParameter(id);
    if (parameter.isNull()) {
        return std::nullopt;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    // The type is checked before getDouble(), so a non-scalar value counts as having no value.
    if (value.isNull() || !PARI::CVariant::isScalarType(value->getType())) {
        return std::nullopt;
    }
    // The cast cuts off the fraction towards zero: a stored 41.9 is returned as 41.
    return static_cast<std::int32_t>(value->getDouble());
}

std::optional<std::int32_t> CLMSQelConfiguration::getSensitivityA() const
{
    return sensitivity(kSensitivityAParameter);
}

std::optional<std::int32_t> CLMSQelConfiguration::getSensitivityB() const
{
    return sensitivity(kSensitivityBParameter);
}

namespace {

PARI::ParameterConstPtr freshDefault(std::uint16_t id, PARI::CVariant* value)
{
    // The raw value goes straight into a VariantPtr, so callers pass a fresh object and keep no
    // hold on it.
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

} // namespace

void CLMSQelConfiguration::storeSensitivityA(std::int32_t value)
{
    // m_parameters is not touched here, so code must not count on getSensitivityA() returning the
    // new value straight afterwards.
    send(freshDefault(kSensitivityAParameter, new PARI::CVariant(value)));
}

void CLMSQelConfiguration::storeSensitivityB(std::int32_t value)
{
    send(freshDefault(kSensitivityBParameter, new PARI::CVariant(value)));
}

void CLMSQelConfiguration::storeCalibrated(bool calibrated)
{
    send(freshDefault(kCalibrationDoneParameter, new PARI::CVariant(calibrated)));
}

} // namespace LMSQel
