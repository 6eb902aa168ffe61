#pragma once
// Exception type 15, "SWC_UnsuportedFunction". A function the sewing controller does not offer.
// Created on the reporter's thread and handed to the exception manager, which owns it from then.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CSWC_UnsuportedFunction : public IException {
public:
    static constexpr std::int32_t kCode = 15;

    CSWC_UnsuportedFunction(std::string info, std::int32_t severity);

    void accept(IExceptionHandler* handler) override;
};

} // namespace EXMI
