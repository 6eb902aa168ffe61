#include "stitch_processor/USP/editing/CSwcEditorElongation.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <cmath>

namespace USP {

namespace {

constexpr std::int32_t kElongationTemp = PARI::CParameter::eTemporaryLayer;
constexpr std::int32_t kStyleZigzag = 1;
constexpr std::int32_t kStyleSplit = 2;

// The long value of the property of the id found from the element upwards; the fallback without
// element, property or value.
std::int32_t foundLong(const ElementPtr& element, std::uint16_t id, std::int32_t fallback)
{
    if (element.isNull()) {
        return fallback;
    }
    const PARI::ParameterPtr property = element->findProperty(id);
    if (!PARI::CParameter::hasValue(property, kElongationTemp, true)) {
        return fallback;
    }
    return property->getValue(kElongationTemp, true)->getLong();
}

// A step that counts as no step.
double elongationStep(double value, std::int32_t factor)
{
    return std::fabs(value) <= 1e-6 ? 0.0 : value / factor;
}

} // namespace

CSwcEditorElongation::CSwcEditorElongation(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager)
    : CSwcEditor(supplier, stitchManager)
{
}

CSwcEditorElongation::~CSwcEditorElongation() = default;

bool CSwcEditorElongation::execute()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " =========>  CSwcEditorElongation::execute()  aufgerufen  *******");
    if (elementTreeEditor() == nullptr) {
        return false;
    }
    const ElementPtr combination = treeCombination();
    TCSI_ASSERT_AT(!combination.isNull(), 426);
    bool ok = true;
    for (std::int32_t number = 0; number < combination->getChildCount(); ++number) {
        const ElementPtr pattern = getPattern(combination, number);
        const bool mirrored = operandFlag(pattern, ParamId::SEW_PATTERN_MIRROR_VERTICAL);
        if (mirrored) {
            pattern->mirrorVertical(0.0, 0.0, false, false);
        }
        if (!isElongatedByCount(combination, number)) {
            ok = elongatePattern(combination, number) && ok;
        }
        if (mirrored) {
            pattern->mirrorVertical(0.0, 0.0, false, false);
        }
    }
    return ok;
}

bool CSwcEditorElongation::elongatePattern(const ElementPtr& combination, std::int32_t pattern)
{
    bool ok = resetPattern(pattern);
    const std::int32_t factor = foundLong(getPattern(combination, pattern), ParamId::SEW_ELONGATION_FACTOR, 1);
    if (factor > 1) {
        ok = elongatePatternBy(pattern, factor) && ok;
    }
    return ok;
}

bool CSwcEditorElongation::resetPattern(std::int32_t pattern)
{
    const ElementPtr patternElement = getPattern(pattern);
    const std::int32_t segments = patternElement.isNull() ? 0 : patternElement->getChildCount();
    bool ok = true;
    for (std::int32_t s = 0; s < segments; ++s) {
        const ElementPtr segment = getSegment(pattern, s);
        TCSI_ASSERT_AT(!segment.isNull(), 738);
        ok = resetSegment(segment, s, pattern) && ok;
        segment->setElongationFactor(0);
    }
    return ok;
}

bool CSwcEditorElongation::resetSegment(const ElementPtr& segment, std::int32_t segmentNumber, std::int32_t pattern)
{
    if (segment.isNull()) {
        return false;
    }
    bool ok = true;
    std::int32_t count = segment->getChildCount();
    for (std::int32_t index = 0; index < count;) {
        const ElementPtr action = segment->getChild(index);
        if (action.isNull() || !action->isGenerated()) {
            ++index;
            continue;
        }
        const double y = action->getY();
        ok = removeElementNotified(pattern, segmentNumber, index) && ok;
        --count;
        // Removing gave the following action the removed step; its Y is taken back.
        if (const ElementPtr next = segment->getChild(index); !next.isNull()) {
            ok = setActionPosition(pattern, segmentNumber, index, next->getX(), next->getY() - y) && ok;
        }
    }
    return balanceSegment(segment, segmentNumber, pattern) && ok;
}

