#pragma once
// The manager of the presser-foot pressure: makes the pressure statechart on its thread with the
// parameter set "SRC_CALIBRATION_PFP", and runs the statechart's life-cycle steps: configuration
// (which fails when any of its loads fails), initialisation, the stepper's calibration and the
// stop of the control timer before termination.
// Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/PFPI/IPresserFootPressureMGR.h"

#include <cstdint>
#include <memory>

namespace PARI {
class CPublicParamSetPacker;
}

namespace PFPKX1 {

class CPresserFootPressure;

class CPresserFootPressureMGR : public SYMI::CBasicSubSystemMGR<PFPI::IPresserFootPressureMGR> {
public:
    static constexpr const char* kParameterSetName = "SRC_CALIBRATION_PFP";

    CPresserFootPressureMGR();
    ~CPresserFootPressureMGR() override;

    std::int32_t getVersionCode() const override { return 0; }

    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
    void doInitialize(Token token) override;
    // Queues the calibration and confirms at once: the phase does not wait for the stepper.
    void doCalibrate(Token token) override;
    void doPrepareTerminate(Token token) override;
    void doTerminate() override;

    // Null before doCreateSubSystem and after doTerminate.
    CPresserFootPressure* getPressure() const { return m_pressure.get(); }

private:
    std::unique_ptr<CPresserFootPressure> m_pressure;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_parameters;
};

} // namespace PFPKX1
