#pragma once
// Case folding of the names the platform layer compares without regard to case (host file
// names, registry keys and value names): ASCII letters only, as the machine's names are ASCII.
#include <string>

namespace platform {

std::string asciiLowerCase(std::string text);

// The character lower-cased as the "C" locale does, in which the program runs: only the ASCII
// letters change. Inline, as name look-ups fold every byte they compare.
inline char asciiLowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when both texts (neither null) have the same length and equal characters after
// lower-casing.
inline bool equalsIgnoringAsciiCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (*a != *b && asciiLowerCase(*a) != asciiLowerCase(*b)) {
            return false;
        }
        if (*a == '\0') {
            return true;
        }
    }
}

} // namespace platform
