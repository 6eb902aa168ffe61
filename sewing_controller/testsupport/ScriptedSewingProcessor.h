/*
 * Reads are answered from two maps and a set of public fields the test fills beforehand, and
 * actions are appended to public vectors the test compares afterwards. The maps are filled through
 * setControlLink and setStateOutput and read back through one shared lookup, find, so both follow
 * the same address rules. The two sides are not connected: a recorded write, rewind or selection
 * leaves the maps and positions as they were, so the code under test keeps seeing the scripted
 * state until the test changes it. The exception is single mode, which enterSingleMode and
 * enterCombiMode really switch. Because the records sit in separate vectors, the order of a write
 * relative to a logged call cannot be recovered.
 */
#pragma once
// For tests: a stitch-pattern processor that answers from a script. The test gives it control links
// and state outputs, per element or combination-wide, the current position, the element counts,
// whether a combination is there and the text of an element's description; it records every
// setControlLinkValue and setControlLinkRange (with the parameter, the address and the flags) and
// every rewind, and accepts or refuses the writes as the test says. The operations the controller
// core drives (processing, observers, settings, single mode, export) are logged by name in calls
// ("restartProcessing", "setMachineRunning 1", "selectElement 2 -1 -1"). A pattern has length control
// when the script gives it one of the four length-control switches. Every other operation does
// nothing and answers false, 0 or null; getMaxSpeed and setCommandCreatorOption answer what the
// test set, and applyCommandMode is logged. Use it on one thread.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace swctest {

// A parameter of the id whose value (DEFAULT layer) and limits are the floats given, converted to
// the id's dictionary type.
inline PARI::ParameterPtr makeParameter(std::uint16_t id, float value, float min, float max)
{
    // The constructor takes the value first, then the minimum, then the maximum. All three are
    // floats here, so swapping two of them would compile without a warning. Each object made with
    // new goes straight into its smart pointer.
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                   PARI::VariantPtr(new PARI::CVariant(min)),
                                                   PARI::VariantPtr(new PARI::CVariant(max))));
}

// The records grow for as long as the object lives, and takeCalls empties only calls. A test that
// checks one object in several steps has to clear writes, rewinds, handedCommands, boundaryHints
// and tieUpTypes itself, or compare from the size it saw last.
class ScriptedSewingProcessor : public USPI::IUniversalSewingProcessor {
public:
    using DualLayeredCommandPtr = USPI::DualLayeredCommandPtr;

    // Parameters by (id, pattern, segment, action); -1, -1, -1 is the combination level.
    using ElementKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
    using ParameterTable = std::map<ElementKey, PARI::ParameterConstPtr>;

    // One recorded write.
    struct Write {
        // Tells which of the two setters made the entry: setControlLinkRange gives eRange,
        // setControlLinkValue gives eValue.
        enum EKind { eRange, eValue };
        EKind kind;
        // The pointer as the caller passed it. Recording does not look into it, so a null
        // parameter is kept too and a test should check for that before reading it.
        PARI::ParameterConstPtr parameter;
        // Copied out of the caller's address, so it stays valid after the call returns. It is
        // default-constructed when the caller passed null; look at hasAddress before reading it.
        USPI::SElementAddress address;
        // Separates a null address from a given one that happens to equal the default-constructed
        // address.
        bool hasAddress;
        // In the order notify, update, force, the same for both kinds.
        std::array<bool, 3> flags;
        std::int32_t layer; // -1 for a range
    };

    // The indices are stored exactly as given. For a parameter with id 61, setControlLink(p, 2)
    // fills the key {61, 2, -1, -1}; getControlInput(61, 2, -1, -1) finds it, while
    // getControlInput(61, 2, 0, 0) answers null, because a lookup does not fall back to a higher
    // level.
    void setControlLink(const PARI::ParameterConstPtr& parameter, std::int32_t pattern = -1, std::int32_t segment = -1,
                        std::int32_t action = -1)
    {
        // The id is read from the parameter, so it must not be null. A second parameter with the
        // same id and address replaces the first.
        controlLinks[{parameter->getId(), pattern, segment, action}] = parameter;
    }
    // Works like setControlLink on a table of its own, so one id can have a different answer as
    // control link and as state output.
    void setStateOutput(const PARI::ParameterConstPtr& parameter, std::int32_t pattern = -1, std::int32_t segment = -1,
                        std::int32_t action = -1)
    {
        stateOutputs[{parameter->getId(), pattern, segment, action}] = parameter;
    }

