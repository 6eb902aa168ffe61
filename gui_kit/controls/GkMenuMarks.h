#pragma once
// The marks drawn on popup menu items: the check mark of a checked item, the dot of a selected
// radio item and the arrow of an item with a submenu (the scroll bars' right arrow too). Each is
// an 8-bit bitmap of its own black palette whose index 255 is transparent.
// Thread: any; the bitmaps are made on first use and live as long as the program.
struct GkBitmap;

// 7 x 7.
const GkBitmap* GkCheckMark();
// 6 x 6.
const GkBitmap* GkRadioMark();
// 4 x 7, pointing right.
const GkBitmap* GkSubmenuArrow();
