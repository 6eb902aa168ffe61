#pragma once
// The manager of the needle position X: makes its handler, has it read its configuration and
// calibrate the stepper, and switches the stepper's current off on a fatal error.
// Thread: its own working thread (the handler lives there). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/NPXI/INeedlePositionXMGR.h"

#include <memory>

namespace NPXZB2 {

class CNPXHandler;

class CNeedlePositionXMGR : public SYMI::CBasicSubSystemMGR<NPXI::INeedlePositionXMGR> {
public:
    CNeedlePositionXMGR();
    ~CNeedlePositionXMGR() override;

    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    // Queues the calibration, bound to the main-shaft window, and confirms at once: the phase
    // does not wait for the stepper.
    void doCalibrate(Token token) override;
    void doTerminate() override;
    void onFatalError() override;

    // Null before doCreateSubSystem and after doTerminate.
    CNPXHandler* getHandler() const { return m_handler.get(); }

private:
    std::unique_ptr<CNPXHandler> m_handler;
};

} // namespace NPXZB2
