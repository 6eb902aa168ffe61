#pragma once
// Turns the element on which the processor's walk stands into processor commands, one per call:
// the element's own command with its coordinates (scaled, placed in the machine's X range,
// tapered), the concatenation stitch and closing stop skip of a pattern, securing runs copied
// from the process-wide securing data, and moves for skipped actions. Held by value by the
// command iterator; copies share the borrowed pointers. Thread: the sewing controller's.
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstddef>
#include <cstdint>

namespace USP {

class IElementPosition;
class IProcessor;

// The concatenation record of the pattern being walked.
struct CConcatenationState {
    double startX = 0.0;
    double angle = 0.0;
    bool stitchDone = false;
    double ffx = 0.0;
    double ffy = 0.0;
    bool startRecorded = false;
    RcCommandPtr command;
    bool armed = false;
};

// Letter metrics of the current pattern in combination mode.
struct CLetteringState {
    double ascender = 0.0;
    double descender = 0.0;
    bool alphabet = false;
    bool shiftedBaseline = false;
    double baselinePosition = 0.0;
};

// A securing run: its cursor into the shared securing data and the command held until the run
// ends.
struct CSecuringControl {
    void reset();
    bool getMyActive() const { return myActive; }

    bool myActive = false;
    double myStartX = 0.0;
    bool myMarkBreak = true;
    std::size_t iter = 0;
    std::int32_t myPendingAtStart = 0;
    std::int32_t myPendingAtEnd = 0;
    RcCommandPtr myHeldCommand;
};

class CCommandCreator {
public:
    explicit CCommandCreator(bool combinationMode);
    // Every member but the tapering X and the last command; the copy-constructed creator has 0
    // and null there, an assigned one keeps its own.
    ~CCommandCreator();
    CCommandCreator(const CCommandCreator& other);
    CCommandCreator& operator=(const CCommandCreator& other);

    // Clears the walk; the processor, the walk mode, the restart and skip flags, the last
    // command, the accumulated FFY, the X range and the tapering X stay.
    void reset(bool combinationMode);
    // Null is a programming error.
    void setProcessor(IProcessor* processor);
    void setWalkMode(std::int32_t mode) { myWalkMode = mode; }
    std::int32_t getWalkMode() const { return myWalkMode; }

    // Makes the element current; the same element again changes nothing but the position. Both
    // are borrowed.
    void setElement(AElement* element, IElementPosition* position);
    // The next command of the current element; null when it owes none. Without an element
    // position the program stops.
    RcCommandPtr getNext(bool aSilent, bool aUpdatingFadeAndBreak);
    bool isElementPending() const;

    void setLastCommand(const RcCommandPtr& command);
    void setConcatenationStartX(double x);
    void getConcatenationStartX(double& x) const { x = myConcatenation.startX; }
    void getConcatenationAngle(float& angle) const { angle = static_cast<float>(myConcatenation.angle); }
    AElement* getPattern() const { return myPattern; }
    AElement* getSegment() const { return mySegment; }
    void setRestartX(bool restart) { myRestartX = restart; }
    bool getRestartX() const { return myRestartX; }

    // Coordinates. getMyAbsoluteX holds the stored X to +-4.5 (the factory machine range).
    void setXRange(double lower, double upper);
    void setAccumulatedFFY(double ffy) { myAccumulatedFFY = ffy; }
    // What a rewind clears of the accumulated coordinates.
    void resetAccumulatedFFY() { myAccumulatedFFY = 0.0; }
    double getAccumulatedFFY() const { return myAccumulatedFFY; }
    double getMyAbsoluteX();
    void setMyAbsoluteX(double x);
    RcCommandPtr makeElementCommand();
    // Narrows the command towards the tapering centre line by the segment's tapering at
    // position within the segment length; period is the segment's scaled Y extent.
    void applyTapering(const RcCommandPtr& command, double length, double position, double period);

