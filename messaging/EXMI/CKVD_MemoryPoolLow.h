#pragma once
// Exception type 11, "KVD_MemoryPoolLow", a warning: a fixed pool crossed its low-water mark.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_MemoryPoolLow : public IException {
public:
    static constexpr std::int32_t kCode = 11;

    // The info text is "Memory Pool low", whatever the pool.
    CKVD_MemoryPoolLow(std::string poolName, std::int32_t freeBlocks);

    void accept(IExceptionHandler* handler) override;

    const std::string& getPoolName() const { return m_poolName; }
    std::int32_t getFreeBlocks() const { return m_freeBlocks; }

private:
    std::int32_t m_freeBlocks;
    std::string m_poolName;
};

} // namespace EXMI
