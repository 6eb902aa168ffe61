#pragma once
// The manager of the machine controller (run modes and sub-modes, start-up mode, stitch counter).
// It is the machine's mode master: it registers as such while initialising, releases the messages
// held during the start-up once the system is initialised, and asks for "Sewing" once the system
// is ready. Thread: its own working thread (life-cycle steps; the mode-master callbacks come from
// the system manager's thread). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "framework/SYMI/IChangeRunModeCB.h"
#include "machine/MACI/IMachineControllerMGR.h"

namespace MAC {

class CMachineControllerMGR : public SYMI::CBasicSubSystemMGR<MACI::IMachineControllerMGR>,
                              public SYMI::IChangeRunModeCB {
public:
    CMachineControllerMGR();

    // FIXME: null until the mode controller exists.
    MACI::IMachineController* getMachineController() override { return nullptr; }

    void doInitialize(Token token) override;
    void onSystemInitialized() override;

    // A mode change asked for while another runs: the manager asks only once, so this is a
    // programming error.
    void onRunModeChangeRejected() override;
    void onSystemReady() override;
};

} // namespace MAC
