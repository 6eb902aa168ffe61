#include "stitch_processor/USP/editing/CSwcEditorElongationAndDensity.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <cmath>
#include <cstdint>

namespace USP {

namespace {

constexpr std::int32_t kDensityTemp = PARI::CParameter::eTemporaryLayer;
constexpr double kUnchanged = 0.005;

// The machine's range of the id from its limits, when the parameter has a value.
void densityRange(IProcessor& processor, std::uint16_t id, double& minimum, double& maximum)
{
    PARI::ParameterConstPtr range;
    processor.getMachineControlInput(range, id);
    if (!PARI::CParameter::hasValue(range, kDensityTemp, true)) {
        return;
    }
    if (const PARI::VariantConstPtr low = range->getMinValue(); !low.isNull()) {
        minimum = low->getDouble();
    }
    if (const PARI::VariantConstPtr high = range->getMaxValue(); !high.isNull()) {
        maximum = high->getDouble();
    }
}

// The parameter of the pattern's operand of the id; null without one.
PARI::ParameterPtr densityOperandParameter(const ElementPtr& pattern, std::uint16_t id)
{
    const OperandPtr operand = pattern->getControlInput(id);
    return operand.isNull() ? PARI::ParameterPtr() : operand->getParameter();
}

// Whether the pattern must be processed for the id: its operand's own TEMP value against what
// the last run applied (a size of 1 always counts as changed).
bool densityChanged(const ElementPtr& pattern, std::uint16_t id, double applied, bool oneAlwaysChanges)
{
    const OperandPtr operand = pattern->getControlInput(id);
    if (operand.isNull()) {
        return pattern->hasProperty(id);
    }
    const PARI::ParameterPtr parameter = operand->getParameter();
    if (parameter.isNull() || !parameter->hasLayerValue(kDensityTemp)) {
        return true;
    }
    const double value = parameter->getValue(kDensityTemp, false)->getDouble();
    if (oneAlwaysChanges && BTI::isNearlyEqual(value, 1.0, kUnchanged)) {
        return true;
    }
    return !BTI::isNearlyEqual(applied, value, kUnchanged);
}

// The element's own value of the id as double; false without it.
bool densityOwnValue(const ElementPtr& element, std::uint16_t id, double& value)
{
    const PARI::ParameterPtr property = element->getProperty(id);
    if (!PARI::CParameter::hasValue(property, kDensityTemp, true)) {
        return false;
    }
    value = property->getValue(kDensityTemp, true)->getDouble();
    return true;
}

double roundedTo(double value, double step)
{
    BTI::roundToStep(value, step);
    return value;
}

} // namespace

CSwcEditorElongationAndDensity::CSwcEditorElongationAndDensity(CSwcCombinationSupplier* supplier,
                                                               IStitchManager* stitchManager)
    : CSwcEditor(supplier, stitchManager)
{
}

CSwcEditorElongationAndDensity::~CSwcEditorElongationAndDensity() = default;

bool CSwcEditorElongationAndDensity::execute()
{
    // The first trace is the elongation editor's: the two share their place in the trace.
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " =========>  CSwcEditorElongation::execute()  aufgerufen  *******");
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                 "USP::CSwcEditorStitchDensity::execute()");
    IProcessor* sewing = processor();
    if (elementTreeEditor() == nullptr || sewing == nullptr) {
        return false;
    }
    m_minX = -4.5;
    m_maxX = 4.5;
    m_minY = -5.0;
    m_maxY = 5.0;
    densityRange(*sewing, ParamId::SEW_MACHINE_RANGE_X, m_minX, m_maxX);
    densityRange(*sewing, ParamId::SEW_MACHINE_RANGE_Y, m_minY, m_maxY);
    const ElementPtr combination = treeCombination();
    TCSI_ASSERT_AT(!combination.isNull(), 764);

    bool ok = true;
    for (std::int32_t number = 0; number < combination->getChildCount(); ++number) {
        const ElementPtr pattern = getPattern(combination, number);
        const bool mirrored = operandFlag(pattern, ParamId::SEW_PATTERN_MIRROR_VERTICAL);
        const bool sizeChanged = densityChanged(pattern, ParamId::SEW_ELONGATION_SIZE_FACTOR,
                                                pattern->getAppliedElongationSizeFactor(), true);
        const bool densityWasChanged =
            densityChanged(pattern, ParamId::SEW_STITCH_DENSITY, pattern->getAppliedStitchDensity(), false);
        if (!sizeChanged && !densityWasChanged) {
            continue;
        }
        pattern->setMaxStepX(-1.0f);
        for (std::int32_t child = 0; child < pattern->getChildCount(); ++child) {
            pattern->getChild(child)->setMaxStepX(-1.0f);
        }
        if (mirrored) {
            pattern->mirrorVertical(0.0, 0.0, false, false);
        }
        {
            TCSI::CScopedTimeTrace one(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                       "USP::CSwcEditorStitchDensity::execute()     ein Pattern elongieren ");
            ok = processPattern(pattern, number) && ok;
        }
        if (mirrored) {
            pattern->mirrorVertical(0.0, 0.0, false, false);
        }
        const PARI::ParameterPtr size = densityOperandParameter(pattern, ParamId::SEW_ELONGATION_SIZE_FACTOR);
        if (PARI::CParameter::hasValue(size, kDensityTemp, true)) {
            pattern->setAppliedElongationSizeFactor(size->getValue(kDensityTemp, true)->getDouble());
        }
        const PARI::ParameterPtr density = densityOperandParameter(pattern, ParamId::SEW_STITCH_DENSITY);
        if (PARI::CParameter::hasValue(density, kDensityTemp, true)) {
            pattern->setAppliedStitchDensity(density->getValue(kDensityTemp, true)->getDouble());
        }
    }
    return ok;
}

