#pragma once
// A pattern of a combination, level 2: its segments are sewn one after the other. Stored as
// "Title" (required), "Property" and its segments ("Child"); a pattern read gains the offset
// properties its pattern type needs. Thread: the processor's. Allocated from the class's paged
// pool; shared through ElementPtr.
// Linking binds its properties to the machine's parameters and, in combination mode or with
// extent references, builds its scalers and translator; it reacts to the parameters it observes.
// The sources: CPattern.cpp (stored form, extents, geometry), CPatternLinks.cpp (linking order,
// the link operations and the reactions), CPatternScaling.cpp (scale, offset, mirroring) and
// CPatternTapering.cpp (tapering and length recording).
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/elements/AAdvancedElement.h"

#include <string>

namespace USP {

class CPattern : public AAdvancedElement {
public:
    explicit CPattern(float x = 0.0f, float y = 0.0f, const std::string& title = "(pattern)")
        : AAdvancedElement(x, y, title)
    {
    }

    MMU_PAGED_POOLED_CLASS

    const char* getName() const override { return "Pattern"; }
    // Reads the attributes, takes a reference of every segment read and adds the offset
    // properties. A child that is not a segment fails the read with an Error trace.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return m_version; }
    void setVersion(std::int32_t version) override { m_version = version; }
    std::int32_t getType() const override { return ePattern; }
    // The own SEW_PATTERN_MIRROR_VERTICAL (false without a value); the inherited answer is that
    // exclusive-or the parent's inherited one (false without parent).
    bool isMirroredVertical(bool inherited) override;
    // Pattern type 44 needs the two balance offsets, another type the two plain offsets; each one
    // missing is added (long 0 within +-1000000). Nothing without a type value.
    void appendPatternOffsetProperties() override;
    // The letter height: the bounding box's width in X, or from the start point up with a
    // shifted baseline.
    double getAscender() override;
    // SEW_BASELINE_POSITION when it has a value; with a shifted baseline the part of the box
    // below the start point; 0 otherwise.
    double getDescender() override;
    // Withdrawn: stops.
    double getBaselinePosition() override;
    void getDesignRange(double& min, double& max) override;
    double getOriginX() override { return m_originX; }
    void setOriginX(double x) override { m_originX = x; }
    float getFirstAbsoluteX() override { return m_firstAbsoluteX; }
    void setFirstAbsoluteX(float x) override { m_firstAbsoluteX = x; }
    float getLastAbsoluteX() override { return m_lastAbsoluteX; }
    void setLastAbsoluteX(float x) override { m_lastAbsoluteX = x; }
    // SEW_PATTERN_REPEAT_COUNT, 0 read as 9999; 0 without the property.
    std::int32_t getRepeatCount() override;
    // The state output SEW_PATTERN_REPEAT_REMAINDER; 0 without it, 9999 while it and the repeat
    // count read 0.
    std::int32_t getRepeatCountRemainder() override;
    // Own USER values; without any, the segments' user settings.
    bool hasUserSettings() const override;
    // Whether a segment has extent references; a missing one ends the search with false.
    bool hasExtentReferences() const override;
    // The object id, the title, clones of the properties and copies of the segments; version 2
    // and no links.
    ElementPtr makeDeepCopy() const override;
    // At least one segment (error 10 with the title).
    bool checkConsistency() override;

    // ---- Linking and reactions (CPatternLinks.cpp) ----

