#pragma once
// Package-internal: the remainder that runs beside a pattern's or the combination's repeat count,
// and how a count the user changed while sewing carries over into it. Nothing outside USP includes this header.
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"

#include <cstdint>

namespace USP {

// A new remainder beside count: its default the count's default (0 where that is no number), its
// range 0 .. the count's maximum, its temporary value the count's current one. Read before the
// count is linked, so that the link does not change what the remainder starts from.
inline PARI::ParameterPtr newRepeatRemainder(std::uint16_t remainderId, const PARI::ParameterPtr& count)
{
    const std::int32_t maximum = static_cast<std::int32_t>(Seg::maximumOf(count, 0.0));
    std::int32_t current = 0;
    Seg::readLong(count, current);
    const PARI::VariantConstPtr byDefault = count->getValue(PARI::CParameter::eDefaultLayer, true);
    const std::int32_t initial = byDefault.isNull() || !byDefault->isScalar() ? 0 : byDefault->getLong();
    const PARI::ParameterPtr remainder = Seg::newLongParameter(remainderId, initial, 0, maximum);
    remainder->setTempValue(current);
    return remainder;
}

// The remainder moves by the change of the count (new minus the last count taken over), held to
// 1 .. new, and is 0 for an endless count of 0. It is published as state output (notify and
// apply) and announced as changed; the count becomes the last one taken over. False, and nothing
// done, without both links and their parameters.
inline bool takeOverRepeatCount(const OperandPtr& countLink, const OperandPtr& remainderLink,
                                PARI::ParameterPtr& lastCount, IParameterNotifier* notifier)
{
    const PARI::ParameterPtr count = Seg::parameterOf(countLink);
    const PARI::ParameterPtr remainder = Seg::parameterOf(remainderLink);
    if (count.isNull() || remainder.isNull()) {
        return false;
    }
    std::int32_t newCount = 0;
    Seg::readLong(count, newCount);
    std::int32_t oldCount = newCount;
    Seg::readLong(lastCount, oldCount);
    std::int32_t rest = 0;
    Seg::readLong(remainder, rest);
    rest += newCount - oldCount;
    if (rest < 1) {
        rest = 1;
    } else if (rest >= newCount) {
        rest = newCount;
    }
    if (newCount == 0) {
        rest = 0;
    }
    const PARI::ParameterPtr published = remainder->clone();
    published->setTempValue(rest);
    if (notifier != nullptr) {
        notifier->notifyStateOutputParameter(published, true, true, -1, -1, -1);
        notifier->notifyStateOutputChanged(published->getId());
    }
    lastCount = count->clone();
    return true;
}

} // namespace USP
