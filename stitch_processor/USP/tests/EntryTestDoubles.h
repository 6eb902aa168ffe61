#pragma once
// Doubles of the processor facade's components and of its user, shared by the entry's tests: each
// notes the operations called on it by name, in order, so that a test sees which component
// operation a facade operation reached and with which arguments.
#include "stitch_processor/USP/commands/IUspCommandSupplier.h"
#include "stitch_processor/USP/processor/IUspProcessor.h"
#include "stitch_processor/USP/supply/IUspStitchManager.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorParameterObserver.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <string>
#include <utility>
#include <vector>

namespace entrytest {

// The operations called, in order.
class CallLog {
public:
    void note(std::string call) { m_calls.push_back(std::move(call)); }
    std::vector<std::string> take() { return std::exchange(m_calls, {}); }

private:
    std::vector<std::string> m_calls;
};

inline std::string withPosition(const char* name, std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    return std::string(name) + "(" + std::to_string(pattern) + "," + std::to_string(segment) + "," +
           std::to_string(action) + ")";
}

class RecordingSupplier : public USP::IUspCommandSupplier {
public:
    explicit RecordingSupplier(CallLog& log) : m_log(log) {}

    // What getNextUspDualLayeredCommand answers.
    USPI::DualLayeredCommandPtr next;

    bool notifyIfNotRegularSewing() override { return note("notifyIfNotRegularSewing"); }
    bool takeTieUpCorrection(double&, double&) override { return note("takeTieUpCorrection"); }
    void prepareIfHistoryEmpty() override { note("prepareIfHistoryEmpty"); }
    USPI::DualLayeredCommandPtr getNextUspDualLayeredCommand(const USPI::DualLayeredCommandPtr&) override
    {
        note("getNextUspDualLayeredCommand");
        return next;
    }
    void getUpdatedCommands(USPI::DualLayeredCommandPtr&, USPI::DualLayeredCommandPtr&, bool,
                            const USPI::DualLayeredCommandPtr&, std::int32_t) override
    {
        note("getUpdatedCommands");
    }
    void setBackStepping(std::int32_t) override { note("setBackStepping"); }
    void setTieUpStitchesType(const PARI::ParameterConstPtr&) override { note("setTieUpStitchesType"); }
    void clearHistory() override { note("clearHistory"); }
    std::int32_t getNumberOfMoves() override { return note("getNumberOfMoves") ? 7 : 0; }
    void restartSewing(std::int32_t, bool) override { note("restartSewing"); }
    bool prepareAtCurrentPosition() override { return note("prepareAtCurrentPosition"); }
    void insertSecuringStitchesOnDemand(const USPI::DualLayeredCommandPtr&, const USPI::DualLayeredCommandPtr&) override
    {
        note("insertSecuringStitchesOnDemand");
    }
    void reserveCommands(std::int32_t, std::int32_t) override { note("reserveCommands"); }
    void insertSecuringStitchesOnThreadCutter(const USPI::DualLayeredCommandPtr&) override
    {
        note("insertSecuringStitchesOnThreadCutter");
    }
    void startTieUp(std::int32_t, USPI::DualLayeredCommandPtr) override { note("startTieUp"); }
    void setMaxHistorySize(std::int32_t) override { note("setMaxHistorySize"); }
    bool setPendingCommand(USPI::DualLayeredCommandPtr) override { return note("setPendingCommand"); }
    void addAccumulatedLength(float) override { note("addAccumulatedLength"); }
    bool restoreSavedGenerator() override { return note("restoreSavedGenerator"); }
    void switchToRegularGenerator(bool) override { note("switchToRegularGenerator"); }
    void switchToAddOnGenerator() override { note("switchToAddOnGenerator"); }
    void switchToTieUpGenerator(USPI::DualLayeredCommandPtr) override { note("switchToTieUpGenerator"); }
    void endSecuringRun() override { note("endSecuringRun"); }

private:
    bool note(const char* name)
    {
        m_log.note(std::string("supplier.") + name);
        return true;
    }
    CallLog& m_log;
};

class RecordingStitchManager : public USP::IUspStitchManager {
public:
    explicit RecordingStitchManager(CallLog& log) : m_log(log) {}

