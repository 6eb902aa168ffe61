#pragma once
// The stitch-pattern processor (see IProcessor): holds the combination being sewn and the walk
// through it (the command iterator with its command creator), keeps the machine's control inputs
// and state outputs from the machine default factory, looks up the link in force at the sewing
// position, tells its parameter observers of value, range and scope changes and its status
// observers of processing events. One instance per process, made by the stitch-pattern manager.
// Thread: the sewing controller's; no locks.
#include "stitch_processor/USP/elements/AElement.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/operands/IControlLinkObserver.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/processor/IProcessor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PARI {
class CParamIdKeySet;
}

namespace USP {

class CCommandList;
class CElementPointer;
class IErrorHandler;
class IMachineDefaultFactory;

class CProcessor : public IProcessor, public IControlLinkObserver, public CUspService<CProcessor> {
public:
    // The walk through the combination; declared in CProcessorCommandIterator.h.
    class CCommandIterator;

    // How the elements report parameter changes to the processor: a position of three numbers
    // below 0 means the link in force at the sewing position. Owned by the processor.
    class CParameterNotifierAdapter : public IParameterNotifier {
    public:
        explicit CParameterNotifierAdapter(CProcessor* processor) : myProcessor(processor) {}

        void notifyControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                    std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
        void notifyControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                    std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
        void notifyControlLinkValueWithMode(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                            std::int32_t pattern, std::int32_t segment, std::int32_t action,
                                            std::int32_t mode) override;
        // The processor updates links and outputs only at the sewing position: a call with a
        // position is traced at Error and ignored.
        void notifyControlLinkParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                        std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
        void notifyStateOutputParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply,
                                        std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
        // Tells the state-output observers of a value change, unless in snapshot mode.
        void notifyStateOutputChanged(std::int32_t parameterId) override;

    private:
        CProcessor* myProcessor;
    };

    using MachineLinkMap = AElement::MachineLinkMap;

    ~CProcessor() override;
    CProcessor(const CProcessor&) = delete;
    CProcessor& operator=(const CProcessor&) = delete;