bool CSwcEditorElongationAndDensity::processPattern(const ElementPtr& pattern, std::int32_t patternNumber)
{
    double sizeValue = 0.0;
    if (pattern.isNull() || !densityOwnValue(pattern, ParamId::SEW_ELONGATION_SIZE_FACTOR, sizeValue)) {
        return true;
    }
    float size = static_cast<float>(sizeValue);
    double densityValue = 0.3;
    densityOwnValue(pattern, ParamId::SEW_STITCH_DENSITY, densityValue);
    const float density = static_cast<float>(densityValue);
    bool finalizeKnown = false;
    bool finalize = true;
    if (const PARI::ParameterPtr property = pattern->getProperty(ParamId::SEW_FINALIZE_PATTERN);
        PARI::CParameter::hasValue(property, kDensityTemp, true)) {
        finalizeKnown = true;
        finalize = property->getValue(kDensityTemp, true)->getBool();
    }

    bool ok = true;
    const std::int32_t segments = pattern->getChildCount();
    for (std::int32_t s = 0; s < segments; ++s) {
        const ElementPtr segment = getSegment(patternNumber, s);
        double nextX = 0.0;
        ElementPtr next;
        const bool lastSegment = s == segments - 1;
        if (finalizeKnown && !finalize && lastSegment && !segment.isNull() && segment->getChildCount() > 0) {
            // An unfinished pattern leads on with its own last step, turned round.
            const std::int32_t last = segment->getChildCount() - 1;
            next = segment->getChild(last);
            setActionPosition(patternNumber, s, last, -next->getX(), next->getY());
        }
        if (next.isNull()) {
            next = getAction(patternNumber, lastSegment ? 0 : s + 1, 0);
        }
        if (!next.isNull()) {
            nextX = next->getX();
        }
        TCSI_ASSERT_AT(!segment.isNull(), 665);
        const PARI::ParameterPtr styleProperty = segment->findProperty(ParamId::SEW_ELONGATION_STYLE);
        std::int32_t style = 2;
        if (PARI::CParameter::hasValue(styleProperty, kDensityTemp, true)) {
            style = styleProperty->getValue(kDensityTemp, true)->getLong();
        }
        const ElementPtr again = getSegment(patternNumber, s);
        if (again.isNull()) {
            ok = false;
            break;
        }
        BTI::roundToStep(size, 0.001f);
        if (style == 2) {
            ok = rebuildSegmentSplit(segment, size, s, patternNumber, nextX, again) && ok;
        } else if (style == 1) {
            ok = rebuildSegmentZigzag(segment, size, s, patternNumber, density, nextX, again) && ok;
        }
    }
    return ok;
}

