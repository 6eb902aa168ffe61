#pragma once
// A pattern of a combination, level 2: its segments are sewn one after the other. Stored as
// "Title" (required), "Property" and its segments ("Child"); a pattern read gains the offset
// properties its pattern type needs. Thread: the processor's. Allocated from the class's paged
// pool; shared through ElementPtr.
// FIXME: the pattern's links, scaling and tapering come with the pattern's link work;
// linkProperties checks, computes the extents and the scope sets only.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/AAdvancedElement.h"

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
    // Error 34 ("Pattern") while not processed.
    bool checkInitialization() override;
    bool linkProperties() override;
    void unlinkProperties() override;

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

private:
    // findCoordinateExtremaX and Y.
    void mergeCoordinateExtrema(bool alongY, double& largestNegative, double& smallestPositive, double& mostNegative,
                                double& mostPositive, std::int32_t unused, std::int32_t segmentIndex);
    // Hands the clone of the parameter, switched off, to the notifier as the control link's value.
    void publishSwitchedOff(const PARI::ParameterPtr& parameter);

    // True when SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE reads true.
    bool hasShiftedBaseline() const;

    float m_firstAbsoluteX = 0.0f;
    float m_lastAbsoluteX = 0.0f;
    std::uint16_t m_objectId = 0;
    std::int32_t m_version = 2;
    double m_originX = 0.0;
};

} // namespace USP
