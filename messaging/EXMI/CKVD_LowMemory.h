#pragma once
// Exception type 31, "KVD_LowMemory", a warning: the heap passed its notice threshold. Raised once
// in the life of the process by the exception manager's registration server.
#include "messaging/EXMI/IException.h"

#include <cstdint>

namespace EXMI {

class CKVD_LowMemory : public IException {
public:
    static constexpr std::int32_t kCode = 31;

    CKVD_LowMemory();

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