    bool applyConnectingStitches(PARI::ParameterConstPtr) override { return note("applyConnectingStitches"); }
    void clearParameterLayer(std::int32_t, std::int32_t) override { note("clearParameterLayer"); }
    void clearParameterSingleSetting(std::int32_t, std::int32_t) override { note("clearParameterSingleSetting"); }
    void enterCombiMode() override { note("enterCombiMode"); }
    void enterSingleMode() override { note("enterSingleMode"); }
    bool isSingleMode() override { return note("isSingleMode"); }
    std::uint16_t getCombinationId() override { return note("getCombinationId") ? 3 : 0; }
    bool isCombinationEmpty() override { return note("isCombinationEmpty"); }
    void loadAndInsertPattern(const USPI::CatalogReaderPtr&, std::int32_t) override { note("loadAndInsertPattern"); }
    void insertCombinationElement(const USPI::CatalogReaderPtr&, std::int32_t) override
    {
        note("insertCombinationElement");
    }
    bool loadStitchData(const USPI::CatalogReaderPtr&) override { return note("loadStitchData"); }
    void loadSecuringStitchData() override { note("loadSecuringStitchData"); }
    void overrideSecuringStitchDataForFunctionChain() override { note("overrideSecuringStitchDataForFunctionChain"); }
    void loadSecuringStitch() override { note("loadSecuringStitch"); }
    bool reapplyElongation() override { return note("reapplyElongation"); }
    void resetCombination() override { note("resetCombination"); }
    void removePatternFromCombination(std::int32_t) override { note("removePatternFromCombination"); }
    void restoreSettings(std::int32_t) override { note("restoreSettings"); }
    void saveCombination() override { note("saveCombination"); }
    void saveCombinationAs(const USPI::CatalogWriterPtr&) override { note("saveCombinationAs"); }
    void saveExpFile(bool) override { note("saveExpFile"); }
    void savePatternSettings() override { note("savePatternSettings"); }
    void saveSettings() override { note("saveSettings"); }
    void storeCombination() override { note("storeCombination"); }

private:
    bool note(const char* name)
    {
        m_log.note(std::string("stitches.") + name);
        return true;
    }
    CallLog& m_log;
};

class RecordingAdaptor : public USP::IUspProcessor {
public:
    explicit RecordingAdaptor(CallLog& log) : m_log(log) {}

    // What the parameter lookups answer.
    PARI::ParameterConstPtr answer;

    bool addControlInputObserver(Observer*) override { return note("addControlInputObserver"); }
    bool addStateOutputObserver(Observer*) override { return note("addStateOutputObserver"); }
    void destroyInstance() override { note("destroyInstance"); }
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t) override
    {
        note("getControlInput");
        out = answer;
    }
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t, std::int32_t pattern, std::int32_t segment,
                         std::int32_t action) override
    {
        m_log.note(withPosition("adaptor.getControlInput", pattern, segment, action));
        out = answer;
    }
    void describePosition(std::string&, std::int32_t, std::int32_t, std::int32_t) override { note("describePosition"); }
    void getMaxSpeed(std::int32_t&, std::int32_t&, std::int32_t) override { note("getMaxSpeed"); }
    bool getCombinationTitle(std::string&) override { return note("getCombinationTitle"); }
    void getCurrentPatternTitle(std::string&) override { note("getCurrentPatternTitle"); }
    void getCurrentPosition(std::int32_t&, std::int32_t&, std::int32_t&) override { note("getCurrentPosition"); }
    void getCurrentScaledExtendY(double&) override { note("getCurrentScaledExtendY"); }
    void getCurrentSegmentTitle(std::string&) override { note("getCurrentSegmentTitle"); }
    bool findSequenceStart(std::int32_t&) override { return note("findSequenceStart"); }
    bool findSequenceEnd(std::int32_t&) override { return note("findSequenceEnd"); }
    void getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t) override
    {
        note("getMachineControlInput");
        out = answer;
    }
    bool setMaxDifferenceCoords(float&, float&, float&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float&,
                                float&, float&, float&, float&) override
    {
        return note("setMaxDifferenceCoords");
    }
    void getElementCounts(std::int32_t&, std::int32_t&, std::int32_t&) override { note("getElementCounts"); }
    bool getCommonPresserFootRecommendation(std::string&) override
    {
        return note("getCommonPresserFootRecommendation");
    }
    PARI::ParameterConstPtr getPropertyAt(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        note("getPropertyAt");
        return answer;
    }
    bool reservedQuery(std::int32_t&, std::int32_t&, std::int32_t&) override { return note("reservedQuery"); }
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t) override
    {
        note("getStateOutput");
        out = answer;
    }
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t, std::int32_t pattern, std::int32_t segment,
                        std::int32_t action) override
    {
        m_log.note(withPosition("adaptor.getStateOutput", pattern, segment, action));
        out = answer;
    }
    bool getLastPatternIndex(std::int32_t&) override { return note("getLastPatternIndex"); }
    bool getVisualStitchSnapshot(std::int32_t, std::int32_t, MSBI::CSewCombinationStitches*,
                                 const PARI::ParameterConstPtr&, bool*, std::int32_t, std::int32_t) override
    {
        return note("getVisualStitchSnapshot");
    }
    bool hasPatternFunctionSwitch(std::int32_t) override { return note("hasPatternFunctionSwitch"); }
    bool isRotated(bool) override { return note("isRotated"); }
    bool isAtFirstStitch() override { return note("isAtFirstStitch"); }
    void getSequenceJumpTarget(std::int32_t&, std::int32_t&, std::int32_t&) override { note("getSequenceJumpTarget"); }
    bool isProcessed() override { return note("isProcessed"); }
    bool isSidewayMotionRequired() override { return note("isSidewayMotionRequired"); }
    bool isSkipOrRotationRequired() override { return note("isSkipOrRotationRequired"); }
    bool process(bool) override { return note("process"); }
    bool removeControlInputObserver(Observer*) override { return note("removeControlInputObserver"); }
    bool removeStateOutputObserver(Observer*) override { return note("removeStateOutputObserver"); }
    void reset() override { note("reset"); }
    bool rewind(std::int32_t, std::int32_t, std::int32_t) override { return note("rewind"); }
    bool setControlLinkRange(const PARI::ParameterConstPtr&, bool, bool, bool) override
    {
        return note("setControlLinkRange");
    }
    bool setControlLinkRange(const PARI::ParameterConstPtr&, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action, bool, bool, bool) override
    {
        m_log.note(withPosition("adaptor.setControlLinkRange", pattern, segment, action));
        return true;
    }
    bool setControlLinkValue(const PARI::ParameterConstPtr&, bool, bool, bool, std::int32_t layer) override
    {
        m_log.note("adaptor.setControlLinkValue layer " + std::to_string(layer));
        return true;
    }
    bool setControlLinkValue(const PARI::ParameterConstPtr&, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action, bool, bool, bool, std::int32_t layer) override
    {
        m_log.note(withPosition("adaptor.setControlLinkValue", pattern, segment, action) + " layer " +
                   std::to_string(layer));
        return true;
    }
    void setPatternBreakEnabled(bool) override { note("setPatternBreakEnabled"); }
    void reinitialize(bool) override { note("reinitialize"); }
    void applyLengthControlAt(std::int32_t, std::int32_t) override { note("applyLengthControlAt"); }

