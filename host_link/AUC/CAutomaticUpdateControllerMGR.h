#pragma once
// The manager of the automatic update controller (update status, backup and restore of user
// settings). It goes through the life cycle and has no work of its own yet. Thread: its own working
// thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "host_link/AUCI/IAutomaticUpdateControllerMGR.h"

namespace AUC {

class CAutomaticUpdateControllerMGR : public SYMI::CBasicSubSystemMGR<AUCI::IAutomaticUpdateControllerMGR> {
public:
    CAutomaticUpdateControllerMGR();
};

} // namespace AUC
