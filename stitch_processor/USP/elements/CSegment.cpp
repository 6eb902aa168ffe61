#include "stitch_processor/USP/elements/CSegment.h"
#include "stitch_processor/USP/operands/IOperand.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/elements/IElementFactory.h"
#include "stitch_processor/USP/operands/IOperandFactory.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

#include <algorithm>
#include <cmath>

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CSegment, __LINE__)

namespace {

// Steps smaller than this do not count as coordinates of either sign.
constexpr double kSmallestExtremum = 0.001;

} // namespace

SERI::IInputStreamer& CSegment::readFrom(SERI::IInputStreamer& streamer)
{
    if (!readStoredElement(streamer, "A stored segment holds a child that is not an action: ")) {
        return streamer;
    }
    appendPatternOffsetProperties();
    m_designActions.clear();
    for (const AElement* action : m_children) {
        m_designActions.append(action->makeDeepCopy());
    }
    return streamer;
}

void CSegment::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleAttribute<std::string> title("Title", &m_title, true);
    context.addSimple(title);
    IOperandFactory* operands = getOperandFactory();
    SERI::CComplexAttribute refOffX("RefOffX", &m_refOffX, operands);
    context.addComplex(refOffX);
    SERI::CComplexAttribute refExtX("RefExtX", &m_refExtX, operands);
    context.addComplex(refExtX);
    SERI::CComplexAttribute refExtY("RefExtY", &m_refExtY, operands);
    context.addComplex(refExtY);
    SERI::CComplexAttribute refProperty("RefProperty", &m_refPropertyMap, getElementFactory());
    context.addComplex(refProperty);
    // The reference operands are read before the actions: they hold child lists of their own.
    addPropertiesAndChildren(context);
    linkActions();
}

void CSegment::linkActions()
{
    const AElement* first = m_children.at(0);
    if (first == nullptr) {
        return;
    }
    float needleX = first->getX();
    for (std::int32_t index = 1; index < m_children.size(); ++index) {
        AElement* action = m_children.at(index);
        if (action == nullptr) {
            continue;
        }
        action->setTitle("ActionIndex  ");
        if (AElement* previous = m_children.at(index - 1)) {
            previous->setDerivedValues(needleX, action->getFFX(), action->getY());
        }
        needleX += action->getX();
    }
}

ElementPtr CSegment::makeDeepCopy() const
{
    auto* copy = new CSegment(0.0f, 0.0f, m_title);
    ElementPtr held = completeCopy(copy);
    copy->setElongationSizeFactor(getElongationSizeFactor());
    for (const AElement* action : m_designActions) {
        copy->m_designActions.append(action->makeDeepCopy());
    }
    return held;
}

void CSegment::addControlInput(std::int32_t id, const OperandPtr& operand)
{
    if (getControlInput(id).isNull()) {
        AAdvancedElement::addControlInput(id, operand);
    }
}

bool CSegment::hasUserSettings() const
{
    return hasOwnOrChildUserSettings();
}

bool CSegment::hasExtentReferences() const
{
    return !m_refOffX.isNull() || !m_refExtX.isNull();
}

ElementPtr CSegment::getDesignAction(std::int32_t index) const
{
    return ElementPtr(m_designActions.at(index));
}

