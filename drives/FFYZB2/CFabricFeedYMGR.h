#pragma once
// The manager of the fabric feed Y: makes its handler, has it read its configuration and
// calibrate the stepper, and deletes it at the end.
// Thread: its own working thread (the handler lives there). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/FFYI/IFabricFeedYMGR.h"

#include <memory>

namespace FFYZB2 {

class CFFYHandler;

class CFabricFeedYMGR : public SYMI::CBasicSubSystemMGR<FFYI::IFabricFeedYMGR> {
public:
    CFabricFeedYMGR();
    ~CFabricFeedYMGR() override;

    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    // Queues the calibration, bound to the main-shaft window, and confirms at once: the phase
    // does not wait for the stepper.
    void doCalibrate(Token token) override;
    void doTerminate() override;

    // Null before doCreateSubSystem and after doTerminate.
    CFFYHandler* getHandler() const { return m_handler.get(); }

private:
    std::unique_ptr<CFFYHandler> m_handler;
};

} // namespace FFYZB2
