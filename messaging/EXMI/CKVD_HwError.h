#pragma once
// Exception type 2, "KVD_HwError". A hardware fault: the stitch-regulator link, the presser-foot pressure or the EEPROM device.
// Created on the reporter's thread and handed to the exception manager, which owns it from then.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_HwError : public IException {
public:
    static constexpr std::int32_t kCode = 2;

    CKVD_HwError(std::string info, std::int32_t severity);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