bool CSwcEditorElongation::elongatePatternBy(std::int32_t pattern, std::int32_t factor)
{
    const ElementPtr patternElement = getPattern(pattern);
    const std::int32_t segments = patternElement.isNull() ? 0 : patternElement->getChildCount();
    bool ok = true;
    for (std::int32_t s = 0; s < segments; ++s) {
        const ElementPtr segment = getSegment(pattern, s);
        TCSI_ASSERT_AT(!segment.isNull(), 343);
        const std::int32_t style = foundLong(segment, ParamId::SEW_ELONGATION_STYLE, kStyleSplit);
        if (style == kStyleZigzag) {
            ok = elongateSegmentZigzag(segment, factor, s, pattern) && ok;
        } else if (style == kStyleSplit) {
            ok = elongateSegmentSplit(segment, factor, s, pattern) && ok;
        }
        segment->setElongationFactor(factor);
    }
    return ok;
}

bool CSwcEditorElongation::elongateSegmentSplit(const ElementPtr& segment, std::int32_t factor,
                                                std::int32_t segmentNumber, std::int32_t pattern)
{
    TCSI_ASSERT_AT(!segment.isNull(), 232);
    TCSI_ASSERT_AT(segment->getChildCount() > 1, 235);
    std::int32_t count = segment->getChildCount();
    bool ok = balanceSegment(segment, segmentNumber, pattern);
    const ElementPtr next = getFirstActionOfNextSegment(pattern, segmentNumber);
    if (const ElementPtr last = getAction(pattern, segmentNumber, count - 1); !last.isNull()) {
        const double nextX = next.isNull() ? 0.0 : next->getX();
        ok = setActionPosition(pattern, segmentNumber, count - 1, nextX + last->getX(), last->getY()) && ok;
    }
    for (std::int32_t index = 1; index < count; ++index) {
        const ElementPtr action = getAction(pattern, segmentNumber, index);
        if (action.isNull()) {
            break;
        }
        const double x = elongationStep(action->getX(), factor);
        for (std::int32_t piece = 1; piece < factor; ++piece) {
            ok = insertAction(pattern, segmentNumber, index) && ok;
            ++count;
            // "add element" halved the step into the new action and the old one.
            for (std::int32_t at : {index, index + 1}) {
                if (const ElementPtr half = getAction(pattern, segmentNumber, at); !half.isNull()) {
                    ok = setActionPosition(pattern, segmentNumber, at, x, 2.0 * half->getY()) && ok;
                }
            }
            ++index;
        }
    }
    return balanceSegment(segment, segmentNumber, pattern) && ok;
}

bool CSwcEditorElongation::elongateSegmentZigzag(const ElementPtr& segment, std::int32_t factor,
                                                 std::int32_t segmentNumber, std::int32_t pattern)
{
    TCSI_ASSERT_AT(!segment.isNull() && segment->getChildCount() > 1, 48);
    std::int32_t count = segment->getChildCount();
    const std::int32_t tail = (count - 1) % 2 == 0 ? 2 : 1;
    const std::int32_t inserted = (count - 1 - tail) * (factor - 1);
    double extraY = 0.0;
    if (inserted > 0) {
        double sum = 0.0;
        for (std::int32_t index = count - tail; index < count; ++index) {
            sum += segment->getChild(index)->getY();
        }
        extraY = sum / inserted;
    }
    bool ok = balanceSegment(segment, segmentNumber, pattern);
    const ElementPtr next = getFirstActionOfNextSegment(pattern, segmentNumber);
    if (const ElementPtr last = getAction(pattern, segmentNumber, count - 1); !last.isNull()) {
        const double nextX = next.isNull() ? 0.0 : next->getX();
        ok = setActionPosition(pattern, segmentNumber, count - 1, nextX + last->getX(), last->getY()) && ok;
    }
    const auto stepOf = [&](std::int32_t index, double& x, double& y) {
        const ElementPtr action = getAction(pattern, segmentNumber, index);
        x = action.isNull() ? 0.0 : action->getX();
        y = action.isNull() ? 0.0 : action->getY();
    };
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, dx1 = 0.0, dx2 = 0.0;
    std::int32_t index = 1;
    while (index + 2 < count) {
        if (index % 2 == 1) {
            stepOf(index, x1, y1);
            stepOf(index + 1, x2, y2);
            dx1 = elongationStep(x1 + x2, factor);
            double x3 = 0.0;
            double unused = 0.0;
            if (index + 2 >= count - 1) {
                ok = balanceSegment(segment, segmentNumber, pattern) && ok;
                double x0 = 0.0;
                stepOf(index + 2, x3, unused);
                stepOf(0, x0, unused);
                x3 += x0;
            } else {
                stepOf(index + 2, x3, unused);
            }
            dx2 = elongationStep(x2 + x3, factor);
            ++index;
            continue;
        }
        std::int32_t pair = 1;
        for (; pair < factor; ++pair) {
            double sx = 0.0;
            double sy = 0.0;
            stepOf(index, sx, sy);
            ok = insertAction(pattern, segmentNumber, index) && ok;
            ok = setActionPosition(pattern, segmentNumber, index, -x1 + pair * dx1 - (pair - 1) * dx2, y2 + extraY) &&
                 ok;
            ++count;
            ++index;
            ok = insertAction(pattern, segmentNumber, index) && ok;
            ok = setActionPosition(pattern, segmentNumber, index, x1 - pair * dx1 + pair * dx2, y1 + extraY) && ok;
            ++count;
            ++index;
            ok = setActionPosition(pattern, segmentNumber, index, sx, sy) && ok;
        }
        const std::int32_t last = pair - 1;
        if (const ElementPtr action = getAction(pattern, segmentNumber, index); !action.isNull()) {
            ok = setActionPosition(pattern, segmentNumber, index, x2 - last * dx2, action->getY()) && ok;
        }
        ++index;
    }
    return balanceSegment(segment, segmentNumber, pattern) && ok;
}

