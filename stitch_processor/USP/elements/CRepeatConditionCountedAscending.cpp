#include "stitch_processor/USP/elements/CRepeatConditionCountedAscending.h"
#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

CRepeatConditionCountedAscending::CRepeatConditionCountedAscending(const OperandPtr& counter, const OperandPtr& limit,
                                                                   const char* name)
    : IRepeatCondition(name), m_counter(keepLink(counter)), m_limit(keepLink(limit))
{
}

bool CRepeatConditionCountedAscending::isFulfilled()
{
    if (!isUsable(m_counter) || !isUsable(m_limit)) {
        return false;
    }
    const std::int32_t limit = readLong(m_limit);
    if (limit <= 0 || !hasValue(m_counter) || !hasValue(m_limit)) {
        return false;
    }
    return readLong(m_counter) >= limit;
}

void CRepeatConditionCountedAscending::reset()
{
    if (isUsable(m_counter)) {
        writeLong(m_counter, 0);
    }
}

bool CRepeatConditionCountedAscending::update()
{
    if (!isUsable(m_counter) || !isUsable(m_limit)) {
        return false;
    }
    if (isFulfilled()) {
        reset();
        return true;
    }
    writeLong(m_counter, readLong(m_counter) + 1);
    return true;
}

} // namespace USP
