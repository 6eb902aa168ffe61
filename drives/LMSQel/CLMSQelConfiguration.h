#pragma once
// The length sensor's stored configuration (nine keys) together with the parameter set
// "SRC_CALIBRATION_LMS" that keeps the calibrated sensitivities of its two channels. Shared by the
// length measurement and the buttonhole calibration. Thread: the length measurement manager's.
// Owned by that manager.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace PARI {
class CPublicParamSetPacker;
}

namespace LMSQel {

class CLMSQelConfiguration : public SERI::IComplexType,
                             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "LMSQel_CLMSQelConfiguration";
    static constexpr const char* kParameterSetName = "SRC_CALIBRATION_LMS";
    static constexpr std::uint16_t kCalibrationDoneParameter = 264; // SRC_CALIBRATION_LMS_DONE
    static constexpr std::uint16_t kSensitivityAParameter = 268;    // SRC_CALIBRATION_LMS_SENSITIVITY_A
    static constexpr std::uint16_t kSensitivityBParameter = 269;    // SRC_CALIBRATION_LMS_SENSITIVITY_B

    CLMSQelConfiguration();
    ~CLMSQelConfiguration() override;

    // Loads this object through the persistence manager (a missing stored form keeps the
    // defaults), then the parameter set. False when the set cannot be loaded.
    bool load();

    // The calibrated sensitivity in the TEMP layer with fall-through; none when the parameter
    // has no value (stored parameters are outside input: the caller reports it).
    std::optional<std::int32_t> getSensitivityA() const;
    std::optional<std::int32_t> getSensitivityB() const;
    // Ask the parameter's owner to change its DEFAULT value.
    void storeSensitivityA(std::int32_t value);
    void storeSensitivityB(std::int32_t value);
    void storeCalibrated(bool calibrated);

    std::int32_t getSignalAdjustDelay() const { return m_signalAdjustDelay; }
    bool getFilterCircuitEnable() const { return m_filterCircuitEnable; }
    std::int32_t getCalibrateStepperSinglePeriod() const { return m_calibrateStepperSinglePeriod; }
    std::int32_t getCalibrateStepperMoveRepeater() const { return m_calibrateStepperMoveRepeater; }
    std::int32_t getCalibratePreDetectMinCount() const { return m_calibratePreDetectMinCount; }
    std::int32_t getCalibrateFineDetectMinCount() const { return m_calibrateFineDetectMinCount; }
    std::int32_t getCalibrationCorrection() const { return m_calibrationCorrection; }
    std::int32_t getOffset9mmCorrection() const { return m_offset9mmCorrection; }
    std::int32_t getStopDelayMs() const { return m_stopDelayMs; }

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    std::optional<std::int32_t> sensitivity(std::uint16_t id) const;

    std::int32_t m_signalAdjustDelay = 100;
    bool m_filterCircuitEnable = false;
    std::int32_t m_calibrateStepperSinglePeriod = 1500000;
    std::int32_t m_calibrateStepperMoveRepeater = 8;
    std::int32_t m_calibratePreDetectMinCount = 1;
    std::int32_t m_calibrateFineDetectMinCount = 10;
    std::int32_t m_calibrationCorrection = 0;
    std::int32_t m_offset9mmCorrection = 0;
    std::int32_t m_stopDelayMs = 0;
    std::uint16_t m_objectId = 1;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_parameters;
};

} // namespace LMSQel
