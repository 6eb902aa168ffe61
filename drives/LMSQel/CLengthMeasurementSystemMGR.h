#pragma once
// The manager of the length measurement sensor: makes the measurement's statechart, its
// configuration and its sensitivity outputs, and runs their life-cycle steps. In the service
// sub-mode "CalibrationButtonhole" it runs the buttonhole calibration.
// Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/LMSI/ILengthMeasurementSystemMGR.h"
#include "framework/SYMI/RunModes.h"

#include <memory>

namespace LMSQel {

class CButtonHoleCalibration;
class CLengthMeasurementSystem;
class CLMSQelConfiguration;
class CSensitivityAdjust;

class CLengthMeasurementSystemMGR : public SYMI::CBasicSubSystemMGR<LMSI::ILengthMeasurementSystemMGR> {
public:
    CLengthMeasurementSystemMGR();
    ~CLengthMeasurementSystemMGR() override;

    void doCreateSubSystem() override;
    // Loads the configuration and takes its calibrated sensitivities; false when the parameter
    // set cannot be loaded or a sensitivity has no value.
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
    void doInitialize(Token token) override;
    void doTerminate() override;
    // Sub-mode 90, in any run mode, starts a buttonhole calibration (ending one still running
    // first); other sub-modes leave a running one alone.
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;
    // Ends a running calibration; the mode change waits until it has taken the request.
    void doPrepareModeChange(Token token) override;

    static constexpr std::int32_t kCalibrationButtonholeSubMode = SYMI::eCalibrationButtonhole;

    // Null before doCreateSubSystem and after doTerminate.
    CLengthMeasurementSystem* getStatechart() const { return m_statechart.get(); }
    CLMSQelConfiguration* getConfiguration() const { return m_configuration.get(); }
    CSensitivityAdjust* getSensitivity() const { return m_sensitivity.get(); }
    // The running calibration, or null; the framework owns and deletes it.
    CButtonHoleCalibration* getCalibration() const { return m_calibration; }

private:
    void endCalibration(const Token& token);

    CButtonHoleCalibration* m_calibration = nullptr;
    std::unique_ptr<CLMSQelConfiguration> m_configuration;
    std::unique_ptr<CLengthMeasurementSystem> m_statechart;
    std::unique_ptr<CSensitivityAdjust> m_sensitivity;
};

} // namespace LMSQel
