#pragma once
// The sewing controller's user callback of the stitch-pattern processor: the processor reports
// combination changes through it and asks the controller's settings.
// The command supplier's five notices reach the core (tie-up finished, back-stepping started,
// regular sewing started, a bool parameter change request, a parameter publication).
// FIXME: the reactions to the processor's other reports come with the processor callbacks' own
// issue; until then they are taken without effect and the two settings are answered.
// Thread: the sewing controller's (the processor calls on its caller's thread). Owned by the
// sewing controller.
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <cstdint>

namespace SWC {

class ISewingController;

class CSewingControllerCB : public USPI::IUniversalSewingProcessorUserCB {
public:
    // A null controller is a programming error (assertion).
    explicit CSewingControllerCB(ISewingController* aController);
    ~CSewingControllerCB() override;

    void spareNotification(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void spareEvent() override {}
    void combinationCleared() override {}
    void combinationActivated() override {}
    void patternsChanged() override {}
    MSBI::CSewCombinationStitches* getCombinationStitches(bool) override { return nullptr; }
    // The controller's drag-and-drop size in thousandths of a millimetre.
    bool getSpareValue(std::int32_t& aThreshold) override;
    // The controller's elongation delay.
    bool getElongationDelay(std::int32_t& aMilliseconds) override;
    bool querySpareState() override { return false; }
    bool usesConnectingStitches() override { return false; }
    bool initCombination() override { return true; }
    // The tie-up or add-on stitches are used up: the core resets its tie-up request.
    void distributorEventA() override;
    // Back-stepping started: the core's declutch demand.
    void distributorEventB() override;
    // Regular sewing (re)started: the core restores the declutch.
    void distributorEventC() override;
    void prepareForNewCombination() override {}
    void prepareForElongation() override {}
    void combinationChanged() override {}
    void combinationReady() override {}
    void patternChanged(std::int32_t) override {}
    void selectPattern(std::int32_t, bool) override {}
    void activationFailed() override {}
    void combinationEdited() override {}
    void combinationUpdated() override {}
    // The core sends a change-parameter message of the bool value.
    void requestParameterChange(std::int32_t aParameterId, bool aValue) override;
    // Queued by the core for its publication.
    void parameterChanged(PARI::ParameterConstPtr aParameter) override;
    bool scalePattern(std::int32_t, double) override { return false; }
    void combinationProcessed() override {}
    void combinationSelected(std::int32_t) override {}

private:
    ISewingController* myController;
};

} // namespace SWC
