#pragma once
// The manager of the automatic update controller (update status, backup and restore of user
// settings). It makes the controller on its thread in the create step, forwards every later
// life-cycle step to it and deletes it in the terminate step. Thread: its own working thread.
// Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "host_link/AUCI/IAutomaticUpdateControllerMGR.h"

#include <functional>
#include <memory>

class FwThread;

namespace AUC {

class CAutomaticUpdateController;

class CAutomaticUpdateControllerMGR : public SYMI::CBasicSubSystemMGR<AUCI::IAutomaticUpdateControllerMGR> {
public:
    // Makes the controller on the given thread; the default makes it with the real saver and
    // restorer. Tests give controllers with stand-ins.
    using ControllerMaker = std::function<std::unique_ptr<CAutomaticUpdateController>(FwThread* thread)>;

    CAutomaticUpdateControllerMGR();
    explicit CAutomaticUpdateControllerMGR(ControllerMaker maker);
    ~CAutomaticUpdateControllerMGR() override;

    using SYMI::CBasicSubSystemMGR<AUCI::IAutomaticUpdateControllerMGR>::doPrepareModeChange;

    // A second create is a programming error (assertion); so is every later step without a
    // controller.
    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
    void doInitialize(Token token) override;
    void doStart() override;
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;
    void doPrepareModeChange(Token token) override;
    void doPrepareTerminate(Token token) override;
    void doTerminate() override;
    AUCI::IAutomaticUpdateController* getAutomaticUpdateController() override;

private:
    CAutomaticUpdateController& controller();

    ControllerMaker m_maker;
    std::unique_ptr<CAutomaticUpdateController> m_controller;
};

} // namespace AUC
