#pragma once
// A segment of a pattern, level 3: an ordered run of stitch points (its actions) that the pattern
// sews once or repeatedly. Stored as "Title" (required), the reference operands "RefOffX",
// "RefExtX" and "RefExtY", the reference-property map "RefProperty", "Property" and its actions
// ("Child"). Every time it declares them it derives the running values of its stitch points from
// their neighbours; a read keeps deep copies of the actions as read (the design actions), which
// scaling and mirroring leave alone. It computes its extents from its actions.
// Linking turns its properties into control inputs and state outputs, builds its scale and
// translate operands within the machine's ranges, its repeat condition and its length control,
// and registers it as observer where it reacts to parameter changes; reference properties bind
// it to another element's links. The sources: CSegment.cpp (stored form, extents),
// CSegmentScaling.cpp (scaling, transform operands, mirroring), CSegmentRepeat.cpp (repeat
// conditions and counts), CSegmentLengthControl.cpp (reactions to changes, length control,
// tapering) and CSegmentLinks.cpp (linking order and reference properties).
// Thread: the processor's. Allocated from the class's paged pool; shared through ElementPtr.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/elements/AAdvancedElement.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/COperandMap.h"

#include <memory>
#include <string>
#include <vector>

namespace USP {

class CSegment : public AAdvancedElement {
public:
    explicit CSegment(float x = 0.0f, float y = 0.0f, const std::string& title = "(segment)")
        : AAdvancedElement(x, y, title)
    {
    }
    // Withdraws the segment from every link it observes (see NOTE 1 in CSegmentLinks.cpp).
    ~CSegment() override;

    MMU_PAGED_POOLED_CLASS

    // ---- Stored form, copies, extents (CSegment.cpp) ----

    const char* getName() const override { return "Segment"; }
    // Reads the attributes, takes a reference of every action read and keeps a deep copy of each
    // as design action. A child that is not an action fails the read with an Error trace.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // Declares the attributes, then derives the running values of the actions (see NOTE 1).
    void serialize(SERI::ISerContext& context) override;
    std::int32_t getType() const override { return eSegment; }
    // The title, the elongation size factor, clones of the properties, copies of the actions and
    // of the design actions; no reference operands, reference properties or links.
    ElementPtr makeDeepCopy() const override;

    // A control input already bound under the id stays in place; only a new id is added.
    void addControlInput(std::int32_t id, const OperandPtr& operand) override;
    // Own USER values; without any, the first action that has user settings.
    bool hasUserSettings() const override;
    // Whether RefOffX or RefExtX is present: the segment then takes its X geometry from the
    // element they refer to.
    bool hasExtentReferences() const override;

    OperandPtr getRefExtX() const override { return m_refExtX; }
    OperandPtr getRefExtY() const override { return m_refExtY; }
    OperandPtr getRefOffX() const override { return m_refOffX; }
    void setRefExtX(const OperandPtr& operand) override { m_refExtX = operand; }
    void setRefExtY(const OperandPtr& operand) override { m_refExtY = operand; }
    void setRefOffX(const OperandPtr& operand) override { m_refOffX = operand; }

    // Null for an index out of range.
    ElementPtr getDesignAction(std::int32_t index) const override;
    std::int32_t getDesignActionCount() const override { return m_designActions.size(); }

    double getAuxiliaryX() const override { return m_auxiliaryX; }
    void setAuxiliaryX(double x) override { m_auxiliaryX = x; }
    std::int32_t getElongationFactor() const override { return m_elongationFactor; }
    void setElongationFactor(std::int32_t factor) override { m_elongationFactor = factor; }
    bool getLengthFlag() const { return m_lengthFlag; }
    void setLengthFlag(bool flag) { m_lengthFlag = flag; }

