#pragma once
// The processor's walk through the combination: stands on one element, lets its command creator
// make that element's commands, moves on in pre-order when the element owes none (repetitions,
// mirrored sewing order, a single pattern sewn again and again, pattern sequences in combination
// mode) and assembles what the creator makes into the commands handed to the sewing side:
// marker runs summed, the needle X handed on one command late, skip stitches thinned, breaks
// announced ahead, the dual-layered type, the orientation rotation. It is also the element
// position the creator reads. The processor owns its sewing iterator and the copies it makes for
// look-ahead and bookmarks; a copy shares the borrowed processor. Thread: the sewing
// controller's.
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CCommandCreator.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/elements/IElementPosition.h"

#include <cstdint>

namespace USP {

class CProcessor::CCommandIterator : public IElementPosition {
public:
    CCommandIterator();
    // Copies processor, position, creator, the temporary-break state, the last needle X and X
    // distance and the stitch counter; the skip-run bound stays the iterator's own.
    CCommandIterator(const CCommandIterator& other);
    CCommandIterator& operator=(const CCommandIterator& other);
    ~CCommandIterator() override;

    // Borrowed; handed on to the creator.
    void setProcessor(CProcessor* processor);
    CElementPointer& getElementPointer() { return myElementPointer; }
    const CElementPointer& getElementPointer() const { return myElementPointer; }
    CCommandCreator& getCommandCreator() { return myCommandCreator; }
    double getLastNPX() const { return myLastNPX; }
    void setLastNPX(double npx) { myLastNPX = npx; }
    // The X distance of the command being sewn, as the command update last re-assembled it; the
    // walk itself hands on no X distance late and does not read it.
    double getLastXDist() const { return myLastXDist; }
    void setLastXDist(double xDist) { myLastXDist = xDist; }
    std::int32_t getStitchCounter() const { return myStitchCounter; }
    bool isTemporaryBreakActive() const { return myTemporaryBreakActive; }
    void requestRestartX() { myCommandCreator.setRestartX(true); }

    // The next raw command of the walk (at most two elements are asked); null when none could be
    // made. aSilent walks without side effects (no error 26, no observers, no parameter changes,
    // no element notices). Each call ORs into the three caller-owned accumulators: at the last
    // pattern, at the last action, at the end of the pattern.
    void getNextCommand(RcCommandPtr& out, bool aSilent, bool aUpdatingFadeAndBreak, bool& lastPattern,
                        bool& lastAction, bool& endOfPattern);
    // getNextCommand, then updateBreakAtEnd.
    void getNextCommandAndUpdateBreak(RcCommandPtr& out, bool aSilent, bool aUpdatingFadeAndBreak, bool& lastPattern,
                                      bool& lastAction, bool& endOfPattern);
    // Sums marker runs into the command (taking the next one when it is null) and delays the
    // needle X by one command; true when a skip run was summed.
    bool makeSewCommand(RcCommandPtr& command, bool aSilent, bool& lastPattern, bool& lastAction, bool& endOfPattern);
    // The command handed to the sewing side; null when none could be made.
    void getNextAssembledSewCommand(RcCommandPtr& out, bool aSilent, bool& lastPattern, bool& lastAction,
                                    bool& endOfPattern);
    // The look-ahead copy's form: silent, no needle-X delay, no announcement, no rotation.
    void getNextUpdatedAssembledSewCommand(RcCommandPtr& out, bool atAction, bool& lastPattern, bool& lastAction,
                                           bool& endOfPattern);
    // eMove and eStopSkipMove become eMoveDualLayered (true); every other type eSewDualLayered.
    virtual bool makeDualLayered(const RcCommandPtr& command);
    // The element's break value on the last command the element owes.
    void updateBreakAtEnd(const RcCommandPtr& command);
    // Flags the command as temporary break when a break comes within the fade distance ahead.
    void anticipateBreakAtEnd(const RcCommandPtr& command);
    // Rotates the command by its orientation angle and the reference's (may be null); nothing
    // for a pattern with sideway motion.
    void applyOrientationAngle(const RcCommandPtr& command, const RcCommandPtr& reference);

    // IElementPosition.
    std::int32_t getBreakAtEnd() override { return computeBreakAtEnd(); }
    void getPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override;
    std::int32_t getActionNumber() override { return myElementPointer.getActionNumber(); }
    bool isAtLastAction(bool finalizeAware) override;
    bool isAtFirstPattern() override { return myElementPointer.getPatternNumber() == 0; }
    bool isAtLastPattern() override;
    bool isAtFirstSegment() override;
    bool isAtLastSegment(bool flag) override;
    bool isAtFirstAction() override { return myElementPointer.getActionNumber() == 1; }

    // Moves the walk to (pattern, segment, action); the sewing walk (not silent) goes back to the
    // current sequence in combination mode when no pattern is given, tells the processor's
    // observers what the move changed and restores the repetition state. False when nothing is
    // addressed there.
    virtual bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action, bool silent);

    // One step of the walk; the element now addressed, null only without a root element.
    AElement* stepToNextElement(bool aSilent);
    // The break value after the current action; 0 for none.
    std::int32_t computeBreakAtEnd();
    // A history walk (creator walk mode 1) or a snapshot: the walk climbs past the last pattern.
    bool isWalkStopped();
    bool isLastPatternBeforeMark();
    // Moves the pointer to the nearest earlier pattern of type 35; false (unmoved) when none.
    bool findPrecedingSequenceMark(CElementPointer& pointer);
    // Moves the pointer to the next pattern of the sequence (wrap: over type 31 and 32 patterns
    // and round); false when none is addressed.
    bool stepInPatternSequence(CElementPointer& pointer, bool wrap);
    // Whether the sequence ahead reaches a type 32 pattern (only with the pattern-break switch).
    bool reachesBreakPattern(CElementPointer& pointer);
    // Where a pattern of type 31 or 35 jumps to; false (all -1) otherwise.
    bool getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action);

private:
    // Adds the next raw command into the command.
    void sumNext(const RcCommandPtr& command, bool aSilent, bool& lastPattern, bool& lastAction, bool& endOfPattern);
    void accumulate(bool& lastPattern, bool& lastAction, bool& endOfPattern);
    // The climb after the last action of a segment (see stepToNextElement).
    void climbFromSegment(bool aSilent);
    void handleTemporaryBreak(const RcCommandPtr& command);
    void finishCommand(const RcCommandPtr& command, bool aSilent);
    bool isEndOfPattern() { return isAtLastAction(false) && isAtLastSegment(false); }

    double myLastNPX = 0.0;
    double myLastXDist = 0.0;
    std::int32_t myStitchCounter = 0;
    CCommandCreator myCommandCreator;
    CElementPointer myElementPointer;
    bool myTemporaryBreakActive = false;
    std::int32_t myMaxSkipRun = 5;
    CProcessor* myProcessor = nullptr;
};

} // namespace USP
