/*
 * Lower-cases its by-value copy through the inline char overload, length unchanged.
 */
#include "platform/AsciiCase.h"

namespace platform {

std::string asciiLowerCase(std::string text)
{
    for (char& c : text) {
        c = asciiLowerCase(c);
    }
    return text;
}

} // namespace platform
