#pragma once
// The sewing-worker strategy the core creates: it works with the processor's dual-layered stitch
// coordinates through its coordinate distributor and clock generator.
// FIXME: the coordinate distributor and the clock generator come with their own issue; until then
// the strategy starts, prepares and answers with neutral values and moves nothing.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "sewing_controller/SWC/CSwcSewingWorker.h"

namespace SWC {

class CSwcSewingWorkerDualLayerCoords : public CSwcSewingWorker {
public:
    CSwcSewingWorkerDualLayerCoords(CSwcConfiguration* aConfiguration, ISewingController* aController);
    ~CSwcSewingWorkerDualLayerCoords() override;

    void doEnterSilentMode() override {}
    void doExitSilentMode() override {}
    void doForceProcessTrigger() override {}
    bool doStartBehavior() override { return true; }
    bool doPrepareZRLFreeHandSewingMode() override { return true; }
    bool doPrepareZRLSewingMode() override { return true; }
    bool doPrepareSewingMode() override { return true; }
    void doRegisterCB() override {}
    // Forces the process trigger again.
    void doRestartActuations() override { doForceProcessTrigger(); }
    void doUnregisterCB() override {}
    void doUpdateCurrentStitch(std::int32_t, bool) override {}
    void doUpdatePresserFootPressure(float) override {}
    void doUpdateThreadTension() override {}
    void doUpdateUpperFeedY() override {}
    void handleRestartSegment(std::int32_t) override {}
    // No axis yet: neither is there.
    bool hasFabricFeedX() override { return false; }
    bool hasNeedleBarClutch() override { return false; }
    void setZRLInsertSecuringStitchesIsActive(bool) override {}
    void setMaxDifferenceCoords(const float (&)[12], bool) override {}
    void setMyWaitForLMS(bool) override {}
    // Only with a needle-bar clutch.
    void setNeedleBarClutchState(bool) override {}
    void valueFromLMSReceived() override {}
    // This strategy takes nothing handed on: false.
    bool doPassToSewingWorker(std::int32_t) override { return false; }

    // The twelve-value form with the flag false.
    void setMaxDifferenceCoords(const float (&aValues)[12]) { setMaxDifferenceCoords(aValues, false); }
};

} // namespace SWC
