#pragma once
// The callback of the processor's user, the sewing controller: the processor tells it each step of
// loading, editing and activating a combination and relays the command supplier's events. Called
// synchronously on the sewing controller's thread, from inside the facade operation that caused
// the event, and only while one is registered (the processor tests for null before every call).
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace MSBI {
class CSewCombinationStitches;
}

namespace USPI {

class IUniversalSewingProcessorUserCB {
public:
    virtual ~IUniversalSewingProcessorUserCB() = default;

    // Never sent by the processor.
    virtual void spareNotification(std::int32_t, std::int32_t, std::int32_t, std::int32_t) = 0;
    // Never sent by the processor.
    virtual void spareEvent() = 0;
    virtual void combinationCleared() = 0;
    virtual void combinationActivated() = 0;
    virtual void patternsChanged() = 0;
    // The stitch data of the combination for the ".exp" export; null when there is none.
    virtual MSBI::CSewCombinationStitches* getCombinationStitches(bool forExport) = 0;
    // The drag-move threshold times 1000 (the sewing controller's default is 10000); false leaves
    // the value. Never asked by the processor.
    virtual bool getSpareValue(std::int32_t& threshold) = 0;
    // The delay of a delayed elongation in milliseconds (100 unless the user changes it).
    virtual bool getElongationDelay(std::int32_t& milliseconds) = 0;
    // Never asked by the processor.
    virtual bool querySpareState() = 0;
    // Whether a missing connecting stitch matters.
    virtual bool usesConnectingStitches() = 0;
    // False makes the activation of a combination fail.
    virtual bool initCombination() = 0;
    // The three events of the command supplier's coordinate distributor.
    virtual void distributorEventA() = 0;
    virtual void distributorEventB() = 0;
    virtual void distributorEventC() = 0;
    virtual void prepareForNewCombination() = 0;
    virtual void prepareForElongation() = 0;
    virtual void combinationChanged() = 0;
    virtual void combinationReady() = 0;
    virtual void patternChanged(std::int32_t pattern) = 0;
    virtual void selectPattern(std::int32_t pattern, bool select) = 0;
    virtual void activationFailed() = 0;
    virtual void combinationEdited() = 0;
    virtual void combinationUpdated() = 0;
    // The user sends a request to change the parameter to the value.
    virtual void requestParameterChange(std::int32_t parameterId, bool value) = 0;
    virtual void parameterChanged(PARI::ParameterConstPtr parameter) = 0;
    virtual bool scalePattern(std::int32_t pattern, double ratio) = 0;
    virtual void combinationProcessed() = 0;
    virtual void combinationSelected(std::int32_t selection) = 0;
};

} // namespace USPI
