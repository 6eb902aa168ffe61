#pragma once
// The processor adaptor (see IUspProcessor): passes most of the facade's processor operations
// through to the stitch-pattern manager's processor and answers the others from the element tree
// of the processor's combination (titles, a position in one line, counts, pattern sequences,
// extents, presser-foot recommendation, rotation). It owns the machine's error handler, which it
// registers with the error manager. Missing elements are no errors: texts stay untouched, counts
// -1. One instance per process, made on first use. Thread: the sewing controller's; no locks.
#include "stitch_processor/USP/processor/IUspProcessor.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <memory>

namespace USP {

class CSwcUSPErrorHandler;
class IProcessor;

class CDov2003Processor : public IUspProcessor {
public:
    static CDov2003Processor* getInstance();
    // The adaptor when there is one, without making it.
    static CDov2003Processor* existingInstance();

    ~CDov2003Processor() override;
    CDov2003Processor(const CDov2003Processor&) = delete;
    CDov2003Processor& operator=(const CDov2003Processor&) = delete;

    bool addControlInputObserver(Observer* observer) override;
    bool addStateOutputObserver(Observer* observer) override;
    void destroyInstance() override;
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                         std::int32_t segment, std::int32_t action) override;
    void describePosition(std::string& text, std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
    void getMaxSpeed(std::int32_t& speed, std::int32_t& speedCopy, std::int32_t ignored) override;
    bool getCombinationTitle(std::string& title) override;
    void getCurrentPatternTitle(std::string& title) override;
    void getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override;
    void getCurrentScaledExtendY(double& extentY) override;
    void getCurrentSegmentTitle(std::string& title) override;
    bool findSequenceStart(std::int32_t& pattern) override;
    bool findSequenceEnd(std::int32_t& pattern) override;
    void getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    bool setMaxDifferenceCoords(float& xDifference, float& xLow, float& xHigh, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, float& ffxLow, float& ffxHigh, float& yDifference, float& yLow,
                                float& yHigh) override;
    void getElementCounts(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions) override;
    bool getCommonPresserFootRecommendation(std::string& text) override;
    PARI::ParameterConstPtr getPropertyAt(std::int32_t pattern, std::int32_t segment, std::int32_t action,
                                          std::int32_t parameterId) override;
    bool reservedQuery(std::int32_t& first, std::int32_t& second, std::int32_t& third) override;
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                        std::int32_t segment, std::int32_t action) override;
    bool getLastPatternIndex(std::int32_t& last) override;
    bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment, MSBI::CSewCombinationStitches* stitches,
                                 const PARI::ParameterConstPtr& ranges, bool* inRange, std::int32_t third,
                                 std::int32_t fourth) override;
    bool hasPatternFunctionSwitch(std::int32_t pattern) override;
    bool isRotated(bool currentPatternOnly) override;
    bool isAtFirstStitch() override;
    void getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override;
    bool isProcessed() override;
    bool isSidewayMotionRequired() override;
    bool isSkipOrRotationRequired() override;
    bool process(bool force) override;
    bool removeControlInputObserver(Observer* observer) override;
    bool removeStateOutputObserver(Observer* observer) override;
    void reset() override;
    bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force) override;
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action, bool notify, bool update, bool force) override;
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force,
                             std::int32_t layer) override;
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action, bool notify, bool update, bool force, std::int32_t layer) override;
    void setPatternBreakEnabled(bool enabled) override;
    void reinitialize(bool observeTemporaryBreaks) override;
    void applyLengthControlAt(std::int32_t pattern, std::int32_t segment) override;

private:
    // The eight extent values of a pattern, in the order setMaxDifferenceCoords writes them.
    struct PatternExtents {
        float xDifference, xLow, xHigh, ffxLow, ffxHigh, yDifference, yLow, yHigh;
    };

    CDov2003Processor();

    ElementPtr currentCombination();
    // The child at the index; null for a null parent or an index out of range.
    static AElement* childAt(const AElement* parent, std::int32_t index);
    bool isPatternRotated(const AElement* combination, std::int32_t pattern);
    static PatternExtents extentsOf(AElement& pattern);
    // Multiplies the X (Y) values by the state output scaleX (scaleY) of the element at the
    // position, when it has a value.
    void scaleExtents(PatternExtents& extents, std::int32_t scaleX, std::int32_t scaleY, std::int32_t pattern,
                      std::int32_t segment);
    // Combination mode: every pattern folded into the outputs; else the current pattern's.
    bool foldPatternExtents(PatternExtents& outputs);
    bool currentPatternExtents(PatternExtents& outputs);
    static void traceMissingPattern(std::int32_t index, const char* title);

    std::unique_ptr<CSwcUSPErrorHandler> m_errorHandler;
    IProcessor* m_processor;
};

} // namespace USP
