/*
 * Defines the calls through which a caller drives the adaptor without knowing its class. Results
 * come back mostly through reference arguments, some with a bool beside them. Places in the
 * combination are given as pattern, segment and action numbers, all plain 32-bit integers like the
 * parameter ids, so the compiler does not notice arguments in the wrong order.
 */
#pragma once
// The processor adaptor as the facade and the sewing side reach it: most operations pass straight
// through to the processor, the others read the element tree of the processor's combination.
// Thread: the sewing controller's. The slot order is fixed.
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <string>

namespace MSBI {
// Used below only through a pointer, as is the observer class, so a forward declaration is enough
// and includers do not need the full headers.
class CSewCombinationStitches;
}
namespace USPI {
class IUniversalSewingProcessorParameterObserver;
}

namespace USP {

class IUspProcessor {
public:
    using Observer = USPI::IUniversalSewingProcessorParameterObserver;

    // Virtual, so that a delete through this interface runs the implementing class's destructor.
    // After destroyInstance() a pointer to the adaptor that someone still holds is dangling.
    virtual ~IUspProcessor() = default;

    // The processor keeps an observer once even when it is added again, so a single remove undoes
    // repeated adds.
    virtual bool addControlInputObserver(Observer* observer) = 0;
    virtual bool addStateOutputObserver(Observer* observer) = 0;
    // Deletes the process-wide adaptor (this object).
    virtual void destroyInstance() = 0;
    // The processor searches the element, its ancestors and then the machine for this form, but
    // only the one element for the form with a position. An input that only the machine has is
    // therefore found here and comes back null there.
    virtual void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) = 0;
    virtual void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                 std::int32_t segment, std::int32_t action) = 0;
    // One line naming the combination and the pattern, segment and action at the position.
    virtual void describePosition(std::string& text, std::int32_t pattern, std::int32_t segment,
                                  std::int32_t action) = 0;
    virtual void getMaxSpeed(std::int32_t& speed, std::int32_t& speedCopy, std::int32_t ignored) = 0;
    virtual bool getCombinationTitle(std::string& title) = 0;
    virtual void getCurrentPatternTitle(std::string& title) = 0;
    virtual void getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) = 0;
    // The processor's own version returns false and leaves the argument untouched without a
    // current segment. This one returns nothing, so the caller should give extentY a value
    // beforehand.
    virtual void getCurrentScaledExtendY(double& extentY) = 0;
    virtual void getCurrentSegmentTitle(std::string& title) = 0;
    // The pattern number is taken by reference here and in findSequenceEnd and may be overwritten;
    // keep a copy if the starting number is still needed.
    virtual bool findSequenceStart(std::int32_t& pattern) = 0;
    virtual bool findSequenceEnd(std::int32_t& pattern) = 0;
    virtual void getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) = 0;
    // Despite its name it takes its eight floats by non-const reference, so the caller must supply
    // float variables; a double variable or a literal does not bind.
    virtual bool setMaxDifferenceCoords(float& xDifference, float& xLow, float& xHigh, std::int32_t, std::int32_t,
                                        std::int32_t, std::int32_t, float& ffxLow, float& ffxHigh, float& yDifference,
                                        float& yLow, float& yHigh) = 0;
    virtual void getElementCounts(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions) = 0;
    virtual bool getCommonPresserFootRecommendation(std::string& text) = 0;
    // The id comes last here but before the position in getControlInput: for pattern 2, segment 0,
    // action 5 the calls are getPropertyAt(2, 0, 5, id) and getControlInput(out, id, 2, 0, 5).
    virtual PARI::ParameterConstPtr getPropertyAt(std::int32_t pattern, std::int32_t segment, std::int32_t action,
                                                  std::int32_t parameterId) = 0;
    virtual bool reservedQuery(std::int32_t& first, std::int32_t& second, std::int32_t& third) = 0;
    virtual void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId) = 0;
    virtual void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                std::int32_t segment, std::int32_t action) = 0;
    // An adaptor that does not answer it reports no index: false, and the argument untouched.
    virtual bool getLastPatternIndex(std::int32_t&) { return false; }
    virtual bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment,
                                         MSBI::CSewCombinationStitches* stitches, const PARI::ParameterConstPtr& ranges,
                                         bool* inRange, std::int32_t, std::int32_t) = 0;
    virtual bool hasPatternFunctionSwitch(std::int32_t pattern) = 0;
    virtual bool isRotated(bool currentPatternOnly) = 0;
    virtual bool isAtFirstStitch() = 0;
    virtual void getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) = 0;
    virtual bool isProcessed() = 0;
    virtual bool isSidewayMotionRequired() = 0;
    virtual bool isSkipOrRotationRequired() = 0;
    virtual bool process(bool force) = 0;
    virtual bool removeControlInputObserver(Observer* observer) = 0;
    virtual bool removeStateOutputObserver(Observer* observer) = 0;
    virtual void reset() = 0;
    virtual bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) = 0;
    virtual bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool update,
                                     bool force) = 0;
    virtual bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                     std::int32_t segment, std::int32_t action, bool notify, bool update,
                                     bool force) = 0;
    // In the processor, layer 0 writes DEFAULT and any other number TEMP, so 1 means TEMP here
    // although it means USER in the processor's clearParameterLayer. Since bool and integer
    // convert into each other, a layer passed in a flag's place still compiles.
    virtual bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force,
                                     std::int32_t layer) = 0;
    virtual bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                     std::int32_t segment, std::int32_t action, bool notify, bool update, bool force,
                                     std::int32_t layer) = 0;
    virtual void setPatternBreakEnabled(bool enabled) = 0;
    virtual void reinitialize(bool observeTemporaryBreaks) = 0;
    // Addresses a whole segment, without an action number, and returns nothing, so the caller gets
    // no word on whether the position existed.
    virtual void applyLengthControlAt(std::int32_t pattern, std::int32_t segment) = 0;
};

} // namespace USP
