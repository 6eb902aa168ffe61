#pragma once
// The sewing controller's user callback of the stitch-pattern processor: the processor reports
// combination changes through it and asks the controller's settings.
// FIXME: the reactions to the processor's reports come with the processor callbacks' own issue;
// until then the reports are taken without effect and the two settings are answered.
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
    void distributorEventA() override {}
    void distributorEventB() override {}
    void distributorEventC() override {}
    void prepareForNewCombination() override {}
    void prepareForElongation() override {}
    void combinationChanged() override {}
    void combinationReady() override {}
    void patternChanged(std::int32_t) override {}
    void selectPattern(std::int32_t, bool) override {}
    void activationFailed() override {}
    void combinationEdited() override {}
    void combinationUpdated() override {}
    void requestParameterChange(std::int32_t, bool) override {}
    void parameterChanged(PARI::ParameterConstPtr) override {}
    bool scalePattern(std::int32_t, double) override { return false; }
    void combinationProcessed() override {}
    void combinationSelected(std::int32_t) override {}

private:
    ISewingController* myController;
};

} // namespace SWC
