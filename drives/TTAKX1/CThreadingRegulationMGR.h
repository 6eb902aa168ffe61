#pragma once
// The manager of the thread tension adjustment: makes the tension handler and the thread handler,
// has the handler read its configuration, hands the calibrate phase's token to both (the phase is
// confirmed once the stepper's first command after the calibration has ended and the thread's
// set is loaded) and deletes them at the end.
// Thread: its own working thread (the handlers live there). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/TTAI/IThreadTensionAdjustmentMGR.h"

#include <memory>

namespace TTAKX1 {

class CTTAHandler;
class CThreadHandler;

class CThreadingRegulationMGR : public SYMI::CBasicSubSystemMGR<TTAI::IThreadTensionAdjustmentMGR> {
public:
    CThreadingRegulationMGR();
    ~CThreadingRegulationMGR() override;

    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    void doCalibrate(Token token) override;
    void doTerminate() override;

    // Null before doCreateSubSystem and after doTerminate.
    CTTAHandler* getHandler() const { return m_handler.get(); }

private:
    std::unique_ptr<CTTAHandler> m_handler;
    std::unique_ptr<CThreadHandler> m_threads;
};

} // namespace TTAKX1
