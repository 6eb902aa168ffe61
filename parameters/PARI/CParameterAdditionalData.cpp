#include "parameters/PARI/CParameterAdditionalData.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"

#include <mutex>
#include <new>
#include <utility>

namespace PARI {

MMU::CUntypedMemPool& CParameterAdditionalData::pool()
{
    // Never destroyed: parameters held by static objects are released while the process exits.
    alignas(MMU::CUntypedMemPool) static unsigned char storage[sizeof(MMU::CUntypedMemPool)];
    static MMU::CUntypedMemPool* records =
        new (storage) MMU::CUntypedMemPool(kPoolSize, sizeof(CParameterAdditionalData), "CParameterAdditionalData");
    return *records;
}

void* CParameterAdditionalData::operator new(std::size_t size)
{
    TCSI_ASSERT(size == sizeof(CParameterAdditionalData));
    return pool().allocate();
}

void CParameterAdditionalData::operator delete(void* block)
{
    pool().deallocate(block);
}

CParameterAdditionalData::CParameterAdditionalData(const CParameterAdditionalData& other)
    : m_max(other.m_max), m_min(other.m_min)
{
}

void CParameterAdditionalData::setVariant(VariantPtr& slot, const VariantPtr& value)
{
    TCSI_ASSERT(!value.isNull());
    slot = value;
}

void CParameterAdditionalData::setMaxValue(const VariantPtr& value)
{
    setVariant(m_max, value);
}

void CParameterAdditionalData::setMinValue(const VariantPtr& value)
{
    setVariant(m_min, value);
}

namespace {

// One lock for the clamped views of all parameters: taken only to swap a pointer.
std::mutex g_clampedViewLock;

} // namespace

VariantPtr CParameterAdditionalData::getClampedView() const
{
    std::lock_guard lock(g_clampedViewLock);
    return m_clamped;
}

void CParameterAdditionalData::setClampedView(const VariantPtr& value)
{
    VariantPtr previous(value);
    {
        std::lock_guard lock(g_clampedViewLock);
        std::swap(previous, m_clamped);
    }
    // The previous view is released here, outside the lock.
}

} // namespace PARI

// NOTE 1: A parameter that several threads share (the last known value of a parameter, a changed
// message handed to receivers on several threads) is only read, yet reading its TEMP value with
// fall-through while a run-time limit clamps it stores the new view here. Unguarded, two readers
// would both release the same previous view. The lock makes the swap whole; the view handed to
// each reader is its own.