bool CSwcEditorElongationAndDensity::rebuildSegmentSplit(const ElementPtr& segment, float size,
                                                         std::int32_t segmentNumber, std::int32_t patternNumber,
                                                         double&, const ElementPtr& again)
{
    TCSI_ASSERT_AT(!segment.isNull(), 339);
    TCSI_ASSERT_AT(segment->getChildCount() > 1, 343);
    const std::int32_t p = patternNumber;
    const std::int32_t s = segmentNumber;

    // Back to the stitches the segment was read with; these edits do not count.
    const std::int32_t before = segment->getChildCount();
    if (before > 2) {
        for (std::int32_t removed = 0; removed < before; ++removed) {
            removeElementNotified(p, s, 0);
        }
        for (std::int32_t i = 0;; ++i) {
            const ElementPtr design = again->getDesignAction(i);
            if (design.isNull()) {
                break;
            }
            insertAction(p, s, i);
            setActionPosition(p, s, i, design->getX(), design->getY());
        }
    } else {
        for (std::int32_t i = 0; i < 2; ++i) {
            if (const ElementPtr design = again->getDesignAction(i); !design.isNull()) {
                setActionPosition(p, s, i, design->getX(), design->getY());
            }
        }
    }

    std::int32_t count = segment->getChildCount();
    bool ok = balanceSegment(segment, s, p);
    const ElementPtr next = getFirstActionOfNextSegment(p, s);
    if (const ElementPtr last = getAction(p, s, count - 1); !last.isNull()) {
        ok =
            setActionPosition(p, s, count - 1, (next.isNull() ? 0.0 : next->getX()) + last->getX(), last->getY()) && ok;
    }
    const std::int32_t pieces = size > 1.0f ? static_cast<std::int32_t>(size) : 1;
    const auto setBoth = [&](std::int32_t index, double x, double y) {
        for (std::int32_t at : {index, index + 1}) {
            if (!getAction(p, s, at).isNull()) {
                ok = setActionPosition(p, s, at, x, y) && ok;
            }
        }
    };
    for (std::int32_t j = 1; j < count; ++j) {
        const ElementPtr action = getAction(p, s, j);
        if (pieces == 1) {
            if (action.isNull()) {
                continue;
            }
            double x = action->getX();
            double y = action->getY() * size;
            if (y < m_minY || y > m_maxY) {
                insertAction(p, s, j);
                x /= 2.0;
                y /= 2.0;
                setBoth(j, x, y);
                ++count;
                ++j;
            } else {
                ok = setActionPosition(p, s, j, x, y) && ok;
            }
            continue;
        }
        if (action.isNull()) {
            break;
        }
        double x = std::fabs(action->getX()) <= 1e-6 ? 0.0 : action->getX() / pieces;
        double y = action->getY() * size / pieces;
        std::int32_t extra = 0;
        if (y < m_minY || y > m_maxY) {
            extra = 1;
            x = x * pieces / (pieces + 1);
            y = y * pieces / (pieces + 1);
        }
        for (std::int32_t piece = 0; piece < pieces + extra - 1; ++piece) {
            ok = insertAction(p, s, j) && ok;
            ++count;
            setBoth(j, x, y);
            ++j;
        }
    }
    return balanceSegment(segment, s, p) && ok;
}