private:
    bool note(const char* name)
    {
        m_log.note(std::string("adaptor.") + name);
        return true;
    }
    CallLog& m_log;
};

// A user callback that notes only what the entry's tests look for.
class RecordingUserCB : public USPI::IUniversalSewingProcessorUserCB {
public:
    explicit RecordingUserCB(CallLog& log) : m_log(log) {}

    void spareNotification(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void spareEvent() override {}
    void combinationCleared() override { m_log.note("user.combinationCleared"); }
    void combinationActivated() override { m_log.note("user.combinationActivated"); }
    void patternsChanged() override { m_log.note("user.patternsChanged"); }
    MSBI::CSewCombinationStitches* getCombinationStitches(bool) override { return nullptr; }
    bool getSpareValue(std::int32_t&) override { return false; }
    bool getElongationDelay(std::int32_t&) override { return false; }
    bool querySpareState() override { return false; }
    bool usesConnectingStitches() override { return false; }
    bool initCombination() override { return true; }
    void distributorEventA() override {}
    void distributorEventB() override {}
    void distributorEventC() override {}
    void prepareForNewCombination() override { m_log.note("user.prepareForNewCombination"); }
    void prepareForElongation() override {}
    void combinationChanged() override { m_log.note("user.combinationChanged"); }
    void combinationReady() override { m_log.note("user.combinationReady"); }
    void patternChanged(std::int32_t) override {}
    void selectPattern(std::int32_t, bool) override {}
    void activationFailed() override { m_log.note("user.activationFailed"); }
    void combinationEdited() override {}
    void combinationUpdated() override {}
    void requestParameterChange(std::int32_t, bool) override {}
    void parameterChanged(PARI::ParameterConstPtr) override {}
    bool scalePattern(std::int32_t, double) override { return false; }
    void combinationProcessed() override {}
    void combinationSelected(std::int32_t) override {}

private:
    CallLog& m_log;
};

// Notes every notice with its name and id.
class RecordingObserver : public USPI::IUniversalSewingProcessorParameterObserver {
public:
    RecordingObserver(CallLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void onChangeRange(std::int32_t id) override { note("range", id); }
    void onChangeScope(std::int32_t id) override { note("scope", id); }
    void onChangeValue(std::int32_t id) override { note("value", id); }
    void onEnterScope(std::int32_t id) override { note("enter", id); }
    void onExitScope(std::int32_t id) override { note("exit", id); }

private:
    void note(const char* what, std::int32_t id) { m_log.note(m_name + " " + what + " " + std::to_string(id)); }
    CallLog& m_log;
    std::string m_name;
};

} // namespace entrytest
