#pragma once
// The stitch-pattern processor as the command supplier, the processor adaptor, the stitch manager
// and the combination editors hold it: it takes a combination, processes it, hands out its
// commands and answers the control inputs and state outputs of the machine and of the elements.
// Thread: the sewing controller's; no locks.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>

namespace MSBI {
class CSewCombinationStitches;
}
namespace USPI {
class IUniversalSewingProcessorParameterObserver;
}

namespace PARI {
class CParamIdKeySet;
}

namespace USP {

class CCommand;
class CCommandList;
class IElementPosition;
class IProcessorStatusObserver;

class IProcessor {
public:
    using Observer = USPI::IUniversalSewingProcessorParameterObserver;

    virtual ~IProcessor() = default;

    // An observer added again moves to the end of its list: each is told once.
    virtual void addControlInputObserver(Observer* observer) = 0;
    virtual void addStateOutputObserver(Observer* observer) = 0;
    // The control input in force at the sewing position (the element, its ancestors, then the
    // machine's); null when there is none.
    virtual void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) = 0;
    // The control input of the element at that position only; null when it or the input is missing.
    virtual void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                 std::int32_t segment, std::int32_t action) = 0;
    // The scaled Y extent of the segment being worked on; false (and untouched) without one.
    virtual bool getCurrentScaledExtendY(double& extentY) = 0;
    // The machine's control input of the id only.
    virtual void getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) = 0;
    // Always false; writes nothing.
    virtual bool reservedQuery(std::int32_t& first, std::int32_t& second, std::int32_t& third) = 0;
    virtual void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId) = 0;
    virtual void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                std::int32_t segment, std::int32_t action) = 0;
    // The combination's pattern count minus 1; -1 without a combination.
    virtual std::int32_t getLastPatternIndex() = 0;
    virtual bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment,
                                         MSBI::CSewCombinationStitches* stitches, const PARI::ParameterConstPtr& ranges,
                                         bool* inRange, std::int32_t, std::int32_t) = 0;
    virtual void getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) = 0;
    virtual bool isProcessed() = 0;
    virtual bool isSidewayMotionRequired() = 0;
    virtual bool isSkipOrRotationRequired() = 0;
    virtual bool process(bool force) = 0;
    virtual void removeControlInputObserver(Observer* observer) = 0;
    virtual void removeStateOutputObserver(Observer* observer) = 0;
    virtual void reset() = 0;
    virtual bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) = 0;
    virtual bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool update,
                                     bool force) = 0;
    virtual bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                     std::int32_t segment, std::int32_t action, bool notify, bool update,
                                     bool force) = 0;
    // Layer 0 writes the DEFAULT layer, any other the TEMP layer.
    virtual bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force,
                                     std::int32_t layer) = 0;
    virtual bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                     std::int32_t segment, std::int32_t action, bool notify, bool update, bool force,
                                     std::int32_t layer) = 0;
    // The process-wide pattern-break switch.
    virtual void setPatternBreakEnabled(bool enabled) = 0;
    // Sets the processor up from the machine defaults.
    virtual void reinitialize(bool observeTemporaryBreaks) = 0;
    // The combination being processed; null when none is set.
    virtual void getCombination(ElementPtr& combination) = 0;
    // Where the sewing walk stands; null while there is none.
    virtual IElementPosition* getCurrentPosition() = 0;
    // Bookmark the sewing walk where a pattern started (A) and where a securing run starts (B),
    // so that a rewind can go back there.
    virtual void saveSecuringIteratorA() = 0;
    virtual void saveSecuringIteratorB() = 0;

    // The operations below have a base body that reports the misuse and stops the program: only
    // the processor answers them, and test doubles that stand in for it need not.

    // Clears the set; the combination's own control-input (state-output) ids, recursively. Error
    // 25 while no combination is initialised.
    virtual void acquireControlInputKeys(PARI::CParamIdKeySet& keys);
    virtual void acquireStateOutputKeys(PARI::CParamIdKeySet& keys);
    // Clears the set; the ids of the machine's control inputs (state outputs).
    virtual void acquireMachineControlInputKeys(PARI::CParamIdKeySet& keys);
    virtual void acquireMachineStateOutputKeys(PARI::CParamIdKeySet& keys);
    // A status observer added twice is told twice; removing takes away the first entry.
    virtual void addStatusObserver(IProcessorStatusObserver* observer);
    virtual void removeStatusObserver(IProcessorStatusObserver* observer);
    // Clears the layer (0 DEFAULT, 1 USER, 2 TEMP) in every element, or from the elements of
    // that pattern and segment (-1: all); error 26 while not processed.
    virtual void clearParameterLayer(std::int32_t pattern, std::int32_t segment, std::int32_t layer);
    virtual void clearParameterLayer(std::int32_t layer);
    // The machine's state output of the id only.
    virtual void getMachineStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId);
    // SEW_MODE_IS_COMBINATION in force; false without it.
    virtual bool isCombinationMode();
    // SEW_SNAPSHOT_MODE; false without it.
    virtual bool isInSnapshotMode();
    virtual void enterSnapshotMode();
    virtual void leaveSnapshotMode();
    virtual bool isInitialized();
    virtual bool isSetUp();
    virtual bool isTemporaryBreakObserved();
    // Clears TEMP, USER and the run-time range of every machine control input (state output).
    virtual void resetMachineControlInputs();
    virtual void resetMachineStateOutputs();
    // USER := TEMP in every element; false without a combination.
    virtual bool saveTemporaryValues();
    // Takes the combination (a childless one counts as none) and positions the walk at its
    // root; false when it fails its check or has no first stitch, and then none is kept.
    virtual bool setCombination(const ElementPtr& combination);
    // Non-zero: scope notices per element entered and left instead of per id.
    virtual void setModeByte(std::uint8_t mode);
    // The combination's and the current pattern's orientation angle, in degrees.
    virtual double getCurrentOrientationAngle();
    virtual std::int32_t getLastActionIndex();
    virtual std::int32_t getCurrentActionIndex();

    // Command delivery and compilation, for the command supplier and its generators.
    // The next command fitted into the machine's feed ranges: a feed larger than a range goes out
    // in equal parts of type eMoveDualLayered, the last part with the type it was fetched with.
    // With nothing left, the command handed out last comes once more (null before the first).
    virtual void getNextDualLayeredCommand(MMU::CRcPtr<CCommand>& out, bool flag);
    // The previous and the current command re-assembled with the values now in force, appended
    // in that order; false, list untouched, while a command is handed out in parts.
    virtual bool getDualLayeredCommandUpdate(CCommandList& list);
    // The count commands that precede the offset in the pattern, newest first, wrapping around
    // the pattern; false while not processed; true and nothing added unless the pattern has
    // exactly one segment. Negative numbers count as 0.
    virtual bool getDualLayeredHistoryCommandList(CCommandList& list, std::int32_t count, std::int32_t pattern,
                                                  std::int32_t segment, std::int32_t offset);
    // The first segment of the combination's first pattern as eSew commands, into list (cleared
    // first); false with error 55 when the combination has no such segment of two actions.
    virtual bool compileToDualLayeredCommands(const ElementPtr& combination, CCommandList& list);
    // The same segment as the command creator's shared securing data.
    virtual bool compileToSecuringData(const ElementPtr& combination);
};

} // namespace USP