    // The checks, the extents, the default properties, the link operations in order, the
    // mirroring the inherited mirror asks for and the scope sets; false at the first step that
    // fails (what was linked stays).
    bool linkProperties() override;
    // Every unlink operation, the withdrawal from every observed link, the scope sets.
    void unlinkProperties() override;
    // The function chain input, the tapering passed on to the segments; in combination mode or
    // with extent references the sewable range observed and the recording state published.
    bool postProcess() override;
    void onControlLinkChanged(std::uint16_t parameterId) override;
    virtual bool linkCounterProgramming();
    // Zoom, sibling index, show-length type, lettering, mirroring and overall size; in
    // combination mode or with extent references the scale set-up (false when it fails).
    virtual bool linkPatternProperties();
    virtual bool linkSkipStitches();
    virtual bool linkPatternInformation();
    virtual bool linkSewingRecommendations();
    virtual bool linkManualMode();
    virtual bool linkLengthMeasurement();
    // The repeat count and remainder (both 1 in combination mode), then the condition in force.
    virtual bool linkRepeatCount();
    virtual bool linkSecuringStitches();
    // The tapering inputs; a missing one is added as property with warning 2 and linked the next
    // time.
    virtual bool linkTapering();
    virtual bool unlinkCounterProgramming();
    virtual bool unlinkPatternProperties();
    virtual bool unlinkPatternInformation();
    virtual bool unlinkSewingRecommendations();
    virtual bool unlinkManualMode();
    virtual bool unlinkLengthMeasurement();
    virtual bool unlinkRepeatCount();
    virtual bool unlinkSecuringStitches();
    virtual bool unlinkTapering();
    // A counted-descending condition on the remainder and the count, when the pattern holds
    // SEW_PATTERN_REPEAT_COUNT; otherwise the prepared condition stays.
    virtual void createRepeatCondition();
    // Marks a special combination pattern and adds the scale and offset properties the mode
    // needs (warning 2 each). True.
    bool appendMissingDefaultProperties();
    // The remainder follows a changed repeat count (see the .cpp).
    void updatePatternRepeatCount();
    // The segments that can count: with SEW_SEGMENT_CHANGE and a stitch or millimetre amount.
    std::int32_t countCounterProgrammableSegments() const;
    bool isSpecialCombinationPattern() const { return m_specialCombinationPattern; }
    const PARI::ParameterPtr& getLastRepeatCount() const { return m_lastRepeatCount; }

    // ---- Scale, offset and mirroring (CPatternScaling.cpp) ----

    void linkScaleStateOutputs();
    void linkScaleControlInputs();
    // The action ranges as dynamic range of the pattern scales; errors 15, 16, 20, 21.
    bool configurePatternScaleRange();
    bool configureScale();
    // The X scale factor and the admissible SEW_SCALE_X range from the machine and sewable
    // ranges, the design width and the restriction; published as the input's range.
    bool configureScaleX();
    // The same along Y from the scale measure and the design height.
    bool configureScaleY();
    // The user scales and offset from the pattern's, layer by layer, at linking.
    void synchronizeScale();
    void synchronizeOffsetX();
    // The user scales and offset from the pattern's TEMP values at the initialisation check. A
    // scale factor of 0 skips that axis. True.
    bool synchronizeCombinationScale();
    bool synchronizeCombinationOffsetX();
    void buildScalerX();
    void buildScalerY();
    void buildTranslatorX();
    // The reactions to SEW_SCALE_X, SEW_SCALE_Y and SEW_OFFSET_X.
    void updatePatternScaleX();
    void updatePatternScaleY();
    // Nothing without the property SEW_PATTERN_OFFSET_X.
    void updatePatternOffsetX();
    // The segments' offsets, then the own offset and SEW_OFFSET_X negated.
    void invertOffsetX() override;
    // Has every segment reverse its stitch path (see NOTE 2 in CPatternScaling.cpp); the
    // arguments are not read.
    void mirrorVertical(double firstX, double y, bool rotated, bool mirrored) override;
    double getScaleFactorX() const { return m_scaleFactorX; }
    double getScaleFactorY() const { return m_scaleFactorY; }
    bool isMirroredVerticallyNow() const { return m_mirroredVertically; }

    // ---- Tapering and length recording (CPatternTapering.cpp) ----

    // The angle to the intro (+), finish (-) and fourth (+) segment, then the lengths.
    void updatePatternTaperingAngle();
    void updatePatternTaperingCenterLinePosition();
    // Splits the tapering length into intro, middle and finish; nothing with fewer than three
    // segments.
    void updateTaperingLength() override;
    // The tapering length from the counted middle part.
    void updatePatternLengths(bool upward) override;
    // The tapering length from the recorded middle part, when the recording is finished.
    void updatePatternTaperingLengthRecordingResult(bool upward) override;
    // Publishes whether the recording of the pattern is finished for the length-control mode.
    void updateRepeatCounters() override;
    void updateCounterProgrammingSequences();
    // Length to a whole number of units: rounded to the nearest, or one unit more than the
    // truncated multiple when upward; remainder is what is left over. Nothing for unit <= 0.
    static void roundToUnit(double& length, double& unit, double& remainder, bool upward);

