#pragma once
// The facade of the stitch-pattern processor (see USPI::IUniversalSewingProcessor): it routes each
// operation to the command supplier, the processor adaptor or the stitch manager, or to the holder
// of the user callback, and adds little of its own: the fallback command, the test operations on
// commands, and the choice between the combination-wide and the element-addressed form of four
// operations. Owned by the processor manager. Thread: the sewing controller's. See NOTE 1 in the
// .cpp for which facade operation calls which component operation.
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace USP {

class CUniversalSewingProcessorCB;
class IUspCommandSupplier;
class IUspProcessor;
class IUspStitchManager;

class CUniversalSewingProcessor : public USPI::IUniversalSewingProcessor {
public:
    using CommandPtr = USPI::DualLayeredCommandPtr;
    using Observer = USPI::IUniversalSewingProcessorParameterObserver;

    // Takes the process-wide adaptor, stitch manager and command supplier (made on first use, in
    // this order) and destroys them when it goes. A null holder is a programming error.
    explicit CUniversalSewingProcessor(CUniversalSewingProcessorCB* callbackHolder);
    // With components of the caller's, which stay the caller's; a null supplier leaves the facade
    // without one. For tests.
    CUniversalSewingProcessor(CUniversalSewingProcessorCB* callbackHolder, IUspCommandSupplier* supplier,
                              IUspProcessor* processor, IUspStitchManager* stitchManager);
    ~CUniversalSewingProcessor() override;
    CUniversalSewingProcessor(const CUniversalSewingProcessor&) = delete;
    CUniversalSewingProcessor& operator=(const CUniversalSewingProcessor&) = delete;

    bool checkCommandList() override;
    bool getAuxiliaryGeneratorOffsets(double& x, double& y) override;
    void prepareCommandListOnRequest() override;
    void clearParameterLayer(std::int32_t layer, std::int32_t scope) override;
    void clearParameterSingleSetting(std::int32_t setting, std::int32_t scope) override;
    bool applyConnectingStitches(PARI::ParameterConstPtr parameter) override;
    void enterCombiMode() override;
    void enterSingleMode() override;
    bool isSingleMode() override;
    CommandPtr testSwapCommandCoordinates(CommandPtr& command) override;
    CommandPtr testPresetCommandA(CommandPtr& command) override;
    CommandPtr testPresetCommandB(CommandPtr& command) override;
    CommandPtr testPresetCommandC(CommandPtr& command) override;
    PARI::ParameterConstPtr getControlInput(std::int32_t parameterId, std::int32_t pattern, std::int32_t segment,
                                            std::int32_t action) override;
    void getElementTitles(std::string& text, std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
    std::uint16_t getCombinationId() override;
    void getMaxSpeed(std::int32_t& speed, std::int32_t& speedCopy, std::int32_t ignored) override;
    bool getCombinationTitle(std::string& title) override;
    void getCurrentPatternTitle(std::string& title) override;
    void getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override;
    void setCommandCreatorOption(double& extentY) override;
    void getCurrentSegmentTitle(std::string& title) override;
    PARI::ParameterConstPtr getParameter(std::int32_t parameterId) override;
    bool getMaxDifferenceCoords(float& xDifference, float& xLow, float& xHigh, std::int32_t first, std::int32_t second,
                                std::int32_t third, std::int32_t fourth, float& ffxLow, float& ffxHigh,
                                float& yDifference, float& yLow, float& yHigh) override;
    CommandPtr getNewUspDualLayeredCommand(std::int32_t type, double needleX, double relativeNeedleX,
                                           double fabricFeedY, double fabricFeedX) override;
    CommandPtr getNextUspDualLayeredCommand(const CommandPtr& current) override;
    void getNeighbourInfo(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions) override;
    void findPatternsOfType(std::int32_t& back, std::int32_t& forward, std::int32_t& last) override;
    bool getCombinationInfo(std::string& text) override;
    PARI::ParameterConstPtr getElementAt(std::int32_t pattern, std::int32_t segment, std::int32_t action,
                                         std::int32_t parameterId) override;
    PARI::ParameterConstPtr getStateOutput(std::int32_t parameterId, std::int32_t pattern, std::int32_t segment,
                                           std::int32_t action) override;
    void getBoundaryCommands(CommandPtr& current, CommandPtr& next, bool skipTwo, const CommandPtr& currentCommand,
                             std::int32_t parameterId) override;
    bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment, MSBI::CSewCombinationStitches* stitches,
                                 const PARI::ParameterConstPtr& ranges, bool* inRange, std::int32_t third,
                                 std::int32_t fourth) override;
    void applyCommandMode(std::int32_t parameterId) override;
    bool getPatternFlags(std::int32_t pattern) override;
    bool checkOrientationAngle(bool currentPatternOnly) override;
    void loadUtilityStitches(const PARI::ParameterConstPtr& type) override;
    void resetCommandList() override;
    bool releaseCommandIterator() override;
    bool isCombinationEmpty() override;
    void isElementValid(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override;
    std::int32_t restartCommandList() override;
    bool isProcessed() override;
    bool isSidewayMotionRequired() override;
    bool isSkipOrRotationRequired() override;
    void loadAndInsertPattern(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex) override;
    void insertCombinationElement(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex) override;
    bool loadStitchData(const USPI::CatalogReaderPtr& stitch) override;
    void loadCombinationAndReplacePattern(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex) override;
    void moveCommandCursor(std::int32_t pattern, bool prepare) override;
    void loadSecuringStitchData() override;
    void overrideSecuringStitchDataForFunctionChain() override;
    void loadSecuringStitch() override;
    bool reapplyElongation() override;
    bool process(bool force) override;
    bool refreshCommandList() override;
    void registerControlInputObserver(Observer* observer) override;
    void registerStateOutputObserver(Observer* observer) override;
    void registerUserCB(USPI::IUniversalSewingProcessorUserCB* callback) override;
    void overrideSecuringCommands(const CommandPtr& current, const CommandPtr& second) override;
    void reserveCommands(std::int32_t first, std::int32_t second) override;
    void reloadSecuringCommands(const CommandPtr& current) override;
    void insertUspDualLayeredCommand(std::int32_t first, CommandPtr pending) override;
    void resetCombination() override;
    void removePatternFromCombination(std::int32_t patternIndex) override;
    void reset() override;
    void restoreSettings(std::int32_t kind) override;
    bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
    void saveCombination() override;
    void saveCombinationAs(const USPI::CatalogWriterPtr& entry) override;
    void saveExpFile(bool dedicated) override;
    void savePatternSettings() override;
    void saveSettings() override;
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, const USPI::SElementAddress* where, bool notify,
                             bool update, bool force) override;
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, const USPI::SElementAddress* where, bool notify,
                             bool update, bool force, std::int32_t layer) override;
    void setProcessorSetting(bool patternBreakEnabled) override;
    void setCommandTarget(std::int32_t historySize) override;
    void restartProcessing(bool observeTemporaryBreaks) override;
    void refreshDisplay() override {}
    void setupLengthControl(std::int32_t pattern, std::int32_t segment) override;
    bool putUspDualLayeredCommand(CommandPtr command) override;
    void storeCombination() override;
    void unregisterControlInputObserver(Observer* observer) override;
    void unregisterStateOutputObserver(Observer* observer) override;
    void unregisterUserCB(USPI::IUniversalSewingProcessorUserCB* callback) override;
    void setGeneratorOption(float accumulatedLength) override;
    bool restoreCommandGenerator() override;
    void saveCommandGenerator(bool keep) override;
    void useSecondAuxiliaryGenerator() override;
    void useFirstAuxiliaryGenerator(CommandPtr pending) override;

    // The sewing controller core's operations that no component has yet: they answer that
    // nothing is selected, inhibited or required and change nothing.
    // FIXME: route them to the stitch manager and the processor adaptor once these have them.
    void getSelectedPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override
    {
        pattern = segment = action = -1;
    }
    bool isStartInhibited() override { return false; }
    bool postProcess() override { return false; }
    void changeParameter(const PARI::ParameterConstPtr&) override {}
    void rewindToStart() override {}
    void commitStitchSettings() override {}
    void notifySewingAfterEmbroidery() override {}
    void selectElement(std::int32_t, std::int32_t, std::int32_t) override {}
    void abortProcessing() override {}
    void setMachineRunning(bool) override {}
    void prepareZRLProcessing() override {}
    void prepareRegularProcessing() override {}
    void prepareAlternativeProcessing() override {}
    void setWantFadeAndBreak(bool) override {}
    void updatePatternOrientation(std::int32_t) override {}
    void setPatternChanged(std::int32_t, bool) override {}
    bool isNeedleBarClutchRequired() override { return false; }

    // The coordinate distributor's hand-overs: the supplier operations of other facade slots under
    // the sewing side's names (NOTE 2 in the .cpp).
    void notifyBehaviour() override;
    // Nothing in the processor answers it.
    void signal() override {}
    void updateState() override;
    void updateValue(bool keep) override;
    void notifyCommand(const PARI::ParameterConstPtr& tieUpType) override;
    void releaseDedicatedTieUpStitches(std::int32_t count, CommandPtr pending) override;
    void reprocessCommand(const CommandPtr& current) override;
    void processDualLayeredCommand(const CommandPtr& current, const CommandPtr& second) override;
    void processNextCommand(const CommandPtr& current, CommandPtr& working) override;
    void restartSegment(std::int32_t segment, bool prepare) override;
    void setBackSteppingHistorySize(std::uint16_t size) override;
    bool hasLengthControl(std::int32_t pattern) override;

private:
    CUniversalSewingProcessorCB* m_callbackHolder;
    IUspCommandSupplier* m_supplier;
    IUspProcessor* m_processor;
    IUspStitchManager* m_stitchManager;
    bool m_ownsComponents;
};

} // namespace USP
