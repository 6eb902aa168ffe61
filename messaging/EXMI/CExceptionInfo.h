#pragma once
// The table of the 32 exception types: code and name, ordered by name (byte-wise), and the
// look-ups on it. The table is constant; any thread.
#include <cstdint>

namespace EXMI {

class CExceptionInfo {
public:
    std::int32_t code;
    const char* name;
};

// The name of the type with that code, "UNDEF" when there is none.
const char* exceptionNameOf(std::int32_t code);
// The position of the name in the name-ordered table (bisection), -1 when it is not there.
std::int16_t exceptionIndexOf(const char* name);
// The name at that position of the name-ordered table, "UNDEF" outside 0 to 31.
const char* exceptionNameAt(std::int16_t index);
std::int16_t exceptionTypeCount();

} // namespace EXMI