    // Extents (see NOTE 2). Recomputed only after setMaxStepX(-1) marked them; false when an
    // action is missing.
    bool calculateExtents() override;
    // The smallest and largest X of either sign among the actions of the pattern's segments that
    // count for the segment index (all of them for an index below 0); steps under 0.001 are not
    // counted. The outputs start at -100, 100, -0.1 and 0.1.
    void findCoordinateExtremaX(double& largestNegative, double& smallestPositive, double& mostNegative,
                                double& mostPositive, std::int32_t unused, std::int32_t segmentIndex) override;
    void findCoordinateExtremaY(double& largestNegative, double& smallestPositive, double& mostNegative,
                                double& mostPositive, std::int32_t unused, std::int32_t segmentIndex) override;
    // The bounding box's width times the scaler X's value (0 when it has none); false without
    // scaler X.
    bool getCurrentWidth(double& width) override;
    // The width operand's value; false (width untouched) without one or without a value.
    bool getWidth(double& width) override;
    // From RefExtY; else from the length measurement's parameter or the actions' Y sum times the
    // scale; else from the height operand. False when none of these gives a value.
    bool getHeight(double& height) override;
    // End point Y minus start point Y, times the scaler Y (the pattern's without an own one);
    // false, leaving the unscaled difference, without a scaler that gives a value.
    bool getScaledExtendY(double& extent) override;
    // The X of the first action; 0 without actions.
    float getFirstAbsoluteX() override;
    // The Y of the second action; 0 with fewer than two.
    float getFirstAbsoluteY() override;
    // The X and Y of the last action; 0 without actions.
    float getLastAbsoluteX() override;
    float getLastAbsoluteY() override;
    // Adds the Y of every action to sum.
    void getActionYSum(double& sum) const;

    // ---- Scaling, transform operands, mirroring (CSegmentScaling.cpp) ----

    // The scale part of linking: the mirror and scale links, then the transform operands within
    // the admissible scale ranges. True.
    virtual bool setupScaling();
    // The admissible X scale from the machine range, the sewable range, the scale property's
    // limits and the restriction, published as the dynamic range of SEW_SCALE_X; false when a
    // range is missing or inverted.
    bool configureScaleX();
    // The same for Y from the scale measure and the segment's Y extent. Without a scale measure
    // the Y range stays as it is (a Warning); a missing SEW_SEGMENT_SCALE_Y property fails with an
    // Error trace.
    bool configureScaleY();
    // configureScaleX, then, when it succeeded, configureScaleY.
    bool configureScale();
    // The scale ranges the steps allow within the design range [0, 100]; errors 15, 16, 20, 21.
    bool checkScaleRanges();
    // With extent references the own bounding box's left and right, else the pattern's.
    void getDesignRange(double& min, double& max) override;
    bool hasReferencedOffsetAndExtent() const { return !m_refOffX.isNull() && !m_refExtX.isNull(); }
    virtual bool canBeScaled() { return true; }
    // Error 34 while not processed; otherwise the control inputs take the segment's scale and
    // offset values over.
    bool checkInitialization() override;
    virtual void unlinkScaling();
    double getDesignFactorX() const { return m_designFactorX; }
    double getDesignFactorY() const { return m_designFactorY; }

    // Scaler X: the segment scale times the mirror factors of the segment, pattern and
    // combination, times the pattern's zoom.
    void buildScalerX();
    // Scaler Y: the segment scale (1 without it) times the allowed reverse factors.
    void buildScalerY();
    // Translator X: the segment offset.
    void buildTranslatorX();
    // The width and height operands and the length per repetition. A missing scaler Y fails with
    // an Error trace (see NOTE 1 in CSegmentScaling.cpp).
    virtual bool processExtentOperands();
    // The reference properties, then scaler X and the sewable-range observation outside
    // combination mode. True.
    bool postProcess() override;
    virtual void releaseExtentOperands();
    // The own SEW_SEGMENT_MIRROR_VERTICAL; the inherited answer is that exclusive-or the
    // pattern's inherited one (false without parent).
    bool isMirroredVertical(bool inherited) override;
    // Reverses the stitch path (see NOTE 2 in CSegmentScaling.cpp); the second and fourth
    // arguments are not read.
    void mirrorVertical(double firstX, double unused, bool rotated, bool unused2) override;
    // The offset property and SEW_OFFSET_X take the negated offset as TEMP value.
    void invertOffsetX() override;
    // Leaves x as it is; with an X-axis resolution it warns that it is not usable.
    void getXAdjustedAccordingPatternSpaceSymmetry(double& x) override;
    void getScalerX(OperandPtr& scaler) override { scaler = m_scalerX; }
    void getScalerY(OperandPtr& scaler) override { scaler = m_scalerY; }
    void getTranslatorX(OperandPtr& translator) override { translator = m_translatorX; }
    const OperandPtr& getWidthOperand() const { return m_widthOperand; }
    const OperandPtr& getHeightOperand() const { return m_heightOperand; }
    const OperandPtr& getLengthPerRepetition() const { return m_lengthPerRepetition; }

