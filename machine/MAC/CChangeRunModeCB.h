#pragma once
// The mode controller's callback at the system manager: through it the system manager asks for the
// initial run mode (the start-up investigation starts) and reports each completed change (the mode
// controller hears that the system manager is done). It enters itself as the mode controller's
// run-mode callback and clears that entry when it goes. Thread: called by the system manager on its
// thread; it only posts events. Owned by the machine-controller manager.
#include "framework/SYMI/IChangeRunModeCB.h"

#include <atomic>
#include <cstdint>

namespace MAC {

class CModeController;
class CStartupModeInvestigator;

class CChangeRunModeCB : public SYMI::IChangeRunModeCB {
public:
    // A missing mode controller is a programming error (assertion).
    explicit CChangeRunModeCB(CModeController* modeController);
    ~CChangeRunModeCB() override;
    CChangeRunModeCB(const CChangeRunModeCB&) = delete;
    CChangeRunModeCB& operator=(const CChangeRunModeCB&) = delete;

    // The mode controller asks for one change at a time: a rejection is a programming error.
    void onRunModeChangeRejected() override;
    // Starts the investigation while the investigator exists.
    void onSystemReady() override;
    // The values are not used.
    void onRunModeChanged(std::int32_t runMode, std::int32_t subMode) override;

    // Null once the investigator is gone. Set on the machine controller's thread, read on the
    // system manager's.
    void setInvestigator(CStartupModeInvestigator* investigator) { m_investigator.store(investigator); }

private:
    CModeController* m_modeController;
    std::atomic<CStartupModeInvestigator*> m_investigator{nullptr};
};

} // namespace MAC
