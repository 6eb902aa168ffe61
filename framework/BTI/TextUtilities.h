#pragma once
// Small text and number helpers shared by many packages: case-insensitive comparison, splitting,
// trimming, padding and case conversion of strings, pi, degrees to radians, tolerance comparison
// and rounding to a step. They keep no state beyond pi and may be called from any thread.
#include "platform/AsciiCase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BTI {

// The character lower-cased as the "C" locale does, in which the program runs: only the ASCII
// letters change.
inline char asciiLowerCase(char c)
{
    return platform::asciiLowerCase(c);
}

// True when both texts have the same length and equal characters after lower-casing ("C"
// locale). A null text equals only another null text.
inline bool equalsIgnoreCase(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return platform::equalsIgnoringAsciiCase(a, b);
}

// Appends the pieces of text between the separators to pieces, which is not emptied first.
// Empty pieces between two separators are kept ("a,,b" gives "a", "", "b"); a trailing separator
// adds no empty piece. When the separator does not occur (an empty separator never does), the
// whole text is appended and the answer is false; otherwise the answer is whether pieces then
// holds more than one string.
bool splitString(const std::string& text, const std::string& separator, std::vector<std::string>& pieces);

// True for the control characters of ASCII: below 32, and 127.
bool isControlCharacter(unsigned char c);

// A copy of text for a one-line message or trace: each control character written as \xNN
// (two upper-case hexadecimal digits), every other byte as it is.
std::string escapeControlCharacters(const std::string& text);

// Removes leading and trailing blanks (character 32 only; tabs stay).
void trimSpaces(std::string& text);

// A copy of text with fill put in front (padLeft) or behind (padRight) until it is at least
// width characters long; longer texts come back unchanged.
std::string padLeft(const std::string& text, char fill, std::int32_t width);
std::string padRight(const std::string& text, char fill, std::int32_t width);

// Case conversion of every character in place ("C" locale).
void toLowerCase(std::string& text);
void toUpperCase(std::string& text);

// The circle constant, 2 * asin(1).
double getPi();
void getPi(double& pi);

// x <- x * 2 * pi / 360; returns x.
double& degreesToRadians(double& x);

// True when |a - b| < tolerance (strictly). The float form works in single precision.
bool isNearlyEqual(float a, float b, float tolerance);
bool isNearlyEqual(double a, double b, double tolerance);

// Rounds value in place to a multiple of step, halves away from zero (value +- step/2 by its
// sign, divided by step, truncated towards zero, times step). A step of 0 or less rounds to a
// whole number the same way. Returns the number of steps (the whole number for step <= 0),
// saturated to the 32-bit range; the value itself is rounded correctly beyond that range.
std::int32_t roundToStep(double& value, double step);
std::int32_t roundToStep(float& value, float step);

} // namespace BTI
