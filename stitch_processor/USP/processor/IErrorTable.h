#pragma once
// The texts of the processor's error and warning codes. Thread: any reader; filled once.
#include <cstdint>
#include <string>

namespace USP {

class IErrorTable {
public:
    virtual ~IErrorTable() = default;

    // The text of the code; a fallback text for a code without one. The reference stays valid
    // while the table lives.
    virtual const std::string& getErrorString(std::int32_t code) const = 0;
    virtual const std::string& getWarningString(std::int32_t code) const = 0;
};

} // namespace USP