    // The segments' extents joined end to end (see NOTE 1 in the .cpp). Recomputed only after
    // setMaxStepX(-1) marked them; false at the first segment that fails.
    bool calculateExtents() override;
    // The segments' extrema (their meaning is the segment's) merged into the four values: the
    // first and last raised, the middle two lowered.
    void findCoordinateExtremaX(double& largestNegative, double& smallestPositive, double& mostNegative,
                                double& mostPositive, std::int32_t unused, std::int32_t segmentIndex) override;
    void findCoordinateExtremaY(double& largestNegative, double& smallestPositive, double& mostNegative,
                                double& mostPositive, std::int32_t unused, std::int32_t segmentIndex) override;
    // How often the pattern is sewn in one go: SEW_PATTERN_REPEAT_COUNT as it stands outside
    // combination mode, 1 otherwise and whenever a length-control mode with an initial width is
    // found. The argument is not used.
    std::int32_t getRepeatCountSnapshot(double& snapshot) override;
    // Publishes a copy of SEW_INSERT_SECURING_STITCHES switched off (TEMP false), when the pattern
    // holds it.
    void configureSecuringStitches() override;
    // The segments' measured and accumulated lengths start again; the function chain, when
    // linked with a value, is published switched off.
    void prepare() override;
    void resetAccumulatedLength() override;
    // Each segment's measured length, and its repeat condition's finished latch.
    void resetLmsLength() override;
    // Tells the notifier that the remainder changed, when the pattern has that state output.
    void forwardRepeatRemainder() override;
    // The lengths start again; a linked counter-programming sequence count starts at its maximum.
    bool rewindSelf() override;
    // The pattern's tapering follows its tapering length.
    void updateTapering() override { updateTaperingLength(); }
    // Error 34 ("Pattern") while not processed; otherwise, unless a special combination pattern,
    // the user scales and offset take the pattern's over.
    bool checkInitialization() override;

private:
    // findCoordinateExtremaX and Y.
    void mergeCoordinateExtrema(bool alongY, double& largestNegative, double& smallestPositive, double& mostNegative,
                                double& mostPositive, std::int32_t unused, std::int32_t segmentIndex);
    // Hands the clone of the parameter, switched off, to the notifier as the control link's value.
    void publishSwitchedOff(const PARI::ParameterPtr& parameter);

    // True when SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE reads true.
    bool hasShiftedBaseline() const;

    // Adds the parameter as property and reports warning 2 with its id.
    void addDefaultProperty(const PARI::ParameterPtr& parameter);
    // The intro or finish length: the segment's SEW_SEGMENT_LENGTH rounded up to its Y extent.
    static double segmentLengthRoundedUp(AElement& segment);
    // Children 0, 1, 2, all present and processed.
    bool taperingSegmentsReady() const;
    // Publishes the parameter as TEMP control-link value; see NOTE 1 in CPatternTapering.cpp.
    bool publishControlLinkValue(const PARI::ParameterPtr& parameter);
    void publishStateOutputValue(const PARI::ParameterPtr& parameter, bool notify, bool apply);
    // Publishes the range of a clone of the input's parameter and stores it on the input.
    void publishScaleRange(std::uint16_t inputId, double lo, double hi);

    float m_firstAbsoluteX = 0.0f;
    float m_lastAbsoluteX = 0.0f;
    std::uint16_t m_objectId = 0;
    std::int32_t m_version = 2;
    double m_originX = 0.0;
    double m_scaleFactorX = 1.0;
    double m_scaleFactorY = 1.0;
    bool m_mirroredVertically = false;
    bool m_specialCombinationPattern = false;
    PARI::ParameterPtr m_lastRepeatCount;
};

} // namespace USP
