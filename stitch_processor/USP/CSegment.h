#pragma once
// A segment of a pattern, level 3: an ordered run of stitch points (its actions) that the pattern
// sews once or repeatedly. Stored as "Title" (required), the reference operands "RefOffX",
// "RefExtX" and "RefExtY", the reference-property map "RefProperty", "Property" and its actions
// ("Child"). Every time it declares them it derives the running values of its stitch points from
// their neighbours; a read keeps deep copies of the actions as read (the design actions), which
// scaling and mirroring leave alone. It computes its extents from its actions.
// Thread: the processor's. Allocated from the class's paged pool; shared through ElementPtr.
// FIXME: the segment's links, scaling, mirroring, repeat condition and length control are not
// built yet: linkProperties checks, computes the extents and the scope sets only, the
// reference-property queries answer for a segment without reference properties, and the width
// and height operands are never set.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USP/AAdvancedElement.h"
#include "stitch_processor/USP/COperandMap.h"

#include <memory>
#include <string>

namespace USP {

class CSegment : public AAdvancedElement {
public:
    explicit CSegment(float x = 0.0f, float y = 0.0f, const std::string& title = "(segment)")
        : AAdvancedElement(x, y, title)
    {
    }
    ~CSegment() override;

    MMU_PAGED_POOLED_CLASS

    const char* getName() const override { return "Segment"; }
    // Reads the attributes, takes a reference of every action read and keeps a deep copy of each
    // as design action. A child that is not an action fails the read with an Error trace.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // Declares the attributes, then derives the running values of the actions (see NOTE 1).
    void serialize(SERI::ISerContext& context) override;
    std::int32_t getType() const override { return eSegment; }
    // The own answer is false; the inherited one is the parent's.
    bool isMirroredVertical(bool inherited) override { return inheritedMirroring(inherited); }
    // 1: sewn once.
    std::int32_t getRepeatCount() override { return 1; }
    std::int32_t getRepeatCountRemainder() override { return 0; }
    // The title, the elongation size factor, clones of the properties, copies of the actions and
    // of the design actions; no reference operands, reference properties or links.
    ElementPtr makeDeepCopy() const override;
    bool checkConsistency() override { return true; }
    bool checkInitialization() override { return true; }
    bool linkProperties() override;
    void unlinkProperties() override;
    bool rewindSelf() override { return true; }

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

private:
    // The running values of every action from its successor.
    void linkActions();
    // findCoordinateExtremaX and Y: the pattern's flag, the segments' scale property and the
    // action coordinate along the axis.
    void findCoordinateExtrema(bool alongY, double& largestNegative, double& smallestPositive, double& mostNegative,
                               double& mostPositive, std::int32_t segmentIndex);

    OperandPtr m_heightOperand;
    OperandPtr m_refExtX;
    OperandPtr m_refExtY;
    OperandPtr m_refOffX;
    OperandPtr m_widthOperand;
    double m_auxiliaryX = 0.0;
    CElementVector m_designActions;
    std::int32_t m_elongationFactor = 1;
    bool m_lengthFlag = false;
    std::unique_ptr<COperandMap> m_refPropertyMap;
};

} // namespace USP
