#pragma once
// Exception type 10, "KVD_MemoryPoolEmpty": a fixed pool ran out of blocks. It is an error, not a
// fatal one: the pool goes on serving from the heap, so the machine goes on (see NOTE 1 in the
// .cpp).
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_MemoryPoolEmpty : public IException {
public:
    static constexpr std::int32_t kCode = 10;
    static constexpr std::int32_t kSeverity = 1;

    // The info text is "Memory Pool empty: " and the pool's name.
    explicit CKVD_MemoryPoolEmpty(std::string poolName);

    void accept(IExceptionHandler* handler) override;

    const std::string& getPoolName() const { return m_poolName; }

private:
    std::string m_poolName;
};

} // namespace EXMI
