/*
 * Gives the tests control over the two inputs the code under them can't get from its arguments.
 * Through EditorUserCB a test fills public fields beforehand and the callbacks answer from them,
 * while the remaining notifications do nothing. Parameters take a separate path: publishParameter
 * delivers a message to an empty receiver list, so only the effect of the delivery itself is left.
 */
#pragma once
// Shared by the tests of the combination editors and the ".exp" export: a user callback that
// hands out stitch data and a move threshold, and parameters published as their last delivered
// value.
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace usptest {

class EditorUserCB : public USPI::IUniversalSewingProcessorUserCB {
public:
    void spareNotification(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void spareEvent() override {}
    void combinationCleared() override {}
    void combinationActivated() override {}
    void patternsChanged() override {}
    MSBI::CSewCombinationStitches* getCombinationStitches(bool forExport) override
    {
        // Holds the latest request only: another call overwrites the flag, so a test has to look
        // at it before the next request.
        askedForExport = forExport;
        // Ownership stays with the field. The raw pointer is good only while stitches holds the
        // object, and it is null while the test has set none.
        return stitches.get();
    }
    bool getSpareValue(std::int32_t& value) override
    {
        // An unset threshold leaves the caller's value untouched and answers false. A threshold of
        // 0 is something else: it answers true and writes 0.
        if (!threshold) {
            return false;
        }
        value = *threshold;
        return true;
    }
    bool getElongationDelay(std::int32_t&) override { return false; }
    bool querySpareState() override { return false; }
    bool usesConnectingStitches() override { return true; }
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

    MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches;
    std::optional<std::int32_t> threshold;
    bool askedForExport = false;
};

// Makes the parameter the last delivered value of its id, as a parameter-changed message does.
inline void publishParameter(std::uint16_t id, const PARI::VariantPtr& value)
{
    PARI::CMsgPARParameterChanged message(PARI::ParameterConstPtr(new PARI::CParameter(id, value)));
    // With nobody in the list no receiver runs, so the tests need no listener to make a value
    // current.
    MSGI::IMsgReceiverList nobody;
    message.deliver(nobody, 0);
}

} // namespace usptest
