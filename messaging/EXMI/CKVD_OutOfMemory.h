#pragma once
// Exception type 9, "KVD_OutOfMemory", fatal: the heap is about to reach its limit. Raised once in
// the life of the process by the exception manager's registration server.
#include "messaging/EXMI/IException.h"

#include <cstdint>

namespace EXMI {

class CKVD_OutOfMemory : public IException {
public:
    static constexpr std::int32_t kCode = 9;

    CKVD_OutOfMemory();

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