    // Open to the test so that it can take an answer back by erasing the key. hasLengthControl
    // looks at the keys alone, so setting an entry to null would not withdraw a switch.
    ParameterTable controlLinks;
    ParameterTable stateOutputs;
    // Pattern, segment and action of the current position.
    std::array<std::int32_t, 3> position = {-1, -1, -1};
    // Patterns of the combination, segments of the current pattern, actions of the current segment.
    std::array<std::int32_t, 3> counts = {-1, -1, -1};
    // Drives two answers: isCombinationEmpty returns its opposite, and getMaxDifferenceCoords
    // fills in its values only while it is true.
    bool hasCombination = true;
    // Set by enterSingleMode, cleared by enterCombiMode.
    bool singleMode = false;
    // The start of every element description; the indices asked follow it.
    std::string elementText = "element";
    // The answer of the writes.
    bool acceptWrites = true;

    // Answers of the core's questions.
    std::array<std::int32_t, 3> selectedPosition = {-1, -1, -1};
    // This flag and the three below are handed back unchanged by their questions; no method here
    // modifies them. Only the question behind postProcessAnswer is logged as well.
    bool startInhibited = false;
    bool postProcessAnswer = false;
    bool needleBarClutchRequired = false;
    bool sidewayMotionRequired = false;
    // getMaxDifferenceCoords: the answer and the values it fills (X stroke, X low, X high, FFX low,
    // FFX high, Y difference, Y low, Y high).
    bool maxDifferenceAnswer = false;
    std::array<float, 8> maxDifference = {};

    // getMaxSpeed's speed and setCommandCreatorOption's extent; a negative one leaves the caller's.
    std::int32_t combinationSpeed = -1;
    // Zero counts as an answer and is written to the caller; the default of -1.0 leaves the
    // caller's extent alone.
    double scaledExtentY = -1.0;

    // Holds refused writes too, since acceptWrites changes only what the setters return.
    std::vector<Write> writes;
    // Pattern, segment and action of each rewind call, in order. These calls do not show up in
    // calls.
    std::vector<std::array<std::int32_t, 3>> rewinds;
    // One line per logged operation: the name, then its numbers separated by spaces. Operations
    // that are only stubbed leave no line, so a missing name does not by itself prove that the
    // core did not call them.
    std::vector<std::string> calls;

