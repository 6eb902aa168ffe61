#pragma once
// Exception type 3, "KVD_DataError". Stored data that cannot be used: persistence, its catalogs, the storage-device catalog.
// Created on the reporter's thread and handed to the exception manager, which owns it from then.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_DataError : public IException {
public:
    static constexpr std::int32_t kCode = 3;

    CKVD_DataError(std::string info, std::int32_t severity);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
