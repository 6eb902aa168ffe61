#pragma once
// Exception type 18, "MDC_NotReachable". A target the developer test application cannot reach.
// Created on the reporter's thread and handed to the exception manager, which owns it from then.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CMDC_NotReachable : public IException {
public:
    static constexpr std::int32_t kCode = 18;

    CMDC_NotReachable(std::string info, std::int32_t severity);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