    std::vector<std::string> takeCalls()
    {
        // Swapping with an empty vector hands the lines over without copying them and leaves calls
        // empty, so the next take returns only what happened since this one.
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    bool checkCommandList() override { return false; }
    bool getAuxiliaryGeneratorOffsets(double&, double&) override { return false; }
    void prepareCommandListOnRequest() override {}
    // Only logged: the scripted control links stay in place whatever layer is cleared.
    void clearParameterLayer(std::int32_t layer, std::int32_t scope) override
    {
        log("clearParameterLayer", layer, scope);
    }
    void clearParameterSingleSetting(std::int32_t, std::int32_t) override {}
    bool applyConnectingStitches(PARI::ParameterConstPtr) override { return false; }
    void enterCombiMode() override
    {
        // The switch takes effect at once, so isSingleMode already gives the new answer on the
        // next call. Entering a mode that is already active is logged again.
        singleMode = false;
        log("enterCombiMode");
    }
    void enterSingleMode() override
    {
        singleMode = true;
        log("enterSingleMode");
    }
    bool isSingleMode() override { return singleMode; }
    DualLayeredCommandPtr testSwapCommandCoordinates(DualLayeredCommandPtr&) override { return {}; }
    DualLayeredCommandPtr testPresetCommandA(DualLayeredCommandPtr&) override { return {}; }
    DualLayeredCommandPtr testPresetCommandB(DualLayeredCommandPtr&) override { return {}; }
    DualLayeredCommandPtr testPresetCommandC(DualLayeredCommandPtr&) override { return {}; }
    PARI::ParameterConstPtr getControlInput(std::int32_t parameterId, std::int32_t pattern, std::int32_t segment,
                                            std::int32_t action) override
    {
        return find(controlLinks, parameterId, pattern, segment, action);
    }
    void getElementTitles(std::string& text, std::int32_t pattern, std::int32_t segment, std::int32_t action) override
    {
        // Replaces the caller's text. With the default elementText and the indices 2, -1, -1 the
        // result is "element P: 2 S: -1 A: -1"; negative indices are printed as they are.
        text = elementText + " P: " + std::to_string(pattern) + " S: " + std::to_string(segment) +
               " A: " + std::to_string(action);
    }
    std::uint16_t getCombinationId() override { return 0; }
    void getMaxSpeed(std::int32_t& speed, std::int32_t&, std::int32_t) override
    {
        // A speed of 0 is written through, a negative one is not. The second reference is never
        // filled, so the caller's own starting value stands there in either case.
        if (combinationSpeed >= 0) {
            speed = combinationSpeed;
        }
    }
    bool getCombinationTitle(std::string&) override { return false; }
    void getCurrentPatternTitle(std::string&) override {}
    void getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override
    {
        // Comes from the position field alone. Neither rewind nor selectElement moves it; a test
        // that needs the position to follow has to set it.
        pattern = position[0];
        segment = position[1];
        action = position[2];
    }
    void setCommandCreatorOption(double& extentY) override
    {
        if (scaledExtentY >= 0.0) {
            extentY = scaledExtentY;
        }
    }
    void getCurrentSegmentTitle(std::string&) override {}
    PARI::ParameterConstPtr getParameter(std::int32_t) override { return {}; }
    bool getMaxDifferenceCoords(float& xDifference, float& xLow, float& xHigh, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, float& ffxLow, float& ffxHigh, float& yDifference, float& yLow,
                                float& yHigh) override
    {
        // Without a combination the caller's eight values stay untouched, but maxDifferenceAnswer
        // is still returned. With hasCombination false and the answer true, the caller is told yes
        // and keeps whatever it had before.
        if (hasCombination) {
            xDifference = maxDifference[0];
            xLow = maxDifference[1];
            xHigh = maxDifference[2];
            ffxLow = maxDifference[3];
            ffxHigh = maxDifference[4];
            yDifference = maxDifference[5];
            yLow = maxDifference[6];
            yHigh = maxDifference[7];
        }
        return maxDifferenceAnswer;
    }
    DualLayeredCommandPtr getNewUspDualLayeredCommand(std::int32_t, double, double, double, double) override
    {
        return {};
    }
    DualLayeredCommandPtr getNextUspDualLayeredCommand(const DualLayeredCommandPtr&) override { return {}; }
    void getNeighbourInfo(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions) override
    {
        // Taken from counts as set by the test, not worked out from the scripted parameters. Until
        // a test sets them the core reads -1 for all three.
        patterns = counts[0];
        segments = counts[1];
        actions = counts[2];
    }
    void findPatternsOfType(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    bool getCombinationInfo(std::string&) override { return false; }
    PARI::ParameterConstPtr getElementAt(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return {}; }
    PARI::ParameterConstPtr getStateOutput(std::int32_t parameterId, std::int32_t pattern, std::int32_t segment,
                                           std::int32_t action) override
    {
        return find(stateOutputs, parameterId, pattern, segment, action);
    }
    void getBoundaryCommands(DualLayeredCommandPtr&, DualLayeredCommandPtr&, bool, const DualLayeredCommandPtr&,
                             std::int32_t positionHint) override
    {
        // Both command references are left as the caller had them. The request is found only in
        // boundaryHints, not in calls.
        boundaryHints.push_back(positionHint);
    }
    bool getVisualStitchSnapshot(std::int32_t, std::int32_t, MSBI::CSewCombinationStitches*,
                                 const PARI::ParameterConstPtr&, bool*, std::int32_t, std::int32_t) override
    {
        return false;
    }
    void applyCommandMode(std::int32_t parameterId) override { log("applyCommandMode", parameterId); }
    bool getPatternFlags(std::int32_t) override { return false; }
    bool checkOrientationAngle(bool) override { return false; }
    void loadUtilityStitches(const PARI::ParameterConstPtr&) override {}
    void resetCommandList() override {}
    bool releaseCommandIterator() override { return false; }
    bool isCombinationEmpty() override { return !hasCombination; }
    void isElementValid(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    std::int32_t restartCommandList() override { return 0; }
    bool isProcessed() override { return false; }
    bool isSidewayMotionRequired() override { return sidewayMotionRequired; }
    bool isSkipOrRotationRequired() override { return false; }
    // The reader is logged by its object id, -1 for none.
    void loadAndInsertPattern(const USPI::CatalogReaderPtr& stitch, std::int32_t index) override
    {
        // For a reader with object id 7 and index 2 the line is "loadAndInsertPattern 7 2"; a null
        // reader gives "loadAndInsertPattern -1 2".
        log("loadAndInsertPattern", readerId(stitch), index);
    }
    void insertCombinationElement(const USPI::CatalogReaderPtr&, std::int32_t) override {}
    // Succeeds for a null reader as well, and the line does not tell which reader was given.
    bool loadStitchData(const USPI::CatalogReaderPtr&) override
    {
        log("loadStitchData");
        return true;
    }
    void moveCommandCursor(std::int32_t, bool) override {}
    void loadSecuringStitchData() override {}
    void overrideSecuringStitchDataForFunctionChain() override {}
    void loadSecuringStitch() override {}
    bool reapplyElongation() override { return false; }
    bool process(bool) override { return false; }
    bool refreshCommandList() override { return false; }
    // The observer is not kept, so no write or mode change ever calls it back. A test that wants a
    // notification has to call the observer itself. The same holds for the state-output observer
    // and the user callback.
    void registerControlInputObserver(USPI::IUniversalSewingProcessorParameterObserver*) override
    {
        log("registerControlInputObserver");
    }
    void registerStateOutputObserver(USPI::IUniversalSewingProcessorParameterObserver*) override
    {
        log("registerStateOutputObserver");
    }
    void registerUserCB(USPI::IUniversalSewingProcessorUserCB*) override { log("registerUserCB"); }
    void overrideSecuringCommands(const DualLayeredCommandPtr&, const DualLayeredCommandPtr&) override {}
    void reserveCommands(std::int32_t, std::int32_t) override {}
    void reloadSecuringCommands(const DualLayeredCommandPtr&) override {}
    void insertUspDualLayeredCommand(std::int32_t, DualLayeredCommandPtr) override {}
    void resetCombination() override {}
    // Neither counts nor hasCombination changes, so removing the last pattern does not make the
    // combination look empty unless the test says so.
    void removePatternFromCombination(std::int32_t index) override { log("removePatternFromCombination", index); }
    void reset() override {}
    void restoreSettings(std::int32_t) override {}
    bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) override
    {
        // Any target is accepted, even one outside counts, and the answer is true regardless of
        // acceptWrites.
        rewinds.push_back({pattern, segment, action});
        return true;
    }
    void saveCombination() override { log("saveCombination"); }
    void saveCombinationAs(const USPI::CatalogWriterPtr&) override {}
    void saveExpFile(bool dedicated) override { log("saveExpFile", dedicated); }
    void savePatternSettings() override {}
    void saveSettings() override { log("saveSettings"); }
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, const USPI::SElementAddress* where, bool notify,
                             bool update, bool force) override
    {
        // A null address is replaced by a default one before it is stored, because the entry holds
        // the address by value. The layer is fixed at -1, as this call has none.
        writes.push_back({Write::eRange,
                          parameter,
                          where != nullptr ? *where : USPI::SElementAddress(),
                          where != nullptr,
                          {notify, update, force},
                          -1});
        return acceptWrites;
    }
    // The new value does not reach controlLinks. After an accepted write getControlInput still
    // answers with the scripted parameter, so a test of read-after-write has to call
    // setControlLink in between.
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, const USPI::SElementAddress* where, bool notify,
                             bool update, bool force, std::int32_t layer) override
    {
        writes.push_back({Write::eValue,
                          parameter,
                          where != nullptr ? *where : USPI::SElementAddress(),
                          where != nullptr,
                          {notify, update, force},
                          layer});
        return acceptWrites;
    }
    void setProcessorSetting(bool) override {}
    void setCommandTarget(std::int32_t) override {}
    // The flag is left out of the line: both restartProcessing(true) and restartProcessing(false)
    // give "restartProcessing".
    void restartProcessing(bool) override { log("restartProcessing"); }
    void refreshDisplay() override {}
    void setupLengthControl(std::int32_t, std::int32_t) override {}
    void leaveRecordedSegment(std::int32_t pattern, std::int32_t segment) override
    {
        log("leaveRecordedSegment", pattern, segment);
    }
    bool putUspDualLayeredCommand(DualLayeredCommandPtr) override { return false; }
    void storeCombination() override {}
    void unregisterControlInputObserver(USPI::IUniversalSewingProcessorParameterObserver*) override
    {
        log("unregisterControlInputObserver");
    }
    void unregisterStateOutputObserver(USPI::IUniversalSewingProcessorParameterObserver*) override
    {
        log("unregisterStateOutputObserver");
    }
    void unregisterUserCB(USPI::IUniversalSewingProcessorUserCB*) override { log("unregisterUserCB"); }
    void setGeneratorOption(float) override {}
    bool restoreCommandGenerator() override { return false; }
    void saveCommandGenerator(bool) override {}
    void useSecondAuxiliaryGenerator() override {}
    void useFirstAuxiliaryGenerator(DualLayeredCommandPtr) override {}
    void getSelectedPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override
    {
        // Kept apart from position, so a test can let the selected and the current element differ.
        // A selectElement call is logged but does not change it.
        pattern = selectedPosition[0];
        segment = selectedPosition[1];
        action = selectedPosition[2];
    }
    bool isStartInhibited() override { return startInhibited; }
    bool postProcess() override
    {
        log("postProcess");
        return postProcessAnswer;
    }
    void changeParameter(const PARI::ParameterConstPtr& parameter) override
    {
        // A null parameter is allowed and logged as "changeParameter -1"; otherwise the line
        // carries the id, not the value.
        log("changeParameter", parameter.isNull() ? -1 : parameter->getId());
    }
    void loadCombinationAndReplacePattern(const USPI::CatalogReaderPtr& stitch, std::int32_t index) override
    {
        log("loadCombinationAndReplacePattern", readerId(stitch), index);
    }
    void rewindToStart() override { log("rewindToStart"); }
    void commitStitchSettings() override { log("commitStitchSettings"); }
    void notifySewingAfterEmbroidery() override { log("notifySewingAfterEmbroidery"); }
    void selectElement(std::int32_t pattern, std::int32_t segment, std::int32_t action) override
    {
        log("selectElement", pattern, segment, action);
    }
    void abortProcessing() override { log("abortProcessing"); }
    void setMachineRunning(bool running) override { log("setMachineRunning", running); }
    void prepareZRLProcessing() override { log("prepareZRLProcessing"); }
    void prepareRegularProcessing() override { log("prepareRegularProcessing"); }
    void prepareAlternativeProcessing() override { log("prepareAlternativeProcessing"); }
    void setWantFadeAndBreak(bool want) override { log("setWantFadeAndBreak", want); }
    void updatePatternOrientation(std::int32_t orientation) override { log("updatePatternOrientation", orientation); }
    void setPatternChanged(std::int32_t pattern, bool keep) override { log("setPatternChanged", pattern, keep); }
    bool isNeedleBarClutchRequired() override { return needleBarClutchRequired; }
    // The coordinate distributor's hand-overs, logged by name with their numbers; the commands
    // they carry go to handedCommands in order (null ones too), the tie-up type to tieUpTypes.
    void notifyBehaviour() override { log("notifyBehaviour"); }
    void signal() override { log("signal"); }
    void updateState() override { log("updateState"); }
    void updateValue(bool keep) override { log("updateValue", keep); }
    void notifyCommand(const PARI::ParameterConstPtr& tieUpType) override
    {
        log("notifyCommand");
        // Each call adds one line to calls and one entry here, so the nth "notifyCommand" line
        // belongs to the nth tie-up type, as long as both were emptied together.
        tieUpTypes.push_back(tieUpType);
    }
    void releaseDedicatedTieUpStitches(std::int32_t count, DualLayeredCommandPtr pending) override
    {
        log("releaseDedicatedTieUpStitches", count);
        // The count goes into the logged line and the command into handedCommands, so a full check
        // of this call reads both.
        handedCommands.push_back(pending);
    }
    void reprocessCommand(const DualLayeredCommandPtr& current) override
    {
        log("reprocessCommand");
        handedCommands.push_back(current);
    }
    void processDualLayeredCommand(const DualLayeredCommandPtr& current, const DualLayeredCommandPtr& second) override
    {
        log("processDualLayeredCommand");
        // Two entries for one call. If reprocessCommand follows on a fresh object, handedCommands
        // holds current at 0, second at 1 and the reprocessed command at 2; tests that index it
        // must count two for this call.
        handedCommands.push_back(current);
        handedCommands.push_back(second);
    }
    void processNextCommand(const DualLayeredCommandPtr& current, DualLayeredCommandPtr& working) override
    {
        log("processNextCommand");
        handedCommands.push_back(current);
        // Records working as it was on entry. The reference is not written, so the caller goes on
        // with the same command.
        handedCommands.push_back(working);
    }
    void restartSegment(std::int32_t segment, bool prepare) override { log("restartSegment", segment, prepare); }
    void setBackSteppingHistorySize(std::uint16_t size) override { log("setBackSteppingHistorySize", size); }
    // Whether the script gives the pattern (at pattern level) one of the four length-control
    // switches SEW_MANUAL_IS_ACTIVE, SEW_LMS_IS_ACTIVE, SEW_STITCH_COUNTER_IS_ACTIVE and
    // SEW_MM_COUNTER_IS_ACTIVE.
    bool hasLengthControl(std::int32_t pattern) override
    {
        // Only the presence of a key counts, not the parameter's value: a switch scripted with the
        // value 0 still gives true. The key must be at pattern level, so one set for a segment of
        // the pattern is ignored. This search bypasses find, so a pattern of -1 asks the
        // combination level but -2 matches nothing scripted there.
        for (std::int32_t id : {61, 122, 123, 314}) {
            if (controlLinks.count({id, pattern, -1, -1}) != 0) {
                return true;
            }
        }
        return false;
    }