bool CSegment::calculateExtents()
{
    if (m_maxStepX >= 0.0f) {
        return true;
    }
    m_boundingBox.clear();
    startExtents();
    const std::int32_t count = m_children.size();
    float sumX = 0.0f;
    float sumY = 0.0f;
    float cumulativeX = 0.0f;
    float firstX = 0.0f;
    float previousY = 0.0f;
    for (std::int32_t index = 0; index < count; ++index) {
        const AElement* action = m_children.at(index);
        if (action == nullptr) {
            return false;
        }
        const float x = action->getX();
        const float y = action->getY();
        float step = 0.0f;
        if (index == 0) {
            m_startPoint = CFloatPoint{x, y};
            cumulativeX = x;
            firstX = x;
        } else {
            cumulativeX += x;
            // The last step closes the run back towards the first point's X.
            step = std::fabs(index == count - 1 ? x + firstX : x);
        }
        if (index < 2) {
            previousY = y;
        }
        sumX += x;
        sumY += y;
        m_boundingBox.include(CFloatPoint{sumX, sumY}, index == 0);
        m_maxX = std::max(m_maxX, cumulativeX);
        m_minX = std::min(m_minX, cumulativeX);
        if (m_maxStepX < step) {
            setMaxStepX(step);
        }
        if (index > 1) {
            m_maxStepY = std::max(m_maxStepY, std::fabs(y - previousY));
            previousY = y;
            m_maxY = std::max(m_maxY, y);
            m_minY = std::min(m_minY, y);
        } else {
            m_maxY = y;
            m_minY = y;
        }
        m_maxFFX = std::max(m_maxFFX, action->getFFX());
        m_minFFX = std::min(m_minFFX, action->getFFX());
        m_maxFFXRange = std::max(m_maxFFXRange, m_maxFFX - m_minFFX);
        m_hasSkippedActions = m_hasSkippedActions || action->hasProperty(ParamId::SEW_ACTION_SKIP);
    }
    m_endPoint = CFloatPoint{sumX, sumY};
    return true;
}

void CSegment::findCoordinateExtremaX(double& largestNegative, double& smallestPositive, double& mostNegative,
                                      double& mostPositive, std::int32_t, std::int32_t segmentIndex)
{
    findCoordinateExtrema(false, largestNegative, smallestPositive, mostNegative, mostPositive, segmentIndex);
}

void CSegment::findCoordinateExtremaY(double& largestNegative, double& smallestPositive, double& mostNegative,
                                      double& mostPositive, std::int32_t, std::int32_t segmentIndex)
{
    findCoordinateExtrema(true, largestNegative, smallestPositive, mostNegative, mostPositive, segmentIndex);
}

void CSegment::findCoordinateExtrema(bool alongY, double& largestNegative, double& smallestPositive,
                                     double& mostNegative, double& mostPositive, std::int32_t segmentIndex)
{
    largestNegative = -100.0;
    smallestPositive = 100.0;
    mostNegative = -0.1;
    mostPositive = 0.1;
    const auto* pattern = dynamic_cast<const AAdvancedElement*>(getParent());
    TCSI_ASSERT(pattern != nullptr);
    const std::uint16_t scaleId = alongY ? ParamId::SEW_SEGMENT_SCALE_Y : ParamId::SEW_SEGMENT_SCALE_X;
    const bool wholePattern =
        Seg::readsTrue(pattern->getProperty(alongY ? ParamId::SEW_PATTERN_EXTREMA_Y : ParamId::SEW_PATTERN_EXTREMA_X));
    const bool selective = segmentIndex >= 0 && !wholePattern;
    for (std::int32_t position = 0; position < pattern->getChildCount(); ++position) {
        const ElementPtr segment = pattern->getChild(position);
        if (selective) {
            // A segment scaled on its own counts only for its own index.
            const OperandPtr reference = segment->getRefProperty(scaleId);
            if (!reference.isNull() && reference->getOperandType() == IOperand::ePropertyOperation) {
                if (reference->getElementPointer().getSegmentNumber() != segmentIndex) {
                    continue;
                }
            } else if (segment->hasProperty(scaleId) && position != segmentIndex) {
                continue;
            }
            if (alongY && !segment->hasProperty(ParamId::SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y)) {
                continue;
            }
        }
        for (std::int32_t index = 0; index < segment->getChildCount(); ++index) {
            const ElementPtr action = segment->getChild(index);
            TCSI_ASSERT(!action.isNull());
            const double value = alongY ? action->getY() : action->getX();
            if (std::fabs(value) < kSmallestExtremum) {
                continue;
            }
            if (value >= 0.0) {
                smallestPositive = std::min(smallestPositive, value);
                mostPositive = std::max(mostPositive, value);
            } else {
                largestNegative = std::max(largestNegative, value);
                mostNegative = std::min(mostNegative, value);
            }
        }
    }
}