    // IProcessor.
    void addControlInputObserver(Observer* observer) override;
    void addStateOutputObserver(Observer* observer) override;
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                         std::int32_t segment, std::int32_t action) override;
    bool getCurrentScaledExtendY(double& extentY) override;
    void getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    bool reservedQuery(std::int32_t& first, std::int32_t& second, std::int32_t& third) override;
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                        std::int32_t segment, std::int32_t action) override;
    std::int32_t getLastPatternIndex() override;
    // The stitches of the combination (pattern -1), a pattern or a segment (-1: all) for the
    // display, computed by a walk of their own (see getSnapshot). With a range parameter, inRange
    // tells whether every stitch lies in its ranges. False (error 26) while not processed.
    bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment, MSBI::CSewCombinationStitches* stitches,
                                 const PARI::ParameterConstPtr& ranges, bool* inRange, std::int32_t,
                                 std::int32_t) override;
    void getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override;
    bool isProcessed() override { return myProcessed; }
    bool isSidewayMotionRequired() override;
    bool isSkipOrRotationRequired() override;
    bool process(bool force) override;
    void removeControlInputObserver(Observer* observer) override;
    void removeStateOutputObserver(Observer* observer) override;
    void reset() override;
    bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force) override;
    // The position is not used: as the plain form.
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action, bool notify, bool update, bool force) override;
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force,
                             std::int32_t layer) override;
    // The element's own control input at that position; no observer is told.
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action, bool notify, bool update, bool force, std::int32_t layer) override;
    void setPatternBreakEnabled(bool enabled) override;
    void reinitialize(bool observeTemporaryBreaks) override;
    void getCombination(ElementPtr& combination) override;
    IElementPosition* getCurrentPosition() override;
    void saveSecuringIteratorA() override;
    void saveSecuringIteratorB() override;
    void acquireControlInputKeys(PARI::CParamIdKeySet& keys) override;
    void acquireStateOutputKeys(PARI::CParamIdKeySet& keys) override;
    void acquireMachineControlInputKeys(PARI::CParamIdKeySet& keys) override;
    void acquireMachineStateOutputKeys(PARI::CParamIdKeySet& keys) override;
    void addStatusObserver(IProcessorStatusObserver* observer) override;
    void removeStatusObserver(IProcessorStatusObserver* observer) override;
    void clearParameterLayer(std::int32_t pattern, std::int32_t segment, std::int32_t layer) override;
    void clearParameterLayer(std::int32_t layer) override;
    void getMachineStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    bool isCombinationMode() override;
    bool isInSnapshotMode() override;
    void enterSnapshotMode() override;
    void leaveSnapshotMode() override;
    bool isInitialized() override { return myInitialized; }
    bool isSetUp() override { return mySetUp; }
    bool isTemporaryBreakObserved() override { return myObserveTemporaryBreaks; }
    void resetMachineControlInputs() override;
    void resetMachineStateOutputs() override;
    bool saveTemporaryValues() override;
    bool setCombination(const ElementPtr& combination) override;
    void setModeByte(std::uint8_t mode) override;
    double getCurrentOrientationAngle() override;
    std::int32_t getLastActionIndex() override;
    std::int32_t getCurrentActionIndex() override;

    // IControlLinkObserver: a watched machine range or temporary break-at-end input changed.
    void onControlLinkChanged(std::uint16_t parameterId) override;

    static bool isPatternBreakEnabled();
    // Not owned; the processor reports its errors and warnings here.
    void setErrorHandler(IErrorHandler* handler) { itsErrorHandler = handler; }
    IErrorHandler* getErrorHandler() const { return itsErrorHandler; }
    // Not owned.
    void setMachineDefaultFactory(IMachineDefaultFactory* factory) { itsMachineDefaultFactory = factory; }
    IMachineDefaultFactory* getMachineDefaultFactory() const { return itsMachineDefaultFactory; }
    const std::vector<Observer*>& getControlInputObservers() const { return myControlInputObservers; }
    const std::vector<Observer*>& getStateOutputObservers() const { return myStateOutputObservers; }
    bool getReinitializeFlag() const { return myReinitializeFlag; }
    std::uint8_t getModeByte() const { return myModeByte; }
    double getSnapshotTolerance() const { return mySnapshotTolerance; }
    IParameterNotifier* getParameterNotifier() const { return itsParameterNotifier.get(); }

    // Takes the combination as the current one and roots the walk there (non-cyclic, at the
    // root); true when it has a first stitch. Error 24 before the set-up.
    bool initialize(const ElementPtr& combination);
    // -10000 to 10000, or the range of SEW_MACHINE_RANGE_X when it has a value.
    void getMachineRangeX(double& lower, double& upper);
    // The narrower of the machine and the restricted X range (each when it exists).
    void getSewableRangeX(float& lower, float& upper);
    // Publishes the sewable range as the run-time range of SEW_RANGE_SEWABLE and hands it to the
    // command creator of every iterator.
    void applySewableRange();
    // The sewing walk.
    CCommandIterator& getCommandIterator() { return *myCommandIterator; }

    // The link in force at the sewing position: the element there, its ancestors, then the
    // machine's. Null when there is none.
    OperandPtr findControlInputOperand(std::int32_t parameterId) const;
    OperandPtr findStateOutputOperand(std::int32_t parameterId) const;
    // Only the machine's maps.
    OperandPtr findMachineControlInput(std::int32_t parameterId) const;
    OperandPtr findMachineStateOutput(std::int32_t parameterId) const;

    // The state-output counterparts of the control-link setters; false (nothing changed) for a
    // null parameter, a missing output or another type.
    bool setStateOutputRange(const PARI::ParameterConstPtr& range, bool notify, bool update);
    void setStateOutputFromParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply);
    // Writes value and upper limit of the machine's state output of the id, when they differ.
    void setStateOutputValue(std::int32_t parameterId, std::int32_t value, std::int32_t upper);
    // Value and limits of the parameter into the link in force of its id.
    void setControlLinkFromParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply);
    // The four SEW_ELEMENT_..._INDEX outputs from the sewing walk's position.
    void publishPosition();
    // Fills the machine maps from the machine default factory (which must be set).
    void acquireControlLinks();
    void acquireStateOutputs();

    // Tells the parameter observers what the move from one position to another changed: links
    // left, entered, and ids whose link in force changed; then publishes the position. Nothing
    // while notifications are off.
    void transitScope(const CElementPointer& from, const CElementPointer& to);
    void clearPendingCommand() { myPendingCommand = RcCommandPtr(); }
    const RcCommandPtr& getPendingCommand() const { return myPendingCommand; }
    // Tells every status observer of the command (null included).
    void notifyCommandObservers(const RcCommandPtr& command);

    // Command delivery and compilation (CProcessorDelivery.cpp).
    // The walk's next command with its break value; the observers are told what the move changed.
    void getNextCommand(RcCommandPtr& out);
    // The walk's next assembled command, the look-ahead copies following one step behind.
    void getNextSewCommand(RcCommandPtr& out, bool flag);
    void getNextDualLayeredCommand(RcCommandPtr& out, bool flag) override;
    bool getDualLayeredCommandUpdate(CCommandList& list) override;
    // Up to count commands from (pattern, segment, action) on, the pattern started again at its
    // end until count are made.
    bool getDualLayeredCommandList(CCommandList& list, std::int32_t count, std::int32_t pattern, std::int32_t segment,
                                   std::int32_t action);
    bool getDualLayeredHistoryCommandList(CCommandList& list, std::int32_t count, std::int32_t pattern,
                                          std::int32_t segment, std::int32_t offset) override;
    // The skip-stitch rule: with skip count k only every (k + 1)-th stitch is sewn, the others
    // become eMove; with k = 1 a last stitch stays, with k > 1 it is turned too and the answer
    // (and lastTurned) is true.
    bool applySkipStitches(std::int32_t skipCount, std::int32_t stitchIndex, const RcCommandPtr& command,
                           bool& lastTurned, bool last);
    bool compileToDualLayeredCommands(const ElementPtr& combination, CCommandList& list) override;
    bool compileToSecuringData(const ElementPtr& combination) override;
    // A command is being handed out in parts.
    bool isSplitPending() const { return mySplitPending; }

    // Snapshots (CProcessorSnapshots.cpp): the commands ahead, made by a walk of their own while
    // the processor is in snapshot mode, so that neither the sewing position nor the observers
    // are touched.

    // Copies of the commands of the pattern (-1: the whole combination), from its origin to its
    // last command, appended to list. The segment must be -1 (assertion). False (error 26) while
    // not processed.
    bool getSnapshot(CCommandList& list, std::int32_t pattern, std::int32_t unused, std::int32_t segment);
    // The balance inputs in force at the element (through its parents) into the command, unless
    // the element is an action of a segment with selective balance that is not marked for it.
    void applyBalance(const AElement* element, const RcCommandPtr& command);
    // The visual snapshots made so far in the process.
    static std::int32_t getSnapshotRunCount();
    // For tests: the start offsets that visual snapshots keep from one call to the next go back
    // to 0.
    static void resetSnapshotStartOffsetsForTest();
    // The commands of the last visual snapshot, in order.
    const CCommandList& getCommandList() const { return myCommandList; }

