/*
 * Shortens long texts and binary data to their two ends for trace lines, and writes numbers
 * through the serialiser's own writer so that their form matches its text values.
 */
#include "host_link/ADX/AdxText.h"

#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

constexpr std::size_t kAdxTextLongestWhole = 39;
constexpr std::size_t kAdxTextTextEnd = 20;
constexpr std::size_t kAdxTextLongestWholeData = 49;
constexpr std::size_t kAdxTextDataEnd = 25;
const char* const kAdxTextGap = " ... ";

std::string adxTextBase64(const std::uint8_t* data, std::size_t length)
{
    std::string text;
    SERI::CUtilities::encodeBase64(data, length, text);
    return text;
}

} // namespace

std::string abbreviateForTrace(const std::string& text)
{
    if (text.size() <= kAdxTextLongestWhole) {
        return text;
    }
    return text.substr(0, kAdxTextTextEnd) + kAdxTextGap + text.substr(text.size() - kAdxTextTextEnd);
}

std::string base64ForTrace(const std::uint8_t* data, std::size_t length)
{
    if (length > kAdxTextLongestWholeData) {
        // Cutting the bytes first avoids encoding a large block just to drop its middle. Each
        // 25-byte end becomes 36 characters.
        return adxTextBase64(data, kAdxTextDataEnd) + kAdxTextGap +
               adxTextBase64(data + length - kAdxTextDataEnd, kAdxTextDataEnd);
    }
    return abbreviateForTrace(adxTextBase64(data, length));
}

std::string numberToText(std::int32_t value)
{
    std::string text;
    {
        // The inner block destroys the writer before `text` is returned.
        SERI::CStringBufferWriter writer(text);
        writer.writeLong(value);
    }
    return text;
}

} // namespace ADX