bool CSwcEditorElongationAndDensity::rebuildSegmentZigzag(const ElementPtr&, float size, std::int32_t segmentNumber,
                                                          std::int32_t patternNumber, float density, double nextX,
                                                          const ElementPtr& again)
{
    const std::int32_t p = patternNumber;
    const std::int32_t s = segmentNumber;
    const double nx = roundedTo(nextX, 0.001);
    const ElementPtr copy = again->makeDeepCopy();
    const std::int32_t designs = copy->getDesignActionCount();
    double absX = 0.0;
    double absY = 0.0;
    double lastY = 0.0;
    double minX = 0.0;
    double maxX = 0.0;
    bool flat = false;
    buildAbsoluteOutline(copy, absX, absY, lastY, nx, size, flat, minX, maxX);
    absX = roundedTo(absX, 0.001);
    absY = roundedTo(absY, 0.001);
    minX = roundedTo(minX, 0.001);
    maxX = roundedTo(maxX, 0.001);

    const double totalY = absY;
    double stitchDensity = totalY < 0.0 ? -density : density;
    bool parity = false;
    if (designs > 2) {
        parity = copy->getDesignAction(1)->getX() - copy->getDesignAction(0)->getX() < 0.0;
    }
    const ElementPtr first = getAction(p, s, 0);
    double previousX = first.isNull() ? 0.0 : first->getX();

    std::int32_t count = 2;
    if (2.0 * std::fabs(stitchDensity) < std::fabs(totalY)) {
        count =
            static_cast<std::int32_t>((std::fabs(stitchDensity) / 2.0 + std::fabs(totalY)) / std::fabs(stitchDensity));
    } else {
        // Too coarse for the length: two stitches, and the density they make is published.
        stitchDensity = totalY / 2.0;
        PARI::ParameterConstPtr input;
        if (IProcessor* sewing = processor(); sewing != nullptr) {
            sewing->getControlInput(input, ParamId::SEW_STITCH_DENSITY);
            if (!input.isNull()) {
                const PARI::ParameterPtr written = input->clone();
                written->setTempValue(static_cast<float>(stitchDensity));
                sewing->setControlLinkValue(PARI::ParameterConstPtr(written), true, true, false, 2);
            }
        }
    }
    if ((designs - 1) % 2 != count % 2) {
        ++count;
    }
    const std::int32_t target = count;
    if (flat) {
        --count;
    }
    const double step = totalY / count;

    const ElementPtr live = getSegment(p, s);
    bool ok = !live.isNull();
    if (!ok) {
        return false;
    }
    for (std::int32_t diff = target - (live->getChildCount() - 1); diff != 0;) {
        if (diff < 0) {
            ok = removeElementNotified(p, s, 1) && ok;
            ++diff;
        } else {
            ok = insertAction(p, s, 1) && ok;
            --diff;
        }
    }
    bool done = false;
    double yAcc = 0.0;
    std::int32_t index = 0;
    for (std::int32_t j = 1; !done && std::fabs(yAcc) < std::fabs(totalY); ++j) {
        double x = columnXAt(yAcc, step, parity, copy, index);
        x = x < minX ? minX : (x > maxX ? maxX : x);
        const double dx = x - previousX;
        previousX = x;
        double dy = step;
        if (j >= live->getChildCount() - 1) {
            done = true;
            if (flat) {
                dy = 0.0;
            }
        }
        ok = setActionPosition(p, s, j, dx, dy) && ok;
        yAcc += step;
        parity = !parity;
    }
    return balanceSegment(live, s, p) && ok;
}

