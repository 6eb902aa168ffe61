#pragma once
// Tension to stepper position along two straight segments that meet at a turning point: the
// lower one runs through the two calibrated positions, the upper one is steeper by a factor.
// The calibrated positions come from the calibration parameters; when they are unusable the
// calibration is marked undone and their factory values are restored and used. Tensions,
// calibration tensions and the turning point are in tenths. Thread: the thread tension's, a
// framework thread (it sends change requests). Owned by the handler's configuration.
#include "drives/TTAKX1/ITension2StepperPosition.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"

namespace TTAKX1 {

class CTTAHandler::CTension2StepperLinearBend
    : public ITension2StepperPosition,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr std::uint16_t kLowerStepsId = 427;  // SRC_TTA_LOWER_TENSION_STEPS
    static constexpr std::uint16_t kHigherStepsId = 428; // SRC_TTA_HIGHER_TENSION_STEPS
    static constexpr std::uint16_t kStepsDoneId = 429;   // SRC_TTA_LOWER_HIGHER_TENSION_STEPS_DONE

    CTension2StepperLinearBend() = default;

    const char* getName() const override { return "Tension2StepperLinearBend"; }
    void serialize(SERI::ISerContext& context) override;

    bool toStepperPosition(double tensionTimes10, std::int32_t& steps) override;
    bool toTension(std::int32_t steps, double& tensionTimes10) override;

private:
    // Takes the calibrated positions and computes both segments; false when they give no
    // rising line.
    bool prepare();
    // Unusable calibration: marks it undone and falls back to the positions' factory values.
    void fallBackToDefaults();

    double m_tensionLow = 0;
    double m_tensionHigh = 0;
    double m_turningPoint = 0;
    double m_highFactor = 0;

    double m_lowSteps = 0;
    double m_highSteps = 0;
    double m_slope = 0;
    double m_lowOffset = 0;
    double m_stepsAtTurningPoint = 0;
    double m_highOffset = 0;
};

} // namespace TTAKX1