bool CSwcEditorElongation::isElongatedByCount(const ElementPtr& combination, std::int32_t pattern)
{
    const ElementPtr patternElement = getPattern(combination, pattern);
    const std::int32_t factor = foundLong(patternElement, ParamId::SEW_ELONGATION_FACTOR, 1);
    const std::int32_t segments = patternElement.isNull() ? 0 : patternElement->getChildCount();
    for (std::int32_t s = 0; s < segments; ++s) {
        const ElementPtr segment = getSegment(combination, pattern, s);
        TCSI_ASSERT_AT(!segment.isNull(), 661);
        if (segment->getElongationFactor() != factor) {
            return false;
        }
    }
    return true;
}

bool CSwcEditorElongation::isElongatedByContent(const ElementPtr& combination, std::int32_t pattern)
{
    const ElementPtr patternElement = getPattern(combination, pattern);
    const std::int32_t factor = foundLong(patternElement, ParamId::SEW_ELONGATION_FACTOR, 1);
    const std::int32_t segments = patternElement.isNull() ? 0 : patternElement->getChildCount();
    bool all = true;
    for (std::int32_t s = 0; s < segments; ++s) {
        const ElementPtr segment = getSegment(combination, pattern, s);
        TCSI_ASSERT_AT(!segment.isNull(), 700);
        const bool zigzag = foundLong(segment, ParamId::SEW_ELONGATION_STYLE, kStyleSplit) == kStyleZigzag;
        all = (zigzag ? isSegmentElongatedZigzag(segment, factor, s, pattern)
                      : isSegmentElongatedSplit(segment, factor, s, pattern)) &&
              all;
    }
    return all;
}

bool CSwcEditorElongation::isSegmentElongatedZigzag(const ElementPtr& segment, std::int32_t factor, std::int32_t,
                                                    std::int32_t)
{
    TCSI_ASSERT_AT(!segment.isNull(), 543);
    TCSI_ASSERT_AT(segment->getChildCount() > 1, 544);
    TCSI_ASSERT_AT(factor >= 1, 556);
    return countInsertedFrom(segment, 2) == 2 * factor - 2;
}

bool CSwcEditorElongation::isSegmentElongatedSplit(const ElementPtr& segment, std::int32_t factor, std::int32_t,
                                                   std::int32_t)
{
    TCSI_ASSERT_AT(!segment.isNull(), 592);
    TCSI_ASSERT_AT(segment->getChildCount() > 1, 593);
    TCSI_ASSERT_AT(factor >= 1, 605);
    return countInsertedFrom(segment, 1) == factor - 1;
}

std::int32_t CSwcEditorElongation::countInsertedFrom(const ElementPtr& segment, std::int32_t first)
{
    std::int32_t count = 0;
    for (std::int32_t index = first; index < segment->getChildCount() - 1; ++index) {
        if (!segment->getChild(index)->isGenerated()) {
            break;
        }
        ++count;
    }
    return count;
}

} // namespace USP