    // Securing data, shared by every creator of the process.
    // Installs clones of the commands and restarts this creator's securing control.
    void setSecuringData(const CCommandList& data);
    static void clearSecuringData();
    static const CCommandList& getSecuringData() { return mySecuringData; }
    void makeDefaultSecuringData();
    RcCommandPtr getNextSecuringCommand();
    std::int32_t getPendingAtEnd() const { return mySMSC.myPendingAtEnd; }
    std::int32_t getPendingAtStart() const { return mySMSC.myPendingAtStart; }
    // For tests: no path of the machine's own sets more than one start run.
    void setPendingAtStartForTest(std::int32_t count) { mySMSC.myPendingAtStart = count; }
    std::int32_t getSecuringBreakValue() const;
    std::int32_t getBreakAtEnd();

private:
    void copyFrom(const CCommandCreator& other);
    static std::int32_t commandTypeOf(const AElement* element);
    void setPatternAndSegment(AElement* element);
    void takeScaling(AElement* element);
    void takeLettering(AElement* element);
    bool readFinalize(bool aSilent);
    bool isCombinationModeActive();
    void machineRangeX(double& lower, double& upper);
    // Adds the pattern's and the combination's orientation angle inputs that have a value.
    template <class Sum>
    void addOrientationAngleInputs(Sum& sum);
    RcCommandPtr emergency(const RcCommandPtr& emergencyCommand, const char* text);
    RcCommandPtr recurse(bool aSilent, bool aUpdatingFadeAndBreak, const RcCommandPtr& emergencyCommand,
                         const char* text);
    RcCommandPtr closingStopSkip(bool aSilent, bool aUpdatingFadeAndBreak, const RcCommandPtr& emergencyCommand);
    RcCommandPtr elementCommand(bool aSilent, bool aUpdatingFadeAndBreak, bool finalize,
                                const RcCommandPtr& emergencyCommand);
    void concatenationStep(const RcCommandPtr& command, bool aSilent, bool aUpdatingFadeAndBreak, bool finalize,
                           double prevX);
    bool isLastStitchOfSegment();
    bool isConnectionPattern() const;
    void markConnecting(const RcCommandPtr& command);

    // Coordinates.
    double accumulatePlain(std::int32_t type, double x);
    double accumulateReference(double x);
    double placement();
    double standardPlacement(double s, double t);
    double baselinePlacement(double s, double t);
    double shiftedBaselinePlacement(double s, double t);
    bool evaluateScaleX();
    double translatorValue() const;
    void computePatternEndPoints();

    // Securing.
    void setPendingCounts(AElement* pattern);
    std::int32_t pendingAtStartInCombination(AElement* pattern);
    std::int32_t pendingAtEndInCombination(AElement* pattern);
    bool isAtPatternStartSegment() const;
    bool isAtPatternEndSegment() const;
    bool isFirstStitch() const;
    bool hasSecuringProperty() const;
    void triggerAtElement(const RcCommandPtr& command, bool aSilent, bool aUpdatingFadeAndBreak, double prevX);
    bool triggerAtStopSkip(const RcCommandPtr& command, bool aSilent, bool aUpdatingFadeAndBreak);
    void startRun(const RcCommandPtr& held, bool markBreak, bool aSilent, bool aUpdatingFadeAndBreak, double startX);
    RcCommandPtr activeRun(bool aSilent, bool aUpdatingFadeAndBreak, const RcCommandPtr& emergencyCommand);
    RcCommandPtr endRun(const RcCommandPtr& held, bool aSilent, const RcCommandPtr& emergencyCommand);

    CConcatenationState myConcatenation;
    double myAbsoluteX = 0.0;
    double myDesignX = 0.0;
    double myAccumulatedFFY = 0.0;
    CLetteringState myLettering;
    std::uint32_t myCommandCount = 1;
    std::int32_t myWalkMode = 0;
    std::uint32_t myCommandsMade = 0;
    double myDesignMin = -10.0;
    double myDesignMax = 10.0;
    IElementPosition* myElementPosition = nullptr;
    bool myActionSkip = false;
    std::int32_t myCombinationMode = 0;
    bool myRestartX = false;
    double myAccumulatedX = 0.0;
    std::int32_t mySegmentCount = 0;
    std::int32_t mySegmentIndex = -1;
    IProcessor* myProcessor = nullptr;
    double myLastAbsoluteX = 0.0;
    OperandPtr myRefExtX;
    OperandPtr myRefOffX;
    CSecuringControl mySMSC;
    double myScaleX = 1.0;
    OperandPtr myScalerX;
    OperandPtr myScalerY;
    double myLowerX = -10.0;
    double myUpperX = 10.0;
    double myTaperingLastX = 0.0;
    OperandPtr myTranslatorX;
    AElement* myElement = nullptr;
    RcCommandPtr myLastCommand;
    AElement* myPattern = nullptr;
    AElement* mySegment = nullptr;

    static CCommandList mySecuringData;
};

} // namespace USP
