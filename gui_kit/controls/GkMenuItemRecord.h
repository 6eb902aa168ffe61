#pragma once
// One line of the static table a popup menu is built from: the item's text, its id (the command
// it sends), its style bits and the table of its submenu. A table ends with a record whose id and
// style are both 0.
// Thread: read only. The tables are the caller's and must outlive the menus built from them (an
// item whose style is 0 keeps pointing at the record's text).
#include <cstdint>

struct GkMenuItemRecord {
    // Style bits.
    static constexpr std::uint16_t kSeparator = 0x0100;
    static constexpr std::uint16_t kCheckItem = 0x0200;
    static constexpr std::uint16_t kChecked = 0x0400;
    static constexpr std::uint16_t kRadioItem = 0x0800;
    // A radio item that is the selected one of its group.
    static constexpr std::uint16_t kSelected = 0x1000;
    // An item without it is drawn grey and skipped by the arrow keys.
    static constexpr std::uint16_t kEnabled = 0x8000;

    // "" for a separator.
    const char* text;
    std::uint16_t id;
    std::uint16_t style;
    // Null when the item has no submenu.
    const GkMenuItemRecord* submenu;

    bool IsEnd() const { return id == 0 && style == 0; }
};