    // Filled by releaseDedicatedTieUpStitches, reprocessCommand, processDualLayeredCommand and
    // processNextCommand. The first two add one entry per call, the other two add two.
    std::vector<DualLayeredCommandPtr> handedCommands;
    // The position hint of each command-pair request, in order.
    std::vector<std::int32_t> boundaryHints;
    std::vector<PARI::ParameterConstPtr> tieUpTypes;

private:
    // Checks for null before asking for the id, so the loading calls can be logged without a
    // reader.
    static std::int32_t readerId(const USPI::CatalogReaderPtr& reader)
    {
        return reader.isNull() ? -1 : reader->getObjectId();
    }
    // Takes any number of arguments, including none, which leaves the bare name. Each is cast to a
    // 32-bit integer first, so a bool prints as 0 or 1: log("setPatternChanged", 3, true) gives
    // "setPatternChanged 3 1". A fractional number would lose its fraction, so keep such values
    // out of it.
    template <class... Args>
    void log(const char* name, Args... args)
    {
        std::string line = name;
        ((line += ' ', line += std::to_string(static_cast<std::int32_t>(args))), ...);
        calls.push_back(line);
    }
    // Only all three indices negative ask the combination level, as the real processor does.
    static PARI::ParameterConstPtr find(const ParameterTable& table, std::int32_t id, std::int32_t pattern,
                                        std::int32_t segment, std::int32_t action)
    {
        // An address of -2, -1, -5 therefore reads the entry stored under -1, -1, -1. With one
        // index at 0 or above nothing is adjusted: 2, -1, -1 stays the pattern level of pattern 2,
        // and 2, -3, -1 finds only an entry stored with that same -3.
        if (pattern < 0 && segment < 0 && action < 0) {
            pattern = segment = action = -1;
        }
        // Exact match on all four parts. A miss gives a null pointer, which is how the core sees a
        // parameter the script does not provide.
        const auto found = table.find({id, pattern, segment, action});
        return found != table.end() ? found->second : PARI::ParameterConstPtr();
    }
};

} // namespace swctest
