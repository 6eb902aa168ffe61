#pragma once
// The manager of the sewing controller: it creates the stitch manager and the mode changer (which
// makes the sewing controller and the sewing modes) on its own thread, turns each life-cycle step
// into a call or an event of the mode changer, and answers the questions about the sewing mode.
// When it terminates it destroys the axis server, whose axes are used on its thread.
// Thread: its own working thread (the life-cycle steps run there); the queries from any thread.
// Owned by its subsystem runner. The mode changer deletes the controller and the stitch manager
// when it terminates, and the framework then deletes the mode changer.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "sewing_controller/SWCI/ISewingControllerMGR.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace SWC {

class CStitchManager;
class CSwcModeChanger;

class CSewingControllerMGR : public SYMI::CBasicSubSystemMGR<SWCI::ISewingControllerMGR> {
public:
    CSewingControllerMGR();
    // Deletes a mode changer that never terminated (see NOTE 1 of the .cpp).
    ~CSewingControllerMGR() override;

    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
    // Starts both statecharts, always both; a failure of either fails the step.
    void doInitialize(Token token) override;
    void doStart() override;
    using CBasicSubSystemMGR::doEnterEmbroidery;
    using CBasicSubSystemMGR::doEnterSewing;
    using CBasicSubSystemMGR::doEnterStitchRegulator;
    using CBasicSubSystemMGR::doPrepareModeChange;
    void doEnterSewing(Token token) override;
    void doEnterEmbroidery(Token token) override;
    void onEnterServiceRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;
    void doEnterStitchRegulator(Token token) override;
    // Queues the mode changer's trigger on its thread; the token is confirmed after it has run.
    void doPrepareModeChange(std::int32_t runMode, std::int32_t subMode, Token token) override;
    // Confirms at once, without waiting for the mode changer.
    void doPrepareTerminate(Token token) override;
    void doTerminate() override;

    bool isSewingModeActive() override;
    bool isSilentModeActive() override;
    // The run mode and sub-mode keep sewing mode alive but silent.
    bool isSilentMode(std::int32_t runMode, std::int32_t subMode) override;
    // The run mode and sub-mode bring silent sewing back to working.
    bool isSewingMode(std::int32_t runMode, std::int32_t subMode) override;
    virtual void doEnterServiceBalanceAdjustment(Token token);

    // The mode changer's final transition tells it that the changer, the controller and the
    // stitch manager are gone.
    void notifyModeChangerTerminated();

    CStitchManager* getItsCStitchManager() const { return itsCStitchManager; }
    // Null before doCreateSubSystem and once terminated.
    CSwcModeChanger* getItsCSwcModeChanger() const { return itsCSwcModeChanger.load(); }

private:
    CStitchManager* itsCStitchManager = nullptr;
    std::atomic<CSwcModeChanger*> itsCSwcModeChanger{nullptr};
    // After doTerminate: the changer that was sent the end, until it tells that it ended.
    CSwcModeChanger* myEndingModeChanger = nullptr;
    std::atomic<bool> myModeChangerEnded{false};
    std::mutex myEndMutex;
    std::condition_variable myEndCondition;
};

} // namespace SWC
