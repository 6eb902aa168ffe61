#include "framework/BTI/TextUtilities.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace BTI {

namespace {

char upperCase(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string padded(const std::string& text, char fill, std::int32_t width, bool inFront)
{
    if (width <= 0 || text.size() >= static_cast<std::size_t>(width)) {
        return text;
    }
    std::string fillText(static_cast<std::size_t>(width) - text.size(), fill);
    return inFront ? fillText + text : text + fillText;
}

// The number of steps as a 32-bit count; see NOTE 1.
template <typename T>
std::int32_t toStepCount(T steps)
{
    if (std::isnan(steps)) {
        return 0;
    }
    if (steps >= static_cast<T>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (steps <= static_cast<T>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(steps);
}

template <typename T>
std::int32_t roundInPlace(T& value, T step)
{
    const T half = step > 0 ? step / 2 : static_cast<T>(0.5);
    const T shifted = value >= 0 ? value + half : value - half;
    T steps = step > 0 ? std::trunc(shifted / step) : std::trunc(shifted);
    if (steps == 0) {
        steps = 0; // -0.2 rounds to 0, not to -0, which would print as "-0"
    }
    value = step > 0 ? steps * step : steps;
    return toStepCount(steps);
}

} // namespace

bool splitString(const std::string& text, const std::string& separator, std::vector<std::string>& pieces)
{
    // An empty separator would be found everywhere without moving on.
    std::size_t found = separator.empty() ? std::string::npos : text.find(separator);
    if (found == std::string::npos) {
        pieces.push_back(text);
        return false;
    }
    std::size_t start = 0;
    while (found != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
        found = text.find(separator, start);
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return pieces.size() > 1;
}

bool isControlCharacter(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

std::string escapeControlCharacters(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControlCharacter(byte)) {
            static const char digits[] = "0123456789ABCDEF";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

void trimSpaces(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

std::string padLeft(const std::string& text, char fill, std::int32_t width)
{
    return padded(text, fill, width, true);
}

std::string padRight(const std::string& text, char fill, std::int32_t width)
{
    return padded(text, fill, width, false);
}

void toLowerCase(std::string& text)
{
    for (char& c : text) {
        c = asciiLowerCase(c);
    }
}

void toUpperCase(std::string& text)
{
    for (char& c : text) {
        c = upperCase(c);
    }
}

double getPi()
{
    // Computed on first use rather than by a namespace-scope initialiser, so that static
    // objects of other files may ask for it during their own construction.
    static const double pi = 2.0 * std::asin(1.0);
    return pi;
}

void getPi(double& pi)
{
    pi = getPi();
}

double& degreesToRadians(double& x)
{
    x = x * 2 * getPi() / 360;
    return x;
}

bool isNearlyEqual(float a, float b, float tolerance)
{
    return std::fabs(a - b) < tolerance;
}

bool isNearlyEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}

std::int32_t roundToStep(double& value, double step)
{
    return roundInPlace(value, step);
}

std::int32_t roundToStep(float& value, float step)
{
    return roundInPlace(value, step);
}

} // namespace BTI

// NOTE 1: The quotient is truncated as a floating-point value and only the returned count is
// limited to 32 bits. Converting an out-of-range quotient to a 32-bit integer first would turn
// a large value (3e9 with step 0, say) into the lowest 32-bit number; here the value stays
// rounded correctly and only the count saturates.
