#pragma once
// Package-internal: how a pattern or the combination carries a repeat count the user changed
// while sewing over into the remainder that runs. Nothing outside USP includes this header.
#include "stitch_processor/USP/IOperand.h"
#include "stitch_processor/USP/IParameterNotifier.h"
#include "stitch_processor/USP/SegmentSupport.h"

#include <cstdint>

namespace USP {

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
