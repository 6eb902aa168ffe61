#pragma once
// The manager of the stitch regulator (the stitch-regulator foot and its sewing). It creates the
// mode tracker and the main statechart on its thread and hands each life-cycle step and run-mode
// entry on to them; the regulator's logic and state live there. Thread: its own working thread,
// which every statechart of the package shares. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "framework/SYMI/RunModes.h"

#include <memory>

namespace ASL {

class CASL;
class CMode;

class CAutomaticStitchLengthMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    static constexpr std::int32_t kSensorZrlSubMode = SYMI::eSensorZRL;
    static constexpr std::int32_t kZrlSewingSubMode = SYMI::eStitchRegulatorZRLSewing;
    static constexpr std::int32_t kFreeHandSubMode = SYMI::eStitchRegulatorFreeHand;
    static constexpr std::int32_t kAutoUpdateSubMode = SYMI::eZRLFirmwareAutoUpdate;

    CAutomaticStitchLengthMGR();
    ~CAutomaticStitchLengthMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CAutomaticStitchLengthMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CAutomaticStitchLengthMGR* getInstance();

    // Creates the mode tracker, then the main statechart with it, on the manager's thread.
    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(Token token) override;
    void doCalibrate(Token token) override;
    void doStart() override;
    using SYMI::CBasicSubSystemMGR<>::doPrepareModeChange;
    void doPrepareModeChange(Token token) override;
    void doPrepareTerminate(Token token) override;
    // Deletes the mode tracker, then the main statechart.
    void doTerminate() override;
    // "ProductionTest" only stops the poll timer: run mode and flags stay as they were.
    using SYMI::CBasicSubSystemMGR<>::doEnterProductionTest;
    void doEnterProductionTest(std::int32_t subMode, Token token) override;
    // Every other run mode: the flags from the sub-mode, then the regulator's mode entry.
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;

    // Null outside create and terminate.
    CASL* getMainStatechart() const { return m_mainStatechart.get(); }
    CMode* getModeTracker() const { return m_modeTracker.get(); }

private:
    std::unique_ptr<CMode> m_modeTracker;
    std::unique_ptr<CASL> m_mainStatechart;
};

} // namespace ASL
