#include "stitch_processor/USP/elements/CRepeatConditionCountedDescending.h"
#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

CRepeatConditionCountedDescending::CRepeatConditionCountedDescending(const OperandPtr& counter, const OperandPtr& start,
                                                                     const char* name)
    : IRepeatCondition(name), m_counter(keepLink(counter)), m_start(keepLink(start))
{
}

bool CRepeatConditionCountedDescending::isFulfilled()
{
    if (!isUsable(m_counter) || !isUsable(m_start) || readLong(m_start) <= 0) {
        return false;
    }
    return hasValue(m_counter) && readLong(m_counter) == 1;
}

void CRepeatConditionCountedDescending::reset()
{
    if (isUsable(m_counter) && isUsable(m_start)) {
        writeLong(m_counter, readLong(m_start));
    }
}

bool CRepeatConditionCountedDescending::update()
{
    if (!isUsable(m_counter) || !isUsable(m_start)) {
        return false;
    }
    const std::int32_t value = readLong(m_counter);
    if (value > 1) {
        writeLong(m_counter, value - 1);
        return true;
    }
    if (readLong(m_start) > 0) {
        reset();
        return true;
    }
    if (value != 0) {
        writeLong(m_counter, 0);
    }
    return false;
}

} // namespace USP
