#pragma once
// Exception type 0, "KVD_Info", or any code given: the exception raised by the throw-exception
// message. Observers receive it through onKVD_Info whatever its code.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_Info : public IException {
public:
    static constexpr std::int32_t kCode = 0;

    CKVD_Info(std::string info, std::int32_t severity);
    CKVD_Info(std::int32_t code, std::int32_t severity, std::string info);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
