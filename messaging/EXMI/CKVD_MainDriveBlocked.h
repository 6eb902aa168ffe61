#pragma once
// Exception type 28, "KVD_MainDriveBlocked". The main-shaft drive is blocked; always an error.
// Created on the reporter's thread and handed to the exception manager, which owns it from then.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_MainDriveBlocked : public IException {
public:
    static constexpr std::int32_t kCode = 28;

    explicit CKVD_MainDriveBlocked(std::string info);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
