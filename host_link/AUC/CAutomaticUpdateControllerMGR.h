#pragma once
// The manager of the automatic update controller (update status, backup and restore of user
// settings). It makes the controller on its thread in the create step and deletes it in the
// terminate step. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "host_link/AUCI/IAutomaticUpdateControllerMGR.h"

#include <memory>

namespace AUC {

class CAutomaticUpdateController;

class CAutomaticUpdateControllerMGR : public SYMI::CBasicSubSystemMGR<AUCI::IAutomaticUpdateControllerMGR> {
public:
    CAutomaticUpdateControllerMGR();
    ~CAutomaticUpdateControllerMGR() override;

    // A second create is a programming error (assertion).
    void doCreateSubSystem() override;
    void doTerminate() override;
    AUCI::IAutomaticUpdateController* getAutomaticUpdateController() override;

private:
    std::unique_ptr<CAutomaticUpdateController> m_controller;
};

} // namespace AUC