bool CSwcEditorElongationAndDensity::buildAbsoluteOutline(const ElementPtr& copy, double& absX, double& absY,
                                                          double& lastY, double nextX, float size, bool& flat,
                                                          double& minX, double& maxX)
{
    const auto widen = [&] {
        if (absX < minX) {
            minX = absX;
        } else if (absX > maxX) {
            maxX = absX;
        }
    };
    bool found = false;
    if (const ElementPtr first = copy->getDesignAction(0); !first.isNull()) {
        absX = first->getX();
        absY = first->getY();
        widen();
        found = true;
    }
    const std::int32_t designs = copy->getDesignActionCount();
    for (std::int32_t j = 1; j < designs; ++j) {
        if (const ElementPtr design = copy->getDesignAction(j); !design.isNull()) {
            if (j == designs - 1) {
                lastY = design->getY();
                flat = -0.05 < lastY && lastY < 0.05;
                absX = design->getX() + absX + nextX;
            } else {
                absX = design->getX() + absX;
            }
            absY = size * design->getY() + absY;
            design->setX(absX);
            design->setY(absY);
        }
        widen();
    }
    return found;
}

double CSwcEditorElongationAndDensity::columnXAt(double yAcc, double step, bool parity, const ElementPtr& copy,
                                                 std::int32_t& index)
{
    const std::int32_t designs = copy->getDesignActionCount();
    std::int32_t j = index;
    if (j <= designs - 2) {
        do {
            if (const ElementPtr design = copy->getDesignAction(j); !design.isNull()) {
                const double reached = roundedTo(std::fabs(yAcc), 0.05);
                const double at = roundedTo(std::fabs(static_cast<double>(design->getY())), 0.05);
                if (reached < 0.001 || at > reached) {
                    break;
                }
            }
            ++j;
        } while (j < designs - 3);
        index = j;
    }
    std::int32_t i1 = j;
    std::int32_t i2 = j + 1;
    if (j >= designs - 1) {
        i1 = designs - 1;
        i2 = designs - 2;
    }
    const ElementPtr d1 = copy->getDesignAction(i1);
    const ElementPtr d2 = copy->getDesignAction(i2);
    const bool rising = !d1.isNull() && !d2.isNull() && d1->getX() < d2->getX();
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    pickColumnPoints(x1, y1, x2, y2, rising, parity, j, copy);
    return getXAtY(yAcc, step, x1, x2, y1, y2);
}

void CSwcEditorElongationAndDensity::pickColumnPoints(double& x1, double& y1, double& x2, double& y2, bool a, bool b,
                                                      std::int32_t index, const ElementPtr& copy)
{
    const std::int32_t n = copy->getDesignActionCount();
    const auto above = [](std::int32_t i, std::int32_t limit) {
        return static_cast<std::uint32_t>(i) > static_cast<std::uint32_t>(limit);
    };
    std::int32_t first = -1;
    std::int32_t second = -1;
    const std::int32_t i = index;
    if (a == b) {
        if (i == 0) {
            first = 0;
            second = 2;
        } else if (above(i, n - 4)) {
            if (i == n - 3 || i == n - 2) {
                first = i - 2;
                second = i;
            } else if (i == n - 1) {
                first = i - 4;
                second = i - 2;
            }
        } else {
            first = i;
            second = i + 2;
        }
    } else {
        if (i == 0) {
            first = 1;
            second = 3;
        } else if (above(i, n - 3)) {
            if (i == n - 2 || i == n - 1) {
                first = i - 3;
                second = i - 1;
            }
        } else {
            first = i - 1;
            second = i + 1;
        }
    }
    const auto read = [&copy](std::int32_t number, double& x, double& y) {
        const ElementPtr point = number < 0 ? ElementPtr() : copy->getDesignAction(number);
        if (!point.isNull()) {
            x = point->getX();
            y = point->getY();
        }
    };
    read(first, x1, y1);
    read(second, x2, y2);
}

float CSwcEditorElongationAndDensity::getStitchLengthSetting(const ElementPtr&)
{
    g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                   "CSwcEditorStitchDensity::getStitchLengthSetting()  not implemented yet");
    return 1.0f;
}

} // namespace USP
