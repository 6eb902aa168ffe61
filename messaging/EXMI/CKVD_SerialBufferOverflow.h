#pragma once
// Exception type 29, "KVD_SerialBufferOverflow". The serial port's buffer overflowed.
// Created on the reporter's thread and handed to the exception manager, which owns it from then.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_SerialBufferOverflow : public IException {
public:
    static constexpr std::int32_t kCode = 29;

    CKVD_SerialBufferOverflow(std::string info, std::int32_t severity);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
