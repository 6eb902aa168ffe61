#pragma once
// Exception type 26, "KVD_ThreadWatchdogDeadlineMissed". A thread that missed its watchdog deadline (upper-shaft safety).
// Created on the reporter's thread and handed to the exception manager, which owns it from then.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_ThreadWatchdogDeadlineMissed : public IException {
public:
    static constexpr std::int32_t kCode = 26;

    CKVD_ThreadWatchdogDeadlineMissed(std::string info, std::int32_t severity);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
