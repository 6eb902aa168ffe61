#pragma once
// The stitch-pattern processor as the sewing controller sees it: one facade, taken once from the
// processor manager and kept, through which the controller loads and edits combinations, pulls
// dual-layered commands, reads and writes parameters and registers its callback and observers.
// The processor has no thread of its own: every operation runs on the caller's thread, the sewing
// controller's. The slot order is fixed.
#include "framework/MMU/CRcPtr.h"
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <cstdint>
#include <string>

namespace MSBI {
class CSewCombinationStitches;
}
namespace SDDI {
class CDeviceCatalogReader;
class CDeviceCatalogWriter;
}

namespace USPI {

class IUniversalSewingProcessorParameterObserver;
class IUniversalSewingProcessorUserCB;
struct SElementAddress;

using CatalogReaderPtr = MMU::CRcPtr<SDDI::CDeviceCatalogReader>;
using CatalogWriterPtr = MMU::CRcPtr<SDDI::CDeviceCatalogWriter>;

class IUniversalSewingProcessor {
public:
    virtual ~IUniversalSewingProcessor() = default;

    virtual bool checkCommandList() = 0;
    virtual bool getAuxiliaryGeneratorOffsets(double& x, double& y) = 0;
    virtual void prepareCommandListOnRequest() = 0;
    virtual void clearParameterLayer(std::int32_t layer, std::int32_t scope) = 0;
    virtual void clearParameterSingleSetting(std::int32_t setting, std::int32_t scope) = 0;
    virtual bool applyConnectingStitches(PARI::ParameterConstPtr parameter) = 0;
    virtual void enterCombiMode() = 0;
    virtual void enterSingleMode() = 0;
    // Whether the stitch manager sews single patterns (enterSingleMode) rather than the combination.
    virtual bool isSingleMode() = 0;
    // The four test operations change the command in place (when there is one) and answer null.
    virtual DualLayeredCommandPtr testSwapCommandCoordinates(DualLayeredCommandPtr& command) = 0;
    virtual DualLayeredCommandPtr testPresetCommandA(DualLayeredCommandPtr& command) = 0;
    virtual DualLayeredCommandPtr testPresetCommandB(DualLayeredCommandPtr& command) = 0;
    virtual DualLayeredCommandPtr testPresetCommandC(DualLayeredCommandPtr& command) = 0;
    // Combination-wide when pattern, segment and action are all negative, else at that element
    // only; null when there is no such parameter.
    virtual PARI::ParameterConstPtr getControlInput(std::int32_t parameterId, std::int32_t pattern,
                                                    std::int32_t segment, std::int32_t action) = 0;
    virtual void getElementTitles(std::string& text, std::int32_t pattern, std::int32_t segment,
                                  std::int32_t action) = 0;
    virtual std::uint16_t getCombinationId() = 0;
    virtual void getMaxSpeed(std::int32_t& speed, std::int32_t& speedCopy, std::int32_t ignored) = 0;
    virtual bool getCombinationTitle(std::string& title) = 0;
    virtual void getCurrentPatternTitle(std::string& title) = 0;
    virtual void getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) = 0;
    // The scaled Y extent of the segment being worked on; untouched when there is none.
    virtual void setCommandCreatorOption(double& extentY) = 0;
    virtual void getCurrentSegmentTitle(std::string& title) = 0;
    virtual PARI::ParameterConstPtr getParameter(std::int32_t parameterId) = 0;
    // Three X values, four ignored numbers, then fabric feed X low and high and three Y values.
    virtual bool getMaxDifferenceCoords(float& xDifference, float& xLow, float& xHigh, std::int32_t, std::int32_t,
                                        std::int32_t, std::int32_t, float& ffxLow, float& ffxHigh, float& yDifference,
                                        float& yLow, float& yHigh) = 0;
    // A new command from the command pool; null when the pool is exhausted.
    virtual DualLayeredCommandPtr getNewUspDualLayeredCommand(std::int32_t type, double needleX, double relativeNeedleX,
                                                              double fabricFeedY, double fabricFeedX) = 0;
    // The command after the current one; a sew command that moves nothing when the supplier has
    // none. Null only without a command supplier.
    virtual DualLayeredCommandPtr getNextUspDualLayeredCommand(const DualLayeredCommandPtr& current) = 0;
    virtual void getNeighbourInfo(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions) = 0;
    virtual void findPatternsOfType(std::int32_t& back, std::int32_t& forward, std::int32_t& last) = 0;
    virtual bool getCombinationInfo(std::string& text) = 0;
    virtual PARI::ParameterConstPtr getElementAt(std::int32_t pattern, std::int32_t segment, std::int32_t action,
                                                 std::int32_t parameterId) = 0;
    // As getControlInput, over the state outputs.
    virtual PARI::ParameterConstPtr getStateOutput(std::int32_t parameterId, std::int32_t pattern, std::int32_t segment,
                                                   std::int32_t action) = 0;
    virtual void getBoundaryCommands(DualLayeredCommandPtr& current, DualLayeredCommandPtr& next, bool skipTwo,
                                     const DualLayeredCommandPtr& currentCommand, std::int32_t parameterId) = 0;
    virtual bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment,
                                         MSBI::CSewCombinationStitches* stitches, const PARI::ParameterConstPtr& ranges,
                                         bool* inRange, std::int32_t, std::int32_t) = 0;
    virtual void applyCommandMode(std::int32_t parameterId) = 0;
    virtual bool getPatternFlags(std::int32_t pattern) = 0;
    virtual bool checkOrientationAngle(bool currentPatternOnly) = 0;
    virtual void loadUtilityStitches(const PARI::ParameterConstPtr& type) = 0;
    virtual void resetCommandList() = 0;
    virtual bool releaseCommandIterator() = 0;
    // The sewing controller asks it before it pulls commands.
    virtual bool isCombinationEmpty() = 0;
    virtual void isElementValid(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) = 0;
    virtual std::int32_t restartCommandList() = 0;
    virtual bool isProcessed() = 0;
    virtual bool isSidewayMotionRequired() = 0;
    virtual bool isSkipOrRotationRequired() = 0;
    // Inserts the patterns of the stored combination behind the pattern at the index.
    virtual void loadAndInsertPattern(const CatalogReaderPtr& stitch, std::int32_t patternIndex) = 0;
    // Replaces the pattern at the index by the patterns of the stored combination.
    virtual void insertCombinationElement(const CatalogReaderPtr& stitch, std::int32_t patternIndex) = 0;
    // Loads the stitch of the catalogue entry as the combination and activates it.
    virtual bool loadStitchData(const CatalogReaderPtr& stitch) = 0;
    virtual void moveCommandCursor(std::int32_t pattern, bool prepare) = 0;
    virtual void loadSecuringStitchData() = 0;
    virtual void overrideSecuringStitchDataForFunctionChain() = 0;
    virtual void loadSecuringStitch() = 0;
    virtual bool reapplyElongation() = 0;
    virtual bool process(bool force) = 0;
    virtual bool refreshCommandList() = 0;
    // An observer registered again is moved to the end of its list, not listed twice.
    virtual void registerControlInputObserver(IUniversalSewingProcessorParameterObserver* observer) = 0;
    virtual void registerStateOutputObserver(IUniversalSewingProcessorParameterObserver* observer) = 0;
    // A null callback is a programming error.
    virtual void registerUserCB(IUniversalSewingProcessorUserCB* callback) = 0;
    virtual void overrideSecuringCommands(const DualLayeredCommandPtr& current,
                                          const DualLayeredCommandPtr& second) = 0;
    virtual void reserveCommands(std::int32_t, std::int32_t) = 0;
    virtual void reloadSecuringCommands(const DualLayeredCommandPtr& current) = 0;
    virtual void insertUspDualLayeredCommand(std::int32_t, DualLayeredCommandPtr pending) = 0;
    virtual void resetCombination() = 0;
    virtual void removePatternFromCombination(std::int32_t patternIndex) = 0;
    virtual void reset() = 0;
    virtual void restoreSettings(std::int32_t kind) = 0;
    // Only while the combination is processed; false otherwise.
    virtual bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) = 0;
    virtual void saveCombination() = 0;
    virtual void saveCombinationAs(const CatalogWriterPtr& entry) = 0;
    virtual void saveExpFile(bool dedicated) = 0;
    virtual void savePatternSettings() = 0;
    virtual void saveSettings() = 0;
    // A null address, or one whose four numbers are all negative, addresses the combination.
    virtual bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, const SElementAddress* where,
                                     bool notify, bool update, bool force) = 0;
    // As setControlLinkRange; layer 0 writes the DEFAULT layer, any other the TEMP layer.
    virtual bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, const SElementAddress* where,
                                     bool notify, bool update, bool force, std::int32_t layer) = 0;
    virtual void setProcessorSetting(bool patternBreakEnabled) = 0;
    virtual void setCommandTarget(std::int32_t historySize) = 0;
    virtual void restartProcessing(bool observeTemporaryBreaks) = 0;
    // Does nothing.
    virtual void refreshDisplay() = 0;
    virtual void setupLengthControl(std::int32_t pattern, std::int32_t segment) = 0;
    // The length recording has left the segment of the pattern (segment -1: none was recorded
    // yet). FIXME: the processor keeps nothing of it yet; it does nothing.
    virtual void leaveRecordedSegment(std::int32_t /*pattern*/, std::int32_t /*segment*/) {}
    virtual bool putUspDualLayeredCommand(DualLayeredCommandPtr command) = 0;
    virtual void storeCombination() = 0;
    virtual void unregisterControlInputObserver(IUniversalSewingProcessorParameterObserver* observer) = 0;
    virtual void unregisterStateOutputObserver(IUniversalSewingProcessorParameterObserver* observer) = 0;
    // Clears the registered callback whatever the argument.
    virtual void unregisterUserCB(IUniversalSewingProcessorUserCB* callback) = 0;
    virtual void setGeneratorOption(float accumulatedLength) = 0;
    virtual bool restoreCommandGenerator() = 0;
    virtual void saveCommandGenerator(bool keep) = 0;
    virtual void useSecondAuxiliaryGenerator() = 0;
    virtual void useFirstAuxiliaryGenerator(DualLayeredCommandPtr pending) = 0;
    // The sewing controller's core asks these; the processor's components do not all have them
    // yet (see the facade's NOTE 1).
    // The selected element; each index -1 when there is none.
    virtual void getSelectedPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) = 0;
    // Whether the processor holds a start back (the combination must be worked out first).
    virtual bool isStartInhibited() = 0;
    // Works out elongation and density again; true when anything changed.
    virtual bool postProcess() = 0;
    virtual void changeParameter(const PARI::ParameterConstPtr& parameter) = 0;
    // The sewing controller's name for insertCombinationElement.
    virtual void loadCombinationAndReplacePattern(const CatalogReaderPtr& stitch, std::int32_t patternIndex) = 0;
    virtual void rewindToStart() = 0;
    virtual void commitStitchSettings() = 0;
    virtual void notifySewingAfterEmbroidery() = 0;
    virtual void selectElement(std::int32_t pattern, std::int32_t segment, std::int32_t action) = 0;
    virtual void abortProcessing() = 0;
    virtual void setMachineRunning(bool running) = 0;
    virtual void prepareZRLProcessing() = 0;
    virtual void prepareRegularProcessing() = 0;
    virtual void prepareAlternativeProcessing() = 0;
    virtual void setWantFadeAndBreak(bool want) = 0;
    virtual void updatePatternOrientation(std::int32_t orientation) = 0;
    virtual void setPatternChanged(std::int32_t pattern, bool keepSettings) = 0;
    virtual bool isNeedleBarClutchRequired() = 0;
    // The coordinate distributor's hand-overs. Each is another facade operation under the name the
    // sewing side uses (see the facade's NOTE 2); signal does nothing.
    virtual void notifyBehaviour() = 0;
    virtual void signal() = 0;
    virtual void updateState() = 0;
    virtual void updateValue(bool keep) = 0;
    // The tie-up stitches' type; an empty parameter counts as the regular tie-up.
    virtual void notifyCommand(const PARI::ParameterConstPtr& tieUpType) = 0;
    virtual void releaseDedicatedTieUpStitches(std::int32_t count, DualLayeredCommandPtr pending) = 0;
    virtual void reprocessCommand(const DualLayeredCommandPtr& current) = 0;
    virtual void processDualLayeredCommand(const DualLayeredCommandPtr& current,
                                           const DualLayeredCommandPtr& second) = 0;
    // Ends a securing run under way; the working command stays as it is.
    virtual void processNextCommand(const DualLayeredCommandPtr& current, DualLayeredCommandPtr& working) = 0;
    virtual void restartSegment(std::int32_t segment, bool prepare) = 0;
    virtual void setBackSteppingHistorySize(std::uint16_t size) = 0;
    // The sewing controller's name for getPatternFlags: whether the pattern at the index carries
    // one of the four length-control switches (manual, length sensor, stitch counter, millimetre
    // counter); false without such a pattern.
    virtual bool hasLengthControl(std::int32_t pattern) = 0;
};

} // namespace USPI