    // ---- Repeat conditions and counts (CSegmentRepeat.cpp) ----

    // Fixed count, remainder and snapshot count from the properties; 9999 for endless.
    std::int32_t getRepeatCount() override;
    std::int32_t getRepeatCountRemainder() override;
    std::int32_t getRepeatCountSnapshot(double& repeats) override;
    // The repeat control inputs and state output, then the condition in force.
    virtual void linkRepeat();
    // The prepared condition by the first rule that applies (see the .cpp).
    virtual void createRepeatCondition();
    virtual std::int32_t getLmsRepeatCountSnapshot(double& repeats);
    virtual void unlinkRepeat();
    const RepeatConditionPtr& getPreparedRepeatCondition() const { return m_preparedRepeatCondition; }
    const OperandPtr& getLengthObserver() const { return m_lengthObserver; }

    // ---- Reactions and length control (CSegmentLengthControl.cpp) ----

    void onControlLinkChanged(std::uint16_t parameterId) override;
    // Shortens the Y step that would overrun the counted or measured length; false when it
    // leaves the step alone.
    virtual bool adjustYStepForLengthControl(double& yStep, double& feedY, bool skip);
    virtual bool fillGapYForLms(double& yStep, bool skip);
    virtual bool fillGapY(double& yStep, bool skip, const double* target, const double* current);
    virtual bool fillGapYForMmCounter(double& yStep, bool skip);
    bool needsFillGapY(double& yStep, bool skip) override;
    void notifyRecordingFinished() override;
    void prepare() override;
    void setupLengthControl() override;
    // The end of the length control, which runs in mode 5 only.
    void applyLengthControl() override { setupLengthControl(); }
    void resetAccumulatedLength() override;
    void resetLmsLength() override;
    void updateRepeatCounters() override;
    void updateSegmentTaperingAngle(double angle) override;
    void updateSegmentTaperingCenterLinePosition(double position) override;
    void updateTapering() override;
    virtual void updatePatternTapering();
    void forwardRepeatRemainder() override;
    bool rewindSelf() override;
    bool isLmsEnd() const { return m_lmsEnd; }
    // The process-wide stitch-count restart flag (see the .cpp); tests reset it.
    static bool isStitchCountRestart() { return s_stitchCountRestart; }
    static void resetStitchCountRestartForTest() { s_stitchCountRestart = false; }

    // ---- Linking and reference properties (CSegmentLinks.cpp) ----

    bool linkProperties() override;
    void unlinkProperties() override;
    // Error 9 with fewer than two actions.
    bool checkConsistency() override;
    virtual bool linkCounters();
    virtual bool linkLms();
    virtual bool linkRefProperties();
    virtual bool linkDynamicFeedRange();
    virtual bool linkSelectiveBalance();
    virtual bool linkTapering();
    virtual bool releaseReserved() { return true; }
    virtual void unlinkStitchCounter();
    virtual void unlinkLms();
    virtual void unlinkRefProperties();
    virtual void unlinkSelectiveBalance();
    virtual void unlinkTapering();
    // The control input or state output of the id on the element a reference property refers
    // to; null without one (error 32 when the element cannot be found).
    virtual OperandPtr getRefControlInput(std::uint16_t id);
    virtual OperandPtr getRefStateOutput(std::uint16_t id);
    void connectOperands() override;
    bool isReferencing(const CElementPointer& position, CElementPointer& owner) override;
    bool resolveReferenceInformation(const CElementPointer& position, bool inserted) override;
    bool resolveReverseReferenceInformation() override;
    void acquireRefProperties(PARI::CParamIdKeySet& keys) override;
    // The own property; without one, the parameter of the reference property of the id.
    PARI::ParameterPtr getProperty(std::uint16_t id) const override;
    PARI::ParameterPtr getPropertyCopy(std::uint16_t id) const override;
    bool hasProperty(std::uint16_t id) const override;
    OperandPtr getRefProperty(std::uint16_t id) const override;
    std::int32_t getRefPropertyCount() override;
    // May be null.
    COperandMap* getRefPropertyMap() override { return m_refPropertyMap.get(); }
    bool hasRefProperty(std::uint16_t id) override;
    void removeRefProperty(std::uint16_t id) override;
    // Only a property operation with a parameter is taken.
    bool setRefProperty(std::uint16_t id, const OperandPtr& operand) override;
    // An empty map changes nothing.
    void setRefPropertyMap(const COperandMap& map) override;

private:
    // The running values of every action from its successor.
    void linkActions();
    // findCoordinateExtremaX and Y: the pattern's flag, the segments' scale property and the
    // action coordinate along the axis.
    void findCoordinateExtrema(bool alongY, double& largestNegative, double& smallestPositive, double& mostNegative,
                               double& mostPositive, std::int32_t segmentIndex);

