#pragma once
// For tests: a stitch-pattern processor that answers from a script. The test gives it control links
// and state outputs, per element or combination-wide, the current position, the element counts,
// whether a combination is there and the text of an element's description; it records every
// setControlLinkValue and setControlLinkRange (with the parameter, the address and the flags) and
// every rewind, and accepts or refuses the writes as the test says. Every other operation does
// nothing and answers false, 0 or null. Use it on one thread.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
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
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                   PARI::VariantPtr(new PARI::CVariant(min)),
                                                   PARI::VariantPtr(new PARI::CVariant(max))));
}

class ScriptedSewingProcessor : public USPI::IUniversalSewingProcessor {
public:
    using DualLayeredCommandPtr = USPI::DualLayeredCommandPtr;

    // Parameters by (id, pattern, segment, action); -1, -1, -1 is the combination level.
    using ElementKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
    using ParameterTable = std::map<ElementKey, PARI::ParameterConstPtr>;

    // One recorded write.
    struct Write {
        enum EKind { eRange, eValue };
        EKind kind;
        PARI::ParameterConstPtr parameter;
        USPI::SElementAddress address;
        bool hasAddress;
        std::array<bool, 3> flags;
        std::int32_t layer; // -1 for a range
    };

    void setControlLink(const PARI::ParameterConstPtr& parameter, std::int32_t pattern = -1, std::int32_t segment = -1,
                        std::int32_t action = -1)
    {
        controlLinks[{parameter->getId(), pattern, segment, action}] = parameter;
    }
    void setStateOutput(const PARI::ParameterConstPtr& parameter, std::int32_t pattern = -1, std::int32_t segment = -1,
                        std::int32_t action = -1)
    {
        stateOutputs[{parameter->getId(), pattern, segment, action}] = parameter;
    }

    ParameterTable controlLinks;
    ParameterTable stateOutputs;
    // Pattern, segment and action of the current position.
    std::array<std::int32_t, 3> position = {-1, -1, -1};
    // Patterns of the combination, segments of the current pattern, actions of the current segment.
    std::array<std::int32_t, 3> counts = {-1, -1, -1};
    bool hasCombination = true;
    // Set by enterSingleMode, cleared by enterCombiMode.
    bool singleMode = false;
    // The start of every element description; the indices asked follow it.
    std::string elementText = "element";
    // The answer of the writes.
    bool acceptWrites = true;

    std::vector<Write> writes;
    std::vector<std::array<std::int32_t, 3>> rewinds;

