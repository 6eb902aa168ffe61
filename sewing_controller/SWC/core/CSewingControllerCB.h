#pragma once
// The sewing controller's user callback of the stitch-pattern processor: every call of the
// processor on its user becomes one call of the controller core (the start, the combination's
// activation and editing, the snapshot's refreshes and releases, restarts, parameter requests and
// publications); the two settings it is asked for come from the controller's configuration.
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

    // An element event of the processor: no effect.
    void spareNotification(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    // The core adopts the processor's coordinates.
    void spareEvent() override;
    void combinationCleared() override;
    void combinationActivated() override;
    // The core forces the pending snapshot out.
    void patternsChanged() override;
    // The snapshot of the current pattern (the combination in combination mode) released with the
    // machine's X range as the restricted range when aApply is set; null when none was made.
    MSBI::CSewCombinationStitches* getCombinationStitches(bool aApply) override;
    // The controller's drag-and-drop size in thousandths of a millimetre.
    bool getSpareValue(std::int32_t& aThreshold) override;
    // The controller's elongation delay.
    bool getElongationDelay(std::int32_t& aMilliseconds) override;
    // Whether the configuration enables the element-tree processor; false without one.
    bool querySpareState() override;
    // Whether the machine has a fabric feed in X.
    bool usesConnectingStitches() override;
    bool initCombination() override;
    // The tie-up or add-on stitches are used up: the core resets its tie-up request.
    void distributorEventA() override;
    // Back-stepping started: the core's declutch demand.
    void distributorEventB() override;
    // Regular sewing (re)started: the core restores the declutch.
    void distributorEventC() override;
    void prepareForNewCombination() override;
    // The core enters and quits editing.
    void prepareForElongation() override;
    void combinationChanged() override;
    // The core refreshes the snapshot wholly or from the pattern on.
    void combinationReady() override;
    void patternChanged(std::int32_t aPattern) override;
    // The core requests a complete snapshot.
    void selectPattern(std::int32_t, bool) override;
    // The core empties the snapshot.
    void activationFailed() override;
    // The core restarts at the start of the combination (edited) or of the current pattern
    // (updated).
    void combinationEdited() override;
    void combinationUpdated() override;
    // The core sends a change-parameter message of the bool value.
    void requestParameterChange(std::int32_t aParameterId, bool aValue) override;
    // Queued by the core for its publication.
    void parameterChanged(PARI::ParameterConstPtr aParameter) override;
    // The core applies the stretch factor to the snapshot; answers true.
    bool scalePattern(std::int32_t aPattern, double aFactor) override;
    // The core analyses the combination's length control.
    void combinationProcessed() override;
    // The core asks for a recalculation of the maximum coordinate differences (non-zero: set).
    void combinationSelected(std::int32_t aFlag) override;

private:
    ISewingController* myController;
};

} // namespace SWC