    // A copy of the position with the segment's own pattern, segment and action numbers.
    CElementPointer ownPosition(const CElementPointer& position) const;
    // The parameter of the reference property of the id, when it is a property operation.
    PARI::ParameterPtr refParameter(std::uint16_t id) const;

    // Scaling steps.
    // Raises lo and lowers hi to the restriction's limits over the width; then lo is at most hi.
    void narrowToRestriction(const PARI::ParameterPtr& restriction, double width, double& lo, double& hi);
    void addScaleLinks();
    void copyScaleToControlInputs();
    void copyOffsetToControlInput();
    void followScaleX();
    void followScaleY();
    void followOffsetX();
    bool hasDynamicFeedRange() const;
    bool addMissingScaleProperties();
    // Builds the length per repetition from the end point Y and the scaler Y (the pattern's as
    // fallback when asked).
    void buildLengthPerRepetition(bool parentScalerAsFallback);

    // Repeat conditions.
    RepeatConditionPtr makeTriggerCondition();
    RepeatConditionPtr makeCountedCondition();
    RepeatConditionPtr makeManualCondition();
    RepeatConditionPtr makeLmsCondition();
    RepeatConditionPtr makeMmCounterCondition();
    RepeatConditionPtr makeStitchCounterCondition();
    RepeatConditionPtr makeSegmentLengthCondition();
    std::int32_t stitchCount();
    std::int32_t lmsCount(bool remainder);
    // The LMS target length: RefExtY's value, else SEW_LMS_LENGTH_TEMP while the observer reads
    // 0; false when neither gives one.
    bool lmsTarget(double observerValue, bool hasObserver, double& target);

    // Length control.
    void reactToSegmentChange();
    void correctRepeatCount();
    void followLengthControlMode();
    void testLmsEnd();
    void followAccumulatedLength();
    double lmsLengthForCuttingSpace();
    bool counterSequenceStep();
    void endLengthControl();
    bool mmCounterRest(double& yStep);
    // The observer, total and target of the LMS length control; false when one is missing.
    bool lmsLengthState(double& total, double& target);
    void publishStateOutput(const PARI::ParameterPtr& parameter, bool notify, bool apply);
    void announceStateOutput(std::uint16_t id);
    std::int32_t lengthControlMode() const;

    OperandPtr m_heightOperand;
    OperandPtr m_lengthPerRepetition;
    OperandPtr m_refExtX;
    OperandPtr m_refExtY;
    OperandPtr m_refOffX;
    PARI::ParameterPtr m_lastRepeatCount;
    double m_designFactorX = 1.0;
    double m_designFactorY = 1.0;
    OperandPtr m_widthOperand;
    bool m_lmsEnd = false;
    double m_auxiliaryX = 0.0;
    CElementVector m_designActions;
    std::int32_t m_elongationFactor = 1;
    bool m_lengthFlag = false;
    OperandPtr m_lengthObserver;
    std::unique_ptr<COperandMap> m_refPropertyMap;

    static bool s_stitchCountRestart;
};

} // namespace USP
