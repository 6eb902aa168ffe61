#pragma once
// The manager of the length measurement sensor: makes the measurement's statechart, its
// configuration and its sensitivity outputs, and runs their life-cycle steps.
// Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/LMSI/ILengthMeasurementSystemMGR.h"

#include <memory>

namespace LMSQel {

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

    // Null before doCreateSubSystem and after doTerminate.
    CLengthMeasurementSystem* getStatechart() const { return m_statechart.get(); }
    CLMSQelConfiguration* getConfiguration() const { return m_configuration.get(); }
    CSensitivityAdjust* getSensitivity() const { return m_sensitivity.get(); }

private:
    std::unique_ptr<CLMSQelConfiguration> m_configuration;
    std::unique_ptr<CLengthMeasurementSystem> m_statechart;
    std::unique_ptr<CSensitivityAdjust> m_sensitivity;
};

} // namespace LMSQel
