#pragma once
// The life-cycle interface that every component's manager implements. The system manager's runner
// for the component calls these operations, one phase at a time, on the component's own thread:
// create, resolve relations, read configuration, initialise, calibrate, post-calibrate, enter a run
// mode, start, prepare a mode change, prepare termination and terminate. Steps that take a token
// are confirmed when the last pointer to the token goes (or fail through it).
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/RunModes.h"
#include "framework/THMI/IThreadOwner.h"

#include <cstdint>

namespace SYMI {

class ISubSystemMGR : public THMI::IThreadOwner {
public:
    using Token = CConfirmationTokenPtr;

    ISubSystemMGR() = default;
    // Takes the manager off its thread at the thread manager.
    ~ISubSystemMGR() override;

    virtual void doCalibrate(Token token);
    virtual void doCreateSubSystem() = 0;
    virtual void doLeaveRunning() {}
    virtual void doEnterEmbroidery(Token token);
    virtual void doEnterEmbroidery(std::int32_t subMode, Token token);
    virtual void doEnterProductionTest(std::int32_t subMode, Token token);
    virtual void doEnterService(std::int32_t subMode, Token token);
    virtual void doEnterSetup(std::int32_t subMode, Token token);
    virtual void doEnterSewing(Token token);
    virtual void doEnterSewing(std::int32_t subMode, Token token);
    virtual void doEnterStitchRegulator(Token token);
    virtual void doEnterStitchRegulator(std::int32_t subMode, Token token);
    virtual void doEnterUICalibration(Token token);
    virtual void doEnterUICalibration(std::int32_t subMode, Token token);
    virtual void doInitialize(Token token) = 0;
    virtual void doPostCalibrate(Token token);
    virtual void doPrepareModeChange(Token token);
    virtual void doPrepareModeChange() {}
    virtual void doPrepareModeChange(std::int32_t runMode, std::int32_t subMode, Token token);
    virtual void doPrepareTerminate(Token token);
    virtual bool doReadConfiguration() = 0;
    virtual bool doResolveRelations() = 0;
    virtual void doStart() {}
    virtual void doTerminate() = 0;
    virtual void onFatalError() {}
    virtual void onSystemCalibrated() {}
    virtual void onSystemInitialized() {}
    virtual void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token);
    virtual void onEnterServiceRunMode(std::int32_t runMode, std::int32_t subMode, Token token);

    // Hands the manager to the thread manager, which assigns its thread.
    void registerAtThreadManager();
    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }
    // Stores the run mode and sub-mode and calls the run mode's entry operation; a run mode
    // outside 0 to 6 is a fatal error.
    void doEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token);
    // Every manager names its package version; nothing is kept.
    void setVersion(const char*, std::uint16_t, std::uint16_t, std::uint16_t) {}

private:
    std::int32_t m_runMode = eSewing;
    std::int32_t m_subMode = eDefault;
};

} // namespace SYMI