bool CSegment::getCurrentWidth(double& width)
{
    if (m_scalerX.isNull()) {
        return false;
    }
    double scale = 0.0;
    if (!m_scalerX->getValue(&scale)) {
        scale = 0.0;
    }
    width = static_cast<double>(m_boundingBox.getWidth()) * scale;
    return true;
}

bool CSegment::getWidth(double& width)
{
    double value = 0.0;
    if (!Seg::valueOf(m_widthOperand, value)) {
        return false;
    }
    width = value;
    return true;
}

bool CSegment::getHeight(double& height)
{
    if (!m_refExtY.isNull()) {
        return m_refExtY->getValue(&height);
    }
    const OperandPtr measured = hasProperty(ParamId::SEW_SEGMENT_CHANGE)
                                    ? getStateOutput(ParamId::SEW_LMS_LENGTH_TEMP)
                                    : getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH);
    if (measured.isNull()) {
        double value = 0.0;
        if (!Seg::valueOf(m_heightOperand, value)) {
            return false;
        }
        height = value;
        return true;
    }
    const PARI::ParameterPtr length = measured->getParameter();
    if (!length.isNull() && length->hasLayerValue(PARI::CParameter::eTemporaryLayer)) {
        height = length->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble();
        return true;
    }
    double sum = 0.0;
    getActionYSum(sum);
    double scale = 1.0;
    if (!Seg::valueOf(m_scalerY, scale)) {
        scale = 1.0;
    }
    height = sum * scale;
    return true;
}

bool CSegment::getScaledExtendY(double& extent)
{
    extent = static_cast<double>(m_endPoint.y) - m_startPoint.y;
    OperandPtr scaler = m_scalerY;
    if (scaler.isNull() && getParent() != nullptr) {
        getParent()->getScalerY(scaler);
    }
    double scale = 0.0;
    if (!Seg::valueOf(scaler, scale)) {
        return false;
    }
    extent *= scale;
    return true;
}

float CSegment::getFirstAbsoluteX()
{
    const AElement* first = m_children.at(0);
    return first == nullptr ? 0.0f : first->getX();
}

float CSegment::getFirstAbsoluteY()
{
    const AElement* second = m_children.size() > 1 ? m_children.at(1) : nullptr;
    return second == nullptr ? 0.0f : second->getY();
}

float CSegment::getLastAbsoluteX()
{
    const AElement* last = m_children.at(m_children.size() - 1);
    return last == nullptr ? 0.0f : last->getX();
}

float CSegment::getLastAbsoluteY()
{
    const AElement* last = m_children.at(m_children.size() - 1);
    return last == nullptr ? 0.0f : last->getY();
}

void CSegment::getActionYSum(double& sum) const
{
    for (const AElement* action : m_children) {
        TCSI_ASSERT(action != nullptr);
        sum += action->getY();
    }
}

} // namespace USP

// NOTE 1: Each stitch point but the last learns from its successor: npx, the running sum of the X
// steps up to and including it; ffx, the successor's FFX; ffy, the successor's Y. The points from
// the second on are titled "ActionIndex  ". This runs after every declaration, read or write, so
// that a read segment and one built by an editor and then stored carry the same values.
//
// NOTE 2: The extents of a segment: the path is the running sum of the action steps, from the
// first action's point (the start point) to the end point; the bounding box spans the path.
// Max step X is the largest |X| of an action after the first, the last one taken together with
// the first action's X; max step Y the largest change of Y between actions from the third on;
// min and max X the extremes of the cumulative X, min and max Y of the single Y steps (the first
// two actions set both); the FFX extremes and their largest range are taken over all actions.
// Max speed is the own SEW_MAX_SPEED when it has a value.
