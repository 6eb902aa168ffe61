#pragma once
// The rarely needed part of a parameter, made on first need and destroyed with it: the run-time
// range, the last clamped view of TEMP and the callbacks of the parameter's holders. From the
// pool "CParameterAdditionalData". Thread: its parameter's; the clamped view alone is also set
// by readers of a parameter shared between threads (a read of the clamped TEMP value sets it).
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CParameterCBList.h"
#include "parameters/PARI/CVariant.h"

#include <cstddef>
#include <cstdint>

namespace MMU {
class CUntypedMemPool;
}

namespace PARI {

class CParameterAdditionalData {
public:
    // Blocks of the pool "CParameterAdditionalData".
    static constexpr std::uint32_t kPoolSize = 1000;

    CParameterAdditionalData() = default;
    // Takes the run-time range only: the clamped view and the callbacks belong to the source.
    CParameterAdditionalData(const CParameterAdditionalData& other);
    CParameterAdditionalData& operator=(const CParameterAdditionalData&) = delete;

    // From the pool; a size other than the class's is a programming error (assertion).
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    static MMU::CUntypedMemPool& pool();

    const VariantPtr& getMaxValue() const { return m_max; }
    const VariantPtr& getMinValue() const { return m_min; }
    // An absent variant is a programming error (assertion).
    void setMaxValue(const VariantPtr& value);
    void setMinValue(const VariantPtr& value);
    void clearMaxValue() { m_max = VariantPtr(); }
    void clearMinValue() { m_min = VariantPtr(); }
    // Under a lock of their own, from any thread (see NOTE 1 in the .cpp).
    VariantPtr getClampedView() const;
    void setClampedView(const VariantPtr& value);

    // The parameter's callbacks.
    CParameterCBList& callbacks() { return m_callbacks; }

private:
    static void setVariant(VariantPtr& slot, const VariantPtr& value);

    VariantPtr m_max;
    VariantPtr m_min;
    VariantPtr m_clamped;
    CParameterCBList m_callbacks;
};

} // namespace PARI
