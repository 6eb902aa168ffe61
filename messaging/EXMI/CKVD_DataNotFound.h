#pragma once
// Exception type 23, "KVD_DataNotFound": data that a component looked for is missing. The value
// is the reporter's own (0 or 1 in this system).
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_DataNotFound : public IException {
public:
    static constexpr std::int32_t kCode = 23;

    CKVD_DataNotFound(std::string info, std::int32_t severity, std::int32_t value);

    void accept(IExceptionHandler* handler) override;

    std::int32_t getValue() const { return m_value; }

private:
    std::int32_t m_value;
};

} // namespace EXMI
