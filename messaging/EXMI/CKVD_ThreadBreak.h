#pragma once
// Exception type 19, "KVD_ThreadBreak". The upper thread broke; always an error.
// Created on the reporter's thread and handed to the exception manager, which owns it from then.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_ThreadBreak : public IException {
public:
    static constexpr std::int32_t kCode = 19;

    explicit CKVD_ThreadBreak(std::string info);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