private:
    friend class CUspService<CProcessor>;
    CProcessor();

    void notifyControlInputs(void (Observer::*notice)(std::int32_t), std::int32_t parameterId);
    void notifyStateOutputs(void (Observer::*notice)(std::int32_t), std::int32_t parameterId);
    void reportError(std::int32_t code, const std::string& info);
    void reportWarning(std::int32_t code, const std::string& info);
    std::string titlePath() const;
    void dropLookAheadIterators();
    // Forgets the combination: the walk and its creator keep no pointer into the old tree.
    void detachCombination();
    void removeMachineLinkObservers();
    bool checkSewingMode();
    void observeMachineRanges();
    void observeTemporaryBreaks();
    // Every iterator that exists, the sewing walk first.
    std::vector<CCommandIterator*> allIterators();
    // Own scope notices (simple tracking) and the id-set form.
    void transitScopeByElement(const std::vector<AElement*>& left, const std::vector<AElement*>& entered);
    void transitScopeById(const CElementPointer& from, const CElementPointer& to, const std::vector<AElement*>& left,
                          const std::vector<AElement*>& entered);
    // Clears the layer in one element and tells the observers of each parameter it changed.
    void clearLayerOf(AElement& element, std::int32_t layer);
    void clearVisibleLayer(std::int32_t parameterId, std::int32_t layer);
    void addMissingStateOutputs();
    // The link's parameter, which must carry the id asked for.
    static PARI::ParameterConstPtr checkedParameter(const OperandPtr& link, std::int32_t parameterId);
    // The parameter of the own link (lookup) of the element at the position; null without one.
    PARI::ParameterConstPtr ownLinkAt(OperandPtr (AElement::*lookup)(std::int32_t) const, std::int32_t parameterId,
                                      std::int32_t pattern, std::int32_t segment, std::int32_t action) const;
    void acquireMachineLinks(MachineLinkMap& map, void (IMachineDefaultFactory::*ids)(PARI::CParamIdKeySet&) const,
                             OperandPtr (IMachineDefaultFactory::*link)(std::uint32_t) const);
    // Clears TEMP, USER and the run-time range of every link of the map, telling the observers.
    void resetMachineLinks(const MachineLinkMap& map,
                           void (CProcessor::*notify)(void (Observer::*)(std::int32_t), std::int32_t));
    void mirrorPatternsHorizontally();
    // Delivery helpers (CProcessorDelivery.cpp).
    void fitCommandInRanges(RcCommandPtr& pending, RcCommandPtr& current);
    bool fitFeedInRanges(const RcCommandPtr& command, const RcCommandPtr& reference);
    // The command update's hand-over of the pattern's start to the sewing walk's creator.
    void handOverSecuringCommand(const RcCommandPtr& previous);
    // Every command of the pattern, in sewing order.
    void collectPatternCommands(CCommandList& list, std::int32_t pattern);
    // Checks the combination for compilation (error 55 and false when unusable).
    bool checkCompilable(const ElementPtr& combination, const char* operation, AElement*& pattern, AElement*& segment);

    ElementPtr itsCombination;
    RcCommandPtr myReferenceCommand;
    RcCommandPtr myCurrentCommand;
    std::unique_ptr<CCommandIterator> myCommandIterator;
    std::unique_ptr<CCommandIterator> myPreviousIterator;
    std::unique_ptr<CCommandIterator> myPrePreviousIterator;
    std::unique_ptr<CCommandIterator> mySecuringIteratorA;
    std::unique_ptr<CCommandIterator> mySecuringIteratorB;
    RcCommandPtr myPendingCommand;
    bool mySplitPending = false;
    CCommandList myCommandList;
    // The buffers of transitScope's two element paths, kept from one step to the next.
    std::vector<AElement*> myScopeLeft;
    std::vector<AElement*> myScopeEntered;
    MMU::CRcPtr<MSBI::CSewCombinationStitches> mySnapshotStitches;
    double mySnapshotTolerance = 0.001;
    bool myObserveTemporaryBreaks = false;
    bool myNotificationsEnabled = true;
    bool myInitialized = false;
    bool myProcessed = false;
    bool mySetUp = false;
    bool myReinitializeFlag = false;
    bool mySimpleScopeTracking = false;
    std::uint8_t myModeByte = 0;
    MachineLinkMap myMachineControlInputs;
    MachineLinkMap myMachineStateOutputs;
    std::unique_ptr<CParameterNotifierAdapter> itsParameterNotifier;
    std::vector<Observer*> myControlInputObservers;
    std::vector<Observer*> myStateOutputObservers;
    std::vector<IProcessorStatusObserver*> myStatusObservers;
    IErrorHandler* itsErrorHandler = nullptr;
    IMachineDefaultFactory* itsMachineDefaultFactory = nullptr;
};

} // namespace USP