    bool checkCommandList() override { return false; }
    bool getAuxiliaryGeneratorOffsets(double&, double&) override { return false; }
    void prepareCommandListOnRequest() override {}
    void clearParameterLayer(std::int32_t, std::int32_t) override {}
    void clearParameterSingleSetting(std::int32_t, std::int32_t) override {}
    bool applyConnectingStitches(PARI::ParameterConstPtr) override { return false; }
    void enterCombiMode() override { singleMode = false; }
    void enterSingleMode() override { singleMode = true; }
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
        text = elementText + " P: " + std::to_string(pattern) + " S: " + std::to_string(segment) +
               " A: " + std::to_string(action);
    }
    std::uint16_t getCombinationId() override { return 0; }
    void getMaxSpeed(std::int32_t&, std::int32_t&, std::int32_t) override {}
    bool getCombinationTitle(std::string&) override { return false; }
    void getCurrentPatternTitle(std::string&) override {}
    void getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override
    {
        pattern = position[0];
        segment = position[1];
        action = position[2];
    }
    void setCommandCreatorOption(double&) override {}
    void getCurrentSegmentTitle(std::string&) override {}
    PARI::ParameterConstPtr getParameter(std::int32_t) override { return {}; }
    bool getMaxDifferenceCoords(float&, float&, float&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float&,
                                float&, float&, float&, float&) override
    {
        return false;
    }
    DualLayeredCommandPtr getNewUspDualLayeredCommand(std::int32_t, double, double, double, double) override
    {
        return {};
    }
    DualLayeredCommandPtr getNextUspDualLayeredCommand(const DualLayeredCommandPtr&) override { return {}; }
    void getNeighbourInfo(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions) override
    {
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
                             std::int32_t) override
    {
    }
    bool getVisualStitchSnapshot(std::int32_t, std::int32_t, MSBI::CSewCombinationStitches*,
                                 const PARI::ParameterConstPtr&, bool*, std::int32_t, std::int32_t) override
    {
        return false;
    }
    void applyCommandMode(std::int32_t) override {}
    bool getPatternFlags(std::int32_t) override { return false; }
    bool checkOrientationAngle(bool) override { return false; }
    void loadUtilityStitches(const PARI::ParameterConstPtr&) override {}
    void resetCommandList() override {}
    bool releaseCommandIterator() override { return false; }
    bool isCombinationEmpty() override { return !hasCombination; }
    void isElementValid(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    std::int32_t restartCommandList() override { return 0; }
    bool isProcessed() override { return false; }
    bool isSidewayMotionRequired() override { return false; }
    bool isSkipOrRotationRequired() override { return false; }
    void loadAndInsertPattern(std::int32_t, std::int32_t) override {}
    void insertCombinationElement(std::int32_t, std::int32_t) override {}
    bool loadStitchData(const USPI::CatalogReaderPtr&) override { return false; }
    void moveCommandCursor(std::int32_t, bool) override {}
    void loadSecuringStitchData() override {}
    void overrideSecuringStitchDataForFunctionChain() override {}
    void loadSecuringStitch() override {}
    bool reapplyElongation() override { return false; }
    bool process(bool) override { return false; }
    bool refreshCommandList() override { return false; }
    void registerControlInputObserver(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void registerStateOutputObserver(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void registerUserCB(USPI::IUniversalSewingProcessorUserCB*) override {}
    void overrideSecuringCommands(const DualLayeredCommandPtr&, const DualLayeredCommandPtr&) override {}
    void reserveCommands(std::int32_t, std::int32_t) override {}
    void reloadSecuringCommands(const DualLayeredCommandPtr&) override {}
    void insertUspDualLayeredCommand(std::int32_t, DualLayeredCommandPtr) override {}
    void resetCombination() override {}
    void removePatternFromCombination(std::int32_t) override {}
    void reset() override {}
    void restoreSettings(std::int32_t) override {}
    bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) override
    {
        rewinds.push_back({pattern, segment, action});
        return true;
    }
    void saveCombination() override {}
    void saveCombinationAs(const USPI::CatalogWriterPtr&) override {}
    void saveExpFile(bool) override {}
    void savePatternSettings() override {}
    void saveSettings() override {}
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, const USPI::SElementAddress* where, bool notify,
                             bool update, bool force) override
    {
        writes.push_back({Write::eRange,
                          parameter,
                          where != nullptr ? *where : USPI::SElementAddress(),
                          where != nullptr,
                          {notify, update, force},
                          -1});
        return acceptWrites;
    }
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
    void restartProcessing(bool) override {}
    void refreshDisplay() override {}
    void setupLengthControl(std::int32_t, std::int32_t) override {}
    bool putUspDualLayeredCommand(DualLayeredCommandPtr) override { return false; }
    void storeCombination() override {}
    void unregisterControlInputObserver(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void unregisterStateOutputObserver(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void unregisterUserCB(USPI::IUniversalSewingProcessorUserCB*) override {}
    void setGeneratorOption(float) override {}
    bool restoreCommandGenerator() override { return false; }
    void saveCommandGenerator(bool) override {}
    void useSecondAuxiliaryGenerator() override {}
    void useFirstAuxiliaryGenerator(DualLayeredCommandPtr) override {}

private:
    // Only all three indices negative ask the combination level, as the real processor does.
    static PARI::ParameterConstPtr find(const ParameterTable& table, std::int32_t id, std::int32_t pattern,
                                        std::int32_t segment, std::int32_t action)
    {
        if (pattern < 0 && segment < 0 && action < 0) {
            pattern = segment = action = -1;
        }
        const auto found = table.find({id, pattern, segment, action});
        return found != table.end() ? found->second : PARI::ParameterConstPtr();
    }
};

} // namespace swctest
