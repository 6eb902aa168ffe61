/*
 * Translates trace level and category numbers into names and hashes an observable's name into its
 * 32-bit id. The names are static strings, with a fixed word for unknown numbers. The id depends
 * only on the bytes of the name, so it is the same in every run, but two names can share one.
 */
#include "messaging/TCSI/TraceLevels.h"

#include <cstring>

namespace TCSI {

const char* getTraceLevelName(std::int32_t level)
{
    static constexpr const char* kNames[] = {"Off", "FatalError", "Error", "Warning", "Info"};
    // The level is the index, so kNames must keep the order of TraceLevel; the range check keeps 5
    // or -1 out of the array.
    return level >= kTraceFatalError && level <= kTraceInfo ? kNames[level] : kNames[0];
}

const char* getTraceCategoryName(std::int32_t category)
{
    struct Row {
        std::int32_t category;
        const char* name;
    };
    static constexpr Row kRows[] = {
        {kCategoryDefault, "Default"}, {kCategoryIn, "In"},
        {kCategoryOut, "Out"},         {kCategoryProcessing, "Processing"},
        {kCategoryMaster, "Master"},   {kCategorySlave, "Slave"},
        {kCategoryManual, "Manual"},   {kCategoryHardware, "Hardware"},
    };
    for (const Row& row : kRows) {
        if (row.category == category) {
            return row.name;
        }
    }
    return "Undefined";
}

namespace {

// Unsigned arithmetic wraps by design; a changed shift or order of steps would change the ids.
void mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c)
{
    // clang-format off
    a -= b; a -= c; a ^= (c >> 13);
    b -= c; b -= a; b ^= (a << 8);
    c -= a; c -= b; c ^= (b >> 13);
    a -= b; a -= c; a ^= (c >> 12);
    b -= c; b -= a; b ^= (a << 16);
    c -= a; c -= b; c ^= (b >> 5);
    a -= b; a -= c; a ^= (c >> 3);
    b -= c; b -= a; b ^= (a << 10);
    c -= a; c -= b; c ^= (b >> 15);
    // clang-format on
}

std::uint32_t word(const unsigned char* bytes)
{
    // Shifting the bytes together, lowest first, makes the result independent of the host's byte
    // order and of alignment.
    return bytes[0] | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}

} // namespace

std::uint32_t computeObservableId(const char* name)
{
    const auto* key = reinterpret_cast<const unsigned char*>(name);
    auto length = static_cast<std::uint32_t>(std::strlen(name));
    std::uint32_t a = 0x9E3779B9u;
    std::uint32_t b = 0x9E3779B9u;
    std::uint32_t c = 1;
    std::uint32_t remaining = length;
    while (remaining >= 12) {
        a += word(key);
        b += word(key + 4);
        c += word(key + 8);
        mix(a, b, c);
        key += 12;
        remaining -= 12;
    }
    // The length goes into the low byte of c, which is why the tail puts key[8] at bit 8. A name
    // of 14 characters takes one round of 12 and leaves 2: c gains 14, then a gains key[1] << 8
    // and key[0].
    c += length;
    switch (remaining) { // every case falls through
    // clang-format off
    case 11: c += std::uint32_t{key[10]} << 24; [[fallthrough]];
    case 10: c += std::uint32_t{key[9]} << 16; [[fallthrough]];
    case 9: c += std::uint32_t{key[8]} << 8; [[fallthrough]];
    case 8: b += std::uint32_t{key[7]} << 24; [[fallthrough]];
    case 7: b += std::uint32_t{key[6]} << 16; [[fallthrough]];
    case 6: b += std::uint32_t{key[5]} << 8; [[fallthrough]];
    case 5: b += key[4]; [[fallthrough]];
    case 4: a += std::uint32_t{key[3]} << 24; [[fallthrough]];
    case 3: a += std::uint32_t{key[2]} << 16; [[fallthrough]];
    case 2: a += std::uint32_t{key[1]} << 8; [[fallthrough]];
    case 1: a += key[0]; [[fallthrough]];
    default: break;
        // clang-format on
    }
    mix(a, b, c);
    return c;
}

} // namespace TCSI
