#pragma once
// The pictures the kit's scroll bars, steppers, title bars and window icons show: the four arrows,
// the trough pattern, the title bar's close, maximise, restore, minimise and system-menu glyphs
// and the default window icon. Each is an 8-bit bitmap whose pixels are the indexes 0 (black), 7
// (light grey), 12 (blue) and 15 (white); the glyphs carry their own palette with those colours,
// the default window icon is run-length coded and shows through the screen's palette. The glyphs
// and the icon treat index 255 as transparent, the trough pattern and the system-menu glyph are
// opaque.
// Thread: any; the bitmaps are made on first use and live as long as the program.
struct GkBitmap;

// 7 x 4.
const GkBitmap* GkUpArrowGlyph();
const GkBitmap* GkDownArrowGlyph();
// 4 x 7.
const GkBitmap* GkLeftArrowGlyph();
const GkBitmap* GkRightArrowGlyph();
// 16 x 4, white and light grey in a checkerboard.
const GkBitmap* GkTroughPattern();
// 8 x 9.
const GkBitmap* GkCloseGlyph();
const GkBitmap* GkMaximizeGlyph();
const GkBitmap* GkRestoreGlyph();
const GkBitmap* GkMinimizeGlyph();
// 11 x 11.
const GkBitmap* GkSystemMenuGlyph();
// 32 x 29.
const GkBitmap* GkDefaultWindowIcon();
