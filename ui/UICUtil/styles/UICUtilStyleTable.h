#pragma once
// The rows of the visual style factory's two style sets: per set, widget kind, bitmap base name and
// visual state, the settings of that state's aspect. Package-internal: the factory builds its sets
// from it, and its test checks the table as a whole.
#include <cstdint>
#include <span>

namespace UICUtil {

struct StyleColour {
    enum Kind : std::uint8_t {
        kLeave, // not touched
        kRgb,   // setRgb with red, green, blue
        kNone,  // no colour (setHasValue false)
        kMode1, // setMode 1
    };
    Kind kind = kLeave;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct StylePicture {
    // The draw mode of the picture slot; kLeave leaves the slot unmade.
    static constexpr std::int8_t kLeave = -1;
    std::int8_t mode = kLeave;
    // The slot shows the factory's wallpaper.
    bool wallpaper = false;
};

struct StyleRow {
    static constexpr std::int8_t kLeave = -1;
    const char* set;
    std::int8_t kind;
    const char* name;
    std::int8_t state;
    // The frame style, or kLeave.
    std::int8_t frameStyle;
    StyleColour fill;
    StyleColour frame;
    StylePicture first;
    StylePicture second;
};

// Every row of both sets, set "0" first, each set's rows in the order their kind tables take them.
std::span<const StyleRow> styleTableRows();

} // namespace UICUtil
